// The plant commands of the recipe editor's plant menus: import, delete,
// activate, change and show the state, free segments, recipe status, events
// and outputs. Plants 1 to 3 address programmers 1 to 3; plant 4 the
// programmer confirmed in the selection box, whose OK runs the command.
#include "recipes/menu_impianti.h"

#include <optional>

#include "bus/comunicazione.h"
#include "bus/programmatore.h"
#include "config/ini.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/suoni.h"
#include "platform/stringhe.h"
#include "recipes/cancellazione_ricetta.h"
#include "recipes/file_ricetta.h"
#include "recipes/frm_programmer.h"
#include "recipes/ingresso_ricetta.h"
#include "recipes/linea_ricetta.h"
#include "recipes/parametri_ricetta.h"
#include "recipes/importazione_ricetta.h"
#include "recipes/invio_ricetta.h"
#include "recipes/uscite_eventi.h"
#include "recipes/verifica_programmi.h"
#include "run/stato.h"
#include "units/caricatori_unita.h"
#include "units/configurazione_programmatore.h"
#include "views/suoni.h"

namespace {

constexpr int LIVELLO_MENU_IMPIANTO = 20;

bool ImpiantoConProgrammatore(int impianto) { return impianto >= 1 && impianto <= 4; }

// The guards of every plant command: silent in simulation, message 1771 below level 20.
bool ComandoAmmesso() {
    if (ModoSimulazione() || LineaPresaRicetta::Occupata()) return false;
    if (LivelloUtente() >= LIVELLO_MENU_IMPIANTO) return true;
    frmProgrammer& f = FrmProgrammer();
    dialoghi().Messaggio(Stringa(1771), Msg::Critico | Msg::PrimoPiano, f.Caption());
    return false;
}

// Plant 4 records its action and shows the selection box; plants 1 to 3 make
// their programmer current and go on (true).
bool ProgrammatoreImpianto(int impianto, int azione) {
    frmProgrammer& f = FrmProgrammer();
    if (impianto == 4) {
        f.AzioneImpianto4 = static_cast<int16_t>(azione);
        f.MostraSelezioneProgrammatore();
        return false;
    }
    if (impianto < 1 || impianto > 3) return false;
    f.ProgrammatoreDelComando(impianto, impianto);
    return true;
}

// A recipe number asked for deletion or activation: nothing for an empty
// answer; message 1846 and nothing for an invalid one.
std::optional<int> NumeroRicettaChiesto(int prompt, int titolo) {
    const std::optional<QString> r = dialoghi().Input(Stringa(prompt) + "\r" + Stringa(1835), Stringa(titolo), "1", false);
    if (!r || r->isEmpty()) return std::nullopt;
    const std::optional<int> n = NumeroRicettaRisposta(*r);
    if (!n) dialoghi().Messaggio(Stringa(1846), Msg::Esclamazione | Msg::PrimoPiano, FrmProgrammer().Caption());
    return n;
}

double ValoreChiave(const QString& sezione, const QString& chiave) { return Val(LeggiIni(sezione, chiave, QString())); }

// The unit of the section is present, on the plant and has recipe parameters: their count.
double ParametriUnita(const QString& sezione, int impianto) {
    if (!FlagSi(LeggiIni(sezione, "PRESENTE", QString()).trimmed())) return 0;
    if (ValoreChiave(sezione, "IMPIANTO") != impianto) return 0;
    const double ricetta = ValoreChiave(sezione, "RICETTA");
    return ricetta > 0 ? ricetta : 0;
}

// Empties what the import writes beyond the new recipe's reset (the grid, the
// timer events and the program block's lists are reset with it): the labels
// of the program block and the parameter boxes of the programmer and of every
// instrument.
void SvuotaValoriLetti() {
    frmProgrammer& f = FrmProgrammer();
    for (Etichetta* e : {&f.Lab_SP_Ini, &f.Lab_UscitaRegolante, &f.Lab_SetPointFinale}) {
        e->setCaption(QString());
        e->Enabled = false;
        e->BackColor = COLORE_FACCIA;
    }
    PannelliRicetta& p = pannelliRicetta();
    for (int i = 0; i < MAX_PARAMETRI_PROGRAMMATORE; ++i) p.Txt_ValAltriP(i).setText(QString());
    for (int n = 1; n <= 8; ++n)
        for (int i = 0; i < MAX_PARAMETRI_STRUMENTO; ++i) p.Txt_ValAltriS(n)(i).setText(QString());
}

}  // namespace

