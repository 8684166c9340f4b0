#pragma once
// The analytic table's view: five tab pages; pages 1 to 3 hold the eleven
// containers with the panels the sequence string put there, pages 4 and 5
// the panels of zones S to X. Each panel shows its unit's lamp, OFF-LINE
// mark, name and a name and a value cell per parameter at the designed
// places, in the cells' colours.
#include <QWidget>

#include <utility>
#include <vector>

#include "platform/finestre/vista.h"

class QFrame;
class QTabWidget;
struct Riquadro;

class FinestraAnalitico : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraAnalitico(QWidget* genitore = nullptr);

protected:
    void Mostra() override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    // Raises the panels in the order the sequence string moved them.
    void Impila();
    QTabWidget* schede_ = nullptr;
    std::vector<std::pair<QFrame*, const Riquadro*>> pannelli_;
};
