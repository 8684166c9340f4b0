#include "control/comandi.h"

#include <map>

#include "admin/frm_amministrazione.h"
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
std::map<QString, bool>& FlagPagine() {
    static std::map<QString, bool> f;
    return f;
}

// Picture entries of the run buttons and of the page buttons (hidden, shown).
constexpr int IMG_START_ON = 11, IMG_START_OFF = 12, IMG_STOP_ON = 13, IMG_STOP_OFF = 14;
constexpr int IMG_PAGINA = 7, IMG_PAGINA_MOSTRATA = 8, IMG_UTENTI = 10, IMG_UTENTI_MOSTRATA = 9;

// The toolbar button of each page command (0 none).
int PulsanteDi(const QString& comando) {
    const auto& c = NomiComandi;
    const std::pair<const QString*, int> pulsanti[] = {
        {&c.ComandoUtenti, 1},  {&c.ComandoLotto, 3},    {&c.ComandoSinottico, 4}, {&c.ComandoAnalitico, 5},
        {&c.ComandoProgressivo, 6}, {&c.ComandoRicette, 7}, {&c.ComandoTrend, 8},  {&c.ComandoStorico, 9},
        {&c.ComandoComms, 11},  {&c.ComandoAllarmi, 12}};
    for (const auto& [k, i] : pulsanti)
        if (comando == *k) return i;
    return 0;
}

ModelloFinestra* PaginaDi(const QString& comando) {
    const auto& c = NomiComandi;
    if (comando == c.ComandoAmministrazione) return &frmAmministrazione();
    if (comando == c.ComandoUtenti) return &FrmLogin();
    if (comando == c.ComandoLotto) return ModoCommesse == 1 ? &commessa() : nullptr;
    if (comando == c.ComandoSinottico) return &formSinottico();
    if (comando == c.ComandoAnalitico) return &analitico();
    if (comando == c.ComandoProgressivo) return &formProgressivo();
    if (comando == c.ComandoRicette) return &FrmProgrammer();
    if (comando == c.ComandoTrend) return &trend();
    if (comando == c.ComandoStorico) return &storico();
    if (comando == c.ComandoComms) return &strumenti();
    if (comando == c.ComandoAllarmi) return &frmAllarmi();
    return nullptr;
}

bool ComandoPagina(const QString& comando) {
    const auto& c = NomiComandi;
    for (const QString* k : {&c.ComandoAmministrazione, &c.ComandoUtenti, &c.ComandoLotto, &c.ComandoSinottico,
                             &c.ComandoAnalitico, &c.ComandoProgressivo, &c.ComandoRicette, &c.ComandoTrend,
                             &c.ComandoStorico, &c.ComandoComms, &c.ComandoAllarmi})
        if (!k->isEmpty() && comando == *k) return true;
    return false;
}

void AzzeraFlagPagine(const QString& tranne) {
    for (auto& [k, v] : FlagPagine())
        if (k != tranne) v = false;
}

void Rifiuto654() { MsgBox(Stringa(654), Msg::Esclamazione, mdiForm().Caption()); }

void Start() {
    auto& s = StatoEsecuzione;
    if (s.SupervisioneAttiva || PaginaMostrata(NomiComandi.ComandoAmministrazione)) return;
    if (LivelloUtente == 0 && s.ModalitaAvvio != 1) {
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
    ContatoriComunicazione.ContatoreCicli = -1;
    s.StatoSupervisione = 1;
    mdi.StatusBar.Panels(2).Text = TestiFissi.TestoSupervisoreInFunzione;
    strumenti().tmrDataRecording.setEnabled(true);
    if (s.ModoSimulazione) {
        mdi.TimerLettura.setEnabled(true);
        mdi.TimerRemoto.setEnabled(false);
        RegistraEvento(TestaSistema(2), TestaSistema(2), Stringa(657), false);
    } else {
        mdi.TimerSubito.setEnabled(true);
        RegistraEvento(TestaSistema(0), TestaSistema(0), Stringa(656), false);
    }
    MostraUltimoEvento();
    mdi.Refresh();
}

void Stop() {
    auto& s = StatoEsecuzione;
    if (LivelloUtente == 0 || !s.SupervisioneAttiva) return;
    MDI_Form& mdi = mdiForm();
    s.AvvioDaOperatore = false;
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
    mdi.StatusBar.Panels(2).Text = TestiFissi.TestoSupervisoreFermo;
    const int classe = s.ModoSimulazione ? 3 : 1;
    RegistraEvento(TestaSistema(classe), TestaSistema(classe), Stringa(s.ModoSimulazione ? 659 : 658));
    mdi.Refresh();
}

void Attesa() {
    auto& s = StatoEsecuzione;
    if (LivelloUtente == 0) {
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
    mdi.Refresh();
}

void EseguiComando(const QString& comando) {
    const auto& c = NomiComandi;
    if (comando == "@") {
        NascondiPagine(false, false);
        AzzeraFlagPagine(QString());
    } else if (ComandoPagina(comando)) {
        NascondiPagine(false, false);
        AzzeraFlagPagine(comando);
        bool& mostrata = FlagPagine()[comando];
        if (!mostrata) {
            if (ModelloFinestra* pagina = PaginaDi(comando)) {
                pagina->Show();
                pagina->Refresh();
            }
            if (const int p = PulsanteDi(comando))
                mdiForm().Toolbar.Buttons(p).Image = p == 1 ? IMG_UTENTI_MOSTRATA : IMG_PAGINA_MOSTRATA;
        }
        mostrata = !mostrata;
    } else if (comando == c.ComandoStart) {
        Start();
        return;
    } else if (comando == c.ComandoStop) {
        Stop();
        return;
    } else if (comando == c.ComandoAttesa) {
        Attesa();
        return;
    } else {
        return;
    }
    mdiForm().Refresh();
}
