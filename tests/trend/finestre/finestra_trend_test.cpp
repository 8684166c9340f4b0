// The real-time chart's window on the sample plant: after some sampling, with
// the legend walk, the cursor read-out and a limit box open; and its printout
// to a PDF file, turned into a picture.
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include "comune/main_test.h"
#include "config/impostazioni_internazionali.h"
#include "config/ini.h"
#include "platform/finestre/grafico_trend_qt.h"
#include "platform/stringhe.h"
#include "settings/file_tracce.h"
#include "shell/layout.h"
#include "trend/finestre/finestra_trend.h"
#include "trend/finestre/stampa_trend.h"
#include "trend/grafico.h"
#include "trend/opzioni_trend.h"
#include "trend/trend.h"
#include "views/finestre/banco_finestre.h"

namespace finestra_trend_test {
namespace {
namespace {

class FinestraTrendTest : public BancoFinestre {
protected:
    // The sample plant with its five tracks on the chart, sampled over a
    // few minutes of changing temperatures.
    void AvviaConCampioni() {
        PrimaDellAvvio = [] {
            for (int i = 0; i < 5; ++i) ScriviIni("Form TREND", "TrackEnable" + QString::number(i), "1");
            ScriviIni("Form TREND", "TrackYMax", "1000");
        };
        AvviaCampione();
        vista_ = std::make_unique<FinestraTrend>();
        vista_->resize(1100, 640);
        vista_->show();
        EseguiComandoGrafico("Avvia");
        // The test takes the samples and the legend steps itself.
        trend().tmrRTime.setEnabled(false);
        trend().tmrLegenda.setEnabled(false);
        const QDateTime inizio = adesso;
        for (int k = 0; k < 40; ++k) {
            Comando("h 1 1 " + std::to_string(8000 + (k * 37) % 900));
            Comando("h 4 1 " + std::to_string(200 + (k * 13) % 150));
            UnaPassata();
            trend().tmrRTime.Scatta();
            adesso = adesso.addSecs(2);
        }
        // The samples in view (the clock of the test does not follow the X range).
        trend().grfGrafico.SetXRange(DataOle(inizio.addSecs(-10)), DataOle(adesso));
        AggiornaLegenda();
        GiraIlCiclo();
    }
    std::unique_ptr<FinestraTrend> vista_;
};

TEST_F(FinestraTrendTest, SampledWithLegendWalkCursorReadOutAndALimitBox) {
    AvviaConCampioni();
    Trend& t = trend();
    OpzioniTrend().IndiceLegendaTrend = 0;
    TickLegenda();
    TickLegenda();
    GraficoTrend& g = t.grfGrafico;
    g.PosizionaCursore(DataOle(adesso.addSecs(-30)));
    t.grfGrafico_MouseMove(30, 20);
    t.grfGrafico_Click();

    QLabel* legenda1 = vista_->EtichettaLegenda(1);
    EXPECT_TRUE(Attendi([legenda1] { return legenda1->isVisible(); }));
    EXPECT_TRUE(Diventa([legenda1] { return legenda1->text(); }, scambio().LabEtichetta(1).Caption()));
    QLabel* legenda2 = vista_->EtichettaLegenda(2);
    EXPECT_TRUE(Attendi([legenda2] { return legenda2->font().underline(); }));  // the walk's second step
    EXPECT_FALSE(vista_->EtichettaLegenda(5)->isVisible());
    EXPECT_FALSE(t.lblVimmm(0).Caption().isEmpty());
    EXPECT_TRUE(t.frmVCursore.Visible);
    EXPECT_FALSE(t.lblVTrack(0).Caption().isEmpty());
    QLineEdit* casella = vista_->CasellaLimite(0);
    EXPECT_TRUE(Attendi([casella] { return casella->isVisible(); }));
    EXPECT_TRUE(Diventa([casella] { return casella->text(); }, QString("1000,0")));
    EXPECT_TRUE(Diventa([this] { return vista_->Pulsante(2)->text(); }, QString("Stampa")));
    EXPECT_TRUE(Attendi([this] { return !vista_->Pulsante(5)->isEnabled(); }));  // plotting started
    EXPECT_TRUE(Attendi([this] { return vista_->Pulsante(7)->isEnabled(); }));

    // Typing into the box goes through the key rules; Enter applies.
    casella->setFocus();
    casella->selectAll();
    for (const char* k : {"8", "a", "0", "0", "."}) {
        QKeyEvent tasto(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(k));
        QCoreApplication::sendEvent(casella, &tasto);
    }
    EXPECT_EQ(casella->text(), "800,");
    Foto(vista_.get(), "finestra_trend");
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(casella, &invio);
    EXPECT_TRUE(Attendi([casella] { return !casella->isVisible(); }));
    EXPECT_FLOAT_EQ(g.TrackYDisplayMax, 800);
}

// On an English station a date box shows its date with the afternoon's
// marker, and takes a date typed with the keyboard as it shows them, PM too.
TEST_F(FinestraTrendTest, AnEnglishDateBoxTakesAnAfternoonTypedWithRealKeys) {
    adesso = QDateTime(QDate(2026, 12, 10), QTime(16, 5, 0));
    AvviaConCampioni();
    // The station's settings as an English station's start-up reads them.
    LinguaDelTest(Lingua::Inglese);
    ASSERT_TRUE(LeggiImpostazioniInternazionali());
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    t.grfGrafico_MouseMove(g.Width - 50, g.Height - 15);
    t.grfGrafico_Click();
    QLineEdit* casella = vista_->CasellaLimite(3);
    ASSERT_TRUE(Attendi([casella] { return casella->isVisible(); }));
    EXPECT_TRUE(Diventa([casella] { return casella->text(); }, QString("12/10/26 4:06:20 PM")));

    casella->setFocus();
    casella->selectAll();
    QTest::keyClicks(casella, "12/10/26 4:05:30 PM");
    EXPECT_EQ(casella->text(), QString("12/10/26 4:05:30 PM"));
    QTest::keyClick(casella, Qt::Key_Return);
    EXPECT_TRUE(Attendi([casella] { return !casella->isVisible(); }));
    EXPECT_NEAR(double(g.XDisplayMax), DataOle(QDateTime(QDate(2026, 12, 10), QTime(16, 5, 30))), 1e-9);
}

TEST_F(FinestraTrendTest, ThePrintoutGoesToTheChosenPdfAndLeavesTheChartAsItWas) {
    AvviaConCampioni();
    InstallaStampaTrend();
    StampaForm() = true;
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    const quint32 sfondo = g.TrackBackColor;
    g.VarIndex = 1;
    const quint32 bianco = g.VarLineColor();
    ASSERT_EQ(bianco, 0xFFFFFFu);  // track 1's built-in colour
    const int larghezza = g.Width;

    // Cancelled, or a printer that cannot start: nothing printed.
    const QString pdf = cartella.percorso("trend.pdf");
    dialoghi->risposte = {"<ANNULLA>", cartella.percorso("manca/trend.pdf")};
    t.tbTrend_ButtonClick(2);
    t.tbTrend_ButtonClick(2);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(cartella.percorso("manca/trend.pdf")));

