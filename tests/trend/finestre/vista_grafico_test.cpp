// The date boxes of both charts, the real-time and the history chart, on a
// station of either language: opened by a click on an end of the time axis,
// typed into with the keyboard and applied with Enter, they take every day of
// the station's two-digit-year window, 29 February 2000 too.
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "../banco_grafico.h"
#include "comune/attesa.h"
#include "comune/cartella_temp.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "config/impostazioni_internazionali.h"
#include "history/storico.h"
#include "platform/finestre/grafico_trend_qt.h"
#include "platform/orologio.h"
#include "settings/file_tracce.h"
#include "trend/trend.h"

namespace vista_grafico_test {
namespace {
namespace {

struct CasoDate {
    std::string nome;
    bool storico;
    Lingua lingua;
    const char* inizio;  // typed into the first date's box: 29 February 2000, 06:15
    const char* fine;    // typed into the last date's box: 29 February 2000, 22:30
};
std::ostream& operator<<(std::ostream& os, const CasoDate& c) { return os << c.nome; }

class DateGrafico : public ::testing::TestWithParam<CasoDate> {
protected:
    void SetUp() override {
        ImpostaOrologio([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
        // The station's settings as its start-up reads them, before the chart takes its formats.
        LinguaDelTest(GetParam().lingua);
        ASSERT_TRUE(LeggiImpostazioniInternazionali());
        FinestraGraficoProva f = ApriFinestraGrafico(cartella_, GetParam().storico);
        finestra_ = std::move(f.finestra);
        vista_ = f.vista;
        ASSERT_TRUE(Attendi([this] { return finestra_->windowHandle() && finestra_->windowHandle()->isExposed(); }));
    }
    void TearDown() override { ImpostaOrologio({}); }

    GraficoTrend& Grafico() const { return GetParam().storico ? storico().grfGrafico : trend().grfGrafico; }

    // Date box `indice` (2 first, 3 last date) opened by a click on its end of
    // the time axis, the pointer coming from the chart's middle; the text
    // typed over its whole text, then Enter.
    void Digita(int indice, const QString& testo) {
        QWidget* grafico = vista_->Grafico();
        const GraficoTrend& g = Grafico();
        const QPoint zona(indice == 2 ? 60 : g.Width - 50, g.Height - 15);
        QWindow* finestra = finestra_->windowHandle();
        QTest::mouseMove(finestra, grafico->mapTo(finestra_.get(), grafico->rect().center()));
        QTest::mouseMove(finestra, grafico->mapTo(finestra_.get(), zona));
        QTest::mouseClick(finestra, Qt::LeftButton, Qt::NoModifier, grafico->mapTo(finestra_.get(), zona));
        QLineEdit* casella = vista_->CasellaLimite(indice);
        ASSERT_TRUE(Attendi([casella] { return casella->isVisible(); })) << "no box at the click";
        casella->selectAll();
        QTest::keyClicks(casella, testo);
        EXPECT_EQ(casella->text(), testo) << "the box took other keys";
        QTest::keyClick(casella, Qt::Key_Return);
        ASSERT_TRUE(Attendi([casella] { return !casella->isVisible(); })) << "Enter left the box open";
    }

    CartellaTemp cartella_;
    std::unique_ptr<QWidget> finestra_;
    VistaGrafico* vista_ = nullptr;
};

TEST_P(DateGrafico, The29thOfFebruary2000TypedIntoTheDateBoxesIsShown) {
    GraficoTrend& g = Grafico();
    const auto momento = [](int giorno, int ore, int minuti) {
        return DataOle(QDateTime(QDate(2000, 2, 1).addDays(giorno - 1), QTime(ore, minuti)));
    };
    // The range loaded and shown: 28 February to 2 March 2000.
    g.XMin = momento(28, 0, 0);
    g.XMax = momento(31, 12, 0);
    g.SetXRange(g.XMin, g.XMax);

    Digita(3, GetParam().fine);
    EXPECT_NEAR(double(g.XDisplayMax), momento(29, 22, 30), 1e-9) << DaDataOle(g.XDisplayMax).toString(Qt::ISODate);
    Digita(2, GetParam().inizio);
    EXPECT_NEAR(double(g.XDisplayMin), momento(29, 6, 15), 1e-9) << DaDataOle(g.XDisplayMin).toString(Qt::ISODate);
}

INSTANTIATE_TEST_SUITE_P(
    Grafici, DateGrafico,
    ::testing::Values(
        CasoDate{"trend_italiano", false, Lingua::Italiano, "29/02/00 06:15:00", "29/02/00 22:30:00"},
        CasoDate{"trend_inglese", false, Lingua::Inglese, "2/29/00 6:15:00 AM", "2/29/00 10:30:00 PM"},
        CasoDate{"storico_italiano", true, Lingua::Italiano, "29/02/00 06:15:00", "29/02/00 22:30:00"},
        CasoDate{"storico_inglese", true, Lingua::Inglese, "2/29/00 6:15:00 AM", "2/29/00 10:30:00 PM"}),
    NomiCasi());

}  // namespace

}  // namespace
}  // namespace vista_grafico_test
