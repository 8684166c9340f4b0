#include "platform/grafico_trend.h"

#include <QLocale>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/numeri.h"

// Names of this file live in their own namespace: the model sources are also
// compiled as one unit (the one-definition check).
namespace grafico_trend_interno {

constexpr double NESSUN_VALORE = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITO = std::numeric_limits<double>::infinity();
constexpr int MASSIMO_VARIABILI = 256;

// The summary: level 1 blocks of FOGLIA points, each level above of RAMO
// blocks of the level below. Both powers of two, so a block's size is too.
constexpr int BIT_FOGLIA = 6;
constexpr int BIT_RAMO = 4;
constexpr qint64 FOGLIA = qint64(1) << BIT_FOGLIA;
constexpr qint64 RAMO = qint64(1) << BIT_RAMO;
constexpr int LIVELLI_MASSIMI = 8;  // 64 * 16^7 points: beyond any buffer

// Points in one block of level L >= 1, as a power of two.
constexpr int BitBlocco(int livello) { return BIT_FOGLIA + BIT_RAMO * (livello - 1); }

// The finite Y values of a run of points: extremes, sum and count.
struct Nodo {
    double minimo = INFINITO;
    double massimo = -INFINITO;
    double somma = 0;
    qint64 finiti = 0;

    void Aggiungi(const Nodo& n) {
        if (n.minimo < minimo) minimo = n.minimo;
        if (n.massimo > massimo) massimo = n.massimo;
        somma += n.somma;
        finiti += n.finiti;
    }
    void AggiungiY(double y) {
        // A gap is NaN: every comparison is false.
        if (y == y) {
            if (y < minimo) minimo = y;
            if (y > massimo) massimo = y;
            somma += y;
            ++finiti;
        }
    }
};

inline double XRecord(const char* r) {
    const quint64 u = qFromLittleEndian<quint64>(r);
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}
inline float SingolaRecord(const char* r, int i) {
    const quint32 u = qFromLittleEndian<quint32>(r + 8 + 4 * qint64(i));
    float v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}
inline double YRecord(const char* r, int i) {
    const float v = SingolaRecord(r, i);
    return std::isfinite(v) ? double(v) : NESSUN_VALORE;
}

// Points kept as they were recorded: runs of records lying one after the
// other in a block's bytes (pezzi), point s the record s - primo of the run
// holding it; X the record's date, the Y of variable v its single number v.
// Shared by the variables filled together; the bytes stay alive with it. A
// record whose X is not finite is a gap of every variable at the X of the
// point before it; a block with fewer values than the variables leaves the
// others a gap.
struct Registrazione {
    struct Pezzo {
        qint64 primo = 0, quanti = 0;
        const char* dati = nullptr;
        qint64 passo = 0;
    };
    std::vector<QByteArray> bytes;
    std::vector<Pezzo> pezzi;
    std::vector<std::pair<qint64, double>> lacune;  // point, X it stands at; in order
    // Per variable: runs [a, b) of points without a value of it, in order.
    std::vector<std::vector<std::pair<qint64, qint64>>> mancanti;

    // The record of point s; `ultimo` remembers the run last found (reads
    // mostly go from one point to the next).
    const char* Record(qint64 s, size_t& ultimo) const {
        if (ultimo >= pezzi.size() || s < pezzi[ultimo].primo || s >= pezzi[ultimo].primo + pezzi[ultimo].quanti) {
            const auto it = std::upper_bound(pezzi.begin(), pezzi.end(), s,
                                             [](qint64 k, const Pezzo& p) { return k < p.primo; });
            ultimo = static_cast<size_t>(std::prev(it) - pezzi.begin());
        }
        const Pezzo& p = pezzi[ultimo];
        return p.dati + (s - p.primo) * p.passo;
    }
    const std::pair<qint64, double>* Lacuna(qint64 s) const {
        if (lacune.empty()) return nullptr;
        const auto it = std::lower_bound(lacune.begin(), lacune.end(), s,
                                         [](const std::pair<qint64, double>& l, qint64 k) { return l.first < k; });
        return it != lacune.end() && it->first == s ? &*it : nullptr;
    }
    bool Manca(qint64 s, int v) const {
        if (v >= static_cast<int>(mancanti.size())) return false;
        const auto& m = mancanti[static_cast<size_t>(v)];
        if (m.empty()) return false;
        auto it = std::upper_bound(m.begin(), m.end(), s,
                                   [](qint64 k, const std::pair<qint64, qint64>& r) { return k < r.first; });
        return it != m.begin() && s < std::prev(it)->second;
    }
    double X(qint64 s, size_t& ultimo) const {
        if (const auto* l = Lacuna(s)) return l->second;
        return XRecord(Record(s, ultimo));
    }
    double Y(qint64 s, int v, size_t& ultimo) const {
        if (Lacuna(s) || Manca(s, v)) return NESSUN_VALORE;
        return YRecord(Record(s, ultimo), v);
    }
};

struct Serie {
    // The style.
    quint32 colore = 0xFFFFFF;
    int larghezza = 1;
    bool visibile = true;
    int evidenza = 0;
    int larghezzaEvidenza = 3;
    double ultimo = NESSUN_VALORE;  // the last Y added, as added

    // The points: point number s (counted from the first since the last
    // rebuild) lives at slot s - base, less capienza when that is beyond the
    // ring. Kept: inizio <= s < fine.
    qint64 capienza = 5000;
    // The X column may be shared by variables filled together (AggiungiRecord):
    // it is copied before a variable writes to it alone.
    std::shared_ptr<std::vector<double>> colonnaX = std::make_shared<std::vector<double>>();
    std::vector<double> y;
    // Or, when set, the points as recorded (inizio 0, base 0, no ring turn):
    // colonnaX and y are then empty. A point added to it copies them out.
    std::shared_ptr<const Registrazione> registrazione;
    int indice = 0;  // this variable's number in a record
    // The run of records last read (see Registrazione::Record). A variable is
    // read by one thread at a time.
    mutable size_t pezzo = 0;
    qint64 inizio = 0, fine = 0, base = 0;
    // Level L (1..livelli) at livello[L - 1]: block b at slot b & maschera[L - 1].
    int livelli = 0;
    std::array<std::vector<Nodo>, LIVELLI_MASSIMI> livello;
    std::array<qint64, LIVELLI_MASSIMI> maschera{};
    // The first point of each stretch of X that never decreases; the first
    // stretch may have started before inizio.
    std::deque<qint64> tratti;

