#pragma once
// A bench for the reading pass: a read table and a unit table built row by row
// (no configuration file), supervision running, the pump, the sleep and the
// clock replaced so that a test sees every yield and sleep of the pass, and
// the on-screen journal read back as "code|text".
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "comune/cartella_temp.h"
#include "comune/giornale_schermo.h"
#include "bus/comunicazione.h"
#include "config/inizializza.h"
#include "control/ingresso_lettura.h"
#include "run/stato.h"
#include "run/contatori.h"
#include "cycle/servizi_passata.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/pompa.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "shell/pagine.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"

// One row of the read table, column by column as text.
struct RigaProva {
    QString fc = "3", registro = "1", indirizzo = "1", nome = "Temperatura", traccia = "0", frequenza = "1",
            unita = "1", indice = "1", ruolo = "0", opzione1 = "0", opzione2 = "0";
};

class BancoPassata : public ::testing::Test {
protected:
    void SetUp() override {
        CaricaTestiFissi();
        CaricaCodiciEvento();
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi = d.get();
        ImpostaDialoghi(std::move(d));
        ImpostaPompa([this] {
            ++cedimenti;
            if (AlCedimento) AlCedimento(cedimenti);
        });
        ImpostaDormi([this](int ms) { sonni.push_back(ms); });
        ImpostaOrologio([this] { return adesso; });
        auto& s = StatoEsecuzione();
        s.SupervisioneAttiva = true;
        s.SupervisioneFerma = false;
        s.StatoSupervisione = 1;
        LivelloUtente() = 30;
        ContatoriComunicazione().MaxErrori = 100;
        ContatoriComunicazione().ContatoreCicli = -1;
        mdiForm().TimerLettura.setInterval(1000);
        mdiForm().TimerRemoto.setInterval(1000);
        CollegaTimerLettura();
        ImpostaLinea(true);
        // Every unit starts configured and out of supervision.
        Analitico& an = analitico();
        for (int n = 1; n <= 8; ++n) {
            an.AllarmeR(n).Visible = an.AllarmeV(n).Visible = an.AllarmeG(n).Visible = false;
            an.LabOffLine(n - 1).Visible = false;
        }
        for (int k = 1; k <= 9; ++k) {
            an.AllarmeRZona(k).Visible = an.AllarmeVZona(k).Visible = an.AllarmeGZona(k).Visible = false;
            an.LabOffLineP(k - 1).Visible = false;
        }
    }

    // The settings' controls set as the loader does, their handlers quiet.
    static void ImpostaLinea(bool inUso) {
        StatoEsecuzione().CaricamentoImpostazioni = true;
        strumenti().Chk_InUso1.setValue(inUso ? 1 : 0);
        StatoEsecuzione().CaricamentoImpostazioni = false;
    }

    // A configured unit (1..8, 90..98) with its row of the unit table, in supervision.
    static void Unita(int unita, const QString& linea = "1", const QString& indirizzo = "1") {
        RigaUnita r;
        r.colonna[UNI_INDIRIZZO] = indirizzo;
        r.colonna[UNI_REMOTO] = "-1";
        r.colonna[UNI_SERIALE] = linea;
        r.colonna[UNI_UNITA] = QString::number(unita);
        scambio().AggiungiRigaUnita(r);
        // Ticked as the loader ticks it, before supervision: the grey lamp shows.
        auto& s = StatoEsecuzione();
        const bool attiva = s.SupervisioneAttiva;
        s.SupervisioneAttiva = false;
        // Ticked by the program, as the loaders do: no journal line.
        strumenti().ImpostaUnita(Casella(unita), 1, OrigineCambioUnita::Automatica);
        s.SupervisioneAttiva = attiva;
    }
    static CasellaSpunta& Casella(int unita) {
        return unita <= 8 ? strumenti().Chk_Strumenti(unita - 1) : strumenti().Chk_Programmatore(unita - 90);
    }
    static void Riga(const RigaProva& p) {
        RigaLettura r;
        const QString* c[] = {&p.fc, &p.registro, &p.indirizzo, &p.nome, &p.traccia, &p.frequenza,
                              &p.unita, &p.indice, &p.ruolo, &p.opzione1, &p.opzione2};
        for (int i = 0; i < COLONNE_LETTURA; ++i) r.colonna[i] = *c[i];
        scambio().AggiungiRigaLettura(r);
    }

    // One tick of the reading timer.
    static void UnaPassata() { TickLettura(); }
    static void Passate(int n) {
        for (int i = 0; i < n; ++i) TickLettura();
    }

    // The on-screen journal, each line as its code and its text.
    static QStringList Giornale() {
        QStringList righe;
        for (const QString& l : formSinottico().Lst_Eventi.Voci()) righe << CodiceETesto(l);
        return righe;
    }
    // Failure lines (string 1615) in the on-screen journal.
    static int RigheDiErrore() { return static_cast<int>(Giornale().filter(": Errore di comunicazione").size()); }
    static void SvuotaGiornale() { formSinottico().Lst_Eventi.Clear(); }

    CartellaTemp cartella;
    DialoghiScriptati* dialoghi = nullptr;
    int cedimenti = 0;
    std::function<void(int)> AlCedimento;
    std::vector<int> sonni;
    QDateTime adesso{QDate(2026, 12, 10), QTime(8, 30, 0)};
};
