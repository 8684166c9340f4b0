// Redraw time of the chart control against the number of points, beside a
// naive QPainter polyline of the same data into the same picture, in the same
// run.
//
// Twelve furnace tracks (ramps, soaks and cooling with a little noise, one
// sample a second) of 1e3, 1e5, 1e6 and 1e7 points each, the whole span in
// view, into a picture of the chart's design size (817 x 409) in the format of
// a widget's backing store. For each size:
//  - fill: the time to add every point (AddPoint with the automatic redraw off);
//  - paint: one redraw by the paint routine (DisegnaGrafico), median of runs;
//  - widget: one redraw of the widget (VistaGraficoTrend::render), median;
//  - polyline: the same twelve tracks drawn as twelve QPainter polylines
//    through every point (the points already mapped to pixels: only the
//    drawing is timed, the mapping is printed beside it), median;
//  - ratio: polyline / paint.
// Targets: a redraw of 1e7 points under 16 ms, at least 20 times faster than
// the polyline. Exits non-zero when a redraw drew nothing or did not show
// every track where its points lie (TracceAttese), the chart did not hold
// every point, or a ratio is not a number.
//
//   QT_QPA_PLATFORM=offscreen bench_grafico [largest size, default 10000000] [width height]
//
// Memory: 1e7 points x 12 tracks keep X and Y as doubles, about 1.9 GB, plus
// one track's polyline (160 MB) at a time.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fumo.h"
#include "comune/tracce_forno.h"
#include "platform/finestre/colori.h"
#include "platform/finestre/grafico_trend_qt.h"

namespace {

using Orologio = std::chrono::steady_clock;

constexpr int TRACCE = 12;
constexpr double GIORNO = 45000;
constexpr double SECONDO = 1.0 / 86400;

double Secondi(Orologio::time_point da) { return std::chrono::duration<double>(Orologio::now() - da).count(); }

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The pixels of the picture, within `area`, that are not of the colour `fondo`
// (those a redraw drew).
qint64 PixelDisegnati(const QImage& immagine, const QRect& area, QRgb fondo) {
    qint64 n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += immagine.pixel(x, y) != fondo;
    return n;
}

// A colour no redraw uses: what is still of it was not drawn.
constexpr QRgb VUOTO = 0xff010203;

constexpr double Y_MINIMO = 0, Y_MASSIMO = 1300;

// A drawing shows its tracks when each shows in at least nine tenths of the
// columns where it must: the paint routine shows 96% to 100% of them at these
// sizes (where a later track covers nearly all of an earlier one's rows, the
// columns of the chart's summary and of the data do not always fall together).
constexpr long long MILLESIMI_MOSTRATI = 900;

// What the picture of the tracks must show, from the data itself. The whole
// span is in view (point i of n lies i / n of the way across), so every pixel
// column of the plot (by the chart's design, 0.08 to 0.93 of the picture's
// width, 0.05 to 0.92 of its height, Y_MINIMO at the bottom) holds points of
// every track, and each track is drawn there in its colour over the rows its
// points in that column span; the tracks are drawn in order, each over those
// before it. So in every column a track must show in its colour within its
// rows, unless all of them lie within 2 rows of a later track's there. A
// pixel one column to either side or 2 rows beyond counts too: a stroke falls
// on whole pixels, the chart strokes the columns of its own summary, and the
// line joining a column to the next starts where it ends.
class TracceAttese {
public:
    TracceAttese(int larghezza, int altezza, qint64 punti)
        : primaColonna_(static_cast<int>(std::floor(0.08 * larghezza))),
          colonne_(static_cast<int>(std::ceil(0.93 * larghezza)) - primaColonna_) {
        const double sinistra = 0.08 * larghezza, destra = 0.93 * larghezza;
        const double alto = 0.05 * altezza, basso = 0.92 * altezza;
        for (int v = 0; v < TRACCE; ++v) {
            auto& righe = righe_[v];
            righe.assign(static_cast<size_t>(colonne_), {1e9, -1e9});
            for (qint64 i = 0; i < punti; ++i) {
                const double x = sinistra + static_cast<double>(i) / static_cast<double>(punti) * (destra - sinistra);
                const double y = basso - (Forno(v, i) - Y_MINIMO) / (Y_MASSIMO - Y_MINIMO) * (basso - alto);
                const int k = std::clamp(static_cast<int>(std::floor(x)) - primaColonna_, 0, colonne_ - 1);
                auto& r = righe[static_cast<size_t>(k)];
                r.first = std::min(r.first, std::floor(y));
                r.second = std::max(r.second, std::floor(y));
            }
        }
        for (int v = 0; v < TRACCE; ++v) {
            mostrare_[v].assign(static_cast<size_t>(colonne_), false);
            for (size_t k = 0; k < static_cast<size_t>(colonne_); ++k) {
                const auto& r = righe_[v][k];
                for (double y = r.first; y <= r.second && !mostrare_[v][k]; ++y) {
                    bool coperta = false;
                    for (int w = v + 1; w < TRACCE && !coperta; ++w)
                        coperta = y >= righe_[w][k].first - 2 && y <= righe_[w][k].second + 2;
                    mostrare_[v][k] = !coperta;
                }
            }
        }
    }

