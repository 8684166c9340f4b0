/*
 * Writes one parameter shown in the analytic view to its unit over the bus, and switches ERO units
 * between local and remote mode around the write. ModificaParametro finds the parameter's read row
 * by unit number and caption. It writes a bit (tag 5) or a value (tag 6), checks the unit's echo,
 * journals the change and sets the cycle counter to -1. An operator's double-click is queued
 * behind a running pass. The automatic path takes the requested value from LabAttivaPar and turns
 * "nothing to write" into a failure. PortaInRemoto and PortaInLocale read the unit's remote
 * register and write it only when the unit is in the other state.
 */
#include "control/modifica_parametro.h"

#include "bus/comunicazione.h"
#include "bus/parametri.h"
#include "views/giornale.h"
#include "control/ingresso_lettura.h"
#include "run/stato.h"
#include "run/contatori.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "settings/impostazioni_seriale.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "units/caricatori_unita.h"
#include "views/analitico.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The first unit-table row whose unit number, read as a number, is the unit.
int RigaUnitaNumerica(int numeroUnita) {
    // The first matching row wins, and -1 means the unit is not in the table.
    Elenco& unita = scambio().Lst_Remoto(UNI_UNITA);
    for (int r = 0; r < unita.ListCount(); ++r)
        if (Val(unita.List(r)) == numeroUnita) return r;
    return -1;
}

int ColonnaIntera(int colonna, int riga) {
    int32_t v = 0;
    // A cell that is not a number, or does not fit an int32, gives 0.
    return ArrotondaInt32(Val(scambio().Lst_Remoto(colonna).List(riga)), v) ? v : 0;
}

// Instruments 1..8 and programmers 90..98; any other unit is refused before any label is touched.
bool UnitaValida(int numeroUnita) { return (numeroUnita >= 1 && numeroUnita <= 8) || (numeroUnita >= 90 && numeroUnita <= 98); }

QString TitoloUnita(int numeroUnita) {
    Analitico& an = analitico();
    if (numeroUnita >= 90) {
        // For example, unit 92 uses programmer label 3.
        const int k = numeroUnita - 89;
        return " - " + Stringa(634) + " " + QString::number(k) + " (" + an.LabStrumentoZona(k).Caption() + ")";
    }
    // Instrument labels count from zero, so unit 1 uses LabStrumento(0).
    return " - " + Stringa(625) + " " + QString::number(numeroUnita) + " (" + an.LabStrumento(numeroUnita - 1).Caption() + ")";
}

QString TestoUnita(int numeroUnita) {
    if (numeroUnita >= 90) return " " + Stringa(640) + " " + QString::number(numeroUnita - 89) + " ";
    return " " + Stringa(641) + " " + QString::number(numeroUnita);
}

void RigaGiornale(int numeroUnita, char tipo, int classe, const QString& testo) {
    // The journal head gets the unit number plus 100; for example, unit 3 gives 103.
    const QString testa = TestaUnita(numeroUnita + 100, tipo, classe);
    RegistraEvento(testa, testa, testo);
}

// The remote switching shared by both directions: maker ERO, a remote
// register, line in use; otherwise nothing to do.
struct UnitaRemota {
    // A register of -1 means no remote register, so the unit is not switched.
    int indirizzo = 0, registro = -1, fcScrittura = 0, fcLettura = 0;
    QString modello;
};
bool DaCommutare(int numeroUnita, UnitaRemota& u) {
    const int riga = RigaUnitaNumerica(numeroUnita);
    if (riga < 0) return false;
    Scambio& s = scambio();
    // The maker is compared trimmed and in upper case, so " ero " matches.
    if (s.Lst_Remoto(UNI_COSTRUTTORE).List(riga).trimmed().toUpper() != QLatin1String("ERO")) return false;
    u.registro = ColonnaIntera(UNI_REMOTO, riga);
    // A negative remote register, or a line not in use, leaves nothing to switch.
    if (u.registro < 0 || !LineaInUso()) return false;
    u.indirizzo = ColonnaIntera(UNI_INDIRIZZO, riga);
    u.fcScrittura = ColonnaIntera(UNI_FC_SCRITTURA, riga);
    u.fcLettura = ColonnaIntera(UNI_FC_LETTURA, riga);
    u.modello = s.Lst_Remoto(UNI_MODELLO).List(riga);
    return true;
}

double LetturaRemoto(const UnitaRemota& u) { return LeggiParametro(u.fcLettura, u.registro, u.indirizzo).numero; }

}  // namespace

