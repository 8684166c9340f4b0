/*
 * Reads the serial-line, cycle, sound, programmer and external-set keys from the ini file at
 * start-up. It writes them into the Strumenti controls and into module-wide state, and it also
 * settles the start mode. CaricaImpostazioniSeriale fills the lists and then runs stages 0 to 5 in
 * order. A stage that cannot read or match a key throws ErroreImpostazioni, which skips the
 * remaining stages and reports the failed stage's message through ErroreCaricatore. The module
 * state lives as a part of the station object, and the accessors hand out references into it.
 * VerificaModoAvvio, LeggiModalitaAvvio and ApplicaModalitaAvvio handle the Start section
 * separately.
 */
#include "settings/impostazioni_seriale.h"
#include "platform/stazione.h"

#include "bus/comunicazione.h"
#include "config/inizializza.h"

#include "run/contatori.h"
#include "settings/errore_caricatore.h"
#include "config/ini.h"
#include "run/stato.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/seriale.h"
#include "platform/stringhe.h"
#include "settings/strumenti.h"
#include "settings/tasto_remoto.h"
#include "views/frm_allarmi.h"
#include "views/suoni.h"

namespace {
struct ModuloImpostazioni {
    bool LineaInUso = false;
    bool MostraTastoRemoto = false;
    QString SequenzaTastoRemoto{};
    QString PasswordTastoRemoto{};
    bool TastoRemotoAutorizzato = false;
    // Fase5 writes elements 1 to 9 by programmer number; element 0 is not written by the code
    // here.
    std::array<bool, 10> AttivaAutomatico{};
    bool SetEsternoAttivo = false;
    int16_t TentativiRiconoscimento = 0;
};
}  // namespace

// Each accessor returns a reference to the single part held by stazione(), so an assignment
// through it changes the shared state.
bool& LineaInUso() { return stazione().Parte<ModuloImpostazioni>().LineaInUso; }
bool& MostraTastoRemoto() { return stazione().Parte<ModuloImpostazioni>().MostraTastoRemoto; }
QString& SequenzaTastoRemoto() { return stazione().Parte<ModuloImpostazioni>().SequenzaTastoRemoto; }
QString& PasswordTastoRemoto() { return stazione().Parte<ModuloImpostazioni>().PasswordTastoRemoto; }
bool& TastoRemotoAutorizzato() { return stazione().Parte<ModuloImpostazioni>().TastoRemotoAutorizzato; }
std::array<bool, 10>& AttivaAutomatico() { return stazione().Parte<ModuloImpostazioni>().AttivaAutomatico; }
bool& SetEsternoAttivo() { return stazione().Parte<ModuloImpostazioni>().SetEsternoAttivo; }
int16_t& TentativiRiconoscimento() { return stazione().Parte<ModuloImpostazioni>().TentativiRiconoscimento; }

