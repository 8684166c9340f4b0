// The loads of a history: one job order and a period, over a folder of day
// files, journal files, order files and a plant list; what a refused load
// leaves; the track-file lock; gaps; the window's rules around them.
#include <gtest/gtest.h>

#include <cmath>

#include "comune/cartella_temp.h"
#include "momenti.h"
#include "comune/nomi_casi.h"
#include "config/impostazioni_internazionali.h"
#include "config/inizializza.h"
#include "orders/commesse_attive.h"
#include "history/apri_storico.h"
#include "history/carica_storico.h"
#include "history/limiti_storico.h"
#include "history/storico.h"
#include "orders/dati_commessa.h"
#include "platform/codepage.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/pompa.h"
#include "platform/stringhe.h"
#include "run/lettura_tracce.h"
#include "run/stato.h"
#include "settings/file_tracce.h"
#include "settings/registratore.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "trend/trend.h"

namespace carica_storico_test {
namespace {
namespace {


class CaricaStoricoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is fixed so that "now" and the century chosen for two-digit years are the same
        // on every run.
        ImpostaOrologio([] { return Momento(1, 6, 12); });
        // ImpostaDialoghi takes ownership of the scripted dialogs; dialoghi_ keeps a plain pointer
        // to them so cases can script answers and read the boxes shown.
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        ImpostaPercorsiProgramma();
        PercorsiProgramma().CartellaEventi = QStringLiteral("Events\\");
        // The plant list gives Forno A (Pl1) tracks 0 and 2 but not track 1; the legend checks of
        // the order loads rest on that mask.
        cartella_.scrivi("ElencoImpianti.lst",
                         "[IMPIANTI]\r\nPl0=Tutto\r\nPl1=Forno A\r\n[Pl1]\r\nTk0=1\r\nTk1=0\r\nTk2=1\r\n");
        // Plant names are set before storico().Carica(), and the plant button's caption after it.
        NomiImpianti()[0] = "Tutto";
        NomiImpianti()[1] = "Forno A";
        storico().Carica();
        storico().tbStorico(Storico::TUTTO + 1).Caption = "Forno A";
    }
    // Clears the fixed clock set in SetUp.
    void TearDown() override { ImpostaOrologio({}); }

    // A day file of `canali` channels, one record every `passo` minutes from
    // `da` to `a` (inclusive); value of channel t: t * 100 + minute of the day / 10.
    QByteArray FileGiorno(const QDateTime& da, const QDateTime& a, int passo, int canali, int lacunaOgni = 0) {
        QStringList etichette;
        for (int t = 0; t < canali; ++t) etichette << QStringLiteral("T%1").arg(t);
        QByteArray b = CodificaIntestazione(etichette);
        int k = 0;
        // Records run from da while m <= a, so a is included when it falls on a step; k counts
        // records from 0.
        for (QDateTime m = da; m <= a; m = m.addSecs(60 * passo), ++k) {
            std::vector<float> v;
            // With lacunaOgni n > 0, records whose index gives k % n == 1 (the second, then every
            // n-th after it) hold NESSUN_VALORE_TRACCIA on every channel; 0 writes no gaps.
            for (int t = 0; t < canali; ++t)
                v.push_back(lacunaOgni && k % lacunaOgni == 1 ? NESSUN_VALORE_TRACCIA
                                                             : float(t * 100 + (m.time().hour() * 60 + m.time().minute()) / 10.0));
            b += CodificaCampione(DataOle(m), v, canali);
        }
        return b;
    }
    // Day files are named by NomeGiorno, as the selection cases spell them, 240302 for 2 March
    // 2024.
    void ScriviGiorno(const QDate& g, const QByteArray& b) { cartella_.scrivi("Recording/" + NomeGiorno(g) + ".trk", b); }
    void ScriviEventi(const QDate& g, const QByteArray& b) { cartella_.scrivi("Events/" + NomeGiorno(g) + ".EVN", b); }
    // The order file is encoded as cp1252, with number C-17, customer Rossi, plant key Tk-1 (Pl1
    // unless given) and a notes section whose row 2 follows a missing row 1.
    void ScriviCommessa(const QString& nome, const QString& inizio, const QString& fine, const QString& tk = "Pl1",
                        const QString& note = "[NOTE]\r\nRw0_0=prima\r\nRw0_1=-riga\r\nRw2_0=persa\r\n") {
        cartella_.scrivi("Orders/" + nome, ACp1252("[DATI PRINCIPALI]\r\nCommessa=C-17\r\nCliente=Rossi\r\nInizio commessa=" +
                                                   inizio + "\r\nFine commessa=" + fine + "\r\n[TRACCE]\r\nTk-1=" + tk +
                                                   "\r\n" + note));
    }
    // Gathers the text of every box shown since the last clear of dialoghi_->mostrati.
    QStringList Messaggi() const {
        QStringList m;
        for (const auto& x : dialoghi_->mostrati) m << x.testo;
        return m;
    }

    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
};

}  // namespace

