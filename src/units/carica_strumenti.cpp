/*
 * Loads the instrument sections of the configuration into the polling tables, the message editor
 * and the views, and counts the present units. CaricaStrumenti runs in phases. Azzera empties the
 * alarm and bit lists, the exchange tables and the track slots and hides every instrument control.
 * LeggiPannelli reads two synoptic panel keys per instrument, the bit words are read, and
 * CaricaStrumento fills each present instrument through CollegaPannelli. ImpostaPrefissi and
 * ConcludiTabelle finish. The presence flags and bit words live in the station's ModuloStrumenti
 * part, and Azzera also clears programmer presence.
 */
#include "units/caricatori_unita.h"
#include "platform/stazione.h"
#include "run/contatori.h"
#include "config/ini.h"
#include "settings/errore_caricatore.h"
#include "units/riga_parametro.h"
#include "platform/numeri.h"
#include "platform/stringhe.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "units/configurazione_programmatore.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"
#include "views/frm_allarmi.h"

namespace {
struct ModuloStrumenti {
    // Indexed by instrument number; element 0 is only ever cleared.
    std::array<bool, 9> StrumentoPresente{};
    // Used until CaricaStrumenti reads [BIT].
    std::array<QString, 2> TestoBit{"OFF", "ON"};
};
}  // namespace

std::array<bool, 9>& StrumentoPresente() { return stazione().Parte<ModuloStrumenti>().StrumentoPresente; }
std::array<QString, 2>& TestoBit() { return stazione().Parte<ModuloStrumenti>().TestoBit; }

