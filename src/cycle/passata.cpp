#include "cycle/passata.h"

#include "bus/comunicazione.h"
#include "bus/parametri.h"
#include "config/inizializza.h"
#include "cycle/azzeramenti.h"
#include "run/stato.h"
#include "run/contatori.h"
#include "cycle/errori_comunicazione.h"
#include "cycle/riga_passata.h"
#include "cycle/servizi_passata.h"
#include "cycle/simulazione.h"
#include "cycle/visualizzazione.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/pompa.h"
#include "platform/stazione.h"
#include "settings/impostazioni_seriale.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "views/analitico.h"

namespace {
// What the running pass knows of the Stops: their count when it began.
struct PassataCorrente {
    bool inCorso = false;
    uint32_t arrestiAllInizio = 0;
    bool interrotta = false;
};
PassataCorrente& StatoPassataCorrente() { return stazione().Parte<PassataCorrente>(); }

constexpr int32_t VALORE_FUORI_SUPERVISIONE = static_cast<int32_t>(FUORI_SUPERVISIONE);
constexpr int32_t VALORE_NESSUNA_RISPOSTA = static_cast<int32_t>(NESSUNA_RISPOSTA);

// Serial line 1 can poll the unit: the unit's first row in the unit table says
// line 1 and the line is in use. A unit without a row is on no line.
bool LineaUtilizzabile(int unita) {
    if (strumenti().Chk_InUso1.Value() != 1) return false;
    Scambio& s = scambio();
    const int righe = s.NumeroRigheUnita();
    for (int r = 0; r < righe; ++r)
        if (Val(s.Lst_Remoto(UNI_UNITA).List(r)) == unita) return Val(s.Lst_Remoto(UNI_SERIALE).List(r)) == 1;
    return false;
}

// A number read as the pass holds it: a whole 32-bit value.
int32_t ValoreRiga(double letto) {
    int32_t v = 0;
    return ArrotondaInt32(letto, v) ? v : VALORE_NESSUNA_RISPOSTA;
}

// The due row's value in real mode, after the progress polling, the automatic
// stop and the cycle notices; false when the row ends here (a text row shown,
// or a Stop handled meanwhile).
bool LeggiRigaDalBus(const RigaPassata& riga, int32_t& valore) {
    // The programmers are polled only after a row read over the bus: on a
    // line out of use each of them would wait out every attempt.
    const bool letta = LineaUtilizzabile(riga.unita);
    if (!letta) {
        valore = VALORE_NESSUNA_RISPOSTA;
    } else if (riga.Testo()) {
        const QString testo = LeggiParametro(riga.fc, riga.registro, riga.indirizzo).testo;
        if (!PassataInterrotta()) MostraTesto(riga, testo);
        return false;
    } else {
        valore = ValoreRiga(LeggiParametro(riga.fc, riga.registro, riga.indirizzo).numero);
    }
    if (PassataInterrotta()) return false;
    if (letta) AggiornaProgressivo();
    if (PassataInterrotta()) return false;
    if (StatoEsecuzione().ModalitaAvvio == 3) FermataAutomatica();
    if (PassataInterrotta()) return false;
    if (EmailAbilitata()) NotificaCicliProgrammatori();
    return !PassataInterrotta();
}

// The due row's made-up value; false for a text row, shown here.
bool SimulaRiga(const RigaPassata& riga, int32_t& valore) {
    if (riga.Testo()) {
        MostraTesto(riga, TestoSimulato());
        return false;
    }
    valore = ValoreSimulato(riga.unita);
    if (riga.Bit()) {
        // A simulated bit stands at its inactive level.
        valore = riga.opzione2 == 1 ? 0 : 1;
        Dormi(50);
    }
    return true;
}

// One row; false when a Stop ends the walk.
bool PassaRiga(int r) {
    if (!CediPassata()) return false;
    RigaPassata riga;
    if (!LeggiRigaPassata(r, riga)) return true;
    const QString formato = FormatoValore(riga.opzione1);
    if (!UnitaInSupervisione(riga.unita)) {
        MostraValore(riga, VALORE_FUORI_SUPERVISIONE, FormatoValore(0));
        return !PassataInterrotta();
    }
    if (!CediPassata()) return false;
    if (!RigaDovuta(ContatoriComunicazione().ContatoreCicli, riga.frequenza)) return true;
    if (!CediPassata()) return false;
    int32_t valore = 0;
    const bool prosegue = ModoSimulazione() ? SimulaRiga(riga, valore) : LeggiRigaDalBus(riga, valore);
    if (!prosegue) return !PassataInterrotta();
    if (!ProvaRisposta(riga, valore)) return !PassataInterrotta();
    if (riga.Bit()) {
        SegnalaBitLetto(riga, valore);
        if (PassataInterrotta()) return false;
    }
    MostraValore(riga, valore, formato);
    return !PassataInterrotta();
}

void PercorriRighe() {
    const int righe = scambio().NumeroRigheLettura();
    for (int r = 0; r < righe; ++r)
        if (!PassaRiga(r)) return;
}
}  // namespace

