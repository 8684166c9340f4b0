// The printed history report on the recording printer (a character is
// size / 8 mm wide, a line size * 3 / 8 mm high: 1.5 x 4.5 mm at 12 points,
// 2 x 6 mm at 16): the print box, the header blocks, the legend and the chart
// box, the room checks, the journal title, a run of several pages.
#include <gtest/gtest.h>

#include <QDateTime>

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QToolButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "config/impostazioni_internazionali.h"
#include "config/inizializza.h"
#include "history/apri_storico.h"
#include "history/carica_storico.h"
#include "history/finestre/stampa_storico.h"
#include "history/impaginazione_storico.h"
#include "history/storico.h"
#include "platform/dialoghi.h"
#include "platform/finestre/stampante_qt.h"
#include "platform/orologio.h"
#include "platform/stampante.h"
#include "platform/stringhe.h"
#include "run/lettura_tracce.h"
#include "settings/file_tracce.h"
#include "trend/finestre/finestra_trend.h"
#include "trend/opzioni_trend.h"
#include "trend/trend.h"

namespace stampa_storico_test {
namespace {
namespace {
constexpr double BOX_W = 189.8853f, BOX_H = 277.00390625f;

class StampaStoricoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostazioniInternazionali().FormatoData = QStringLiteral("dd/MM/yyyy");
        // The first header of a run reads 12 June, every later one 13 June.
        ImpostaOrologio([this] { return QDateTime(QDate(2024, 6, letture_++ == 0 ? 12 : 13), QTime(23, 59)); });
        StampaForm() = false;
        storico().Carica();
    }
    void TearDown() override { ImpostaOrologio({}); }

    // The window as an order load leaves it.
    void Commessa(const QString& note = QString()) {
        Storico& s = storico();
        s.lblStorico(0).setCaption(Stringa(3906));
        s.lblDati(0).setCaption("C-21");
        s.lblDati(1).setCaption("Rossi");
        s.txtNote.setText("IMPIANTO: Tutto\r\nNOTE: " + (note.isNull() ? QString() : "\r\n" + note));
    }
    void Periodo() {
        storico().lblStorico(0).setCaption(Stringa(3908));
        storico().lblDati(0).setCaption("Dal: 01/06/2024 al 03/06/2024.");
    }
    void Eventi(int quanti) {
        std::vector<QString> righe;
        for (int i = 0; i < quanti; ++i) righe.push_back(QStringLiteral("101100 - evento %1").arg(i));
        storico().lstEventi(1).ImpostaVoci(righe);
    }
    static const StampanteRegistrata::Elemento* Su(const StampanteRegistrata& r, int pagina, const QString& testo) {
        for (const auto& e : r.elementi)
            if (!e.linea && !e.disegno && e.pagina == pagina && e.testo == testo) return &e;
        return nullptr;
    }

    int letture_ = 0;
};
}  // namespace

// The box is the printable area, at most 189.8853 x 277.00390625 mm, centred
// on it: the header's first label at its top left (1.3 mm lower), the date
// and the page number ending at its right edge, the number at its bottom.
TEST_F(StampaStoricoTest, PrintBoxFromThePrintableSize) {
    const struct {
        double pw, ph;
        double l, t, w, h;
    } casi[] = {
        {203.2, 289.6, 6.6573, 6.2980, BOX_W, BOX_H},
        {BOX_W, 300, 0, 11.498, BOX_W, BOX_H},  // exactly as wide: no left margin
        {150, 200, 0, 0, 150, 200},               // smaller both ways: the whole area
    };
    Periodo();
    for (const auto& c : casi) {
        letture_ = 0;
        StampanteRegistrata r(c.pw, c.ph);
        ASSERT_TRUE(StampaStoricoSu(r));
        const auto* etichetta = Su(r, 1, Stringa(3908));
        const auto* data = Su(r, 1, "12/06/2024");
        const auto* numero = Su(r, 1, "Pagina 1");
        ASSERT_TRUE(etichetta && data && numero) << c.pw;
        EXPECT_NEAR(etichetta->x, c.l, 1e-3) << c.pw;
        EXPECT_NEAR(etichetta->y, c.t + 1.3, 1e-3) << c.pw;
        EXPECT_NEAR(data->x + 10 * 2, c.l + c.w, 1e-3) << c.pw;
        EXPECT_NEAR(numero->x + 8 * 1.5, c.l + c.w, 1e-3) << c.pw;
        EXPECT_NEAR(numero->y + 4.5, c.t + c.h, 1e-3) << c.pw;
        EXPECT_TRUE(r.chiusa);
    }
}

