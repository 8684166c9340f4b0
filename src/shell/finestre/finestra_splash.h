#pragma once
// The splash window's view: product name and version, above every window,
// out of the task bar; a key pressed on it shows the main window.
#include <QWidget>

#include "platform/finestre/vista.h"

class QLabel;

class FinestraSplash : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraSplash(QWidget* genitore = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    // Shown in the middle of the screen.
    void Mostra() override;

private:
    QLabel* prodotto_ = nullptr;
    QLabel* versione_ = nullptr;
};
