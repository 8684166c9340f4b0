#pragma once
// The station with every one of its windows, made as the program makes them,
// on a copy of the sample plant in the test's program folder; message boxes
// and input boxes answered from the test's list.
#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "comune/attesa.h"
#include "comune/cartella_temp.h"
#include "platform/dialoghi.h"
#include "platform/pompa.h"
#include "run/contatori.h"
#include "run/stato.h"
#include "shell/avvio.h"
#include "shell/finestre/finestra_principale.h"
#include "shell/finestre/finestre_stazione.h"

class BancoStazione : public ::testing::Test {
protected:
    void TearDown() override {
        finestre_.reset();
        ImpostaTerminaProgramma({});
    }

    // Start-up on the sample up to the idle main window; risposte answer the
    // boxes from the first one on (the start-up question first).
    void Avvia(const QStringList& risposte, const std::function<void()>& primaDellAvvio = {}) {
        CopiaCartella(SAMPLE_DIR, cartella_.percorso());
        if (primaDellAvvio) primaDellAvvio();
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        dialoghi_->risposte = risposte;
        ImpostaDialoghi(std::move(d));
        ImpostaPompa([] { QCoreApplication::processEvents(); });
        ImpostaTerminaProgramma([](int codice) { FAIL() << "the program ended with " << codice; });
        ImpostaCaricatoriRichiesti(CaricatoriPredefiniti());
        ASSERT_TRUE(CaricaSplash());
        finestre_ = std::make_unique<FinestreStazione>();
        ASSERT_TRUE(CaricaFinestraPrincipale());
        Principale().resize(1280, 860);
        Gira();
    }

    FinestraPrincipale& Principale() { return finestre_->Principale(); }

    // Waits for supervision running with a whole reading pass done (the
    // second one started): the units read, the live pages showing values.
    static bool AttendiUnaPassata() {
        return Attendi([] { return StatoEsecuzione().SupervisioneAttiva && ContatoriComunicazione().ContatoreCicli >= 1; });
    }

    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
    std::unique_ptr<FinestreStazione> finestre_;
};
