/*
 * Dispatches toolbar and window commands by their key. Page keys toggle their window through a
 * table, while Start, Stop and Attesa drive the supervision state, its timers and the toolbar
 * images. A map in a station part records, for each page key, whether its page is shown. Pagina
 * hides every page, clears every other flag and flips the chosen one, so a second click on the
 * same button leaves the page hidden. The keys come from NomiComandi, so CaricaTestiFissi must run
 * before any page or supervision command can match.
 */
#include "control/comandi.h"

#include <map>

#include "admin/frm_amministrazione.h"
#include "bus/comunicazione.h"
#include "config/inizializza.h"
#include "cycle/azzeramenti.h"
#include "views/giornale.h"
#include "control/riconoscimento.h"
#include "run/stato.h"
#include "run/contatori.h"
#include "history/storico.h"
#include "orders/commessa.h"
#include "orders/commess2.h"
#include "orders/commesse.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/pompa.h"
#include "platform/puntatore.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "publish/esportazione_xml.h"
#include "recipes/frm_programmer.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "shell/pulsanti.h"
#include "trend/grafico.h"
#include "trend/trend.h"
#include "users/frm_login.h"
#include "views/analitico.h"
#include "views/form_progressivo.h"
#include "views/form_sinottico.h"
#include "views/frm_allarmi.h"
#include "cycle/progressivo.h"

