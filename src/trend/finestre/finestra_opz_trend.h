#pragma once
// The chart options dialog's view: a fixed-size tool window without system
// buttons, centred on the screen and in front of every window, with the tabs
// "Grafico", "Tracce" and "Filtro Eventi". The text boxes take only the keys
// (and pasted characters) their rules allow; Esc and a close by the window
// manager act as Annulla.
#include <QWidget>

#include <map>

#include "platform/finestre/vista.h"

class QLineEdit;
class QTabWidget;
class Etichetta;

class FinestraOpzTrend : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraOpzTrend(QWidget* genitore = nullptr);

    QTabWidget* Schede() const { return schede_; }
    // The text box of a control of the model.
    QLineEdit* Casella(const Etichetta& controllo) const;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    // Centred on the screen, in front, with the focus.
    void Mostra() override;

private:
    QWidget* PaginaGrafico();
    QWidget* PaginaTracce();
    QWidget* PaginaFiltro();

    QTabWidget* schede_ = nullptr;
    QWidget* paginaFiltro_ = nullptr;
    std::map<const Etichetta*, QLineEdit*> caselle_;
};