TEST_F(CaricaStoricoTest, OrderAcrossMidnightTakesItsWindowBoundsIncluded) {
    ScriviGiorno(QDate(2024, 3, 10), FileGiorno(Momento(10, 3, 22), Momento(10, 3, 23, 50), 10, 3));
    ScriviGiorno(QDate(2024, 3, 11), FileGiorno(Momento(11, 3, 0), Momento(11, 3, 2), 10, 3));
    // The journal has a line one second before the window, one on its start and one with no stamp
    // ("guasta"); the next day has one on the end and one a second after.
    ScriviEventi(QDate(2024, 3, 10), "101100 - 10/03/24 22:59:59: prima\r\n101100 - 10/03/24 23:00:00: inizio\r\n"
                                     "guasta\r\n");
    ScriviEventi(QDate(2024, 3, 11), "101100 - 11/03/24 01:00:00: fine\r\n101100 - 11/03/24 01:00:01: dopo\r\n");
    ScriviCommessa("C17.cms", "10/03/24 23:00:00", "11/03/24 01:00:00");
    {
        // A successful load leaves the reading lock held; this block's guard lets it go, as the
        // checks after the block show.
        RilascioLetturaTracce rilascio;
        ASSERT_TRUE(ApriStoricoCommessa("C17.cms")) << Messaggi().join('|').toStdString();
        EXPECT_TRUE(StatoEsecuzione().LetturaTracceInCorso);
    }
    EXPECT_FALSE(StatoEsecuzione().LetturaTracceInCorso);
    Storico& s = storico();
    const GraficoTrend& g = s.grfGrafico;
    // 23:00 .. 23:50 and 00:00 .. 01:00: 6 + 7 records, both bounds included.
    ASSERT_EQ(g.VarNum(), 3);
    EXPECT_EQ(g.Punti(0), 13);
    EXPECT_EQ(g.PuntoX(0, 0), DataOle(Momento(10, 3, 23)));
    EXPECT_EQ(g.PuntoX(0, 12), DataOle(Momento(11, 3, 1)));
    EXPECT_EQ(g.XMin, DataOle(Momento(10, 3, 23)));
    EXPECT_EQ(g.XMax, DataOle(Momento(11, 3, 1)));
    // 0 marks a load by order; a period load sets 1.
    EXPECT_EQ(FinestraStorico().ModoStoricoPeriodo, 0);
    EXPECT_EQ(FileCommessaCorrente(), "C17.cms");
    // Only stamped lines inside the window, bounds included, are listed; the line without a stamp
    // is dropped here, unlike the period load, which keeps it.
    EXPECT_EQ(s.lstEventi(0).Voci(), (std::vector<QString>{"101100 - 10/03/24 23:00:00: inizio",
                                                           "101100 - 11/03/24 01:00:00: fine"}));
    EXPECT_EQ(s.lblDati(0).Caption(), "C-17");
    EXPECT_EQ(s.lblDati(1).Caption(), "Rossi");
    EXPECT_TRUE(s.txtNote.Visible);
    EXPECT_TRUE(s.txtNote.Text().startsWith("IMPIANTO: Forno A\r\nINIZIO COMMESSA: "));
    // Row 1 has no piece 0: the notes end there.
    EXPECT_TRUE(s.txtNote.Text().endsWith("NOTE: \r\nprima-riga")) << s.txtNote.Text().toStdString();
    // The plant's button is pressed and the only one enabled; its mask hides track 1.
    EXPECT_EQ(s.tbStorico(Storico::TUTTO + 1).Value, 1);
    // Tutto (Pl0) is disabled because the order's plant is Pl1.
    EXPECT_FALSE(s.tbStorico(Storico::TUTTO).Enabled);
    // Track 1 is struck through because Pl1 has Tk1=0; track 2 is shown in bold.
    EXPECT_TRUE(s.lblLeg(1).FontStrikethru);
    EXPECT_TRUE(s.lblLeg(2).FontBold);
    EXPECT_EQ(s.lblLeg(2).Caption(), "T2");
    // Y from the data with a margin of a fiftieth: 0 + 138 .. 200 + 144 ... "0.0".
    EXPECT_GT(g.TrackYMax, 206.0);
    // Channel 0 reads 0 at midnight, so the margin below the data takes the minimum under zero.
    EXPECT_LT(g.TrackYMin, 0.0);
    EXPECT_EQ(g.TrackYLabelFormat, "0.0");
}

