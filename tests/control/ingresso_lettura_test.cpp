// The one entry of the reading timers: no pass inside another, remembered
// ticks, operator actions after the pass, the first pass held back.
#include <gtest/gtest.h>

#include "control/ingresso_lettura.h"
#include "run/stato.h"
#include "platform/pompa.h"
#include "shell/mdi_form.h"

namespace {

// A stand-in pass that yields twice, and what happened during its yields.
class IngressoLettura : public ::testing::Test {
protected:
    void SetUp() override {
        CollegaTimerLettura();
        ImpostaPassata([this] {
            ++passate;
            ++profondita;
            profonditaMassima = std::max(profonditaMassima, profondita);
            DoEvents();
            DoEvents();
            --profondita;
            traccia.push_back("passata");
            return esito;
        });
        ImpostaPompa([this] {
            if (inResa.empty()) return;
            auto azione = std::move(inResa.front());
            inResa.erase(inResa.begin());
            azione();
        });
    }
    int passate = 0, profondita = 0, profonditaMassima = 0;
    EsitoPassata esito = EsitoPassata::Eseguita;
    std::vector<std::function<void()>> inResa;  // run one per yield of the pass
    std::vector<std::string> traccia;
};

TEST_F(IngressoLettura, UnTickDuranteLaPassataNonNeAnnidaUnAltra) {
    // Both timers tick inside the pass (re-armed by a serial reset or a Start).
    inResa = {[] { mdiForm().TimerLettura.Scatta(); }, [] { mdiForm().TimerSubito.Scatta(); }};
    mdiForm().TimerLettura.Scatta();
    EXPECT_EQ(profonditaMassima, 1);
    EXPECT_EQ(passate, 2);  // the remembered ticks give one pass, right after
    EXPECT_FALSE(PassataInCorso());
}

TEST_F(IngressoLettura, LeAzioniDellOperatoreAspettanoLaFineDellaPassata) {
    inResa = {[this] {
                  EXPECT_TRUE(PassataInCorso());
                  DopoLaPassata([this] { traccia.push_back("prima azione"); });
                  mdiForm().TimerLettura.Scatta();
              },
              [this] { DopoLaPassata([this] { traccia.push_back("seconda azione"); }); }};
    mdiForm().TimerLettura.Scatta();
    EXPECT_EQ(traccia, (std::vector<std::string>{"passata", "prima azione", "seconda azione", "passata"}));
    // Outside a pass an action runs at once.
    DopoLaPassata([this] { traccia.push_back("subito"); });
    EXPECT_EQ(traccia.back(), "subito");
}

TEST_F(IngressoLettura, LaPrimaPassataTrattenutaRiprovaFincheLaSupervisioneGira) {
    const struct {
        bool attiva;
        EsitoPassata esito;
        bool riarmato;
    } casi[] = {
        {true, EsitoPassata::Saltata, true},    // a history load held it: try again
        {false, EsitoPassata::Saltata, false},  // stopped meanwhile: nothing to keep armed
        {true, EsitoPassata::Eseguita, false},  // the pass itself armed the reading timer
        {true, EsitoPassata::Fermata, false},
    };
    for (const auto& c : casi) {
        StatoEsecuzione().SupervisioneAttiva = c.attiva;
        esito = c.esito;
        mdiForm().TimerSubito.setInterval(500);
        mdiForm().TimerSubito.setEnabled(true);
        mdiForm().TimerSubito.Scatta();
        EXPECT_EQ(mdiForm().TimerSubito.Enabled(), c.riarmato) << static_cast<int>(c.esito) << c.attiva;
    }
}

}  // namespace
