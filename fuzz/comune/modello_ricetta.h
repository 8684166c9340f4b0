#pragma once
// What a recipe file holds, read from its layout alone: the model the recipe
// harnesses compare the reader with. Every key by the profile rules, with the
// editor reader's default when absent:
//   [Impianto] Numero ""; [Programma] Nome "", SP_Init_2 "", the positions
//   Numero, Segmenti, Ripetizioni, SP_Init_1, Tempo_Rampa, Tempo_Stasi "0",
//   Evento_<ee> "N/A" and Timer_<ee>_A.._E "" for the events 01-04 and 10-19;
//   [Fine Programma] the positions Reset Eventi, Tipo Controllo, Gruppo PID
//   Finale "-1", Uscita Regolante and SetPoint Finale ""; [Segmento 01] to
//   [Segmento 50]: SP_Finale, Durata, PID, Tracking "0", the positions
//   Tipo_Segmento and Tipo_Tempo "0", Evento_<ee> "0" (ticked when "1");
//   [Programmatore] Parametro_01..40 and [Strumento 1]..[Strumento 8]
//   Parametro_01..10 "".
// A position is the leading number of its text by the station's number
// grammar (numeri_testo.h), taken to the nearest whole number, a half to the
// even neighbour; beyond an int, the nearest int (so that it stays outside
// every list). Where the grammar leaves the leading number open (&H or &O
// digits beyond 32 bits) the position is any int: the model takes the one read.
// The notes: the keys of [Note] named <line> "_" <piece> (decimal, no leading
// zeros); line 0, 1, ... up to the first line without piece 0, each the join
// of its pieces 0, 1, ... up to the first absent one; the lines joined by
// CR LF; no line at all gives empty notes.
// The editor of a programmer's plant takes the file unless a position lies
// outside its list (Numero -1..89, Segmenti -1..49, Ripetizioni -1..101,
// SP_Init_1 0..1, Tempo_Rampa 0..2, Tempo_Stasi 0..1, Reset Eventi -1..1, Tipo
// Controllo -1..2, Gruppo PID Finale -1..5), a program event is other than
// "0", "1", "N/A" or "FIX", or the segment types of a segment in use
// (0..Segmenti) do not fit 16 bits.
#include <QHash>
#include <QString>

#include <limits>
#include <optional>
#include <utility>

#include "comune/modello_profilo.h"
#include "comune/numeri_testo.h"
#include "recipes/file_ricetta.h"

