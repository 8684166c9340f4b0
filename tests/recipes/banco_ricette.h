#pragma once
// The recipe editor's plant commands against the simulated plant: programmer
// 1 at address 1 with its remote coil 0, the editor loaded on a small plant
// configuration, scripted dialogs; the requests and the silences before them
// read back from the plant.
#include <QLocale>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../bus/banco_bus.h"
#include "bus/programmatore.h"
#include "comune/richieste.h"
#include "platform/dialoghi.h"
#include "platform/stringhe.h"
#include "recipes/frm_programmer.h"
#include "run/stato.h"
#include "settings/scambio.h"
#include "units/configurazione_programmatore.h"

inline const char* const CONFIGURAZIONE_RICETTE =
    "[Impianti]\r\nIMPIANTO_0=SI\r\nIMPIANTO_1=SI\r\n"
    "[Programmatore 1]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nInitScale=0\r\nFullScale=1200\r\nDecimals=0\r\n";

class BancoRicette : public BancoBus {
protected:
    // The plant's lines: programmer 1 at address 1 with the options given
    // (its programs), then `altre`.
    void AvviaRicette(const std::string& opzioni = "", const std::string& altre = "") {
        ImpostaLingua(Lingua::Inglese);
        QLocale::setDefault(QLocale::c());
        dialoghi = &Dialoghi();
        LivelloUtente() = 30;
        cartella.scrivi("Supervisore.INI", CONFIGURAZIONE_RICETTE);
        AvviaImpianto("unita 1 ero-programmatore codice=1041 remoto=0 " + opzioni + "\n" + altre);
        RigaUnita r;
        const QString colonne[COLONNE_UNITA] = {"1", "0", "5", "PRG", "41", "ERO", "1", "90", "1"};
        for (int c = 0; c < COLONNE_UNITA; ++c) r.colonna[c] = colonne[c];
        scambio().AggiungiRigaUnita(r);
        ConfigurazioneProgrammatore()[1].RegRemotoProgrammatore = 0;
        ConfigurazioneProgrammatore()[1].FcScritturaRemotoProgrammatore = 5;
        ConfigurazioneProgrammatore()[1].FcLetturaRemotoProgrammatore = 1;
        FrmProgrammer().Carica();
        PreparaEditorRicette();
        RemotoCorrente() = {0, 5, 1};
    }
    // The silences (microseconds) before each request since the last reset.
    std::vector<long> Pause() {
        std::vector<std::string> righe;
        EXPECT_TRUE(peer.Comando("pause", &righe)) << peer.Errore();
        std::vector<long> p;
        for (const auto& r : righe) p.push_back(std::stol(r));
        return p;
    }
    // Texts of the boxes shown, and of the last one.
    QStringList Testi() const {
        QStringList t;
        for (const auto& m : dialoghi->mostrati) t << m.testo;
        return t;
    }
    const DialoghiScriptati::Mostrato& Ultimo() const { return dialoghi->mostrati.back(); }

    // Remote mode: the check of the coil, the switch, the release.
    static std::string LeggiRemoto() { return Frame(1, 1, 0, 1); }
    static std::string Remoto() { return Frame(1, 5, 0, 0xFF00); }
    static std::string Locale() { return Frame(1, 5, 0, 0); }

    DialoghiScriptati* dialoghi = nullptr;
};