TEST_F(CaricaStoricoTest, RefusedOrderLoadsChangeNothing) {
    ScriviGiorno(QDate(2024, 3, 10), FileGiorno(Momento(10, 3, 8), Momento(10, 3, 9), 10, 2));
    // An empty plant key still loads; the other orders below are written with the default Pl1.
    ScriviCommessa("buona.cms", "10/03/24 08:00:00", "10/03/24 09:00:00", "");
    {
        RilascioLetturaTracce rilascio;
        ASSERT_TRUE(ApriStoricoCommessa("buona.cms"));
    }
    // The order named no plant: every plant button ends disabled.
    EXPECT_FALSE(storico().tbStorico(Storico::TUTTO).Enabled);
    // With no plant, the notes start with an empty plant name.
    EXPECT_TRUE(storico().txtNote.Text().startsWith("IMPIANTO: \r\n"));
    // Comm7 lists attiva.cms as active, so loading it is refused; mancante.cms is never written.
    cartella_.scrivi("ElencoCommesse.lst", "[COMMESSE ATTIVE]\r\nComm0=No\r\nComm7=attiva.cms\r\n");
    ScriviCommessa("attiva.cms", "10/03/24 08:00:00", "10/03/24 09:00:00");
    ScriviCommessa("vuota.cms", "", "10/03/24 09:00:00");
    ScriviCommessa("rotta.cms", "1x/03/24 08:00:00", "10/03/24 09:00:00");
    ScriviCommessa("lunga.cms", "01/03/24 08:00:00", "12/03/24 07:00:00");
    ScriviCommessa("rovescia.cms", "10/03/24 09:00:00", "10/03/24 08:00:00");
    // senzadati.cms has valid dates but no day file in its window.
    ScriviCommessa("senzadati.cms", "01/02/24 08:00:00", "02/02/24 09:00:00");
    const QString date = Stringa(3911) + "\r" + Stringa(3912);
    const struct {
        const char* file;
        QString messaggio;
        bool blocco;
    } casi[] = {
        {"attiva.cms", Stringa(3910), false},
        {"mancante.cms", date, false},
        {"vuota.cms", date, false},
        {"rotta.cms", date, false},
        {"lunga.cms", date, false},
        {"rovescia.cms", date, false},
        {"senzadati.cms", Stringa(3913), true},
    };
    // Each refused load must leave the earlier load of buona.cms in place: its 7 points (08:00 to
    // 09:00 every 10 minutes), its caption, its file name and its start.
    for (const auto& c : casi) {
        dialoghi_->mostrati.clear();
        {
            RilascioLetturaTracce rilascio;
            EXPECT_FALSE(ApriStoricoCommessa(c.file)) << c.file;
            // Only the case with readable dates but no data comes back with the reading lock still
            // held; the other refusals leave it free.
            EXPECT_EQ(StatoEsecuzione().LetturaTracceInCorso, c.blocco) << c.file;
        }
        EXPECT_EQ(Messaggi(), QStringList{c.messaggio}) << c.file;
        EXPECT_EQ(storico().grfGrafico.Punti(0), 7) << c.file;
        EXPECT_EQ(storico().lblDati(0).Caption(), "C-17") << c.file;
        EXPECT_EQ(FileCommessaCorrente(), "buona.cms") << c.file;
        EXPECT_EQ(FinestraStorico().InizioStorico, DataOle(Momento(10, 3, 8))) << c.file;
    }
}

TEST_F(CaricaStoricoTest, OrderWithoutSamplesInItsWindowShowsTheStoredRange) {
    // The stored bounds are given the wrong way round (min 500, max 20); with no samples in the
    // window, the chart shows them as 20 to 500.
    cartella_.scrivi("Supervisore.INI", "[Form STORICO]\r\nTrackYMin=500\r\nTrackYMax=20\r\n");
    ScriviGiorno(QDate(2024, 3, 10), FileGiorno(Momento(10, 3, 8), Momento(10, 3, 9), 10, 2));
    ScriviCommessa("sera.cms", "10/03/24 20:00:00", "10/03/24 21:00:00");
    RilascioLetturaTracce rilascio;
    ASSERT_TRUE(ApriStoricoCommessa("sera.cms"));
    EXPECT_EQ(storico().grfGrafico.Punti(0), 0);
    EXPECT_EQ(storico().grfGrafico.TrackYMin, 20.0);
    EXPECT_EQ(storico().grfGrafico.TrackYMax, 500.0);
}