// The order block (three rows) when the first caption is the order caption
// of the language in use, the period block (two rows) otherwise; the value
// column after the widest label; the plant of the first pressed group button.
TEST_F(StampaStoricoTest, HeaderBlockByKindWithThePressedPlant) {
    const struct {
        Lingua lingua;
        const char* caption;
        int premuto;  // 0 none
        const char* impianto;
        bool commessa;
    } casi[] = {
        {Lingua::Italiano, "Commessa:", Storico::TUTTO, "Tutto", true},
        {Lingua::Italiano, "Commessa:", Storico::TUTTO + 1, "Forno A", true},
        {Lingua::Italiano, "Commessa:", 0, "", true},
        {Lingua::Italiano, "Periodo:", Storico::TUTTO, "Tutto", false},
        {Lingua::Italiano, "", 0, "", false},             // nothing loaded yet
        {Lingua::Inglese, "Order:", Storico::TUTTO, "Tutto", true},
        {Lingua::Inglese, "Commessa:", Storico::TUTTO, "Tutto", false},
    };
    for (const auto& c : casi) {
        ImpostaLingua(c.lingua);
        letture_ = 0;
        Storico& s = storico();
        s.lblStorico(0).setCaption(c.caption);
        s.lblDati(0).setCaption("C-21");
        s.lblDati(1).setCaption("Rossi");
        s.tbStorico(Storico::TUTTO + 1).Caption = "Forno A";
        for (int i = Storico::TUTTO; i <= Storico::ULTIMO_IMPIANTO; ++i) s.tbStorico(i).Value = i == c.premuto ? 1 : 0;
        StampanteRegistrata r;
        ASSERT_TRUE(StampaStoricoSu(r));
        const double L = (200 - BOX_W) / 2, T = (287 - BOX_H) / 2;
        const QStringList testi = r.Testi(1);
        QStringList atteso;
        if (c.commessa)
            atteso = {Stringa(3906) + "   ", "C-21", Stringa(3974) + "   ", "12/06/2024", Stringa(3907) + "   ",
                      "Rossi", Stringa(3936) + "   ", c.impianto};
        else
            atteso = {Stringa(3908), "C-21", Stringa(3974) + "   ", "12/06/2024", Stringa(3936) + "   ", c.impianto};
        EXPECT_EQ(testi.mid(0, atteso.size()), atteso) << c.caption;
        // Values after the widest label at 12 points; rows one 16-point line apart.
        double colonna = 0;
        for (int k = 0; k < atteso.size(); k += 2)
            if (k != 2) colonna = std::max(colonna, atteso[k].size() * 1.5);
        const int righe = c.commessa ? 3 : 2;
        for (int riga = 0; riga < righe; ++riga) {
            const int k = riga == 0 ? 0 : 2 + 2 * riga;
            const auto& etichetta = r.elementi[k];
            const auto& valore = r.elementi[k + 1];
            EXPECT_NEAR(etichetta.x, L, 1e-4);
            EXPECT_NEAR(etichetta.y, T + 6 * riga + 1.3, 1e-4) << c.caption << riga;
            EXPECT_NEAR(valore.x, L + colonna, 1e-4) << c.caption << riga;
            EXPECT_NEAR(valore.y, T + 6 * riga, 1e-4) << c.caption << riga;
            EXPECT_EQ(valore.dimensione, 16);
            EXPECT_TRUE(valore.grassetto);
            EXPECT_EQ(etichetta.dimensione, 12);
            EXPECT_FALSE(etichetta.grassetto);
        }
        // The chart title right under the block, 5 mm lower.
        const auto* grafico = Su(r, 1, Stringa(3970) + "  ");
        ASSERT_TRUE(grafico);
        EXPECT_NEAR(grafico->y, T + 6 * righe + 5, 1e-4) << c.caption;
    }
    ImpostaLingua(Lingua::Italiano);
}

