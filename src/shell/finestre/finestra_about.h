#pragma once
// The About box's view: above every window; OK, Enter, Esc and the close box
// hide it; a click on the address opens a new message in the desktop's mail program.
#include <QWidget>

#include "platform/finestre/vista.h"

class QLabel;

class FinestraAbout : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraAbout(QWidget* genitore = nullptr);

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void Mostra() override;

private:
    QLabel* email_ = nullptr;
};