TEST_F(CaricaStoricoTest, PeriodOfElevenDaysWithAMissingDayAndMoreChannelsLater) {
    // 1 and 11 March lie inside the available range, so only the length of the span decides.
    FrmApriStorico().PrimoGiornoDisponibile = QDate(2024, 3, 1);
    FrmApriStorico().UltimoGiornoDisponibile = QDate(2024, 3, 31);
    ScriviGiorno(QDate(2024, 3, 1), FileGiorno(Momento(1, 3, 8), Momento(1, 3, 9), 30, 2));
    ScriviGiorno(QDate(2024, 3, 11), FileGiorno(Momento(11, 3, 8), Momento(11, 3, 9), 30, 3));
    ScriviEventi(QDate(2024, 3, 5), "guasta\r\n101100 - 05/03/24 10:00:00: x\r\n");
    // The boxes take day, month and two-digit year; the months "3" and "03" both parse.
    auto caselle = [](int g1, int g2) {
        frmApriStorico& f = FrmApriStorico();
        f.txtStartOrder(0).setText(QString::number(g1));
        f.txtStartOrder(1).setText("3");
        f.txtStartOrder(2).setText("24");
        f.txtStopOrder(0).setText(QString::number(g2));
        f.txtStopOrder(1).setText("03");
        f.txtStopOrder(2).setText("24");
    };
    caselle(1, 12);
    // 1 to 12 March is refused with the long-period box and leaves the lock free; 1 to 11 March,
    // eleven days counting both bounds, loads.
    EXPECT_FALSE(FrmApriStorico().ApriStorico(-1));
    EXPECT_EQ(Messaggi(), QStringList{StringaCon(3920, "10")});
    EXPECT_FALSE(StatoEsecuzione().LetturaTracceInCorso);
    caselle(1, 11);
    RilascioLetturaTracce rilascio;
    ASSERT_TRUE(FrmApriStorico().ApriStorico(-1));
    const GraficoTrend& g = storico().grfGrafico;
    // The line count is the most channels; channel 2 is a gap on day 1.
    ASSERT_EQ(g.VarNum(), 3);
    EXPECT_EQ(storico().lblLeg(2).Caption(), "T2");
    EXPECT_TRUE(storico().lblLeg(2).Visible);
    // Six points: 08:00, 08:30 and 09:00 on both days; day 1 has no channel 2, so its three points
    // are gaps, and point 3 is 11 March 08:00, 200 + 480 / 10 = 248.
    EXPECT_EQ(g.Punti(2), 6);
    EXPECT_TRUE(std::isnan(g.PuntoY(2, 0)));
    EXPECT_EQ(g.PuntoY(2, 3), 200 + 48.0);
    EXPECT_EQ(g.XMin, DataOle(Momento(1, 3, 8)));
    // XMin and XMax are the first and last records, not midnight of the box days.
    EXPECT_EQ(g.XMax, DataOle(Momento(11, 3, 9)));
    // The real-time chart's shown range.
    EXPECT_EQ(g.TrackYDisplayMax, double(float(trend().grfGrafico.TrackYDisplayMax)));
    // The period's journal lines are listed as they are, malformed ones too.
    EXPECT_EQ(storico().lstEventi(0).ListCount(), 2);
    EXPECT_EQ(FinestraStorico().ModoStoricoPeriodo, 1);
    // A period has no notes; the data label shows the span of the records found rather than the
    // days in the boxes.
    EXPECT_FALSE(storico().txtNote.Visible);
    EXPECT_EQ(storico().lblDati(0).Caption(), "Dal: 01/03/24 08:00:00 al 11/03/24 09:00:00.");
}

