#pragma once
// The history window's view: the history chart, its legend beside it and the
// toolbar's options button along the bottom edge.
#include <QWidget>

#include "platform/finestre/vista.h"

class VistaGraficoTrend;

class FinestraStorico : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraStorico(QWidget* genitore = nullptr);
    VistaGraficoTrend* Grafico() const { return grafico_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* supporto_ = nullptr;
    VistaGraficoTrend* grafico_ = nullptr;
};
