// The recipe codec on the bytes of a file held in memory (no station, no
// file): read whole, it gives the recipe the model of the layout reads; composed and read again, a recipe keeps every number,
// and every text as a written value reads back (trimmed, a CR as a blank, its
// quotes kept); from the second composition it gives the same recipe and the
// same bytes.
#include <utility>

#include "comune/modello_ricetta.h"
#include "comune/proprieta.h"
#include "comune/voci_profilo.h"
#include "recipes/file_ricetta.h"

namespace {
DatiRicetta Leggi(const QByteArray& byte) {
    FileRicetta f;
    f.ApriDati(byte);
    return f.TuttaLaRicetta();
}

// A text as a written value reads back.
void StessoTesto(const QString& prima, const QString& dopo) { PROPRIETA(dopo == ValoreScritto(prima)); }

// What the composition keeps of the recipe first read.
void Conservata(const DatiRicetta& a, const DatiRicetta& b) {
    PROPRIETA(a.numero == b.numero && a.segmenti == b.segmenti && a.ripetizioni == b.ripetizioni &&
              a.spInit == b.spInit && a.tempoRampa == b.tempoRampa && a.tempoStasi == b.tempoStasi &&
              a.resetEventi == b.resetEventi && a.tipoControllo == b.tipoControllo &&
              a.gruppoPidFinale == b.gruppoPidFinale);
    for (const auto& [x, y] : {std::pair{&a.impianto, &b.impianto}, {&a.nome, &b.nome}, {&a.spIniziale, &b.spIniziale},
                               {&a.uscitaRegolante, &b.uscitaRegolante}, {&a.setPointFinale, &b.setPointFinale}})
        StessoTesto(*x, *y);
    for (size_t k = 0; k < a.eventi.size(); ++k) {
        StessoTesto(a.eventi[k], b.eventi[k]);
        for (size_t c = 0; c < a.timer[k].size(); ++c) StessoTesto(a.timer[k][c], b.timer[k][c]);
    }
    // Notes whose every CR ends a line: each line whole, its blanks too.
    if (a.note.count('\r') == a.note.count(QStringLiteral("\r\n"))) PROPRIETA(b.note == a.note);
    for (int i = 0; i < 50 && i <= a.segmenti; ++i) {
        const DatiRicetta::Segmento& x = a.segmento[static_cast<size_t>(i)];
        const DatiRicetta::Segmento& y = b.segmento[static_cast<size_t>(i)];
        PROPRIETA(x.tipoSegmento == y.tipoSegmento && x.tipoTempo == y.tipoTempo && x.eventi == y.eventi);
        StessoTesto(x.sp, y.sp);
        StessoTesto(x.durata, y.durata);
        StessoTesto(x.pid, y.pid);
        StessoTesto(x.tracking, y.tracking);
    }
    for (size_t p = 0; p < a.parametri.size(); ++p) StessoTesto(a.parametri[p], b.parametri[p]);
    for (size_t s = 0; s < a.strumenti.size(); ++s)
        for (size_t p = 0; p < a.strumenti[s].size(); ++p) StessoTesto(a.strumenti[s][p], b.strumenti[s][p]);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (static_cast<qint64>(n) > DIMENSIONE_MASSIMA_RICETTA) return 0;
    const QByteArray byte = Byte(dati, n);
    // The first composition and its reading set what the file format can
    // hold (segments past the count go empty, line breaks in a value become
    // blanks, blanks at a value's ends go); from there the recipe and its
    // bytes stay as they are.
    const DatiRicetta letta = Leggi(byte);
    PROPRIETA(letta == RicettaModello(ModelloProfilo(byte), letta));
    const QByteArray scritto = ComponiFileRicetta(letta);
    const DatiRicetta riletto = Leggi(scritto);
    Conservata(letta, riletto);
    const QByteArray scrittoAncora = ComponiFileRicetta(riletto);
    if (scrittoAncora != scritto) {
        // Only a value with blanks at its ends written the first time.
        const DatiRicetta rilettoAncora = Leggi(scrittoAncora);
        PROPRIETA(rilettoAncora == riletto);
        PROPRIETA(ComponiFileRicetta(rilettoAncora) == scrittoAncora);
    }
    return 0;
}
