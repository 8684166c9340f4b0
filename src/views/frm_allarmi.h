#pragma once
// The alarm and event message editor.
#include "platform/controlli.h"

class Frm_Allarmi : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Frm_Allarmi(QObject* genitore = nullptr);

    // --- Start-up: the audio options that the page switches show or hide ---
    CasellaSpunta Chk_Suoni;         // audio messages on
    Cornice Frm_Audio;               // the sound options' frame
    Matrice<Elenco> Lst_Allarmi;     // 0..6: columns of the alarm and event table
    Matrice<Etichetta> LabAllarmi;   // 0..6: their headings
};

// The window of the station (created at first use, never destroyed).
Frm_Allarmi& frmAllarmi();
