// The drawing of the chart control (pictures, a PDF printout) and its widget:
// redraws, place, cursor and mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <ostream>

#include "comune/attesa.h"
#include "comune/nomi_casi.h"
#include "comune/tracce_forno.h"
#include "platform/controlli.h"
#include "platform/finestre/colori.h"
#include "platform/finestre/grafico_trend_qt.h"

namespace grafico_trend_qt_test {
namespace {
namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double GIORNO = 45000;        // 15 March 2023
constexpr double SECONDO = 1.0 / 86400;

// Fills the picture with magenta first, so any pixel the chart leaves unpainted stands out; the
// chart is drawn over the whole picture, and conCursore false draws it without the cursor.
QImage Disegna(const GraficoTrend& g, QSize dimensione = QSize(817, 409), bool conCursore = true) {
    QImage im(dimensione, QImage::Format_RGB32);
    im.fill(Qt::magenta);
    QPainter p(&im);
    DisegnaGrafico(p, g, QRectF(QPointF(0, 0), QSizeF(dimensione)), nullptr, conCursore);
    return im;
}

// Dark pixels (text drawn in black, smoothed) inside a rectangle.
int Scuri(const QImage& im, const QRect& r) {
    // A pixel counts as dark when all three channels are below 90, so the grey edges of smoothed
    // black text count as well as the black core.
    int n = 0;
    // Clipping to the picture lets callers pass rectangles that run past its edges; a rectangle
    // wholly outside counts zero.
    const QRect dentro = r.intersected(im.rect());
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x) {
            const QColor c = im.pixelColor(x, y);
            if (c.red() < 90 && c.green() < 90 && c.blue() < 90) ++n;
        }
    return n;
}

// Pixels of a colour inside a rectangle.
int Contati(const QImage& im, const QRect& r, QColor colore) {
    // Only an exact match counts, so the smoothed edges of a line, blended with the background,
    // are left out.
    int n = 0;
    const QRect dentro = r.intersected(im.rect());
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            if (im.pixelColor(x, y) == colore) ++n;
    return n;
}


void RiempiForno(GraficoTrend& g, int tracce, qint64 punti) {
    // The buffer is sized to the number of points, with at least one, so no point is pushed out
    // while filling.
    g.setBufferSize(static_cast<int>(std::max<qint64>(punti, 1)));
    // AutoRedraw is off only while the points are added, and back on before the X range is set.
    g.AutoRedraw = false;
    for (qint64 i = 0; i < punti; ++i)
        for (int v = 0; v < tracce; ++v) g.AddPoint(v, GIORNO + i * SECONDO, Forno(v, i));
    g.AutoRedraw = true;
    // The X range spans exactly the points added: one second per sample from GIORNO.
    g.SetXRange(GIORNO, GIORNO + punti * SECONDO);
}


void Colora(GraficoTrend& g) {
    // setVarLineColor acts on the track picked by VarIndex, so each of the 12 tracks is picked in
    // turn and gets its own oven colour.
    for (int v = 0; v < 12; ++v) {
        g.VarIndex = v;
        g.setVarLineColor(COLORI_FORNO[v]);
    }
    // Leaves track 0 picked again, as later setters in the tests act on VarIndex.
    g.VarIndex = 0;
}

void Salva(const QImage& im, const QString& nome) {
    // Pictures are written only when SUPERVISORE_FOTO names a folder; otherwise nothing is saved.
    const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
    if (!cartella.isEmpty()) im.save(cartella + "/" + nome + ".png");
}

}  // namespace