TEST_F(CaricaStoricoTest, DateBoxesRefuseImpossibleDaysAndOfferTheMonthsLast) {
    frmApriStorico& f = FrmApriStorico();
    f.PrimoGiornoDisponibile = QDate(2024, 4, 1);
    f.UltimoGiornoDisponibile = QDate(2024, 4, 30);
    ScriviGiorno(QDate(2024, 4, 30), FileGiorno(Momento(30, 4, 8), Momento(30, 4, 9), 30, 1));
    const struct {
        const char* g;
        const char* m;
        const char* risposta;
        bool caricato;
        int testo;
    } casi[] = {{"0", "4", "", false, 3921}, {"3", "0", "", false, 3921}, {"3", "13", "", false, 3921},
                {"31", "4", "No", false, 3914}, {"31", "4", "Si", true, 3914}};
    for (const auto& c : casi) {
        dialoghi_->mostrati.clear();
        // The scripted answers are reset each case; the refusal-only cases never use theirs.
        dialoghi_->risposte = QStringList{c.risposta};
        f.txtStartOrder(0).setText(c.g);
        f.txtStartOrder(1).setText(c.m);
        f.txtStartOrder(2).setText("24");
        f.txtStopOrder(0).setText("30");
        f.txtStopOrder(1).setText("4");
        f.txtStopOrder(2).setText("24");
        RilascioLetturaTracce rilascio;
        EXPECT_EQ(f.ApriStorico(-1), c.caricato) << c.g << "/" << c.m;
        ASSERT_FALSE(dialoghi_->mostrati.isEmpty());
        // Only the first ten characters are compared, so the date put into the question does not
        // matter here.
        EXPECT_TRUE(dialoghi_->mostrati[0].testo.startsWith(Stringa(c.testo).left(10))) << c.g << "/" << c.m;
    }
    // The accepted "Si" case left 30 in the start day box.
    EXPECT_EQ(f.txtStartOrder(0).Text(), "30");
}

// The month's last day that the question offers is written as the station
// writes a short date (the format read at start-up), as the dialog's note
// and its boxes show their days: a system without a locale of its own reads
// as day, month, four-digit year.
TEST_F(CaricaStoricoTest, TheMonthsLastDayIsOfferedInTheStationsShortDateFormat) {
    frmApriStorico& f = FrmApriStorico();
    f.PrimoGiornoDisponibile = QDate(2024, 4, 1);
    f.UltimoGiornoDisponibile = QDate(2024, 4, 30);
    const struct {
        QLocale locale;
        const char* data;
    } casi[] = {{QLocale::c(), "30/04/2024"},
                {QLocale(QLocale::Italian, QLocale::Italy), "30/04/24"},
                {QLocale(QLocale::English, QLocale::UnitedStates), "4/30/24"}};
    for (const auto& c : casi) {
        // The default locale is changed and the international settings are cleared and read again,
        // so each case sees its own short date format.
        QLocale::setDefault(c.locale);
        ImpostazioniInternazionali() = {};
        ASSERT_TRUE(LeggiImpostazioniInternazionali());
        dialoghi_->mostrati.clear();
        // Answering "No" declines the offered day, so one box is shown and nothing is loaded.
        dialoghi_->risposte = QStringList{"No"};
        const char* inizio[] = {"31", "04", "24"};
        const char* fine[] = {"30", "04", "24"};
        for (int i = 0; i < 3; ++i) {
            f.txtStartOrder(i).setText(inizio[i]);
            f.txtStopOrder(i).setText(fine[i]);
        }
        RilascioLetturaTracce rilascio;
        EXPECT_FALSE(f.ApriStorico(-1));
        ASSERT_EQ(dialoghi_->mostrati.size(), 1) << c.locale.name().toStdString();
        EXPECT_EQ(dialoghi_->mostrati[0].testo, StringaCon(3914, c.data)) << c.locale.name().toStdString();
    }
}

TEST_F(CaricaStoricoTest, FileSelectionReadsEachDayOnceAndSkipsOtherNames) {
    frmApriStorico& f = FrmApriStorico();
    ScriviGiorno(QDate(2024, 3, 2), FileGiorno(Momento(2, 3, 8), Momento(2, 3, 9), 30, 1));
    // 240302.trk and 240302.TRK name the same day and are read once; note.trk is not a day name
    // and 240399.trk has no valid day.
    for (const char* n : {"240302.trk", "240302.TRK", "note.trk", "240399.trk"}) f.fFileList.AddItem(n);
    for (int i = 0; i < 4; ++i) f.fFileList.setSelected(i, true);
    RilascioLetturaTracce rilascio;
    ASSERT_TRUE(f.ApriStorico(0));
    // Three points (08:00, 08:30 and 09:00 of 2 March), not six.
    EXPECT_EQ(storico().grfGrafico.Punti(0), 3);
    // Adding 10 to 16 March stretches the selection from 2 to 16 March, past the limit; the
    // refusal keeps the earlier chart.
    for (int i = 0; i < 7; ++i) f.fFileList.AddItem(QStringLiteral("2403%1.trk").arg(10 + i));
    for (int i = 0; i < f.fFileList.ListCount(); ++i) f.fFileList.setSelected(i, true);
    EXPECT_FALSE(f.ApriStorico(0));
    EXPECT_EQ(Messaggi().last(), StringaCon(3920, "10"));
    EXPECT_EQ(storico().grfGrafico.Punti(0), 3);
}

