/*
 * Parses and checks the keys of an instrument or programmer section, then turns them into rows of
 * the unit, read and message tables. AnalizzaSezioneUnita sets the order of the work: a
 * programmer's STATUS through AnalizzaStatoProgrammatore, then the head through LeggiTestataUnita
 * (which uses AnalizzaDevice and CodiciRemoto), then ZONA, then each numbered line through
 * AnalizzaRigaParametro and CercaTraccia. Every failed check throws ErroreCaricamento through
 * FallisciCaricamento, so parsing stops at the first value refused. CODICI_ACCESSO is the one
 * table that both the line parser and FcLetturaCodice consult. AssegnaTraccia,
 * AggiungiMessaggioBit and ConcludiTabelle write into the shared Scambio and alarm-editor windows.
 */
#include "units/riga_parametro.h"

#include "config/ini.h"
#include "platform/numeri.h"
#include "platform/stringhe.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "views/analitico.h"
#include "views/frm_allarmi.h"


namespace {

// One access code of a parameter line, with its read and write function codes as text and the kind
// of check its option 1 gets.
struct CodiceAccesso {
    const char* codice;
    const char* fcLettura;    // nullptr: write only, no row
    const char* fcScrittura;
    // Bit marks a coil or discrete-input line, Registro limits option 1 to 0..5, Stato requires
    // option 1 to be 0, and Scrittura makes the line write-only.
    enum { Bit, Registro, Stato, Scrittura } tipo;
};

// Read-write codes end in W and write with 5 (bits) or 6 (registers); read-only codes carry "-1"
// as write code. Codes are matched whole, so "BR" never matches "BRW". Example: "WRW" gives read
// "3" and write "6".
constexpr CodiceAccesso CODICI_ACCESSO[] = {
    {"BRW", "1", "5", CodiceAccesso::Bit},      {"BR", "1", "-1", CodiceAccesso::Bit},
    {"CRW", "2", "5", CodiceAccesso::Bit},      {"CR", "2", "-1", CodiceAccesso::Bit},
    {"WRW", "3", "6", CodiceAccesso::Registro}, {"WR", "3", "-1", CodiceAccesso::Registro},
    {"RRW", "4", "6", CodiceAccesso::Registro}, {"RR", "4", "-1", CodiceAccesso::Registro},
    {"SR", "-3", "-1", CodiceAccesso::Stato},
    {"BW", nullptr, nullptr, CodiceAccesso::Scrittura}, {"CW", nullptr, nullptr, CodiceAccesso::Scrittura},
    {"WW", nullptr, nullptr, CodiceAccesso::Scrittura}, {"RW", nullptr, nullptr, CodiceAccesso::Scrittura},
};

// Takes the text before the next comma into campo; the rest after it must not be empty.
void Taglia(QString& resto, QString& campo) {
    // A missing comma fails, and so does a comma with nothing after it. Every field but the last
    // must therefore be followed by at least one character.
    const qsizetype virgola = resto.indexOf(',');
    if (virgola < 0) FallisciCaricamento();
    campo = resto.left(virgola);
    resto = resto.mid(virgola + 1);
    if (resto.isEmpty()) FallisciCaricamento();
}

// A whole number in the system's number format (blanks around allowed), rounded
// half to even, within 16 bits; anything else fails.
int16_t Intero16(const QString& testo) {
    double valore = 0;
    int16_t risultato = 0;
    // Either a parse failure or an out-of-range value throws, so no default value ever comes back.
    if (!NumeroLocale(testo, valore) || !ArrotondaInt16(valore, risultato)) FallisciCaricamento();
    return risultato;
}

// The 32-bit twin of Intero16, used for a programmer's REMOTE register.
int32_t Intero32(const QString& testo) {
    double valore = 0;
    int32_t risultato = 0;
    if (!NumeroLocale(testo, valore) || !ArrotondaInt32(valore, risultato)) FallisciCaricamento();
    return risultato;
}

}  // namespace

