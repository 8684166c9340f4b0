#pragma once
// The alarm and event message editor.
#include "platform/controlli.h"

class Frm_Allarmi : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Frm_Allarmi(QObject* genitore = nullptr);

    // --- Message tables (filled by the unit loaders) and the sound switch ---
    // Alarm and event table: "Tipo", "Strumento", "Zona", "Messaggio Video",
    // "Messaggio Audio", "Dec.", "Attivo" (one list per column).
    Matrice<Elenco> Lst_Allarmi;  // 0..6
    // Generic-bit table: "Tipo", "Strumento", "Zona", "Nome Parametro", "Attivo".
    Matrice<Elenco> Lst_Bit;      // 0..4
    // Prefixes: alarm on/off, event on/off, bit on/off.
    Matrice<Etichetta> Lab_Prefissi;  // 0..5
    // Audio messages on. While the settings are being loaded its click does nothing;
    // otherwise it sets SuoniAbilitati and writes [SUONI] "UsaSuoni".
    CasellaSpunta Chk_Suoni;
    Cornice Frm_Audio;               // the sound options' frame
    Matrice<Etichetta> LabAllarmi;   // 0..6: headings of the alarm and event table
    Pulsante Cmd_Registratore;       // "Registratore di suoni"
};

// The window of the station (created at first use, never destroyed).
Frm_Allarmi& frmAllarmi();