TEST(DisegnoGrafico, UnPiccoDiUnSoloCampioneTraUnMilioneSiVede) {
    GraficoTrend g;
    const qint64 punti = 1000000, picco = 654321;
    g.setBufferSize(static_cast<int>(punti));
    g.AutoRedraw = false;
    // Track 0 hovers around 100 with a small sine, and only sample 654321 jumps to 900, so the
    // spike is a single sample among a million squeezed into a few hundred columns.
    for (qint64 i = 0; i < punti; ++i) g.AddPoint(0, GIORNO + i * SECONDO, i == picco ? 900 : 100 + std::sin(i * 0.1));
    g.AutoRedraw = true;
    g.SetXRange(GIORNO, GIORNO + punti * SECONDO);
    g.TrackYDisplayMin = 0;
    g.TrackYDisplayMax = 1000;
    g.GridMode = 0;
    const QImage im = Disegna(g);
    Salva(im, "grafico_picco");

    // AreaTracciato gives the plot rectangle within the picture, which the checks below measure
    // against.
    const QRectF piano = AreaTracciato(g, QRectF(im.rect()));
    // Track 0 is expected in pure red when no colour has been set for it.
    const QColor rosso(255, 0, 0);
    // Above the level of 500 the line shows only at the spike's column.
    const int riga500 = static_cast<int>(piano.bottom() - piano.height() / 2);
    const QRect sopra(static_cast<int>(piano.left()) + 1, static_cast<int>(piano.top()) + 1,
                      static_cast<int>(piano.width()) - 2, riga500 - static_cast<int>(piano.top()));
    // The spike's column is its share of the X span: 654321 / 1000000 ≈ 0.654 of the plot's width
    // from its left edge.
    const int xPicco = static_cast<int>(piano.left() + piano.width() * picco / punti);
    // A strip 5 columns wide around that column must hold the stroke that rises from 100 up to
    // 900.
    EXPECT_GE(Contati(im, QRect(xPicco - 2, sopra.top(), 5, sopra.height()), rosso), 50);
    // Every red pixel above the middle line lies in that strip, so the sine never reaches that
    // high anywhere else.
    EXPECT_EQ(Contati(im, sopra, rosso), Contati(im, QRect(xPicco - 2, sopra.top(), 5, sopra.height()), rosso));
    // Below it, the line runs across the whole plot.
    const int riga100 = static_cast<int>(piano.bottom() - piano.height() * 0.1);
    // Every 50 columns, a 7-pixel-high window around the 100 level, 10% of the 0–1000 range up
    // from the bottom, must hold red.
    for (int x = static_cast<int>(piano.left()) + 2; x < piano.right() - 2; x += 50)
        EXPECT_GT(Contati(im, QRect(x, riga100 - 3, 1, 7), rosso), 0) << "column " << x;
}

// Bad settings: the chart draws, keeps every point and never crashes.
struct CasoCattivo {
    const char* nome;
    // Spoils the chart's settings after the data and cursor are in place.
    std::function<void(GraficoTrend&)> guasta;
    // Whether the track must still show as more than 20 red pixels at full size; it is false for
    // the cases with non-finite or extreme limits.
    bool siVedeLaTraccia;
    // Lets gtest print a case by its name.
    friend std::ostream& operator<<(std::ostream& os, const CasoCattivo& c) { return os << c.nome; }
};

class DisegnoCattivo : public testing::TestWithParam<CasoCattivo> {};

