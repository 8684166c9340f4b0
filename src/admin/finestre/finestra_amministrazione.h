#pragma once
// The administration window's view: a maximised page holding the five tabs,
// centred in its client area at their fixed size. The supervision lines and
// the recipe parameters lie on scrolled panes whose bars are the model's
// scrlProgrammer; the supervision frame covers the programmer tab when shown.
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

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
    // A caption wider than `aCapo` pixels (0: any) is broken into lines that fit it.
    QCheckBox* Chk(CasellaSpunta& c, QWidget* genitore, int aCapo = 0);
    QRadioButton* Opt(CasellaSpunta& c, QWidget* genitore);
    QComboBox* Cmb(Elenco& e, QWidget* genitore);
    QPushButton* Btn(Pulsante& p, QWidget* genitore, std::function<void()> click);
    QGroupBox* Frm(Cornice& c, QWidget* genitore);
    // A pane `larghezza` x `altezzaVisibile` twips (its bar included) whose
    // inner sheet is `interno`, moved by bar k; larghezza 0 leaves the width to the layout.
    QScrollArea* Pannello(int k, QWidget* interno, int larghezza, int altezzaVisibile);
    // The column heads over a pane of supervision lines.
    struct Colonne {
        double linea, larghezzaLinea;          // the line boxes
        std::vector<double> pannelli;          // the panel columns' options
        double larghezzaPannello;              // each
        double messaggio, larghezzaMessaggio;  // the message boxes
    };
    QWidget* Teste(QWidget* genitore, const QScrollArea* pannello, const Colonne& colonne, Etichetta& linea,
                   Etichetta& nota, Etichetta& pannelli, Etichetta& messaggio, int primoSegno);
    // A widget placed on a tab page at the place designed from the tab
    // control's top, which includes the tab row.
    template <typename W>
    W* SullaScheda(W* w, double left, double top, double width, double height = 0);

    void PaginaGenerale(QWidget* pagina);
    void PaginaProgrammatori(QWidget* pagina);
    void PaginaStrumenti(QWidget* pagina);
    void PaginaCanali(QWidget* pagina);
    void PaginaRicette(QWidget* pagina);

    QTabWidget* linguette_ = nullptr;
    // The height of the tab row, in twips.
    double rigaLinguette_ = 0;
    std::map<const Controllo*, QWidget*> widget_;
};
