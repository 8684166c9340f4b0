#include "orders/dati_commessa.h"

#include "config/ini.h"
#include "config/inizializza.h"
#include "platform/stazione.h"

namespace {
struct ModuloDatiCommessa {
    QString FileCommessaCorrente;
};
// A key that is absent: no text of an order file holds it.
const QString CHIAVE_ASSENTE_COMMESSA = QStringLiteral("{[(#@#)]}");
}  // namespace

QString& FileCommessaCorrente() { return stazione().Parte<ModuloDatiCommessa>().FileCommessaCorrente; }

DatiCommessa LeggiDatiCommessa(const QString& fileCommessa) {
    DatiCommessa d;
    if (fileCommessa.isEmpty()) return d;
    const QString file = PercorsiProgramma().CartellaOrdini + fileCommessa;
    const QString principali = QStringLiteral("DATI PRINCIPALI");
    d.Commessa = LeggiChiaveFile(principali, QStringLiteral("Commessa"), QString(), file);
    d.Cliente = LeggiChiaveFile(principali, QStringLiteral("Cliente"), QString(), file);
    d.InizioCommessa = LeggiChiaveFile(principali, QStringLiteral("Inizio commessa"), QString(), file);
    d.FineCommessa = LeggiChiaveFile(principali, QStringLiteral("Fine commessa"), QString(), file);
    d.Impianto = LeggiChiaveFile(QStringLiteral("TRACCE"), QStringLiteral("Tk-1"), QString(), file);
    const QString note = QStringLiteral("NOTE");
    for (int riga = 0;; ++riga) {
        QString testo;
        int pezzo = 0;
        for (;; ++pezzo) {
            const QString chiave = QStringLiteral("Rw%1_%2").arg(riga).arg(pezzo);
            const QString valore = LeggiChiaveFile(note, chiave, CHIAVE_ASSENTE_COMMESSA, file);
            if (valore == CHIAVE_ASSENTE_COMMESSA) break;
            testo += valore;
        }
        if (pezzo == 0) break;
        d.Note << testo;
    }
    return d;
}

bool CommessaInElencoAttive(const QString& fileCommessa) {
    const QString file = PercorsiProgramma().FileElencoCommesse;
    if (file.isEmpty() || fileCommessa.isEmpty()) return false;
    for (int i = 0; i <= 50; ++i)
        if (LeggiChiaveFile(QStringLiteral("COMMESSE ATTIVE"), "Comm" + QString::number(i), QString(), file) ==
            fileCommessa)
            return true;
    return false;
}
