#pragma once
// The settings window's view: six tabs of bindings to the Strumenti model.
// Every choice goes to the model's control, whose handler writes the key and
// applies the value; the frames follow the rights of the user's level.
//
// A page window: standalone until the main window hosts its pages.
#include <QWidget>

#include "platform/finestre/vista.h"
#include "platform/schede.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

class FinestraStrumenti : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraStrumenti(QWidget* genitore = nullptr);

    QTabWidget* Linguette() const { return schede_; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void Mostra() override;

private:
    QWidget* PaginaUnita();
    QWidget* PaginaLinea();
    QWidget* PaginaSupervisione();
    QWidget* PaginaRicette();
    QWidget* PaginaAcquisizione();
    QWidget* PaginaRete();

    // Bindings of the model's controls that the base has no binding for.
    QGroupBox* Riquadro(Cornice& cornice);
    QPushButton* Bottone(Pulsante& pulsante, std::function<void()> click);
    QRadioButton* Opzione(Matrice<CasellaSpunta>& opzioni, int i);
    QLineEdit* Testo(Etichetta& testo, bool modificabile);
    QListWidget* ListaSequenza(int indice);

    QTabWidget* schede_ = nullptr;
    QStackedWidget* ricette_ = nullptr;
    QWidget* destinazione_ = nullptr;  // Lab_NetSend's label: a double-click reloads it
    QWidget* porta_ = nullptr;         // TxT_PortaTelnet's box: a double-click reloads it
};