int ContaParametriRicettaImpianto(int impianto) {
    double risultato = 0;
    if (ParametriUnita("Programmatore " + QString::number(impianto), impianto) > 0) risultato += 1000;
    for (int k = 1; k <= 8; ++k)
        risultato = ArrotondaPari(risultato + ParametriUnita("Strumento " + QString::number(k), impianto));
    return static_cast<int>(risultato);
}

void frmProgrammer::ProgrammatoreDelComando(int impianto, int numeroProgrammatore) {
    const bool altraRicetta = Frm_Programma.Enabled && SSTab1.Tag != QString::number(impianto);
    if (!altraRicetta) {
        CaricaImpostazioniProgrammatore(numeroProgrammatore);
        return;
    }
    const ConfigurazioneProgrammatoreDati& c = ConfigurazioneProgrammatore()[static_cast<size_t>(numeroProgrammatore)];
    RemotoCorrente().RegRemoto = c.RegRemotoProgrammatore;
    RemotoCorrente().FcScritturaRemoto = c.FcScritturaRemotoProgrammatore;
    RemotoCorrente().FcLetturaRemoto = c.FcLetturaRemotoProgrammatore;
}

bool frmProgrammer::ImportaRicetta(int impianto, int numeroProgrammatore) {
    auto prepara = [&] {
        CaricamentoEditor = true;
        if (ImpiantoConProgrammatore(impianto)) CaricaImpostazioniProgrammatore(numeroProgrammatore);
        ImpiantoEditor(impianto);
        InizializzaRicetta();
        if (impianto == 0) {
            MostraSchedeSenzaProgrammatore();
            AbilitaEditor(false);
            AbilitaNomeENote(true);
            CaricaParametriRicettaProgrammatore(int16_t(0));
        } else {
            CreaLineeGraficoRicetta();
            AbilitaEditor(true);
            CaricaParametriRicettaProgrammatore(static_cast<int16_t>(numeroProgrammatore));
        }
        CaricamentoEditor = false;
    };
    CaricamentoRicetta = true;
    prepara();
    const int indirizzo = impianto == 0 ? -1 : IndirizzoProgrammatore(numeroProgrammatore);
    bool letta = false;
    LeggiRicettaDaImpianto(impianto == 0 ? 0 : numeroProgrammatore, indirizzo, letta);
    // Nothing half-read stays: a new, empty recipe of the plant, with every
    // box the import writes emptied, so that no later send or save carries a
    // value read before the failure.
    if (!letta) {
        prepara();
        SvuotaValoriLetti();
    }
    CaricamentoRicetta = false;
    MostraImpiantoRicetta(static_cast<int16_t>(impianto));
    Refresh();
    return letta;
}

// The sound of a send's outcome ([Progressivo] "Recipe OK" or "Recipe FAIL",
// a file under the program folder), played without waiting; none for a send
// that was not made.
static void SuonoInvio(EsitoInvio esito) {
    if (esito == EsitoInvio::NonInviata || !SuoniAbilitati()) return;
    const QString voce = LeggiIni("Progressivo", esito == EsitoInvio::Inviata ? "Recipe OK" : "Recipe FAIL", QString()).trimmed();
    if (voce.isEmpty()) return;
    RiproduciSuono(PercorsoLocale(UnisciPercorso(CartellaProgramma(), voce)));
}

void frmProgrammer::MenuInvia_Click(int menu) {
    if (menu < 0 || menu > 4 || !Frm_Programma.Enabled || ModoSimulazione()) return;
    if (!ComandoAmmesso()) return;
    // The open recipe's plant, whichever plant menu the command came from.
    const int impianto = ImpiantoAperto(menu);
    bool esito = false;
    if (impianto == 0) {
        InviaRicettaImpianto(0, 0, -1, esito);
        return;
    }
    const int n = impianto == 4 ? ProgrammatoreScelto() : impianto;
    CaricaImpostazioniProgrammatore(n);
    SuonoInvio(InviaRicettaImpianto(impianto, n, IndirizzoProgrammatore(n), esito));
}

