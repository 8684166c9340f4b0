/*
 * Keeps the supervised units in remote mode, or returns them to local mode, both at the
 * keep-remote timer's interval and from the Local/Remote key. RinnovaRemoto walks the unit table
 * and switches each unit whose supervision box is ticked, as the keep-remote box says. The timer
 * tick and the key both call it; the key first checks the level and the password and writes a
 * journal line. The operator's press is queued behind any running reading pass.
 */
#include "control/mantieni_remoto.h"

#include "bus/comunicazione.h"
#include "views/giornale.h"
#include "control/ingresso_lettura.h"
#include "control/modifica_parametro.h"
#include "run/stato.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "settings/impostazioni_seriale.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "settings/tasto_remoto.h"
#include "settings/traffico_ricetta.h"
#include "shell/mdi_form.h"

void RinnovaRemoto() {
    // A pass that yields in its exchanges: the program does not end halfway.
    LavoroInCorso lavoro;
    MDI_Form& mdi = mdiForm();
    Scambio& s = scambio();
    // Panel 5 shows image 2 during the pass and image 0 after it.
    mdi.StatusBar.Panels(5).Picture = s.Image_Com(2).Picture;
    if (ModoSimulazione()) {
        Dormi(10);
    } else {
        // The table is read row by row: a pass inside one of the yields may
        // not change it, but its length is read afresh all the same.
        for (int r = 0; r < s.NumeroRigheUnita(); ++r) {
            const int unita = static_cast<int>(Val(s.Lst_Remoto(UNI_UNITA).List(r)));
            const CasellaSpunta* casella = strumenti().CasellaUnita(unita);
            // Units with no box, or whose box is not ticked, are skipped.
            if (!casella || casella->Value() != 1) continue;
            if (strumenti().Chk_MantieniRemoto1.Value() == 1) PortaInRemoto(unita);
            else PortaInLocale(unita);
        }
    }
    mdi.StatusBar.Panels(5).Picture = s.Image_Com(0).Picture;
}

void TickRemoto() {
    const auto& stato = StatoEsecuzione();
    // Returning before the timer is switched off leaves it running, so the tick is tried again one
    // interval later.
    if (stato.LetturaTracceInCorso || stato.SelezioneProgrammaAperta) return;
    MDI_Form& mdi = mdiForm();
    mdi.TimerRemoto.setEnabled(false);
    // While supervision is stopped the timer stays off.
    if (stato.SupervisioneFerma) return;
    {
        const ParametriLinea linea;
        RinnovaRemoto();
    }
    // The timer is armed again only while the box is ticked, so clearing the box ends the cycle
    // after one pass that returned the units to local mode.
    if (strumenti().Chk_MantieniRemoto1.Value() == 1) mdi.TimerRemoto.setEnabled(true);
}

void ClickTastoRemoto() {
    // Ignored while settings are loading and below user level 10.
    if (StatoEsecuzione().CaricamentoImpostazioni || LivelloUtente() < 10) return;
    if (!TastoRemotoAutorizzato()) {
        const QString password = PasswordTastoRemoto();
        // With no general password set, an unauthorised user cannot use the key.
        if (password.isEmpty()) return;
        const std::optional<QString> risposta = ChiediPasswordTastoRemoto();
        if (!risposta || *risposta != password) return;
    }
    // The caption before the toggle goes into the journal line.
    const QString prima = mdiForm().Cmd_Rem2.Caption;
    // Toggles the option: a ticked box (1) passes 0, and a clear box passes -1.
    ImpostaMantieniRemoto(strumenti().Chk_MantieniRemoto1.Value() == 0 ? -1 : 0);
    if (LivelloUtente() < 30) {
        const QString testa = TestaSistema(31);
        RegistraEvento(testa, testa, ": " + Stringa(2562) + " <" + prima + ">");
    }
    RinnovaRemoto();
}

void TastoRemotoPremuto() { DopoLaPassata(ClickTastoRemoto); }

void CollegaTimerRemoto() {
    mdiForm().TimerRemoto.AlTick = TickRemoto;
    mdiForm().TimerRemoto.UsaLaLinea = true;
}