// A day file cut at any byte loads the whole records it holds; a header
// count that is wrong sizes nothing.
TEST_F(CaricaStoricoTest, DayFileCutAtEveryByteLoadsItsWholeRecords) {
    frmApriStorico& f = FrmApriStorico();
    f.fFileList.AddItem("240302.trk");
    f.fFileList.setSelected(0, true);
    // Four records of two channels: 08:00, 08:20, 08:40 and 09:00.
    QByteArray intero = FileGiorno(Momento(2, 3, 8), Momento(2, 3, 9), 20, 2);
    // The header says one record; the file holds four.
    intero[2] = 1;
    // h is the header size for the same two labels, so any length below it holds no record.
    const int h = static_cast<int>(CodificaIntestazione({"T0", "T1"}).size());
    const int record = 16;
    for (int lunghezza = 0; lunghezza <= intero.size(); ++lunghezza) {
        ScriviGiorno(QDate(2024, 3, 2), intero.left(lunghezza));
        dialoghi_->mostrati.clear();
        RilascioLetturaTracce rilascio;
        // For example, h + 31 bytes give one record and h + 32 give two; the full file gives four,
        // whatever the header's count says.
        const int attesi = lunghezza < h ? 0 : (lunghezza - h) / record;
        // A load succeeds only with at least one whole record; otherwise the no-data box is the
        // only message.
        EXPECT_EQ(f.ApriStorico(0), attesi > 0) << lunghezza;
        if (attesi > 0) EXPECT_EQ(storico().grfGrafico.Punti(1), attesi) << lunghezza;
        else EXPECT_EQ(Messaggi(), QStringList{Stringa(3913)}) << lunghezza;
    }
}

TEST_F(CaricaStoricoTest, AGapBreaksTheLineAndLeavesTheReadOutEmpty) {
    // One channel every 10 minutes; the records at 08:10 and 08:40 are gaps, and the others read
    // 48 to 54.
    ScriviGiorno(QDate(2024, 3, 2), FileGiorno(Momento(2, 3, 8), Momento(2, 3, 9), 10, 1, 3));
    FrmApriStorico().fFileList.AddItem("240302.trk");
    FrmApriStorico().fFileList.setSelected(0, true);
    RilascioLetturaTracce rilascio;
    ASSERT_TRUE(FrmApriStorico().ApriStorico(0));
    GraficoTrend& g = storico().grfGrafico;
    // VarIndex picks channel 0 for DataMin and the cursor read-out.
    g.VarIndex = 0;
    // 48 is the 08:00 record, 480 / 10.
    EXPECT_EQ(g.DataMin(), 48.0);
    g.PosizionaCursore(DataOle(Momento(2, 3, 8, 10)));  // the record of the gap
    EXPECT_TRUE(storico().frmVCursore.Visible);
    EXPECT_EQ(storico().lblVTrack(0).Caption(), "");
    g.PosizionaCursore(DataOle(Momento(2, 3, 8, 20)));
    // 08:20 reads 500 / 10 = 50, shown with a decimal comma.
    EXPECT_EQ(storico().lblVTrack(0).Caption(), "50,0");
}

TEST_F(CaricaStoricoTest, TheRecorderWaitsWhileALoadHoldsTheLock) {
    int giri = 0;
    // The write flag stands for a recorder in the middle of a record.
    StatoEsecuzione().ScritturaTracceInCorso = true;
    // The recorder finishes its record while the load yields.
    ImpostaPompa([&giri] {
        if (++giri == 3) StatoEsecuzione().ScritturaTracceInCorso = false;
    });
    {
        RilascioLetturaTracce rilascio;
        // PrendiLetturaTracce keeps running the pump while the write flag is set, so it returns
        // only after the third turn clears it, and then holds the reading lock.
        PrendiLetturaTracce();
        EXPECT_EQ(giri, 3);
        EXPECT_TRUE(StatoEsecuzione().LetturaTracceInCorso);
    }
    EXPECT_FALSE(StatoEsecuzione().LetturaTracceInCorso);
    // Clears the pump set above, which captures the local giri.
    ImpostaPompa({});
}

