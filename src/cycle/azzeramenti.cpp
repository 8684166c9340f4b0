/*
 * Resets the live displays, the remembered bit states and the units the reading cycle took out of
 * supervision. RiconnettiSinottico ties them together in order: timers off, a silent
 * ResetAllarmiSinottico (ResetSerialeInCorso is set), every configured unit marked as
 * automatically removed, RipristinaUnita ticking those boxes again, then the journal line and
 * timers on. The marks must be set after the alarm reset, because AzzeraAllarmi clears them.
 */
#include "cycle/azzeramenti.h"

#include "run/contatori.h"
#include "run/memoria_bit.h"
#include "platform/stazione.h"
#include "run/stato.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "units/caricatori_unita.h"
#include "units/configurazione_programmatore.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"
#include "views/giornale.h"
#include "platform/stringhe.h"

namespace {
// A value cell back to its normal look, empty.
void CellaNormale(Etichetta& cella) {
    // The cell ends up empty, white, with button-text colour and not bold.
    cella.setCaption(QString());
    cella.BackColor = COLORE_BIANCO;
    cella.ForeColor = COLORE_TESTO_PULSANTI;
    cella.FontBold = false;
}
}  // namespace

void AzzeraVisualizzazione(bool svuotaEventi) {
    Analitico& an = analitico();
    for (int n = 1; n <= NUMERO_STRUMENTI; ++n) {
        an.AllarmeV(n).Visible = false;
        // Only the grey lamp of a present instrument stays, the look of a configured unit not in
        // supervision.
        an.AllarmeG(n).Visible = StrumentoPresente()[static_cast<size_t>(n)];
        an.AllarmeR(n).Visible = false;
    }
    for (int k = 1; k <= NUMERO_PROGRAMMATORI; ++k) {
        an.AllarmeVZona(k).Visible = false;
        // A programmer counts as configured when ProgrammatorePresente is -1.
        an.AllarmeGZona(k).Visible = ConfigurazioneProgrammatore()[static_cast<size_t>(k)].ProgrammatorePresente == -1;
        an.AllarmeRZona(k).Visible = false;
    }
    FormSinottico& si = formSinottico();
    // The synoptic arrays count from 0, so instrument n is at n-1.
    for (int i = 0; i < NUMERO_STRUMENTI; ++i) {
        si.PV(i).setCaption(QString());
        si.SP(i).setCaption(QString());
        si.AllarmeS(i).Visible = false;
    }
    for (int i = 0; i < NUMERO_PROGRAMMATORI; ++i) {
        si.PV_P(i).setCaption(QString());
        si.SP_P(i).setCaption(QString());
        si.Seg_P(i).setCaption(QString());
    }
    for (int n = 1; n <= NUMERO_STRUMENTI; ++n)
        for (int i = 0; i < Analitico::RIGHE_STRUMENTO; ++i) CellaNormale(an.LabValAnaliticoStrumento(n)(i));
    for (int k = 1; k <= NUMERO_PROGRAMMATORI; ++k)
        for (int i = 0; i < Analitico::RIGHE_PROGRAMMATORE; ++i) CellaNormale(an.LabValAnaliticoZona(k)(i));
    // Status-bar panel 5 gets communication picture 3.
    mdiForm().StatusBar.Panels(5).Picture = scambio().Image_Com(3).Picture;
    Scambio& s = scambio();
    for (int i = 0; i < NUMERO_SLOT_TRACCE; ++i) s.LabValore(i).setCaption(QString());
    if (svuotaEventi) si.Lst_Eventi.Clear();
    an.Refresh();
    si.Refresh();
}

bool AzzeraAllarmi(bool svuotaEventi) {
    MemoriaBitUnitaDati& m = MemoriaBitUnita();
    // Element 0 of every array is cleared as well, so every unit summary and the plant summary go
    // to 0.
    for (auto* t : {&m.StatoAllarmiStrumenti, &m.StatoEventiStrumenti, &m.StatoBitStrumenti})
        for (auto& unita : *t) unita.fill(0);
    for (auto* t : {&m.StatoAllarmiProgrammatore, &m.StatoEventiProgrammatore, &m.StatoBitProgrammatore})
        for (auto& programmatore : *t) programmatore.fill(0);
    // The status-bar alarm picture is left unchanged here.
    AllarmeGenerale() = 0;
    if (svuotaEventi) formSinottico().Lst_Eventi.Clear();
    ContatoriComunicazioneDati& c = ContatoriComunicazione();
    // With the removal marks cleared, a later RipristinaUnita finds no unit to restore.
    c.RimossoAutomaticoProgrammatore.fill(0);
    c.RimossoAutomaticoStrumento.fill(0);
    return true;
}

