#pragma once
// The views of the two open dialogs of the history: fixed dialogs in front,
// topmost while their model says so, their controls at their places (15
// twips a pixel). Esc and the close box act as "Annulla".
#include <QDialog>

#include <map>
#include <memory>

#include "platform/finestre/digita_caselle.h"
#include "platform/finestre/vista.h"

class QLineEdit;
class QPushButton;

class FinestraApriStorico : public QDialog, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraApriStorico(QWidget* genitore = nullptr);
    QLineEdit* Casella(int quadro, int indice) const { return caselle_[quadro][indice]; }

protected:
    // Shown in front and active: the keyboard goes to it.
    void Mostra() override;
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The keyboard to the control the model sends it to.
    void Fuoco();

    QLineEdit* caselle_[2][3] = {};
    std::unique_ptr<CaselleDigitate> date_[2];
    QPushButton* bottoni_[6] = {};
};

class FinestraApriCommessa : public QDialog, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraApriCommessa(QWidget* genitore = nullptr);

protected:
    // Shown in front and active: the keyboard goes to it.
    void Mostra() override;
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
};