bool PassataInterrotta() {
    PassataCorrente& p = StatoPassataCorrente();
    if (!p.inCorso) return false;
    const auto& s = StatoEsecuzione();
    if (s.SupervisioneFerma || s.NumeroArresti != p.arrestiAllInizio) p.interrotta = true;
    return p.interrotta;
}

bool CediPassata() {
    if (PassataInterrotta()) return false;
    DoEvents();
    return !PassataInterrotta();
}

bool AttivaSpieUnita() {
    if (!CediPassata()) return false;
    Analitico& an = analitico();
    auto accendi = [](Etichetta& grigia, Etichetta& verde, Etichetta& rossa, const Etichetta& fuoriLinea) {
        if (!grigia.Visible || fuoriLinea.Visible) return;
        verde.Visible = true;
        grigia.Visible = false;
        rossa.Visible = false;
    };
    for (int n = 1; n <= NUMERO_STRUMENTI; ++n)
        accendi(an.AllarmeG(n), an.AllarmeV(n), an.AllarmeR(n), an.LabOffLine(n - 1));
    for (int k = 1; k <= NUMERO_PROGRAMMATORI; ++k)
        accendi(an.AllarmeGZona(k), an.AllarmeVZona(k), an.AllarmeRZona(k), an.LabOffLineP(k - 1));
    mdiForm().StatusBar.Panels(6).Picture = scambio().ImgAllarme(0).Picture;
    return true;
}

EsitoPassata PassataLettura() {
    auto& s = StatoEsecuzione();
    if (s.LetturaTracceInCorso || s.SelezioneProgrammaAperta) return EsitoPassata::Saltata;
    MDI_Form& mdi = mdiForm();
    mdi.TimerLettura.setEnabled(false);
    mdi.TimerRemoto.setEnabled(false);
    if (s.SupervisioneFerma) return EsitoPassata::Fermata;

    PassataCorrente& p = StatoPassataCorrente();
    p = PassataCorrente{true, s.NumeroArresti, false};
    mdi.StatusBar.Panels(5).Picture = scambio().Image_Com(1).Picture;
    auto& c = ContatoriComunicazione();
    if (ModoSimulazione() && c.ContatoreCicli == -1) SeminaSimulazione(Adesso());
    if (++c.ContatoreCicli > 100) c.ContatoreCicli = 1;
    bool righe = true;
    if (c.ContatoreCicli == 0) {
        righe = AttivaSpieUnita();
    } else if (c.CicliRecupero > 0 && c.ContatoreCicli % c.CicliRecupero == 0) {
        RipristinaUnita();
    }
    if (righe) PercorriRighe();

    mdi.StatusBar.Panels(5).Picture = scambio().Image_Com(0).Picture;
    mdi.TimerLettura.setEnabled(true);
    if (strumenti().Chk_MantieniRemoto1.Value() == 1) mdi.TimerRemoto.setEnabled(true);
    const bool interrotta = PassataInterrotta();
    p.inCorso = false;
    // No external setting file after a Stop, even when a Start followed it, and
    // none while an earlier run is still under way.
    if (!interrotta && SetEsternoAttivo() && !ModoSimulazione() && !SetEsternoInCorso() && SetEsternoDaEseguire())
        EseguiSetEsternoESequenza();
    return EsitoPassata::Eseguita;
}
