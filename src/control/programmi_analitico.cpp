#include "control/programmi_analitico.h"

#include "bus/parametri.h"
#include "views/giornale.h"
#include "control/modifica_parametro.h"
#include "run/stato.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "settings/scambio.h"
#include "views/analitico.h"

namespace {
// The programmer's unit-table row, found by the unit number as text; its
// address, and whether it is an ERO programmer (code 41 or 42).
bool ProgrammatoreEro(int numeroUnita, int& indirizzo) {
    Scambio& s = scambio();
    const int riga = s.TrovaUnita(QString::number(numeroUnita));
    if (riga < 0) return false;
    int16_t codice = 0;
    if (!ArrotondaInt16(Val(s.Lst_Remoto(UNI_CODICE).List(riga)), codice) || (codice != 41 && codice != 42)) return false;
    indirizzo = static_cast<int>(Val(s.Lst_Remoto(UNI_INDIRIZZO).List(riga)));
    return true;
}

// The value a mailbox holds: a whole number within the range the setting file
// writes; anything else is refused before any traffic.
bool ValoreCasella(const QString& testo, int minimo, int massimo, int& valore) {
    double v = 0;
    if (!NumeroStretto(testo.trimmed(), v) || v != static_cast<int>(v) || v < minimo || v > massimo) return false;
    valore = static_cast<int>(v);
    return true;
}

// Writes a register of the programmer between the remote and local switching
// and reads it back after 20 ms: true when it reads the value written.
bool ScriviERileggi(int numeroUnita, int indirizzo, int registro, int valore) {
    bool ok = false;
    if (PortaInRemoto(numeroUnita) &&
        ScriviParametro(6, registro, valore, indirizzo) != static_cast<int32_t>(NESSUNA_RISPOSTA)) {
        Dormi(20);
        ok = LeggiParametro(3, registro, indirizzo).numero == valore;
    }
    PortaInLocale(numeroUnita);
    return ok;
}

void RigaProgrammatore(int numeroUnita, const QString& testo) {
    const QString testa = TestaUnita(numeroUnita + 100, '2', 30);
    RegistraEvento(testa, testa, testo);
}
}  // namespace

int AttivaProgrammaDaAnalitico(int numeroUnita, int programma) {
    int indirizzo = 0;
    if (!ProgrammatoreEro(numeroUnita, indirizzo)) return 0;
    if (LeggiParametro(3, 89, indirizzo).numero != 1) return 1;  // not in Edit: nothing written
    return ScriviERileggi(numeroUnita, indirizzo, 90, programma) ? 2 : 0;
}

int ImpostaStatoDaAnalitico(int numeroUnita, int stato) {
    int indirizzo = 0;
    if (!ProgrammatoreEro(numeroUnita, indirizzo)) return 0;
    return ScriviERileggi(numeroUnita, indirizzo, 89, stato) ? 1 : 0;
}

void CambioAttivaPrg(int i) {
    Etichetta& casella = analitico().LabAttivaPrg(i);
    const QString testo = casella.Caption();
    if (testo.isEmpty()) return;
    const int unita = 90 + i;
    int programma = 0;
    const int esito = ValoreCasella(testo, 1, 90, programma) ? AttivaProgrammaDaAnalitico(unita, programma) : 0;
    const QString u = QString::number(unita);
    if (esito == 2) RigaProgrammatore(unita, StringaCon(2447, testo, u));
    else RigaProgrammatore(unita, StringaCon(2448, testo, u) + Stringa(esito == 1 ? 2451 : 2452));
    if (esito != 2) EsitoSetEsterno() = false;
    casella.setCaption(QString());
}

void CambioAttivaStato(int i) {
    Etichetta& casella = analitico().LabAttivaStato(i);
    const QString testo = casella.Caption();
    if (testo.isEmpty()) return;
    const int unita = 90 + i;
    int stato = 0;
    const int esito = ValoreCasella(testo, 1, 3, stato) ? ImpostaStatoDaAnalitico(unita, stato) : 0;
    RigaProgrammatore(unita, StringaCon(esito == 1 ? 2454 : 2453, QString::number(unita)));
    if (esito != 1) EsitoSetEsterno() = false;
    casella.setCaption(QString());
}
