/*
 * Turns the bit rows of a reading pass into journal lines, sounds, e-mail notices, red value cells
 * and alarm lamps. Every handler first passes through Cambiato, which applies the row's active
 * level and compares the result with the state remembered in the unit bit memory of its kind
 * (alarm, event or generic). Only a change goes on, and the new state is stored first. In each
 * unit's alarm array, element 0 is its summary, and the instruments' element [0][0] is the
 * plant's. After an alarm change, AggiornaStatoAllarmi rebuilds the summaries and lamps, then
 * RicalcolaAllarmeGenerale derives the general alarm from the summaries.
 */
#include "cycle/allarmi.h"
#include "settings/servizi_unita.h"

#include "config/ini.h"
#include "views/colore.h"
#include "publish/email.h"
#include "views/giornale.h"
#include "run/memoria_bit.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/pompa.h"
#include "platform/stringhe.h"
#include "platform/suoni.h"
#include "settings/impostazioni_seriale.h"
#include "settings/scambio.h"
#include "shell/mdi_form.h"
#include "units/configurazione_programmatore.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"
#include "views/suoni.h"

namespace {
enum class TipoBit { Allarme, Evento, Generico };

// Programmer units are 90..98, nine of them. Subtracting 89 numbers them 1..9.
bool Programmatore(int unita) { return unita >= 90 && unita <= 98; }
// Bit indices start at 1 because element 0 of each unit's array is kept for its summary.
bool UnitaBitValida(const RigaBit& r) {
    if (r.unita >= 1 && r.unita <= 8) return r.indice >= 1 && r.indice <= 15;
    if (Programmatore(r.unita)) return r.indice >= 1 && r.indice <= 30;
    return false;
}

// The remembered state of the row in the memory of its kind.
int16_t& Memoria(const RigaBit& r, TipoBit tipo) {
    MemoriaBitUnitaDati& m = MemoriaBitUnita();
    const auto i = static_cast<size_t>(r.indice);
    if (Programmatore(r.unita)) {
        // Unit 90 gives row 1 and unit 98 gives row 9.
        const auto k = static_cast<size_t>(r.unita - 89);
        auto& t = tipo == TipoBit::Allarme ? m.StatoAllarmiProgrammatore
                  : tipo == TipoBit::Evento ? m.StatoEventiProgrammatore
                                            : m.StatoBitProgrammatore;
        return t[k][i];
    }
    auto& t = tipo == TipoBit::Allarme ? m.StatoAllarmiStrumenti
              : tipo == TipoBit::Evento ? m.StatoEventiStrumenti
                                        : m.StatoBitStrumenti;
    // Instruments are indexed directly by unit number, 1..8. Row 0 holds the plant summary.
    return t[static_cast<size_t>(r.unita)][i];
}

int16_t& Riepilogo(int unita) {
    MemoriaBitUnitaDati& m = MemoriaBitUnita();
    if (Programmatore(unita)) return m.StatoAllarmiProgrammatore[static_cast<size_t>(unita - 89)][0];
    return m.StatoAllarmiStrumenti[static_cast<size_t>(unita)][0];
}

QString SuffissoUnita(int unita) {
    // The suffix carries the programmer's own number, so unit 92 is shown as 3.
    return " " + (Programmatore(unita) ? StringaCon(1616, QString::number(unita - 89))
                                       : StringaCon(1617, QString::number(unita)));
}

// The first steps of every handler: one yield, the active level, the compare
// and the store. False when nothing changed (or the row has no place).
bool Cambiato(RigaBit& r, TipoBit tipo) {
    // The yield comes before every check, so even a row with no change lets events run.
    DoEvents();
    // With active level 0 a read 0 becomes 1 (active) and a read 1 becomes 0. The caller's row is
    // changed too, and this happens even for a row that fails the next check.
    if (r.livello == 0) r.valore = r.valore == 0 ? 1 : 0;
    if (!UnitaBitValida(r)) return false;
    int16_t& ricordato = Memoria(r, tipo);
    if (ricordato == r.valore) return false;
    // Storing now means the same reading on the next pass is no change and is not reported again.
    ricordato = static_cast<int16_t>(r.valore);
    return true;
}

// All four markers are three characters long, which the chop(3) below relies on.
constexpr const char* MARCATORI[] = {"[>]", "[<]", "[^]", "[%]"};

// An alarm or an event: the line, the sound and the notice.
void Segnala(RigaBit& r, TipoBit tipo) {
    if (!Cambiato(r, tipo)) return;
    const bool allarme = tipo == TipoBit::Allarme;
    const QString sezione = allarme ? QStringLiteral("ALLARMI") : QStringLiteral("EVENTI");
    const QString chiave = ChiaveMessaggio(r.messaggio);
    const QString messaggio = LeggiIni(sezione, chiave, QString()).trimmed();
    const bool attivazione = r.valore == 1;
    const QString prefisso = LeggiIni(sezione, attivazione ? "Attivazione" : "Disattivazione", QString()).trimmed();
    // Value cells count from 0 while bit indices count from 1. Activation paints with -1,
    // deactivation with 0.
    if (allarme) ColoraValore(r.unita, r.indice - 1, attivazione ? -1 : 0);
    // A sound plays only on activation and only when the message's key has an entry in [SUONI].
    if (attivazione && SuoniAbilitati()) {
        const QString suono = LeggiIni("SUONI", chiave, QString()).trimmed();
        if (!suono.isEmpty()) RiproduciSuono(PercorsoLocale(UnisciPercorso(CartellaProgramma(), suono)));
    }
    const QString suffisso = SuffissoUnita(r.unita);
    const QString testa = TestaUnita(r.unita + 100, attivazione ? '1' : '0', allarme ? 18 : 17);
    // The same head is given for both of its first two arguments.
    RegistraEvento(testa, testa, ": " + prefisso + " " + messaggio + suffisso, false);
    // The notice's marker goes behind the unit suffix.
    QString senzaMarcatore = messaggio, marcatore;
    // Only one marker can match, since each is three characters at the end of the text.
    for (const char* m : MARCATORI)
        if (messaggio.endsWith(QLatin1String(m))) {
            marcatore = QLatin1String(m);
            senzaMarcatore.chop(3);
        }
    // The marker moves to the very end. For example, "Door open[>]" is sent as "... Door open"
    // followed by the unit suffix, then "[>]".
    InviaEmail(testa + DataOraSchermo(Adesso()) + ": " + prefisso + " " + senzaMarcatore + suffisso + marcatore,
               attivazione);
    // The summary is cleared here so AggiornaStatoAllarmi rebuilds it from the bits. Otherwise an
    // alarm that went off would leave the summary at 1.
    if (allarme) Riepilogo(r.unita) = 0;
    MostraUltimoEvento();
    if (allarme) AggiornaStatoAllarmi(r.unita);
}

// The three lamps and the synoptic mark of a unit by its summary.
void Lampade(Etichetta& verde, Etichetta& grigia, Etichetta& rossa, Immagine& segno, bool inAllarme) {
    // The grey lamp is always hidden here; only green or red, plus the synoptic mark, show.
    segno.Visible = inAllarme;
    verde.Visible = !inAllarme;
    grigia.Visible = false;
    rossa.Visible = inAllarme;
}

// Both ends of the range are included.
bool Attivo(const int16_t* stati, int da, int a) {
    for (int b = da; b <= a; ++b)
        if (stati[b] == 1) return true;
    return false;
}
}  // namespace

