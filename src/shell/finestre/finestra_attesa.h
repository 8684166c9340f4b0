#pragma once
// The box shown while the station waits for the programmers' consent: one
// line of large bold text on yellow, above every window, centred on the main
// window. Closing it cancels the wait; the box stays.
#include <QWidget>

#include "platform/finestre/vista.h"

class QLabel;

class FinestraAttesa : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraAttesa(QWidget* genitore = nullptr);

protected:
    void closeEvent(QCloseEvent* evento) override;
    // Shown centred on the main window, each time.
    void Mostra() override;

private:
    QLabel* testo_ = nullptr;
};