// Entries hidden or struck through are neither counted nor printed; the
// others fill a grid centred on the box, captions widest + 35 mm apart; the
// chart fills the box's width from 5 mm under its title to 5 mm above the
// legend title.
TEST_F(StampaStoricoTest, LegendGridAndChartBox) {
    Storico& s = storico();
    Periodo();
    const char* nomi[12] = {"Zona 1", "", "Zona 2 sopra", "Carico", "Barrato", "Zona 3", "", "Ultima zona", "", "", "", ""};
    for (int i = 0; i < 12; ++i) {
        s.lblLeg(i).setCaption(nomi[i]);
        s.lblLeg(i).Visible = *nomi[i] != 0;
        s.lblLeg(i).FontStrikethru = i == 4;
    }
    StampanteRegistrata r;
    ASSERT_TRUE(StampaStoricoSu(r));
    const double L = (200 - BOX_W) / 2, W = BOX_W;
    const auto* titoloGrafico = Su(r, 1, Stringa(3970) + "  ");
    const auto* titoloLegenda = Su(r, 1, Stringa(3971) + "  ");
    ASSERT_TRUE(titoloGrafico && titoloLegenda);
    const double inizio = titoloGrafico->y;
    EXPECT_NEAR(titoloLegenda->y, inizio + 108, 1e-4);
    EXPECT_EQ(r.Trova("Barrato"), nullptr);

    // Five entries, the widest 12 characters (18 mm): three columns, two rows.
    const double piuLarga = 18, sinistra = (W - (3 * (piuLarga + 25) + 20)) / 2 + L;
    const double alto = inizio + 108 + 4.5 + 5;
    const struct {
        const char* nome;
        int riga, colonna;
    } posti[] = {{"Zona 1", 0, 0}, {"Zona 2 sopra", 0, 1}, {"Carico", 0, 2}, {"Zona 3", 1, 0}, {"Ultima zona", 1, 1}};
    for (const auto& p : posti) {
        const auto* e = Su(r, 1, p.nome);
        ASSERT_TRUE(e) << p.nome;
        EXPECT_NEAR(e->x, sinistra + p.colonna * (piuLarga + 35), 1e-4) << p.nome;
        EXPECT_NEAR(e->y, alto + p.riga * 4.5, 1e-4) << p.nome;
        EXPECT_FALSE(e->grassetto);
    }
    // The journal title 10 mm under the two rows.
    const auto* eventi = Su(r, 1, Stringa(3973) + "  ");
    ASSERT_TRUE(eventi);
    EXPECT_NEAR(eventi->y, inizio + 108 + 4.5 + 2 * 4.5 + 10, 1e-4);

    int disegni = 0;
    for (const auto& e : r.elementi) {
        if (!e.disegno) continue;
        ++disegni;
        EXPECT_NEAR(e.x, L, 1e-4);
        EXPECT_NEAR(e.x2, L + W, 1e-4);
        EXPECT_NEAR(e.y, inizio + 4.5 + 5, 1e-4);
        EXPECT_NEAR(e.y2, inizio + 108 - 5, 1e-4);
    }
    EXPECT_EQ(disegni, 1);

    // No entry shown: nothing under the legend title, the next section 10 mm below it.
    for (int i = 0; i < 12; ++i) s.lblLeg(i).Visible = false;
    StampanteRegistrata vuota;
    ASSERT_TRUE(StampaStoricoSu(vuota));
    const auto* eventiVuota = Su(vuota, 1, Stringa(3973) + "  ");
    ASSERT_TRUE(eventiVuota);
    EXPECT_NEAR(eventiVuota->y, inizio + 108 + 4.5 + 10, 1e-4);
}

