#pragma once
// The communication, cycle, sound, automatic-activation and start-mode settings
// as the running system keeps them.
#include <QString>

#include <array>
#include <cstdint>

bool& LineaInUso();               // serial line 1 in use
bool& MostraTastoRemoto();        // show the Local/Remote key
QString& SequenzaTastoRemoto();   // contained in a password, grants the Local/Remote key
QString& PasswordTastoRemoto();   // general password of the Local/Remote key
bool& TastoRemotoAutorizzato();   // the user logged in may use the key without the general password
std::array<bool, 10>& AttivaAutomatico();     // programmer n (1..9): activate a sent recipe automatically
bool& SetEsternoAttivo();         // run the external setting file after each pass
int16_t& TentativiRiconoscimento();  // identification attempts per unit at Start, 1..20

// Loads the settings in six stages; at the first bad value one box names the
// stage and the result is false (what was loaded before stays).
bool CaricaImpostazioniSeriale();
// Consent-poll interval, and whether start mode 2 may be chosen.
void VerificaModoAvvio();
// The start mode and the identification attempts.
void LeggiModalitaAvvio();
// A start mode applied without reading it (a value outside 0..3 is 0), then
// the identification attempts read.
void ApplicaModalitaAvvio(int16_t modo);
// The start-mode text of status-bar panel 3, written only when the operator
// chooses a start mode (mode 0 manual, 1 automatic,
// 2 and 3 on the programmers' consent).
QString TestoModalitaAvvio(int modo);