    qint64 Slot(qint64 s) const {
        const qint64 k = s - base;
        return k >= capienza ? k - capienza : k;
    }
    double X(qint64 s) const {
        if (registrazione) return registrazione->X(s, pezzo);
        return (*colonnaX)[static_cast<size_t>(Slot(s))];
    }
    // The X column for a write of this variable alone.
    std::vector<double>& XPropria() {
        if (colonnaX.use_count() > 1) colonnaX = std::make_shared<std::vector<double>>(*colonnaX);
        return *colonnaX;
    }
    double Y(qint64 s) const {
        if (registrazione) return registrazione->Y(s, indice, pezzo);
        return y[static_cast<size_t>(Slot(s))];
    }
    // The recorded points copied into the store of points added one by one.
    void Copia() {
        if (!registrazione) return;
        const std::shared_ptr<const Registrazione> r = std::move(registrazione);
        registrazione.reset();
        auto xs = std::make_shared<std::vector<double>>();
        xs->reserve(static_cast<size_t>(fine));
        y.clear();
        y.reserve(static_cast<size_t>(fine));
        for (qint64 s = 0; s < fine; ++s) {
            xs->push_back(r->X(s, pezzo));
            y.push_back(r->Y(s, indice, pezzo));
        }
        colonnaX = std::move(xs);
    }
    const Nodo& N(int liv, qint64 b) const { return livello[static_cast<size_t>(liv - 1)][static_cast<size_t>(b & maschera[static_cast<size_t>(liv - 1)])]; }
    qint64 Quanti() const { return fine - inizio; }

    // The first and the end point of stretch k (0-based among those kept).
    qint64 InizioTratto(size_t k) const { return std::max(tratti[k], inizio); }
    qint64 FineTratto(size_t k) const { return k + 1 < tratti.size() ? tratti[k + 1] : fine; }

    void Prepara(qint64 nuovaCapienza) {
        capienza = std::max<qint64>(1, nuovaCapienza);
        registrazione.reset();
        colonnaX = std::make_shared<std::vector<double>>();
        y.clear();
        y.shrink_to_fit();
        inizio = fine = base = 0;
        tratti.clear();
        livelli = 0;
        for (int l = 1; l <= LIVELLI_MASSIMI && (qint64(1) << BitBlocco(l)) <= capienza; ++l) {
            livelli = l;
            // Blocks that may overlap the kept points, and two to spare, as a power of two.
            const qint64 blocchi = (capienza >> BitBlocco(l)) + 3;
            qint64 p = 1;
            while (p < blocchi) p <<= 1;
            maschera[static_cast<size_t>(l - 1)] = p - 1;
        }
        for (auto& v : livello) {
            v.clear();
            v.shrink_to_fit();
        }
    }

    // Appends a point (x finite, y finite or NaN).
    void Aggiungi(double px, double py) {
        Copia();
        if (Quanti() == capienza) {
            // The oldest goes.
            ++inizio;
            if (inizio - base >= capienza) base += capienza;
            while (tratti.size() >= 2 && tratti[1] <= inizio) tratti.pop_front();
            if (Quanti() == 0) tratti.clear();
        }
        const qint64 s = fine;
        if (Quanti() == 0 || px < X(s - 1)) tratti.push_back(s);
        const qint64 slot = Slot(s);
        std::vector<double>& x = XPropria();
        if (slot == static_cast<qint64>(x.size())) {
            if (x.size() == x.capacity()) {
                // Grow geometrically, never beyond the ring.
                const size_t nuova = static_cast<size_t>(std::min<qint64>(capienza, std::max<qint64>(1024, qint64(x.capacity()) * 2)));
                x.reserve(nuova);
                y.reserve(nuova);
            }
            x.push_back(px);
            y.push_back(py);
        } else {
            x[static_cast<size_t>(slot)] = px;
            y[static_cast<size_t>(slot)] = py;
        }
        fine = s + 1;
        ChiudiBlocchi();
    }

    // The summary blocks that the point before `fine` completes; a leaf
    // (level 1) given by the caller is taken as it is.
    void ChiudiBlocchi(const Nodo* foglia = nullptr) {
        for (int l = 1; l <= livelli; ++l) {
            const int bit = BitBlocco(l);
            if ((fine & ((qint64(1) << bit) - 1)) != 0) break;
            const qint64 b = (fine >> bit) - 1;
            Nodo n;
            if (l == 1) {
                if (foglia)
                    n = *foglia;
                else
                    for (qint64 k = fine - FOGLIA; k < fine; ++k) n.AggiungiY(Y(k));
            } else {
                const qint64 primo = (b << BIT_RAMO);
                for (qint64 k = primo; k < primo + RAMO; ++k) n.Aggiungi(N(l - 1, k));
            }
            auto& v = livello[static_cast<size_t>(l - 1)];
            const size_t slotNodo = static_cast<size_t>(b & maschera[static_cast<size_t>(l - 1)]);
            if (slotNodo >= v.size())
                v.resize(std::min<size_t>(size_t(maschera[static_cast<size_t>(l - 1)]) + 1, std::max(slotNodo + 1, v.size() * 2)));
            v[slotNodo] = n;
        }
    }

    // Calls f(xs, ys, count) for the points [lo, hi) in runs of adjacent slots.
    template <typename F>
    void PerSegmenti(qint64 lo, qint64 hi, F&& f) const {
        while (lo < hi) {
            const qint64 slot = Slot(lo);
            const qint64 n = std::min(hi - lo, capienza - slot);
            f(colonnaX->data() + slot, y.data() + slot, n);
            lo += n;
        }
    }

    // The finite Y values of the points [lo, hi) (kept points only).
    Nodo Riassunto(qint64 lo, qint64 hi) const {
        Nodo r;
        auto grezzi = [&](qint64 a, qint64 b) {
            if (registrazione) {
                for (qint64 k = a; k < b; ++k) r.AggiungiY(Y(k));
                return;
            }
            PerSegmenti(a, b, [&](const double*, const double* ys, qint64 n) {
                // Without branches, in four lanes: a gap (NaN) fails every
                // comparison, so it moves no extreme and adds nothing.
                double mn[4] = {r.minimo, r.minimo, r.minimo, r.minimo};
                double mx[4] = {r.massimo, r.massimo, r.massimo, r.massimo};
                double somma[4] = {0, 0, 0, 0};
                qint64 finiti[4] = {0, 0, 0, 0};
                qint64 i = 0;
                for (; i + 4 <= n; i += 4)
                    for (int k = 0; k < 4; ++k) {
                        const double v = ys[i + k];
                        const bool f = v == v;
                        mn[k] = v < mn[k] ? v : mn[k];
                        mx[k] = v > mx[k] ? v : mx[k];
                        somma[k] += f ? v : 0.0;
                        finiti[k] += f;
                    }
                for (; i < n; ++i) {
                    const double v = ys[i];
                    const bool f = v == v;
                    mn[0] = v < mn[0] ? v : mn[0];
                    mx[0] = v > mx[0] ? v : mx[0];
                    somma[0] += f ? v : 0.0;
                    finiti[0] += f;
                }
                r.minimo = std::min({mn[0], mn[1], mn[2], mn[3]});
                r.massimo = std::max({mx[0], mx[1], mx[2], mx[3]});
                r.somma += (somma[0] + somma[1]) + (somma[2] + somma[3]);
                r.finiti += finiti[0] + finiti[1] + finiti[2] + finiti[3];
            });
        };
        if (livelli == 0 || hi - lo < 2 * FOGLIA) {
            grezzi(lo, hi);
            return r;
        }
        qint64 a = (lo + FOGLIA - 1) >> BIT_FOGLIA, b = hi >> BIT_FOGLIA;  // whole level-1 blocks
        grezzi(lo, a << BIT_FOGLIA);
        grezzi(b << BIT_FOGLIA, hi);
        for (int l = 1; a < b; ++l) {
            if (l == livelli || b - a < 2 * RAMO) {
                for (qint64 k = a; k < b; ++k) r.Aggiungi(N(l, k));
                break;
            }
            const qint64 a2 = (a + RAMO - 1) >> BIT_RAMO, b2 = b >> BIT_RAMO;
            for (qint64 k = a; k < (a2 << BIT_RAMO); ++k) r.Aggiungi(N(l, k));
            for (qint64 k = b2 << BIT_RAMO; k < b; ++k) r.Aggiungi(N(l, k));
            a = a2;
            b = b2;
        }
        return r;
    }

