/*
 * Loads the programmer sections of the configuration into the polling tables, the per-programmer
 * configuration array and the views. CaricaProgrammatori runs in phases. AzzeraProgrammatori hides
 * every programmer control and resets the stored state, LeggiPannelli reads the synoptic panel
 * keys, CaricaProgrammatore fills each present programmer, and ConcludiTabelle ends the tables.
 * The configuration array lives in the station's ModuloProgrammatori part and is indexed by
 * programmer number; ContaUnitaPresenti counts each loaded programmer by the -1 in its
 * ProgrammatorePresente. An exception inside any phase becomes that phase's message through
 * ErroreCaricatore.
 */
#include "platform/stazione.h"
#include "run/contatori.h"
#include "config/ini.h"
#include "settings/errore_caricatore.h"
#include "units/riga_parametro.h"
#include "platform/numeri.h"
#include "platform/stringhe.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "units/caricatori_unita.h"
#include "units/configurazione_programmatore.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"

namespace {
struct ModuloProgrammatori {
    // Indexed by programmer number from 1; the loops here never touch element 0.
    std::array<ConfigurazioneProgrammatoreDati, 10> ConfigurazioneProgrammatore{};
};
}  // namespace

std::array<ConfigurazioneProgrammatoreDati, 10>& ConfigurazioneProgrammatore() { return stazione().Parte<ModuloProgrammatori>().ConfigurazioneProgrammatore; }

