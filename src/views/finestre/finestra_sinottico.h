#pragma once
// The synoptic view's view: the plant picture with the units' panels placed
// on it (zone name, values, the red alarm mark, the off-line picture), and the
// on-screen journal below. A window of its own, opened maximised.
#include <QWidget>

#include "platform/finestre/vista.h"

class QListWidget;

class FinestraSinottico : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraSinottico(QWidget* genitore = nullptr);

    QListWidget* Giornale() const { return giornale_; }

protected:
    void Mostra() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    QListWidget* giornale_ = nullptr;
};
