/*
 * Polls the programmers listed in the unit table over the bus and turns their STATUS readings into
 * supervision starts, automatic stops and cycle e-mail notices. A unit-table row whose unit number
 * is 90..98 stands for programmer 1..9. That programmer's STATUS register is read with its
 * configured function code and register, and it counts as running when the reading equals its
 * value A or B. The consent timer's tick issues Start at the first running programmer. The reading
 * pass calls the automatic stop and the notices after its reads; CollegaTimerAvvioProgrammatore
 * hooks all three in. The notices keep each programmer's last reading in its configuration to
 * detect changes.
 */
#include "control/consenso.h"

#include <optional>

#include "bus/parametri.h"
#include "config/inizializza.h"
#include "control/comandi.h"
#include "publish/email.h"
#include "run/stato.h"
#include "cycle/servizi_passata.h"
#include "platform/numeri.h"
#include "platform/puntatore.h"
#include "settings/scambio.h"
#include "settings/traffico_ricetta.h"
#include "shell/mdi_form.h"
#include "shell/pulsanti.h"
#include "units/configurazione_programmatore.h"

namespace {
// Programmer n's STATUS read as a whole number (99999 when it does not
// answer); nothing when its STATUS is no numeric read, and then no traffic.
std::optional<int32_t> LeggiStato(int n, int indirizzo) {
    // Programmer numbers outside 1..9 are never read.
    if (n < 1 || n > 9) return std::nullopt;
    const ConfigurazioneProgrammatoreDati& c = ConfigurazioneProgrammatore()[static_cast<size_t>(n)];
    // Only function codes 1..4 count as a numeric read; any other code means no STATUS key, so
    // nothing goes on the line.
    if (c.StatoProgrammatoreFc < 1 || c.StatoProgrammatoreFc > 4) return std::nullopt;
    const ValoreLetto v = LeggiParametro(c.StatoProgrammatoreFc, c.StatoProgrammatoreRegistro, indirizzo);
    int32_t intero = 99999;
    // A text reply, or a number that does not round into an int32, gives 99999, the same value as
    // no answer.
    if (v.eTesto || !ArrotondaInt32(v.numero, intero)) return 99999;
    return intero;
}

bool InFunzione(int n, int32_t stato) {
    const ConfigurazioneProgrammatoreDati& c = ConfigurazioneProgrammatore()[static_cast<size_t>(n)];
    // An exact match against either configured value; any other reading is not running.
    return stato == c.StatoProgrammatoreValoreA || stato == c.StatoProgrammatoreValoreB;
}

// The slave address and programmer number (1..9) of a unit-table row; 0 for
// a row of another unit.
int ProgrammatoreDellaRiga(int r, int& indirizzo) {
    Scambio& s = scambio();
    const int unita = static_cast<int>(Val(s.Lst_Remoto(UNI_UNITA).List(r)));
    // Rows of units outside 90..98 are no programmer. For example, unit 93 gives programmer 4 at
    // the row's slave address.
    if (unita < 90 || unita > 98) return 0;
    indirizzo = static_cast<int>(Val(s.Lst_Remoto(UNI_INDIRIZZO).List(r)));
    return unita - 89;
}
}  // namespace

bool ProgrammatoreInFunzione(int n, int indirizzo) {
    const std::optional<int32_t> stato = LeggiStato(n, indirizzo);
    // A reading of 99999 is rejected before the value test, so a programmer that does not answer
    // is not running.
    return stato && *stato != 99999 && InFunzione(n, *stato);
}

bool QualcheProgrammatoreInFunzione() {
    for (int r = 0; r < scambio().NumeroRigheUnita(); ++r) {
        int indirizzo = 0;
        const int n = ProgrammatoreDellaRiga(r, indirizzo);
        // The scan stops at the first running programmer, and later rows are not read.
        if (n > 0 && ProgrammatoreInFunzione(n, indirizzo)) return true;
    }
    return false;
}

