#pragma once
// What the two order windows' views share: one frame of the model's fixed
// size in twips (15 to a pixel), kept where the model centres it on each
// resize; text boxes and buttons bound to the model's controls and found again
// by control; the focus given where the model asks when the window shows.
#include <functional>
#include <map>

#include "platform/finestre/vista.h"

class QKeyEvent;
class QLineEdit;
class QPushButton;

class VistaOrdine : public VistaModello {
public:
    // The widget of a control of the model (null: none).
    QWidget* Widget(const Controllo& controllo) const;

protected:
    // The model's resize: the window's outer and inner size, in twips.
    using Ridimensionamento = std::function<void(double& larghezza, double& altezza, double larghezzaInterna,
                                                 double altezzaInterna)>;
    VistaOrdine(QWidget* finestra, ModelloFinestra& modello, const Cornice& frmActiveOrder, QSize corniceTwip,
                Ridimensionamento ridimensiona);

    // The code of a key as the model's key filters take it (0: none).
    static int CodiceTasto(const QKeyEvent* k);
    void Posiziona(QWidget* w, int x, int y, int l, int a);
    // A text box at its place: text and enabling; the user's typing goes to
    // the model; its events go to the window's filter.
    QLineEdit* Testo(Etichetta& controllo, QWidget* genitore, int x, int y, int l, int a);
    // A button: caption, tooltip, visibility, enabling; a click runs `click`.
    QPushButton* Bottone(const Pulsante& controllo, QWidget* genitore, std::function<void()> click);
    // The window's size goes to the model, and the frame where it puts it.
    void Ridimensiona();
    // Shown: in front, with the focus where the model asks.
    void Mostra() override;
    // Gives the focus where the model asks.
    virtual void Fuoco() = 0;

    QWidget* cornice_ = nullptr;
    std::map<const Controllo*, QWidget*> widget_;

private:
    QWidget* finestra_;
    const Cornice& frmActiveOrder_;
    Ridimensionamento ridimensiona_;
};
