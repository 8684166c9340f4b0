/*
 * Shows the administration menu from user level 50 and hides it below.
 */
#include "control/livello.h"

#include "control/stato.h"
#include "shell/mdi_form.h"

void ApplicaLivelloUtente() {
    MDI_Form& mdi = mdiForm();
    const bool service = LivelloUtente() >= 50;
    mdi.MenuAmministrazione.Visible = service;
    if (service) mdi.MenuNull0.Visible = true;
}
