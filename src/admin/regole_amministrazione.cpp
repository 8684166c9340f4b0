/*
 * Turns the administration pages' texts into parameter-line messages, event names, presets,
 * sequence labels, channel items and recipe devices. Every function is stateless and can be called
 * in any order. The channel functions mirror one another: VoceCanale writes an item,
 * ChiaveVoceCanale and PropostaEtichetta read it back, ValoreCanale joins key and label for
 * storage, and DividiCanale splits a stored value.
 */
#include "admin/regole_amministrazione.h"

#include <QRegularExpression>

#include "platform/numeri.h"

MessaggioRiga MessaggioDellaRiga(const QString& riga) {
    MessaggioRiga m;
    const qsizetype virgola = riga.indexOf(',');
    if (virgola < 0) return m;
    const qsizetype duePunti = riga.indexOf(':');
    const QString codice = (duePunti >= 0 && duePunti < virgola ? riga.mid(duePunti + 1, virgola - duePunti - 1)
                                                                 : riga.left(virgola))
                               .toUpper();
    // Bit codes go on to read option 1; a code in neither list leaves the line Intatto.
    static const char* const BIT[] = {"BR", "BW", "BRW", "CR", "CW", "CRW"};
    static const char* const PAROLA[] = {"WR", "WW", "WRW", "RR", "RW", "RRW", "SR"};
    for (const char* c : PAROLA)
        if (codice == QLatin1String(c)) {
            m.tipo = MessaggioRiga::Vuoto;
            return m;
        }
    bool bit = false;
    for (const char* c : BIT) bit = bit || codice == QLatin1String(c);
    if (!bit) return m;
    // Option 1 is the last field of the text before the last comma; with a single comma, as in
    // "BR,7", that text is "BR" itself and option 1 is the code field.
    const QString testa = riga.left(riga.lastIndexOf(','));
    const QString opzione1 = testa.mid(testa.lastIndexOf(',') + 1);
    m.chiave = ChiaveMessaggio(opzione1);
    const int numero = m.chiave.toInt();
    // A key that does not read as a number gives 0 and so Vuoto; a key of "-12" gives Allarme, "7"
    // gives Evento.
    m.tipo = numero < 0 ? MessaggioRiga::Allarme : numero > 0 ? MessaggioRiga::Evento : MessaggioRiga::Vuoto;
    return m;
}

QString NomeEvento(const QString& nome, int tipo, const QString& testoTipo) {
    if (tipo < 0) return nome;
    if (tipo == 0) return QString();
    return nome.isEmpty() ? testoTipo : nome;
}

QString ModelloSuccessivo(const QString& modello) {
    // Toggles between the two presets; any text other than the first, the second included, gives
    // the first.
    return modello == "ERO,MKP,42" ? QStringLiteral("ERO,PKP,41") : QStringLiteral("ERO,MKP,42");
}

QString ImpiantoSuccessivo(int programmatore, const QString& impianto) {
    if (programmatore <= 0) return impianto;
    // From programmer 4 up the plant is always "4"; programmer 2 with plant "2" gives "4", and
    // with any other plant gives "2".
    if (programmatore >= 4) return "4";
    const QString proprio = QString::number(programmatore);
    return impianto == proprio ? QStringLiteral("4") : proprio;
}

QString TraParentesi(const QString& testo) { return "[" + testo + "]"; }

QString SenzaParentesi(const QString& testo) {
    QString t = testo;
    // Removes every bracket, inner ones too: "[a]b]" gives "ab".
    return t.remove('[').remove(']');
}

std::array<QString, 3> PezziSequenza(const QString& sequenza) {
    // The pieces of a short sequence shrink or overlap: "ABCDEF" gives "[ABCD]", "[EF]" and
    // "[DEF]".
    return {TraParentesi(sequenza.left(4)), TraParentesi(sequenza.mid(4, 4)), TraParentesi(sequenza.right(3))};
}

int IndiceTempoXml(const QString& valore) {
    double v = Val(valore.trimmed());
    // Negative values and values from 6 up read as entry 0, so only a value that ArrotondaPari
    // takes to 6 gives -1.
    if (v < 0 || v >= 6) v = 0;
    const int indice = static_cast<int>(ArrotondaPari(v));
    return indice <= 5 ? indice : -1;
}

int IndiceTipoCommessa(const QString& valore) {
    const double t = ArrotondaPari(Val(valore.trimmed()));
    return t == 0 ? 0 : t == 1 ? 1 : -1;
}

QString TestoCasella(const QString& testo) {
    QString t = testo;
    // CR and LF each become a blank, so a CRLF break gives two blanks; the cut to 254 comes after.
    t.replace('\r', ' ').replace('\n', ' ');
    return t.left(254);
}