// A line that ends exactly on the page limit stays; 0.01 mm lower it opens a
// new page and goes under that page's header block, 5 mm from the box's edge.
TEST_F(StampaStoricoTest, RoomCheckAtTheLimitAndJustPastIt) {
    Commessa();
    for (const double oltre : {0.0, 0.01}) {
        letture_ = 0;
        StampanteRegistrata r;
        ImpostaStampanteStorico(r);
        ASSERT_TRUE(r.Avvia());
        ReportStorico report(r);
        report.Stato.LarghezzaRiquadro = static_cast<float>(BOX_W);
        report.Stato.AltezzaRiquadro = static_cast<float>(BOX_H);
        report.Stato.MargineSinistro = 5;
        report.Stato.MargineSuperiore = 5;
        report.StampaIntestazionePagina();
        report.Stato.AltezzaRigaNote = 4.5f;
        const float limite = report.Stato.LimitePagina;
        EXPECT_FLOAT_EQ(limite, 5 + static_cast<float>(BOX_H) - 4.5f - 3);
        r.CurrentY = static_cast<double>(limite - 4.5f) + oltre;
        report.VerificaSpazioPagina();
        EXPECT_EQ(r.pagine, oltre > 0 ? 2 : 1) << oltre;
        EXPECT_EQ(report.Stato.ContatorePagine, oltre > 0 ? 2 : 1);
        EXPECT_DOUBLE_EQ(r.CurrentX, 10);
        if (oltre > 0) {
            EXPECT_DOUBLE_EQ(r.CurrentY, report.Stato.InizioContenuto);
            EXPECT_FLOAT_EQ(report.Stato.InizioContenuto, 5 + 18 + 5);
            EXPECT_NE(Su(r, 2, "Pagina 2"), nullptr);
            EXPECT_NE(Su(r, 2, "C-21"), nullptr);
        }
    }
}

// The journal title goes where the section flow is when it and one 12-point
// line fit above the limit (equal fits); otherwise it opens the next page.
TEST_F(StampaStoricoTest, JournalTitleIsNeverLeftAloneAtThePageBottom) {
    Periodo();
    for (const double oltre : {0.0, 0.01}) {
        letture_ = 0;
        StampanteRegistrata r;
        ImpostaStampanteStorico(r);
        ASSERT_TRUE(r.Avvia());
        ReportStorico report(r);
        report.Stato.LarghezzaRiquadro = static_cast<float>(BOX_W);
        report.Stato.AltezzaRiquadro = static_cast<float>(BOX_H);
        report.StampaIntestazionePagina();
        const float sezione = report.Stato.LimitePagina - 4.5f - 4.5f - 5 + static_cast<float>(oltre);
        report.Stato.InizioSezione = sezione;
        report.StampaTitoloEventi();
        const auto& titolo = r.elementi.last();
        EXPECT_EQ(titolo.testo, Stringa(3973) + "  ");
        EXPECT_TRUE(titolo.grassetto);
        EXPECT_EQ(titolo.pagina, oltre > 0 ? 2 : 1);
        const float y = oltre > 0 ? report.Stato.InizioContenuto : sezione;
        EXPECT_FLOAT_EQ(static_cast<float>(titolo.y), y) << oltre;
        EXPECT_FLOAT_EQ(report.Stato.InizioSezione, y + 4.5f + 5);
    }
}

