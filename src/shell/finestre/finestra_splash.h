#pragma once
// The splash window's view: product name and version, above every window,
// out of the task bar; a key pressed on it shows the main window.
#include <QWidget>

class QLabel;

class FinestraSplash : public QWidget {
    Q_OBJECT
public:
    explicit FinestraSplash(QWidget* genitore = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Aggiorna();
    QLabel* prodotto_ = nullptr;
    QLabel* versione_ = nullptr;
};
