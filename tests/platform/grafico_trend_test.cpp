// The chart control's point store: the buffer, gaps, X going backwards, the
// statistics, the min/max columns against a walk over every point, and the
// view that follows the newest points.
#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>

#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "platform/grafico_trend.h"

namespace grafico_trend_test {
namespace {
namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

bool Stesso(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The columns by walking every kept point in order of arrival: the meaning
// of GraficoTrend::Colonne.
std::vector<GraficoTrend::Colonna> ColonneAMano(const GraficoTrend& g, int v, double x0, double x1, int n) {
    std::vector<GraficoTrend::Colonna> r(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) r[size_t(c)].indice = c;
    std::vector<double> confini;
    for (int c = 1; c < n; ++c) confini.push_back(GraficoTrend::Confine(x0, x1, n, c));
    for (qsizetype i = 0; i < g.Punti(v); ++i) {
        const double x = g.PuntoX(v, i), y = g.PuntoY(v, i);
        if (!(x >= x0 && x < x1)) continue;
        const int c = static_cast<int>(std::upper_bound(confini.begin(), confini.end(), x) - confini.begin());
        auto& k = r[size_t(c)];
        ++k.quanti;
        if (std::isfinite(y)) {
            if (std::isnan(k.minimo)) {
                k.primo = y;
                k.minimo = k.massimo = y;
            }
            k.minimo = std::min(k.minimo, y);
            k.massimo = std::max(k.massimo, y);
            k.ultimo = y;
            k.interruzioneFine = false;
        } else {
            if (std::isnan(k.minimo)) k.interruzioneInizio = true;
            k.interruzioneFine = true;
        }
    }
    return r;
}

void ConfrontaColonne(const GraficoTrend& g, int v, double x0, double x1, int n) {
    const auto attese = ColonneAMano(g, v, x0, x1, n);
    const auto date = g.Colonne(v, x0, x1, n);
    ASSERT_EQ(date.size(), attese.size());
    for (size_t c = 0; c < attese.size(); ++c) {
        const auto& a = attese[c];
        const auto& d = date[c];
        SCOPED_TRACE(testing::Message() << "column " << c << " of " << n << " in [" << x0 << ", " << x1 << ")");
        EXPECT_EQ(d.quanti, a.quanti);
        EXPECT_PRED2(Stesso, d.minimo, a.minimo);
        EXPECT_PRED2(Stesso, d.massimo, a.massimo);
        EXPECT_PRED2(Stesso, d.primo, a.primo);
        EXPECT_PRED2(Stesso, d.ultimo, a.ultimo);
        EXPECT_EQ(d.interruzioneInizio, a.interruzioneInizio);
        EXPECT_EQ(d.interruzioneFine, a.interruzioneFine);
        if (testing::Test::HasFailure()) return;
    }
}

// Statistics by walking the kept points.
void ConfrontaStatistiche(GraficoTrend& g, int v) {
    double mn = NaN, mx = NaN, somma = 0;
    qsizetype n = 0;
    for (qsizetype i = 0; i < g.Punti(v); ++i) {
        const double y = g.PuntoY(v, i);
        if (!std::isfinite(y)) continue;
        if (!(y >= mn)) mn = y;
        if (!(y <= mx)) mx = y;
        somma += y;
        ++n;
    }
    g.VarIndex = v;
    EXPECT_PRED2(Stesso, g.StatMin(), mn);
    EXPECT_PRED2(Stesso, g.StatMax(), mx);
    if (n)
        EXPECT_NEAR(g.StatMean(), somma / n, 1e-9 * std::max(1.0, std::fabs(somma / n)));
    else
        EXPECT_TRUE(std::isnan(g.StatMean()));
}

}  // namespace

TEST(GraficoTrend, IlBufferTieneIPiuNuoviELeStatisticheSonoSuiPuntiTenuti) {
    GraficoTrend g;
    g.setBufferSize(100);
    for (int i = 0; i < 250; ++i) g.AddPoint(0, i, i);
    EXPECT_EQ(g.Punti(0), 100);
    EXPECT_EQ(g.PuntoX(0, 0), 150);
    EXPECT_EQ(g.PuntoX(0, 99), 249);
    g.VarIndex = 0;
    EXPECT_EQ(g.StatMin(), 150);
    EXPECT_EQ(g.StatMax(), 249);
    EXPECT_DOUBLE_EQ(g.StatMean(), 199.5);
    EXPECT_EQ(g.VarLastValue(), 249);
    EXPECT_EQ(g.DataMin(), 150);

    // A smaller buffer keeps the newest that fit, a larger one keeps them all.
    g.setBufferSize(10);
    EXPECT_EQ(g.Punti(0), 10);
    EXPECT_EQ(g.PuntoX(0, 0), 240);
    g.setBufferSize(1000);
    for (int i = 250; i < 300; ++i) g.AddPoint(0, i, i);
    EXPECT_EQ(g.Punti(0), 60);
    EXPECT_EQ(g.StatMin(), 240);

    // Untouched variables, a variable out of range, a buffer below 1.
    EXPECT_EQ(g.Punti(1), 0);
    g.VarIndex = 1;
    EXPECT_TRUE(std::isnan(g.StatMax()));
    EXPECT_TRUE(std::isnan(g.VarLastValue()));
    g.AddPoint(12, 1, 1);
    g.AddPoint(-1, 1, 1);
    EXPECT_EQ(g.Punti(12), 0);
    g.setBufferSize(0);
    EXPECT_EQ(g.BufferSize(), 1);
    EXPECT_EQ(g.Punti(0), 1);

    g.Clear();
    EXPECT_EQ(g.Punti(0), 0);
    g.VarIndex = 0;
    EXPECT_TRUE(std::isnan(g.StatMin()));
    EXPECT_TRUE(std::isnan(g.VarLastValue()));
}

TEST(GraficoTrend, ValoriNonFinitiSonoBuchiFuoriDalleStatistiche) {
    GraficoTrend g;
    const double y[] = {5, NaN, 7, INFINITY, -INFINITY, 3, NaN};
    for (int i = 0; i < 7; ++i) g.AddPoint(0, i, y[i]);
    g.AddPoint(0, NaN, 100);  // no place on the time axis: a gap where the line stands
    EXPECT_EQ(g.Punti(0), 8);
    EXPECT_EQ(g.PuntoX(0, 7), 6);
    EXPECT_TRUE(std::isnan(g.PuntoY(0, 7)));
    g.VarIndex = 0;
    EXPECT_EQ(g.StatMin(), 3);
    EXPECT_EQ(g.StatMax(), 7);
    EXPECT_DOUBLE_EQ(g.StatMean(), 5);
    EXPECT_EQ(g.VarLastValue(), 100);  // the last Y as added

    // One column per point: the gaps mark where the line breaks.
    const auto c = g.Colonne(0, 0, 7, 7);
    EXPECT_EQ(c[0].primo, 5);
    EXPECT_FALSE(c[0].interruzioneFine);
    EXPECT_TRUE(std::isnan(c[1].minimo));
    EXPECT_TRUE(c[1].interruzioneInizio && c[1].interruzioneFine);
    EXPECT_EQ(c[2].massimo, 7);
    EXPECT_TRUE(c[3].interruzioneInizio);
    EXPECT_EQ(c[5].ultimo, 3);
    EXPECT_EQ(c[6].quanti, 2);
    // All in one column: the extremes of the finite values, gaps before and after.
    const auto una = g.Colonne(0, -1, 10, 1);
    EXPECT_EQ(una[0].minimo, 3);
    EXPECT_EQ(una[0].massimo, 7);
    EXPECT_EQ(una[0].primo, 5);
    EXPECT_EQ(una[0].ultimo, 3);
    EXPECT_FALSE(una[0].interruzioneInizio);
    EXPECT_TRUE(una[0].interruzioneFine);
}

TEST(GraficoTrend, UnaXCheTornaIndietroNonPerdePuntiEApreUnTratto) {
    GraficoTrend g;
    g.AutoRedraw = false;
    for (int i = 0; i < 100; ++i) g.AddPoint(0, i, i);
    for (int i = 50; i < 150; ++i) g.AddPoint(0, i, 1000 + i);  // the clock set back by 50
    g.AddPoint(0, 149, 5);                                       // the same X again: no new stretch
    EXPECT_EQ(g.Punti(0), 201);
    EXPECT_EQ(g.Tratti(0), 2);
    g.VarIndex = 0;
    EXPECT_EQ(g.StatMin(), 0);
    EXPECT_EQ(g.StatMax(), 1149);
    ConfrontaColonne(g, 0, 0, 150, 7);
    ConfrontaColonne(g, 0, 40, 60, 20);

    // The cursor: the greatest X at or before it, the newer of two at the same X.
    g.PosizionaCursore(75.5);
    EXPECT_EQ(g.CursorValue(0), 1075);
    g.PosizionaCursore(20);
    EXPECT_EQ(g.CursorValue(0), 20);
    g.PosizionaCursore(149);
    EXPECT_EQ(g.CursorValue(0), 5);
    g.PosizionaCursore(-1);
    EXPECT_TRUE(std::isnan(g.CursorValue(0)));
    EXPECT_TRUE(std::isnan(g.CursorValue(3)));

    // What the drawing reads: each stretch on its own, with its points just
    // outside the view; a view between two points of a stretch still crosses it.
    std::vector<GraficoTrend::TrattoColonne> tratti;
    g.ColonnePerTratto(0, 60.2, 60.8, 10, tratti);
    ASSERT_EQ(tratti.size(), 2u);
    for (const auto& t : tratti) {
        EXPECT_TRUE(t.colonne.empty());
        EXPECT_TRUE(t.haPrima && t.haDopo);
        EXPECT_EQ(t.xPrima, 60);
        EXPECT_EQ(t.xDopo, 61);
    }
    EXPECT_EQ(tratti[0].yPrima, 60);
    EXPECT_EQ(tratti[1].yDopo, 1061);
    g.ColonnePerTratto(0, 120, 200, 8, tratti);  // only the second stretch reaches there
    ASSERT_EQ(tratti.size(), 1u);
    EXPECT_EQ(tratti[0].colonne.front().indice, 0);
    EXPECT_EQ(tratti[0].colonne.back().indice, 2);
    EXPECT_FALSE(tratti[0].haDopo);

    // The stretches leave with their points: once the first stretch is out of the buffer, one is left.
    g.setBufferSize(120);
    EXPECT_EQ(g.Tratti(0), 2);
    g.setBufferSize(101);
    EXPECT_EQ(g.Tratti(0), 1);
    EXPECT_EQ(g.PuntoX(0, 0), 50);
}

TEST(GraficoTrend, IlCursoreMuoveEAvvisa) {
    GraficoTrend g;
    int avvisi = 0;
    g.CursorMove = [&] { ++avvisi; };
    EXPECT_TRUE(std::isnan(g.CursorX()));
    g.PosizionaCursore(45000.25);
    EXPECT_EQ(g.CursorX(), 45000.25);
    EXPECT_EQ(avvisi, 1);
}

// The columns against the walk: sizes around the summary's block sizes, a ring
// that has wrapped, gaps, repeated X, X going backwards, views inside, across
// and outside the points.
struct CasoColonne {
    const char* nome;
    int punti;
    int buffer;
    double buchi;     // share of NaN Y
    double indietro;  // share of points whose X goes back
    friend std::ostream& operator<<(std::ostream& os, const CasoColonne& c) { return os << c.nome; }
};

class ColonneGrafico : public testing::TestWithParam<CasoColonne> {};

TEST_P(ColonneGrafico, SonoQuelleDiUnaVisitaDiOgniPunto) {
    const auto& caso = GetParam();
    std::mt19937_64 caos(caso.punti * 31 + caso.buffer);
    std::uniform_real_distribution<double> u(0, 1);
    GraficoTrend g;
    g.AutoRedraw = false;
    g.setBufferSize(caso.buffer);
    double x = 45000;
    for (int i = 0; i < caso.punti; ++i) {
        const double r = u(caos);
        if (r < caso.indietro)
            x -= u(caos) * 0.01;
        else if (r < 0.9)
            x += u(caos) * 1e-4;  // else the same X again
        double y = std::sin(i * 1e-3) * 100 + u(caos) * 10;
        if (u(caos) < 0.001) y = 1e6 * (u(caos) - 0.5);  // spikes
        if (u(caos) < caso.buchi) y = NaN;
        g.AddPoint(0, x, y);
    }
    ASSERT_EQ(g.Punti(0), std::min(caso.punti, caso.buffer));
    ConfrontaStatistiche(g, 0);
    if (g.Punti(0) == 0) {
        for (const auto& c : g.Colonne(0, 0, 1, 5)) EXPECT_EQ(c.quanti, 0);
        return;
    }
    double xmin = INFINITY, xmax = -INFINITY;
    for (qsizetype i = 0; i < g.Punti(0); ++i) {
        xmin = std::min(xmin, g.PuntoX(0, i));
        xmax = std::max(xmax, g.PuntoX(0, i));
    }
    const double w = xmax - xmin;
    for (int n : {1, 7, 800}) {
        ConfrontaColonne(g, 0, xmin, xmax + 1e-9, n);
        ConfrontaColonne(g, 0, xmin + w * 0.3, xmin + w * 0.35, n);
        ConfrontaColonne(g, 0, xmin - w, xmin + w * 0.1, n);
        ConfrontaColonne(g, 0, xmax + 1, xmax + 2, n);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dimensioni, ColonneGrafico,
    testing::Values(CasoColonne{"vuoto", 0, 5000, 0, 0}, CasoColonne{"uno", 1, 5000, 0, 0},
                    CasoColonne{"dieci", 10, 5000, 0.2, 0}, CasoColonne{"un_blocco", 64, 5000, 0, 0},
                    CasoColonne{"un_blocco_e_uno", 65, 5000, 0.1, 0},
                    CasoColonne{"buffer_di_progetto_girato", 12345, 5000, 0.05, 0},
                    CasoColonne{"buffer_piccolo_girato", 1000, 70, 0.05, 0},
                    CasoColonne{"centomila_con_buchi", 100000, 100000, 0.3, 0},
                    CasoColonne{"centomila_tutti_buchi_a_tratti", 100000, 100000, 0.97, 0},
                    CasoColonne{"orologio_indietro", 20000, 15000, 0.05, 0.001},
                    CasoColonne{"un_milione_girato", 1000000, 700000, 0.01, 0}),
    NomiCasi());

TEST(GraficoTrend, LaVistaSegueIPiuNuoviSalvoPausaCaricamentoOVistaSpostata) {
    GraficoTrend g;
    g.XMin = 9;
    g.XMax = 10;
    g.SetXRange(9, 10);
    g.AddPoint(0, 9.5, 1);
    EXPECT_EQ(g.XDisplayMax, 10.0);  // inside: nothing moves
    g.AddPoint(0, 10.25, 1);
    EXPECT_EQ(g.XDisplayMin, 9.25);
    EXPECT_EQ(g.XDisplayMax, 10.25);
    EXPECT_EQ(g.XMin, 9.25);
    EXPECT_EQ(g.XMax, 10.25);

    // Paused: the view stays, the points are stored; after the pause a redraw catches up.
    g.Paused = true;
    const quint64 prima = g.Modifiche();
    g.AddPoint(0, 11, 2);
    EXPECT_EQ(g.XDisplayMax, 10.25);
    EXPECT_EQ(g.Punti(0), 3);
    EXPECT_EQ(g.Modifiche(), prima);  // nothing new in the frozen view
    g.AddPoint(0, 10, 2);             // a point inside it is shown
    EXPECT_GT(g.Modifiche(), prima);
    g.Paused = false;
    g.Refresh();
    EXPECT_EQ(g.XDisplayMax, 11.0);
    EXPECT_EQ(g.XDisplayMin, 10.0);

    // The caller looks at the past: the view stays there.
    g.XDisplayMin = 9.5;
    g.XDisplayMax = 10.5;
    g.AddPoint(0, 12, 3);
    EXPECT_EQ(g.XDisplayMax, 10.5);
    // The caller brings the end to the newest point: the view follows again, with its new width.
    g.XDisplayMax = 12.0;
    g.AddPoint(0, 13, 3);
    EXPECT_EQ(g.XDisplayMin, 10.5);
    EXPECT_EQ(g.XDisplayMax, 13.0);

    // A load (automatic redraw off) neither moves the view nor asks for redraws.
    g.AutoRedraw = false;
    const quint64 carico = g.Modifiche();
    for (int i = 0; i < 10; ++i) g.AddPoint(1, 20 + i, i);
    EXPECT_EQ(g.XDisplayMax, 13.0);
    EXPECT_EQ(g.Modifiche(), carico);
    g.AutoRedraw = true;
    g.Refresh();
    EXPECT_GT(g.Modifiche(), carico);
    EXPECT_EQ(g.XDisplayMax, 13.0);  // the loaded points beyond the view leave it where the loader put it

    // After Clear the chart follows again.
    g.XDisplayMax = 12.5;
    g.Clear();
    g.AddPoint(0, 40, 1);
    EXPECT_EQ(g.XDisplayMax, 40.0);

    // A view that is no range still follows, with the X span as its width.
    g.XSpan = 2;
    g.SetXRange(NaN, NaN);
    g.AddPoint(0, 41, 1);
    EXPECT_EQ(g.XDisplayMin, 39.0);
    EXPECT_EQ(g.XDisplayMax, 41.0);
}

TEST(GraficoTrend, VariabiliEStili) {
    GraficoTrend g;
    EXPECT_EQ(g.VarNum(), 12);
    g.VarIndex = 1;
    EXPECT_EQ(g.VarLineColor(), 16711680u);
    g.AddPoint(1, 1, 1);
    g.setVarNum(3);
    EXPECT_EQ(g.Punti(1), 1);
    g.setVarNum(-4);
    EXPECT_EQ(g.VarNum(), 0);
    EXPECT_EQ(g.VarLineColor(), 0u);  // VarIndex beyond the variables: nothing
    g.setVarLineWidth(3);
    g.setVarNum(1000000);
    EXPECT_EQ(g.VarNum(), 256);
    g.VarIndex = 5;
    g.setVarHighlight(1);
    g.setVarHighlightWidth(7);
    EXPECT_EQ(g.Stile(5).evidenza, 1);
    EXPECT_EQ(g.Stile(5).larghezzaEvidenza, 7);
    EXPECT_FALSE(g.Stile(300).visibile);
}

TEST(GraficoTrend, DateEValoriDelleEtichette) {
    const QLocale prima;
    LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
    // 45000 is 15 March 2023; half a day is noon.
    EXPECT_EQ(FormattaDataGrafico(45000.5, "dd-mm-yy hh:mm:ss"), "15-03-23 12:00:00");
    EXPECT_EQ(FormattaDataGrafico(45000.75 + 5.0 / 1440, "dd/MM/yyyy HH:mm"), "15/03/2023 18:05");
    EXPECT_EQ(FormattaDataGrafico(45000.75, "d/m/yyyy h:nn AM/PM"), "15/3/2023 6:00 PM");
    EXPECT_EQ(FormattaDataGrafico(0, "dd-mm-yyyy"), "30-12-1899");
    EXPECT_EQ(FormattaDataGrafico(-1.25, "dd-mm-yyyy hh:mm"), "29-12-1899 06:00");
    EXPECT_EQ(FormattaDataGrafico(NaN, "dd-mm-yy"), "");
    EXPECT_EQ(FormattaDataGrafico(1e300, "dd-mm-yy"), "");
    EXPECT_EQ(FormattaValoreGrafico(823.47, "0.0"), "823,5");
    EXPECT_EQ(FormattaValoreGrafico(-0.04, "0.0"), "0,0");
    EXPECT_EQ(FormattaValoreGrafico(1234.5678, "0.000"), "1234,568");
    EXPECT_EQ(FormattaValoreGrafico(12.4, "0"), "12");
    EXPECT_EQ(FormattaValoreGrafico(12.26, "#,##0.00 kg"), "12,3");  // any other format reads as "0.0"
    EXPECT_EQ(FormattaValoreGrafico(INFINITY, "0.0"), "");
    QLocale::setDefault(prima);
}

namespace {

// Records as a day's track file holds them: the X, then `valori` singles.
struct BloccoProva {
    int valori;
    std::vector<double> x;
    std::vector<std::vector<float>> y;
    QByteArray Byte() const {
        QByteArray b;
        for (size_t r = 0; r < x.size(); ++r) {
            b.append(reinterpret_cast<const char*>(&x[r]), 8);
            for (int v = 0; v < valori; ++v) b.append(reinterpret_cast<const char*>(&y[r][size_t(v)]), 4);
        }
        return b;
    }
};

struct CasoRecord {
    const char* nome;
    std::vector<int> valori;  // per block
    int record;               // per block
    double lacune;            // share of values that are NaN or infinite
    double xLacune;           // share of records whose X is not finite
    double indietro;          // share of records whose X goes back
    double daX, aX;           // the bounds (NaN: none)
    friend std::ostream& operator<<(std::ostream& os, const CasoRecord& c) { return os << c.nome; }
};

class RecordGrafico : public testing::TestWithParam<CasoRecord> {};

}  // namespace

// Records kept as recorded (their bytes handed over) hold what the same
// records added point by point hold: the points, the stretches, the
// statistics, the columns, the cursor's read-out; a point added afterwards
// goes on from them.
TEST_P(RecordGrafico, TenutiComeRegistratiSonoComePuntoPerPunto) {
    const CasoRecord& c = GetParam();
    std::mt19937_64 caos(c.record * 7 + c.valori.size());
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<BloccoProva> blocchi;
    double x = 45000;
    for (int valori : c.valori) {
        BloccoProva b{valori, {}, {}};
        for (int r = 0; r < c.record; ++r) {
            const double k = u(caos);
            x += k < c.indietro ? -0.01 * u(caos) : 1.0 / 86400;
            b.x.push_back(u(caos) < c.xLacune ? (u(caos) < 0.5 ? NaN : INFINITY) : x);
            std::vector<float> y;
            for (int v = 0; v < valori; ++v) {
                float f = float(100 * v + 50 * std::sin(r / 300.0 + v));
                const double l = u(caos);
                if (l < c.lacune / 2) f = std::numeric_limits<float>::quiet_NaN();
                else if (l < c.lacune) f = l < c.lacune * 0.75 ? INFINITY : -INFINITY;
                y.push_back(f);
            }
            b.y.push_back(y);
        }
        blocchi.push_back(b);
    }
    const int variabili = *std::max_element(c.valori.begin(), c.valori.end());
    const int totale = c.record * static_cast<int>(c.valori.size());
    GraficoTrend tenuti, uno;
    for (GraficoTrend* g : {&tenuti, &uno}) {
        g->AutoRedraw = false;
        g->setVarNum(variabili);
        g->setBufferSize(totale);
    }
    std::vector<GraficoTrend::BloccoRecord> dati;
    for (const BloccoProva& b : blocchi) {
        const QByteArray byte = b.Byte();
        dati.push_back({byte.constData(), qint64(b.x.size()), 8 + 4 * qint64(b.valori), b.valori, byte});
    }
    tenuti.AggiungiRecord(dati, c.daX, c.aX);
    for (const BloccoProva& b : blocchi)
        for (size_t r = 0; r < b.x.size(); ++r) {
            if (b.x[r] < c.daX || b.x[r] > c.aX) continue;
            for (int v = 0; v < variabili; ++v) uno.AddPoint(v, b.x[r], v < b.valori ? double(b.y[r][size_t(v)]) : NaN);
        }
    dati.clear();
    blocchi.clear();  // the chart keeps the bytes it was given

    auto confronta = [&](const char* quando) {
        SCOPED_TRACE(quando);
        EXPECT_PRED2(Stesso, tenuti.UltimoX(), uno.UltimoX());
        for (int v = 0; v < variabili; ++v) {
            SCOPED_TRACE(testing::Message() << "variable " << v);
            ASSERT_EQ(tenuti.Punti(v), uno.Punti(v));
            EXPECT_EQ(tenuti.Tratti(v), uno.Tratti(v));
            for (qsizetype i = 0; i < uno.Punti(v); ++i) {
                ASSERT_PRED2(Stesso, tenuti.PuntoX(v, i), uno.PuntoX(v, i)) << i;
                ASSERT_PRED2(Stesso, tenuti.PuntoY(v, i), uno.PuntoY(v, i)) << i;
            }
            ConfrontaStatistiche(tenuti, v);
            if (uno.Punti(v) == 0) continue;
            const double x0 = uno.PuntoX(v, 0), x1 = uno.UltimoX() + 1e-9, w = x1 - x0;
            for (int n : {1, 7, 800}) {
                ConfrontaColonne(tenuti, v, x0, x1, n);
                ConfrontaColonne(tenuti, v, x0 + w * 0.3, x0 + w * 0.35, n);
            }
            for (double f : {0.0, 0.25, 0.5, 0.999}) {
                tenuti.PosizionaCursore(x0 + w * f);
                uno.PosizionaCursore(x0 + w * f);
                EXPECT_PRED2(Stesso, tenuti.CursorValue(v), uno.CursorValue(v)) << f;
            }
            if (HasFailure()) return;
        }
    };
    confronta("kept as recorded");
    for (GraficoTrend* g : {&tenuti, &uno}) g->AddPoint(0, 46000, 7.5);
    confronta("after a point added");
}

INSTANTIATE_TEST_SUITE_P(
    Record, RecordGrafico,
    testing::Values(CasoRecord{"dodici_valori", {12, 12, 12}, 1000, 0.02, 0, 0, NaN, NaN},
                    CasoRecord{"valori_diversi_per_giorno", {5, 12, 7, 3}, 700, 0.05, 0, 0, NaN, NaN},
                    CasoRecord{"tre_valori", {3, 3}, 500, 0.3, 0, 0, NaN, NaN},
                    CasoRecord{"x_non_finite_e_indietro", {12, 9}, 2000, 0.01, 0.01, 0.005, NaN, NaN},
                    CasoRecord{"tra_due_limiti", {12, 12}, 3000, 0.01, 0, 0, 45000.01, 45000.05},
                    CasoRecord{"solo_lacune", {4}, 130, 1.0, 0, 0, NaN, NaN}),
    NomiCasi());

}  // namespace
}  // namespace grafico_trend_test