// An order with long notes and a long journal: pages numbered 1 to n, each
// with the header block and the date read when it was printed; the chart and
// the legend on page 1 only; every notes piece and journal line once, in
// order, none below the page limit; the window-image page last, bare.
TEST_F(StampaStoricoTest, ARunOfSeveralPages) {
    QStringList righeNote;
    for (int i = 0; i < 40; ++i) righeNote << QStringLiteral("Nota %1").arg(i);
    righeNote << QString(300, 'x') + " coda" << "" << "fine";
    Commessa(righeNote.join("\r\n"));
    storico().lblLeg(0).setCaption("Zona 1");
    storico().lblLeg(0).Visible = true;
    Eventi(200);
    StampaForm() = true;
    letture_ = 0;
    StampanteRegistrata r;
    ASSERT_TRUE(StampaStoricoSu(r));

    const int ultima = r.pagine - 1;  // the window-image page is not numbered
    ASSERT_GE(ultima, 4);
    const double L = (200 - BOX_W) / 2, T = (287 - BOX_H) / 2;
    const double limite = static_cast<float>(T + BOX_H - 4.5 - 3);
    QStringList corpo;
    for (int pagina = 1; pagina <= ultima; ++pagina) {
        const QStringList testi = r.Testi(pagina);
        EXPECT_EQ(testi.count("Pagina " + QString::number(pagina)), 1) << pagina;
        EXPECT_EQ(testi.mid(0, 2), QStringList({Stringa(3906) + "   ", "C-21"})) << pagina;
        EXPECT_EQ(testi.contains("12/06/2024"), pagina == 1) << pagina;
        EXPECT_EQ(testi.contains("13/06/2024"), pagina > 1) << pagina;
        EXPECT_EQ(testi.contains("Zona 1"), pagina == 1) << pagina;
        EXPECT_EQ(testi.contains(Stringa(3970) + "  "), pagina == 1) << pagina;
        for (const auto& e : r.elementi) {
            if (e.pagina != pagina || e.disegno) continue;
            if (std::fabs(e.x - (L + 5)) < 1e-4) {
                corpo << e.testo;
                EXPECT_LE(e.y + 4.5, limite + 1e-4) << e.testo.toStdString();
            }
        }
    }
    QStringList atteso;
    for (const QString& riga : righeNote)
        atteso << SpezzaRigaNote(riga, static_cast<float>(BOX_W) - 10,
                                 [](const QString& t) { return static_cast<float>(t.size() * 1.5); });
    for (int i = 0; i < 200; ++i) atteso << QStringLiteral("101100 - evento %1").arg(i);
    EXPECT_EQ(corpo, atteso);

    int disegni = 0;
    for (const auto& e : r.elementi)
        if (e.disegno) {
            ++disegni;
            EXPECT_TRUE(e.pagina == 1 || e.pagina == r.pagine);
        }
    EXPECT_EQ(disegni, 2);
    EXPECT_TRUE(r.Testi(r.pagine).isEmpty());
    EXPECT_TRUE(r.chiusa);
}

// The real-time chart window's picture on the report's last page draws a
// plant's configured name as written: the "&" is drawn, not taken for a
// shortcut. The picture of the name is as wide as the name's own text.
TEST_F(StampaStoricoTest, TheChartWindowPictureDrawsAnAmpersandOfAPlantName) {
    Commessa();
    StampaForm() = true;
    const QString nome = QStringLiteral("Linea <A> & B");
    Trend& t = trend();
    t.tbTrend(13).Caption = nome;
    t.tbTrend(13).Visible = true;
    FinestraTrend vista;
    vista.resize(1100, 640);
    vista.Aggiorna();
    StampanteRegistrata r;
    ASSERT_TRUE(StampaStoricoSu(r));
    const StampanteRegistrata::Elemento* foto = nullptr;
    for (const auto& e : r.elementi)
        if (e.disegno && e.pagina == r.pagine) foto = &e;
    ASSERT_NE(foto, nullptr);
    ASSERT_TRUE(foto->dipinto);

    // The page's picture at the window's own size.
    QImage immagine(vista.size(), QImage::Format_RGB32);
    immagine.fill(Qt::white);
    {
        QPainter p(&immagine);
        foto->dipinto(p, QRectF(immagine.rect()));
    }
    // The columns of the button's text line that differ from its background.
    const QToolButton* b = vista.Pulsante(13);
    const QRect posto(b->mapTo(&vista, QPoint(0, 0)), b->size());
    const QFontMetrics m(b->font());
    const int altoTesto = posto.bottom() - m.height() - 3;
    const QRgb fondo = immagine.pixel(posto.left() + 1, posto.bottom() - 1);
    int sinistra = posto.right(), destra = posto.left();
    for (int y = altoTesto; y < posto.bottom(); ++y)
        for (int x = posto.left(); x <= posto.right(); ++x)
            if (immagine.pixel(x, y) != fondo) {
                sinistra = std::min(sinistra, x);
                destra = std::max(destra, x);
            }
    ASSERT_LT(sinistra, destra);
    const int larghezza = destra - sinistra + 1;
    const int conAmpersand = m.tightBoundingRect(nome).width();
    const int senza = m.tightBoundingRect(QStringLiteral("Linea <A>  B")).width();
    ASSERT_GT(conAmpersand - senza, 2);
    EXPECT_LE(std::abs(larghezza - conAmpersand), 2) << larghezza << " " << conAmpersand << " " << senza;
}