    // The first point of [lo, hi) with a finite Y, or hi.
    qint64 PrimoFinito(qint64 lo, qint64 hi) const {
        qint64 s = lo;
        while (s < hi) {
            if ((s & (FOGLIA - 1)) == 0 && livelli > 0) {
                // Skip the largest empty block that starts here and lies inside.
                int salto = 0;
                for (int l = livelli; l >= 1; --l) {
                    const int bit = BitBlocco(l);
                    if ((s & ((qint64(1) << bit) - 1)) == 0 && s + (qint64(1) << bit) <= hi && N(l, s >> bit).finiti == 0) {
                        salto = bit;
                        break;
                    }
                }
                if (salto) {
                    s += qint64(1) << salto;
                    continue;
                }
            }
            if (Y(s) == Y(s)) return s;
            ++s;
        }
        return hi;
    }

    // The last point of [lo, hi) with a finite Y, or lo - 1.
    qint64 UltimoFinito(qint64 lo, qint64 hi) const {
        qint64 e = hi;  // the points before e are left to look at
        while (e > lo) {
            if ((e & (FOGLIA - 1)) == 0 && livelli > 0) {
                int salto = 0;
                for (int l = livelli; l >= 1; --l) {
                    const int bit = BitBlocco(l);
                    if ((e & ((qint64(1) << bit) - 1)) == 0 && e - (qint64(1) << bit) >= lo &&
                        N(l, (e >> bit) - 1).finiti == 0) {
                        salto = bit;
                        break;
                    }
                }
                if (salto) {
                    e -= qint64(1) << salto;
                    continue;
                }
            }
            if (Y(e - 1) == Y(e - 1)) return e - 1;
            --e;
        }
        return lo - 1;
    }