namespace {

// The two synoptic panels of instrument n (index n-1): the line keys and whether they are unused.
struct PannelliStrumento {
    // Line number each panel shows, 0 for none.
    double numero[2] = {0, 0};
    // Stays true until LeggiPannelli finds a key above 0.
    bool inutilizzato[2] = {true, true};
};

// Empties the tables and puts every instrument control back in its not-configured state.
void Azzera() {
    Frm_Allarmi& editor = frmAllarmi();
    // The editor's seven alarm lists and five bit lists are emptied.
    for (int c = 0; c < 7; ++c) editor.Lst_Allarmi(c).Clear();
    for (int c = 0; c < 5; ++c) editor.Lst_Bit(c).Clear();
    Scambio& s = scambio();
    s.SvuotaTabelle();
    // Each track slot loses its captions and gets "0" in both Tags.
    for (int k = 0; k < NUMERO_SLOT_TRACCE; ++k) {
        s.LabEtichetta(k).setCaption("");
        s.LabNumStrumento(k).setCaption("");
        s.LabEtichetta(k).Tag = "0";
        s.LabValore(k).Tag = "0";
    }

    Strumenti& st = strumenti();
    Analitico& an = analitico();
    FormSinottico& si = formSinottico();
    for (int n = 1; n <= NUMERO_STRUMENTI; ++n) {
        AzzeraCasellaUnita(st.Chk_Strumenti(n - 1));
        an.AllarmeR(n).Visible = false;
        an.AllarmeV(n).Visible = false;
        an.AllarmeG(n).Visible = false;
        an.LabStrumento(n - 1).Visible = false;
        an.LabOffLine(n - 1).Visible = false;
        si.Frm_Sinottico(n - 1).Visible = false;
        si.AllarmeS(n - 1).Visible = false;
        si.Lab_PV(n - 1).setCaption("");
        si.Lab_SP(n - 1).setCaption("");
        // Instrument error counters are indexed from 0.
        ContatoriComunicazione().ErroriStrumento[n - 1] = 0;
    }
    for (int n = 1; n <= NUMERO_STRUMENTI; ++n) {
        for (int j = 0; j < Analitico::RIGHE_STRUMENTO; ++j) {
            an.LabAnaliticoStrumento(n)(j).Visible = false;
            an.LabValAnaliticoStrumento(n)(j).Visible = false;
        }
    }
    // Includes element 0.
    for (bool& p : StrumentoPresente()) p = false;
    // Programmers count in ContaUnitaPresenti again only once CaricaProgrammatore marks them with
    // -1.
    for (int n = 1; n <= NUMERO_PROGRAMMATORI; ++n) ConfigurazioneProgrammatore()[n].ProgrammatorePresente = 0;
}

// Reads the panel keys "n-1" and "n-2" of [Sinottico]: strict numbers from 0 to 15.
void LeggiPannelli(PannelliStrumento pannelli[NUMERO_STRUMENTI]) {
    for (int n = 1; n <= NUMERO_STRUMENTI; ++n) {
        for (int p = 0; p < 2; ++p) {
            const QString valore =
                LeggiIni("Sinottico", QString::number(n) + "-" + QString::number(p + 1), "0").trimmed();
            double numero = 0;
            if (!NumeroStretto(valore, numero) || numero < 0 || numero > 15) FallisciCaricamento();
            pannelli[n - 1].numero[p] = numero;
        }
    }
    // With the range checked above, a panel is unused exactly when its key is 0.
    for (int n = 0; n < NUMERO_STRUMENTI; ++n)
        for (int p = 0; p < 2; ++p) pannelli[n].inutilizzato[p] = pannelli[n].numero[p] <= 0;
}

// Binds an accepted line to the synoptic panels and to the analytic cells.
void CollegaPannelli(int i, int j, const QString& nome, const QString& fcScrittura, const QString& ruolo,
                     const PannelliStrumento pannelli[NUMERO_STRUMENTI]) {
    FormSinottico& si = formSinottico();
    // Role "1" names the PV panel, "2" the SP panel, and "0" neither.
    if (ruolo == "1") si.Lab_PV(i - 1).setCaption(nome);
    if (ruolo == "2") si.Lab_SP(i - 1).setCaption(nome);
    // Visibility is recomputed for every instrument on every call. It depends only on the panel
    // keys, so repeating it gives the same result.
    for (int n = 0; n < NUMERO_STRUMENTI; ++n) {
        si.Lab_PV(n).Visible = si.PV(n).Visible = !pannelli[n].inutilizzato[0];
        si.Lab_SP(n).Visible = si.SP(n).Visible = !pannelli[n].inutilizzato[1];
    }
    for (int n = 0; n < NUMERO_STRUMENTI; ++n)
        if (pannelli[n].inutilizzato[0] && pannelli[n].inutilizzato[1]) si.Frm_Sinottico(n).Visible = false;
    Analitico& an = analitico();
    // Analytic row j-1 holds line j, and the value cell's Tag keeps the line's write function
    // code.
    Etichetta& nomeCella = an.LabAnaliticoStrumento(i)(j - 1);
    nomeCella.setCaption(nome);
    nomeCella.Visible = true;
    Etichetta& valoreCella = an.LabValAnaliticoStrumento(i)(j - 1);
    valoreCella.Visible = true;
    valoreCella.Tag = fcScrittura;
}

// Loads the section of instrument n when it is present. The section is checked
// whole before any table or control is touched.
void CaricaStrumento(int n, const PannelliStrumento pannelli[NUMERO_STRUMENTI]) {
    const QString sezione = "Strumento " + QString::number(n);
    if (!FlagSi(LeggiIni(sezione, "PRESENTE", "NO"))) return;
    const SezioneUnita u = AnalizzaSezioneUnita(LeggiIni, false, n);

    // Presence is set only after the section has been parsed.
    StrumentoPresente()[n] = true;
    Strumenti& st = strumenti();
    CasellaSpunta& box = st.Chk_Strumenti(n - 1);
    st.ImpostaUnita(box, 1, OrigineCambioUnita::Automatica);
    box.Visible = true;
    box.Enabled = true;
    FormSinottico& si = formSinottico();
    Analitico& an = analitico();
    si.Frm_Sinottico(n - 1).Visible = true;
    an.AllarmeG(n).Visible = true;

    const TestataUnita& t = u.testata;
    const QString& indirizzo = t.indirizzo;
    // Instrument units use their own number n in the tables, while programmers use 89 + n.
    scambio().AggiungiRigaUnita(t.Riga(QString::number(n)));

    const QString& zona = u.zona;
    const QString suggerimento = StringaCon(618, t.modello, indirizzo, t.seriale);
    an.LabStrumento(n - 1).setCaption(zona);
    an.LabStrumento(n - 1).ToolTipText = suggerimento;
    an.LabStrumento(n - 1).Visible = true;
    box.Caption = zona;
    si.Lab_Funzione(n - 1).setCaption(zona);
    si.Lab_Funzione(n - 1).ToolTipText = suggerimento;

    const QString testoUnita = Stringa(625) + " " + QString::number(n);
    // j counts all lines, write-only ones included, so row numbers match the section. Skipped
    // lines leave their analytic row hidden.
    for (int j = 1; j <= static_cast<int>(u.righe.size()); ++j) {
        const RigaParametro& r = u.righe[static_cast<size_t>(j - 1)].parametro;
        if (r.soloScrittura) continue;
        if (r.bit) AggiungiMessaggioBit(testoUnita, zona, r.nome, r.opzione1, r.opzione2);
        const QString traccia = AssegnaTraccia(u.righe[static_cast<size_t>(j - 1)].traccia, r.opzione1);
        QString ruolo = "0";
        if (pannelli[n - 1].numero[0] == j) ruolo = "1";
        if (pannelli[n - 1].numero[1] == j) ruolo = "2";
        scambio().AggiungiRigaLettura(r.Lettura(indirizzo, QString::number(n), j, traccia, ruolo));
        CollegaPannelli(n, j, r.nome, r.fcScrittura, ruolo, pannelli);
    }
}

// The prefix texts of the message editor, from [ALLARMI], [EVENTI] and [BIT].
void ImpostaPrefissi() {
    // Each entry gives the section and key of one prefix label, in Lab_Prefissi order, and the
    // string used when that key is blank.
    static const struct { const char* sezione; const char* chiave; int mancante; } PREFISSI[] = {
        {"ALLARMI", "Attivazione", 411}, {"ALLARMI", "Disattivazione", 411}, {"EVENTI", "Attivazione", 411},
        {"EVENTI", "Disattivazione", 411}, {"BIT", "1", 409}, {"BIT", "0", 409}};
    for (int i = 0; i < 6; ++i) {
        QString testo = LeggiIni(PREFISSI[i].sezione, PREFISSI[i].chiave, "").trimmed();
        // A blank prefix takes the built-in string: 411 for alarms and events, 409 for bits.
        if (testo.isEmpty()) testo = Stringa(PREFISSI[i].mancante);
        frmAllarmi().Lab_Prefissi(i).setCaption(testo);
    }
}

}  // namespace

