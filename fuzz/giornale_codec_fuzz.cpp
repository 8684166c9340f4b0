// The journal day-file reader of the history loads on bytes in memory (no
// station, no file), against the lines and stamps the file's layout gives
// (comune/giornale_righe.h): every line the file holds, in order, with its
// characters; for every line, whether its stamp reads and which date and time
// it is, through the line's stamp and through the stamp read alone.
//
// Input: the day file's bytes.
#include "comune/giornale_righe.h"
#include "comune/proprieta.h"
#include "history/carica_storico.h"
#include "platform/codepage.h"

namespace {
constexpr int ANNO = 2026;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 1024 * 1024) return 0;
    const QByteArray byte = Byte(dati, n);
    const QStringList righe = RigheEventi(byte);
    const QList<QByteArray> attese = RigheAttese(byte);
    PROPRIETA(righe.size() == attese.size());
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QString& r = righe[i];
        PROPRIETA(r == DaCp1252(attese[i]));
        const std::optional<StampaAttesa> stampa = StampaDellaRiga(attese[i], ANNO);
        PROPRIETA(StessaStampa(StampaRigaEventi(r, ANNO), stampa));
        // The stamp read alone: its 17 characters, the time the last 8 of them.
        if (r.size() >= 26) PROPRIETA(StessaStampa(LeggiStampa(r.mid(9, 17), ANNO), stampa));
    }
    return 0;
}
