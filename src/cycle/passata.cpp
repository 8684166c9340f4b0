#include "cycle/passata.h"

#include "control/stato.h"
#include "shell/mdi_form.h"

// The least pass until the row walk lands: the head's tests and the re-arming
// of its timer.
EsitoPassata PassataLettura() {
    auto& s = StatoEsecuzione();
    if (s.LetturaTracceInCorso || s.SelezioneProgrammaAperta) return EsitoPassata::Saltata;
    MDI_Form& mdi = mdiForm();
    mdi.TimerLettura.setEnabled(false);
    mdi.TimerRemoto.setEnabled(false);
    if (s.SupervisioneFerma) return EsitoPassata::Fermata;
    mdi.TimerLettura.setEnabled(true);
    return EsitoPassata::Eseguita;
}
