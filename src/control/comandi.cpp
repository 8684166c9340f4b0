#include "control/comandi.h"

#include <map>

#include "admin/frm_amministrazione.h"
#include "bus/comunicazione.h"
#include "platform/stazione.h"
#include "config/inizializza.h"
#include "control/giornale.h"
#include "control/stato.h"
#include "cycle/contatori.h"
#include "history/storico.h"
#include "orders/commessa.h"
#include "platform/dialoghi.h"
#include "platform/stringhe.h"
#include "recipes/frm_programmer.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "shell/pulsanti.h"
#include "trend/trend.h"
#include "users/frm_login.h"
#include "views/analitico.h"
#include "views/form_progressivo.h"
#include "views/form_sinottico.h"
#include "views/frm_allarmi.h"

namespace {
// The shown flag of each page, by its command key.
struct FlagPagineMostrate {
    std::map<QString, bool> f;
};
std::map<QString, bool>& FlagPagine() { return stazione().Parte<FlagPagineMostrate>().f; }

// Picture entries of the run buttons and of the page buttons (hidden, shown).
constexpr int IMG_START_ON = 11, IMG_START_OFF = 12, IMG_STOP_ON = 13, IMG_STOP_OFF = 14;
constexpr int IMG_PAGINA = 7, IMG_PAGINA_MOSTRATA = 8, IMG_UTENTI = 10, IMG_UTENTI_MOSTRATA = 9;

// The page commands: key, page window (none: nothing to show) and toolbar button (0 none).
struct ComandoPagina {
    QString NomiComandiDati::*chiave;
    ModelloFinestra* (*pagina)();
    int pulsante;
};

const ComandoPagina COMANDI_PAGINA[] = {
    {&NomiComandiDati::ComandoAmministrazione, []() -> ModelloFinestra* { return &frmAmministrazione(); }, 0},
    {&NomiComandiDati::ComandoUtenti, []() -> ModelloFinestra* { return &FrmLogin(); }, 1},
    {&NomiComandiDati::ComandoLotto, []() -> ModelloFinestra* { return ModoCommesse() == 1 ? &commessa() : nullptr; }, 3},
    {&NomiComandiDati::ComandoSinottico, []() -> ModelloFinestra* { return &formSinottico(); }, 4},
    {&NomiComandiDati::ComandoAnalitico, []() -> ModelloFinestra* { return &analitico(); }, 5},
    {&NomiComandiDati::ComandoProgressivo, []() -> ModelloFinestra* { return &formProgressivo(); }, 6},
    {&NomiComandiDati::ComandoRicette, []() -> ModelloFinestra* { return &FrmProgrammer(); }, 7},
    {&NomiComandiDati::ComandoTrend, []() -> ModelloFinestra* { return &trend(); }, 8},
    {&NomiComandiDati::ComandoStorico, []() -> ModelloFinestra* { return &storico(); }, 9},
    {&NomiComandiDati::ComandoComms, []() -> ModelloFinestra* { return &strumenti(); }, 11},
    {&NomiComandiDati::ComandoAllarmi, []() -> ModelloFinestra* { return &frmAllarmi(); }, 12},
};

// The page command of a key; none for any other command.
const ComandoPagina* TrovaComandoPagina(const QString& comando) {
    for (const ComandoPagina& c : COMANDI_PAGINA) {
        const QString& chiave = NomiComandi().*c.chiave;
        if (!chiave.isEmpty() && comando == chiave) return &c;
    }
    return nullptr;
}

void AzzeraFlagPagine(const QString& tranne) {
    for (auto& [k, v] : FlagPagine())
        if (k != tranne) v = false;
}

void Rifiuto654() { MsgBox(Stringa(654), Msg::Esclamazione, mdiForm().Caption()); }

void Start() {
    auto& s = StatoEsecuzione();
    if (s.SupervisioneAttiva || PaginaMostrata(NomiComandi().ComandoAmministrazione)) return;
    if (LivelloUtente() == 0 && s.ModalitaAvvio != 1) {
        Rifiuto654();
        return;
    }
    if (FrmProgrammer().Visible() && FrmProgrammer().Frm_Programma.Enabled) {
        MsgBox(Stringa(655), Msg::Esclamazione, mdiForm().Caption());
        return;
    }
    MDI_Form& mdi = mdiForm();
    s.AvvioDaOperatore = true;
    s.SupervisioneFerma = false;
    s.SupervisioneAttiva = true;
    frmAttesaProg().Hide();
    mdi.TimerAvvioProgrammatore.setEnabled(false);
    mdi.Toolbar.Buttons(16).Visible = false;
    mdi.Toolbar.Buttons(14).Image = IMG_START_OFF;
    mdi.Toolbar.Buttons(15).Image = IMG_STOP_ON;
    for (int n = 0; n < NUMERO_MENU_IMPIANTO; ++n) FrmProgrammer().MenuImpianto_(n).Enabled = false;
    ContatoriComunicazione().ContatoreCicli = -1;
    s.StatoSupervisione = 1;
    mdi.StatusBar.Panels(2).Text = TestiFissi().TestoSupervisoreInFunzione;
    strumenti().tmrDataRecording.setEnabled(true);
    if (ModoSimulazione()) {
        mdi.TimerLettura.setEnabled(true);
        mdi.TimerRemoto.setEnabled(false);
        RegistraEvento(TestaSistema(2), TestaSistema(2), Stringa(657), false);
    } else {
        mdi.TimerSubito.setEnabled(true);
        RegistraEvento(TestaSistema(0), TestaSistema(0), Stringa(656), false);
    }
    MostraUltimoEvento();
}

void Stop() {
    auto& s = StatoEsecuzione();
    if (LivelloUtente() == 0 || !s.SupervisioneAttiva) return;
    MDI_Form& mdi = mdiForm();
    s.AvvioDaOperatore = false;
    ++s.NumeroArresti;
    s.SupervisioneFerma = true;
    s.SupervisioneAttiva = false;
    frmAttesaProg().Hide();
    mdi.Toolbar.Buttons(14).Image = IMG_START_ON;
    mdi.Toolbar.Buttons(15).Image = IMG_STOP_OFF;
    mdi.StatusBar.Panels(6).Picture = scambio().ImgAllarme(0).Picture;
    mdi.TimerSubito.setEnabled(false);
    mdi.TimerLettura.setEnabled(false);
    mdi.TimerRemoto.setEnabled(false);
    mdi.TimerAvvioProgrammatore.setEnabled(false);
    if (s.ModalitaAvvio == 2 || s.ModalitaAvvio == 3) mdi.Toolbar.Buttons(16).Visible = true;
    for (int n = 0; n < NUMERO_MENU_IMPIANTO; ++n) FrmProgrammer().MenuImpianto_(n).Enabled = true;
    strumenti().tmrDataRecording.setEnabled(false);
    trend().tmrRTime.setEnabled(false);
    trend().tmrLegenda.setEnabled(false);
    s.StatoSupervisione = 0;
    mdi.StatusBar.Panels(2).Text = TestiFissi().TestoSupervisoreFermo;
    const int classe = ModoSimulazione() ? 3 : 1;
    RegistraEvento(TestaSistema(classe), TestaSistema(classe), Stringa(ModoSimulazione() ? 659 : 658));
}

void Attesa() {
    auto& s = StatoEsecuzione();
    if (LivelloUtente() == 0) {
        Rifiuto654();
        return;
    }
    if (s.ModalitaAvvio != 2 && s.ModalitaAvvio != 3) return;
    AzzeraFlagPagine(QString());
    RegistraEvento(TestaSistema(26), TestaSistema(25), Stringa(660));
    frmAttesaProg().Show();
    mdiForm().TimerAvvioProgrammatore.setEnabled(true);
}
}  // namespace