    // The columns where track v must show.
    int DaMostrare(int v) const { return static_cast<int>(std::count(mostrare_[v].begin(), mostrare_[v].end(), true)); }

    // Of those, the columns where the picture shows track v in its colour
    // within the rows of its points.
    int Mostrate(const QImage& immagine, int v) const {
        const quint32 c = COLORI_FORNO[v];  // 0x00BBGGRR
        const QRgb colore = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        int mostrate = 0;
        for (size_t k = 0; k < static_cast<size_t>(colonne_); ++k) {
            if (!mostrare_[v][k]) continue;
            const int x = primaColonna_ + static_cast<int>(k);
            const int da = std::max(0, static_cast<int>(righe_[v][k].first) - 2);
            const int a = std::min(immagine.height() - 1, static_cast<int>(righe_[v][k].second) + 2);
            bool trovata = false;
            for (int y = da; y <= a && !trovata; ++y)
                for (int dx = std::max(0, x - 1); dx <= std::min(immagine.width() - 1, x + 1) && !trovata; ++dx)
                    trovata = immagine.pixel(dx, y) == colore;
            mostrate += trovata;
        }
        return mostrate;
    }

    // The least share of the columns where it must show that a track shows,
    // per thousand (1000 when the picture shows every track wherever it must).
    long long Millesimi(const QImage& immagine) const {
        long long minimo = 1000;
        for (int v = 0; v < TRACCE; ++v)
            minimo = std::min(minimo, 1000LL * Mostrate(immagine, v) / std::max(1, DaMostrare(v)));
        return minimo;
    }

private:
    int primaColonna_, colonne_;
    // Per track, per column: the first and last row of its points there.
    std::array<std::vector<std::pair<double, double>>, TRACCE> righe_;
    std::array<std::vector<bool>, TRACCE> mostrare_;
};

}  // namespace

