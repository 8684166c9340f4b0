#pragma once
// The classic order window's view: the job-order page of order mode 1. The
// controls stand at their places in twips (15 to a pixel) inside one frame
// kept centred; the editor's date fields are six two-digit boxes each, over a
// bordered strip that shows their separators. Typed, pasted and dropped text
// obeys the model's key rules in the order number, the date boxes and the notes.
#include <QWidget>

#include <map>
#include <memory>

#include "orders/finestre/vista_ordine.h"
#include "platform/finestre/digita_caselle.h"

class Commessa;
class QPlainTextEdit;

class FinestraCommessa : public QWidget, public VistaOrdine {
    Q_OBJECT
public:
    explicit FinestraCommessa(QWidget* genitore = nullptr);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    // Gives the focus where the model asks, selecting a box's whole text.
    void Fuoco() override;

private:
    void CampoData(int quadro, QWidget* cornice);

    Commessa& m_;
    QPlainTextEdit* note_ = nullptr;
    // The date boxes: frame and index.
    std::map<QObject*, std::pair<int, int>> caselleData_;
    // The start's and the stop's six boxes, a pasted text going through them as typed.
    std::unique_ptr<CaselleDigitate> date_[2];
    bool aggiornando_ = false;
};