// The real recorder against a period load: while the load holds the reading
// lock, the recorder's tick writes nothing and waits, and a second tick is
// dropped; once the load lets go, the waiting record is written, stamped when
// it is written, and a new load shows it.
TEST_F(CaricaStoricoTest, TheRealRecorderWaitsWhileALoadHoldsTheLock) {
    QDateTime adesso = Momento(1, 6, 12);
    // adesso drives the clock, so each addSecs below moves the recorder's time on by one second.
    ImpostaOrologio([&adesso] { return adesso; });
    NumeroTracce() = 2;
    scambio().LabEtichetta(0).setCaption("Forno");
    scambio().LabEtichetta(1).setCaption("Vasca");
    // These instantaneous values are what each record writes; track 1's 12.0 is checked on the
    // reloaded chart.
    ValoreInstTrack()[0] = 850.5f;
    ValoreInstTrack()[1] = 12.0f;
    Strumenti& st = strumenti();
    for (int n = 1; n <= 60; ++n) st.cmbTempo.AddItem(QString::number(n));
    st.PreparaUnitaTempo();
    st.chkEnableSave.setValue(1);
    st.cmbTempo.setListIndex(0);
    st.cbTempo.setListIndex(0);
    st.ApplicaIntervalloRegistrazione();
    StatoEsecuzione().SupervisioneFerma = false;
    StatoEsecuzione().SupervisioneAttiva = true;
    st.tmrDataRecording.setEnabled(true);
    const QDate giorno(2024, 6, 1);
    // Reads the day file directly, not through a load, and gives -1 when it cannot be read.
    auto campioni = [&] {
        ContenutoTracce c;
        return LeggiFileTracce(cartella_.percorso("Recording/" + NomeGiorno(giorno) + ".trk"), c) ==
                       EsitoLetturaTracce::Letto
                   ? c.NumeroCampioni()
                   : -1;
    };
    // The list is cleared first, so each load selects only that day's file.
    auto carica = [&] {
        frmApriStorico& d = FrmApriStorico();
        d.fFileList.Clear();
        d.fFileList.AddItem(NomeGiorno(giorno) + ".trk");
        d.fFileList.setSelected(0, true);
        return d.ApriStorico(0);
    };
    // The first tick, at 12:00:00, writes a record with no load under way.
    st.tmrDataRecording.Scatta();
    ASSERT_EQ(campioni(), 1);

    adesso = adesso.addSecs(1);
    {
        RilascioLetturaTracce rilascio;
        ASSERT_TRUE(carica()) << Messaggi().join('|').toStdString();
        EXPECT_EQ(storico().grfGrafico.Punti(0), 1);
        // The ticks at 12:00:01 and 12:00:02 both fall while the load holds the lock: the first
        // waits and the second is dropped.
        st.tmrDataRecording.Scatta();
        adesso = adesso.addSecs(1);
        st.tmrDataRecording.Scatta();
        // The waiting-readers timer fires while the lock is still held, so nothing is written and
        // the timer stays enabled.
        StatoRegistratore().tmrAttesaLettori.Scatta();
        EXPECT_EQ(campioni(), 1);
        EXPECT_TRUE(StatoRegistratore().tmrAttesaLettori.Enabled());
        EXPECT_FALSE(StatoEsecuzione().ScritturaTracceInCorso);
    }
    adesso = adesso.addSecs(1);
    // Once the lock is free and one more second has passed, the timer writes the waiting record at
    // 12:00:03 and stops.
    StatoRegistratore().tmrAttesaLettori.Scatta();
    EXPECT_EQ(campioni(), 2);
    EXPECT_FALSE(StatoRegistratore().tmrAttesaLettori.Enabled());
    {
        RilascioLetturaTracce rilascio;
        ASSERT_TRUE(carica());
        const GraficoTrend& g = storico().grfGrafico;
        ASSERT_EQ(g.Punti(0), 2);
        // The stamp is 12:00:03, the time of writing rather than that of either tick.
        EXPECT_EQ(g.PuntoX(0, 1), DataOle(Momento(1, 6, 12, 0, 3)));
        EXPECT_EQ(g.PuntoY(1, 1), 12.0);
    }
}

