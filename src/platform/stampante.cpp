/*
 * Gives the printouts a shared text step, a recording printer for tests, the centred page box and
 * a replaceable printer factory. Print draws through the virtual DisegnaTesto and then moves down
 * by TextHeight, so an implementation supplies only drawing and metrics. StampanteRegistrata
 * stores every text, line and drawing as an Elemento stamped with the page counter pagine, which
 * Avvia sets to 1 and NewPage raises; the query methods filter that list. CreaStampante calls
 * whatever factory ImpostaCreazioneStampante last stored, and gives nullptr while none is set.
 */
#include "platform/stampante.h"

#include <algorithm>

#include "platform/dialoghi.h"
#include "platform/stringhe.h"

void Printer::Print(const QString& testo) {
    DisegnaTesto(CurrentX, CurrentY, testo);
    // The height is read in the current font before the next text: Y 10 at 12 pt becomes 14.5.
    CurrentY += TextHeight(testo);
    CurrentX = 0;
}

StampanteRegistrata::StampanteRegistrata(double larghezza, double altezza) : larghezza_(larghezza), altezza_(altezza) {}

bool StampanteRegistrata::Avvia() {
    if (rifiutaAvvio) return false;
    avviata = true;
    pagine = 1;
    return true;
}

double StampanteRegistrata::TextWidth(const QString& testo) const {
    // Characters are counted as UTF-16 units: "ABC" at 12 pt gives 3 * 12 / 8 = 4.5 mm.
    return static_cast<double>(testo.size()) * FontSize / 8;
}

double StampanteRegistrata::TextHeight(const QString&) const { return FontSize * 3 / 8; }

void StampanteRegistrata::DisegnaTesto(double x, double y, const QString& testo) {
    Elemento e;
    // Elements recorded before Avvia keep page 0, so only the queries for all pages (0) return
    // them.
    e.pagina = pagine;
    e.testo = testo;
    e.x = x;
    e.y = y;
    e.dimensione = FontSize;
    e.grassetto = FontBold;
    e.colore = ForeColor;
    elementi.append(e);
}

void StampanteRegistrata::Line(double x1, double y1, double x2, double y2, quint32 colore) {
    Elemento e;
    e.pagina = pagine;
    e.linea = true;
    e.x = x1;
    e.y = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.colore = colore;
    e.spessore = DrawWidth;
    elementi.append(e);
}

void StampanteRegistrata::Disegno(double x, double y, double larghezza, double altezza, const Dipinto& dipinto) {
    Elemento e;
    e.dipinto = dipinto;
    e.pagina = pagine;
    e.disegno = true;
    e.x = x;
    e.y = y;
    // The far corner is stored, not the size, so a drawing reads like a line from (x, y) to (x2,
    // y2).
    e.x2 = x + larghezza;
    e.y2 = y + altezza;
    elementi.append(e);
}

void StampanteRegistrata::NewPage() { ++pagine; }

void StampanteRegistrata::EndDoc() { chiusa = true; }

QStringList StampanteRegistrata::Testi(int pagina) const {
    QStringList testi;
    for (const Elemento& e : elementi)
        if (!e.linea && !e.disegno && (pagina == 0 || e.pagina == pagina)) testi.append(e.testo);
    return testi;
}

QList<StampanteRegistrata::Elemento> StampanteRegistrata::Linee(int pagina) const {
    QList<Elemento> linee;
    for (const Elemento& e : elementi)
        if (e.linea && (pagina == 0 || e.pagina == pagina)) linee.append(e);
    return linee;
}

const StampanteRegistrata::Elemento* StampanteRegistrata::Trova(const QString& testo) const {
    // The pointer points into elementi and is good only until that list next changes.
    for (const Elemento& e : elementi)
        if (!e.linea && !e.disegno && e.testo == testo) return &e;
    return nullptr;
}

RiquadroPagina RiquadroStampa(double larghezzaStampabile, double altezzaStampabile, double larghezzaMassima,
                              double altezzaMassima) {
    RiquadroPagina r;
    if (larghezzaStampabile <= 0 || altezzaStampabile <= 0) {
        r.larghezza = larghezzaMassima;
        r.altezza = altezzaMassima;
        return r;
    }
    r.larghezza = std::min(larghezzaStampabile, larghezzaMassima);
    r.altezza = std::min(altezzaStampabile, altezzaMassima);
    // Printable 210 by 297 with at most 190 by 277 gives a 190 by 277 box with 10 mm margins; a
    // printable side no larger than its maximum gets margin 0.
    r.margineSinistro = (larghezzaStampabile - r.larghezza) / 2;
    r.margineSuperiore = (altezzaStampabile - r.altezza) / 2;
    return r;
}

namespace {
std::function<std::unique_ptr<Printer>(const SceltaStampante&)>& CreazioneStampante() {
    static std::function<std::unique_ptr<Printer>(const SceltaStampante&)> crea;
    return crea;
}
}  // namespace

std::unique_ptr<Printer> CreaStampante(const SceltaStampante& scelta) {
    if (!CreazioneStampante()) return nullptr;
    return CreazioneStampante()(scelta);
}

void ImpostaCreazioneStampante(std::function<std::unique_ptr<Printer>(const SceltaStampante&)> crea) {
    CreazioneStampante() = std::move(crea);
}

void AvvisoStampanteNonAvviata(const QString& nome, const QString& titolo) {
    MsgBox(StringaCon(1921, nome), Msg::Critico, titolo);
}