// The name runs up to the first colon, four fields are cut at commas, and whatever remains is
// option 2. Example: "T1:wrw,100,2,3,0" gives nome "T1", codice "WRW", registro "100", frequenza
// "2", opzione1 "3" and opzione2 "0". WRW is a Registro code and 3 lies within 0..5, so fcLettura
// is "3" and fcScrittura is "6".
RigaParametro AnalizzaRigaParametro(const QString& valore) {
    RigaParametro r;
    if (valore.isEmpty()) FallisciCaricamento();
    const qsizetype duePunti = valore.indexOf(':');
    if (duePunti < 0) FallisciCaricamento();
    r.nome = valore.left(duePunti);
    QString resto = valore.mid(duePunti + 1);
    if (resto.isEmpty()) FallisciCaricamento();

    Taglia(resto, r.codice);
    r.codice = r.codice.toUpper();
    Taglia(resto, r.registro);
    r.registro = r.registro.toUpper();
    // The register is written as a negated test, so any value not read as 0 or more fails.
    if (!(Val(r.registro) >= 0)) FallisciCaricamento();
    Taglia(resto, r.frequenza);
    r.frequenza = r.frequenza.toUpper();
    const double frequenza = Val(r.frequenza);
    // The frequency must be above 0 and at most 100: "0" fails, "100" passes.
    if (!(frequenza > 0 && frequenza <= 100)) FallisciCaricamento();
    Taglia(resto, r.opzione1);
    r.opzione1 = r.opzione1.toUpper();
    // Option 2 is kept as written, unlike the upper-cased fields before it.
    r.opzione2 = resto;
    const double opzione2 = Val(r.opzione2);
    if (!(opzione2 >= 0 && opzione2 <= 1)) FallisciCaricamento();

    // The first entry whose code equals the line's wins. Option 1 is evaluated here even for kinds
    // that do not check it.
    for (const CodiceAccesso& c : CODICI_ACCESSO) {
        if (r.codice != QLatin1String(c.codice)) continue;
        const double opzione1 = Val(r.opzione1);
        switch (c.tipo) {
        // This return comes before fcLettura and fcScrittura are set, so both stay empty.
        // AnalizzaSezioneUnita then skips the track lookup for this line.
        case CodiceAccesso::Scrittura:
            r.soloScrittura = true;
            return r;
        case CodiceAccesso::Registro:
            if (!(opzione1 >= 0 && opzione1 <= 5)) FallisciCaricamento();
            break;
        case CodiceAccesso::Stato:
            if (opzione1 != 0) FallisciCaricamento();
            break;
        case CodiceAccesso::Bit:
            r.bit = true;
            break;
        }
        r.fcLettura = QLatin1String(c.fcLettura);
        r.fcScrittura = QLatin1String(c.fcScrittura);
        return r;
    }
    // An access code missing from the table fails the line.
    FallisciCaricamento();
}

// Write-only entries have no read code and give -1. "SR" gives -3 through toShort of its text
// "-3".
int16_t FcLetturaCodice(const QString& codice) {
    for (const CodiceAccesso& c : CODICI_ACCESSO)
        if (codice == QLatin1String(c.codice)) return c.fcLettura ? QByteArray(c.fcLettura).toShort() : -1;
    return -1;
}

// Only the read-write and write-only bit and register codes are accepted. A read-only code such as
// "BR" or "SR" returns false and leaves both outputs untouched.
bool CodiciRemoto(const QString& codice, QString& fcScrittura, QString& fcLettura) {
    static const struct { const char* codici[2]; const char* scrittura; const char* lettura; } TABELLA[] = {
        {{"BRW", "BW"}, "5", "1"}, {{"CRW", "CW"}, "5", "2"}, {{"WRW", "WW"}, "6", "3"}, {{"RRW", "RW"}, "6", "4"}};
    for (const auto& t : TABELLA) {
        if (codice == QLatin1String(t.codici[0]) || codice == QLatin1String(t.codici[1])) {
            fcScrittura = QLatin1String(t.scrittura);
            fcLettura = QLatin1String(t.lettura);
            return true;
        }
    }
    return false;
}

