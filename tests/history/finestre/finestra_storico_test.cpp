// The history window's view after an order load and a period load: the
// controls at their places, the journal list over the model's lines, the
// cursor frame in front of the journal frame, and a gap drawn as a break.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>

#include "comune/attesa.h"
#include "comune/foto.h"
#include "comune/cartella_temp.h"
#include "config/inizializza.h"
#include "history/apri_storico.h"
#include "history/carica_storico.h"
#include "history/finestre/finestra_storico.h"
#include "history/storico.h"
#include "platform/codepage.h"
#include "platform/dialoghi.h"
#include "platform/finestre/grafico_trend_qt.h"
#include "platform/orologio.h"
#include "run/lettura_tracce.h"
#include "settings/file_tracce.h"

namespace finestra_storico_test {
namespace {
namespace {
// Minutes default to 0, so Momento(4, 12) is 12:00 on 4 March 2024.
QDateTime Momento(int g, int h, int mi = 0) { return QDateTime(QDate(2024, 3, g), QTime(h, mi)); }

// A day of 3 tracks every minute from 06:00 to 18:00; track 0 holds no value
// from 10:00 to 14:00.
QByteArray Giorno(int g) {
    QByteArray b = CodificaIntestazione({"Zona 1", "Zona 2", "Carico"});
    for (QDateTime m = Momento(g, 6); m <= Momento(g, 18); m = m.addSecs(60)) {
        // Decimal hour: 10:30 gives 10.5.
        const double h = m.time().hour() + m.time().minute() / 60.0;
        // The bounds are strict, so 10:00 and 14:00 still hold a value; 10.5 falls in the gap.
        // Outside the gap track 0 is 400 + 30h, so 640 at 08:00.
        const float buco = h > 10 && h < 14 ? NESSUN_VALORE_TRACCIA : float(400 + 30 * h);
        // The loop includes 18:00, so a day holds 721 samples; track 2 swings between 190 and 210.
        b += CodificaCampione(DataOle(m), {buco, float(300 + 20 * h), float(200 + 10 * std::sin(h))}, 3);
    }
    return b;
}
}  // namespace

TEST(FinestraStorico, OrderAndPeriodLoadsAsTheOperatorSeesThem) {
    CartellaTemp cartella;
    ImpostaDialoghi(std::make_unique<DialoghiScriptati>());
    ImpostaPercorsiProgramma();
    PercorsiProgramma().CartellaEventi = "Events\\";
    // rightJustified pads the day, giving 240304.trk and 240305.trk.
    for (int g : {4, 5}) cartella.scrivi("Recording/2403" + QString::number(g).rightJustified(2, '0') + ".trk", Giorno(g));
    // Two journal lines for 4 March, which is why the list below must reach two rows.
    cartella.scrivi("Events/240304.EVN", "101100 - 04/03/24 08:00:00: Allarme zona 1\r\n"
                                          "101200 - 04/03/24 09:30:00: Modifica parametro\r\n");
    // Order C-21, 07:00 to 17:00 on 4 March, track 1 in plant Pl0, one note line.
    cartella.scrivi("Orders/C21.cms", "[DATI PRINCIPALI]\r\nCommessa=C-21\r\nCliente=Acciaierie\r\n"
                                      "Inizio commessa=04/03/24 07:00:00\r\nFine commessa=04/03/24 17:00:00\r\n"
                                      "[TRACCE]\r\nTk-1=Pl0\r\n[NOTE]\r\nRw0_0=Tempra 850\r\n");
    cartella.scrivi("ElencoImpianti.lst", "[IMPIANTI]\r\nPl0=Tutto\r\n");
    VistaStorico vista;
    vista.resize(1000, 680);
    storico().Carica();
    vista.show();
    Gira();
    {
        // The object lives only while the load call runs.
        RilascioLetturaTracce rilascio;
        ASSERT_TRUE(ApriStoricoCommessa("C21.cms"));
    }
    EXPECT_TRUE(Diventa([&] { return vista.ListaEventi(0)->model()->rowCount(); }, 2));
    EXPECT_TRUE(Attendi([&] { return vista.Note()->isVisible(); }));
    // The notes box must start right of the journal list; on failure both edges are printed.
    EXPECT_TRUE(Attendi([&] { return vista.Note()->x() > vista.ListaEventi(0)->geometry().right(); }))
        << vista.Note()->x() << " " << vista.ListaEventi(0)->geometry().right();
    Foto(&vista, "storico_commessa");

    // The cursor frame stands in front of the journal frame.
    storico().grfGrafico.PosizionaCursore(DataOle(Momento(4, 12)));
    EXPECT_TRUE(Attendi([&] { return vista.CorniceCursore()->isVisible(); }));
    // Four pixels inside the cursor frame's corner, the widget found must be the frame or one of
    // its children, so nothing covers it there.
    QWidget* sopra = vista.childAt(vista.CorniceCursore()->geometry().topLeft() + QPoint(4, 4));
    EXPECT_TRUE(sopra == vista.CorniceCursore() || vista.CorniceCursore()->isAncestorOf(sopra));
    Foto(&vista, "storico_cursore");
    storico().grfGrafico_MouseUp(1);

    frmApriStorico& f = FrmApriStorico();
    // Both days selected, so ApriStorico(0) loads a period and not an order.
    f.fFileList.AddItem("240304.trk");
    f.fFileList.AddItem("240305.trk");
    f.fFileList.setSelected(0, true);
    f.fFileList.setSelected(1, true);
    {
        RilascioLetturaTracce rilascio;
        ASSERT_TRUE(f.ApriStorico(0));
    }
    EXPECT_TRUE(Attendi([&] { return !vista.Note()->isVisible(); }));
    // A period load hides the notes, and the journal list takes the notes frame's width less 16.
    EXPECT_TRUE(Diventa([&] { return vista.ListaEventi(0)->width(); }, qRound(storico().frmNoteAllarmi.Width - 16)));
    Foto(&vista, "storico_periodo");
}

// The hours without a value leave the line broken: no pixel of its colour in
// the columns of the gap, and some on both sides of it.
TEST(FinestraStorico, AGapIsABreakInTheDrawnLine) {
    GraficoTrend g;
    g.setVarNum(1);
    g.VarIndex = 0;
    // The colour is in 0xBBGGRR order, so 0x0000FF is drawn as pure red, which is what rosso looks
    // for.
    g.setVarLineColor(0x0000FF);
    g.GridMode = 0;
    const QByteArray giorno = Giorno(4);
    IntestazioneTracce h;
    // The decoded header gives H, the header's length, and the sample length used below.
    ASSERT_EQ(DecodificaIntestazione(giorno.constData(), giorno.size(), h), EsitoIntestazione::Valida);
    g.setBufferSize(1000);
    g.AutoRedraw = false;
    // The count is the bytes after the header divided by the sample length, 721 for this day.
    g.AggiungiRecord({{giorno.constData() + h.H, (giorno.size() - h.H) / h.LunghezzaCampione(), h.LunghezzaCampione(), 3, giorno}});
    // The range from 06:00 to 18:00 makes the whole day span the plot's width.
    g.XMin = DataOle(Momento(4, 6));
    g.XMax = DataOle(Momento(4, 18));
    g.SetXRange(g.XMin, g.XMax);
    // With Y from 0 to 1000, track 0 (580 at 06:00, 940 at 18:00) stays inside the plot.
    g.TrackYMin = 0;
    g.TrackYMax = 1000;
    g.TrackYDisplayMin = 0;
    g.TrackYDisplayMax = 1000;
    QImage img(817, 337, QImage::Format_ARGB32);
    QPainter p(&img);
    DisegnaGrafico(p, g, QRectF(0, 0, 817, 337));
    p.end();
    // The plot rectangle is taken from the same rect the chart was drawn in.
    const QRectF area = AreaTracciato(g, QRectF(0, 0, 817, 337));
    auto rosso = [&](double ora) {
        // Linear in the hour: 12 maps to the plot's middle column.
        const int x = qRound(area.left() + area.width() * (ora - 6) / 12);
        // Starting one row below the top and stopping before the bottom skips the frame lines.
        for (int y = qRound(area.top()) + 1; y < qRound(area.bottom()); ++y)
            if (img.pixelColor(x, y) == QColor(255, 0, 0)) return true;
        return false;
    };
    // 8 and 16 lie on either side of the gap, 12 inside it.
    EXPECT_TRUE(rosso(8));
    EXPECT_FALSE(rosso(12));
    EXPECT_TRUE(rosso(16));
}

}  // namespace
}  // namespace finestra_storico_test
