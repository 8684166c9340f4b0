#include "platform/grafico_trend.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double NESSUN_VALORE = std::numeric_limits<double>::quiet_NaN();
}  // namespace

struct PuntoGrafico {
    double x;
    double y;
};

struct VariabileGrafico {
    quint32 colore = 0xFFFFFF;
    int larghezza = 1;
    bool visibile = true;
    int evidenza = 0;
    int larghezzaEvidenza = 3;
    std::vector<PuntoGrafico> punti;
    double ultimo = NESSUN_VALORE;
};

struct GraficoTrend::Dati {
    std::vector<VariabileGrafico> variabili;
    int capienza = 5000;
    double cursore = NESSUN_VALORE;
};

GraficoTrend::GraficoTrend() : d_(std::make_unique<Dati>()) {
    setVarNum(12);
    const quint32 colori[] = {255, 16711680, 65280};
    for (int i = 0; i < 3; ++i) d_->variabili[static_cast<size_t>(i)].colore = colori[i];
}

GraficoTrend::~GraficoTrend() = default;

int GraficoTrend::VarNum() const { return static_cast<int>(d_->variabili.size()); }
void GraficoTrend::setVarNum(int n) {
    d_->variabili.resize(static_cast<size_t>(std::max(0, n)));
    Modificato();
}

namespace {
VariabileGrafico* VariabileCorrente(std::vector<VariabileGrafico>& v, int indice) {
    if (indice < 0 || indice >= static_cast<int>(v.size())) return nullptr;
    return &v[static_cast<size_t>(indice)];
}
}  // namespace

#define VARIABILE_CORRENTE VariabileCorrente(d_->variabili, VarIndex)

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

double GraficoTrend::StatMax() const {
    auto* v = VARIABILE_CORRENTE;
    double m = NESSUN_VALORE;
    if (v)
        for (const auto& p : v->punti)
            if (std::isfinite(p.y) && !(p.y <= m)) m = p.y;
    return m;
}
double GraficoTrend::StatMin() const {
    auto* v = VARIABILE_CORRENTE;
    double m = NESSUN_VALORE;
    if (v)
        for (const auto& p : v->punti)
            if (std::isfinite(p.y) && !(p.y >= m)) m = p.y;
    return m;
}
double GraficoTrend::StatMean() const {
    auto* v = VARIABILE_CORRENTE;
    double somma = 0;
    qsizetype n = 0;
    if (v)
        for (const auto& p : v->punti)
            if (std::isfinite(p.y)) {
                somma += p.y;
                ++n;
            }
    return n ? somma / static_cast<double>(n) : NESSUN_VALORE;
}

int GraficoTrend::BufferSize() const { return d_->capienza; }
void GraficoTrend::setBufferSize(int n) { d_->capienza = std::max(1, n); }

double GraficoTrend::CursorX() const { return d_->cursore; }
void GraficoTrend::PosizionaCursore(double x) {
    d_->cursore = x;
    Modificato();
    if (CursorMove) CursorMove();
}
double GraficoTrend::CursorValue(int variabile) const {
    auto* v = VariabileCorrente(d_->variabili, variabile);
    if (!v || std::isnan(d_->cursore)) return NESSUN_VALORE;
    double y = NESSUN_VALORE;
    for (const auto& p : v->punti)
        if (p.x <= d_->cursore) y = p.y;
    return y;
}

void GraficoTrend::AddPoint(int variabile, double x, double y) {
    auto* v = VariabileCorrente(d_->variabili, variabile);
    if (!v) return;
    v->punti.push_back({x, y});
    v->ultimo = y;
    if (static_cast<qsizetype>(v->punti.size()) > d_->capienza) v->punti.erase(v->punti.begin());
    if (AutoRedraw) Modificato();
}

void GraficoTrend::Clear() {
    for (auto& v : d_->variabili) {
        v.punti.clear();
        v.ultimo = NESSUN_VALORE;
    }
    Modificato();
}

void GraficoTrend::Refresh() { Modificato(); }

void GraficoTrend::SetXRange(double inizio, double fine) {
    XDisplayMin = inizio;
    XDisplayMax = fine;
}

std::vector<GraficoTrend::Colonna> GraficoTrend::Colonne(int variabile, double x0, double x1, int colonne) const {
    std::vector<Colonna> esito(static_cast<size_t>(std::max(0, colonne)));
    auto* v = VariabileCorrente(d_->variabili, variabile);
    if (!v || colonne <= 0 || !(x1 > x0)) return esito;
    for (const auto& p : v->punti) {
        if (!(p.x >= x0 && p.x < x1) || !std::isfinite(p.y)) continue;
        auto& c = esito[static_cast<size_t>((p.x - x0) / (x1 - x0) * colonne)];
        if (std::isnan(c.primo)) c.primo = p.y;
        c.ultimo = p.y;
        if (!(p.y >= c.minimo)) c.minimo = p.y;
        if (!(p.y <= c.massimo)) c.massimo = p.y;
    }
    return esito;
}

qsizetype GraficoTrend::Punti(int variabile) const {
    auto* v = VariabileCorrente(d_->variabili, variabile);
    return v ? static_cast<qsizetype>(v->punti.size()) : 0;
}
