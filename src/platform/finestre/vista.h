#pragma once
// The base of the Qt views of the window models. A view is mostly bindings:
// each binds a widget to a control of the model and shows the control again at
// the model's merged redraw (ModelloFinestra::Ridisegnata) that follows a
// change of the control. Showing the model shows every bound control and
// brings the window forward; hiding the model hides the window.
//
// Keys typed while the station is busy (a bus exchange holds the event loop)
// wait and are then handled one after the other, with no turn of the loop
// between them, where the redraws come only after the last. So before each
// key is handled, every window whose redraw is waiting is redrawn, as it is
// between keys typed one at a time: a key that moved the keyboard on (the
// model sent it to another control) has moved it before the next key is
// handled, and each key lands where the same key typed slowly lands. So it
// is before each press of a mouse button and each turn of the wheel: a click
// typed ahead reaches a control that the click before it enabled or showed.
//
// Every label of the application, a tool tip's too, shows plain text: a text
// from the configuration or the user is drawn as written, never as markup.
#include <QMetaObject>

#include <functional>
#include <vector>

#include "platform/controlli.h"
#include "platform/schede.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QString;
class QWidget;

// Where a caption comes from. A fixed text of the station keeps its "&" as the
// shortcut it marks; a text from the configuration or the user (a plant's, a
// unit's or a group's name) is drawn as written and marks no shortcut.
enum class Didascalia { Fissa, Letterale };

// The text to hand a button, menu, tab or frame of Qt for `testo`: as it is
// when fixed, with every "&" doubled when literal, so that Qt draws the "&"
// and makes no shortcut of it.
QString TestoDidascalia(const QString& testo, Didascalia origine = Didascalia::Letterale);

class VistaModello {
public:
    VistaModello(QWidget* finestra, ModelloFinestra& modello);
    virtual ~VistaModello();
    VistaModello(const VistaModello&) = delete;
    VistaModello& operator=(const VistaModello&) = delete;

    ModelloFinestra& Modello() const { return modello_; }
    // Shows every bound control again.
    void Aggiorna() { Ridisegna(true); }

protected:
    // Brings the window forward once its model is shown: by default show and raise.
    virtual void Mostra();

    // Runs `mostra` now and at each redraw after `controllo` changed.
    void Lega(const Controllo& controllo, std::function<void()> mostra);
    // Caption, ToolTipText, Visible, Enabled.
    void Lega(QLabel* etichetta, const Etichetta& controllo);
    // Caption, Value, Visible, Enabled; the user's click sets Value, which raises Click.
    void Lega(QCheckBox* casella, CasellaSpunta& controllo, Didascalia origine = Didascalia::Fissa);
    // Items, ListIndex, Visible, Enabled; the user's choice sets ListIndex, which raises Click.
    void Lega(QListWidget* lista, Elenco& controllo);
    void Lega(QComboBox* lista, Elenco& controllo);
    // Caption, Visible, Enabled, Checked (a checked item makes the action checkable).
    void Lega(QAction* azione, const VoceMenu& controllo, Didascalia origine = Didascalia::Fissa);
    // Tab captions, the current tab and Visible; the user's choice of a tab sets Tab.
    void Lega(QTabWidget* linguette, Schede& controllo, Didascalia origine = Didascalia::Fissa);
    // The window title follows the model's caption.
    void LegaTitolo();
    // The user's double-click on the widget raises the label's DblClick. The
    // widget names that label in its property "DblClick" (an Etichetta*), so
    // that whatever drives the windows from outside finds each such widget
    // and the handler it reaches.
    void InoltraDoppioClick(QWidget* widget, Etichetta& controllo);

private:
    struct Legame {
        const Controllo* controllo;
        quint64 mostrate;  // the control's count of changes when last shown
        std::function<void()> mostra;
    };
    void Ridisegna(bool tutto);
    void Applica(Legame& legame);

    QWidget* finestra_;
    ModelloFinestra& modello_;
    std::vector<Legame> legami_;
    std::vector<QMetaObject::Connection> connessioni_;
    // The bindings are writing to the widgets: the widgets' signals are not the user's.
    bool mostrando_ = false;
};
