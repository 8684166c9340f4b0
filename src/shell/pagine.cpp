/*
 * Loads the page switches from [Pages] and applies them to the main window's toolbar, the alarm
 * window's audio controls and the user level. It also keeps the acquisition presets of [Parziali]:
 * each preset is a pair of tick masks (instruments, programmers), kept in this station's part,
 * plus a name shown in the Start button's drop-down. CaricaParziali rebuilds both the masks and
 * the menu from the file, and the create and delete paths of GestisciParziali write the file first
 * and then call it. LeggiPagine must run before MostraPagine, which only reads the switches
 * LeggiPagine filled. CaricaCodiciEvento copies a fixed table into CodiciEvento.
 */
#include "shell/pagine.h"
#include "platform/stazione.h"

#include "admin/frm_amministrazione.h"
#include "config/ini.h"
#include "views/giornale.h"
#include "users/livello.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "platform/stringhe.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "views/frm_allarmi.h"

namespace {
// Storage for the preset masks, reached through the station's part of this type rather than
// through a global.
struct ModuloPagine {
    std::array<std::array<QString, 2>, NUMERO_PARZIALI + 1> MaschereParziali{};
};
}  // namespace

std::array<std::array<QString, 2>, NUMERO_PARZIALI + 1>& MaschereParziali() { return stazione().Parte<ModuloPagine>().MaschereParziali; }

namespace {
// The comparison with "NO" is case-sensitive: " NO " turns a page off, but "no" or "No" turns it
// on.
bool Pagina(const char* chiave) { return LeggiIni("Pages", chiave, "NO").trimmed() != "NO"; }

const QString TUTTI_STRUMENTI = QStringLiteral("11111111");
const QString TUTTI_PROGRAMMATORI = QStringLiteral("111111111");
}  // namespace

// Each key is the page's number as text; the progressive page reads key "10" and e-mail key "95",
// out of sequence with the others.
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
    // With the user page off its two toolbar buttons are hidden, so the level is set here to 30
    // (the lowest GestisciParziali accepts) and applied, and the first status panel's text and
    // tooltip are cleared.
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
    // Buttons 11, 14 and 15 follow the comms switch; 14 is the Start button whose drop-down
    // CaricaParziali fills.
    mdi.Toolbar.Buttons(11).Visible = p.PaginaCommsAbilitata;
    mdi.Toolbar.Buttons(14).Visible = p.PaginaCommsAbilitata;
    mdi.Toolbar.Buttons(15).Visible = p.PaginaCommsAbilitata;

    Frm_Allarmi& allarmi = frmAllarmi();
    // The sound box is unticked before the audio frame is hidden, so sounds do not stay enabled
    // behind a control the user cannot see.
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
    // Preset 0 is fixed at all ones and has no keys in the file; it owns menu item 1, so file slot
    // i lands on item i + 1.
    MaschereParziali()[0] = {TUTTI_STRUMENTI, TUTTI_PROGRAMMATORI};
    auto& avvio = mdi.Toolbar.Buttons(14);
    avvio.ButtonMenus(1).Caption = Stringa(2428);
    avvio.ButtonMenus(1).Visible = true;
    // Lengths are checked against the actual number of unit boxes, so a mask saved for a different
    // box count falls back to all units.
    const int caselleStrumenti = strumenti().Chk_Strumenti.Count();
    const int caselleProgrammatori = strumenti().Chk_Programmatore.Count();
    for (int i = 1; i <= NUMERO_PARZIALI; ++i) {
        // Keys are the two-digit slot plus a kind letter: slot 3 reads "03r" (instruments), "03p"
        // (programmers) and "03n" (name).
        const QString n = QString::number(i).rightJustified(2, '0');
        QString r = LeggiIni("Parziali", n + "r", TUTTI_STRUMENTI).trimmed();
        if (r.size() != caselleStrumenti) r = TUTTI_STRUMENTI;
        QString pr = LeggiIni("Parziali", n + "p", TUTTI_PROGRAMMATORI).trimmed();
        if (pr.size() != caselleProgrammatori) pr = TUTTI_PROGRAMMATORI;
        MaschereParziali()[static_cast<size_t>(i)] = {r, pr};
        const QString nome = LeggiIni("Parziali", n + "n", QString()).trimmed();
        VoceMenu& voce = avvio.ButtonMenus(i + 1);
        // A slot with no name is hidden from the menu but its masks are still loaded; a blank name
        // leaves the hidden item's old caption untouched.
        voce.Visible = !nome.isEmpty();
        if (!nome.isEmpty()) voce.Caption = nome;
    }
}