namespace {
// The shown flag of each page, by its command key.
struct FlagPagineMostrate {
    // An entry is made only by Pagina, for a matched, non-empty key. An absent key counts as
    // hidden.
    std::map<QString, bool> f;
};
std::map<QString, bool>& FlagPagine() { return stazione().Parte<FlagPagineMostrate>().f; }

// Entries of the main image list: page buttons (hidden, shown), the users
// button (shown, hidden), Start and Stop (on, off), Attesa.
constexpr int IMG_PAGINA = 7, IMG_PAGINA_MOSTRATA = 8, IMG_UTENTI_MOSTRATA = 9, IMG_UTENTI = 10;
constexpr int IMG_START_ON = 11, IMG_START_OFF = 12, IMG_STOP_ON = 13, IMG_STOP_OFF = 14, IMG_ATTESA = 15;
// The toolbar's page buttons, reset to IMG_PAGINA by NascondiPagine. Button 1 has its own images,
// and 14 to 16 are Start, Stop and Attesa.
constexpr int PULSANTI_PAGINA[] = {2, 3, 4, 5, 6, 7, 8, 9, 11, 12};

// The page commands: key, what happens before the page shows and after its
// flag turns, its toolbar button (0 none).
struct ComandoPagina {
    // The member is read at every lookup, so keys reloaded in another language match without
    // rebuilding the table.
    QString NomiComandiDati::*chiave;
    // May return null: Lotto does so in two-step mode, where PreparaLotto shows the window itself.
    ModelloFinestra* (*pagina)();  // none: nothing to show
    int pulsante;
    bool massimizzata;
    void (*preparazione)();
    void (*seguito)();
};

void PreparaLotto() {
    // Only the two-step mode prepares here; the classic mode's window comes from the table entry.
    if (ModoCommesse() != 2) return;
    Commess2& c = commess2();
    {
        // The hourglass lasts only for this block, so it is gone before the final deselection and
        // refresh.
        Clessidra clessidra;
        AbilitaComandiCommesse();
        CaricaImpostazioniCommesse();
        AggiornaElenchiCommesse();
        c.WindowState = StatoFinestra::Massimizzata;
        c.Show();
        c.Refresh();
        SincronizzaOrdiniAperti();
    }
    AzzeraSelezioneCommesse(true);
    c.Refresh();
}

const ComandoPagina COMANDI_PAGINA[] = {
    {&NomiComandiDati::ComandoAmministrazione, []() -> ModelloFinestra* { return &frmAmministrazione(); }, 0, false,
     nullptr, nullptr},
    {&NomiComandiDati::ComandoUtenti, []() -> ModelloFinestra* { return &FrmLogin(); }, 1, false, nullptr, nullptr},
    // The two-step orders show their window in the preparation.
    {&NomiComandiDati::ComandoLotto, []() -> ModelloFinestra* { return ModoCommesse() == 1 ? &commessa() : nullptr; },
     3, true, PreparaLotto, nullptr},
    {&NomiComandiDati::ComandoSinottico, []() -> ModelloFinestra* { return &formSinottico(); }, 4, true, nullptr,
     nullptr},
    {&NomiComandiDati::ComandoAnalitico, []() -> ModelloFinestra* { return &analitico(); }, 5, true, nullptr, nullptr},
    {&NomiComandiDati::ComandoProgressivo, []() -> ModelloFinestra* { return &formProgressivo(); }, 6, true, nullptr,
     nullptr},
    {&NomiComandiDati::ComandoRicette, []() -> ModelloFinestra* { return &FrmProgrammer(); }, 7, true,
     [] { FrmProgrammer().setCaption(Stringa(653)); }, nullptr},
    {&NomiComandiDati::ComandoTrend, []() -> ModelloFinestra* { return &trend(); }, 8, true, nullptr, AggiornaLegenda},
    {&NomiComandiDati::ComandoStorico, []() -> ModelloFinestra* { return &storico(); }, 9, true, nullptr,
     AggiornaLegenda},
    {&NomiComandiDati::ComandoComms, []() -> ModelloFinestra* { return &strumenti(); }, 11, true, nullptr,
     [] { strumenti().SSTab.Tab = 0; }},
    {&NomiComandiDati::ComandoAllarmi, []() -> ModelloFinestra* { return &frmAllarmi(); }, 12, true, nullptr, nullptr},
};

// The page command of a key; none for any other command.
const ComandoPagina* TrovaComandoPagina(const QString& comando) {
    for (const ComandoPagina& c : COMANDI_PAGINA) {
        // Empty keys are skipped, so an empty command never matches a page before NomiComandi is
        // filled.
        const QString& chiave = NomiComandi().*c.chiave;
        if (!chiave.isEmpty() && comando == chiave) return &c;
    }
    return nullptr;
}

void Avviso(int messaggio) { MsgBox(Stringa(messaggio), Msg::Esclamazione, mdiForm().Caption()); }

bool RicettaInModifica() { return FrmProgrammer().Visible() && FrmProgrammer().Frm_Programma.Enabled; }

// A page command: every page hidden, this one shown when it was hidden.
void Pagina(const QString& comando, const ComandoPagina& c) {
    // With false, false the flags are kept and the page button images are reset to "hidden".
    NascondiPagine(false, false);
    AzzeraFlagPagine(comando);
    // operator[] makes a false entry for a key seen for the first time.
    bool& mostrata = FlagPagine()[comando];
    if (!mostrata) {
        if (c.preparazione) c.preparazione();
        if (ModelloFinestra* finestra = c.pagina()) {
            if (c.massimizzata) finestra->WindowState = StatoFinestra::Massimizzata;
            finestra->Show();
            finestra->Refresh();
        }
        // The shown image is set only when the page opens. When it closes, the image stays as
        // NascondiPagine just reset it.
        if (c.pulsante) mdiForm().Toolbar.Buttons(c.pulsante).Image = c.pulsante == 1 ? IMG_UTENTI_MOSTRATA : IMG_PAGINA_MOSTRATA;
    }
    // First click: flag false, so the page shows and the flag becomes true. Second click:
    // NascondiPagine has hidden it and AzzeraFlagPagine(comando) kept the flag, so nothing shows
    // and the flag becomes false.
    mostrata = !mostrata;
    // The follow-up runs on both showing and hiding.
    if (c.seguito) c.seguito();
}

// Stop, also forced: the Stop that undoes a Start refused by the recognition
// runs whatever the user level. False when it was ignored.
bool Stop(bool forzato) {
    auto& s = StatoEsecuzione();
    // Level 0 is refused unless forced. When supervision is not active, even a forced Stop does
    // nothing and returns false.
    if ((LivelloUtente() == 0 && !forzato) || !s.SupervisioneAttiva) return false;
    MDI_Form& mdi = mdiForm();
    s.AvvioDaOperatore = false;
    ++s.NumeroArresti;
    s.SupervisioneFerma = true;
    s.SupervisioneAttiva = false;
    frmAttesaProg().Hide();
    frmAttesaProg().Refresh();
    mdi.Toolbar.Buttons(14).Image = IMG_START_ON;
    mdi.Toolbar.Buttons(15).Image = IMG_STOP_OFF;
    mdi.StatusBar.Panels(6).Picture = scambio().ImgAllarme(0).Picture;
    mdi.StatusBar.Panels(5).Picture = scambio().Image_Com(3).Picture;
    mdi.TimerSubito.setEnabled(false);
    mdi.TimerLettura.setEnabled(false);
    mdi.TimerRemoto.setEnabled(false);
    mdi.TimerAvvioProgrammatore.setEnabled(false);
    // The wait button returns only in modes 2 and 3, as LeggiModalitaAvvio set it at start-up.
    if (s.ModalitaAvvio == 2 || s.ModalitaAvvio == 3) mdi.Toolbar.Buttons(16).Visible = true;
    for (int n = 0; n < NUMERO_MENU_IMPIANTO; ++n) FrmProgrammer().MenuImpianto_(n).Enabled = true;
    strumenti().tmrDataRecording.setEnabled(false);
    EseguiComandoGrafico(Stringa(208));
    trend().tmrRTime.setEnabled(false);
    trend().tmrLegenda.setEnabled(false);
    s.StatoSupervisione = 0;
    mdi.StatusBar.Panels(2).Text = TestiFissi().TestoSupervisoreFermo;
    // Simulation journals with class 3 and message 659; otherwise class 1 and message 658.
    const int classe = ModoSimulazione() ? 3 : 1;
    RegistraEvento(TestaSistema(classe), TestaSistema(classe), Stringa(ModoSimulazione() ? 659 : 658));
    AzzeraVisualizzazione(false);
    AzzeraAllarmi(false);
    MostraStatoProgrammatore(-1, QStringLiteral("G"), 0);
    MostraTipoSegmento(-1, -1);
    return true;
}

// False when the Start was refused or undone.
bool Start() {
    auto& s = StatoEsecuzione();
    // Refused with no message when already running or while the administration page is shown.
    if (s.SupervisioneAttiva || PaginaMostrata(NomiComandi().ComandoAmministrazione)) return false;
    // Level 0 may start only in mode 1.
    if (LivelloUtente() == 0 && s.ModalitaAvvio != 1) {
        Avviso(654);
        return false;
    }
    if (RicettaInModifica()) {
        Avviso(655);
        return false;
    }
    MDI_Form& mdi = mdiForm();
    s.AvvioDaOperatore = true;
    s.SupervisioneFerma = false;
    s.SupervisioneAttiva = true;
    ConfiguraEsportazioneXml();
    frmAttesaProg().Hide();
    frmAttesaProg().Refresh();
    mdi.TimerAvvioProgrammatore.setEnabled(false);
    mdi.Toolbar.Buttons(16).Visible = false;
    mdi.Toolbar.Buttons(14).Image = IMG_START_OFF;
    mdi.Toolbar.Buttons(15).Image = IMG_STOP_ON;
    for (int n = 0; n < NUMERO_MENU_IMPIANTO; ++n) FrmProgrammer().MenuImpianto_(n).Enabled = false;
    // The cycle counter is set to -1 before the first reading cycle.
    ContatoriComunicazione().ContatoreCicli = -1;
    s.StatoSupervisione = 1;
    mdi.StatusBar.Panels(2).Text = TestiFissi().TestoSupervisoreInFunzione;
    if (ModoSimulazione()) {
        mdi.TimerLettura.setEnabled(true);
        mdi.TimerRemoto.setEnabled(false);
        strumenti().tmrDataRecording.setEnabled(true);
        EseguiComandoGrafico(Stringa(206));
        RegistraEvento(TestaSistema(2), TestaSistema(2), Stringa(657), false);
    } else {
        // Only -1 means the recognition accepted the units.
        if (RiconosciStrumenti() != -1) {
            // The recognition refused: the Start is undone, whatever the level.
            Stop(true);
            mdiForm().RidisegnaBarra();
            return false;
        }
        // The remote timer runs only when its box is ticked.
        if (strumenti().Chk_MantieniRemoto1.Value() == 1) mdi.TimerRemoto.setEnabled(true);
        mdi.TimerSubito.setEnabled(true);
        strumenti().tmrDataRecording.setEnabled(true);
        EseguiComandoGrafico(Stringa(206));
        RegistraEvento(TestaSistema(0), TestaSistema(0), Stringa(656), false);
    }
    MostraUltimoEvento();
    return true;
}

// The wait, also forced: the automatic stop's own wait runs whatever the user level.
bool Attesa(bool forzato = false) {
    auto& s = StatoEsecuzione();
    if (LivelloUtente() == 0 && !forzato) {
        Avviso(654);
        return false;
    }
    // Outside modes 2 and 3 the wait is refused with no message, even when forced.
    if (s.ModalitaAvvio != 2 && s.ModalitaAvvio != 3) return false;
    // An empty key keeps no flag, so every page flag is cleared without hiding any window.
    AzzeraFlagPagine(QString());
    ConfiguraEsportazioneXml();
    RegistraEvento(TestaSistema(26), TestaSistema(25), Stringa(660));
    frmAttesaProg().Show();
    frmAttesaProg().Refresh();
    mdiForm().TimerAvvioProgrammatore.setEnabled(true);
    return true;
}
}  // namespace