int main(int argc, char** argv) {
    const bool fumo = ModoFumo(argc, argv);
    SchermoFuoriSchermo();
    QApplication app(argc, argv);
    NumeriStampatiConIlPunto();
    const qint64 massimo = argc > 1 ? std::atoll(argv[1]) : fumo ? 100000 : 10000000;
    const int larghezza = argc > 3 ? std::atoi(argv[2]) : 817, altezza = argc > 3 ? std::atoi(argv[3]) : 409;

    std::printf("chart redraw, %d tracks, picture %dx%d\n", TRACCE, larghezza, altezza);
    std::printf("%12s %9s %10s %10s %12s %12s %9s\n", "points/track", "fill s", "paint ms", "widget ms",
                "polyline ms", "mapping ms", "ratio");
    bool obiettivi = true;
    Misure misure;
    for (qint64 punti : {qint64(1000), qint64(100000), qint64(1000000), qint64(10000000)}) {
        if (punti > massimo) break;
        GraficoTrend g;
        g.setBufferSize(static_cast<int>(punti));
        g.TrackYDisplayMin = Y_MINIMO;
        g.TrackYDisplayMax = Y_MASSIMO;
        g.TrackYMajorTicNum = 14;
        g.Width = larghezza;
        g.Height = altezza;
        for (int v = 0; v < TRACCE; ++v) {
            g.VarIndex = v;
            g.setVarLineColor(COLORI_FORNO[v]);
        }
        auto inizio = Orologio::now();
        g.AutoRedraw = false;
        for (qint64 i = 0; i < punti; ++i)
            for (int v = 0; v < TRACCE; ++v) g.AddPoint(v, GIORNO + i * SECONDO, Forno(v, i));
        g.AutoRedraw = true;
        const double riempimento = Secondi(inizio);
        g.SetXRange(GIORNO, GIORNO + punti * SECONDO);
        g.PosizionaCursore(GIORNO + punti * SECONDO / 3);

        QImage immagine(larghezza, altezza, QImage::Format_ARGB32_Premultiplied);
        const int giri = punti >= 10000000 ? 9 : 21;

        // The paint routine.
        std::vector<double> tempi;
        qint64 disegnati = 0;
        for (int k = 0; k < giri; ++k) {
            immagine.fill(VUOTO);
            inizio = Orologio::now();
            QPainter p(&immagine);
            DisegnaGrafico(p, g, QRectF(0, 0, larghezza, altezza));
            p.end();
            tempi.push_back(Secondi(inizio) * 1000);
        }
        disegnati = PixelDisegnati(immagine, immagine.rect(), VUOTO);
        const TracceAttese attese(larghezza, altezza, punti);
        const long long mostrateDisegno = attese.Millesimi(immagine);
        const double disegno = Mediana(tempi);

        // The widget.
        VistaGraficoTrend vista(g);
        tempi.clear();
        for (int k = 0; k < giri; ++k) {
            immagine.fill(VUOTO);
            inizio = Orologio::now();
            vista.render(&immagine);
            tempi.push_back(Secondi(inizio) * 1000);
        }
        const qint64 disegnatiWidget = PixelDisegnati(immagine, immagine.rect(), VUOTO);
        const long long mostrateWidget = attese.Millesimi(immagine);
        const double widget = Mediana(tempi);

        // The naive polyline: every point mapped to the same plot, then drawn.
        const QRectF piano = AreaTracciato(g, QRectF(0, 0, larghezza, altezza));
        double x0, x1, y0, y1;
        LimitiDisegno(g, x0, x1, y0, y1);
        const int giriLinea = punti >= 10000000 ? 2 : punti >= 1000000 ? 3 : 7;
        QPolygonF linea;
        linea.reserve(static_cast<qsizetype>(punti));
        std::vector<double> tempiLinea, tempiMappa;
        for (int k = 0; k < giriLinea; ++k) {
            double linee = 0, mappe = 0;
            QPainter p(&immagine);
            p.fillRect(immagine.rect(), QColor(VUOTO));
            p.setClipRect(piano);
            for (int v = 0; v < TRACCE; ++v) {
                inizio = Orologio::now();
                linea.resize(static_cast<qsizetype>(g.Punti(v)));
                for (qsizetype i = 0; i < linea.size(); ++i)
                    linea[i] = QPointF(piano.left() + (g.PuntoX(v, i) - x0) / (x1 - x0) * piano.width(),
                                       piano.bottom() - (g.PuntoY(v, i) - y0) / (y1 - y0) * piano.height());
                mappe += Secondi(inizio);
                inizio = Orologio::now();
                p.setPen(QPen(ColoreModello(COLORI_FORNO[v]), 1));
                p.drawPolyline(linea);
                linee += Secondi(inizio);
            }
            p.end();
            tempiLinea.push_back(linee * 1000);
            tempiMappa.push_back(mappe * 1000);
        }
        const double polilinea = Mediana(tempiLinea), mappa = Mediana(tempiMappa);
        const long long mostrateLinee = attese.Millesimi(immagine);
        const double rapporto = polilinea / disegno;
        qint64 caricati = 0;
        for (int v = 0; v < TRACCE; ++v) caricati += g.Punti(v);
        misure.Quanti("points in the chart", caricati, punti * TRACCE);
        misure.Quanti("pixels the paint routine drew", disegnati);
        misure.Quanti("pixels the widget drew", disegnatiWidget);
        misure.Quanti("pixels the polylines drew",
                      PixelDisegnati(immagine, piano.toAlignedRect() & immagine.rect(), VUOTO));
        misure.Quanti("tracks the paint routine shows where their points lie (least share, per thousand)",
                      mostrateDisegno, MILLESIMI_MOSTRATI);
        misure.Quanti("tracks the widget shows where their points lie (least share, per thousand)", mostrateWidget,
                      MILLESIMI_MOSTRATI);
        misure.Quanti("tracks the polylines show where their points lie (least share, per thousand)", mostrateLinee,
                      MILLESIMI_MOSTRATI);
        misure.Valore("ratio polyline / paint", rapporto);
        std::printf("%12lld %9.2f %10.2f %10.2f %12.1f %12.1f %8.1fx\n", static_cast<long long>(punti), riempimento,
                    disegno, widget, polilinea, mappa, rapporto);
        std::fflush(stdout);
        if (punti == 10000000 && (disegno >= 16 || rapporto < 20)) obiettivi = false;
    }
    if (massimo >= 10000000)
        std::printf("targets (1e7 points: under 16 ms, at least 20x the polyline): %s\n", obiettivi ? "met" : "MISSED");
    return misure.Esito();
}