QString VoceCanale(bool programmatore, int numero, int riga, const QString& nome) {
    // The line is padded to two digits: (true, 2, 7, "Nome") gives "PROGR 2/P07 - Nome".
    return QString("%1 %2/P%3 - %4")
        .arg(programmatore ? "PROGR" : "INSTR")
        .arg(numero)
        .arg(riga, 2, 10, QChar('0'))
        .arg(nome);
}

namespace {
// The unit number and line of an item; false for a text that is no item.
bool UnitaVoce(const QString& voce, int& unita, int& riga) {
    const qsizetype barra = voce.indexOf('/');
    if (barra < 0) return false;
    const QString testa = voce.left(barra).trimmed();
    if (voce.mid(barra + 1, 1) != "P") return false;
    // Only the two characters after "/P" are read, and riga is set even when the item is then
    // refused.
    riga = static_cast<int>(Val(voce.mid(barra + 2, 2)));
    static const QRegularExpression forma("^(PROGR|INSTR) ([1-9])$");
    const auto r = forma.match(testa);
    if (!r.hasMatch()) return false;
    const int n = r.captured(2).toInt();
    if (r.captured(1) == "PROGR") {
        unita = 89 + n;
        return true;
    }
    if (n > 8) return false;
    unita = n;
    return true;
}
}  // namespace

QString ChiaveVoceCanale(const QString& voce) {
    int unita = 0, riga = 0;
    if (!UnitaVoce(voce, unita, riga)) return QString();
    return QString::number(unita) + ":" + QString::number(riga);
}

QString PropostaEtichetta(const QString& voce) {
    // The form is not checked here: the head is the text before the first "/" (the whole text if
    // there is none), the name everything after the first "-", so "PROGR 2/P07 - Nome" gives
    // "P2.Nome".
    const QString testa = voce.left(voce.indexOf('/')).trimmed();
    const qsizetype trattino = voce.indexOf('-');
    const QString nome = trattino < 0 ? QString() : voce.mid(trattino + 1).trimmed();
    if (testa.startsWith("PROGR")) return "P" + testa.right(1) + "." + nome;
    if (testa.startsWith("INSTR")) return "I" + testa.right(1) + "." + nome;
    return QString();
}

QString ValoreCanale(const QString& voce, const QString& etichetta) {
    const QString chiave = ChiaveVoceCanale(voce);
    if (chiave.isEmpty()) return " ";
    // Start-up refuses an entry whose label reads back empty: a label of blanks
    // or line breaks is written as an empty one.
    const QString testo = TestoCasella(etichetta).trimmed();
    return chiave + "," + (testo.isEmpty() ? QStringLiteral("None") : testo) + " ";
}

void DividiCanale(const QString& valore, QString& assegnazione, QString& etichetta) {
    const qsizetype virgola = valore.indexOf(',');
    // Without a comma the whole value, untrimmed, is the label and the assignment is empty;
    // "91:7,Nome " gives "91:7" and "Nome".
    if (virgola < 0) {
        assegnazione.clear();
        etichetta = valore;
        return;
    }
    assegnazione = valore.left(virgola).trimmed();
    etichetta = valore.mid(virgola + 1).trimmed();
}

bool CodiceCanaleProgrammatore(const QString& codice) {
    // The bit codes of MessaggioDellaRiga plus "SR"; any other code, the empty one included, is
    // offered.
    static const char* const ESCLUSI[] = {"SR", "BR", "BW", "BRW", "CR", "CW", "CRW"};
    for (const char* c : ESCLUSI)
        if (codice == QLatin1String(c)) return false;
    return true;
}

DispositivoRicetta DispositivoDa(const QString& voce) {
    // Anchored and untrimmed, so a leading blank gives the empty device (no section, 0, 0); "PROGR
    // 3" gives code -3 with at most 40, "INSTR 3" code 3 with at most 10, and "INSTR 9" is
    // refused.
    static const QRegularExpression forma("^(PROGR|INSTR) ([1-9])$");
    const auto r = forma.match(voce);
    DispositivoRicetta d;
    if (!r.hasMatch()) return d;
    const int n = r.captured(2).toInt();
    if (r.captured(1) == "PROGR") return {"Programmatore " + QString::number(n), 40, -n};
    if (n > 8) return d;
    return {"Strumento " + QString::number(n), 10, n};
}

QString NumeroImpiantoRicette(int indice) {
    // Index 5 gives "0"; index 0 and any index outside 0..5 give the empty text.
    static const char* const NUMERI[] = {"", "1", "2", "3", "4", "0"};
    return indice >= 0 && indice <= 5 ? QString::fromLatin1(NUMERI[indice]) : QString();
}
