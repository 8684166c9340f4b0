#pragma once
// The real-time chart's view: the chart, the legend at its right with the
// statistics of the highlighted track, the cursor read-out over the instant
// values under it, the limit boxes over the axis labels and the toolbar along
// the bottom. Every widget sits at its control's place in the window's pixels.
#include <QWidget>

#include <vector>

#include "platform/finestre/vista.h"

class QLabel;
class QLineEdit;
class QToolButton;
class VistaGraficoTrend;

class FinestraTrend : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraTrend(QWidget* genitore = nullptr);
    ~FinestraTrend() override;

    static constexpr int ALTEZZA_BARRA = 660 / 15;  // the toolbar, pixels

    VistaGraficoTrend* Grafico() const { return grafico_; }
    QLineEdit* CasellaLimite(int indice) const { return caselle_[static_cast<size_t>(indice)]; }
    QToolButton* Pulsante(int indice) const { return pulsanti_[static_cast<size_t>(indice)]; }
    QLabel* EtichettaLegenda(int indice) const { return legenda_[static_cast<size_t>(indice)]; }

    // The view shown now, if any (the printout pictures it).
    static FinestraTrend* Attiva();

protected:
    void Mostra() override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void DisponiBarra();
    VistaGraficoTrend* grafico_ = nullptr;
    std::vector<QLineEdit*> caselle_;
    std::vector<QToolButton*> pulsanti_;
    std::vector<QLabel*> legenda_;
    QWidget* barra_ = nullptr;
};
