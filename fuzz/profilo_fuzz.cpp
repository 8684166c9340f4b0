// The profile engine on a whole configuration file of any bytes: every key the
// line-by-line model finds is read with the model's value, by the document
// and by the configuration reader, then through the typed readers the
// loaders use; the file
// read is never changed. Written again (each key in place, and every key
// into a new file), the file reads back with the same keys and values.
#include <QList>
#include <QPair>

#include "comune/ambiente.h"
#include "comune/modello_profilo.h"
#include "comune/voci_profilo.h"
#include "config/ini.h"
#include "platform/codepage.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/profilo.h"
#include "platform/seriale.h"
#include "units/riga_parametro.h"

namespace {

// What the loaders do with a value: none of it may fail on any text.
void LettoriTipizzati(const QString& valore) {
    (void)Val(valore);
    (void)FlagSi(valore);
    (void)ChiaveMessaggio(valore);
    double d = 0;
    (void)NumeroStretto(valore, d);
    ImpostazioniLinea linea;
    (void)InterpretaImpostazioniLinea(valore, linea);
    QString fcS, fcL;
    (void)CodiciRemoto(valore.toUpper(), fcS, fcL);
    (void)FcLetturaCodice(valore.toUpper());
    // These end a load by throwing on a value they refuse.
    try {
        QString costruttore, modello, codice;
        AnalizzaDevice(valore, costruttore, modello, codice);
    } catch (const ErroreCaricamento&) {
    }
    try {
        (void)AnalizzaRigaParametro(valore);
    } catch (const ErroreCaricamento&) {
    }
    try {
        (void)AnalizzaStatoProgrammatore(valore);
    } catch (const ErroreCaricamento&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 256 * 1024) return 0;
    Ambiente ambiente;
    const QByteArray byte = Byte(dati, n);
    ambiente.scrivi(NOME_FILE_CONFIGURAZIONE, byte);

    DocumentoProfilo doc;
    PROPRIETA(doc.Carica(ambiente.percorso(NOME_FILE_CONFIGURAZIONE)));
    const ModelloProfilo modello(byte);
    ConfrontaConModello(modello, [&doc](const QString& s, const QString& k, const QString& predefinito) {
        const QString v = doc.Leggi(s, k, predefinito);
        PROPRIETA(v == LeggiIni(s, k, predefinito));
        return v;
    });
    QList<QPair<QString, QString>> voci;
    QList<QString> valori;
    for (const auto& [s, k] : modello.Righe()) {
        const QString v = modello.Leggi(s, k, ASSENTE);
        voci.append({s, k});
        valori.append(v);
        LettoriTipizzati(v);
    }
    PROPRIETA(ambiente.leggi(NOME_FILE_CONFIGURAZIONE) == byte);

    // A value that holds a CR cannot be written as it stands (a value written
    // never carries one), nor one with blanks at its ends (a read trims them;
    // only quotes in the file gave them): those are left out of the round trips.
    auto confronta = [&](const QString& file) {
        DocumentoProfilo riletto;
        PROPRIETA(riletto.Carica(ambiente.percorso(file)));
        for (qsizetype i = 0; i < voci.size(); ++i) {
            const auto& [s, k] = voci[i];
            if (!Scrivibile(s, k) || !Riscrivibile(valori[i])) continue;
            PROPRIETA(riletto.Leggi(s, k, ASSENTE) == valori[i]);
        }
    };

    // Every key written again in place.
    DocumentoProfilo stesso = doc;
    for (qsizetype i = 0; i < voci.size(); ++i)
        if (Scrivibile(voci[i].first, voci[i].second) && Riscrivibile(valori[i]))
            PROPRIETA(stesso.Scrivi(voci[i].first, voci[i].second, valori[i]));
    PROPRIETA(stesso.Salva(ambiente.percorso("stesso.ini")));
    confronta("stesso.ini");

    // Every key written into a new file.
    DocumentoProfilo nuovo;
    for (qsizetype i = 0; i < voci.size(); ++i)
        if (Scrivibile(voci[i].first, voci[i].second) && Riscrivibile(valori[i]))
            PROPRIETA(nuovo.Scrivi(voci[i].first, voci[i].second, valori[i]));
    PROPRIETA(nuovo.Salva(ambiente.percorso("nuovo.ini")));
    confronta("nuovo.ini");
    return 0;
}
