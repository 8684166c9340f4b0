#pragma once
// The two-step settings of section [COMMESSA 2] and the preparation of the
// two-step window: what the page command of order mode 2 runs around showing
// it, what its refresh runs, and the reset after every action.
#include <QString>

#include <cstdint>

// The values of [COMMESSA 2] loaded by CaricaImpostazioniCommesse (0 or empty
// until the page is first shown). The five switches and the archive choice
// live in the window's check boxes and options.
struct ImpostazioniCommessa2Dati {
    int16_t IndiceImpiantoBonifica = 0;      // index in Cmb_MacchinaB; -1 none
    int16_t IndiceImpiantoRinvenimento = 0;  // index in Cmb_MacchinaR; -1 none
    int16_t LunghezzaCommessa = 0;           // characters of an open-orders line that name the order; 0 the whole line
    int16_t InizioNota1 = 0;                 // positions of the two notes in such a line; 0 none
    int16_t InizioNota2 = 0;
    QString FileOrdiniAperti;                // the open-orders file's name (a plain name)
    QString CartellaServerOrdini;            // its server folder; empty: no copy
    QString CartellaServerCSV;               // the server folder of the CSV copies
    QString ClientePredefinito;              // the customer of new phase files
    QString CartellaOrdiniLocale;            // the local copy's folder: the program folder
};
ImpostazioniCommessa2Dati& ImpostazioniCommessa2();

// The number that an entry of Cmb_Lunghezza, Cmb_1Nota or Cmb_2Nota stands
// for: entry 0 "N/A" is 0, entry k is k + 5.
int NumeroVoceCommessa2(int indice);

// A name that [COMMESSA 2] "File" may hold: a plain file name that is none of
// the station's own files of the program folder.
bool NomeFileOrdiniAmmesso(const QString& nome);

// Enables the window's commands by user level: 10 the phase buttons, export
// and refresh; 20 the new-order button and the control panel; 30 the plant
// selectors and Cmd_Avanzate.
void AbilitaComandiCommesse();
// Loads [COMMESSA 2] into the controls and the record; a state set here runs
// the control's Click as the operator's choice does.
void CaricaImpostazioniCommesse();
// Reloads the phase lists and the open orders and selects the stored plants.
void AggiornaElenchiCommesse();
// Copies the open-orders file from its server folder over the local one.
void SincronizzaOrdiniAperti();
// Returns the window to its neutral state (tutto: the open-orders selection
// and the order labels too). The parking list keeps its selection.
void AzzeraSelezioneCommesse(bool tutto);
