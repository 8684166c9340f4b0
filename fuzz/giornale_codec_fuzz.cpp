// The journal day-file reader of the history loads on bytes in memory (no
// station, no file): the lines hold no line break and, joined again, give the
// whole text of the file; a line's stamp, when it reads, is the date and time
// whose digits stand in the line, its year within the hundred years that end
// 20 years after the current one.
//
// Input: the day file's bytes.
#include "comune/proprieta.h"
#include "history/carica_storico.h"
#include "platform/codepage.h"

namespace {
constexpr int ANNO = 2026;

// The last two decimal digits of a number.
QString Cifre(int valore) { return QString::number(valore % 100).rightJustified(2, QLatin1Char('0')); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 1024 * 1024) return 0;
    const QByteArray byte = Byte(dati, n);
    const QStringList righe = RigheEventi(byte);

    QString testo = DaCp1252(byte);
    testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    qsizetype caratteri = 0;
    for (const QString& r : righe) {
        PROPRIETA(!r.contains(QLatin1Char('\n')));
        caratteri += r.size();
    }
    PROPRIETA(caratteri <= static_cast<qsizetype>(n));
    PROPRIETA(righe.join(QLatin1Char('\n')) + (testo.endsWith(QLatin1Char('\n')) ? QStringLiteral("\n") : QString()) ==
              testo);
    PROPRIETA(righe.isEmpty() == byte.isEmpty());

    for (const QString& r : righe) {
        const auto stampa = StampaRigaEventi(r, ANNO);
        if (!stampa) continue;
        PROPRIETA(r.size() >= 26 && stampa->isValid());
        const QDate d = stampa->date();
        const QTime t = stampa->time();
        PROPRIETA(d.year() > ANNO + 20 - 100 && d.year() <= ANNO + 20);
        PROPRIETA(r.mid(9, 2) == Cifre(d.day()) && r.mid(12, 2) == Cifre(d.month()) && r.mid(15, 2) == Cifre(d.year()));
        PROPRIETA(r.mid(18, 2) == Cifre(t.hour()) && r.mid(21, 2) == Cifre(t.minute()) &&
                  r.mid(24, 2) == Cifre(t.second()) && t.msec() == 0);
        PROPRIETA(LeggiStampa(r.mid(9, 17), ANNO) == stampa);
    }
    return 0;
}