// The chart's print look: white surround and a flat frame always; on the
// white-background option a white plot with the white tracks in black; the
// plot margins fixed in millimetres whatever the box.
TEST_F(StampaStoricoTest, ChartPrintLook) {
    ColoreTracciaStorico()[3] = 0xFFFFFF;
    for (const int16_t opzione : {int16_t(1), int16_t(0)}) {
        OpzioneStampaStorico() = opzione;
        const AspettoGrafico a = AspettoStampaStorico(90, 180);
        EXPECT_EQ(a.OuterColor.value_or(0), 0xFFFFFFu);
        EXPECT_EQ(a.PanelColor.value_or(0), 0xFFFFFFu);
        EXPECT_EQ(a.FrameStyle.value_or(-1), 0);
        EXPECT_EQ(a.TrackBackColor.has_value(), opzione == 1);
        EXPECT_EQ(a.VarLineColor[3].has_value(), opzione == 1);
        if (opzione == 1) { EXPECT_EQ(a.VarLineColor[3].value_or(1), 0u); }
        EXPECT_FALSE(a.VarLineColor[0].has_value());
    }
    for (const float altezza : {90.0f, 60.0f}) {
        const AspettoGrafico a = AspettoStampaStorico(altezza, 180);
        EXPECT_NEAR(*a.AreaTop * altezza, 5.41075, 1e-4);
        EXPECT_NEAR((1 - *a.AreaBottom) * altezza, 8.6572, 1e-4);
        EXPECT_NEAR(*a.AreaLeft * 180, 17.2932, 1e-4);
        EXPECT_NEAR((1 - *a.AreaRight) * 180, 15.13155, 1e-4);
    }
    EXPECT_EQ(ColoreTracciaStorico()[3], 0xFFFFFF);
}

// --- to PDF after real loads ------------------------------------------------

