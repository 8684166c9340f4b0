/*
 * Handles the main window's own commands. Ending the program waits for supervision and for any
 * yielding work to stop. The About box disables the main window until its close handler enables it
 * again. A sub-plant chosen from the Start drop-down ticks the unit boxes from the preset masks.
 * The rest places the logos and the key, runs the administration and notes menus, and hooks up the
 * XML export timer.
 */
#include "shell/principale.h"

#include <QProcess>

#include "bus/comunicazione.h"
#include "config/inizializza.h"
#include "control/comandi.h"
#include "views/giornale.h"
#include "control/ingresso_lettura.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "platform/percorsi.h"
#include "platform/processi.h"
#include "platform/stringhe.h"
#include "publish/esportazione_xml.h"
#include "settings/strumenti.h"
#include "shell/avvio.h"
#include "shell/frm_about.h"
#include "shell/mdi_form.h"
#include "shell/pagine.h"

bool LavoroCheCedeInCorso() {
    const auto& s = StatoEsecuzione();
    return PassataInCorso() || s.LavoriInCorso > 0 || s.LetturaTracceInCorso || s.ScritturaTracceInCorso;
}

bool FineProgramma() {
    // While supervision state is 1 the request is refused and the caller gets false.
    if (StatoEsecuzione().StatoSupervisione == 1) return false;
    // Work that yields to the event loop finishes first: nothing is left half done.
    if (LavoroCheCedeInCorso()) return false;
    MDI_Form& mdi = mdiForm();
    // The timers stop before the port closes, so no reading or remote tick fires while the port is
    // going away and the program ends.
    mdi.TimerLettura.setEnabled(false);
    mdi.TimerRemoto.setEnabled(false);
    mdi.TimerAvvioProgrammatore.setEnabled(false);
    if (!ModoSimulazione()) ApriPorta(false);
    TerminaProgramma(0);
    return true;
}

void ClickMenuAmministrazione() {
    if (StatoEsecuzione().SupervisioneAttiva) return;
    EseguiComando(NomiComandi().ComandoAmministrazione);
}

void ClickMenuPostit() {
    AvviaRigaComando(ProgrammaPostIt());
}

void MostraAbout() {
    MDI_Form& mdi = mdiForm();
    Frm_About& about = frmAbout();
    // Closed, the box gives the main window back its keyboard.
    about.Chiudi = [] {
        frmAbout().Hide();
        MDI_Form& m = mdiForm();
        m.Abilitata = true;
        m.PortaDavanti();
    };
    // The main window is disabled before the box shows; only the Chiudi handler set above enables
    // it again and brings it forward.
    mdi.Abilitata = false;
    about.Show();
}

void ButtonMenuClick(const QString& tag, const QString& testo) {
    auto& s = StatoEsecuzione();
    // Refused only when both the user level and the start mode are 0; the flag is cleared so no
    // selection stays marked as running.
    if (LivelloUtente() == 0 && s.ModalitaAvvio == 0) {
        MsgBox(Stringa(654), Msg::Esclamazione, mdiForm().Caption());
        s.SelezioneParzialeInCorso = false;
        return;
    }
    s.SelezioneParzialeInCorso = true;
    EseguiComando("@");
    EseguiComando(NomiComandi().ComandoComms);
    bool ok = false;
    // Tag 1 selects row 0 (every unit) and tag 11 selects row 10; a tag that is not a number or is
    // out of range skips the ticking, but the event is still journalled.
    const int riga = tag.trimmed().toInt(&ok) - 1;
    if (ok && riga >= 0 && riga <= NUMERO_PARZIALI) {
        const auto& maschere = MaschereParziali()[static_cast<size_t>(riga)];
        Strumenti& st = strumenti();
        // A mask of another length counts as all ones; any character but "0" ticks.
        const auto imposta = [&st](Matrice<CasellaSpunta>& caselle, int numero, const QString& maschera) {
            const bool valida = maschera.size() == numero;
            for (int i = 0; i < numero; ++i) {
                CasellaSpunta& c = caselle(i);
                if (!c.Visible) continue;
                // Example: with 8 instrument boxes, mask "10111111" unticks box 1 only, while a
                // 7-character mask ticks all eight. Hidden boxes are left as they are.
                st.ImpostaUnita(c, valida && maschera[i] == '0' ? 0 : 1, OrigineCambioUnita::Preselezione);
            }
        };
        // Programmers are set before instruments, and a single Refresh follows both.
        imposta(st.Chk_Programmatore, NUMERO_PROGRAMMATORI, maschere[1]);
        imposta(st.Chk_Strumenti, NUMERO_STRUMENTI, maschere[0]);
        st.Refresh();
    }
    RegistraEvento(TestaSistema(0), TestaSistema(0), Stringa(2429) + " " + testo);
    s.SelezioneParzialeInCorso = false;
}

void PosizionaLoghi(double w) {
    MDI_Form& mdi = mdiForm();
    mdi.Pic_Logo(0).Visible = false;
    mdi.Pic_Logo(1).Visible = false;
    mdi.Pic_Logo(2).Visible = true;
    const double margine[3] = {360, 340, 350};
    const double alto[3] = {80, 40, 40};
    for (int i = 0; i < 3; ++i) {
        // Logo i sits margine[i] twips from the right edge: for w = 12000 and a 1500-wide logo 2,
        // Left = 12000 - 1500 - 350 = 10150.
        mdi.Pic_Logo(i).Left = w - mdi.Pic_Logo(i).Width - margine[i];
        mdi.Pic_Logo(i).Top = alto[i];
    }
    Pulsante& tasto = mdi.Cmd_Rem2;
    // The key goes 50 twips left of the first visible logo and takes that logo's top and height.
    // As set above, that is logo 2, so in the example it sits at 10150 - width - 50.
    for (int i = 0; i < 3; ++i) {
        Immagine& logo = mdi.Pic_Logo(i);
        if (!logo.Visible) continue;
        tasto.Left = logo.Left - tasto.Width - 50;
        tasto.Top = logo.Top;
        tasto.Height = logo.Height;
        return;
    }
    tasto.Left = w - tasto.Width - 340;
    tasto.Top = 80;
    tasto.Height = mdi.Pic_Logo(0).Height;
}

void CollegaTimerXml() { mdiForm().TimerXML.AlTick = EsportaXml; }