// Only the maker is upper-cased. The code is everything after the second comma, commas included,
// and may be empty. Example: "abc,M1,X,Y" gives "ABC", "M1" and "X,Y".
void AnalizzaDevice(const QString& valore, QString& costruttore, QString& modello, QString& codice) {
    if (valore.isEmpty()) FallisciCaricamento();
    const qsizetype prima = valore.indexOf(',');
    if (prima < 0) FallisciCaricamento();
    costruttore = valore.left(prima).toUpper();
    const QString resto = valore.mid(prima + 1);
    if (resto.isEmpty()) FallisciCaricamento();
    const qsizetype seconda = resto.indexOf(',');
    if (seconda < 0) FallisciCaricamento();
    modello = resto.left(seconda);
    codice = resto.mid(seconda + 1);
}

void AggiungiMessaggioBit(const QString& testoUnita, const QString& zona, const QString& nome,
                          const QString& opzione1, const QString& opzione2) {
    Frm_Allarmi& editor = frmAllarmi();
    // The texts and the sound are looked up under the key the reading pass
    // uses; "Dec." keeps the field as written.
    const QString chiave = ChiaveMessaggio(opzione1);
    // A key that does not read as a nonzero integer goes to the generic bit list (five columns). A
    // negative number is an alarm looked up in [ALLARMI], a positive one an event looked up in
    // [EVENTI]. Empty texts fall back to fixed strings. Each column's item is added to the list
    // control of the same index.
    const int numero = chiave.toInt();
    if (numero == 0) {
        const QString colonne[] = {Stringa(627), testoUnita, zona, nome, opzione2};
        for (int c = 0; c < 5; ++c) editor.Lst_Bit(c).AddItem(colonne[c]);
        return;
    }
    const bool allarme = numero < 0;
    QString testo = LeggiIni(allarme ? "ALLARMI" : "EVENTI", chiave, "").trimmed();
    if (testo.isEmpty()) testo = Stringa(409);
    QString suono = LeggiIni("SUONI", chiave, "").trimmed();
    if (suono.isEmpty()) suono = Stringa(410);
    const QString colonne[] = {Stringa(allarme ? 624 : 626), testoUnita, zona, testo, suono, opzione1, opzione2};
    for (int c = 0; c < 7; ++c) editor.Lst_Allarmi(c).AddItem(colonne[c]);
}

TracciaCanale CercaTraccia(const LettoreIni& leggi, int unita, int indice) {
    for (int k = 1; k <= NUMERO_SLOT_TRACCE; ++k) {
        const QString voce = leggi("Canali", "CHN" + QString::number(k), "").trimmed();
        if (voce.isEmpty()) continue;
        const qsizetype duePunti = voce.indexOf(':');
        if (duePunti < 0) FallisciCaricamento();
        const QString parteUnita = voce.left(duePunti);
        if (parteUnita.isEmpty() || !(Val(parteUnita) > 0)) FallisciCaricamento();
        const QString resto = voce.mid(duePunti + 1);
        if (resto.isEmpty()) FallisciCaricamento();
        const qsizetype virgola = resto.indexOf(',');
        if (virgola < 0) FallisciCaricamento();
        const QString parteIndice = resto.left(virgola).toUpper();
        const QString etichetta = resto.mid(virgola + 1);
        if (etichetta.isEmpty()) FallisciCaricamento();
        // Unit and index are compared as numbers through Val, not as text.
        if (Val(parteUnita) != unita || Val(parteIndice) != indice) continue;
        return {k, etichetta, parteUnita};
    }
    return {};
}

// Slot k drives control index k-1. The label's Tag becomes "-1" and the value's Tag takes the
// trimmed option 1; ConcludiTabelle later copies both Tags into tooltips. Without a slot, no
// control is touched and "0" is returned.
QString AssegnaTraccia(const TracciaCanale& traccia, const QString& opzione1) {
    if (traccia.slot < 1) return "0";
    Scambio& s = scambio();
    const int k = traccia.slot;
    s.LabEtichetta(k - 1).setCaption(traccia.etichetta);
    s.LabEtichetta(k - 1).Tag = "-1";
    s.LabValore(k - 1).Tag = opzione1.trimmed();
    s.LabNumStrumento(k - 1).setCaption(traccia.unita);
    return QString::number(k);
}