    // The first point of [lo, hi) whose X is at least v (the X of [lo, hi)
    // never decreases), or hi. From lo outwards: a guess by proportion, then
    // doubling steps, then halving.
    qint64 PrimoAlmeno(qint64 lo, qint64 hi, double v) const {
        if (lo >= hi || !(X(lo) < v)) return lo;
        if (!(X(hi - 1) >= v)) return hi;
        // X(lo) < v <= X(hi - 1): the answer is in (lo, hi - 1].
        qint64 a = lo, b = hi - 1;  // X(a) < v <= X(b)
        const double xa = X(a), xb = X(b);
        if (xb > xa) {
            const double f = (v - xa) / (xb - xa);
            qint64 g = a + static_cast<qint64>(f * static_cast<double>(b - a));
            g = std::clamp(g, a + 1, b);
            // Gallop from the guess towards the answer.
            if (X(g) < v) {
                a = g;
                for (qint64 passo = 1; a + passo < b; passo *= 2) {
                    if (X(a + passo) >= v) {
                        b = a + passo;
                        break;
                    }
                    a += passo;
                }
            } else {
                b = g;
                for (qint64 passo = 1; b - passo > a; passo *= 2) {
                    if (X(b - passo) < v) {
                        a = b - passo;
                        break;
                    }
                    b -= passo;
                }
            }
        }
        while (b - a > 1) {
            const qint64 m = a + (b - a) / 2;
            if (X(m) < v)
                a = m;
            else
                b = m;
        }
        return b;
    }
};

// The column of X among `n` columns of [x0, x1) (x inside it).
int ColonnaDi(double x0, double x1, int n, double x) {
    int c = static_cast<int>(std::floor((x - x0) / (x1 - x0) * n));
    c = std::clamp(c, 0, n - 1);
    while (c > 0 && x < GraficoTrend::Confine(x0, x1, n, c)) --c;
    while (c < n - 1 && x >= GraficoTrend::Confine(x0, x1, n, c + 1)) ++c;
    return c;
}

// Fills a column from the points [i, e) of one stretch.
void RiempiColonna(const Serie& s, qint64 i, qint64 e, GraficoTrend::Colonna& c) {
    c.quanti = e - i;
    const Nodo n = s.Riassunto(i, e);
    if (n.finiti == 0) {
        c.interruzioneInizio = c.interruzioneFine = true;
        return;
    }
    c.minimo = n.minimo;
    c.massimo = n.massimo;
    if (n.finiti == e - i) {
        c.primo = s.Y(i);
        c.ultimo = s.Y(e - 1);
        return;
    }
    const qint64 f = s.PrimoFinito(i, e), l = s.UltimoFinito(i, e);
    c.primo = s.Y(f);
    c.ultimo = s.Y(l);
    c.interruzioneInizio = f > i;
    c.interruzioneFine = l < e - 1;
}

// The columns of stretch k of a series in [x0, x1); false when the stretch
// has nothing to draw there.
bool ColonneTratto(const Serie& s, size_t k, double x0, double x1, int n, GraficoTrend::TrattoColonne& t) {
    t.colonne.clear();
    t.haPrima = t.haDopo = false;
    t.xPrima = t.yPrima = t.xDopo = t.yDopo = NESSUN_VALORE;
    const qint64 a = s.InizioTratto(k), z = s.FineTratto(k);
    if (a >= z) return false;
    // Outside the range altogether: the stretch ends before x0 or starts at or after x1.
    if (s.X(z - 1) < x0 || s.X(a) >= x1) return false;
    const qint64 i0 = s.PrimoAlmeno(a, z, x0), iN = s.PrimoAlmeno(i0, z, x1);
    if (i0 > a) {
        t.haPrima = true;
        t.xPrima = s.X(i0 - 1);
        t.yPrima = s.Y(i0 - 1);
    }
    if (iN < z) {
        t.haDopo = true;
        t.xDopo = s.X(iN);
        t.yDopo = s.Y(iN);
    }
    t.colonne.reserve(static_cast<size_t>(std::min<qint64>(n, iN - i0)));
    qint64 i = i0;
    while (i < iN) {
        const int c = ColonnaDi(x0, x1, n, s.X(i));
        // The column's end: a few steps for sparse points, a search for dense ones.
        qint64 e = i + 1;
        if (c == n - 1) {
            e = iN;
        } else {
            const double confine = GraficoTrend::Confine(x0, x1, n, c + 1);
            for (int passi = 0; e < iN && s.X(e) < confine; ++e)
                if (++passi == 8) {
                    e = s.PrimoAlmeno(e, iN, confine);
                    break;
                }
        }
        GraficoTrend::Colonna col;
        col.indice = c;
        RiempiColonna(s, i, e, col);
        t.colonne.push_back(col);
        i = e;
    }
    return !t.colonne.empty() || (t.haPrima && t.haDopo);
}

// Column a takes in column b, which holds later points.
void Unisci(GraficoTrend::Colonna& a, const GraficoTrend::Colonna& b) {
    if (b.quanti == 0) return;
    const bool aFiniti = !std::isnan(a.minimo);
    if (std::isnan(b.minimo)) {
        // Only gaps.
        if (!aFiniti) a.interruzioneInizio = true;
        a.interruzioneFine = true;
    } else {
        if (!aFiniti) {
            a.primo = b.primo;
            a.interruzioneInizio = a.interruzioneInizio || b.interruzioneInizio;
            a.minimo = b.minimo;
            a.massimo = b.massimo;
        } else {
            a.minimo = std::min(a.minimo, b.minimo);
            a.massimo = std::max(a.massimo, b.massimo);
        }
        a.ultimo = b.ultimo;
        a.interruzioneFine = b.interruzioneFine;
    }
    a.quanti += b.quanti;
}

bool Uguali(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace grafico_trend_interno

using namespace grafico_trend_interno;

struct GraficoTrend::Dati {
    std::vector<std::unique_ptr<Serie>> variabili;
    qint64 capienza = 5000;
    double cursore = NESSUN_VALORE;
    // The view: the greatest X added (the newest point's, unless the clock
    // went back), whether the view follows it, and
    // the view the chart last set (a different one was set by the caller).
    double ultimoX = NESSUN_VALORE;
    bool segue = true;
    double vistaMin = 0.0, vistaMax = 1.0;

    Serie* Variabile(int i) const {
        if (i < 0 || i >= static_cast<int>(variabili.size())) return nullptr;
        return variabili[static_cast<size_t>(i)].get();
    }
};

GraficoTrend::GraficoTrend() : d_(std::make_unique<Dati>()) {
    setVarNum(12);
    const quint32 colori[] = {255, 16711680, 65280};
    for (int i = 0; i < 3; ++i) d_->variabili[static_cast<size_t>(i)]->colore = colori[i];
}

GraficoTrend::~GraficoTrend() = default;

int GraficoTrend::VarNum() const { return static_cast<int>(d_->variabili.size()); }
void GraficoTrend::setVarNum(int n) {
    n = std::clamp(n, 0, MASSIMO_VARIABILI);
    if (n == VarNum()) return;
    while (static_cast<int>(d_->variabili.size()) > n) d_->variabili.pop_back();
    while (static_cast<int>(d_->variabili.size()) < n) {
        auto s = std::make_unique<Serie>();
        s->Prepara(d_->capienza);
        d_->variabili.push_back(std::move(s));
    }
    Modificato();
}

#define VARIABILE_CORRENTE d_->Variabile(VarIndex)

quint32 GraficoTrend::VarLineColor() const {
    auto* v = VARIABILE_CORRENTE;
    return v ? v->colore : 0;
}
void GraficoTrend::setVarLineColor(quint32 colore) {
    if (auto* v = VARIABILE_CORRENTE; v && v->colore != colore) {
        v->colore = colore;
        Modificato();
    }
}
int GraficoTrend::VarLineWidth() const {
    auto* v = VARIABILE_CORRENTE;
    return v ? v->larghezza : 0;
}
void GraficoTrend::setVarLineWidth(int larghezza) {
    if (auto* v = VARIABILE_CORRENTE; v && v->larghezza != larghezza) {
        v->larghezza = larghezza;
        Modificato();
    }
}
bool GraficoTrend::VarVisible() const {
    auto* v = VARIABILE_CORRENTE;
    return v && v->visibile;
}
void GraficoTrend::setVarVisible(bool visibile) {
    if (auto* v = VARIABILE_CORRENTE; v && v->visibile != visibile) {
        v->visibile = visibile;
        Modificato();
    }
}
int GraficoTrend::VarHighlight() const {
    auto* v = VARIABILE_CORRENTE;
    return v ? v->evidenza : 0;
}
void GraficoTrend::setVarHighlight(int evidenza) {
    if (auto* v = VARIABILE_CORRENTE; v && v->evidenza != evidenza) {
        v->evidenza = evidenza;
        Modificato();
    }
}
int GraficoTrend::VarHighlightWidth() const {
    auto* v = VARIABILE_CORRENTE;
    return v ? v->larghezzaEvidenza : 0;
}
void GraficoTrend::setVarHighlightWidth(int larghezza) {
    if (auto* v = VARIABILE_CORRENTE; v && v->larghezzaEvidenza != larghezza) {
        v->larghezzaEvidenza = larghezza;
        Modificato();
    }
}
double GraficoTrend::VarLastValue() const {
    auto* v = VARIABILE_CORRENTE;
    return v ? v->ultimo : NESSUN_VALORE;
}

GraficoTrend::StileVariabile GraficoTrend::Stile(int variabile) const {
    StileVariabile r;
    if (auto* v = d_->Variabile(variabile)) {
        r.colore = v->colore;
        r.larghezza = v->larghezza;
        r.visibile = v->visibile;
        r.evidenza = v->evidenza;
        r.larghezzaEvidenza = v->larghezzaEvidenza;
    }
    return r;
}

double GraficoTrend::StatMax() const {
    auto* v = VARIABILE_CORRENTE;
    if (!v) return NESSUN_VALORE;
    const Nodo n = v->Riassunto(v->inizio, v->fine);
    return n.finiti ? n.massimo : NESSUN_VALORE;
}
double GraficoTrend::StatMin() const {
    auto* v = VARIABILE_CORRENTE;
    if (!v) return NESSUN_VALORE;
    const Nodo n = v->Riassunto(v->inizio, v->fine);
    return n.finiti ? n.minimo : NESSUN_VALORE;
}
double GraficoTrend::StatMean() const {
    auto* v = VARIABILE_CORRENTE;
    if (!v) return NESSUN_VALORE;
    const Nodo n = v->Riassunto(v->inizio, v->fine);
    return n.finiti ? n.somma / static_cast<double>(n.finiti) : NESSUN_VALORE;
}

int GraficoTrend::BufferSize() const { return static_cast<int>(d_->capienza); }
void GraficoTrend::setBufferSize(int n) {
    const qint64 nuova = std::max(1, n);
    if (nuova == d_->capienza) return;
    d_->capienza = nuova;
    for (auto& v : d_->variabili) {
        // The newest points that fit, in the new ring.
        const qint64 da = std::max(v->inizio, v->fine - nuova);
        std::vector<double> xs, ys;
        xs.reserve(static_cast<size_t>(v->fine - da));
        ys.reserve(static_cast<size_t>(v->fine - da));
        for (qint64 s = da; s < v->fine; ++s) {
            xs.push_back(v->X(s));
            ys.push_back(v->Y(s));
        }
        v->Prepara(nuova);
        for (size_t i = 0; i < xs.size(); ++i) v->Aggiungi(xs[i], ys[i]);
    }
    Modificato();
}

double GraficoTrend::CursorX() const { return d_->cursore; }
void GraficoTrend::PosizionaCursore(double x) {
    d_->cursore = x;
    Modificato();
    if (CursorMove) CursorMove();
}
double GraficoTrend::CursorValue(int variabile) const {
    auto* v = d_->Variabile(variabile);
    const double cx = d_->cursore;
    if (!v || std::isnan(cx)) return NESSUN_VALORE;
    qint64 migliore = -1;
    double xMigliore = -INFINITO;
    for (size_t k = 0; k < v->tratti.size(); ++k) {
        const qint64 a = v->InizioTratto(k), z = v->FineTratto(k);
        if (a >= z || v->X(a) > cx) continue;
        // The last point of the stretch at or before cx.
        qint64 lo = a, hi = z;  // X(lo) <= cx; the answer in [lo, hi)
        while (hi - lo > 1) {
            const qint64 m = lo + (hi - lo) / 2;
            if (v->X(m) <= cx)
                lo = m;
            else
                hi = m;
        }
        if (v->X(lo) >= xMigliore) {
            xMigliore = v->X(lo);
            migliore = lo;
        }
    }
    return migliore < 0 ? NESSUN_VALORE : v->Y(migliore);
}

void GraficoTrend::Segui(double x) {
    const double a = XDisplayMin, b = XDisplayMax;
    if (!Uguali(a, d_->vistaMin) || !Uguali(b, d_->vistaMax)) {
        // The caller moved the view: follow if its end holds the newest point.
        d_->segue = std::isnan(d_->ultimoX) || !(d_->ultimoX > b);
        d_->vistaMin = a;
        d_->vistaMax = b;
    }
    if (!d_->segue || !(std::isfinite(x)) || x <= b) return;
    double larghezza = b - a;
    if (!std::isfinite(larghezza) || !(larghezza > 0)) {
        const double span = XSpan;
        larghezza = std::isfinite(span) && span > 0 ? span : 1.0;
    }
    const double nuovoMin = x - larghezza, nuovoMax = x;
    const double spostamento = std::isfinite(b) ? nuovoMax - b : 0.0;
    const double xMin = XMin, xMax = XMax;
    XMin = std::isfinite(xMin) ? std::min(xMin + spostamento, nuovoMin) : nuovoMin;
    XMax = std::isfinite(xMax) ? std::max(xMax, nuovoMax) : nuovoMax;
    XDisplayMin = nuovoMin;
    XDisplayMax = nuovoMax;
    d_->vistaMin = nuovoMin;
    d_->vistaMax = nuovoMax;
}

void GraficoTrend::AddPoint(int variabile, double x, double y) {
    auto* v = d_->Variabile(variabile);
    if (!v) return;
    v->ultimo = y;
    if (!std::isfinite(y)) y = NESSUN_VALORE;
    if (!std::isfinite(x)) {
        // Kept as a gap where the line stands.
        if (v->Quanti())
            x = v->X(v->fine - 1);
        else if (std::isfinite(d_->ultimoX))
            x = d_->ultimoX;
        else
            x = std::isfinite(static_cast<double>(XDisplayMax)) ? static_cast<double>(XDisplayMax) : 0.0;
        y = NESSUN_VALORE;
    }
    v->Aggiungi(x, y);
    DopoAggiunta(x, true);
}

void GraficoTrend::DopoAggiunta(double ultimo, bool fuoriVistaFerma) {
    if (std::isnan(ultimo)) return;
    if (!AutoRedraw) {
        // A load: its points beyond the view's end leave the view where the loader put it.
        if (ultimo > XDisplayMax) {
            d_->segue = false;
            d_->vistaMin = XDisplayMin;
            d_->vistaMax = XDisplayMax;
        }
    } else if (!Paused) {
        Segui(ultimo);
    }
    if (std::isnan(d_->ultimoX) || ultimo > d_->ultimoX) d_->ultimoX = ultimo;
    if (!AutoRedraw) return;
    // A point outside the frozen view changes nothing shown.
    if (fuoriVistaFerma && Paused && !(ultimo >= XDisplayMin && ultimo <= XDisplayMax)) return;
    Modificato();
}

void GraficoTrend::AggiungiRecord(const std::vector<BloccoRecord>& blocchi, double daX, double aX) {
    int variabili = 0;
    qint64 totale = 0;
    for (const BloccoRecord& b : blocchi) {
        if (!b.dati || b.quanti <= 0 || b.passo < 8 + 4 * qint64(std::max(0, b.valori))) continue;
        variabili = std::max(variabili, b.valori);
        totale += b.quanti;
    }
    variabili = std::min(variabili, VarNum());
    if (variabili <= 0 || totale == 0) return;
    auto preso = [&](double x) { return !(x < daX) && !(x > aX); };  // NaN bounds take all

    // The view and the redraw after points up to X ultimo were added.
    auto fineAggiunta = [this](double ultimo) { DopoAggiunta(ultimo, false); };
    // The records kept as recorded; the greatest X.
    auto registra = [&]() -> double {
    auto reg = std::make_shared<Registrazione>();
    qint64 totale = 0;
    for (const BloccoRecord& b : blocchi) {
        if (!b.dati || b.quanti <= 0 || b.passo < 8 + 4 * qint64(std::max(0, b.valori))) continue;
        totale += b.quanti;
        reg->bytes.push_back(b.bytes);
    }
    reg->mancanti.resize(static_cast<size_t>(variabili));
    std::vector<qint64> inizi;

    // The leaf under way of every variable: extremes, sum and count of its
    // finite values, four variables at a time where the machine allows.
    const int gruppi = variabili / 4;
    std::vector<Nodo> resto(static_cast<size_t>(variabili));
#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const __m128 zero = _mm_setzero_ps();
    const __m128 piuInf = _mm_set1_ps(std::numeric_limits<float>::infinity());
    const __m128 menoInf = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    struct Gruppo {
        __m128 mn, mx;
        __m128d sommaBassa, sommaAlta;
        __m128i finiti;
    };
    std::vector<Gruppo> g(static_cast<size_t>(gruppi));
    auto azzera = [&] {
        for (Gruppo& x : g) x = {piuInf, menoInf, _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_si128()};
        for (Nodo& n : resto) n = Nodo();
    };
    auto nodo = [&](int v) {
        if (v >= gruppi * 4) return resto[static_cast<size_t>(v)];
        const Gruppo& x = g[static_cast<size_t>(v / 4)];
        alignas(16) float mn[4], mx[4];
        alignas(16) double sb[2], sa[2];
        alignas(16) qint32 f[4];
        _mm_store_ps(mn, x.mn);
        _mm_store_ps(mx, x.mx);
        _mm_store_pd(sb, x.sommaBassa);
        _mm_store_pd(sa, x.sommaAlta);
        _mm_store_si128(reinterpret_cast<__m128i*>(f), x.finiti);
        const int k = v % 4;
        Nodo n;
        n.finiti = f[k];
        if (n.finiti) {
            n.minimo = mn[k];
            n.massimo = mx[k];
            n.somma = k < 2 ? sb[k] : sa[k - 2];
        }
        return n;
    };
    const int vettoriali = gruppi * 4;
#else
    auto azzera = [&] {
        for (Nodo& n : resto) n = Nodo();
    };
    auto nodo = [&](int v) { return resto[static_cast<size_t>(v)]; };
    const int vettoriali = 0;
#endif
    azzera();
    // The summary's levels sized once for all the records.
    for (int v = 0; v < variabili; ++v) {
        Serie* s = d_->Variabile(v);
        for (int l = 1; l <= s->livelli; ++l) {
            auto& nodi = s->livello[static_cast<size_t>(l - 1)];
            const size_t servono = std::min<size_t>(size_t(s->maschera[static_cast<size_t>(l - 1)]) + 1,
                                                    size_t(totale >> BitBlocco(l)) + 1);
            if (nodi.size() < servono) nodi.resize(servono);
        }
    }
    auto chiudiFoglia = [&](qint64 fine) {
        for (int v = 0; v < variabili; ++v) {
            Serie* s = d_->Variabile(v);
            const Nodo n = nodo(v);
            s->fine = fine;
            s->ChiudiBlocchi(&n);
        }
        azzera();
    };

    qint64 punto = 0;
    double precedente = NESSUN_VALORE, ultimo = NESSUN_VALORE;
    for (const BloccoRecord& b : blocchi) {
        if (!b.dati || b.quanti <= 0 || b.passo < 8 + 4 * qint64(std::max(0, b.valori))) continue;
        const int valori = std::min(b.valori, variabili);
        const int vettori = std::min(valori, vettoriali) / 4;
        const char* r = b.dati;
        for (qint64 k = 0; k < b.quanti; ++k, r += b.passo) {
            double x = XRecord(r);
            if (!preso(x)) continue;
            const bool lacuna = !std::isfinite(x);
            if (lacuna) {
                // Kept as a gap where the line stands.
                x = std::isfinite(precedente) ? precedente
                    : std::isfinite(d_->ultimoX) ? d_->ultimoX
                    : std::isfinite(static_cast<double>(XDisplayMax)) ? static_cast<double>(XDisplayMax) : 0.0;
                reg->lacune.emplace_back(punto, x);
            }
            if (punto == 0 || x < precedente) inizi.push_back(punto);
            auto& pezzi = reg->pezzi;
            if (pezzi.empty() || pezzi.back().passo != b.passo ||
                pezzi.back().dati + pezzi.back().quanti * b.passo != r)
                pezzi.push_back({punto, 0, r, b.passo});
            ++pezzi.back().quanti;
            for (int v = valori; v < variabili; ++v) {
                auto& m = reg->mancanti[static_cast<size_t>(v)];
                if (!m.empty() && m.back().second == punto)
                    ++m.back().second;
                else
                    m.emplace_back(punto, punto + 1);
            }
            precedente = x;
            if (std::isnan(ultimo) || x > ultimo) ultimo = x;
            if (!lacuna) {
#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
                const float* y = reinterpret_cast<const float*>(r + 8);
                for (int q = 0; q < vettori; ++q) {
                    Gruppo& a = g[static_cast<size_t>(q)];
                    const __m128 v = _mm_loadu_ps(y + 4 * q);
                    // Finite: v - v is 0 (NaN for NaN and the infinities).
                    const __m128 finito = _mm_cmpeq_ps(_mm_sub_ps(v, v), zero);
                    const __m128 valido = _mm_and_ps(finito, v);
                    a.mn = _mm_min_ps(a.mn, _mm_or_ps(valido, _mm_andnot_ps(finito, piuInf)));
                    a.mx = _mm_max_ps(a.mx, _mm_or_ps(valido, _mm_andnot_ps(finito, menoInf)));
                    a.sommaBassa = _mm_add_pd(a.sommaBassa, _mm_cvtps_pd(valido));
                    a.sommaAlta = _mm_add_pd(a.sommaAlta, _mm_cvtps_pd(_mm_movehl_ps(valido, valido)));
                    a.finiti = _mm_sub_epi32(a.finiti, _mm_castps_si128(finito));
                }
                for (int v = vettori * 4; v < valori; ++v) {
                    if (v < vettoriali) {
                        // A variable of a group this block has only in part.
                        const float f = SingolaRecord(r, v);
                        if (!std::isfinite(f)) continue;
                        Gruppo& a = g[static_cast<size_t>(v / 4)];
                        alignas(16) float mn[4], mx[4];
                        alignas(16) double sb[2], sa[2];
                        alignas(16) qint32 c[4];
                        _mm_store_ps(mn, a.mn);
                        _mm_store_ps(mx, a.mx);
                        _mm_store_pd(sb, a.sommaBassa);
                        _mm_store_pd(sa, a.sommaAlta);
                        _mm_store_si128(reinterpret_cast<__m128i*>(c), a.finiti);
                        const int l = v % 4;
                        mn[l] = std::min(mn[l], f);
                        mx[l] = std::max(mx[l], f);
                        (l < 2 ? sb[l] : sa[l - 2]) += f;
                        ++c[l];
                        a = {_mm_load_ps(mn), _mm_load_ps(mx), _mm_load_pd(sb), _mm_load_pd(sa),
                             _mm_load_si128(reinterpret_cast<const __m128i*>(c))};
                    } else {
                        resto[static_cast<size_t>(v)].AggiungiY(YRecord(r, v));
                    }
                }
#else
                for (int v = 0; v < valori; ++v) resto[static_cast<size_t>(v)].AggiungiY(YRecord(r, v));
#endif
            }
            ++punto;
            if ((punto & (FOGLIA - 1)) == 0) chiudiFoglia(punto);
        }
    }
    if (punto == 0) return NESSUN_VALORE;
    for (int v = 0; v < variabili; ++v) {
        Serie* s = d_->Variabile(v);
        s->registrazione = reg;
        s->indice = v;
        s->colonnaX = std::make_shared<std::vector<double>>();
        s->y.clear();
        s->inizio = s->base = 0;
        s->fine = punto;
        s->tratti.assign(inizi.begin(), inizi.end());
        s->pezzo = 0;
        s->ultimo = reg->Y(punto - 1, v, s->pezzo);
    }
    return ultimo;
};

    // Kept as recorded when every block comes with its bytes and the chart is
    // empty with room for all: one pass over the records builds the point
    // list, the stretches and the summary of every variable together.
    bool tenuti = true;
    for (const BloccoRecord& b : blocchi) {
        if (!b.dati || b.quanti <= 0 || b.passo < 8 + 4 * qint64(std::max(0, b.valori))) continue;
        const char* inizio = b.bytes.constData();
        tenuti = tenuti && inizio && b.dati >= inizio && b.quanti * b.passo <= b.bytes.size() - (b.dati - inizio);
    }
    for (int v = 0; v < variabili && tenuti; ++v) {
        const Serie* s = d_->Variabile(v);
        tenuti = s->fine == 0 && s->inizio == 0 && s->base == 0 && s->capienza >= totale;
    }
    if (tenuti) {
        fineAggiunta(registra());
        return;
    }
    // The records taken, in order.
    std::vector<std::pair<const char*, int>> record;
    record.reserve(static_cast<size_t>(totale));
    for (const BloccoRecord& b : blocchi) {
        if (!b.dati || b.quanti <= 0 || b.passo < 8 + 4 * qint64(std::max(0, b.valori))) continue;
        const char* r = b.dati;
        for (qint64 k = 0; k < b.quanti; ++k, r += b.passo)
            if (preso(XRecord(r))) record.emplace_back(r, std::min(b.valori, variabili));
    }
    if (record.empty()) return;
    const qint64 n = static_cast<qint64>(record.size());

    // At once only when the variables stand alike and nothing wraps round the ring.
    Serie* primo = d_->Variabile(0);
    bool vuote = true, uguali = true;
    for (int v = 0; v < variabili; ++v) {
        const Serie* s = d_->Variabile(v);
        vuote = vuote && s->fine == 0 && s->inizio == 0 && s->base == 0;
        uguali = uguali && s->colonnaX == primo->colonnaX && s->inizio == primo->inizio && s->fine == primo->fine &&
                 s->base == primo->base && s->capienza == primo->capienza;
    }
    const bool insieme = (vuote || (uguali && primo->Slot(primo->fine) == qint64(primo->colonnaX->size()))) &&
                         primo->Quanti() + n <= primo->capienza && primo->Slot(primo->fine) + n <= primo->capienza;
    double ultimo = NESSUN_VALORE;
    if (!insieme) {
        const bool ridisegna = AutoRedraw;
        AutoRedraw = false;
        for (const auto& [r, valori] : record) {
            const double x = XRecord(r);
            for (int v = 0; v < variabili; ++v) AddPoint(v, x, v < valori ? YRecord(r, v) : NESSUN_VALORE);
        }
        AutoRedraw = ridisegna;
        ultimo = d_->ultimoX;
    } else {
        auto colonna = vuote ? std::make_shared<std::vector<double>>() : primo->colonnaX;
        colonna->reserve(colonna->size() + static_cast<size_t>(n));
        for (int v = 0; v < variabili; ++v) {
            Serie* s = d_->Variabile(v);
            s->colonnaX = colonna;
            s->y.reserve(s->y.size() + static_cast<size_t>(n));
        }
        double precedente = primo->Quanti() ? primo->X(primo->fine - 1) : NESSUN_VALORE;
        std::array<bool, FOGLIA> lacuna{};
        qint64 k = 0;
        while (k < n) {
            // One summary leaf at a time: its records stay in the cache for every variable.
            const qint64 inizioPezzo = primo->fine;
            const qint64 lunghezza = std::min(n - k, FOGLIA - (inizioPezzo & (FOGLIA - 1)));
            for (qint64 j = 0; j < lunghezza; ++j) {
                double x = XRecord(record[static_cast<size_t>(k + j)].first);
                lacuna[static_cast<size_t>(j)] = !std::isfinite(x);
                if (lacuna[static_cast<size_t>(j)]) {
                    // Kept as a gap where the line stands.
                    x = std::isfinite(precedente) ? precedente
                        : std::isfinite(d_->ultimoX) ? d_->ultimoX
                        : std::isfinite(static_cast<double>(XDisplayMax)) ? static_cast<double>(XDisplayMax) : 0.0;
                }
                const qint64 s = inizioPezzo + j;
                if (s == primo->inizio || x < precedente)
                    for (int v = 0; v < variabili; ++v) d_->Variabile(v)->tratti.push_back(s);
                colonna->push_back(x);
                precedente = x;
                if (std::isnan(ultimo) || x > ultimo) ultimo = x;
            }
            for (int v = 0; v < variabili; ++v) {
                Serie* s = d_->Variabile(v);
                double y = NESSUN_VALORE;
                for (qint64 j = 0; j < lunghezza; ++j) {
                    const auto& [r, valori] = record[static_cast<size_t>(k + j)];
                    y = v < valori && !lacuna[static_cast<size_t>(j)] ? YRecord(r, v) : NESSUN_VALORE;
                    s->y.push_back(y);
                }
                s->ultimo = y;
                s->fine = inizioPezzo + lunghezza;
                if ((s->fine & (FOGLIA - 1)) == 0) s->ChiudiBlocchi();
            }
            k += lunghezza;
        }
    }
    fineAggiunta(ultimo);
}

void GraficoTrend::Clear() {
    for (auto& v : d_->variabili) {
        v->inizio = v->fine = v->base = 0;
        v->registrazione.reset();
        v->colonnaX = std::make_shared<std::vector<double>>();
        v->y.clear();
        v->tratti.clear();
        v->ultimo = NESSUN_VALORE;
    }
    d_->ultimoX = NESSUN_VALORE;
    d_->segue = true;
    d_->vistaMin = XDisplayMin;
    d_->vistaMax = XDisplayMax;
    Modificato();
}

void GraficoTrend::Refresh() {
    if (AutoRedraw && !Paused && std::isfinite(d_->ultimoX)) Segui(d_->ultimoX);
    Modificato();
}

void GraficoTrend::SetXRange(double inizio, double fine) {
    XDisplayMin = inizio;
    XDisplayMax = fine;
    d_->vistaMin = inizio;
    d_->vistaMax = fine;
    d_->segue = std::isnan(d_->ultimoX) || !(d_->ultimoX > fine);
    Modificato();
}

void GraficoTrend::ColonnePerTratto(int variabile, double x0, double x1, int colonne,
                                    std::vector<TrattoColonne>& esito) const {
    size_t usati = 0;
    auto* v = d_->Variabile(variabile);
    if (v && colonne > 0 && x1 > x0 && std::isfinite(x0) && std::isfinite(x1)) {
        for (size_t k = 0; k < v->tratti.size(); ++k) {
            if (usati == esito.size()) esito.emplace_back();
            if (ColonneTratto(*v, k, x0, x1, colonne, esito[usati])) ++usati;
        }
    }
    // Drop the unused entries beyond, keeping the memory of those in use.
    esito.resize(usati);
}

std::vector<GraficoTrend::Colonna> GraficoTrend::Colonne(int variabile, double x0, double x1, int colonne) const {
    std::vector<Colonna> esito(static_cast<size_t>(std::max(0, colonne)));
    for (int c = 0; c < colonne; ++c) esito[static_cast<size_t>(c)].indice = c;
    std::vector<TrattoColonne> tratti;
    ColonnePerTratto(variabile, x0, x1, colonne, tratti);
    for (const auto& t : tratti)
        for (const auto& c : t.colonne) Unisci(esito[static_cast<size_t>(c.indice)], c);
    return esito;
}

qsizetype GraficoTrend::Punti(int variabile) const {
    auto* v = d_->Variabile(variabile);
    return v ? static_cast<qsizetype>(v->Quanti()) : 0;
}

qsizetype GraficoTrend::Tratti(int variabile) const {
    auto* v = d_->Variabile(variabile);
    return v ? static_cast<qsizetype>(v->tratti.size()) : 0;
}

double GraficoTrend::PuntoX(int variabile, qsizetype indice) const {
    auto* v = d_->Variabile(variabile);
    if (!v || indice < 0 || indice >= v->Quanti()) return NESSUN_VALORE;
    return v->X(v->inizio + indice);
}

double GraficoTrend::PuntoY(int variabile, qsizetype indice) const {
    auto* v = d_->Variabile(variabile);
    if (!v || indice < 0 || indice >= v->Quanti()) return NESSUN_VALORE;
    return v->Y(v->inizio + indice);
}

double GraficoTrend::UltimoX() const { return d_->ultimoX; }

// --- dates and labels ---------------------------------------------------------

QDateTime DataGiornoGrafico(double giorno) {
    // Day 0 of OLE dates; a negative date counts its days back and its time
    // of day forward, as OLE dates do.
    static const QDate GIORNO_ZERO(1899, 12, 30);
    constexpr qint64 MS_AL_GIORNO = 86400000;
    if (!std::isfinite(giorno) || std::fabs(giorno) > 3.0e6) return QDateTime();
    qint64 giorni = static_cast<qint64>(std::trunc(giorno));
    qint64 ms = std::llround(std::fabs(giorno - static_cast<double>(giorni)) * MS_AL_GIORNO);
    if (ms >= MS_AL_GIORNO) {
        ++giorni;
        ms -= MS_AL_GIORNO;
    }
    return QDateTime(GIORNO_ZERO.addDays(giorni), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

namespace grafico_trend_interno {

QString Due(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// A date picture as the configuration files write it.
QString FormatoImmagineData(const QDateTime& dt, const QString& f) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    const QLocale l;
    const bool ampm = f.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive) ||
                      f.contains(QLatin1String("A/P"), Qt::CaseInsensitive);
    // Tokens first, so that m can look at its neighbours.
    struct Pezzo {
        QChar c;  // the letter (lower case), 0 for literal text
        int n;
        QString testo;
    };
    std::vector<Pezzo> pezzi;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int fineTesto = f.indexOf(c, i + 1);
            const int z = fineTesto < 0 ? f.size() : fineTesto;
            pezzi.push_back({QChar(), 0, f.mid(i + 1, z - i - 1)});
            i = z + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < f.size()) {
            pezzi.push_back({QChar(), 0, QString(f[i + 1])});
            i += 2;
            continue;
        }
        if (f.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            pezzi.push_back({QLatin1Char('p'), 5, f.mid(i, 5)});
            i += 5;
            continue;
        }
        if (f.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            pezzi.push_back({QLatin1Char('p'), 3, f.mid(i, 3)});
            i += 3;
            continue;
        }
        const QChar b = c.toLower();
        if (b == QLatin1Char('d') || b == QLatin1Char('m') || b == QLatin1Char('y') || b == QLatin1Char('h') ||
            b == QLatin1Char('n') || b == QLatin1Char('s')) {
            int n = 1;
            while (i + n < f.size() && f[i + n].toLower() == b) ++n;
            pezzi.push_back({b, n, QString()});
            i += n;
            continue;
        }
        pezzi.push_back({QChar(), 0, QString(c)});
        ++i;
    }
    auto vicino = [&](size_t k, int passo) -> QChar {
        for (long j = long(k) + passo; j >= 0 && j < long(pezzi.size()); j += passo)
            if (!pezzi[size_t(j)].c.isNull()) return pezzi[size_t(j)].c;
        return QChar();
    };
    QString r;
    for (size_t k = 0; k < pezzi.size(); ++k) {
        const Pezzo& p = pezzi[k];
        const char c = p.c.isNull() ? 0 : p.c.toLatin1();
        switch (c) {
            case 0: r += p.testo; break;
            case 'd':
                if (p.n == 1) r += QString::number(d.day());
                else if (p.n == 2) r += Due(d.day());
                else if (p.n == 3) r += l.dayName(d.dayOfWeek(), QLocale::ShortFormat);
                else r += l.dayName(d.dayOfWeek(), QLocale::LongFormat);
                break;
            case 'm': {
                const bool minuti = p.n <= 2 && (vicino(k, -1) == QLatin1Char('h') || vicino(k, 1) == QLatin1Char('s'));
                if (minuti) r += p.n == 1 ? QString::number(t.minute()) : Due(t.minute());
                else if (p.n == 1) r += QString::number(d.month());
                else if (p.n == 2) r += Due(d.month());
                else if (p.n == 3) r += l.monthName(d.month(), QLocale::ShortFormat);
                else r += l.monthName(d.month(), QLocale::LongFormat);
                break;
            }
            case 'n': r += p.n == 1 ? QString::number(t.minute()) : Due(t.minute()); break;
            case 'y':
                if (p.n <= 2) r += Due(d.year() % 100);
                else r += QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
                break;
            case 'h': {
                int h = t.hour();
                if (ampm) h = h % 12 == 0 ? 12 : h % 12;
                r += p.n == 1 ? QString::number(h) : Due(h);
                break;
            }
            case 's': r += p.n == 1 ? QString::number(t.second()) : Due(t.second()); break;
            case 'p': {
                const bool pm = t.hour() >= 12;
                const bool minuscolo = p.testo[0].isLower();
                QString s = p.n == 5 ? (pm ? QStringLiteral("PM") : QStringLiteral("AM")) : (pm ? QStringLiteral("P") : QStringLiteral("A"));
                r += minuscolo ? s.toLower() : s;
                break;
            }
        }
    }
    return r;
}

}  // namespace grafico_trend_interno

QString FormattaDataGrafico(double giorno, const QString& formato) {
    const QDateTime dt = DataGiornoGrafico(giorno);
    if (!dt.isValid()) return QString();
    // Qt's picture (the system's short date and time formats) holds an
    // upper-case M or H outside quotes and AM/PM.
    QString lettere = formato;
    static const QRegularExpression tolti(QStringLiteral(R"("[^"]*"?|'[^']*'?|AM/PM|A/P)"),
                                          QRegularExpression::CaseInsensitiveOption);
    lettere.remove(tolti);
    if (lettere.contains(QLatin1Char('M')) || lettere.contains(QLatin1Char('H'))) return QLocale().toString(dt, formato);
    return FormatoImmagineData(dt, formato);
}

int DecimaliGrafico(const QString& formato) {
    if (formato == QLatin1String("0")) return 0;
    if (formato == QLatin1String("0.00")) return 2;
    if (formato == QLatin1String("0.000")) return 3;
    return 1;
}

QString FormattaValoreGrafico(double valore, const QString& formato) {
    if (!std::isfinite(valore)) return QString();
    return FormattaValore(valore, DecimaliGrafico(formato));
}
