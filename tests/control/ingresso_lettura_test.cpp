// The one entry of the reading timers: no pass inside another, remembered
// ticks, operator actions after the pass, the first pass held back.
#include <gtest/gtest.h>

#include "control/ingresso_lettura.h"
#include "run/stato.h"
#include "platform/pompa.h"
#include "shell/mdi_form.h"

namespace ingresso_lettura_test {
namespace {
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

// An action's input box runs its own event loop, where the reading timer may
// run a whole pass. The actions waiting behind it still wait for it to
// return: two boxes of the same parameter never stand open together. Asked
// from inside the box, an action waits too, whether a pass runs or not.
TEST_F(IngressoLettura, OgniAzioneFinisceBenchePassateGirinoNellaSuaFinestra) {
    const auto conFinestra = [this](const std::string& nome) {
        return [this, nome] {
            traccia.push_back(nome + " apre");
            DopoLaPassata([this, nome] { traccia.push_back("chiesta in " + nome); });  // a click in the box's loop
            mdiForm().TimerLettura.Scatta();                                          // the box's loop runs a pass
            traccia.push_back(nome + " chiude");
        };
    };
    inResa = {[&] {
        DopoLaPassata(conFinestra("prima"));
        DopoLaPassata(conFinestra("seconda"));
    }};
    mdiForm().TimerLettura.Scatta();
    EXPECT_EQ(traccia, (std::vector<std::string>{"passata", "prima apre", "passata", "prima chiude", "seconda apre",
                                                 "passata", "seconda chiude", "chiesta in prima",
                                                 "chiesta in seconda"}));
    // Outside any pass as well: an action asked while one runs comes after it.
    traccia.clear();
    DopoLaPassata(conFinestra("sola"));
    EXPECT_EQ(traccia, (std::vector<std::string>{"sola apre", "passata", "sola chiude", "chiesta in sola"}));
    EXPECT_FALSE(PassataInCorso());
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

}  // namespace
}  // namespace ingresso_lettura_test