namespace {

// Key letters of the synoptic panel keys: programmer n uses LETTERE_ZONA[n-1], so programmer 1's
// panel 2 reads key "P-2".
constexpr char LETTERE_ZONA[] = "PQRSTUVWX";
constexpr int PANNELLI_PROGRAMMATORE = 3;
// Highest line number a panel key may name.
constexpr int MAX_PANNELLO = 30;

struct PannelliProgrammatore {
    // numero holds the line number shown in each panel (0 for none), and inUso is true when it is
    // above 0.
    double numero[PANNELLI_PROGRAMMATORE] = {0, 0, 0};
    bool inUso[PANNELLI_PROGRAMMATORE] = {false, false, false};
};

void LeggiPannelli(PannelliProgrammatore pannelli[NUMERO_PROGRAMMATORI]) {
    for (int n = 1; n <= NUMERO_PROGRAMMATORI; ++n) {
        for (int p = 0; p < PANNELLI_PROGRAMMATORE; ++p) {
            const QString chiave = QString(QChar(LETTERE_ZONA[n - 1])) + "-" + QString::number(p + 1);
            // A key present but blank counts as "0". Any value that is not a locale number from 0
            // to 30 goes to FallisciCaricamento while CaricaProgrammatori is in phase 1.
            QString valore = LeggiIni("Sinottico", chiave, "0").trimmed();
            if (valore.isEmpty()) valore = "0";
            double numero = 0;
            if (!NumeroLocale(valore, numero) || numero < 0 || numero > MAX_PANNELLO) FallisciCaricamento();
            pannelli[n - 1].numero[p] = numero;
            pannelli[n - 1].inUso[p] = numero > 0;
        }
    }
}

// Loads the section of programmer n when it is present. The section is checked
// whole before any table or control is touched.
void CaricaProgrammatore(int n, const PannelliProgrammatore& pannelli) {
    const QString sezione = "Programmatore " + QString::number(n);
    // A missing PRESENTE key reads as "NO", so the programmer is skipped and its controls stay as
    // AzzeraProgrammatori left them.
    if (!FlagSi(LeggiIni(sezione, "PRESENTE", "NO"))) return;
    const SezioneUnita u = AnalizzaSezioneUnita(LeggiIni, true, n);
    ConfigurazioneProgrammatoreDati& cfg = ConfigurazioneProgrammatore()[n];
    const StatoProgrammatore& stato = u.stato;
    cfg.StatoProgrammatoreFc = stato.fc;
    cfg.StatoProgrammatoreRegistro = stato.registro;
    cfg.StatoProgrammatoreValoreA = stato.valoreA;
    cfg.StatoProgrammatoreValoreB = stato.valoreB;
    // -1 marks the programmer as present, and ContaUnitaPresenti counts exactly this value.
    cfg.ProgrammatorePresente = -1;

    Strumenti& st = strumenti();
    Analitico& an = analitico();
    FormSinottico& si = formSinottico();
    CasellaSpunta& box = st.Chk_Programmatore(n - 1);
    st.ImpostaUnita(box, 1, OrigineCambioUnita::Automatica);
    box.Visible = true;
    box.Enabled = true;
    si.Frm_Sinottico_P(n - 1).Visible = true;
    an.AllarmeGZona(n).Visible = true;

    const TestataUnita& t = u.testata;
    const QString& indirizzo = t.indirizzo;
    // Programmer units are numbered 89 + n in the tables: programmer 1 is unit "90" and programmer
    // 9 is unit "98".
    const QString unita = QString::number(89 + n);
    scambio().AggiungiRigaUnita(t.Riga(unita));
    cfg.RegRemotoProgrammatore = t.registroRemoto;
    // QString::toInt gives 0 for a text that is not an integer.
    cfg.FcScritturaRemotoProgrammatore = t.fcScritturaRemoto.toInt();
    cfg.FcLetturaRemotoProgrammatore = t.fcLetturaRemoto.toInt();

    const QString& zona = u.zona;
    const QString suggerimento = StringaCon(629, indirizzo, t.seriale);
    Etichetta& etichettaZona = an.LabStrumentoZona(n);
    etichettaZona.setCaption(zona);
    etichettaZona.ToolTipText = suggerimento;
    etichettaZona.Visible = true;
    box.Caption = zona;
    si.Lab_Funzione_P(n - 1).ToolTipText = suggerimento;
    si.Lab_Funzione_P(n - 1).setCaption(zona);

    const QString testoUnita = Stringa(634) + " " + QString::number(n);
    // Panel p (0 to 2) is drawn by entry p of both arrays, and role p + 1 selects its name label.
    Matrice<Etichetta>* nomiPannello[] = {&si.Lab_PV_P, &si.Lab_SP_P, &si.Lab_Seg_P};
    Matrice<Etichetta>* valoriPannello[] = {&si.PV_P, &si.SP_P, &si.Seg_P};
    // j counts every line of the section, write-only ones included, so line numbers and analytic
    // rows match the section. A skipped line leaves its analytic row hidden.
    for (int j = 1; j <= static_cast<int>(u.righe.size()); ++j) {
        const RigaParametro& r = u.righe[static_cast<size_t>(j - 1)].parametro;
        if (r.soloScrittura) continue;
        if (r.bit) AggiungiMessaggioBit(testoUnita, zona, r.nome, r.opzione1, r.opzione2);
        const QString traccia = AssegnaTraccia(u.righe[static_cast<size_t>(j - 1)].traccia, r.opzione1);
        int ruolo = 0;
        // The role is the number of the last panel whose key names line j, or 0 when none does.
        // Two panels naming the same line give the higher one.
        for (int p = 0; p < PANNELLI_PROGRAMMATORE; ++p)
            if (pannelli.numero[p] == j) ruolo = p + 1;
        scambio().AggiungiRigaLettura(r.Lettura(indirizzo, unita, j, traccia, QString::number(ruolo)));

        if (ruolo > 0) (*nomiPannello[ruolo - 1])(n - 1).setCaption(r.nome);
        // Visibility depends only on the panel keys, so repeating it for each line gives the same
        // result. It and the frame hiding below run only when the section has at least one
        // readable line.
        for (int p = 0; p < PANNELLI_PROGRAMMATORE; ++p)
            (*nomiPannello[p])(n - 1).Visible = (*valoriPannello[p])(n - 1).Visible = pannelli.inUso[p];
        if (!pannelli.inUso[0] && !pannelli.inUso[1] && !pannelli.inUso[2]) si.Frm_Sinottico_P(n - 1).Visible = false;
        Etichetta& nomeCella = an.LabAnaliticoZona(n)(j - 1);
        nomeCella.setCaption(r.nome);
        nomeCella.Visible = true;
        Etichetta& valoreCella = an.LabValAnaliticoZona(n)(j - 1);
        valoreCella.Visible = true;
        // The value cell keeps the line's write function code in its Tag.
        valoreCella.Tag = r.fcScrittura;
    }
}

}  // namespace

