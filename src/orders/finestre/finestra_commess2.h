#pragma once
// The two-step order window's view: the job-order page of order mode 2. The
// controls stand at their places in twips (15 to a pixel) inside one frame
// kept centred; the phase buttons show icons drawn here and the Part's
// tooltips. Typed and pasted text in the box number obeys the model's key
// rules; typing into a plant selector changes nothing.
#include <QWidget>

#include <map>

#include "orders/finestre/vista_ordine.h"

class Commess2;

class FinestraCommess2 : public QWidget, public VistaOrdine {
    Q_OBJECT
public:
    explicit FinestraCommess2(QWidget* genitore = nullptr);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void Fuoco() override;

private:
    // A button at its place.
    QPushButton* Bottone(Pulsante& controllo, QWidget* genitore, int x, int y, int l, int a, std::function<void()> click);

    Commess2& m_;
};