namespace {

// The exception carries no data. The failed stage is known from the counter kept by
// CaricaImpostazioniSeriale.
struct ErroreImpostazioni {};
[[noreturn]] void FallisciImpostazioni() { throw ErroreImpostazioni{}; }

// Both bounds are inclusive, and passo must be positive. For example, (10, 100, 10) gives the ten
// items "10" to "100".
void Riempi(Elenco& elenco, int da, int a, int passo) {
    elenco.Clear();
    for (int v = da; v <= a; v += passo) elenco.AddItem(QString::number(v));
}

// Selects the item whose text equals the value exactly; none fails.
void SelezionaTesto(Elenco& elenco, const QString& valore) {
    for (int i = 0; i < elenco.ListCount(); ++i) {
        // No trimming or numeric comparison is done, so " 100" or "0100" does not match the item
        // "100" and fails the stage.
        if (elenco.List(i) == valore) {
            elenco.setListIndex(i);
            return;
        }
    }
    FallisciImpostazioni();
}

// Selects an item by index: -1 selects nothing, any other index outside the list fails.
void SelezionaIndice(Elenco& elenco, double indice) {
    int16_t i = 0;
    // For example, the recovery value 100 gives 100 / 10 - 1 = 9, the last of the ten Cmb_Cicli
    // items. A value of 110 gives 10, which fails.
    if (!ArrotondaInt16(indice, i) || i < -1 || i >= elenco.ListCount()) FallisciImpostazioni();
    elenco.setListIndex(i);
}

// Selects the option whose text equals the value exactly; none fails.
template <size_t N>
void SelezionaOpzione(Matrice<CasellaSpunta>& opzioni, const char* const (&testi)[N], const QString& valore) {
    for (size_t i = 0; i < N; ++i) {
        if (valore == QLatin1String(testi[i])) {
            // The array size N is passed as the option count, so every option of the group is part
            // of the choice.
            Strumenti::SelezionaOpzione(opzioni, static_cast<int>(i), static_cast<int>(N));
            return;
        }
    }
    FallisciImpostazioni();
}

QString Leggi(const QString& sezione, const char* chiave, const QString& predefinito = QString()) {
    return LeggiIni(sezione, chiave, predefinito);
}

QString LeggiFlag(const QString& sezione, const char* chiave, const QString& predefinito) {
    // Trimming and upper-casing make comparisons such as unita == "S" ignore case and surrounding
    // spaces.
    return Leggi(sezione, chiave, predefinito).trimmed().toUpper();
}

// The lists, filled before the first stage: a stage that fails leaves its
// lists without a choice, for the operator to choose from.
void RiempiListe(Strumenti& st) {
    Riempi(st.Cmb_Cicli, 10, 100, 10);
    Riempi(st.Cmb_TimeOut1, 50, 1000, 10);
    Riempi(st.Cmb_TimeOut_Ricetta, 50, 1000, 10);
    Riempi(st.Cmb_Tentativi1, 1, 10, 1);
    Riempi(st.Cmb_Tentativi_Ricetta, 1, 10, 1);
    Riempi(st.Cmb_Errori, 1, 100, 1);
    Riempi(st.Cmb_TempoInsSeg, 100, 5000, 100);
    Riempi(st.Cmb_TempoDelSeg, 100, 5000, 100);
    Riempi(st.Cmb_TempoSetSeg, 100, 5000, 100);
    Riempi(st.CmbRemoto, 1000, 2500, 100);
    Riempi(st.Cmd_TempoCiclo, 1000, 60000, 500);
    Riempi(st.Cmb_Tentativi, 1, 20, 1);
    // Cmb_Tentativi is the only list given a choice here; ApplicaModalitaAvvio sets it again later
    // from the Start section.
    st.Cmb_Tentativi.setListIndex(0);
    Riempi(st.cmbTempo, 1, 60, 1);
}

void Fase0(Strumenti& st) {
    const QString recupero1 = Leggi("Ciclo Misura", "Recupero Strumenti 1", "NO");
    // An empty result fails the stage even though a default is passed.
    if (recupero1.isEmpty()) FallisciImpostazioni();
    // Only the exact text "NO" unchecks the box, because Leggi does not upper-case; "no" or "0"
    // check it.
    st.Chk_RecuperaStrumenti.setValue(recupero1 == "NO" ? 0 : 1);
    const QString recupero2 = Leggi("Ciclo Misura", "Recupero Strumenti 2", "100");
    if (recupero2.isEmpty()) FallisciImpostazioni();
    double valore = 0;
    // A period beyond the list fails the stage; one that selects no item
    // ("0", "abc") is the period 100.
    if (NumeroLocale(recupero2, valore)) SelezionaIndice(st.Cmb_Cicli, valore / 10 - 1);
    // Whatever the check above selected, the index is then set from IndicePeriodoRecupero.
    st.Cmb_Cicli.setListIndex(st.IndicePeriodoRecupero(recupero2));
    // The recovery period holds from start-up on, as each later change of the two controls sets it.
    ContatoriComunicazione().CicliRecupero =
        st.Chk_RecuperaStrumenti.Value() == 1 ? static_cast<int16_t>(st.Cmb_Cicli.List(st.Cmb_Cicli.ListIndex()).toInt())
                                              : int16_t(-1);

    const QString tempo = Leggi("Form COMMESSA", "SplTime", "10");
    // For example, "10" selects index 9, which is the item "10". Zero or a non-number selects
    // nothing, and 61 or more fails the stage.
    if (NumeroLocale(tempo, valore) && valore != 0) SelezionaIndice(st.cmbTempo, valore - 1);
    else st.cmbTempo.setListIndex(-1);
    const QString unita = LeggiFlag("Form COMMESSA", "SplTimeUnit", "");
    // The unit must be S (index 0) or M (index 1); the empty default fails the stage.
    if (unita == "S") SelezionaIndice(st.cbTempo, 0);
    else if (unita == "M") SelezionaIndice(st.cbTempo, 1);
    else FallisciImpostazioni();
}

void Fase1(Strumenti& st) {
    // Communication is initialized before any key is read, so it happens even when this stage then
    // fails.
    InizializzaComunicazione();
    const QString com = Leggi("Seriale 1", "COM");
    const QString impostazioni = Leggi("Seriale 1", "Setting");
    const QString timeOut = Leggi("Seriale 1", "Time Out");
    if (com.isEmpty() || impostazioni.isEmpty() || timeOut.isEmpty()) FallisciImpostazioni();
    const QString tentativi = Leggi("Seriale 1", "Retry");
    if (tentativi.isEmpty()) FallisciImpostazioni();
    double numeroPorta = 0;
    int16_t porta = 0;
    // The range 1 to 10 matches the ten Opt_Com1 options, which are selected with porta - 1 below.
    if (!NumeroLocale(com, numeroPorta) || !ArrotondaInt16(numeroPorta, porta) || porta < 1 || porta > 10)
        FallisciImpostazioni();
    const QString inUso = LeggiFlag("Seriale 1", "InUso", "");
    if (inUso.isEmpty()) FallisciImpostazioni();
    QString remoto = LeggiFlag("Seriale 1", "Remoto", "");
    // A missing Remoto or Tasto Remoto 1 key counts as NO instead of failing the stage.
    if (remoto.isEmpty()) remoto = "NO";
    QString tasto1 = LeggiFlag("Seriale 1", "Tasto Remoto 1", "");
    if (tasto1.isEmpty()) tasto1 = "NO";
    SequenzaTastoRemoto() = Leggi("Seriale 1", "Tasto Remoto 2");
    PasswordTastoRemoto() = Leggi("Seriale 1", "Tasto Remoto 3");

    // Baud rate, parity, data bits, stop bits.
    const QStringList campi = DividiImpostazioniLinea(impostazioni);
    // The setting must split into exactly four fields, in the order used by the four option groups
    // below.
    if (campi.size() != 4) FallisciImpostazioni();
    Strumenti::SelezionaOpzione(st.Opt_Com1, porta - 1, 10);
    SelezionaOpzione(st.Opt_Baud1, OPZIONI_BAUD, campi[0]);
    SelezionaOpzione(st.Opt_Parita1, OPZIONI_PARITA, campi[1]);
    SelezionaOpzione(st.Opt_Bit1, OPZIONI_BIT, campi[2]);
    SelezionaOpzione(st.Opt_Stop1, OPZIONI_STOP, campi[3]);

    MostraTastoRemoto() = FlagSi(tasto1);
    ImpostaTastoRemoto();
    ImpostaMantieniRemoto(FlagSi(remoto) ? -1 : 0);

    SelezionaTesto(st.Cmb_TimeOut1, timeOut);
    SelezionaTesto(st.Cmb_Tentativi1, tentativi);

    // Only a line in use is opened. By now timeOut and tentativi have each matched an item of a
    // numeric list, so toInt reads a listed number.
    if (FlagSi(inUso)) {
        LineaInUso() = true;
        st.Chk_InUso1.setValue(1);
        if (!st.ImpostaPorta(porta, impostazioni)) FallisciImpostazioni();
        if (!st.ImpostaTimeOut(timeOut.toInt())) FallisciImpostazioni();
        if (!st.ImpostaTentativi(tentativi.toInt())) FallisciImpostazioni();
    } else {
        LineaInUso() = false;
        st.Chk_InUso1.setValue(0);
    }
}

void Fase2(Strumenti& st) {
    // Each of the five "Ciclo Ricetta" keys must be present and must match an item of its list
    // exactly.
    const struct { const char* chiave; Elenco* elenco; } COPPIE[] = {
        {"Cadenza_Spezzate_1", &st.Cmb_TempoInsSeg}, {"Cadenza_Spezzate_2", &st.Cmb_TempoDelSeg},
        {"Cadenza_Spezzate_3", &st.Cmb_TempoSetSeg}, {"Retry", &st.Cmb_Tentativi_Ricetta},
        {"Time Out", &st.Cmb_TimeOut_Ricetta}};
    for (const auto& c : COPPIE) {
        const QString valore = Leggi("Ciclo Ricetta", c.chiave);
        if (valore.isEmpty()) FallisciImpostazioni();
        SelezionaTesto(*c.elenco, valore);
    }
}

void Fase3(Strumenti& st) {
    const QString misura = Leggi("Ciclo Misura", "Loop Misura");
    if (misura.isEmpty()) FallisciImpostazioni();
    SelezionaTesto(st.Cmd_TempoCiclo, misura);
    // The text already matched a Cmd_TempoCiclo item, so toInt gives a value from 1000 to 60000 in
    // steps of 500.
    st.ApplicaIntervalloLettura(misura.toInt());
    const QString remoto = Leggi("Ciclo Misura", "Loop Remoto");
    if (remoto.isEmpty()) FallisciImpostazioni();
    SelezionaTesto(st.CmbRemoto, remoto);
    st.ApplicaIntervalloRemoto(remoto.toInt());

    const QString errori = Leggi("Ciclo Misura", "Massimo numero errori");
    double valore = 0;
    // A non-number becomes 0, which then fails the range check. MaxErrori is stored before that
    // check, so an out-of-range value such as 150 is kept even though the stage fails.
    if (!NumeroLocale(errori, valore)) valore = 0;
    int16_t massimo = 0;
    if (!ArrotondaInt16(valore, massimo)) FallisciImpostazioni();
    ContatoriComunicazione().MaxErrori = massimo;
    if (massimo < 1 || massimo > 100) FallisciImpostazioni();
    SelezionaTesto(st.Cmb_Errori, QString::number(massimo));
}

void Fase4() {
    // This stage touches only the sound flag and the alarm window's checkbox that mirrors it.
    const QString suoni = LeggiFlag("SUONI", "UsaSuoni", "NO");
    if (suoni.isEmpty()) FallisciImpostazioni();
    SuoniAbilitati() = FlagSi(suoni);
    frmAllarmi().Chk_Suoni.setValue(SuoniAbilitati() ? 1 : 0);
}

void Fase5(Strumenti& st) {
    // Sections "Programmatore 1" to "Programmatore 9" map to checkboxes 0 to 8, through n - 1.
    for (int n = 1; n <= 9; ++n) {
        const QString sezione = "Programmatore " + QString::number(n);
        const QString valore = LeggiFlag(sezione, "AUTOSET", "NO");
        if (valore.isEmpty()) FallisciImpostazioni();
        AttivaAutomatico()[n] = FlagSi(valore);
        st.Chk_AttivaAutomatico(n - 1).setValue(AttivaAutomatico()[n] ? 1 : 0);
    }
    // When no default file is configured, Auto.txt in the program folder is used.
    const QString predefinito = PercorsiProgramma().FileSetEsternoPredefinito.isEmpty()
                                    ? UnisciPercorso(CartellaProgramma(), "Auto.txt")
                                    : PercorsiProgramma().FileSetEsternoPredefinito;
    // The path keeps its case: an upper-cased path names another file here.
    PercorsiProgramma().FileSetEsterno = Leggi("Ciclo Ricetta", "SetPath", predefinito).trimmed();
    const QString esterno = LeggiFlag("Ciclo Ricetta", "SetEsterno", "NO");
    if (esterno.isEmpty()) FallisciImpostazioni();
    SetEsternoAttivo() = FlagSi(esterno);
    st.Chk_AutoSet.setValue(SetEsternoAttivo() ? 1 : 0);
}

}  // namespace