void frmProgrammer::MenuLeggi_Click(int impianto) {
    if (impianto < 0 || impianto > 4 || !ComandoAmmesso()) return;
    if (impianto == 4) {
        ProgrammatoreImpianto(4, 3);
        return;
    }
    ImportaRicetta(impianto, impianto);
}

void frmProgrammer::MenuCancellaRicetta_Click(int impianto) {
    if (!ComandoAmmesso() || !ProgrammatoreImpianto(impianto, 4)) return;
    const int c = ContaParametriRicettaImpianto(impianto);
    if (c > 0) {
        QString testo;
        if (c > 1000) testo = Stringa(1774) + Stringa(1775) + Stringa(1776);
        else if (c == 1000) testo = Stringa(1774) + Stringa(1776);
        else testo = Stringa(1777) + Stringa(1776);
        testo += "\r" + Stringa(1773);
        if (dialoghi().Messaggio(testo, Msg::SiNo | Msg::Domanda | Msg::PrimoPiano, Stringa(1772)) != Msg::Si) return;
    }
    const std::optional<int> numero = NumeroRicettaChiesto(1847, 1772);
    if (numero) CancellaRicettaImpianto(IndirizzoProgrammatore(impianto), *numero);
}

void frmProgrammer::MenuAttivaRicetta_Click(int impianto) {
    if (!ComandoAmmesso() || !ProgrammatoreImpianto(impianto, 11)) return;
    const std::optional<int> numero = NumeroRicettaChiesto(1844, 1845);
    if (!numero) return;
    LineaPresaRicetta linea;
    AttivaRicettaProgrammatore(impianto, IndirizzoProgrammatore(impianto), *numero);
}

void frmProgrammer::menuModificaStato1_Click(int impianto, int comando) {
    if (comando < 0 || comando > 6 || !ComandoAmmesso()) return;
    if (impianto == 4) ComandoStatoRichiesto = static_cast<int16_t>(comando);
    if (!ProgrammatoreImpianto(impianto, 10)) return;
    LineaPresaRicetta linea;
    CambiaStatoProgrammatore(IndirizzoProgrammatore(impianto), comando, false);
}

void frmProgrammer::MenuVerificaStato_Click(int impianto) {
    if (!ComandoAmmesso() || !ProgrammatoreImpianto(impianto, 7)) return;
    LineaPresaRicetta linea;
    if (LeggiStatoProgrammatore(impianto, IndirizzoProgrammatore(impianto), true) < 0)
        dialoghi().Messaggio(Stringa(1848), Msg::Critico | Msg::PrimoPiano, Caption());
}

void frmProgrammer::MenuSegmentiLiberi_Click(int impianto) {
    if (!ComandoAmmesso() || !ProgrammatoreImpianto(impianto, 5)) return;
    LeggiSegmentiLiberi(IndirizzoProgrammatore(impianto));
}

void frmProgrammer::MenuVerificaProgrammi_Click(int impianto) {
    if (!ComandoAmmesso() || !ProgrammatoreImpianto(impianto, 6)) return;
    VerificaProgrammi(IndirizzoProgrammatore(impianto));
}

void frmProgrammer::MenuVerificaEventi_Click(int impianto) {
    if (!ComandoAmmesso() || !ProgrammatoreImpianto(impianto, 8)) return;
    VerificaImpostazioniUsciteEventi(QString::number(impianto), -1, IndirizzoProgrammatore(impianto));
}

void frmProgrammer::MenuVerificaUscite_Click(int impianto) {
    if (!ComandoAmmesso() || !ProgrammatoreImpianto(impianto, 9)) return;
    VerificaImpostazioniUsciteEventi(QString::number(impianto), 0, IndirizzoProgrammatore(impianto));
}

void frmProgrammer::Cmd_OK_VerificaProgrammi_Click() {
    SSTab1.Visible = true;
    Frm_VerificaProgrammi.Visible = false;
    Refresh();
}