TEST_P(DisegnoCattivo, DisegnaSenzaPerderePunti) {
    GraficoTrend g;
    g.setBufferSize(2000);
    // Data with gaps, infinities and the clock set back.
    for (int i = 0; i < 1000; ++i) {
        // From sample 600 on, X steps back 300 seconds (sample 600 lands at 300 s), so the clock
        // runs backwards.
        const double x = GIORNO + (i < 600 ? i : i - 300) * SECONDO;
        double y = 500 + 50 * std::sin(i * 0.05);
        // Sample 0 is a multiple of both 97 and 131, so it ends up infinite, because the second
        // assignment wins.
        if (i % 97 == 0) y = NaN;
        if (i % 131 == 0) y = INFINITY;
        g.AddPoint(0, x, y);
    }
    g.SetXRange(GIORNO, GIORNO + 600 * SECONDO);
    g.TrackYDisplayMin = 0;
    g.TrackYDisplayMax = 1000;
    g.PosizionaCursore(GIORNO + 100 * SECONDO);
    GetParam().guasta(g);
    // Besides the normal size, a one-pixel picture, a tiny one and a tall thin one must all draw
    // without failing.
    for (QSize d : {QSize(817, 409), QSize(1, 1), QSize(7, 3), QSize(40, 2000)}) {
        const QImage im = Disegna(g, d);
        if (d == QSize(817, 409)) Salva(im, QStringLiteral("grafico_cattivo_%1").arg(GetParam().nome));
        if (d == QSize(817, 409) && GetParam().siVedeLaTraccia) {
            EXPECT_GT(Contati(im, im.rect(), QColor(255, 0, 0)), 20) << "the track does not show";
        }
    }
    {
        QImage im(50, 50, QImage::Format_RGB32);
        QPainter p(&im);
        // Empty, negative-width and NaN-origin rectangles and a tiny printout only need to come
        // through without crashing.
        DisegnaGrafico(p, g, QRectF(10, 10, 0, 0));
        DisegnaGrafico(p, g, QRectF(10, 10, -30, 20));
        DisegnaGrafico(p, g, QRectF(NaN, 10, 30, 20));
        PrintChart(p, g, 0, 0, 0.3, 0.3);
    }
    // With a buffer of 2000, all 1000 points stay stored, NaN, infinite and out-of-order ones
    // included.
    EXPECT_EQ(g.Punti(0), 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Impostazioni, DisegnoCattivo,
    testing::Values(
        CasoCattivo{"limiti_Y_uguali", [](GraficoTrend& g) { g.TrackYDisplayMin = g.TrackYDisplayMax = 500.0; }, true},
        CasoCattivo{"minimo_sopra_massimo",
                    [](GraficoTrend& g) {
                        g.TrackYDisplayMin = 1000.0;
                        g.TrackYDisplayMax = 0.0;
                    },
                    true},
        CasoCattivo{"meno_di_due_tacche",
                    [](GraficoTrend& g) {
                        g.TrackYMajorTicNum = 0;
                        g.XMajorTicNum = -5;
                    },
                    true},
        CasoCattivo{"un_miliardo_di_tacche",
                    [](GraficoTrend& g) {
                        // A billion ticks per axis must not turn into a billion drawn lines or
                        // labels that hang the test.
                        g.TrackYMajorTicNum = 1000000000;
                        g.XMajorTicNum = 1000000000;
                    },
                    true},
        CasoCattivo{"span_X_nullo", [](GraficoTrend& g) { g.SetXRange(GIORNO + 50 * SECONDO, GIORNO + 50 * SECONDO); },
                    true},
        CasoCattivo{"X_rovesciata", [](GraficoTrend& g) { g.SetXRange(GIORNO + 600 * SECONDO, GIORNO); }, true},
        CasoCattivo{"spessori_sotto_uno",
                    [](GraficoTrend& g) {
                        g.setVarLineWidth(0);
                        g.setVarHighlightWidth(-3);
                        g.setVarHighlight(1);
                    },
                    true},
        CasoCattivo{"spessore_enorme", [](GraficoTrend& g) { g.setVarLineWidth(1000000000); }, true},
        CasoCattivo{"limiti_non_finiti",
                    [](GraficoTrend& g) {
                        g.TrackYDisplayMin = NaN;
                        g.TrackYDisplayMax = INFINITY;
                        g.TrackYMin = NaN;
                        g.XDisplayMax = NaN;
                        g.XMin = -INFINITY;
                    },
                    false},
        CasoCattivo{"limiti_estremi",
                    [](GraficoTrend& g) {
                        // The span from -1.7e308 to 1.7e308 is about 3.4e308, past the largest
                        // double (about 1.8e308), so it overflows to infinity.
                        g.TrackYDisplayMin = -1.7e308;
                        g.TrackYDisplayMax = 1.7e308;
                        g.SetXRange(-1e300, 1e300);
                    },
                    false},
        CasoCattivo{"area_rovesciata_o_non_finita",
                    [](GraficoTrend& g) {
                        // The area fractions are reversed left to right, NaN at the top and far
                        // beyond 1 at the bottom.
                        g.AreaLeft = 0.9;
                        g.AreaRight = 0.1;
                        g.AreaTop = NaN;
                        g.AreaBottom = 7.0;
                    },
                    true},
        CasoCattivo{"formati_strani",
                    [](GraficoTrend& g) {
                        g.TrackYLabelFormat = QStringLiteral("abc");
                        g.XLabelFormat = QStringLiteral("\"");
                    },
                    true},
        CasoCattivo{"cursore_e_colori_estremi",
                    [](GraficoTrend& g) {
                        // The cursor lies far outside the X range, and the colour and frame style
                        // are out of any normal range.
                        g.PosizionaCursore(1e308);
                        g.CursorColor = 0xFFFFFFFFu;
                        g.FrameStyle = -7;
                    },
                    true}),
    NomiCasi());

TEST(DisegnoGrafico, IlCursoreEInXorConLoSfondo) {
    GraficoTrend g;
    g.TrackBackColor = 0x336699;
    g.CursorColor = 0x00FF00;
    g.GridMode = 0;
    g.SetXRange(GIORNO, GIORNO + 1);
    g.PosizionaCursore(GIORNO + 0.5);
    const QImage im = Disegna(g);
    const QRectF piano = AreaTracciato(g, QRectF(im.rect()));
    const int y = static_cast<int>(piano.center().y());
    // The cursor pixel is the background XOR the cursor colour: 0x336699 ^ 0x00FF00 = 0x339999.
    const QColor cursore = ColoreModello(0x336699 ^ 0x00FF00), sfondo = ColoreModello(0x336699);
    // Along the plot's middle row exactly one pixel has that colour, so the cursor is one pixel
    // wide.
    const int colonne = Contati(im, QRect(static_cast<int>(piano.left()) + 1, y, static_cast<int>(piano.width()) - 2, 1), cursore);
    EXPECT_EQ(colonne, 1);
    const int x = static_cast<int>(piano.center().x());
    // The cursor at GIORNO + 0.5 in a one-day range lies half way across the plot.
    EXPECT_EQ(Contati(im, QRect(x - 1, y, 2, 1), cursore), 1) << "the cursor is not at the middle";
    EXPECT_EQ(im.pixelColor(static_cast<int>(piano.left()) + 10, y), sfondo);
    // Not asked for (a picture for a printout): no cursor.
    EXPECT_EQ(Contati(Disegna(g, QSize(817, 409), false), QRect(0, y, 817, 1), cursore), 0);
}

TEST(DisegnoGrafico, LaStampaSuPdfA4OrizzontaleUsaIColoriDellaStampa) {
    GraficoTrend g;
    Colora(g);
    RiempiForno(g, 12, 20000);
    g.TrackYDisplayMin = 0;
    g.TrackYDisplayMax = 1300;
    g.PosizionaCursore(GIORNO + 5000 * SECONDO);
    g.VarIndex = 9;  // white: printed black
    // The print appearance replaces the chart's colours only for the printout: white surround,
    // white plot, no frame, and track 9 in black.
    AspettoGrafico a;
    a.TrackBackColor = 0xFFFFFF;
    a.OuterColor = a.PanelColor = 0xFFFFFF;
    a.FrameStyle = 0;
    a.VarLineColor[9] = 0;
    // A snapshot of the change count, to show that printing leaves the chart's own state alone.
    const quint64 modifiche = g.Modifiche();

    QTemporaryDir cartella;
    const QString pdf = cartella.filePath("grafico.pdf");
    {
        QPdfWriter scrittore(pdf);
        scrittore.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(5, 5, 5, 5),
                                            QPageLayout::Millimeter));
        QPainter p(&scrittore);
        // The position and size are in inches: on the 100 dpi page below, 0.2, 0.6, 9.5 and 6.5
        // become the 20, 60, 950 and 650 pixels given to AreaTracciato.
        PrintChart(p, g, 0.2, 0.6, 9.5, 6.5, &a);
    }
    EXPECT_EQ(g.Modifiche(), modifiche);  // the chart itself is untouched
    // The chart keeps its own background of 0; the printout's white was not copied into it.
    EXPECT_EQ(static_cast<quint32>(g.TrackBackColor), 0u);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));

    // The same printout into a picture of the page at 100 dpi (what a printer draws).
    QImage pagina(1169, 827, QImage::Format_RGB32);
    // 3937 dots per metre is 100 dpi (3937 / 39.37), and 1169 x 827 pixels is A4 landscape at that
    // resolution.
    pagina.setDotsPerMeterX(3937);
    pagina.setDotsPerMeterY(3937);
    pagina.fill(Qt::white);
    {
        QPainter p(&pagina);
        PrintChart(p, g, 0.2, 0.6, 9.5, 6.5, &a);
    }
    // White surround and plot, no cursor, the white track black, the others in their colours.
    const QRect piano = AreaTracciato(g, QRectF(20, 60, 950, 650)).toRect();
    // The 60 rows above the chart's top edge at 0.6 inch stay wholly white.
    EXPECT_EQ(Contati(pagina, QRect(0, 0, 1169, 60), Qt::white), 1169 * 60);
    EXPECT_GT(Contati(pagina, piano, QColor(255, 0, 0)), 100);
    EXPECT_GT(Contati(pagina, piano.adjusted(3, 3, -3, -3), Qt::black), 300);
    EXPECT_GT(Contati(pagina, piano, Qt::white), piano.width() * piano.height() / 2);  // the plot's white background

    // The PDF itself as a picture, where the tools are there.
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    // The check of the PDF itself needs pdftoppm; without it, the test stops here as skipped.
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm not installed: the PDF was not looked at";
    // With -singlefile, pdftoppm writes one picture named with the given prefix plus .png, at 60
    // dpi.
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-png", "-r", "60", "-singlefile", pdf, cartella.filePath("pagina")}), 0);
    QImage immagine(cartella.filePath("pagina.png"));
    ASSERT_FALSE(immagine.isNull());
    EXPECT_GT(immagine.width(), immagine.height());  // landscape
    // 297 mm at 60 dpi is about 701.6 pixels wide, allowing 2 pixels for rounding.
    EXPECT_NEAR(immagine.width(), 297 / 25.4 * 60, 2);
    Salva(immagine, "grafico_stampa_pdf");
    int rossi = 0;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x) {
            const QColor c = immagine.pixelColor(x, y);
            // The thresholds are loose because the rendered PDF blends the red line into its
            // surroundings.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++rossi;
        }
    EXPECT_GT(rossi, 50);
}

