#pragma once
// What the real-time and the history chart windows' views share: the chart's
// widget, the four limit boxes over its axis ends, the legend labels, the
// read-out labels and the toolbar along the bottom edge, each bound to the
// control of the same name in the window's model; and the frame's state and
// size handed to the model on a resize. Each view places its own widgets and
// keeps its own sizes.
#include <QSize>

#include <functional>
#include <vector>

#include "platform/finestre/vista.h"
#include "trend/trend.h"

class QLabel;
class QLineEdit;
class QToolButton;
class VistaGraficoTrend;

class VistaGrafico : public VistaModello {
public:
    VistaGraficoTrend* Grafico() const { return grafico_; }
    QLineEdit* CasellaLimite(int indice) const { return caselle_[static_cast<size_t>(indice)]; }
    QToolButton* Pulsante(int indice) const { return pulsanti_[static_cast<size_t>(indice)]; }
    QLabel* EtichettaLegenda(int indice) const { return legenda_[static_cast<size_t>(indice)]; }

protected:
    VistaGrafico(QWidget* finestra, ModelloFinestra& modello) : VistaModello(finestra, modello), finestra_(finestra) {}

    // A label of the window in its face, `punti` points, with a sunken frame
    // and a filled background when `bordo`.
    static QLabel* NuovaEtichetta(QWidget* genitore, double punti, bool grassetto, bool bordo);
    // A frame or picture box at its control's place and visibility.
    static void PostoRiquadro(QWidget* w, const RiquadroGrafico& r);

    // The chart's widget, following its place, size and state by itself.
    void CreaGrafico(GraficoTrend& grafico);
    // A legend label: caption, visibility, the font's states and colour; with
    // `dimensione`, also the font's size, and a label wider than its place
    // starts at its left edge. The label's presses go to the window's filter.
    void LegaLegenda(QLabel* l, EtichettaGrafico& e, bool dimensione);
    // A read-out value: caption, visibility and colours.
    void LegaValore(QLabel* l, Etichetta& e);
    // The four limit boxes, hidden until opened; an open box lies in front
    // and takes the focus with its text selected; typing goes to the model,
    // and pasted text through the handlers' key rules.
    void CreaCaselleLimite(Matrice<::CasellaLimite>& caselle, GestoreGrafico& gestore);
    // The toolbar: a button under its picture for each of the model's buttons
    // but the separators, at least `larghezza` wide and wider by `margine`
    // than a long caption; a click goes to `click` with the button's number,
    // and the button shows the pressed state the model keeps.
    void CreaBarra(Matrice<PulsanteBarraGrafico>& pulsanti, int numero, int altezza, int larghezza, QSize icona,
                   int margine, std::function<void(int)> click);
    // Hidden buttons take no room: the visible ones follow each other, a
    // separator leaving 8 pixels.
    void DisponiBarra();

    // The frame whose size is the window's: the page's sub-window, or the
    // view itself when it stands alone; and that frame's state.
    QWidget* Esterna() const;
    static StatoFinestra StatoDi(const QWidget* esterna);
    // After the model took the frame's size: the toolbar along the bottom
    // edge, and a frame in the normal state smaller than `minima` grows to it.
    void DopoRidimensionamento(StatoFinestra stato, QSize minima);

    std::vector<QLineEdit*> caselle_;
    std::vector<QToolButton*> pulsanti_;
    std::vector<QLabel*> legenda_;
    QWidget* barra_ = nullptr;

private:
    QWidget* finestra_;
    VistaGraficoTrend* grafico_ = nullptr;
    Matrice<PulsanteBarraGrafico>* modelloBarra_ = nullptr;
    int altezzaBarra_ = 0;
};
