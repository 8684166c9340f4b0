// The recipe graph's paint routine on a QImage (the profile's colour and an
// event's colour where the model puts them, nothing outside the rectangle,
// bad scales and sizes drawing nothing), and tab 3 of the editor with the
// graph, the headers and the legend. With SUPERVISORE_FOTO naming a folder,
// the pictures are saved there.
#include "../../views/finestre/banco_finestre.h"

#include <QImage>
#include <QPainter>
#include <QTabWidget>

#include <limits>

#include "control/comandi.h"
#include "recipes/finestre/finestra_programmatore.h"
#include "recipes/finestre/grafico_ricetta_qt.h"
#include "recipes/frm_programmer.h"

namespace grafico_ricetta_qt_test {
namespace {
namespace {

// Writes the image only when SUPERVISORE_FOTO is set, naming it the given name plus ".png";
// otherwise nothing is written.
void Salva(const QImage& im, const QString& nome) {
    const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
    if (!cartella.isEmpty()) im.save(cartella + "/" + nome + ".png");
}

// A small graph: 0..100 s by 0..1000 units, a profile line from (0, 0) to
// (100, 1000) and an event bar at 500 over the second half.
void Prepara(GraficoRicetta& g) {
    // Element 0 of each matrix has both ends at the hidden height, then element 1 is loaded, shown
    // and given order 100 plus the matrix index.
    for (int m = 0; m < NUMERO_MATRICI_GRAFICO; ++m) {
        g.Matrice(m)(0).Y1 = g.Matrice(m)(0).Y2 = QUOTA_NASCOSTA;
        g.Matrice(m).Load(1);
        g.Matrice(m)(1).Visible = true;
        g.Matrice(m)(1).Ordine = 100 + m;
    }
    // x runs from 0 to 100. With top 1000 and a negative height of -1000, y runs from 1000 at the
    // rectangle's top down to 0 at its bottom, which is the mapping the tests' punto helpers
    // assume.
    g.ScaleLeft = 0;
    g.ScaleWidth = 100;
    g.ScaleTop = 1000;
    g.ScaleHeight = -1000;
    g.lnProgr(0).X1 = 0, g.lnProgr(0).Y1 = 0, g.lnProgr(0).X2 = 100, g.lnProgr(0).Y2 = 1000;
    g.ln_Ev10(1).X1 = 50, g.ln_Ev10(1).X2 = 100, g.ln_Ev10(1).Y1 = g.ln_Ev10(1).Y2 = 500;
}

// Looks in the square of side 2*raggio+1 around p, skipping points off the image, so rounding or
// antialiasing that moves a line by a pixel or two still matches. The default radius of 2 searches
// a 5x5 square.
bool ColoreVicino(const QImage& im, QPoint p, QColor c, int raggio = 2) {
    for (int dx = -raggio; dx <= raggio; ++dx)
        for (int dy = -raggio; dy <= raggio; ++dy) {
            const QPoint q = p + QPoint(dx, dy);
            if (im.rect().contains(q) && im.pixelColor(q) == c) return true;
        }
    return false;
}

}  // namespace

TEST(DipintoGraficoRicetta, LinesWhereTheModelPutsThemAndNothingOutsideTheRectangle) {
    GraficoRicetta g;
    Prepara(g);
    // A connector with one hidden end is drawn down to the rectangle's edge.
    g.ln_Ev10v(1).X1 = g.ln_Ev10v(1).X2 = 75;
    g.ln_Ev10v(1).Y1 = 500;
    g.ln_Ev10v(1).Y2 = QUOTA_NASCOSTA;
    // rosso is the colour expected for the profile line, and verde the colour expected for the
    // event bar.
    const QColor sfondo(Qt::white), rosso(64, 0, 0), verde(0, 255, 0);
    // A wide size and a tall size with odd dimensions, so the mapping is checked on rectangles of
    // different proportions.
    for (const QSize dimensione : {QSize(400, 200), QSize(123, 321)}) {
        QImage im(dimensione, QImage::Format_RGB32);
        im.fill(sfondo);
        // The insets are 20 on each side, 10 at the top and 20 at the bottom. For 400x200 the area
        // is (20, 10, 360, 170).
        const QRect area(20, 10, dimensione.width() - 40, dimensione.height() - 30);
        {
            QPainter p(&im);
            DipingiGraficoRicetta(p, g, area);
        }
        Salva(im, QString("grafico_ricetta_%1x%2").arg(dimensione.width()).arg(dimensione.height()));
        // For 400x200, punto(50, 500) gives (20 + 0.5*360, 10 + 0.5*170) = (200, 95).
        auto punto = [&area](double x, double y) {
            return QPoint(static_cast<int>(area.left() + x / 100 * area.width()),
                          static_cast<int>(area.top() + (1000 - y) / 1000 * area.height()));
        };
        EXPECT_TRUE(ColoreVicino(im, punto(50, 500), rosso)) << dimensione.width();
        // (25, 250) lies on the profile only, left of where the event bar starts at x = 50.
        EXPECT_TRUE(ColoreVicino(im, punto(25, 250), rosso));
        // (90, 500) is on the event bar only. The radius is 3 to allow for the bar's width.
        EXPECT_TRUE(ColoreVicino(im, punto(90, 500), verde, 3));
        EXPECT_TRUE(ColoreVicino(im, punto(75, 100), verde, 3));  // the connector, down to the edge
        // Every pixel outside the area must keep the background. ASSERT stops at the first stray
        // pixel instead of reporting thousands.
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) {
                if (!area.contains(x, y)) {
                    ASSERT_EQ(im.pixelColor(x, y), sfondo) << x << "," << y;
                }
            }
    }
}

// With SoloProfilo set, only the profile is expected, drawn in the look's own colour and width.
TEST(DipintoGraficoRicetta, ALookOfItsOwnDrawsTheProfileAloneInItsColour) {
    GraficoRicetta g;
    Prepara(g);
    QImage im(200, 100, QImage::Format_RGB32);
    im.fill(Qt::white);
    AspettoGraficoRicetta a;
    a.SoloProfilo = true;
    a.ColoreProfilo = 0x000000u;
    a.LarghezzaProfilo = 3;
    {
        QPainter p(&im);
        DipingiGraficoRicetta(p, g, im.rect(), &a);
    }
    // The scale maps (50, 500) to the centre (100, 50) of the 200x100 image, the midpoint of the
    // profile line.
    EXPECT_TRUE(ColoreVicino(im, QPoint(100, 50), Qt::black));
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) ASSERT_NE(im.pixelColor(x, y), QColor(0, 255, 0));
    // The graph itself keeps its own look.
    EXPECT_EQ(g.lnProgr(0).BorderColor, 0x000040u);
}