namespace {

// A window model holding a chart member; the chart reports this window as its Finestra.
class FinestraConGrafico : public ModelloFinestra {
    Q_OBJECT
public:
    GraficoTrend grfGrafico;
};

class VistaContata : public VistaGraficoTrend {
public:
    using VistaGraficoTrend::VistaGraficoTrend;
    // Counts the paints, so the tests can wait for a redraw.
    int dipinti = 0;

protected:
    void paintEvent(QPaintEvent* e) override {
        ++dipinti;
        VistaGraficoTrend::paintEvent(e);
    }
};

void Manda(QWidget& w, QEvent::Type tipo, QPointF dove, Qt::MouseButton pulsante, Qt::MouseButtons tenuti,
           Qt::KeyboardModifiers maiuscole = Qt::NoModifier) {
    // The global position is mapped from the widget, and sendEvent delivers the event at once, so
    // the effects can be checked on the next line.
    QMouseEvent e(tipo, dove, w.mapToGlobal(dove), pulsante, tenuti, maiuscole);
    QApplication::sendEvent(&w, &e);
}

}  // namespace

TEST(VistaGrafico, RidisegnaAOgniModificaDelGraficoConOSenzaFinestra) {
    GraficoTrend senza;
    FinestraConGrafico finestra;
    // A chart that is a member of a window model is tied to that window from its construction.
    ASSERT_EQ(finestra.grfGrafico.Finestra(), &finestra);
    for (GraficoTrend* g : {&senza, &finestra.grfGrafico}) {
        QWidget genitore;
        genitore.resize(900, 500);
        VistaContata v(*g, &genitore);
        genitore.show();
        ASSERT_TRUE(Attendi([&] { return v.dipinti > 0; }));  // shown and painted once
        const int prima = v.dipinti;
        // Adding a point and changing the background must both lead to a repaint, whether or not
        // the chart is in a window.
        g->AddPoint(0, 0.5, 1);
        g->TrackBackColor = 0x123456;
        // The merged redraw asks the widget for an update, which paints it.
        EXPECT_TRUE(Attendi([&] { return v.dipinti > prima; }));
        // The pixel at (150, 160) lies in the plot and shows the new background.
        EXPECT_EQ(v.grab().toImage().pixelColor(150, 160), ColoreModello(0x123456));

        g->Left = 8;
        g->Top = 40;
        g->Width = 700;
        g->Height = 300;
        // The widget's geometry follows the chart's Left, Top, Width and Height.
        EXPECT_TRUE(Diventa([&] { return v.geometry(); }, QRect(8, 40, 700, 300)));
        g->Enabled = false;
        g->Visible = false;
        EXPECT_TRUE(Attendi([&] { return !v.isEnabled(); }));
        EXPECT_TRUE(Attendi([&] { return !v.isVisible(); }));
        g->Enabled = true;
        g->Visible = true;
        g->Width = 0;
        g->Height = 0;
        EXPECT_TRUE(Attendi([&] { return v.isVisible(); }));
        // A zero width and height are passed through as a zero size, not refused.
        EXPECT_TRUE(Diventa([&] { return v.size(); }, QSize(0, 0)));
        v.repaint();
    }
    // The view gone, the chart outside a window is outside one again.
    EXPECT_EQ(senza.Finestra(), nullptr);
    EXPECT_EQ(finestra.grfGrafico.Finestra(), &finestra);
}