bool CaricaImpostazioniSeriale() {
    // fase is advanced just before each stage, so a failure in stage N reports MESSAGGI[N]; for
    // example, a failure in Fase3 shows string 604. A failure in RiempiListe reports stage 0.
    static const int MESSAGGI[] = {601, 602, 603, 604, 605, 606};
    const QString titolo = Stringa(600);
    Strumenti& st = strumenti();
    // This call runs outside the try block, so an exception it throws is not turned into a loader
    // error.
    st.PreparaUnitaTempo();
    int fase = 0;
    try {
        RiempiListe(st);
        Fase0(st);
        fase = 1;
        Fase1(st);
        fase = 2;
        Fase2(st);
        fase = 3;
        Fase3(st);
        fase = 4;
        Fase4();
        fase = 5;
        Fase5(st);
        return true;
    } catch (...) {
        return ErroreCaricatore(titolo, Stringa(MESSAGGI[fase]));
    }
}

void VerificaModoAvvio() {
    Strumenti& st = strumenti();
    QString tempo = LeggiIni("Start", "TempoModalita", "5000").trimmed().toUpper();
    const double valore = Val(tempo);
    // A time below 1000 or above 60000 is replaced by 5000. For example, "500" becomes 5000.
    if (valore < 1000 || valore > 60000) tempo = "5000";
    st.ApplicaIntervalloAvvioProgrammatore(static_cast<int>(Val(tempo)));

    // Option 2 stays enabled only when at least one programmer is PRESENTE and at least one
    // programmer has a non-empty STATUS, not necessarily the same one.
    st.Opt_ModoAvvio(2).Enabled = true;
    bool presente = false;
    for (int n = 1; n <= 9; ++n)
        if (FlagSi(LeggiIni("Programmatore " + QString::number(n), "PRESENTE", "NO"))) presente = true;
    if (!presente) {
        st.Opt_ModoAvvio(2).Enabled = false;
    } else {
        bool stato = false;
        for (int n = 1; n <= 9; ++n)
            if (!LeggiIni("Programmatore " + QString::number(n), "STATUS", "").trimmed().isEmpty()) stato = true;
        if (!stato) st.Opt_ModoAvvio(2).Enabled = false;
    }

    const QString modalita = LeggiIni("Start", "Modalita", "").trimmed().toUpper();
    double numero = 0;
    const bool eNumero = NumeroLocale(modalita, numero);
    // A mode that is not a number, or mode 2 while option 2 is disabled, is reset to 0 and written
    // back. Other numbers pass unchanged here.
    if (!eNumero || (numero == 2 && !st.Opt_ModoAvvio(2).Enabled)) {
        Strumenti::SelezionaOpzione(st.Opt_ModoAvvio, 0, 4);
        ScriviIni("Start", "Modalita", "0");
    }
}

