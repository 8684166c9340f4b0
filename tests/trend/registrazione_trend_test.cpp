// The road of the recorded values: the reading pass against the simulated
// plant fills the track slots, the chart samples them, the recorder stores
// the values the chart kept; the day's track file, read back, holds every
// track's values in its own column, also after a page switch and an options
// apply, which empty the chart's read-outs.
#include <QFile>

#include <cmath>

#include "config/ini.h"
#include "config/inizializza.h"
#include "control/comandi.h"
#include "cycle/banco_impianto.h"
#include "settings/file_tracce.h"
#include "settings/registratore.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "trend/grafico.h"
#include "trend/opzioni_trend.h"
#include "trend/trend.h"

namespace registrazione_trend_test {
namespace {
namespace {

class RegistrazioneTrend : public BancoImpianto {
protected:
    // One sampling tick, then one record a second later.
    void CampioneERecord() {
        trend().tmrRTime.Scatta();
        Registra();
    }
    void Registra() {
        adesso = adesso.addSecs(1);
        RegistraTracce();
    }
    ContenutoTracce File() {
        ContenutoTracce c;
        EXPECT_EQ(LeggiFileTracce(cartella.percorso("Recording/" + NomeFileTracce(adesso.date())), c),
                  EsitoLetturaTracce::Letto);
        return c;
    }
    static void AtteseRiga(const ContenutoTracce& c, qint64 r, const std::vector<float>& attesi) {
        SCOPED_TRACE("record " + std::to_string(r));
        ASSERT_EQ(c.Intestazione.T, static_cast<int16_t>(attesi.size()));
        for (size_t i = 0; i < attesi.size(); ++i) {
            if (std::isnan(attesi[i])) EXPECT_TRUE(std::isnan(c.Valore(r, int(i)))) << "track " << i;
            else EXPECT_FLOAT_EQ(c.Valore(r, int(i)), attesi[i]) << "track " << i;
        }
    }
};

TEST_F(RegistrazioneTrend, EveryTrackInItsOwnColumnAcrossAPageSwitchAndAnOptionsApply) {
    PrimaDellAvvio = [] {
        for (int i = 0; i < 5; ++i) ScriviIni("Form TREND", "TrackEnable" + QString::number(i), "1");
    };
    AvviaCampione();
    ASSERT_EQ(trend().grfGrafico.VarNum(), 5);
    const float NV = NESSUN_VALORE_TRACCIA;

    // Before a first sample the recorder stores no value.
    Registra();
    UnaPassata();
    CampioneERecord();
    // A page switch empties the read-outs, not the values kept.
    EseguiComando(NomiComandi().ComandoTrend);
    EXPECT_TRUE(trend().Visible());
    EXPECT_EQ(trend().lblInstValTrack(0).Caption(), "");
    Registra();
    EseguiComando(NomiComandi().ComandoTrend);
    Registra();
    // An options apply that switches track 2 off: no value for it from then on.
    StileTraccia().TracciaAbilitata[2] = false;
    ApplicaTracce();
    AggiornaLegenda();
    ImpostaCampionamentoTrend();
    Registra();
    // The next pass and sample bring the new value of unit 1.
    Comando("h 1 1 8511");
    UnaPassata();
    CampioneERecord();

    const ContenutoTracce c = File();
    ASSERT_EQ(c.NumeroCampioni(), 6);
    EXPECT_EQ(c.Intestazione.Etichette.first(), scambio().LabEtichetta(0).Caption());
    AtteseRiga(c, 0, {NV, NV, NV, NV, NV});
    const std::vector<float> letti = {850.3f, 842.0f, 860.0f, 550.1f, 25.3f};
    AtteseRiga(c, 1, letti);
    AtteseRiga(c, 2, letti);
    AtteseRiga(c, 3, letti);
    AtteseRiga(c, 4, {850.3f, 842.0f, NV, 550.1f, 25.3f});
    AtteseRiga(c, 5, {851.1f, 842.0f, NV, 550.1f, 25.3f});
}

}  // namespace

}  // namespace
}  // namespace registrazione_trend_test