void NotificaCicliProgrammatoriBus() {
    const auto& stato = StatoEsecuzione();
    // Notices are sent only while supervision runs and neither a track read nor the program
    // selection holds the line.
    if (!stato.SupervisioneAttiva || stato.LetturaTracceInCorso || stato.SelezioneProgrammaAperta) return;
    MDI_Form& mdi = mdiForm();
    Scambio& s = scambio();
    // Panel 5 shows image 1 while the STATUS registers are read, and image 3 afterwards.
    mdi.StatusBar.Panels(5).Picture = s.Image_Com(1).Picture;
    for (int r = 0; r < s.NumeroRigheUnita(); ++r) {
        int indirizzo = 0;
        const int n = ProgrammatoreDellaRiga(r, indirizzo);
        if (n == 0) continue;
        const std::optional<int32_t> ora = LeggiStato(n, indirizzo);
        if (!ora) continue;  // no numeric STATUS: never running, its reading untouched
        int32_t& prima = ConfigurazioneProgrammatore()[static_cast<size_t>(n)].StatoPrecedenteProgrammatore;
        // A stored -1 marks a programmer not yet checked, so its first reading is only kept. For
        // example, if the stored reading is A and the new one is 0, "0$4" is sent for programmer
        // 4.
        if (prima != -1) {
            const bool adesso = InFunzione(n, *ora), allora = InFunzione(n, prima);
            if (adesso && !allora) InviaEmail("1$" + QString::number(n), true);
            else if (!adesso && allora) InviaEmail("0$" + QString::number(n), true);
        }
        // Even a 99999 reading is stored, so the next check compares against it as not running.
        prima = *ora;
    }
    mdi.StatusBar.Panels(5).Picture = s.Image_Com(3).Picture;
}

void TickAvvioProgrammatore() {
    auto& stato = StatoEsecuzione();
    // Returning here leaves the timer enabled, so the tick comes again one interval later.
    if (stato.LetturaTracceInCorso || stato.SelezioneProgrammaAperta || stato.TrasferimentoRicettaInCorso) return;
    MDI_Form& mdi = mdiForm();
    Scambio& s = scambio();
    // The timer is off while the poll runs, so no tick of it comes while the reads yield.
    mdi.TimerAvvioProgrammatore.setEnabled(false);
    // A cancelled wait leaves the timer off and only hides the box.
    if (stato.AttesaConsensoAnnullata) {
        mdi.StatusBar.Panels(5).Picture = s.Image_Com(3).Picture;
        frmAttesaProg().Hide();
        frmAttesaProg().Refresh();
        return;
    }
    mdi.StatusBar.Panels(5).Picture = s.Image_Com(1).Picture;
    bool consenso = false;
    {
        // The reads yield: the program does not end halfway through the poll.
        LavoroInCorso lavoro;
        // The poll's reads use the line's own settings for as long as this object lives.
        const ParametriLinea linea;
        consenso = QualcheProgrammatoreInFunzione();
    }
    mdi.StatusBar.Panels(5).Picture = s.Image_Com(3).Picture;
    if (!consenso) {
        // No consent: the timer is armed again for the next poll.
        mdi.TimerAvvioProgrammatore.setEnabled(true);
        return;
    }
    // The state is taken before Start, because the command may start nothing or find supervision
    // already running.
    const bool giaAttiva = stato.SupervisioneAttiva;
    EseguiComando(NomiComandi().ComandoStart);
    // Only a supervision this Start really began counts as started by the
    // consent: the automatic stop never ends an operator's supervision.
    if (!giaAttiva && stato.SupervisioneAttiva) stato.AvvioDaOperatore = false;
}

void FermataAutomaticaProgrammatori() {
    const auto& stato = StatoEsecuzione();
    // A supervision an operator started is never stopped here.
    if (stato.AvvioDaOperatore || stato.LetturaTracceInCorso || stato.SelezioneProgrammaAperta ||
        stato.TrasferimentoRicettaInCorso)
        return;
    MDI_Form& mdi = mdiForm();
    Scambio& s = scambio();
    mdi.StatusBar.Panels(5).Picture = s.Image_Com(1).Picture;
    const bool inFunzione = QualcheProgrammatoreInFunzione();
    mdi.StatusBar.Panels(5).Picture = s.Image_Com(3).Picture;
    // Stop comes only when no programmer runs and supervision is active and not already stopped.
    if (inFunzione || stato.SupervisioneFerma || !stato.SupervisioneAttiva) return;
    Clessidra clessidra;
    // Stop, then the consent wait one second later, both without the user-level test.
    FermaEAttendi();
}

void CollegaTimerAvvioProgrammatore() {
    // The tick runs the consent poll, and the timer is marked as using the line.
    mdiForm().TimerAvvioProgrammatore.AlTick = TickAvvioProgrammatore;
    mdiForm().TimerAvvioProgrammatore.UsaLaLinea = true;
    // The reading pass calls these two after its due rows are read over the bus.
    ServiziPassata().FermataAutomatica = FermataAutomaticaProgrammatori;
    ServiziPassata().NotificaCicliProgrammatori = NotificaCicliProgrammatoriBus;
}
