#pragma once
// The synoptic page's view: the panel Frm_Sinott centred in the window, with
// the plant picture at its own size and stored place, the unit frames laid
// over it (zone label, two or three rows, alarm lamp, off-line mark), the
// on-screen journal and the three buttons. Every place comes from the model
// in twips, 15 to a pixel. Mouse presses go to the model's handlers, which
// test the user level; a drag is carried by TrascinatoreQt.
#include <QWidget>

#include "platform/finestre/vista.h"

class QListView;
class QAbstractListModel;

class FinestraSinottico : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraSinottico(QWidget* genitore = nullptr);

    // The on-screen journal's widget and the panel holding everything.
    QListView* Giornale() const { return giornale_; }
    QWidget* Pannello() const { return pannello_; }

protected:
    void Mostra() override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // What a press on a widget of the panel means.
    struct Bersaglio {
        enum class Tipo { Cornice, Zona, Immagine, Giornale, Muto } tipo;
        bool programmatore = false;
        int indice = 0;
    };
    void Segui(QWidget* widget, Bersaglio bersaglio);

    QWidget* pannello_ = nullptr;
    QListView* giornale_ = nullptr;
    QAbstractListModel* righe_ = nullptr;
    bool mostrandoGiornale_ = false;  // the binding is filling the list: its signals are not the user's
    std::vector<std::pair<QWidget*, Bersaglio>> bersagli_;
};
