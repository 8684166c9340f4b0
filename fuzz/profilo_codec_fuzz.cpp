// The profile engine's parser and writer on the bytes of a file held in
// memory (no station, no file): the lines give back the bytes they came from;
// every key named is read; written again (each key in place, and every key
// into a new document), the bytes parse again to the same keys and values,
// and the same keys written once more into what was parsed give the same
// bytes.
#include <QList>
#include <QPair>

#include "comune/voci_profilo.h"
#include "comune/proprieta.h"
#include "platform/codepage.h"
#include "platform/profilo.h"

namespace {

// The keys of the lines that can be written, each with the value read and
// the value a read gives once it is written: a CR written as a blank, the
// blanks at the ends (only quotes in the file gave them) trimmed.
struct Voce {
    QString sezione, chiave, valore, riletto;
};
QList<Voce> Scrivibili(const QList<QPair<QString, QString>>& voci, const DocumentoProfilo& doc) {
    QList<Voce> scrivibili;
    for (const auto& [s, k] : voci) {
        const QString v = doc.Leggi(s, k, ASSENTE);
        PROPRIETA(v.size() <= LUNGHEZZA_MASSIMA_VALORE);
        if (Scrivibile(s, k) && v != ASSENTE) scrivibili.append({s, k, v, ValoreScritto(v)});
    }
    return scrivibili;
}

// Each key written into the document; its bytes.
QByteArray Scrivi(DocumentoProfilo doc, const QList<Voce>& voci) {
    for (const Voce& v : voci) PROPRIETA(doc.Scrivi(v.sezione, v.chiave, v.valore));
    return doc.Dati();
}

// The bytes parse to the same values for the keys written, and the keys
// written once more into what was parsed change no byte.
void Rilettura(const QByteArray& scritto, const QList<Voce>& voci) {
    DocumentoProfilo riletto;
    riletto.CaricaDati(scritto);
    PROPRIETA(riletto.Dati() == scritto);
    for (const Voce& v : voci) PROPRIETA(riletto.Leggi(v.sezione, v.chiave, ASSENTE) == v.riletto);
    PROPRIETA(Scrivi(riletto, voci) == scritto);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 256 * 1024) return 0;
    const QByteArray byte = Byte(dati, n);
    DocumentoProfilo doc;
    doc.CaricaDati(byte);
    PROPRIETA(doc.Dati() == byte);
    const QList<Voce> voci = Scrivibili(Voci(doc.righe), doc);

    // Every key written again in place.
    Rilettura(Scrivi(doc, voci), voci);
    // Every key written into a new document.
    Rilettura(Scrivi(DocumentoProfilo(), voci), voci);
    return 0;
}
