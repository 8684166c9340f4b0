#pragma once
// The two-step order window's view: the job-order page of order mode 2. The
// controls stand at their places in twips (15 to a pixel) inside one frame
// kept centred; the phase buttons show icons drawn here and the Part's
// tooltips. Typed and pasted text in the box number obeys the model's key
// rules; typing into a plant selector changes nothing.
#include <QWidget>

#include <map>

#include "platform/finestre/vista.h"

class Commess2;
class QLineEdit;
class QPushButton;

class FinestraCommess2 : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraCommess2(QWidget* genitore = nullptr);

    // The widget of a control of the model (null: none).
    QWidget* Widget(const Controllo& controllo) const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void Mostra() override;

private:
    QLineEdit* Testo(Etichetta& controllo, QWidget* genitore, int x, int y, int l, int a);
    QPushButton* Bottone(Pulsante& controllo, QWidget* genitore, int x, int y, int l, int a, std::function<void()> click);
    void Posiziona(QWidget* w, int x, int y, int l, int a);
    void Fuoco();

    Commess2& m_;
    QWidget* cornice_ = nullptr;
    std::map<const Controllo*, QWidget*> widget_;
};