ModelloFinestra* const* PagineStazione(int& numero) {
    // The same static array is refilled at each call, so the pointer returned stays valid. Its
    // order matters: NascondiPagine keeps the window state of the first two entries.
    static ModelloFinestra* pagine[13];
    pagine[0] = &scambio();
    pagine[1] = &FrmLogin();
    pagine[2] = &frmAmministrazione();
    pagine[3] = &commessa();
    pagine[4] = &commess2();
    pagine[5] = &formSinottico();
    pagine[6] = &formProgressivo();
    pagine[7] = &analitico();
    pagine[8] = &FrmProgrammer();
    pagine[9] = &trend();
    pagine[10] = &storico();
    pagine[11] = &strumenti();
    pagine[12] = &frmAllarmi();
    numero = 13;
    return pagine;
}

QString ComandoDellaPagina(const ModelloFinestra& pagina) {
    // The exchange window is not in the table and answers to the Comms key. Both order windows
    // answer to Lotto.
    if (&pagina == &scambio()) return NomiComandi().ComandoComms;
    if (&pagina == &commess2() || &pagina == &commessa()) return NomiComandi().ComandoLotto;
    for (const ComandoPagina& c : COMANDI_PAGINA)
        if (c.pagina() == &pagina) return NomiComandi().*c.chiave;
    return QString();
}

