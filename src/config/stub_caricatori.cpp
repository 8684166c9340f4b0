// Stand-ins for the loaders built elsewhere: each does the least that start-up
// needs of it and reports success.
#include "config/caricatori.h"

#include "config/ini.h"
#include "control/stato.h"
#include "platform/numeri.h"
#include "shell/mdi_form.h"

bool MostraTastoRemoto = false;

// These loaders read nothing and report success, so start-up goes on past each one.
bool CaricaImpostazioniSeriale() { return true; }
bool CaricaStrumenti() { return true; }
bool CaricaProgrammatori() { return true; }
bool CaricaParametriRicettaStrumenti() { return true; }
bool CaricaParametriRicettaProgrammatore() { return true; }

void VerificaModoAvvio() {}

// [Start] "Modalita" must round to 0 to 3; any other or unreadable value gives 0. Modes 2 and 3
// show toolbar button 16, the wait button that Stop shows again and Start hides.
void LeggiModalitaAvvio() {
    int32_t modo = 0;
    if (!ArrotondaInt32(Val(LeggiIni("Start", "Modalita", "0")), modo) || modo < 0 || modo > 3) modo = 0;
    StatoEsecuzione.ModalitaAvvio = static_cast<int16_t>(modo);
    mdiForm().Toolbar.Buttons(16).Visible = modo == 2 || modo == 3;
}

// Counts the PRESENTE flags of instruments 1 to 8 and programmers 1 to 9, so the result is 0 to
// 17. A missing key counts as absent through the "NO" default.
int16_t ContaUnitaPresenti() {
    int16_t n = 0;
    for (int i = 1; i <= 8; ++i) n += FlagSi(LeggiIni("Strumento " + QString::number(i), "PRESENTE", "NO"));
    for (int i = 1; i <= 9; ++i) n += FlagSi(LeggiIni("Programmatore " + QString::number(i), "PRESENTE", "NO"));
    return n;
}
