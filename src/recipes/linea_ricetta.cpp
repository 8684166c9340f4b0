/*
 * Claims the line for as long as the object lives. The constructor saves the transfer flag, each
 * plant menu's enabled state and OK's enabled state, then disables them all. The destructor puts
 * back exactly what it saved.
 */
#include "recipes/linea_ricetta.h"

#include "run/stato.h"

LineaPresaRicetta::LineaPresaRicetta() {
    presa_ = StatoEsecuzione().TrasferimentoRicettaInCorso;
    StatoEsecuzione().TrasferimentoRicettaInCorso = true;
    frmProgrammer& f = FrmProgrammer();
    for (int n = 0; n < NUMERO_MENU_IMPIANTO; ++n) {
        menu_[static_cast<size_t>(n)] = f.MenuImpianto_(n).Enabled;
        f.MenuImpianto_(n).Enabled = false;
    }
    ok_ = f.Cmd_OK_Sel.Enabled;
    f.Cmd_OK_Sel.Enabled = false;
}

LineaPresaRicetta::~LineaPresaRicetta() {
    frmProgrammer& f = FrmProgrammer();
    // Each menu and OK return to their saved state, so controls disabled before the claim stay
    // disabled.
    for (int n = 0; n < NUMERO_MENU_IMPIANTO; ++n) f.MenuImpianto_(n).Enabled = menu_[static_cast<size_t>(n)];
    f.Cmd_OK_Sel.Enabled = ok_;
    StatoEsecuzione().TrasferimentoRicettaInCorso = presa_;
}

bool LineaPresaRicetta::Occupata() { return StatoEsecuzione().TrasferimentoRicettaInCorso; }