// Programmers appear in [Canali] as units 90 to 98 (89 plus their number, so programmer 1 is 90),
// while instruments keep their own number. STATUS is parsed only for a programmer, and for a
// programmer the REMOTE key is required. Lines are read under the keys "1" to numeroRighe; a
// write-only line keeps traccia at slot 0.
SezioneUnita AnalizzaSezioneUnita(const LettoreIni& leggi, bool programmatore, int numero) {
    const QString sezione = (programmatore ? "Programmatore " : "Strumento ") + QString::number(numero);
    // Every key value is trimmed before any check sees it.
    const auto chiave = [&](const char* c) { return leggi(sezione, QLatin1String(c), "").trimmed(); };
    SezioneUnita u;
    if (programmatore) u.stato = AnalizzaStatoProgrammatore(chiave("STATUS"));
    u.testata = LeggiTestataUnita(chiave, programmatore,
                                  programmatore ? Analitico::RIGHE_PROGRAMMATORE : Analitico::RIGHE_STRUMENTO);
    u.zona = chiave("ZONA");
    if (u.zona.isEmpty()) FallisciCaricamento();
    const int unita = programmatore ? 89 + numero : numero;
    for (int j = 1; j <= u.testata.numeroRighe; ++j) {
        SezioneUnita::Riga riga;
        riga.parametro = AnalizzaRigaParametro(leggi(sezione, QString::number(j), "").trimmed());
        if (!riga.parametro.soloScrittura) riga.traccia = CercaTraccia(leggi, unita, j);
        u.righe.push_back(riga);
    }
    return u;
}

void AzzeraCasellaUnita(CasellaSpunta& box) {
    strumenti().ImpostaUnita(box, 0, OrigineCambioUnita::Automatica);
    box.Caption.clear();
    box.Enabled = false;
    box.Visible = false;
}

// Must run after every AssegnaTraccia call, since the tooltips copy the Tags set there. A list
// gets its first row selected only when it has rows.
void ConcludiTabelle() {
    Scambio& s = scambio();
    for (int k = 0; k < NUMERO_SLOT_TRACCE; ++k) {
        s.LabEtichetta(k).ToolTipText = s.LabEtichetta(k).Tag;
        s.LabValore(k).ToolTipText = s.LabValore(k).Tag;
    }
    if (s.Lst_Mbus(0).ListCount() > 0) s.Lst_Mbus(0).setListIndex(0);
    if (s.Lst_Remoto(0).ListCount() > 0) s.Lst_Remoto(0).setListIndex(0);
}

// SERIALE must be exactly "1" or "2", and ADDRESS must read above 0. REMOTE, "code,register", is
// parsed when present or required; a required but absent key is empty, has no comma and fails.
// Example: "brw,12" gives write "5", read "1" and remoto "12", plus registroRemoto 12 for a
// programmer. PARAMETERS is rounded to 16 bits and must lie in 1..massimoRighe.
TestataUnita LeggiTestataUnita(const std::function<QString(const char*)>& leggi, bool remotoRichiesto,
                               int massimoRighe) {
    TestataUnita t;
    t.seriale = leggi("SERIALE");
    if (t.seriale != "1" && t.seriale != "2") FallisciCaricamento();
    AnalizzaDevice(leggi("DEVICE"), t.costruttore, t.modello, t.codice);
    t.indirizzo = leggi("ADDRESS");
    if (t.indirizzo.isEmpty() || !(Val(t.indirizzo) > 0)) FallisciCaricamento();
    const QString valoreRemoto = leggi("REMOTE");
    if (!valoreRemoto.isEmpty() || remotoRichiesto) {
        const qsizetype virgola = valoreRemoto.indexOf(',');
        if (virgola < 0) FallisciCaricamento();
        if (!CodiciRemoto(valoreRemoto.left(virgola).toUpper(), t.fcScritturaRemoto, t.fcLetturaRemoto)) FallisciCaricamento();
        t.remoto = valoreRemoto.mid(virgola + 1).toUpper();
        // A programmer's register is checked before any later key is read.
        if (remotoRichiesto) t.registroRemoto = Intero32(t.remoto);
    }
    const QString parametri = leggi("PARAMETERS");
    if (parametri.isEmpty() || !ArrotondaInt16(Val(parametri), t.numeroRighe)) FallisciCaricamento();
    if (t.numeroRighe < 1 || t.numeroRighe > massimoRighe) FallisciCaricamento();
    return t;
}

