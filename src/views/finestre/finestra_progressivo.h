#pragma once
// The progress view's view: the tab control, centred, with one frame per
// plant 1 to 3: the recipe diagram painted from its lines in the picture's
// user scale with the progress cursor, the scale labels, total time,
// percentage, program, name and notes, the state and segment-type tiles,
// the Stop, Start, Hold and "Seleziona Programma" buttons, the programmer's
// read-outs and the frame's instrument slots. The program selection frame
// stands apart, hidden until it is opened. Every place is in twips, 15 to a
// pixel.
#include <QWidget>

#include "platform/finestre/vista.h"

class QTabWidget;
class QGroupBox;
class QPushButton;
struct Pulsante;

class FinestraProgressivo : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraProgressivo(QWidget* genitore = nullptr);

    // The diagram widget of frame k (0..2).
    QWidget* Diagramma(int k) const { return diagrammi_[k]; }

protected:
    void Mostra() override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    // A button bound to its control: caption, shown, enabled, tooltip, back colour.
    void LegaPulsante(QPushButton* b, Pulsante& p);

    QTabWidget* schede_ = nullptr;
    QGroupBox* programmi_ = nullptr;
    QWidget* diagrammi_[3] = {};
};