bool AzzeraProgrammatori() {
    try {
        for (int n = 1; n <= NUMERO_PROGRAMMATORI; ++n) {
            // Status fields are reset to -1. CaricaProgrammatore overwrites four of them from the
            // section and leaves StatoPrecedenteProgrammatore at -1.
            ConfigurazioneProgrammatoreDati& cfg = ConfigurazioneProgrammatore()[n];
            cfg.StatoProgrammatoreFc = cfg.StatoProgrammatoreRegistro = -1;
            cfg.StatoProgrammatoreValoreA = cfg.StatoProgrammatoreValoreB = -1;
            cfg.StatoPrecedenteProgrammatore = -1;
        }
        Strumenti& st = strumenti();
        for (int i = 0; i < NUMERO_PROGRAMMATORI; ++i) AzzeraCasellaUnita(st.Chk_Programmatore(i));
        Analitico& an = analitico();
        FormSinottico& si = formSinottico();
        for (int n = 1; n <= NUMERO_PROGRAMMATORI; ++n) {
            an.AllarmeRZona(n).Visible = false;
            an.AllarmeVZona(n).Visible = false;
            an.AllarmeGZona(n).Visible = false;
            an.LabStrumentoZona(n).Visible = false;
            an.LabOffLineP(n - 1).Visible = false;
            si.Frm_Sinottico_P(n - 1).Visible = false;
            si.AllarmeS_P(n - 1).Visible = false;
            // Programmer error counters are indexed by programmer number, while the instrument
            // ones use n - 1.
            ContatoriComunicazione().ErroriProgrammatore[n] = 0;
        }
        for (int j = 0; j < Analitico::RIGHE_PROGRAMMATORE; ++j) {
            for (int n = 1; n <= NUMERO_PROGRAMMATORI; ++n) {
                an.LabAnaliticoZona(n)(j).Visible = false;
                an.LabValAnaliticoZona(n)(j).Visible = false;
            }
        }
        // Presence is cleared last, after every control is hidden.
        for (int n = 1; n <= NUMERO_PROGRAMMATORI; ++n) ConfigurazioneProgrammatore()[n].ProgrammatorePresente = 0;
    } catch (...) {
    }
    // Exceptions are caught above, so the check in CaricaProgrammatori never takes its failure
    // path.
    return true;
}

bool CaricaProgrammatori() {
    // fase indexes MESSAGGI: 0 is the reset, 1 the panel keys, 2 the sections and 3 finishing the
    // tables. It is raised only after each phase's call returns.
    int fase = 0;
    const QString titolo = Stringa(628);
    try {
        if (!AzzeraProgrammatori()) FallisciCaricamento();
        fase = 1;
        PannelliProgrammatore pannelli[NUMERO_PROGRAMMATORI];
        LeggiPannelli(pannelli);
        fase = 2;
        // Programmers load in order. A failing section stops the loop, and programmers already
        // loaded keep their rows and controls.
        for (int n = 1; n <= NUMERO_PROGRAMMATORI; ++n) CaricaProgrammatore(n, pannelli[n - 1]);
        fase = 3;
        ConcludiTabelle();
        return true;
    } catch (...) {
        static const int MESSAGGI[] = {630, 631, 632, 633};
        return ErroreCaricatore(titolo, Stringa(MESSAGGI[fase]));
    }
}
