#pragma once
// The login window's view: a page window of fixed size, never maximised, in
// front when shown. The four frames lie in one place, the model showing one;
// the password list lies over the bottom of the window when the service user
// shows it. The password boxes never show what is typed.
#include <QWidget>

#include <map>

#include "platform/finestre/vista.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class FinestraLogin : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraLogin(QWidget* genitore = nullptr);

    // The widget of a control of the model (null: none).
    QWidget* Widget(const Controllo& controllo) const;
    QLineEdit* Casella(const Etichetta& controllo) const;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void Mostra() override;

private:
    QGroupBox* Riquadro(const Cornice& cornice);
    QLineEdit* Testo(Etichetta& controllo, bool password);
    QPushButton* Bottone(const Pulsante& controllo, void (*click)());
    // A key typed into a text box: the model's answer (0: not typed).
    int TastoPremuto(const Etichetta& controllo, int tasto);

    std::map<const Controllo*, QWidget*> widget_;
    std::map<QObject*, Etichetta*> caselle_;
};