namespace {
// Slot 7 with kind 'n' gives "07n", the same form CaricaParziali builds.
QString ChiaveParziale(int n, char tipo) { return QString::number(n).rightJustified(2, '0') + QLatin1Char(tipo); }

// One character per box: "1" for a configured unit whose box is ticked, "0"
// for any other.
QString MascheraCaselle(Matrice<CasellaSpunta>& caselle) {
    QString m;
    // Hidden boxes count as "0" whatever their value, so a saved mask records only the units shown
    // at save time.
    for (int i = 0; i < caselle.Count(); ++i) m += caselle(i).Visible && caselle(i).Value() == 1 ? '1' : '0';
    return m;
}

// Asks for a preset's name: trimmed, a line break counting as a blank; empty
// when cancelled.
QString ChiediNomeParziale(int richiesta, const QString& titolo) {
    QString nome = dialoghi().Input(Stringa(richiesta), titolo, QString(), false).value_or(QString());
    // Line breaks become spaces before trimming, so the stored name stays on one line: "A\r\nB"
    // becomes "A  B".
    nome.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return nome.trimmed();
}

// Writes a slot's three keys, name first, and tells whether the file now
// holds them (a configuration file that cannot be written keeps the old ones).
bool ScriviParziale(int n, const QString& nome, const QString& strumentiMask, const QString& programmatori) {
    // The name is written first; then all three keys are read back, trimmed and compared with what
    // was written. An absent key reads back as the default given here and so fails the match;
    // after the first mismatch && skips the remaining reads.
    const std::pair<char, QString> chiavi[] = {{'n', nome}, {'r', strumentiMask}, {'p', programmatori}};
    for (const auto& [tipo, valore] : chiavi) ScriviIni("Parziali", ChiaveParziale(n, tipo), valore);
    bool registrato = true;
    for (const auto& [tipo, valore] : chiavi)
        registrato = registrato && LeggiIni("Parziali", ChiaveParziale(n, tipo), "\x01").trimmed() == valore;
    return registrato;
}

void CreaParziale(const QString& titolo) {
    Strumenti& st = strumenti();
    // The masks are taken before the name prompt, from the boxes as they stand when the command is
    // chosen.
    const QString programmatori = MascheraCaselle(st.Chk_Programmatore);
    const QString strumentiMask = MascheraCaselle(st.Chk_Strumenti);
    const QString nome = ChiediNomeParziale(2433, titolo);
    if (nome.isEmpty()) return;
    int libero = 0;
    // Picks the lowest slot whose name is empty after trimming; libero stays 0 (slots start at 1)
    // when all ten slots are named.
    for (int n = 1; n <= NUMERO_PARZIALI && !libero; ++n)
        if (LeggiIni("Parziali", ChiaveParziale(n, 'n'), QString()).trimmed().isEmpty()) libero = n;
    if (!libero) {
        MsgBox(Stringa(2434), Msg::Esclamazione, titolo);
        return;
    }
    const bool registrato = ScriviParziale(libero, nome, strumentiMask, programmatori);
    // Masks and menu are reloaded whether or not the write held, so they match the file in both
    // cases.
    CaricaParziali();
    if (registrato) MsgBox(Stringa(2435), Msg::Informazione, titolo);
    else MsgBox(Stringa(2960), Msg::Esclamazione, titolo);
}

void EliminaParziale(const QString& titolo) {
    const QString nome = ChiediNomeParziale(2436, titolo);
    if (nome.isEmpty()) return;
    for (int n = 1; n <= NUMERO_PARZIALI; ++n) {
        // Names match case-insensitively against the trimmed stored name; only the first matching
        // slot is offered, and answering No ends with no message.
        if (LeggiIni("Parziali", ChiaveParziale(n, 'n'), QString()).trimmed().toUpper() != nome.toUpper()) continue;
        if (MsgBox(Stringa(2437) + " < " + nome + " > ?", Msg::SiNo | Msg::Domanda, titolo) != Msg::Si) return;
        // Deletion writes empty values to all three keys, which makes the slot free for
        // CreaParziale's search.
        const bool registrato = ScriviParziale(n, QString(), QString(), QString());
        CaricaParziali();
        if (registrato) MsgBox(Stringa(2438) + " < " + nome + " > " + Stringa(2439), Msg::Informazione, titolo);
        else MsgBox(Stringa(2960), Msg::Esclamazione, titolo);
        return;
    }
    MsgBox(Stringa(2440) + " < " + nome + " > " + Stringa(2441), Msg::Esclamazione, titolo);
}
}  // namespace

// Silent while supervision runs; from level 30 it creates (Yes) or deletes
// (No) a preset. Neither journals nor touches the unit boxes.
void GestisciParziali() {
    if (StatoEsecuzione().SupervisioneAttiva) return;
    if (LivelloUtente() < 30) {
        MsgBox(Stringa(654), Msg::Esclamazione, mdiForm().Caption());
        return;
    }
    const QString titolo = Stringa(2431);
    // Any answer other than Yes or No does nothing.
    const int risposta = MsgBox(Stringa(2432), Msg::SiNoAnnulla | Msg::Domanda, titolo);
    if (risposta == Msg::Si) CreaParziale(titolo);
    else if (risposta == Msg::No) EliminaParziale(titolo);
}

void CaricaCodiciEvento() {
    // Entry i becomes CodiciEvento[i]; codes repeat across entries, so several events share one
    // class, and two entries are empty strings.
    static const char* const classi[NUMERO_CODICI_EVENTO] = {
        "00", "01", "02", "03", "04", "00", "01", "02", "05", "03", "02", "04", "02", "06", "05", "06",
        "07", "08", "09", "",   "",   "10", "11", "12", "13", "09", "10", "14", "11", "10", "12", "12"};
    for (int i = 0; i < NUMERO_CODICI_EVENTO; ++i) CodiciEvento()[static_cast<size_t>(i)] = QLatin1String(classi[i]);
}
