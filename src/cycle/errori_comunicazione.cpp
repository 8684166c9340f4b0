/*
 * Counts failed reads per unit and takes a unit out of supervision when its consecutive failures
 * reach MaxErrori. ProvaRisposta resets the unit's counter on a good answer. A failure goes to
 * ContaErroreComunicazione, which writes a class-5 line and counts it. RimuoviUnita shows the unit
 * out of control, clears its supervision box, resets its counter and marks it -1 so
 * RipristinaUnita can restore it later, then writes the removal lines.
 */
#include "cycle/errori_comunicazione.h"

#include <limits>

#include "views/giornale.h"
#include "run/contatori.h"
#include "cycle/passata.h"
#include "cycle/riga_passata.h"
#include "cycle/servizi_passata.h"
#include "platform/numeri.h"
#include "platform/stringhe.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"

namespace {
bool UnitaStrumento(int unita) { return unita >= 1 && unita <= NUMERO_STRUMENTI; }
bool UnitaProgrammatore(int unita) { return unita >= 90 && unita < 90 + NUMERO_PROGRAMMATORI; }

// Null for a unit outside both ranges.
int16_t* FlagRimozione(int unita) {
    auto& c = ContatoriComunicazione();
    if (UnitaStrumento(unita)) return &c.RimossoAutomaticoStrumento[static_cast<size_t>(unita - 1)];
    if (UnitaProgrammatore(unita)) return &c.RimossoAutomaticoProgrammatore[static_cast<size_t>(unita - 90)];
    return nullptr;
}

// One of the unit's communication lines: code prefix, kind 0, the class.
void GiornaleComunicazione(int unita, int indiceClasse, const QString& testo) {
    const QString testa = TestaUnita(unita + 100, '0', indiceClasse);
    RegistraEvento(testa, testa, testo);
}
}  // namespace

// Null for any unit that is neither an instrument nor a programmer, so callers must check it.
int16_t* ContatoreErrori(int unita) {
    auto& c = ContatoriComunicazione();
    if (UnitaStrumento(unita)) return &c.ErroriStrumento[static_cast<size_t>(unita - 1)];
    if (UnitaProgrammatore(unita)) return &c.ErroriProgrammatore[static_cast<size_t>(unita - 89)];
    return nullptr;
}

bool ProvaRisposta(const RigaPassata& riga, int32_t& valore) {
    // NESSUNA_RISPOSTA marks a read that got no answer.
    if (valore != NESSUNA_RISPOSTA) {
        if (int16_t* contatore = ContatoreErrori(riga.unita)) *contatore = 0;
        // A bit row answering other than 0 or 1 is turned into no answer and counted as a failure.
        // Its counter was reset just before, so it ends at 1.
        if (!riga.Bit() || valore == 0 || valore == 1) return true;
        valore = static_cast<int32_t>(NESSUNA_RISPOSTA);
    }
    ContaErroreComunicazione(riga);
    return false;
}

void ContaErroreComunicazione(const RigaPassata& riga) {
    GiornaleComunicazione(riga.unita, 5,
                          StringaCon(1615, QString::number(riga.unita), QString::number(riga.indirizzo), riga.nome));
    int16_t* contatore = ContatoreErrori(riga.unita);
    // A unit with no counter gets only the journal line.
    if (!contatore) return;
    // The counter stops at the int16 maximum instead of wrapping.
    if (*contatore < std::numeric_limits<int16_t>::max()) ++*contatore;
    // With MaxErrori 3, the third consecutive failure removes the unit. The counter must be reset
    // afterwards, or every further failure would try again.
    if (*contatore >= ContatoriComunicazione().MaxErrori) RimuoviUnita(riga.unita);
}

bool MostraFuoriControllo(int unita) {
    // When the yield fails, nothing is shown and RimuoviUnita stops before clearing the box.
    if (!CediPassata()) return false;
    SegnaUnitaInAllarme(unita);
    mdiForm().StatusBar.Panels(6).Picture = scambio().ImgAllarme(1).Picture;
    Analitico& an = analitico();
    FormSinottico& si = formSinottico();
    if (UnitaStrumento(unita)) {
        si.AllarmeS(unita - 1).Visible = true;
        an.AllarmeV(unita).Visible = false;
        an.AllarmeG(unita).Visible = false;
        an.AllarmeR(unita).Visible = true;
    } else if (UnitaProgrammatore(unita)) {
        const int k = unita - 89;
        si.AllarmeS_P(k - 1).Visible = true;
        an.AllarmeVZona(k).Visible = false;
        an.AllarmeGZona(k).Visible = false;
        an.AllarmeRZona(k).Visible = true;
    }
    return true;
}

void RegistraRimozione(int unita) {
    CediPassata();  // the unit is out already: its lines are written whatever the yield brought
    const QString numero = QString::number(unita);
    GiornaleComunicazione(unita, 6, StringaCon(1618, numero));
    GiornaleComunicazione(unita, 7, StringaCon(610, numero));
}

void RimuoviUnita(int unita) {
    CasellaSpunta* casella = strumenti().CasellaUnita(unita);
    // A unit with no supervision box is never removed.
    if (!casella) return;
    if (!MostraFuoriControllo(unita)) return;
    // Cleared by the program: the box's handler writes no journal line of its
    // own and shows the unit off line. (A box the operator cleared meanwhile
    // has had its handler already.)
    strumenti().ImpostaUnita(*casella, 0, OrigineCambioUnita::Automatica);
    *ContatoreErrori(unita) = 0;
    *FlagRimozione(unita) = -1;
    RegistraRimozione(unita);
}