TEST(DipintoGraficoRicetta, HiddenElementsBadScalesAndEmptyRectanglesDrawNothing) {
    struct Caso {
        const char* nome;
        double larghezza, altezza, alto;
        QSize immagine;
    } casi[] = {{"larghezza_zero", 0, -1000, 1000, {50, 50}},
                {"altezza_zero", 100, 0, 1000, {50, 50}},
                {"larghezza_infinita", std::numeric_limits<double>::infinity(), -1000, 1000, {50, 50}},
                {"immagine_vuota_sotto_5000", 100, -20000, 1000, {0, 0}}};
    for (const Caso& c : casi) {
        GraficoRicetta g;
        Prepara(g);
        // Profile and event bar are hidden, so any pixel drawn comes from the bad scale or the bad
        // rectangle.
        g.lnProgr(0).Y1 = g.lnProgr(0).Y2 = QUOTA_NASCOSTA;
        g.ln_Ev10(1).Y1 = g.ln_Ev10(1).Y2 = QUOTA_NASCOSTA;
        g.ScaleWidth = c.larghezza;
        g.ScaleHeight = c.altezza;
        g.ScaleTop = c.alto;
        // An empty case still paints on a 50x50 image, but it passes an empty QRectF as the
        // rectangle.
        QImage im(c.immagine.isEmpty() ? QSize(50, 50) : c.immagine, QImage::Format_RGB32);
        im.fill(Qt::white);
        {
            QPainter p(&im);
            DipingiGraficoRicetta(p, g, c.immagine.isEmpty() ? QRectF() : QRectF(im.rect()));
        }
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) ASSERT_EQ(im.pixelColor(x, y), QColor(Qt::white)) << c.nome;
    }
    // A scale reaching below the hidden height still leaves hidden elements out.
    GraficoRicetta g;
    Prepara(g);
    g.lnProgr(0).Y1 = g.lnProgr(0).Y2 = QUOTA_NASCOSTA;
    g.ln_Ev10(1).Y1 = g.ln_Ev10(1).Y2 = QUOTA_NASCOSTA;
    g.ScaleHeight = -20000;
    QImage im(100, 100, QImage::Format_RGB32);
    im.fill(Qt::white);
    {
        QPainter p(&im);
        DipingiGraficoRicetta(p, g, im.rect());
    }
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) ASSERT_EQ(im.pixelColor(x, y), QColor(Qt::white));
}

