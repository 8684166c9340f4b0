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
    std::deque<std::function<void()>> azioni;
    std::function<EsitoPassata()> sostituta;
};
IngressoLettura& Ingresso() { return stazione().Parte<IngressoLettura>(); }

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
    while (!i.azioni.empty() && !i.inCorso) {
        std::function<void()> azione = std::move(i.azioni.front());
        i.azioni.pop_front();
        if (azione) azione();
    }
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
    if (!Ingresso().inCorso) {
        if (azione) azione();
        return;
    }
    Ingresso().azioni.push_back(std::move(azione));
}