namespace modello_ricetta {
// The event numbers in the order of the event columns.
constexpr int EVENTI[14] = {1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
inline QString Due(int n) { return QString::number(n).rightJustified(2, '0'); }

// The position a text gives; none where the number grammar leaves it open.
inline std::optional<int> Posizione(const QString& testo) {
    const std::optional<double> v = ValAtteso(testo);
    if (!v) return std::nullopt;
    const double r = PariAtteso(*v);
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

inline QString Note(const ModelloProfilo& m) {
    QHash<std::pair<int, int>, QString> pezzi;
    for (const QString& chiave : m.ChiaviTrovate("Note")) {
        const qsizetype trattino = chiave.indexOf('_');
        if (trattino < 0) continue;
        const int riga = NumeroNome(QStringView(chiave).left(trattino)), pezzo = NumeroNome(QStringView(chiave).mid(trattino + 1));
        if (riga >= 0 && pezzo >= 0) pezzi.insert({riga, pezzo}, *m.Trova("Note", chiave));
    }
    return RigheDiPezzi(pezzi).join("\r\n");
}
}  // namespace modello_ricetta

// The recipe the file holds; `letta`, the reader's, gives only the positions
// the number grammar leaves open.
inline DatiRicetta RicettaModello(const ModelloProfilo& m, const DatiRicetta& letta) {
    using namespace modello_ricetta;
    const auto pos = [&m](const QString& s, const char* k, const char* d, int letto) {
        return Posizione(m.Leggi(s, k, d)).value_or(letto);
    };
    DatiRicetta r;
    r.impianto = m.Leggi("Impianto", "Numero", "");
    r.nome = m.Leggi("Programma", "Nome", "");
    r.numero = pos("Programma", "Numero", "0", letta.numero);
    r.segmenti = pos("Programma", "Segmenti", "0", letta.segmenti);
    r.ripetizioni = pos("Programma", "Ripetizioni", "0", letta.ripetizioni);
    r.spInit = pos("Programma", "SP_Init_1", "0", letta.spInit);
    r.spIniziale = m.Leggi("Programma", "SP_Init_2", "");
    r.tempoRampa = pos("Programma", "Tempo_Rampa", "0", letta.tempoRampa);
    r.tempoStasi = pos("Programma", "Tempo_Stasi", "0", letta.tempoStasi);
    for (int k = 0; k < 14; ++k) {
        r.eventi[k] = m.Leggi("Programma", "Evento_" + Due(EVENTI[k]), "N/A");
        for (int c = 0; c < 5; ++c)
            r.timer[k][c] = m.Leggi("Programma", "Timer_" + Due(EVENTI[k]) + "_" + QChar('A' + c), "");
    }
    r.resetEventi = pos("Fine Programma", "Reset Eventi", "-1", letta.resetEventi);
    r.tipoControllo = pos("Fine Programma", "Tipo Controllo", "-1", letta.tipoControllo);
    r.uscitaRegolante = m.Leggi("Fine Programma", "Uscita Regolante", "");
    r.setPointFinale = m.Leggi("Fine Programma", "SetPoint Finale", "");
    r.gruppoPidFinale = pos("Fine Programma", "Gruppo PID Finale", "-1", letta.gruppoPidFinale);
    r.note = Note(m);
    for (int i = 0; i < 50; ++i) {
        const QString s = "Segmento " + Due(i + 1);
        DatiRicetta::Segmento& g = r.segmento[i];
        g.sp = m.Leggi(s, "SP_Finale", "0");
        g.durata = m.Leggi(s, "Durata", "0");
        g.pid = m.Leggi(s, "PID", "0");
        g.tracking = m.Leggi(s, "Tracking", "0");
        g.tipoSegmento = pos(s, "Tipo_Segmento", "0", letta.segmento[i].tipoSegmento);
        g.tipoTempo = pos(s, "Tipo_Tempo", "0", letta.segmento[i].tipoTempo);
        for (int k = 0; k < 14; ++k) g.eventi[k] = m.Leggi(s, "Evento_" + Due(EVENTI[k]), "0") == "1";
    }
    for (int p = 0; p < NUMERO_PARAMETRI_PROGRAMMATORE_RICETTA; ++p)
        r.parametri[p] = m.Leggi("Programmatore", "Parametro_" + Due(p + 1), "");
    for (int n = 0; n < NUMERO_STRUMENTI_RICETTA; ++n)
        for (int p = 0; p < NUMERO_PARAMETRI_STRUMENTO_RICETTA; ++p)
            r.strumenti[n][p] = m.Leggi("Strumento " + QString::number(n + 1), "Parametro_" + Due(p + 1), "");
    return r;
}

// True when the editor of a programmer's plant takes the recipe.
inline bool CaricabileModello(const DatiRicetta& r) {
    const auto in = [](int v, int da, int a) { return v >= da && v <= a; };
    if (!in(r.numero, -1, 89) || !in(r.segmenti, -1, 49) || !in(r.ripetizioni, -1, 101) || !in(r.spInit, 0, 1) ||
        !in(r.tempoRampa, 0, 2) || !in(r.tempoStasi, 0, 1) || !in(r.resetEventi, -1, 1) || !in(r.tipoControllo, -1, 2) ||
        !in(r.gruppoPidFinale, -1, 5))
        return false;
    for (const QString& e : r.eventi)
        if (e != "0" && e != "1" && e != "N/A" && e != "FIX") return false;
    for (int i = 0; i <= r.segmenti; ++i)
        if (!in(r.segmento[i].tipoSegmento, -32768, 32767) || !in(r.segmento[i].tipoTempo, -32768, 32767)) return false;
    return true;
}
