#pragma once
// The recipe profile graph as data: 29 arrays of line elements in the picture
// pctPrgGraf, moved by the drawing and never created by it, under a user
// scale (x the time in seconds from the program start, y the programmer's
// engineering unit). One paint routine (recipes/finestre/grafico_ricetta_qt)
// turns it into pixels on screen, in a picture or on paper.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/controlli.h"

constexpr int NUMERO_MATRICI_GRAFICO = 29;
// The height of a line element the drawing does not use.
constexpr float QUOTA_NASCOSTA = -5000.0f;
// Event bar levels above the column's base height (QuotaEvento).
constexpr double OFFSET_EVENTO_SPENTO = 2.553;
constexpr double OFFSET_EVENTO_ACCESO = 95.381;
// The end-of-program reset stands this many seconds before the end.
constexpr float ANTICIPO_RESET = 60.0f;

enum class StileLinea : uint8_t { Continua, Punteggiata };

// One line element: colour 0x00BBGGRR, width in screen pixels, end points in
// the picture's user scale, and its place in the stacking order (higher in front).
struct ElementoGrafico {
    quint32 BorderColor = 0;
    int16_t BorderWidth = 1;
    StileLinea BorderStyle = StileLinea::Continua;
    bool Visible = true;
    int Ordine = 0;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// A line array: element 0 is the design element and always exists; elements
// 1 and up are created and removed at run time. A write to an element that
// does not exist lands on a scrap element and changes nothing of the array.
class MatriceGrafico {
public:
    MatriceGrafico() : el_(1) {}
    int Count() const { return static_cast<int>(el_.size()); }
    bool Esiste(int i) const { return i >= 0 && i < Count(); }
    ElementoGrafico& operator()(int i);
    const ElementoGrafico& operator()(int i) const;
    // Creates element i (the next index only) with all the settings of element 0,
    // hidden. False when it exists already or does not follow the last one.
    bool Load(int i);
    // Removes element i, the last one only; element 0 stays.
    bool Unload(int i);

private:
    std::vector<ElementoGrafico> el_;
    mutable ElementoGrafico scarto_;
};

// The graph: the line set, the picture's scale and the durations of the last
// drawing. A control of the editor window: Modificato() asks for one merged
// repaint of the picture.
class GraficoRicetta : public Controllo {
public:
    GraficoRicetta();

    MatriceGrafico lnProgr;
    MatriceGrafico ln_Ev01, ln_Ev02, ln_Ev03, ln_Ev04, ln_Ev10, ln_Ev11, ln_Ev12, ln_Ev13, ln_Ev14, ln_Ev15,
        ln_Ev16, ln_Ev17, ln_Ev18, ln_Ev19;
    MatriceGrafico ln_Ev01v, ln_Ev02v, ln_Ev03v, ln_Ev04v, ln_Ev10v, ln_Ev11v, ln_Ev12v, ln_Ev13v, ln_Ev14v,
        ln_Ev15v, ln_Ev16v, ln_Ev17v, ln_Ev18v, ln_Ev19v;

    // The arrays in their fixed order: 0 lnProgr, 1..14 the bars of event
    // columns 0..13, 15..28 their connectors.
    MatriceGrafico& Matrice(int ordine);
    const MatriceGrafico& Matrice(int ordine) const;
    MatriceGrafico& Barre(int k) { return Matrice(1 + k); }
    MatriceGrafico& Connettori(int k) { return Matrice(15 + k); }

    // The user scale of pctPrgGraf; the design scale is the picture's size in twips.
    double ScaleLeft = 0, ScaleTop = 0, ScaleWidth = 9135, ScaleHeight = 3375;

    std::array<double, 51> DurataSegmentoGrafico{};
    double DurataTotaleGrafico = 0;
};
