#pragma once
// The station with every one of its windows, made as the program makes them,
// on a copy of the sample plant in the test's program folder; message boxes
// and input boxes answered from the test's list.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "comune/cartella_temp.h"
#include "platform/dialoghi.h"
#include "platform/pompa.h"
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

    // The event loop turns for a while (timers fire, repaints merge).
    static void Gira(int ms = 50) {
        QElapsedTimer t;
        t.start();
        do {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        } while (t.elapsed() < ms);
    }
    // Turns the loop until the condition holds or the time is up; the condition's last answer.
    static bool Attendi(const std::function<bool()>& condizione, int ms = 15000) {
        QElapsedTimer t;
        t.start();
        while (!condizione()) {
            if (t.elapsed() > ms) return false;
            Gira(20);
        }
        return true;
    }

    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
    std::unique_ptr<FinestreStazione> finestre_;
};