namespace {
// Uses BancoFinestre's set-up unchanged.
class VistaGraficoRicetta : public BancoFinestre {};
}  // namespace

TEST_F(VistaGraficoRicetta, TabThreeShowsTheProfileTheShownEventsAndTheLegend) {
    AvviaCampione(true);
    frmProgrammer& ed = FrmProgrammer();
    FinestraProgrammatore vista;
    EseguiComando(NomiComandi().ComandoRicette);
    vista.resize(760, 700);
    vista.show();
    ed.MenuImpianto_Click(1);
    ed.AbilitaEditor(true);
    for (int s = 0; s < 6; ++s) ed.SSTab1.setTabVisible(s, true);
    ed.Chk_EnEV(0).setValue(1);
    ed.Chk_EnEV(1).setValue(1);
    ed.Cmb_Spezzate.setListIndex(5);
    ed.Cmb_ResetEventi.setListIndex(0);
    struct {
        const char* sp;
        const char* tempo;
        int tipo;
    } righe[] = {{"400", "01:00", 1}, {"400", "00:30", 1}, {"850", "500", 3},
                 {"850", "01:00", 1}, {"300", "02:00", 1}, {"300", "00:45", 1}};
    {
        // The six rows' set points, durations and time types are written while the guard lives. It
        // ends at the closing brace, before the header clicks.
        GuardiaCaricamentoEditor guardia(ed);
        for (int r = 0; r < 6; ++r) {
            ed.txtSP(r).setText(righe[r].sp);
            ed.txtTime(r).setText(righe[r].tempo);
            ed.TipoTempo[static_cast<size_t>(r)] = static_cast<int16_t>(righe[r].tipo);
        }
    }
    ed.Lab_Spez_Click(5);
    ed.Lab_Spez_Click(6);
    for (int r : {1, 2, 5}) ed.Check1(r).setValue(1);
    for (int r : {2, 3}) ed.Check2(r).setValue(1);
    ed.SSTab1.setTab(3);
    // After this the legend table Frm_Ev_tabella is expected visible.
    ed.Cmd_Colori_Click();
    // Many computations, one merged repaint: the model recomputes at each tick.
    const quint64 prima = ed.Grafico.Modifiche();
    ed.Check2(4).setValue(1);
    ed.Check2(4).setValue(0);
    // Toggling Check2(4) on and off leaves the rows unchanged, but each change still advances the
    // counter.
    EXPECT_GT(ed.Grafico.Modifiche(), prima);
    GiraIlCiclo();
    EXPECT_TRUE(ed.Frm_Ev_tabella.Visible);
    EXPECT_EQ(ed.lbX(1).Caption(), "06:15:00");
    // 6*3600 + 900 - 60 = 22440 s, one minute before the 06:15:00 shown on the axis.
    EXPECT_EQ(ed.ln_Ev01v(6).X1, static_cast<float>(6 * 3600 + 900 - 60));

    QWidget* superficie = vista.findChild<QWidget*>("pctPrgGraf");
    ASSERT_NE(superficie, nullptr);
    // 9135/15 by 3375/15 is 609 by 225 pixels.
    EXPECT_TRUE(Diventa([superficie] { return superficie->size(); }, QSize(9135 / 15, 3375 / 15)));
    const QImage schermo = superficie->grab().toImage();
    bool rosso = false, evento = false;
    // Searches the on-screen surface for any pixel of the profile colour and any of the event
    // colour (192, 0, 192).
    for (int y = 0; y < schermo.height(); ++y)
        for (int x = 0; x < schermo.width(); ++x) {
            rosso = rosso || schermo.pixelColor(x, y) == QColor(64, 0, 0);
            evento = evento || schermo.pixelColor(x, y) == QColor(192, 0, 192);
        }
    EXPECT_TRUE(rosso);
    EXPECT_TRUE(evento);
    Salva(vista.grab().toImage(), "ricetta_grafico_scheda_3");
    // Paints the editor's own graph model into a separate 900x300 image with a 10-pixel margin,
    // apart from the widget.
    QImage altra(900, 300, QImage::Format_RGB32);
    altra.fill(Qt::white);
    {
        QPainter p(&altra);
        DipingiGraficoRicetta(p, ed.Grafico, QRectF(10, 10, 880, 280));
    }
    Salva(altra, "ricetta_grafico_immagine_900x300");
}

}  // namespace
}  // namespace grafico_ricetta_qt_test