ModelloFinestra* const* PagineStazione(int& numero) {
    static ModelloFinestra* pagine[12];
    pagine[0] = &scambio();
    pagine[1] = &FrmLogin();
    pagine[2] = &commessa();
    pagine[3] = &formSinottico();
    pagine[4] = &analitico();
    pagine[5] = &formProgressivo();
    pagine[6] = &frmAllarmi();
    pagine[7] = &frmAmministrazione();
    pagine[8] = &storico();
    pagine[9] = &strumenti();
    pagine[10] = &trend();
    pagine[11] = &FrmProgrammer();
    numero = 12;
    return pagine;
}

bool PaginaMostrata(const QString& comando) {
    const auto it = FlagPagine().find(comando);
    return it != FlagPagine().end() && it->second;
}

void NascondiPagine(bool azzeraFlag, bool ripristinaPulsanti) {
    int numero = 0;
    ModelloFinestra* const* pagine = PagineStazione(numero);
    for (int i = 0; i < numero; ++i) pagine[i]->Hide();
    MDI_Form& mdi = mdiForm();
    for (int i : {3, 4, 5, 6, 7, 8, 9, 11, 12}) mdi.Toolbar.Buttons(i).Image = IMG_PAGINA;
    mdi.Toolbar.Buttons(1).Image = IMG_UTENTI;
    if (azzeraFlag) AzzeraFlagPagine(QString());
    if (ripristinaPulsanti) {
        mdi.Toolbar.Buttons(14).Image = IMG_START_ON;
        mdi.Toolbar.Buttons(15).Image = IMG_STOP_OFF;
    }
}

void EseguiComando(const QString& comando) {
    const auto& c = NomiComandi();
    if (comando == "@") {
        NascondiPagine(true, false);
    } else if (const ComandoPagina* pagina = TrovaComandoPagina(comando)) {
        NascondiPagine(false, false);
        AzzeraFlagPagine(comando);
        bool& mostrata = FlagPagine()[comando];
        if (!mostrata) {
            if (ModelloFinestra* finestra = pagina->pagina()) finestra->Show();
            if (const int p = pagina->pulsante)
                mdiForm().Toolbar.Buttons(p).Image = p == 1 ? IMG_UTENTI_MOSTRATA : IMG_PAGINA_MOSTRATA;
        }
        mostrata = !mostrata;
    } else if (comando == c.ComandoStart) {
        Start();
    } else if (comando == c.ComandoStop) {
        Stop();
    } else if (comando == c.ComandoAttesa) {
        Attesa();
    }
}