    dialoghi->risposte = {pdf};
    LivelloUtente() = 0;  // the printout is open to every level
    t.tbTrend_ButtonClick(2);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(dialoghi->mostrati.last().tipo, "Stampante");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString testo = QString::fromLatin1(f.readAll());
    EXPECT_EQ(testo.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))), 2);
    // The chart on screen never changed.
    EXPECT_EQ(quint32(g.TrackBackColor), sfondo);
    g.VarIndex = 1;
    EXPECT_EQ(g.VarLineColor(), bianco);
    EXPECT_EQ(StileTraccia().ColoreTraccia[1], 0xFFFFFF);
    EXPECT_EQ(int(g.Width), larghezza);

    // The page as a picture: a landscape page with ink in the chart and the legend.
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QString radice = cartella.percorso("stampa_trend");
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-png", "-r", "60", pdf, radice}), 0);
    QImage pagina(radice + "-1.png");
    ASSERT_FALSE(pagina.isNull());
    EXPECT_GT(pagina.width(), pagina.height());
    int scuri = 0;
    for (int y = pagina.height() / 4; y < pagina.height() * 3 / 4; y += 2)
        for (int x = pagina.width() / 10; x < pagina.width() * 7 / 10; x += 2)
            if (qGray(pagina.pixel(x, y)) < 128) ++scuri;
    EXPECT_GT(scuri, 50);
    EXPECT_FALSE(QImage(radice + "-2.png").isNull());
}

// The printout's title: the station's date and the hours and minutes of its
// time format, which never holds the time zone, even before start-up has
// read the settings from a locale whose long time format begins with it. A
// 12-hour time keeps its marker.
TEST(TitoloStampaTrend, TheStationsDateThenHoursAndMinutes) {
    const QDateTime momento(QDate(2026, 12, 10), QTime(16, 5, 30));
    const QString testa = Stringa(214) + ' ';
    EXPECT_EQ(TitoloStampaTrend(momento), testa + "10/12/26 16:05");
    // Qt's locale alone (the title reads no other; the C library has no
    // Chinese locale here): its long time format is "t HH:mm:ss".
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(TitoloStampaTrend(momento), testa + "2026/12/10 16:05");
    LocaleDelTest(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TitoloStampaTrend(momento), testa + "12/10/26 4:05 PM");
}

// The printed area: the printable size, at most 277.00390625 x 189.8853 mm, centred.
TEST(ImpaginazioneTrend, AreaAndMarginsOfThePage) {
    const ImpaginazioneTrend grande = CalcolaImpaginazioneTrend(287, 200);
    EXPECT_DOUBLE_EQ(grande.larghezzaArea, 277.00390625);
    EXPECT_DOUBLE_EQ(grande.altezzaArea, 189.8853);
    EXPECT_DOUBLE_EQ(grande.margineSinistro, 4.998046875);
    EXPECT_NEAR(grande.margineAlto, 5.05735, 1e-9);
    EXPECT_DOUBLE_EQ(grande.bordoDestro, 4.998046875 + 277.00390625);
    const ImpaginazioneTrend piccola = CalcolaImpaginazioneTrend(270, 180);
    EXPECT_DOUBLE_EQ(piccola.larghezzaArea, 270);
    EXPECT_DOUBLE_EQ(piccola.margineAlto, 0);
    const ImpaginazioneTrend ignota = CalcolaImpaginazioneTrend(0, -1);
    EXPECT_DOUBLE_EQ(ignota.larghezzaArea, 277.00390625);
    EXPECT_DOUBLE_EQ(ignota.margineSinistro, 0);
}

}  // namespace

}  // namespace
}  // namespace finestra_trend_test
