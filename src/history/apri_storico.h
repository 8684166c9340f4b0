#pragma once
// The dialogs that open a history: the open-history dialog frmApriStorico
// (a period of days, or chosen day files) and the open-order dialog
// frmApriCommessa. Here they are the state that the loads read; their keys,
// buttons and windows come with the dialogs.
#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

#include "platform/controlli.h"
#include "platform/elenco_file.h"

class frmApriStorico : public ModelloFinestra {
    Q_OBJECT
public:
    explicit frmApriStorico(QObject* genitore = nullptr);

    Matrice<Etichetta> txtStartOrder;  // 0 day, 1 month, 2 two-digit year of the period's start
    Matrice<Etichetta> txtStopOrder;   // the same for its end
    ElencoFile fFileList;              // the track day files (*.trk), several selectable
    QDate PrimoGiornoDisponibile;      // the first and last day with a track day file
    QDate UltimoGiornoDisponibile;

    // Fills the history window with a period: Periodo -1 the days of the date
    // boxes, any other value the selected day files. False when refused (the
    // history shown before stays as it was). Holds the track-file lock from
    // its reading on: the caller clears it (RilascioLetturaTracce).
    bool ApriStorico(int16_t Periodo);
};
frmApriStorico& FrmApriStorico();

// The open-order dialog of the two-step orders.
class frmApriCommessa : public ModelloFinestra {
    Q_OBJECT
public:
    explicit frmApriCommessa(QObject* genitore = nullptr);
};
frmApriCommessa& FrmApriCommessa();
