#pragma once
// The alarm and event message editor's view: two tabs, the tables as parallel
// lists under their headers in the order the operator has always seen them,
// the prefix and bit-word labels, the audio frame. Double-clicks and clicks
// go to the model, which does every edit.
#include <QWidget>

#include "platform/finestre/vista.h"

class QTabWidget;
class Frm_Allarmi;

class FinestraAllarmi : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraAllarmi(QWidget* genitore = nullptr);

protected:
    void Mostra() override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    QWidget* Tabella(Matrice<Elenco>& liste, Matrice<Etichetta>& testate, const int (&colonne)[7][2], int numero,
                     bool doppioClick);
    QWidget* Prefisso(Etichetta& descrizione, Etichetta& valore);
    QTabWidget* schede_ = nullptr;
};