// Copies the head into the unit table's columns; an instrument without REMOTE puts "-1" in the
// remote and function-code columns.
RigaUnita TestataUnita::Riga(const QString& numeroUnita) const {
    RigaUnita riga;
    riga.colonna[UNI_INDIRIZZO] = indirizzo;
    riga.colonna[UNI_REMOTO] = remoto;
    riga.colonna[UNI_FC_SCRITTURA] = fcScritturaRemoto;
    riga.colonna[UNI_MODELLO] = modello;
    riga.colonna[UNI_CODICE] = codice;
    riga.colonna[UNI_COSTRUTTORE] = costruttore;
    riga.colonna[UNI_SERIALE] = seriale;
    riga.colonna[UNI_UNITA] = numeroUnita;
    riga.colonna[UNI_FC_LETTURA] = fcLetturaRemoto;
    return riga;
}

// Fills the read table's row for this line, with the line number written as decimal text.
RigaLettura RigaParametro::Lettura(const QString& indirizzo, const QString& unita, int indice,
                                   const QString& traccia, const QString& ruolo) const {
    RigaLettura riga;
    riga.colonna[LET_FCODE] = fcLettura;
    riga.colonna[LET_REGISTRO] = registro;
    riga.colonna[LET_INDIRIZZO] = indirizzo;
    riga.colonna[LET_NOME] = nome;
    riga.colonna[LET_TRACCIA] = traccia;
    riga.colonna[LET_FREQUENZA] = frequenza;
    riga.colonna[LET_UNITA] = unita;
    riga.colonna[LET_INDICE] = QString::number(indice);
    riga.colonna[LET_SINOTTICO] = ruolo;
    riga.colonna[LET_OPZIONE1] = opzione1;
    riga.colonna[LET_OPZIONE2] = opzione2;
    return riga;
}

// The value has the form "code,register,A[,B]"; when there is no third comma, B repeats A.
// Example: "wr,40,1,2" gives fc 3, registro 40, A 1 and B 2, while "wr,40,1" gives A = B = 1. An
// access code not in the table is not refused: fc becomes -1 and the numbers are still stored.
StatoProgrammatore AnalizzaStatoProgrammatore(const QString& valore) {
    StatoProgrammatore stato;
    if (valore.isEmpty()) return stato;
    const qsizetype prima = valore.indexOf(',');
    if (prima < 0) FallisciCaricamento();
    const QString codice = valore.left(prima).trimmed().toUpper();
    const QString resto = valore.mid(prima + 1);
    const qsizetype seconda = resto.indexOf(',');
    if (seconda < 0) FallisciCaricamento();
    const QString registro = resto.left(seconda);
    const QString valori = resto.mid(seconda + 1);
    const qsizetype terza = valori.indexOf(',');
    const QString valoreA = terza < 0 ? valori : valori.left(terza);
    const QString valoreB = terza < 0 ? valori : valori.mid(terza + 1);
    // Every field is checked before any is stored.
    const int16_t r = Intero16(registro), a = Intero16(valoreA), b = Intero16(valoreB);
    stato.fc = FcLetturaCodice(codice);
    stato.registro = r;
    stato.valoreA = a;
    stato.valoreB = b;
    return stato;
}
