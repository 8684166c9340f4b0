/*
 * Keeps, once per station, the steps that other subsystems register for the reading pass, together
 * with the flag of a setting-file run in progress. Each wrapper runs its step only when one is
 * registered. EseguiSetEsternoESequenza runs the setting file and then the sequence of its
 * outcome, and turns away a second run while one is under way. SetEsternoDaEseguire tells the end
 * of a pass whether there is anything to run.
 */
#include "cycle/servizi_passata.h"

#include <QFile>

#include "config/inizializza.h"
#include "config/pagine_abilitate.h"
#include "run/stato.h"
#include "cycle/allarmi.h"
#include "run/memoria_bit.h"
#include "cycle/riga_passata.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"

namespace {
// One instance per station, through stazione().Parte. EseguiSetEsternoESequenza sets the
// in-progress flag and SetEsternoInCorso reads it.
struct ModuloServiziPassata {
    ServiziPassataDati servizi;
    bool setEsternoInCorso = false;
};
ModuloServiziPassata& ModuloServizi() { return stazione().Parte<ModuloServiziPassata>(); }

template <typename F, typename... A>
void EseguiSeRegistrato(const F& f, A&&... a) {
    // An empty std::function is skipped, so a step with nothing registered does nothing.
    if (f) f(std::forward<A>(a)...);
}
}  // namespace

ServiziPassataDati& ServiziPassata() { return ModuloServizi().servizi; }

void AggiornaProgressivo() { EseguiSeRegistrato(ServiziPassata().AggiornaProgressivo); }
void FermataAutomatica() { EseguiSeRegistrato(ServiziPassata().FermataAutomatica); }
void NotificaCicliProgrammatori() { EseguiSeRegistrato(ServiziPassata().NotificaCicliProgrammatori); }
bool EmailAbilitata() { return PagineAbilitate().EmailAbilitata; }

void SegnalaBitLetto(const RigaPassata& riga, int32_t& valore) {
    RigaBit bit;
    bit.unita = riga.unita;
    bit.indice = riga.indice;
    bit.messaggio = riga.opzione1;
    bit.livello = riga.opzione2;
    bit.nome = riga.nome;
    bit.valore = valore;
    SegnalaBit(bit);
    // The handler may change bit.valore, and the caller gets the changed value back through
    // valore.
    valore = bit.valore;
}

void SegnaUnitaInAllarme(int unita) {
    MemoriaBitUnitaDati& m = MemoriaBitUnita();
    // Instruments are indexed by their unit number, programmers by unit-89, so unit 90 is element
    // 1. Any other unit leaves both the alarms and the general alarm untouched.
    if (unita >= 1 && unita <= 8) m.StatoAllarmiStrumenti[static_cast<size_t>(unita)][0] = 1;
    else if (unita >= 90 && unita <= 98) m.StatoAllarmiProgrammatore[static_cast<size_t>(unita - 89)][0] = 1;
    else return;
    // The general alarm rises at once, not at the next alarm change.
    RicalcolaAllarmeGenerale();
}

int EseguiSetEsterno() {
    if (ServiziPassata().EseguiSetEsterno) return ServiziPassata().EseguiSetEsterno();
    // With nothing registered, the outcome is set true and 1 is returned, so the "V" sequence
    // follows.
    EsitoSetEsterno() = true;
    return 1;
}

void EseguiSequenza(const QString& tipo) { EseguiSeRegistrato(ServiziPassata().EseguiSequenza, tipo); }

bool SetEsternoDaEseguire() {
    // The file is checked first; the work copy is only asked about when the file cannot be opened.
    if (FileEsiste(PercorsiProgramma().FileSetEsterno)) return true;
    const auto& attesa = ServiziPassata().CopiaSetEsternoInAttesa;
    return attesa && attesa();
}

bool SetEsternoInCorso() { return ModuloServizi().setEsternoInCorso; }

void EseguiSetEsternoESequenza() {
    ModuloServiziPassata& m = ModuloServizi();
    // A call that arrives while a run is in progress returns at once and starts neither step.
    if (m.setEsternoInCorso) return;
    // The program does not end in the middle of a run.
    LavoroInCorso lavoro;
    m.setEsternoInCorso = true;
    // Fine's destructor clears the flag on every way out of the function, an exception included.
    struct Fine {
        bool& inCorso;
        ~Fine() { inCorso = false; }
    } fine{m.setEsternoInCorso};
    // EsitoSetEsterno is read after the run, so the sequence follows the outcome that this run
    // left.
    if (EseguiSetEsterno() != 2) EseguiSequenza(EsitoSetEsterno() ? QStringLiteral("V") : QStringLiteral("F"));
}

bool FileEsiste(const QString& percorso) {
    // A blank path is never looked up. A file only counts as existing when it can be opened for
    // reading.
    if (percorso.trimmed().isEmpty()) return false;
    QFile f(PercorsoLocale(percorso));
    if (!f.open(QIODevice::ReadOnly)) return false;
    f.close();
    return true;
}
