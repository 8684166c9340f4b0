#include "control/consenso.h"

#include "bus/parametri.h"
#include "config/inizializza.h"
#include "control/comandi.h"
#include "control/stato.h"
#include "cycle/servizi_passata.h"
#include "platform/numeri.h"
#include "platform/puntatore.h"
#include "settings/scambio.h"
#include "shell/mdi_form.h"
#include "shell/pulsanti.h"
#include "units/configurazione_programmatore.h"

bool ProgrammatoreInFunzione(int n, int indirizzo) {
    if (n < 1 || n > 9) return false;
    const ConfigurazioneProgrammatoreDati& c = ConfigurazioneProgrammatore()[static_cast<size_t>(n)];
    if (c.StatoProgrammatoreFc < 1 || c.StatoProgrammatoreFc > 4) return false;
    const ValoreLetto v = LeggiParametro(c.StatoProgrammatoreFc, c.StatoProgrammatoreRegistro, indirizzo);
    if (!v.Valido()) return false;
    int32_t intero = 0;
    if (!ArrotondaInt32(v.numero, intero)) return false;
    return intero == c.StatoProgrammatoreValoreA || intero == c.StatoProgrammatoreValoreB;
}

bool QualcheProgrammatoreInFunzione() {
    Scambio& s = scambio();
    for (int r = 0; r < s.NumeroRigheUnita(); ++r) {
        const int unita = static_cast<int>(Val(s.Lst_Remoto(UNI_UNITA).List(r)));
        if (unita < 90 || unita > 98) continue;
        const int indirizzo = static_cast<int>(Val(s.Lst_Remoto(UNI_INDIRIZZO).List(r)));
        if (ProgrammatoreInFunzione(unita - 89, indirizzo)) return true;
    }
    return false;
}

void TickAvvioProgrammatore() {
    auto& stato = StatoEsecuzione();
    if (stato.LetturaTracceInCorso || stato.SelezioneProgrammaAperta) return;
    MDI_Form& mdi = mdiForm();
    Scambio& s = scambio();
    mdi.TimerAvvioProgrammatore.setEnabled(false);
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
        consenso = QualcheProgrammatoreInFunzione();
    }
    mdi.StatusBar.Panels(5).Picture = s.Image_Com(3).Picture;
    if (!consenso) {
        mdi.TimerAvvioProgrammatore.setEnabled(true);
        return;
    }
    const bool giaAttiva = stato.SupervisioneAttiva;
    EseguiComando(NomiComandi().ComandoStart);
    // Only a supervision this Start really began counts as started by the
    // consent: the automatic stop never ends an operator's supervision.
    if (!giaAttiva && stato.SupervisioneAttiva) stato.AvvioDaOperatore = false;
}

void FermataAutomaticaProgrammatori() {
    const auto& stato = StatoEsecuzione();
    if (stato.AvvioDaOperatore || stato.LetturaTracceInCorso || stato.SelezioneProgrammaAperta) return;
    MDI_Form& mdi = mdiForm();
    Scambio& s = scambio();
    mdi.StatusBar.Panels(5).Picture = s.Image_Com(1).Picture;
    const bool inFunzione = QualcheProgrammatoreInFunzione();
    mdi.StatusBar.Panels(5).Picture = s.Image_Com(3).Picture;
    if (inFunzione || stato.SupervisioneFerma || !stato.SupervisioneAttiva) return;
    Clessidra clessidra;
    FermaEAttendi();
}

void CollegaTimerAvvioProgrammatore() {
    mdiForm().TimerAvvioProgrammatore.AlTick = TickAvvioProgrammatore;
    ServiziPassata().FermataAutomatica = FermataAutomaticaProgrammatori;
}
