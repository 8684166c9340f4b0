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
// the polyline. Exits non-zero when a redraw drew nothing, the chart did not
// hold every point, or a ratio is not a number.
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
        g.TrackYDisplayMin = 0;
        g.TrackYDisplayMax = 1300;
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
        const double rapporto = polilinea / disegno;
        qint64 caricati = 0;
        for (int v = 0; v < TRACCE; ++v) caricati += g.Punti(v);
        misure.Quanti("points in the chart", caricati, punti * TRACCE);
        misure.Quanti("pixels the paint routine drew", disegnati);
        misure.Quanti("pixels the widget drew", disegnatiWidget);
        misure.Quanti("pixels the polylines drew",
                      PixelDisegnati(immagine, piano.toAlignedRect() & immagine.rect(), VUOTO));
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
