#include "control/ingresso_lettura.h"

#include <deque>
#include <memory>
#include <optional>

#include "run/stato.h"
#include "cycle/passata.h"
#include "platform/pompa.h"
#include "platform/stazione.h"
#include "settings/traffico_ricetta.h"
#include "shell/mdi_form.h"

namespace {
struct IngressoLettura {
    bool inCorso = false;
    bool tickRicordato = false;
    bool ricordatoDaSubito = false;
    bool azioneInCorso = false;
    std::deque<std::function<void()>> azioni;
    std::function<EsitoPassata()> sostituta;
    // The pass reads with the line's own settings each time it is taken up,
    // whatever a command waiting in a box has set meanwhile.
    std::optional<ParametriLinea> parametri;
};
IngressoLettura& Ingresso() { return stazione().Parte<IngressoLettura>(); }

// Runs the waiting actions in order, each to its end before the next starts.
// An action may open a box, whose own event loop may take the pass up again
// or run whole passes: an action asked meanwhile joins the queue. None runs
// while the pass's own code does (an action asked from a box the pass opened).
void EseguiAzioni() {
    IngressoLettura& i = Ingresso();
    if (i.azioneInCorso) return;
    i.azioneInCorso = true;
    struct Fine {
        IngressoLettura& i;
        ~Fine() { i.azioneInCorso = false; }
    } fine{i};
    while (!i.azioni.empty() && !LavoroAccantoAttivo()) {
        std::function<void()> azione = std::move(i.azioni.front());
        i.azioni.pop_front();
        // A command of its own, run after the input that asked for it: it
        // has the line to itself, and the user's input waits at its yields.
        const LavoroEsclusivo comando;
        if (azione) azione();
    }
}

void Passata(bool daSubito);

// After the pass: a first pass held back while supervision runs would leave
// the cycle unarmed, so the first-pass timer tries again; then the actions
// that waited, and the tick remembered meanwhile.
void FinePassata(bool daSubito, EsitoPassata esito) {
    IngressoLettura& i = Ingresso();
    i.inCorso = false;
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

// The pass runs beside the user's commands: at each of its yields it stops,
// the event loop handles what is due (a command given meanwhile runs then,
// and a box it opens never holds the pass), and it is taken up where it
// stopped. Its end runs once, with all it read.
void Passata(bool daSubito) {
    IngressoLettura& i = Ingresso();
    if (i.inCorso) {
        i.tickRicordato = true;
        i.ricordatoDaSubito = i.ricordatoDaSubito || daSubito;
        return;
    }
    i.inCorso = true;
    auto esito = std::make_shared<EsitoPassata>(EsitoPassata::Eseguita);
    EseguiAccanto([esito] { *esito = Ingresso().sostituta ? Ingresso().sostituta() : PassataLettura(); },
                  {.allaRipresa = [] { Ingresso().parametri.emplace(); },
                   .allaSosta =
                       [] {
                           Ingresso().parametri.reset();
                           EseguiAzioni();
                       },
                   .fine =
                       [daSubito, esito] {
                           Ingresso().parametri.reset();
                           FinePassata(daSubito, *esito);
                       }});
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
    if (!LavoroAccantoAttivo()) EseguiAzioni();
}