TEST(FormatoYStorico, TheLastBoundsThatHoldWin) {
    const struct {
        double min, max;
        const char* formato;
    } casi[] = {{-3000, 50, "0.0"},  {-1999, 9999, "0"},   {-1500, 500, "0"},   {-199, 999, "0.0"},
                {-19, 99, "0.00"},   {-1.5, 9.9, "0.000"}, {0, 10, "0.00"},     {-2, 5, "0.00"},
                {-200, 50, "0"},     {5, 20000, "0.0"}};
    // The spans -3000..50 and 5..20000 come back as the "0.0" passed in.
    for (const auto& c : casi) EXPECT_EQ(FormatoYStorico(c.min, c.max, "0.0"), c.formato) << c.min << " " << c.max;
}

TEST(AnnoDueCifre, HundredYearsEndingTwentyAfterTheCurrentOne) {
    ImpostaOrologio([] { return QDateTime(QDate(2024, 6, 1), QTime(12, 0)); });
    // In 2024, two-digit years map to 1945..2044: 44 is 2044 and 45 is 1945.
    EXPECT_EQ(AnnoDueCifre(44), 2044);
    EXPECT_EQ(AnnoDueCifre(45), 1945);
    EXPECT_EQ(AnnoDueCifre(99), 1999);
    EXPECT_EQ(AnnoDueCifre(0), 2000);
    ImpostaOrologio([] { return QDateTime(QDate(2030, 1, 1), QTime(12, 0)); });
    // In 2030 the window moves to 1951..2050.
    EXPECT_EQ(AnnoDueCifre(30), 2030);
    EXPECT_EQ(AnnoDueCifre(50), 2050);
    EXPECT_EQ(AnnoDueCifre(51), 1951);
    // 31 April does not exist, so no stamp is read; 29 February 2024 does exist.
    EXPECT_FALSE(LeggiStampa("31/04/24 08:00:00"));
    EXPECT_EQ(*LeggiStampa("29/02/24 23:59:59"), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    // A name of five digits is not a day name.
    EXPECT_FALSE(GiornoDelNome("24031"));
    // From a century's year 80 on the window reaches into the next century:
    // in 2095 "15" is 2115 and "16" is 2016; in 2100 "00" is 2100, which has
    // no 29 February, and in 2079 it is 2000, which has one ("" none).
    const auto iso = [](const auto& letto) { return letto ? letto->toString(Qt::ISODate) : QString(); };
    ImpostaOrologio([] { return QDateTime(QDate(2095, 6, 1), QTime(12, 0)); });
    EXPECT_EQ(iso(LeggiStampa("01/01/15 00:00:00")), QString("2115-01-01T00:00:00"));
    EXPECT_EQ(iso(LeggiStampa("31/12/16 23:59:59")), QString("2016-12-31T23:59:59"));
    EXPECT_EQ(iso(GiornoDelNome("150101")), QString("2115-01-01"));
    EXPECT_EQ(iso(GiornoDelNome("161231")), QString("2016-12-31"));
    ImpostaOrologio([] { return QDateTime(QDate(2100, 1, 1), QTime(0, 0)); });
    EXPECT_EQ(iso(LeggiStampa("29/02/00 08:00:00")), QString(""));
    EXPECT_EQ(iso(GiornoDelNome("000229")), QString(""));
    EXPECT_EQ(iso(GiornoDelNome("200101")), QString("2120-01-01"));
    ImpostaOrologio([] { return QDateTime(QDate(2079, 12, 31), QTime(23, 0)); });
    EXPECT_EQ(iso(GiornoDelNome("000229")), QString("2000-02-29"));
    EXPECT_EQ(iso(GiornoDelNome("991231")), QString("2099-12-31"));
    ImpostaOrologio({});
}

TEST(LimitiStorico, TimeBoxesStayInsideTheLoadedSpan) {
    // A span of 10 to 12, both loaded and shown; each time box outside it is pulled back in.
    const LimitiX l{10, 12, 10, 12};
    EXPECT_EQ(FineXStorico(l, 13).mostratoMax, 12);                 // cut to the end
    // A stop before the start is set PASSO_X after the start, so the shown span never closes.
    EXPECT_EQ(FineXStorico(l, 9).mostratoMax, 10 + PASSO_X);        // before the start
    EXPECT_EQ(InizioXStorico(l, 9).mostratoMin, 10);                // cut to the start
    // A start after the end is set PASSO_X before the end.
    EXPECT_EQ(InizioXStorico(l, 13).mostratoMin, 12 - PASSO_X);     // after the end
    EXPECT_EQ(FineXStorico(l, 13).max, 12);                          // never widened
}

}  // namespace
}  // namespace carica_storico_test
