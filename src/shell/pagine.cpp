#include "shell/pagine.h"
#include "platform/stazione.h"

#include "admin/frm_amministrazione.h"
#include "config/ini.h"
#include "control/giornale.h"
#include "control/livello.h"
#include "control/stato.h"
#include "platform/stringhe.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "views/frm_allarmi.h"

namespace {
struct ModuloPagine {
    std::array<std::array<QString, 2>, NUMERO_PARZIALI + 1> MaschereParziali{};
};
}  // namespace

std::array<std::array<QString, 2>, NUMERO_PARZIALI + 1>& MaschereParziali() { return stazione().Parte<ModuloPagine>().MaschereParziali; }

namespace {
bool Pagina(const char* chiave) { return LeggiIni("Pages", chiave, "NO").trimmed() != "NO"; }

const QString TUTTI_STRUMENTI = QStringLiteral("11111111");
const QString TUTTI_PROGRAMMATORI = QStringLiteral("111111111");
}  // namespace

void LeggiPagine() {
    auto& p = PagineAbilitate();
    p.PaginaUtentiAbilitata = Pagina("0");
    p.PaginaLottoAbilitata = Pagina("1");
    p.PaginaSinotticoAbilitata = Pagina("2");
    p.PaginaAnaliticoAbilitata = Pagina("3");
    p.PaginaProgressivoAbilitata = Pagina("10");
    p.PaginaRicetteAbilitata = Pagina("4");
    p.PaginaTrendAbilitata = Pagina("5");
    p.PaginaStoricoAbilitata = Pagina("6");
    p.PaginaAllarmiAbilitata = Pagina("7");
    p.MessaggiAudioAbilitati = Pagina("8");
    p.PaginaCommsAbilitata = Pagina("9");
    p.EmailAbilitata = Pagina("95");
    // The reading pass runs the cycle notices by this switch.
}

void MostraPagine() {
    const auto& p = PagineAbilitate();
    MDI_Form& mdi = mdiForm();
    mdi.Toolbar.Buttons(1).Visible = p.PaginaUtentiAbilitata;
    mdi.Toolbar.Buttons(2).Visible = p.PaginaUtentiAbilitata;
    if (!p.PaginaUtentiAbilitata) {
        LivelloUtente() = 30;
        ApplicaLivelloUtente();
        mdi.StatusBar.Panels(1).Text.clear();
        mdi.StatusBar.Panels(1).ToolTipText.clear();
    }
    mdi.Toolbar.Buttons(3).Visible = p.PaginaLottoAbilitata;
    mdi.Toolbar.Buttons(4).Visible = p.PaginaSinotticoAbilitata;
    mdi.Toolbar.Buttons(5).Visible = p.PaginaAnaliticoAbilitata;
    mdi.Toolbar.Buttons(6).Visible = p.PaginaProgressivoAbilitata;
    mdi.Toolbar.Buttons(7).Visible = p.PaginaRicetteAbilitata;
    mdi.Toolbar.Buttons(8).Visible = p.PaginaTrendAbilitata;
    mdi.Toolbar.Buttons(9).Visible = p.PaginaStoricoAbilitata;
    mdi.Toolbar.Buttons(12).Visible = p.PaginaAllarmiAbilitata;
    mdi.Toolbar.Buttons(11).Visible = p.PaginaCommsAbilitata;
    mdi.Toolbar.Buttons(14).Visible = p.PaginaCommsAbilitata;
    mdi.Toolbar.Buttons(15).Visible = p.PaginaCommsAbilitata;

    Frm_Allarmi& allarmi = frmAllarmi();
    if (!p.MessaggiAudioAbilitati) allarmi.Chk_Suoni.setValue(0);
    allarmi.Frm_Audio.Visible = p.MessaggiAudioAbilitati;
    allarmi.Lst_Allarmi(4).Visible = p.MessaggiAudioAbilitati;
    allarmi.LabAllarmi(4).Visible = p.MessaggiAudioAbilitati;

    Frm_Amministrazione& amm = frmAmministrazione();
    amm.Chk_InvioMail.Visible = true;
    amm.Cmd_InvioMail.Visible = true;
}

void CaricaParziali() {
    MDI_Form& mdi = mdiForm();
    MaschereParziali()[0] = {TUTTI_STRUMENTI, TUTTI_PROGRAMMATORI};
    auto& avvio = mdi.Toolbar.Buttons(14);
    avvio.ButtonMenus(1).Caption = Stringa(2428);
    avvio.ButtonMenus(1).Visible = true;
    const int caselleStrumenti = strumenti().Chk_Strumenti.Count();
    const int caselleProgrammatori = strumenti().Chk_Programmatore.Count();
    for (int i = 1; i <= NUMERO_PARZIALI; ++i) {
        const QString n = QString::number(i).rightJustified(2, '0');
        QString r = LeggiIni("Parziali", n + "r", TUTTI_STRUMENTI).trimmed();
        if (r.size() != caselleStrumenti) r = TUTTI_STRUMENTI;
        QString pr = LeggiIni("Parziali", n + "p", TUTTI_PROGRAMMATORI).trimmed();
        if (pr.size() != caselleProgrammatori) pr = TUTTI_PROGRAMMATORI;
        MaschereParziali()[static_cast<size_t>(i)] = {r, pr};
        const QString nome = LeggiIni("Parziali", n + "n", QString()).trimmed();
        VoceMenu& voce = avvio.ButtonMenus(i + 1);
        voce.Visible = !nome.isEmpty();
        if (!nome.isEmpty()) voce.Caption = nome;
    }
}

void CaricaCodiciEvento() {
    static const char* const classi[NUMERO_CODICI_EVENTO] = {
        "00", "01", "02", "03", "04", "00", "01", "02", "05", "03", "02", "04", "02", "06", "05", "06",
        "07", "08", "09", "",   "",   "10", "11", "12", "13", "09", "10", "14", "11", "10", "12", "12"};
    for (int i = 0; i < NUMERO_CODICI_EVENTO; ++i) CodiciEvento()[static_cast<size_t>(i)] = QLatin1String(classi[i]);
}