bool CaricaStrumenti() {
    // fase indexes MESSAGGI: 0 is the reset, 1 the panel keys, 2 the bit words and sections, and 3
    // the prefixes and finishing.
    int fase = 0;
    const QString titolo = Stringa(617);
    try {
        Azzera();
        fase = 1;
        PannelliStrumento pannelli[NUMERO_STRUMENTI];
        LeggiPannelli(pannelli);
        fase = 2;
        // The bit words are read inside phase 2, before any section loads.
        TestoBit()[0] = LeggiIni("BIT", "0", "OFF").trimmed();
        TestoBit()[1] = LeggiIni("BIT", "1", "ON").trimmed();
        // A failing instrument stops the loop, and those before it stay loaded.
        for (int n = 1; n <= NUMERO_STRUMENTI; ++n) CaricaStrumento(n, pannelli);
        fase = 3;
        ImpostaPrefissi();
        ConcludiTabelle();
        return true;
    } catch (...) {
        static const int MESSAGGI[] = {620, 621, 622, 623};
        return ErroreCaricatore(titolo, Stringa(MESSAGGI[fase]));
    }
}

int ContaUnitaPresenti() {
    // Sums instruments 1 to 8 flagged present and programmers whose ProgrammatorePresente is -1.
    // Example: instruments 1 and 4 present plus one marked programmer give 3.
    int n = 0;
    for (int i = 1; i <= NUMERO_STRUMENTI; ++i)
        if (StrumentoPresente()[i]) ++n;
    for (int k = 1; k <= NUMERO_PROGRAMMATORI; ++k)
        if (ConfigurazioneProgrammatore()[k].ProgrammatorePresente == -1) ++n;
    return n;
}