bool PortaInRemoto(int numeroUnita) {
    // In simulation this waits 50 ms and reports success without traffic.
    if (ModoSimulazione()) {
        Dormi(50);
        return true;
    }
    UnitaRemota u;
    // A unit that needs no switching counts as already remote.
    if (!DaCommutare(numeroUnita, u)) return true;
    // A unit that does not read 0 (a failed read too) counts as in remote mode.
    if (LetturaRemoto(u) != 0) return true;
    // Writes -256 to enter remote mode. Only an echo of 0 is taken as refused: that case is
    // journaled and returns false.
    if (ScriviParametro(u.fcScrittura, u.registro, -256, u.indirizzo) != 0) return true;
    RigaGiornale(numeroUnita, '0', 21, StringaCon(650, QString::number(numeroUnita), u.modello));
    return false;
}

bool PortaInLocale(int numeroUnita) {
    if (ModoSimulazione()) {
        Dormi(50);
        return true;
    }
    UnitaRemota u;
    // While keep-remote is ticked a unit is never returned to local mode.
    if (strumenti().Chk_MantieniRemoto1.Value() != 0 || !DaCommutare(numeroUnita, u)) return true;
    // Only a unit that reads exactly 1 is switched back.
    if (LetturaRemoto(u) != 1) return true;
    if (ScriviParametro(u.fcScrittura, u.registro, 0, u.indirizzo) == 1)
        RigaGiornale(numeroUnita, '0', 29, StringaCon(2319, QString::number(numeroUnita), u.modello));
    // The result is true on every path.
    return true;
}