bool PaginaMostrata(const QString& comando) {
    const auto it = FlagPagine().find(comando);
    return it != FlagPagine().end() && it->second;
}

void AzzeraFlagPagine(const QString& tranne) {
    // An empty tranne clears every flag, because no key in the map is empty.
    for (auto& [k, v] : FlagPagine())
        if (k != tranne) v = false;
}

// Unlike FlagPagine()[...], find makes no entry for a key not yet seen.
void AzzeraFlagPagina(const QString& comando) {
    const auto it = FlagPagine().find(comando);
    if (it != FlagPagine().end()) it->second = false;
}

void NascondiPagine(bool azzeraFlag, bool ripristinaPulsanti) {
    int numero = 0;
    ModelloFinestra* const* pagine = PagineStazione(numero);
    for (int i = 0; i < numero; ++i) {
        pagine[i]->Hide();
        pagine[i]->Refresh();
        // The exchange window and the login keep their window state.
        if (i >= 2) pagine[i]->WindowState = StatoFinestra::Normale;
    }
    MDI_Form& mdi = mdiForm();
    auto pulsantiPagina = [&mdi] {
        for (int i : PULSANTI_PAGINA) mdi.Toolbar.Buttons(i).Image = IMG_PAGINA;
        mdi.Toolbar.Buttons(1).Image = IMG_UTENTI;
    };
    // With azzeraFlag the flags are cleared but the button images kept. Otherwise the images are
    // reset and the flags kept. ripristinaPulsanti resets the images in either case.
    if (azzeraFlag) AzzeraFlagPagine(QString());
    else pulsantiPagina();
    mdi.Toolbar.Buttons(16).Image = IMG_ATTESA;
    if (ripristinaPulsanti) {
        pulsantiPagina();
        mdi.Toolbar.Buttons(14).Image = IMG_START_ON;
        mdi.Toolbar.Buttons(15).Image = IMG_STOP_OFF;
    }
}

void EseguiComando(const QString& comando) {
    const auto& c = NomiComandi();
    // Supervision cannot start on a line a recipe transfer holds.
    if (comando == c.ComandoStart && StatoEsecuzione().TrasferimentoRicettaInCorso) return;
    // A recipe open for editing is lost by any command but Start.
    if (RicettaInModifica() && comando != c.ComandoStart &&
        MsgBox(Stringa(651), Msg::SiNo | Msg::Domanda, Stringa(652)) == Msg::No)
        return;
    // The message only informs; the command still runs.
    if (frmAmministrazione().Visible() && comando != c.ComandoStart && comando != c.ComandoStop &&
        comando != c.ComandoAttesa)
        MsgBox(Stringa(401), Msg::Informazione, mdiForm().Caption());

    bool finito = true;
    // "@" hides every page and clears every flag.
    if (comando == "@") {
        NascondiPagine(false, false);
        AzzeraFlagPagine(QString());
    } else if (const ComandoPagina* pagina = TrovaComandoPagina(comando)) {
        Pagina(comando, *pagina);
    } else if (comando == c.ComandoStart) {
        finito = Start();
    } else if (comando == c.ComandoStop) {
        finito = Stop(false);
    } else if (comando == c.ComandoAttesa) {
        finito = Attesa();
    }
    // A refused Start, Stop or Attesa skips the redraw, while an unknown command still redraws.
    if (finito) mdiForm().RidisegnaBarra();
}

void ClickBarraStrumenti(const QString& caption) {
    EseguiComando(caption);
    // The XML export runs after every Stop click, whether the Stop was accepted or not.
    if (caption == NomiComandi().ComandoStop) EsportaXml();
}

void FermaEAttendi() {
    if (Stop(true)) mdiForm().RidisegnaBarra();
    // Pending events run before and after the one-second pause, between the forced stop and the
    // forced wait.
    DoEvents();
    Dormi(1000);
    DoEvents();
    // A forced wait still needs start mode 2 or 3.
    if (Attesa(true)) mdiForm().RidisegnaBarra();
}

// Only sets the flag; the wait on the programmer's consent is left to read it.
void ChiusuraAttesaProg() { StatoEsecuzione().AttesaConsensoAnnullata = true; }