void LeggiModalitaAvvio() {
    double valore = 0;
    int16_t numero = 0;
    int16_t modo = StatoEsecuzione().ModalitaAvvio;
    // If the key is not a number that fits in 16 bits, the mode already held in StatoEsecuzione is
    // applied again.
    if (NumeroLocale(LeggiIni("Start", "Modalita", "0"), valore) && ArrotondaInt16(valore, numero)) modo = numero;
    ApplicaModalitaAvvio(modo);
}

void ApplicaModalitaAvvio(int16_t modo) {
    Strumenti& st = strumenti();
    // A mode outside 0 to 3 becomes 0. Modes 2 and 3 show the wait button.
    StatoEsecuzione().ModalitaAvvio = modo < 0 || modo > 3 ? int16_t(0) : modo;
    st.ApplicaVisibilitaPulsanteAttesa(StatoEsecuzione().ModalitaAvvio >= 2);
    Strumenti::SelezionaOpzione(st.Opt_ModoAvvio, StatoEsecuzione().ModalitaAvvio, 4);

    double valore = 0;
    int16_t numero = 0;
    if (NumeroLocale(LeggiIni("Start", "Tentativi", "5"), valore) && ArrotondaInt16(valore, numero))
        TentativiRiconoscimento() = numero;
    // The tries are clamped to 1 to 20. The index is tries - 1, so 25 becomes 20 and selects index
    // 19 of the twenty items; the check below skips a list that is shorter.
    if (TentativiRiconoscimento() < 1) TentativiRiconoscimento() = 1;
    if (TentativiRiconoscimento() > 20) TentativiRiconoscimento() = 20;
    if (TentativiRiconoscimento() - 1 < st.Cmb_Tentativi.ListCount())
        st.Cmb_Tentativi.setListIndex(TentativiRiconoscimento() - 1);
}

QString TestoModalitaAvvio(int modo) {
    // Modes 2 and 3 share one text. Every other value, 0 included, gives the text of mode 0.
    switch (modo) {
        case 1: return Stringa(2141);
        case 2:
        case 3: return Stringa(2142);
        default: return Stringa(2140);
    }
}