namespace {
QDateTime Ora(int g, int h, int mi = 0) { return QDateTime(QDate(2024, 3, g), QTime(h, mi)); }

// A day of 3 tracks every 5 minutes from 06:00 to 18:00.
QByteArray GiornoPdf(int g) {
    QByteArray b = CodificaIntestazione({"Zona 1", "Zona 2", "Carico"});
    for (QDateTime m = Ora(g, 6); m <= Ora(g, 18); m = m.addSecs(300)) {
        const double h = m.time().hour() + m.time().minute() / 60.0;
        b += CodificaCampione(DataOle(m), {float(400 + 30 * h), float(300 + 20 * std::sin(h)), float(100 + 10 * h)}, 3);
    }
    return b;
}

QString Esegui(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class StampaStoricoPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaLingua(lingua_);
        ImpostaOrologio([] { return QDateTime(QDate(2024, 3, 6), QTime(9, 0)); });
        ImpostazioniInternazionali().FormatoData = QStringLiteral("dd/MM/yyyy");
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        ImpostaPercorsiProgramma();
        PercorsiProgramma().CartellaEventi = "Events\\";
        cartella_.scrivi("Supervisore.INI", "[Form STORICO]\r\nFiltroEventi0=1\r\niOpzioniStampa=1\r\n");
        for (int g : {4, 5}) cartella_.scrivi("Recording/24030" + QString::number(g) + ".trk", GiornoPdf(g));
        QByteArray eventi;
        for (int i = 0; i < 120; ++i)
            eventi += QStringLiteral("100001 - 04/03/24 %1:%2:00: Evento di prova numero %3\r\n")
                          .arg(8 + i / 60, 2, 10, QChar('0'))
                          .arg(i % 60, 2, 10, QChar('0'))
                          .arg(i)
                          .toLatin1();
        cartella_.scrivi("Events/240304.EVN", eventi);
        QByteArray note = "[NOTE]\r\n";
        for (int i = 0; i < 6; ++i) note += "Rw" + QByteArray::number(i) + "_0=Riga di nota " + QByteArray::number(i) + "\r\n";
        note += "Rw6_0=" + QByteArray("Tempra a 850 gradi, mantenimento di due ore, ") .repeated(6) + "\r\n";
        cartella_.scrivi("Orders/C21.cms", "[DATI PRINCIPALI]\r\nCommessa=C-21\r\nCliente=Acciaierie Rossi\r\n"
                                           "Inizio commessa=04/03/24 07:00:00\r\nFine commessa=04/03/24 17:00:00\r\n"
                                           "[TRACCE]\r\nTk-1=Pl0\r\n" + note);
        // The group of every track, named in the station's language.
        cartella_.scrivi("ElencoImpianti.lst", "[IMPIANTI]\r\nPl0=" + Stringa(210).toLatin1() + "\r\n");
        NomiImpianti()[0] = Stringa(210);
        InstallaStampanteQt();
        InstallaStampaStorico();
        storico().Carica();
    }
    void TearDown() override {
        ImpostaOrologio({});
        ImpostaLingua(Lingua::Italiano);
    }
    // Prints through the toolbar's button into `nome`.pdf: the PDF's text.
    QString Stampa(const QString& nome) {
        const QString pdf = cartella_.percorso(nome + ".pdf");
        dialoghi_->risposte = {pdf};
        storico().tbStorico_ButtonClick(Storico::STAMPA);
        EXPECT_TRUE(QFile::exists(pdf)) << nome.toStdString();
        // The pages as pictures, to be looked at.
        const QString foto = qEnvironmentVariable("SUPERVISORE_FOTO");
        if (!foto.isEmpty()) Esegui("pdftoppm", {"-png", "-r", "50", pdf, foto + "/" + nome});
        return Esegui("pdftotext", {"-layout", pdf, "-"});
    }

    Lingua lingua_ = Lingua::Italiano;
    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
};

}  // namespace

}  // namespace
}  // namespace stampa_storico_test

// The language as a case's name and printed value.
std::ostream& operator<<(std::ostream& os, Lingua l) { return os << (l == Lingua::Italiano ? "italiano" : "inglese"); }

