// The profile engine's parser and writer on the bytes of a file held in
// memory (no station, no file): the lines give back the bytes they came from;
// every key the line-by-line model finds is read with the model's value, and
// names in other case, with blanks, in other sections or a character off
// read as the model reads them; written again (each key in place, and every key
// into a new document), the bytes parse again to the same keys and values,
// and the same keys written once more into what was parsed give the same
// bytes.
#include <QList>

#include "comune/modello_profilo.h"
#include "comune/proprieta.h"
#include "comune/voci_profilo.h"
#include "platform/codepage.h"
#include "platform/profilo.h"

namespace {

// The keys of the lines that can be written, each with the value the model
// reads and the value a read gives once it is written: a CR written as a
// blank, the blanks at the ends (only quotes in the file gave them) trimmed.
// A key under a later section of a name already seen is not read at all.
struct Voce {
    QString sezione, chiave, valore, riletto;
};
QList<Voce> Scrivibili(const ModelloProfilo& modello) {
    QList<Voce> scrivibili;
    for (const auto& [s, k] : modello.Righe()) {
        const auto v = modello.Trova(s, k);
        if (Scrivibile(s, k) && v) scrivibili.append({s, k, *v, ValoreScritto(*v)});
    }
    return scrivibili;
}

// Each key written into the document; its bytes.
QByteArray Scrivi(DocumentoProfilo doc, const QList<Voce>& voci) {
    for (const Voce& v : voci) PROPRIETA(doc.Scrivi(v.sezione, v.chiave, v.valore));
    return doc.Dati();
}

// The bytes hold, by the model, the values written, and parse to them; the
// keys written once more into what was parsed change no byte.
void Rilettura(const QByteArray& scritto, const QList<Voce>& voci) {
    DocumentoProfilo riletto;
    riletto.CaricaDati(scritto);
    PROPRIETA(riletto.Dati() == scritto);
    const ModelloProfilo modello(scritto);
    for (const Voce& v : voci) {
        PROPRIETA(modello.Leggi(v.sezione, v.chiave, ASSENTE) == v.riletto);
        PROPRIETA(riletto.Leggi(v.sezione, v.chiave, ASSENTE) == v.riletto);
    }
    PROPRIETA(Scrivi(riletto, voci) == scritto);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 256 * 1024) return 0;
    const QByteArray byte = Byte(dati, n);
    DocumentoProfilo doc;
    doc.CaricaDati(byte);
    PROPRIETA(doc.Dati() == byte);
    const ModelloProfilo modello(byte);
    ConfrontaConModello(modello, [&doc](const QString& s, const QString& k, const QString& predefinito) {
        return doc.Leggi(s, k, predefinito);
    });
    const QList<Voce> voci = Scrivibili(modello);

    // Every key written again in place.
    Rilettura(Scrivi(doc, voci), voci);
    // Every key written into a new document.
    Rilettura(Scrivi(DocumentoProfilo(), voci), voci);
    return 0;
}
