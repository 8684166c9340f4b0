#pragma once
// The alarm and event message editor: the screen texts, prefixes, bit words
// and sounds that the reading pass uses when a bit changes. Every edit is
// written to the configuration file at once, under the key the reading pass
// looks up.
#include "platform/controlli.h"
#include "platform/schede.h"

class Frm_Allarmi : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Frm_Allarmi(QObject* genitore = nullptr);

    // Tab 0 "Allarmi ed eventi": message table, the four prefixes, the audio
    // frame; tab 1 "Bit": bit table and the two bit words.
    Schede SSTab{2};

    // --- Message tables (filled by the unit loaders) and the sound switch ---
    // Alarm and event table: "Tipo", "Strumento", "Zona", "Messaggio Video",
    // "Messaggio Audio", "Dec." (the message field as written in the unit
    // line), "Attivo" (one list per column). Shown in the order 0, 6, 1, 2, 3, 5, 4.
    Matrice<Elenco> Lst_Allarmi;  // 0..6
    // Generic-bit table: "Tipo", "Strumento", "Zona", "Nome Parametro", "Attivo".
    // Shown in the order 0, 4, 1, 2, 3.
    Matrice<Elenco> Lst_Bit;      // 0..4
    // Prefixes: alarm on/off, event on/off, bit on/off.
    Matrice<Etichetta> Lab_Prefissi;  // 0..5
    // Audio messages on. While the settings are being loaded its click does nothing;
    // otherwise it sets SuoniAbilitati and writes [SUONI] "UsaSuoni".
    CasellaSpunta Chk_Suoni;
    Cornice Frm_Audio;               // the sound options' frame
    // Headings: 0..5 the message table's columns 0..5, 14 its column 6;
    // 6..9 the descriptions of the four prefixes; 12, 11, 10, 13 and 15 the
    // bit table's columns 0..4.
    Matrice<Etichetta> LabAllarmi;   // 0..15
    // The descriptions of the bit words: 14 beside Lab_Prefissi(4), 13 beside Lab_Prefissi(5).
    Matrice<Etichetta> Lab_Allarmi;  // 13..14
    Pulsante Cmd_Registratore;       // "Registratore di suoni"

    // The title of the window's input boxes and questions.
    QString TitoloMessaggi;
    // Kept in front of the other windows once activated.
    Proprieta<bool> TopMost{this, false};
    // The window's size and place (twips, in the main window's client area)
    // and the tab control's place in the window.
    Proprieta<double> Width{this, 0};
    Proprieta<double> Height{this, 0};
    Proprieta<double> Left{this, 0};
    Proprieta<double> Top{this, 0};
    Proprieta<double> SSTabLeft{this, 0};
    Proprieta<double> SSTabTop{this, 0};

    static constexpr double LARGHEZZA_MINIMA = 13350, ALTEZZA_MINIMA = 7290;
    static constexpr double LARGHEZZA_SCHEDE = 13095, ALTEZZA_SCHEDE = 7035;

    // --- The window's own events ---
    // Each showing: tab 0 and the first row of both tables, in front, maximised.
    void Form_Activate();
    // Keeps the minimum size; a window in the normal state is centred in the
    // main window's client area; the tab control is centred in the window.
    void Form_Resize(double larghezzaPrincipale, double altezzaPrincipale);
    // Column 3: the screen text; column 4: choose or hear the sound; any
    // other column: back to the first row. Level 30 or more.
    void Lst_Allarmi_DblClick(int colonna);
    // A prefix or a bit word. Level 30 or more.
    void Lab_Prefissi_DblClick(int indice);
    // Starts the sound recorder of [SUONI] "Registratore", if any.
    void Cmd_Registratore_Click();

protected:
    void Form_Load() override;

private:
    void ModificaTesto(int riga);
    // False when a question or the file dialog was cancelled.
    bool ModificaSuono(int riga);
};

// The window of the station (created at first use, never destroyed).
Frm_Allarmi& frmAllarmi();

// The path to store for a sound file chosen in the dialog: relative to the
// program folder, with "\" separators, when the file lies in it or below it
// (whole path components compared, case counts); otherwise empty.
QString SuonoNellaCartella(const QString& file, const QString& cartella);