TEST(VistaGrafico, IlMouseMetteIlCursoreESollevaGliEventi) {
    GraficoTrend g;
    g.Width = 817;
    g.Height = 409;
    g.SetXRange(GIORNO, GIORNO + 1);
    VistaGraficoTrend v(g);
    // The view takes its size from the chart's Width and Height.
    ASSERT_EQ(v.size(), QSize(817, 409));
    const QRectF piano = AreaTracciato(g, QRectF(v.rect()));
    int spostamenti = 0, click = 0;
    std::vector<std::array<double, 4>> mossi, alzati;
    g.CursorMove = [&] { ++spostamenti; };
    g.Click = [&] { ++click; };
    g.MouseMove = [&](int b, int m, double x, double y) { mossi.push_back({double(b), double(m), x, y}); };
    g.MouseUp = [&](int b, int m, double x, double y) { alzati.push_back({double(b), double(m), x, y}); };

    // A quarter of the plot's width into a one-day range puts the cursor at GIORNO + 0.25.
    const QPointF quarto(piano.left() + piano.width() / 4, piano.center().y());
    Manda(v, QEvent::MouseButtonPress, quarto, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(spostamenti, 1);
    EXPECT_NEAR(g.CursorX(), GIORNO + 0.25, 1e-9);
    // Dragging moves it, held within the plot.
    Manda(v, QEvent::MouseMove, QPointF(piano.right() + 40, 30), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(spostamenti, 2);
    EXPECT_NEAR(g.CursorX(), GIORNO + 1, 1e-9);
    ASSERT_EQ(mossi.size(), 1u);
    // MouseMove gets 1 for the held left button, 1 for Shift, and the widget coordinates as they
    // are, not clamped.
    EXPECT_EQ(mossi[0], (std::array<double, 4>{1, 1, piano.right() + 40, 30}));
    Manda(v, QEvent::MouseButtonRelease, QPointF(700, 30), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(alzati.size(), 1u);
    // On release, the button is 1 and the modifiers are 0, and a left release raises Click.
    EXPECT_EQ(alzati[0], (std::array<double, 4>{1, 0, 700, 30}));
    EXPECT_EQ(click, 1);

    // A move without buttons places nothing; the right button raises MouseUp with 2 and no Click.
    Manda(v, QEvent::MouseMove, quarto, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(spostamenti, 2);
    Manda(v, QEvent::MouseButtonPress, quarto, Qt::RightButton, Qt::RightButton);
    Manda(v, QEvent::MouseButtonRelease, quarto, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(spostamenti, 2);
    ASSERT_EQ(alzati.size(), 2u);
    // The right button is reported as 2 and neither moves the cursor nor raises Click.
    EXPECT_EQ(alzati[1][0], 2);
    EXPECT_EQ(click, 1);

    // Over an axis label (outside the plot) the left button places no cursor but clicks.
    Manda(v, QEvent::MouseButtonPress, QPointF(30, 20), Qt::LeftButton, Qt::LeftButton);
    Manda(v, QEvent::MouseButtonRelease, QPointF(30, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(spostamenti, 2);
    EXPECT_EQ(click, 2);
}

TEST(VistaGrafico, DodiciTracceConGrigliaEtichetteECursore) {
    GraficoTrend g;
    Colora(g);
    // Three hours at one point per second: 10800 points for each of the 12 tracks.
    RiempiForno(g, 12, 3 * 3600);
    g.TrackYDisplayMin = 0;
    g.TrackYDisplayMax = 1300;
    g.TrackYMajorTicNum = 14;
    g.XMajorTicNum = 5;
    g.VarIndex = 4;
    g.setVarLineWidth(2);
    g.setVarHighlightWidth(6);
    // Track 4 is drawn highlighted, with a line width of 2 and a highlight width of 6.
    g.setVarHighlight(1);
    g.Width = 817;
    g.Height = 409;
    g.PosizionaCursore(GIORNO + 4000 * SECONDO);
    VistaGraficoTrend v(g);
    const QImage im = v.grab().toImage();
    Salva(im, "grafico_dodici_tracce");
    const QRectF piano = AreaTracciato(g, QRectF(im.rect()));
    // Each track must leave at least 50 pixels of its exact colour inside the plot.
    for (int t = 0; t < 12; ++t) EXPECT_GT(Contati(im, piano.toRect(), ColoreModello(COLORI_FORNO[t])), 50) << "track " << t;
    // The Y labels at the left and the X labels under the plot are drawn in black.
    EXPECT_GT(Scuri(im, QRect(5, 5, static_cast<int>(piano.left()) - 10, im.height() - 10)), 200);
    EXPECT_GT(Scuri(im, QRect(5, static_cast<int>(piano.bottom()) + 6, im.width() - 10, 20)), 200);
}

}  // namespace
}  // namespace grafico_trend_qt_test

#include "grafico_trend_qt_test.moc"
