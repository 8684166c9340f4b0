#pragma once
// The analytic table's view: a panel per configured unit (instruments, then
// programmer zones) with its lamp, its OFF-LINE sign and a name and a value
// cell per parameter, in the cells' colours. A window of its own, opened
// maximised.
#include <QWidget>

#include "platform/finestre/vista.h"

class FinestraAnalitico : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraAnalitico(QWidget* genitore = nullptr);

protected:
    void Mostra() override;
    void closeEvent(QCloseEvent* evento) override;
};
