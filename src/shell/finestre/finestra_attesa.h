#pragma once
// The box shown while the station waits for the programmers' consent: one
// line of text, above every window. Closing it cancels the wait; the box stays.
#include <QWidget>

#include "platform/finestre/vista.h"

class QLabel;

class FinestraAttesa : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraAttesa(QWidget* genitore = nullptr);

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QLabel* testo_ = nullptr;
};
