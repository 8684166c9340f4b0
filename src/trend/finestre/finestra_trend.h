#pragma once
// The real-time chart's view: the chart, the legend at its right with the
// statistics of the highlighted track, the cursor read-out over the instant
// values under it, the limit boxes over the axis labels and the toolbar along
// the bottom. Every widget sits at its control's place in the window's pixels.
#include <QWidget>

#include <vector>

#include "trend/finestre/vista_grafico.h"

class FinestraTrend : public QWidget, public VistaGrafico {
    Q_OBJECT
public:
    explicit FinestraTrend(QWidget* genitore = nullptr);
    ~FinestraTrend() override;

    static constexpr int ALTEZZA_BARRA = 660 / 15;  // the toolbar, pixels

    // The view shown now, if any (the printout pictures it).
    static FinestraTrend* Attiva();

protected:
    void Mostra() override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    static QLabel* EtichettaTwip(QWidget* genitore, const QRect& posto, double punti, bool grassetto, bool bordo);
};