void SegnalaBit(RigaBit& riga) {
    // The sign of the message number chooses the kind: below 0 an alarm, 0 a generic bit, above 0
    // an event.
    if (riga.messaggio < 0) SegnalaAllarme(riga);
    else if (riga.messaggio == 0) SegnalaBitGenerico(riga);
    else SegnalaEvento(riga);
}

void SegnalaAllarme(RigaBit& riga) { Segnala(riga, TipoBit::Allarme); }
void SegnalaEvento(RigaBit& riga) { Segnala(riga, TipoBit::Evento); }

void SegnalaBitGenerico(RigaBit& r) {
    // The change is stored even when generic bits are not shown, so the memory stays current.
    if (!Cambiato(r, TipoBit::Generico)) return;
    const QString mostra = LeggiIni("BIT GENERICI", "Mostra", "NO").trimmed().toUpper();
    // Shown only for SI or YES in any case. A missing key reads as NO.
    if (mostra != QLatin1String("SI") && mostra != QLatin1String("YES")) return;
    const bool attivazione = r.valore == 1;
    const QString prefisso = LeggiIni("BIT GENERICI", attivazione ? "Attivazione" : "Disattivazione", QString()).trimmed();
    const QString testa = TestaUnita(r.unita + 100, attivazione ? '1' : '0', 16);
    // The row's own name is the text. There is no sound, no notice and no lamp.
    RegistraEvento(testa, testa, ": " + prefisso + " " + r.nome + SuffissoUnita(r.unita));
}