bool ModificaParametro(int numeroUnita, int indice, int, bool automatico) {
    // A recipe transfer holds the serial line: the write waits for the operator's next try.
    if (StatoEsecuzione().TrasferimentoRicettaInCorso) return true;
    // Operator changes need user level 10; automatic ones skip the level test.
    if (!automatico && LivelloUtente() < 10) return true;
    // Programmers and instruments have different row counts, so the index bound depends on the
    // unit kind.
    const int righe = numeroUnita >= 90 ? Analitico::RIGHE_PROGRAMMATORE : Analitico::RIGHE_STRUMENTO;
    if (!UnitaValida(numeroUnita) || indice < 0 || indice >= righe) return true;
    // Automatic changes get this suffix on each of their journal lines.
    const QString suffisso = automatico ? Stringa(2455) : QString();
    Analitico& an = analitico();
    Etichetta& nome = numeroUnita >= 90 ? an.LabAnaliticoZona(numeroUnita - 89)(indice)
                                        : an.LabAnaliticoStrumento(numeroUnita)(indice);
    Etichetta& cella = numeroUnita >= 90 ? an.LabValAnaliticoZona(numeroUnita - 89)(indice)
                                         : an.LabValAnaliticoStrumento(numeroUnita)(indice);
    const QString parametro = nome.Caption();
    const QString codice = cella.Tag;
    const QString mostrato = cella.Caption();
    const QString testoUnita = TestoUnita(numeroUnita);

    // Every failure returns the unit to local mode, sets the cycle counter to -1, journals the
    // failure, shows a box only to the operator, clears the requested value and returns false.
    auto fallimento = [&]() {
        PortaInLocale(numeroUnita);
        ContatoriComunicazione().ContatoreCicli = -1;
        RigaGiornale(numeroUnita, '2', 24, StringaCon(648, parametro + testoUnita) + suffisso);
        if (!automatico) MsgBox(StringaCon(649, parametro), Msg::Critico, Stringa(638));
        an.LabAttivaPar.setCaption(QString());
        return false;
    };
    // A call of the setting file that has nothing to write fails, so that its
    // sequence does not run as a success.
    auto nienteDaScrivere = [&]() { return automatico ? fallimento() : true; };

    // A "----" cell returns false with no journal line and no box.
    if (mostrato == QLatin1String("----")) return false;
    if (codice.trimmed() == QLatin1String("-1")) return nienteDaScrivere();
    // An empty cell only warns the operator and returns true, so no failure is journaled.
    if (!automatico && mostrato.isEmpty()) {
        MsgBox(Stringa(642), Msg::Critico, Stringa(638));
        return true;
    }
    const int rigaUnita = RigaUnitaNumerica(numeroUnita);
    if (rigaUnita < 0) return nienteDaScrivere();
    const int indirizzo = ColonnaIntera(UNI_INDIRIZZO, rigaUnita);

    Scambio& s = scambio();
    int rigaParametro = -1;
    // The read row must match both the unit number and the parameter's caption; the first match is
    // used.
    for (int r = 0; r < s.NumeroRigheLettura(); ++r)
        if (Val(s.Lst_Mbus(LET_UNITA).List(r)) == numeroUnita && s.Lst_Mbus(LET_NOME).List(r) == parametro) {
            rigaParametro = r;
            break;
        }
    if (rigaParametro < 0) return fallimento();
    // The register, and for a register row its decimals (a bit row holds its
    // message number there).
    int32_t registro = 0, decimali = 0;
    if (!ArrotondaInt32(Val(s.Lst_Mbus(LET_REGISTRO).List(rigaParametro)), registro)) return fallimento();
    // Bad decimals block only a value write (tag 6); a bit write never uses them.
    const bool decimaliValidi =
        ArrotondaInt32(Val(s.Lst_Mbus(LET_OPZIONE1).List(rigaParametro)), decimali) && decimali >= 0;

    QString nuovo;
    if (codice.trimmed() == QLatin1String("5")) {
        // The operator toggles: a cell showing the off text turns on, and any other text turns
        // off.
        bool accendi = mostrato == TestoBit()[0];
        if (automatico) {
            // The setting file asks for a state, it does not toggle.
            const QString chiesto = an.LabAttivaPar.Caption().trimmed();
            // The setting file may give "1" or "0" or either bit text; anything else fails.
            if (chiesto == QLatin1String("1") || chiesto == TestoBit()[1]) accendi = true;
            else if (chiesto == QLatin1String("0") || chiesto == TestoBit()[0]) accendi = false;
            else return fallimento();
        }
        if (!PortaInRemoto(numeroUnita)) return fallimento();
        // The bit goes out with function code 5: -256 for on, 0 for off.
        const int32_t eco = ScriviParametro(5, registro, accendi ? -256 : 0, indirizzo);
        // No answer fails. An on write must echo nonzero, and an off write must echo 0.
        if (eco == static_cast<int32_t>(NESSUNA_RISPOSTA) || (accendi ? eco == 0 : eco != 0)) return fallimento();
        nuovo = TestoBit()[accendi ? 1 : 0];
        RigaGiornale(numeroUnita, '2', 22, StringaCon(645, parametro + testoUnita, mostrato, nuovo) + suffisso);
    } else if (codice.trimmed() == QLatin1String("6")) {
        QString testo;
        if (automatico) {
            testo = an.LabAttivaPar.Caption();
        } else {
            // A cancelled input gives empty text, which the operator path treats as nothing to
            // write and returns true.
            const auto scelto =
                dialoghi().Input(Stringa(646), Stringa(639) + " " + parametro + TitoloUnita(numeroUnita), mostrato, false);
            testo = scelto.value_or(QString());
        }
        double numero = 0;
        if (testo.trimmed().isEmpty() || !NumeroLocale(testo, numero)) return nienteDaScrivere();
        if (!decimaliValidi) return fallimento();
        int32_t grezzo = 0;
        if (!ValoreGrezzo(testo, decimali, grezzo, Arrotondamento::Difetto)) return fallimento();
        // The shown value is the raw value scaled back, with at most 5 decimals; for example, raw
        // 1234 with 2 decimals shows 12.34.
        nuovo = FormattaValore(grezzo / std::pow(10.0, decimali), std::min<int32_t>(decimali, 5));
        if (!PortaInRemoto(numeroUnita)) return fallimento();
        // The unit must echo what was sent: the journal never records a value it did not take.
        if (ScriviParametro(6, registro, grezzo, indirizzo) != grezzo) return fallimento();
        RigaGiornale(numeroUnita, '2', 23, StringaCon(647, parametro + testoUnita, mostrato, nuovo) + suffisso);
    } else if (automatico) {
        return fallimento();
    }
    // After a successful write the unit returns to local mode, unless keep-remote is ticked.
    PortaInLocale(numeroUnita);
    // The cell shows the new value at once, before the next read.
    cella.setCaption(nuovo);
    ContatoriComunicazione().ContatoreCicli = -1;
    an.LabAttivaPar.setCaption(QString());
    return true;
}

void DoppioClickParametro(int numeroUnita, int indice) {
    // The operator's path, run at once or right after a reading pass that is under way.
    DopoLaPassata([numeroUnita, indice] { ModificaParametro(numeroUnita, indice, 0, false); });
}
