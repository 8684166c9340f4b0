#include "control/ingresso_lettura.h"

#include <deque>

#include "run/stato.h"
#include "cycle/passata.h"
#include "platform/stazione.h"
#include "shell/mdi_form.h"

namespace {
struct IngressoLettura {
    bool inCorso = false;
    bool tickRicordato = false;
    bool ricordatoDaSubito = false;
    bool azioneInCorso = false;
    std::deque<std::function<void()>> azioni;
    std::function<EsitoPassata()> sostituta;
};
IngressoLettura& Ingresso() { return stazione().Parte<IngressoLettura>(); }

// Runs the waiting actions in order, each to its end before the next starts.
// An action may open a box, whose own event loop may run whole passes: those
// passes leave the queue to the run that is going on, and an action asked
// meanwhile joins the queue. Nothing runs while a pass does.
void EseguiAzioni() {
    IngressoLettura& i = Ingresso();
    if (i.azioneInCorso) return;
    i.azioneInCorso = true;
    struct Fine {
        IngressoLettura& i;
        ~Fine() { i.azioneInCorso = false; }
    } fine{i};
    while (!i.azioni.empty() && !i.inCorso) {
        std::function<void()> azione = std::move(i.azioni.front());
        i.azioni.pop_front();
        if (azione) azione();
    }
}

void Passata(bool daSubito) {
    IngressoLettura& i = Ingresso();
    if (i.inCorso) {
        i.tickRicordato = true;
        i.ricordatoDaSubito = i.ricordatoDaSubito || daSubito;
        return;
    }
    i.inCorso = true;
    const EsitoPassata esito = i.sostituta ? i.sostituta() : PassataLettura();
    i.inCorso = false;
    // A first pass held back while supervision runs would leave the cycle
    // unarmed: the first-pass timer tries again.
    if (daSubito && esito == EsitoPassata::Saltata && StatoEsecuzione().SupervisioneAttiva)
        mdiForm().TimerSubito.setEnabled(true);
    EseguiAzioni();
    if (i.tickRicordato && !i.inCorso) {
        const bool subito = i.ricordatoDaSubito;
        i.tickRicordato = false;
        i.ricordatoDaSubito = false;
        Passata(subito);
    }
}
}  // namespace

void TickLettura() { Passata(false); }

void TickSubito() {
    mdiForm().TimerSubito.setEnabled(false);
    Passata(true);
}

void CollegaTimerLettura() {
    mdiForm().TimerLettura.AlTick = TickLettura;
    mdiForm().TimerSubito.AlTick = TickSubito;
}

void ImpostaPassata(std::function<EsitoPassata()> passata) { Ingresso().sostituta = std::move(passata); }

bool PassataInCorso() { return Ingresso().inCorso; }

void DopoLaPassata(std::function<void()> azione) {
    Ingresso().azioni.push_back(std::move(azione));
    if (!Ingresso().inCorso) EseguiAzioni();
}