void RipristinaUnita() {
    // InRipristino stays true through every box change below and is cleared only at the end.
    InRipristino() = true;
    ContatoriComunicazioneDati& c = ContatoriComunicazione();
    Strumenti& st = strumenti();
    for (int i = 0; i < NUMERO_PROGRAMMATORI; ++i) {
        // Only units marked -1 are restored. Index i counts from 0, so programmer i+1 and
        // instrument i+1.
        if (c.RimossoAutomaticoProgrammatore[static_cast<size_t>(i)] != -1) continue;
        st.ImpostaUnita(st.Chk_Programmatore(i), 1, OrigineCambioUnita::Ripristino);
        // The mark is cleared after the box is ticked, so each unit is restored once.
        c.RimossoAutomaticoProgrammatore[static_cast<size_t>(i)] = 0;
    }
    for (int i = 0; i < NUMERO_STRUMENTI; ++i) {
        if (c.RimossoAutomaticoStrumento[static_cast<size_t>(i)] != -1) continue;
        st.ImpostaUnita(st.Chk_Strumenti(i), 1, OrigineCambioUnita::Ripristino);
        c.RimossoAutomaticoStrumento[static_cast<size_t>(i)] = 0;
    }
    InRipristino() = false;
}

void ResetAllarmiSinottico() {
    FormSinottico& si = formSinottico();
    // While supervision is not active nothing is reset, not even the lamps.
    if (!StatoEsecuzione().SupervisioneAttiva) return;
    // False keeps the on-screen journal.
    AzzeraAllarmi(false);
    for (int i = 0; i < si.AllarmeS.Count(); ++i) si.AllarmeS(i).Visible = false;
    for (int k = 0; k < si.AllarmeS_P.Count(); ++k) si.AllarmeS_P(k).Visible = false;
    Analitico& an = analitico();
    for (int n = 1; n <= NUMERO_STRUMENTI; ++n) {
        // Absent instruments keep their lamps as they are.
        if (!StrumentoPresente()[static_cast<size_t>(n)]) continue;
        an.AllarmeR(n).Visible = false;
        an.AllarmeG(n).Visible = false;
        an.AllarmeV(n).Visible = true;
    }
    for (int k = 1; k <= NUMERO_PROGRAMMATORI; ++k) {
        if (ConfigurazioneProgrammatore()[static_cast<size_t>(k)].ProgrammatorePresente != -1) continue;
        an.AllarmeRZona(k).Visible = false;
        an.AllarmeGZona(k).Visible = false;
        an.AllarmeVZona(k).Visible = true;
    }
    // A serial reset sets this flag, so the picture and this line are skipped there.
    // RiconnettiSinottico writes its own line.
    if (!si.ResetSerialeInCorso) {
        mdiForm().StatusBar.Panels(6).Picture = scambio().ImgAllarme(0).Picture;
        // One moment for the screen line and the file line.
        RegistraEvento(TestaSistema(28), TestaSistema(28), ": " + Stringa(2318));
    }
    si.Refresh();
    an.Refresh();
}

void RiconnettiSinottico() {
    FormSinottico& si = formSinottico();
    const auto& s = StatoEsecuzione();
    // No reconnect while track files are being read, the program selection is open or supervision
    // is stopped.
    if (s.LetturaTracceInCorso || s.SelezioneProgrammaAperta || !s.SupervisioneAttiva) return;
    MDI_Form& mdi = mdiForm();
    // Both timers stop, so no new pass or remote tick starts during the reset.
    mdi.TimerLettura.setEnabled(false);
    mdi.TimerRemoto.setEnabled(false);
    mdi.StatusBar.Panels(5).Picture = scambio().Image_Com(1).Picture;
    // Set before ResetAllarmiSinottico so that reset stays silent.
    si.ResetSerialeInCorso = true;
    ContatoriComunicazioneDati& c = ContatoriComunicazione();
    // The pass counter restarts from 0.
    c.ContatoreCicli = 0;
    // This clears the removal marks, so the marks below must come after it.
    ResetAllarmiSinottico();
    // Every configured unit goes back into supervision; a unit the plant
    // does not have stays as it is and writes no recovery line.
    for (int k = 0; k < NUMERO_PROGRAMMATORI; ++k)
        if (ConfigurazioneProgrammatore()[static_cast<size_t>(k + 1)].ProgrammatorePresente == -1)
            c.RimossoAutomaticoProgrammatore[static_cast<size_t>(k)] = -1;
    // Presence is indexed from 1 while the marks are indexed from 0.
    for (int i = 0; i < NUMERO_STRUMENTI; ++i)
        if (StrumentoPresente()[static_cast<size_t>(i + 1)]) c.RimossoAutomaticoStrumento[static_cast<size_t>(i)] = -1;
    RipristinaUnita();
    si.ResetSerialeInCorso = false;
    RegistraEvento(TestaSistema(28), TestaSistema(28), ": " + Stringa(2476));
    mdi.StatusBar.Panels(5).Picture = scambio().Image_Com(0).Picture;
    // A pass suspended in one of its yields goes on after this handler; the
    // pass entry never starts a second pass while it runs.
    mdi.TimerLettura.setEnabled(true);
    // The remote timer restarts only when Chk_MantieniRemoto1 is ticked.
    if (strumenti().Chk_MantieniRemoto1.Value() == 1) mdi.TimerRemoto.setEnabled(true);
}
