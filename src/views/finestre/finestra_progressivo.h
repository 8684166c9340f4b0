#pragma once
// The progress view's view: one frame per plant 1 to 3 with its programmer's
// state tiles (RUN, STOP, UNKN, CTRL, HOLD), the active program, the running
// segment with the time left in it, the segment type and the values copied
// from the synoptic view. A window of its own, opened maximised.
#include <QWidget>

#include "platform/finestre/vista.h"

class FinestraProgressivo : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraProgressivo(QWidget* genitore = nullptr);

protected:
    void Mostra() override;
    void closeEvent(QCloseEvent* evento) override;
};
