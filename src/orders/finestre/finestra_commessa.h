#pragma once
// The classic order window's view: the job-order page of order mode 1. The
// controls stand at their places in twips (15 to a pixel) inside one frame
// kept centred; the editor's date fields are six two-digit boxes each, over a
// bordered strip that shows their separators. Typed, pasted and dropped text
// obeys the model's key rules in the order number, the date boxes and the notes.
#include <QWidget>

#include <map>

#include "platform/finestre/vista.h"

class Commessa;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class FinestraCommessa : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraCommessa(QWidget* genitore = nullptr);

    // The widget of a control of the model (null: none).
    QWidget* Widget(const Controllo& controllo) const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void Mostra() override;

private:
    QLineEdit* Testo(Etichetta& controllo, QWidget* genitore, int x, int y, int l, int a);
    QPushButton* Bottone(const Pulsante& controllo, QWidget* genitore, std::function<void()> click);
    void Posiziona(QWidget* w, int x, int y, int l, int a);
    void CampoData(int quadro, QWidget* cornice);
    // Gives the focus where the model asks, selecting a box's whole text.
    void Fuoco();

    Commessa& m_;
    QWidget* cornice_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    std::map<const Controllo*, QWidget*> widget_;
    // The date boxes: frame and index.
    std::map<QObject*, std::pair<int, int>> caselleData_;
    bool aggiornando_ = false;
};
