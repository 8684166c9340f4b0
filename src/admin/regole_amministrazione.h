#pragma once
// The rules of the administration pages as functions of their texts: how a
// parameter line gives its message key, the event names, the presets, the
// pieces of the analytic sequence, the channel items and labels, the recipe
// devices. The window only calls them.
#include <QString>

#include <array>

// What a parameter line's message is: none to touch (no access code or option
// 1 can be read), none (a word line or a plain bit: the box is emptied), or a
// text under `chiave` of [ALLARMI] or [EVENTI].
struct MessaggioRiga {
    enum Tipo { Intatto, Vuoto, Allarme, Evento } tipo = Intatto;
    QString chiave;  // the key the reading cycle asks for ("-12", "7")
    QString Sezione() const { return tipo == Allarme ? "ALLARMI" : tipo == Evento ? "EVENTI" : QString(); }
};
// The access code is the text between the first ":" and the first ","
// (upper-cased; a line without ":" before its first "," gives the text before
// that comma); option 1 is the field before the last ",". A line without ","
// has neither.
MessaggioRiga MessaggioDellaRiga(const QString& riga);

// The name an event row writes: empty for type 0, the type's text for an empty
// box, else the box; with no type shown, the box as it is.
QString NomeEvento(const QString& nome, int tipo, const QString& testoTipo);
// The model button's two presets.
QString ModelloSuccessivo(const QString& modello);
// The plant button of programmer n (1..9); n 0 leaves the plant as it is.
QString ImpiantoSuccessivo(int programmatore, const QString& impianto);

// "[", the text, "]" and back.
QString TraParentesi(const QString& testo);
QString SenzaParentesi(const QString& testo);
// The three analytic labels of a sequence: characters 1-4, 5-8 and the last 3.
std::array<QString, 3> PezziSequenza(const QString& sequenza);

// The XML period's entry (0..5) for a stored value, or -1 when the value
// names no entry (its nearest whole number is 6).
int IndiceTempoXml(const QString& valore);
// The option of a "TipoCommessa" value: 0, 1, or -1 for any other.
int IndiceTipoCommessa(const QString& valore);

// What a box can hold: CR and LF become blanks, at most 254 characters.
QString TestoCasella(const QString& testo);

// A channel item: "PROGR n/Pmm - nome" or "INSTR n/Pmm - nome".
QString VoceCanale(bool programmatore, int numero, int riga, const QString& nome);
// The assignment key of an item ("91:7", "3:12"); empty for any other text.
QString ChiaveVoceCanale(const QString& voce);
// The label proposed for an item ("P2.Nome", "I4.Pressione"); empty for the empty choice.
QString PropostaEtichetta(const QString& voce);
// The [Canali] value of an item and its label: "unit:line,label " with the
// label's line breaks made blanks and the label trimmed ("None" when nothing
// is left); " " for the empty choice or a text that is no item.
QString ValoreCanale(const QString& voce, const QString& etichetta);
// A stored [Canali] value (trimmed): its assignment part and its label.
void DividiCanale(const QString& valore, QString& assegnazione, QString& etichetta);
// A programmer line offered as a channel: not a bit or text code.
bool CodiceCanaleProgrammatore(const QString& codice);

// The unit of a recipe device item: its section, its largest count and its
// code (-1..-9 programmers, 1..8 instruments, 0 none).
struct DispositivoRicetta {
    QString sezione;
    int massimo = 0;
    int codice = 0;
};
DispositivoRicetta DispositivoDa(const QString& voce);
// The plant number of a plant list entry (1..5): "1", "2", "3", "4", "0"; empty for 0.
QString NumeroImpiantoRicette(int indice);
