#pragma once
// The exchange window's view, a page inside the main window: the read table
// and the unit table (one list per column, a row selected across all of its
// columns) on the first tab, the twelve track slots on the second.
#include <QMdiSubWindow>

#include "platform/finestre/vista.h"

class QTabWidget;

class FinestraScambio : public QMdiSubWindow, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraScambio(QWidget* genitore = nullptr);

    QTabWidget* Schede() const { return schede_; }

protected:
    // Opens maximised on the first tab.
    void Mostra() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    QTabWidget* schede_ = nullptr;
};
