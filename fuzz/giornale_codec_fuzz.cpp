// The journal day-file reader of the history loads on bytes in memory (no
// station, no file), against the lines and stamps the file's layout gives
// (comune/giornale_righe.h): every line the file holds, in order, with its
// characters; for every line, whether its stamp reads and which date and time
// it is, through the line's stamp and through the stamp read alone. A stamp
// is read in the current year of the input and in each of the current years
// across the turns of the centuries (comune/anni_correnti.h); in those years
// too every two-digit year stands for the year of the window.
//
// Input: byte 0 the current year (1990 to 2245), byte 1 only the station-level
// harness's; the rest the day file's bytes.
#include <vector>

#include "comune/anni_correnti.h"
#include "comune/giornale_righe.h"
#include "comune/proprieta.h"
#include "history/carica_storico.h"
#include "platform/codepage.h"
#include "platform/orologio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n < 2 || n > 1024 * 1024) return 0;
    std::vector<int> anni{AnnoCorrenteDa(dati[0])};
    anni.insert(anni.end(), std::begin(ANNI_CORRENTI), std::end(ANNI_CORRENTI));
    for (int anno : anni)
        for (int a = 0; a < 100; ++a) PROPRIETA(AnnoDueCifre(a, anno) == AnnoDueCifreModello(a, anno));

    const QByteArray byte = Byte(dati + 2, n - 2);
    const QStringList righe = RigheEventi(byte);
    const QList<QByteArray> attese = RigheAttese(byte);
    PROPRIETA(righe.size() == attese.size());
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QString& r = righe[i];
        PROPRIETA(r == DaCp1252(attese[i]));
        for (int anno : anni) {
            const std::optional<StampaAttesa> stampa = StampaDellaRiga(attese[i], anno);
            PROPRIETA(StessaStampa(StampaRigaEventi(r, anno), stampa));
            // The stamp read alone: its 17 characters, the time the last 8 of them.
            if (r.size() >= 26) PROPRIETA(StessaStampa(LeggiStampa(r.mid(9, 17), anno), stampa));
        }
    }
    return 0;
}
