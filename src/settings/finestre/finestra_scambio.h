#pragma once
// The exchange window's view: the read table and the unit table as two table
// views over their column lists (a row clicked is selected in every column of
// its table), the hide button and the mouse-pointer frame on the first tab;
// the twelve track slots and the status pictures on the second.
//
// A page window: standalone until the main window hosts its pages.
#include <QWidget>

#include "platform/finestre/vista.h"

class QPushButton;
class QTabWidget;
class QTableWidget;

class FinestraScambio : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraScambio(QWidget* genitore = nullptr);

    QTabWidget* Linguette() const { return schede_; }
    QTableWidget* TabellaLettura() const { return lettura_; }
    QTableWidget* TabellaUnita() const { return unita_; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void Mostra() override;

private:
    QWidget* PaginaRichieste();
    QWidget* PaginaTracce();
    // A table view over a window's column lists, with the header labels given.
    QTableWidget* Tabella(Matrice<Elenco>& colonne, const int* intestazioni, int numero);

    QTabWidget* schede_ = nullptr;
    QTableWidget* lettura_ = nullptr;
    QTableWidget* unita_ = nullptr;
    QPushButton* cursore_[2] = {nullptr, nullptr};
};
