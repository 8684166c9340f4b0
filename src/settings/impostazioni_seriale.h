#pragma once
// The communication, cycle, sound, automatic-activation and start-mode settings
// as the running system keeps them.
#include <QString>

#include <cstdint>

extern bool LineaInUso;               // serial line 1 in use
extern bool MostraTastoRemoto;        // show the Local/Remote key
extern bool MantieniRemoto;           // keep the units in remote mode
extern QString SequenzaTastoRemoto;   // contained in a password, grants the Local/Remote key
extern QString PasswordTastoRemoto;   // general password of the Local/Remote key
extern bool SuoniAbilitati;           // audio messages on
extern bool AttivaAutomatico[10];     // programmer n (1..9): activate a sent recipe automatically
extern bool SetEsternoAttivo;         // run the external setting file after each pass
extern int16_t TentativiRiconoscimento;  // identification attempts per unit at Start, 1..20

// Loads the settings in six stages; at the first bad value one box names the
// stage and the result is false (what was loaded before stays).
bool CaricaImpostazioniSeriale();
// Consent-poll interval, and whether start mode 2 may be chosen.
void VerificaModoAvvio();
// The start mode and the identification attempts.
void LeggiModalitaAvvio();
