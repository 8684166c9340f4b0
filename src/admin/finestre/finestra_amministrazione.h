#pragma once
// The administration window's view: a maximised page holding the five tabs,
// centred in its client area at their fixed size. The supervision lines and
// the recipe parameters lie on scrolled panes whose bars are the model's
// scrlProgrammer; the supervision frame covers the programmer tab when shown.
#include <QWidget>

#include <functional>
#include <map>

#include "platform/finestre/vista.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;

class FinestraAmministrazione : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraAmministrazione(QWidget* genitore = nullptr);

    // The widget of a control of the model (null: none).
    QWidget* Widget(const Controllo& controllo) const;
    QTabWidget* Linguette() const { return linguette_; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    QLabel* Lab(Etichetta& e, QWidget* genitore, bool bordo = false);
    QLineEdit* Txt(Etichetta& e, QWidget* genitore, bool solaLettura = false);
    QCheckBox* Chk(CasellaSpunta& c, QWidget* genitore);
    QRadioButton* Opt(CasellaSpunta& c, QWidget* genitore);
    QComboBox* Cmb(Elenco& e, QWidget* genitore);
    QPushButton* Btn(Pulsante& p, QWidget* genitore, std::function<void()> click);
    QGroupBox* Frm(Cornice& c, QWidget* genitore);
    // A pane of `altezza` twips whose inner sheet is `interno`, moved by bar k.
    QScrollArea* Pannello(int k, QWidget* interno, int altezzaVisibile);

    QWidget* PaginaGenerale();
    QWidget* PaginaProgrammatori();
    QWidget* PaginaStrumenti();
    QWidget* PaginaCanali();
    QWidget* PaginaRicette();

    QTabWidget* linguette_ = nullptr;
    std::map<const Controllo*, QWidget*> widget_;
};