// This only raises a summary to 1 and never clears it; Segnala cleared the changed unit's summary
// before.
void AggiornaStatoAllarmi(int numeroUnita) {
    MemoriaBitUnitaDati& m = MemoriaBitUnita();
    const bool strumento = numeroUnita >= 1 && numeroUnita <= 8;
    if (strumento) {
        auto& stati = m.StatoAllarmiStrumenti[static_cast<size_t>(numeroUnita)];
        if (Attivo(stati.data(), 1, 15)) stati[0] = 1;
    }
    // All nine programmers are scanned, whichever unit changed.
    for (int k = 1; k <= 9; ++k) {
        auto& stati = m.StatoAllarmiProgrammatore[static_cast<size_t>(k)];
        if (Attivo(stati.data(), 1, 30)) stati[0] = 1;
    }
    Analitico& an = analitico();
    FormSinottico& si = formSinottico();
    if (strumento)
        Lampade(an.AllarmeV(numeroUnita), an.AllarmeG(numeroUnita), an.AllarmeR(numeroUnita),
                si.AllarmeS(numeroUnita - 1), m.StatoAllarmiStrumenti[static_cast<size_t>(numeroUnita)][0] == 1);
    for (int k = 1; k <= 9; ++k) {
        // Lamps change only for programmers whose ProgrammatorePresente is -1.
        if (ConfigurazioneProgrammatore()[static_cast<size_t>(k)].ProgrammatorePresente != -1) continue;
        Lampade(an.AllarmeVZona(k), an.AllarmeGZona(k), an.AllarmeRZona(k), si.AllarmeS_P(k - 1),
                m.StatoAllarmiProgrammatore[static_cast<size_t>(k)][0] == 1);
    }
    RicalcolaAllarmeGenerale();
}

void RicalcolaAllarmeGenerale() {
    MemoriaBitUnitaDati& m = MemoriaBitUnita();
    int16_t& impianto = m.StatoAllarmiStrumenti[0][0];
    // The plant summary starts at 0 and becomes 1 if any instrument or programmer summary is 1.
    impianto = 0;
    for (int k = 1; k <= 9; ++k)
        if (m.StatoAllarmiProgrammatore[static_cast<size_t>(k)][0] == 1) impianto = 1;
    for (int n = 1; n <= 8; ++n)
        if (m.StatoAllarmiStrumenti[static_cast<size_t>(n)][0] == 1) impianto = 1;
    // The general alarm is -1 when the plant is in alarm, otherwise 0. Status-bar panel 6 shows
    // picture 1 or 0 to match.
    AllarmeGenerale() = impianto != 0 ? -1 : 0;
    mdiForm().StatusBar.Panels(6).Picture = scambio().ImgAllarme(impianto != 0 ? 1 : 0).Picture;
}

// Unlike AggiornaStatoAllarmi, this sets the summary both ways and touches no lamps. A unit
// outside both ranges returns before the general alarm is recomputed.
void RiammessaInSupervisione(int numeroUnita) {
    MemoriaBitUnitaDati& m = MemoriaBitUnita();
    if (numeroUnita >= 1 && numeroUnita <= 8) {
        auto& stati = m.StatoAllarmiStrumenti[static_cast<size_t>(numeroUnita)];
        stati[0] = Attivo(stati.data(), 1, 15) ? 1 : 0;
    } else if (Programmatore(numeroUnita)) {
        auto& stati = m.StatoAllarmiProgrammatore[static_cast<size_t>(numeroUnita - 89)];
        stati[0] = Attivo(stati.data(), 1, 30) ? 1 : 0;
    } else {
        return;
    }
    RicalcolaAllarmeGenerale();
}

void CollegaRiammissione() { ServiziUnita().Riammissione = RiammessaInSupervisione; }