namespace stampa_storico_test {
namespace {
namespace {
// The window is loaded in the language of the station: the toolbar's
// captions are that language's.
class StampaStoricoPdfLingue : public StampaStoricoPdfTest, public ::testing::WithParamInterface<Lingua> {
protected:
    void SetUp() override {
        lingua_ = GetParam();
        StampaStoricoPdfTest::SetUp();
    }
};
}  // namespace

// An order report, then a period report, after real loads, printed to PDF
// through the toolbar's button and read back.
TEST_P(StampaStoricoPdfLingue, OrderAndPeriodReports) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    {
        const QString sigla = lingua_ == Lingua::Italiano ? "it" : "en";
        {
            RilascioLetturaTracce rilascio;
            ASSERT_TRUE(ApriStoricoCommessa("C21.cms"));
        }
        ASSERT_EQ(storico().lstEventi(1).ListCount(), 120);
        GraficoTrend& g = storico().grfGrafico;
        const double larghezza = g.Width, altezza = g.Height, alto = g.AreaTop;
        const int corrente = g.VarIndex;
        const auto colori = ColoreTracciaStorico();

        const QString commessa = Stampa("commessa_" + sigla);
        const QStringList pagine = commessa.split('\f', Qt::SkipEmptyParts);
        ASSERT_GE(pagine.size(), 3);
        for (int k = 0; k < pagine.size(); ++k) {
            EXPECT_TRUE(pagine[k].contains(Stringa(3975) + ' ' + QString::number(k + 1))) << k;
            EXPECT_TRUE(pagine[k].contains("C-21")) << k;
            EXPECT_TRUE(pagine[k].contains("Acciaierie Rossi")) << k;
            EXPECT_TRUE(pagine[k].contains("06/03/2024")) << k;
        }
        EXPECT_TRUE(pagine[0].contains(Stringa(3970)));
        EXPECT_TRUE(pagine[0].contains("Zona 2"));
        EXPECT_FALSE(pagine[1].contains(Stringa(3970)));
        EXPECT_TRUE(commessa.contains(Stringa(3972)));
        EXPECT_TRUE(commessa.contains("Riga di nota 5"));
        EXPECT_EQ(commessa.count("Evento di prova numero 119"), 1);
        // The chart on screen is as it was, and a second print gives the same text.
        EXPECT_EQ(double(g.Width), larghezza);
        EXPECT_EQ(double(g.Height), altezza);
        EXPECT_EQ(double(g.AreaTop), alto);
        EXPECT_EQ(g.VarIndex, corrente);
        EXPECT_EQ(ColoreTracciaStorico(), colori);
        EXPECT_EQ(Stampa("commessa_bis_" + sigla), commessa);

        frmApriStorico& f = FrmApriStorico();
        f.fFileList.Clear();
        f.fFileList.AddItem("240304.trk");
        f.fFileList.AddItem("240305.trk");
        f.fFileList.setSelected(0, true);
        f.fFileList.setSelected(1, true);
        {
            RilascioLetturaTracce rilascio;
            ASSERT_TRUE(f.ApriStorico(0));
        }
        // With the window-image option, a last page with the real-time chart
        // window's picture and no text.
        StampaForm() = true;
        const QString periodo = Stampa("periodo_" + sigla);
        const QStringList pagineP = periodo.split('\f');
        ASSERT_GE(pagineP.size(), 3);
        EXPECT_EQ(pagineP[pagineP.size() - 2].trimmed(), QString());
        EXPECT_TRUE(pagineP[pagineP.size() - 3].contains(Stringa(3975) + ' ' + QString::number(pagineP.size() - 2)));
        EXPECT_TRUE(periodo.contains(Stringa(3908)));
        EXPECT_FALSE(periodo.contains(Stringa(3972)));
        EXPECT_FALSE(periodo.contains("Acciaierie Rossi"));
        EXPECT_TRUE(periodo.contains(Stringa(3973)));
        EXPECT_EQ(periodo.count(QRegularExpression("numero 7\\s*\\n")), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Lingue, StampaStoricoPdfLingue, ::testing::Values(Lingua::Italiano, Lingua::Inglese),
                         NomiCasi());

// A cancel prints and shows nothing; a PDF that cannot be written gives the
// critical box naming it.
TEST_F(StampaStoricoPdfTest, CancelIsSilentAndAnUnwritableFileIsNamed) {
    const QString manca = cartella_.percorso("manca/storico.pdf");
    dialoghi_->risposte = {"<ANNULLA>"};
    storico().tbStorico_ButtonClick(Storico::STAMPA);
    ASSERT_EQ(dialoghi_->mostrati.size(), 1);
    EXPECT_EQ(dialoghi_->mostrati[0].tipo, "Stampante");
    dialoghi_->risposte = {manca};
    storico().tbStorico_ButtonClick(Storico::STAMPA);
    ASSERT_EQ(dialoghi_->mostrati.size(), 3);
    EXPECT_EQ(dialoghi_->mostrati[2].tipo, "MsgBox");
    EXPECT_TRUE(dialoghi_->mostrati[2].testo.contains(manca));
    EXPECT_EQ(dialoghi_->mostrati[2].titolo, Stringa(3900));
    EXPECT_FALSE(QFile::exists(manca));
}

}  // namespace
}  // namespace stampa_storico_test
