/*
 * Sends the editor's recipe to a programmer and to the plant's instruments, then reads it back to
 * check it. InviaRicettaImpianto refuses a send while another transfer runs; otherwise it runs
 * TrasmissioneRicetta::Esegui. Esegui encodes the whole recipe into r_ before any exchange. With a
 * programmer it then runs Fase1, Fase3, Fase4, Fase5 and Fase6 in that order, then Fase7 for the
 * instruments, then the read-back check. Both classes share ScambioRicetta, which drives the
 * monitor's progress bar and records every unit switched to remote mode so a failure can release
 * them all.
 */
#include "recipes/invio_ricetta.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

#include "bus/parametri.h"
#include "bus/programmatore.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "recipes/codifica_ricetta.h"
#include "recipes/frm_programmer.h"
#include "recipes/linea_ricetta.h"
#include "recipes/parametri_ricetta.h"
#include "run/stato.h"
#include "settings/impostazioni_seriale.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "settings/traffico_ricetta.h"

namespace {

namespace RI = RegistroProgrammatore;

// A guard only: each delete pass must lower a count that LeggiConteggio caps at NUMERO_SEGMENTI,
// so this many passes reach zero.
constexpr int MAX_CANCELLAZIONI_INVIO = NUMERO_SEGMENTI;
constexpr int PAUSA_VERIFICA_PROGRAMMA = 200;  // ms after each group of the program block's check

// The send ends in its failure exit.
struct FallimentoInvio {};
// The send stops before anything is written: the operator keeps the old
// program, or the memory is too small.
struct InterruzioneInvio {};

// Every check in the transfer goes through here, turning a false result into FallimentoInvio,
// which the catch-all handlers of both Esegui methods take.
void Conferma(bool condizione) {
    if (!condizione) throw FallimentoInvio{};
}

// A row of the unit table, as the remote switching of an instrument takes it.
struct RigaStrumentoInvio {
    int numero = 0, indirizzo = 0, remoto = -1, fcLettura = 1, fcScrittura = 5;
};

int16_t ColonnaUnitaInvio(Scambio& sc, int colonna, int riga) {
    int16_t v = 0;
    // A cell that does not read as a number fitting int16 fails the whole send or check, since
    // RigheUnitaInvio runs inside their try blocks.
    if (!ArrotondaInt16(Val(sc.Lst_Remoto(colonna).List(riga)), v)) throw FallimentoInvio{};
    return v;
}

std::vector<RigaStrumentoInvio> RigheUnitaInvio() {
    Scambio& sc = scambio();
    std::vector<RigaStrumentoInvio> righe;
    const int n = sc.Lst_Remoto(UNI_UNITA).ListCount();
    for (int r = 0; r < n; ++r)
        righe.push_back({ColonnaUnitaInvio(sc, UNI_UNITA, r), ColonnaUnitaInvio(sc, UNI_INDIRIZZO, r), ColonnaUnitaInvio(sc, UNI_REMOTO, r),
                         ColonnaUnitaInvio(sc, UNI_FC_LETTURA, r), ColonnaUnitaInvio(sc, UNI_FC_SCRITTURA, r)});
    return righe;
}

// The number at the start of a settings list's chosen item (0 without a choice).
int NumeroSceltoInvio(const Elenco& e) {
    int32_t v = 0;
    // A value that does not fit int32 also yields 0, so the matching pause is then zero.
    if (!ArrotondaInt32(Val(e.List(e.ListIndex())), v)) return 0;
    return v;
}

int OpzioneRampaInvio(Matrice<SpuntaRicetta>& gruppo, int numero) {
    for (int k = 0; k < numero; ++k)
        if (gruppo(k).Value() == 1) return k;
    // -1 when none of the first `numero` options is ticked.
    return -1;
}

// What the send and the read-back check share: the monitor panel, the
// exchanges with the programmer and the instruments, and the bookkeeping of
// the units each has switched to remote mode.
class ScambioRicetta {
protected:
    explicit ScambioRicetta(int indirizzo) : f_(FrmProgrammer()), indirizzo_(indirizzo) {}

    // --- The monitor panel.
    void VistaMonitor();
    void VistaEditor();
    void AvvioFase(const QString& nome, int passo, bool etichetta);
    void Valore(int v);
    void Avanza(bool limitato);

    // --- Exchanges with the programmer.
    void Remoto();
    void Rilascio();
    void Scrivi(int registro, int32_t valore, bool ancheAssente = false);
    int32_t Leggi(int registro);
    int32_t LeggiConteggio();
    void ScriviParametroCodificato(const ParametroCodificato& p, int indirizzo);
    void RemotoStrumento(const RigaStrumentoInvio& s);
    void RilascioStrumento(const RigaStrumentoInvio& s);
    void RilasciaTutto();
    void Messaggio(int id, int stile);

    frmProgrammer& f_;
    const int indirizzo_;
    // Percentage each Avanza adds. AvvioFase sets it, and 0 leaves the bar where it is.
    int passo_ = 0;
    // Whether RilasciaTutto must release the programmer.
    bool programmatoreRemoto_ = false;
    // Units switched to remote, one entry per bus address, released by RilasciaTutto on failure.
    std::vector<RigaStrumentoInvio> strumentiRemoti_;
};

class TrasmissioneRicetta : private ScambioRicetta {
public:
    TrasmissioneRicetta(int impianto, int numeroProgrammatore, int indirizzo)
        : ScambioRicetta(indirizzo), impianto_(impianto), programmatore_(numeroProgrammatore) {}

    EsitoInvio Esegui(bool& esito);

private:
    // --- The steps.
    void Fase1();
    void Cancellazione(int conteggio);
    void ControlloMemoria(int liberi);
    void Fase3();
    void Fase4();
    void Fase5();
    void Fase6();
    void Fase7();

    const int impianto_, programmatore_;
    RicettaCodificata r_;
    // Pauses in ms read from the settings combos. The delete pause also serves the timer
    // selections in Fase3.
    int pausaCancellazione_ = 0, pausaInserimento_ = 0;
    // Emplaced once Fase1 has found the programmer in edit state; reset on every exit from
    // Esegui's try block.
    std::optional<TrafficoRicetta> traffico_;
};

// The read-back check: its four stages, each ending the check at the first difference.
class VerificaRicetta : private ScambioRicetta {
public:
    VerificaRicetta(int impianto, int numeroProgrammatore, int indirizzo)
        : ScambioRicetta(indirizzo), impianto_(impianto), programmatore_(numeroProgrammatore) {}

    bool Esegui();

private:
    void VerificaProgramma();
    void VerificaSegmenti();
    void VerificaParametriProgrammatore();
    void VerificaStrumenti();

    const int impianto_, programmatore_;
    int numeroProgramma_ = 0;
    int pausaCancellazione_ = 0;
};

// ---------------------------------------------------------------------------
// The monitor panel

void ScambioRicetta::VistaMonitor() {
    f_.Cmd_AnnullaLettura.Visible = false;
    f_.SSTab1.Visible = false;
    f_.Frm_MonitorLettura.Visible = true;
    f_.Refresh();
}

void ScambioRicetta::VistaEditor() {
    f_.SSTab1.Visible = true;
    f_.Frm_MonitorLettura.Visible = false;
    f_.Refresh();
}

void ScambioRicetta::AvvioFase(const QString& nome, int passo, bool etichetta) {
    f_.Frm_MonitorLettura.Caption = nome;
    f_.PBar_MonitorLettura.Value = 0;
    if (etichetta) f_.Lab_MonitorPL.setCaption("0 %");
    passo_ = passo;
    f_.Refresh();
}

void ScambioRicetta::Valore(int v) {
    f_.PBar_MonitorLettura.Value = v;
    f_.Lab_MonitorPL.setCaption(QString::number(v) + " %");
    f_.Refresh();
}

// One progress step: past 100 it is skipped where the step is limited, and
// is a failure where it is not (the program block, the delete loop).
void ScambioRicetta::Avanza(bool limitato) {
    // Traced with Fase3's step of 100 / 15 = 6: its sixteenth advance reaches 96 and a seventeenth
    // would reach 102 and fail the send, so r_.gruppi can hold at most 15 groups.
    const int v = f_.PBar_MonitorLettura.Value + passo_;
    if (v > 100) {
        if (limitato) return;
        throw FallimentoInvio{};
    }
    Valore(v);
}

// ---------------------------------------------------------------------------
// Exchanges

void ScambioRicetta::Remoto() {
    programmatoreRemoto_ = true;  // also when the switch fails half-way
    Conferma(ImpostaRemoto(indirizzo_));
}

void ScambioRicetta::Rilascio() {
    Conferma(RilasciaRemoto(indirizzo_));
    // Cleared only after a successful release, so a failed release is retried by RilasciaTutto.
    programmatoreRemoto_ = false;
}

void ScambioRicetta::Scrivi(int registro, int32_t valore, bool ancheAssente) {
    // Function code 6 writes one register. The echoed value must equal the one written, or be
    // VALORE_ASSENTE where the caller allows a missing register.
    const int32_t eco = ScriviParametro(6, registro, valore, indirizzo_);
    Conferma(eco == valore || (ancheAssente && eco == RI::VALORE_ASSENTE));
}

int32_t ScambioRicetta::Leggi(int registro) {
    // Function code 3; a read without a valid answer fails the transfer.
    const ValoreLetto v = LeggiParametro(3, registro, indirizzo_);
    Conferma(v.Valido());
    return static_cast<int32_t>(v.numero);
}

int32_t ScambioRicetta::LeggiConteggio() {
    const int32_t n = Leggi(RI::NumeroSegmenti);
    // A count outside 0 to NUMERO_SEGMENTI counts as a failed read.
    Conferma(n >= 0 && n <= NUMERO_SEGMENTI);
    return n;
}

void ScambioRicetta::ScriviParametroCodificato(const ParametroCodificato& p, int indirizzo) {
    Conferma(ScriviParametro(p.fcScrittura, p.registro, p.valore, indirizzo) == p.valore);
}

void ScambioRicetta::RemotoStrumento(const RigaStrumentoInvio& s) {
    // Recorded before the switch is tried, once per bus address, so a failed switch is still
    // released.
    const bool giaSegnato = std::any_of(strumentiRemoti_.begin(), strumentiRemoti_.end(),
                                        [&s](const RigaStrumentoInvio& x) { return x.indirizzo == s.indirizzo; });
    if (!giaSegnato) strumentiRemoti_.push_back(s);
    Conferma(ImpostaRemotoParametri(s.indirizzo, s.remoto, s.fcLettura, s.fcScrittura));
}

void ScambioRicetta::RilascioStrumento(const RigaStrumentoInvio& s) {
    Conferma(RilasciaRemotoParametri(s.indirizzo, s.remoto, s.fcLettura, s.fcScrittura));
    // Forgotten only once its release succeeded.
    std::erase_if(strumentiRemoti_, [&s](const RigaStrumentoInvio& x) { return x.indirizzo == s.indirizzo; });
}

// Every unit the transfer switched to remote mode goes back, whatever the
// answers (the keep-remote option holds inside the release routines).
void ScambioRicetta::RilasciaTutto() {
    // Answers are ignored here: this runs on the failure path, where one refused release must not
    // stop the others.
    if (programmatoreRemoto_) RilasciaRemoto(indirizzo_);
    programmatoreRemoto_ = false;
    for (const RigaStrumentoInvio& s : strumentiRemoti_) RilasciaRemotoParametri(s.indirizzo, s.remoto, s.fcLettura, s.fcScrittura);
    strumentiRemoti_.clear();
}

void ScambioRicetta::Messaggio(int id, int stile) { MsgBox(Stringa(id), stile, f_.Caption()); }

// ---------------------------------------------------------------------------
// The frame

EsitoInvio TrasmissioneRicetta::Esegui(bool& esito) {
    // Starts true; only the fallita path clears it, so an interrupted send keeps it true.
    esito = true;
    const bool conProgrammatore = programmatore_ > 0;
    const auto fallita = [&] {
        esito = false;
        MsgBox(Stringa(1828) + "\r" + Stringa(1829), Msg::Esclamazione, f_.Caption());
        return EsitoInvio::Fallita;
    };
    // The whole recipe is judged before the first exchange.
    if (!CodificaRicetta(f_, pannelliRicetta(), impianto_, conProgrammatore, r_)) return fallita();
    // A programmer needs a bus address; a negative one is reported before any exchange.
    if (conProgrammatore && indirizzo_ < 0) {
        Messaggio(1823, Msg::Critico);
        return fallita();
    }

    VistaMonitor();
    AvvioFase(Stringa(1813), 0, false);
    try {
        // Without a programmer (number 0 or less) only the instruments are written.
        if (conProgrammatore) {
            const Strumenti& st = strumenti();
            pausaCancellazione_ = NumeroSceltoInvio(st.Cmb_TempoDelSeg);
            pausaInserimento_ = NumeroSceltoInvio(st.Cmb_TempoInsSeg);
            Fase1();
            Fase3();
            Fase4();
            Fase5();
            Fase6();
        }
        Fase7();
        Valore(100);
        // The read-back keeps its own ScambioRicetta state and releases what it switched when it
        // fails; false here fails the send.
        Conferma(VerificaRicettaInviata(programmatore_, indirizzo_, impianto_));
    } catch (const InterruzioneInvio&) {
        // No release here: both throwers of InterruzioneInvio release the programmer themselves,
        // and no instrument is switched before Fase7.
        VistaEditor();
        traffico_.reset();
        return EsitoInvio::NonInviata;
    } catch (...) {
        // A refused check, a differing echo, a read without answer, a value
        // that does not fit: the units go back with the recipe settings still
        // in force, then the line's settings come back.
        RilasciaTutto();
        VistaEditor();
        traffico_.reset();
        return fallita();
    }
    VistaEditor();
    traffico_.reset();
    Messaggio(1827, Msg::Informazione);
    return EsitoInvio::Inviata;
}

// ---------------------------------------------------------------------------
// Steps 1 to 3: preliminary checks, removal, program parameters

void TrasmissioneRicetta::Fase1() {
    const int16_t stato = LeggiStatoProgrammatore(programmatore_, indirizzo_, false);
    if (stato != STATO_EDIT) {
        // Message by state: 0 gives 1820, 2 gives 1821, 3 to 8 give 1822, anything else gives
        // 1823.
        Messaggio(stato == 0 ? 1820 : stato == 2 ? 1821 : stato >= 3 && stato <= 8 ? 1822 : 1823, Msg::Critico);
        throw FallimentoInvio{};
    }
    traffico_.emplace();
    Remoto();
    Scrivi(RI::SelezioneProgramma, r_.numeroProgramma);
    Valore(50);
    const int32_t conteggio = LeggiConteggio();
    Valore(100);
    // The memory must hold the recipe once the old program is gone: judged
    // before anything is deleted.
    const int32_t liberi = Leggi(RI::SegmentiLiberi);
    // Traced: a 20-segment recipe with 5 free places and an old program of 18 passes (23 ≥ 20).
    // The real free count is checked again after the delete.
    ControlloMemoria(liberi + conteggio);
    if (conteggio > 0) {
        Cancellazione(conteggio);
        ControlloMemoria(Leggi(RI::SegmentiLiberi));
    }
}

// Too few free places: the programmer goes back and the send stops.
void TrasmissioneRicetta::ControlloMemoria(int liberi) {
    // Throws InterruzioneInvio, not a failure, so the editor comes back without the failure
    // message and esito stays true.
    if (liberi >= r_.segmenti) return;
    RilasciaRemoto(indirizzo_);
    programmatoreRemoto_ = false;
    Messaggio(1826, Msg::Critico);
    throw InterruzioneInvio{};
}

void TrasmissioneRicetta::Cancellazione(int conteggio) {
    f_.Frm_MonitorLettura.Visible = false;
    f_.Refresh();
    const QString domanda = StringaCon(1824, QString::number(r_.numeroProgramma)) + "\r" + Stringa(1825);
    // Any answer but Yes releases the programmer and stops the send with the old program left in
    // place.
    if (MsgBox(domanda, Msg::Critico | Msg::SiNo, f_.Caption()) != Msg::Si) {
        RilasciaRemoto(indirizzo_);
        programmatoreRemoto_ = false;
        throw InterruzioneInvio{};
    }
    f_.Frm_MonitorLettura.Visible = true;
    AvvioFase(Stringa(1814), 2, false);
    // Each pass deletes the highest-numbered segment: with 3 segments it selects 3, then 2, then
    // 1, and each delete must lower the count read back. At step 2 the unlimited bar allows 50
    // passes before Avanza fails.
    for (int passate = 0; conteggio > 0; ++passate) {
        Conferma(passate < MAX_CANCELLAZIONI_INVIO);
        // Remote mode is asked again before every write group, here and in the steps below.
        Remoto();
        Scrivi(RI::SelezioneSegmento, conteggio);
        Scrivi(RI::ComandoSegmento, RI::ComandoSegmentoCancella);
        Dormi(pausaCancellazione_);
        const int32_t dopo = LeggiConteggio();
        Conferma(dopo < conteggio);  // a delete that did not take
        conteggio = dopo;
        Avanza(false);
    }
    Valore(100);
}

void TrasmissioneRicetta::Fase3() {
    AvvioFase(Stringa(1815), 100 / 15, false);
    for (const auto& gruppo : r_.gruppi) {
        for (const ScritturaRegistro& s : gruppo) {
            Remoto();
            Scrivi(s.registro, s.valore, s.ancheAssente);
        }
        Avanza(false);
    }
    // Each timer event is selected by its one-based number; its times then go to consecutive
    // registers from TempoTimer.
    for (const TimerCodificato& t : r_.timer) {
        Remoto();
        Scrivi(RI::SelezioneTimer, t.evento + 1);
        Dormi(pausaCancellazione_);
        for (size_t i = 0; i < t.tempi.size(); ++i) {
            Remoto();
            Scrivi(RI::TempoTimer + static_cast<int>(i), t.tempi[i]);
        }
    }
    Avanza(false);
    Valore(100);
}

// ---------------------------------------------------------------------------
// Steps 4 to 7: segments, their count, the parameters

void TrasmissioneRicetta::Fase4() {
    AvvioFase(Stringa(1816), 2, false);
    for (int i = 0; i < r_.segmenti; ++i) {
        const SegmentoCodificato& s = r_.righe[static_cast<size_t>(i)];
        // Limited: at step 2 the bar stops at 100 after 50 segments instead of failing.
        Avanza(true);
        // Before segment i is inserted at position i + 1, the programmer must hold exactly i
        // segments. Each insert therefore appends, and a lost insert is caught at the next one.
        Conferma(LeggiConteggio() == i);
        Remoto();
        Scrivi(RI::SelezioneSegmento, i + 1);
        Scrivi(RI::ComandoSegmento, RI::ComandoSegmentoInserisci);
        Dormi(pausaInserimento_);
        Scrivi(RI::SetPointFineSegmento, s.setPoint);
        Scrivi(s.registroTempo, s.tempo);
        if (s.pid) Scrivi(RI::PidSegmento, *s.pid);
        Scrivi(RI::InseguimentoSegmento, s.inseguimento);
        for (const ScritturaRegistro& e : s.eventi) Scrivi(e.registro, e.valore);
    }
    Valore(100);
}

void TrasmissioneRicetta::Fase5() {
    AvvioFase(Stringa(1817), 0, true);
    // The final count must equal the recipe's segments before the program number is written.
    Conferma(LeggiConteggio() == r_.segmenti);
    Valore(25);
    Remoto();
    Scrivi(RI::NumeroProgrammaRicetta, r_.numeroProgramma);
    Valore(50);
    // Activation is written only when this programmer's automatic-activation flag is set.
    if (AttivaAutomatico()[static_cast<size_t>(programmatore_)]) {
        Remoto();
        Scrivi(RI::Attivazione, r_.numeroProgramma);
        Valore(75);
    }
    Valore(100);
}

void TrasmissioneRicetta::Fase6() {
    AvvioFase(Stringa(1818), 100 / MAX_PARAMETRI_PROGRAMMATORE, true);
    for (const ParametroCodificato& p : r_.parametriProgrammatore) {
        Avanza(true);
        Remoto();
        ScriviParametroCodificato(p, indirizzo_);
    }
    // The programmer is released here, before Fase7 writes the instruments.
    Rilascio();
}

void TrasmissioneRicetta::Fase7() {
    AvvioFase(Stringa(1819), 100 / 8, true);
    for (const RigaStrumentoInvio& s : RigheUnitaInvio()) {
        // Only unit numbers 1 to 8 count; each such row advances the bar by 100 / 8 = 12.
        if (s.numero < 1 || s.numero > 8) continue;
        Avanza(true);
        // A unit of another plant has already advanced the bar before it is skipped.
        if (!r_.strumentoDellImpianto[static_cast<size_t>(s.numero)]) continue;
        for (const ParametroCodificato& p : r_.parametriStrumenti[static_cast<size_t>(s.numero)]) {
            // Asked before every parameter; RemotoStrumento records the unit only once.
            RemotoStrumento(s);
            ScriviParametroCodificato(p, s.indirizzo);
        }
        RilascioStrumento(s);
    }
    Valore(100);
}

// ---------------------------------------------------------------------------
// The check of the sent recipe: what the units hold against the editor, with
// the encoder's own conversions. The first difference ends it.

bool VerificaRicetta::Esegui() {
    try {
        if (programmatore_ > 0) {
            // The program number is one more than the editor combo's index.
            numeroProgramma_ = f_.Cmb_NumeroPrg.ListIndex() + 1;
            pausaCancellazione_ = NumeroSceltoInvio(strumenti().Cmb_TempoDelSeg);
            VerificaProgramma();
            VerificaSegmenti();
            VerificaParametriProgrammatore();
            Rilascio();
        }
        VerificaStrumenti();
        Valore(100);
    } catch (...) {
        // A difference, a read without answer, a differing echo: the units
        // this check switched to remote go back before it answers, with the
        // caller's bus settings still in force.
        RilasciaTutto();
        return false;
    }
    return true;
}

void VerificaRicetta::VerificaProgramma() {
    AvvioFase(Stringa(1830), 2, true);
    f_.Frm_MonitorLettura.Visible = true;
    const int decimali = f_.DecimaliProgrammatore;
    // Each group asks for remote mode, runs its comparison, advances the bar by 2 and waits
    // PAUSA_VERIFICA_PROGRAMMA. Avanza is unlimited here, so more than 50 advances fail the check.
    const auto gruppo = [this](auto&& corpo) {
        Remoto();
        corpo();
        Avanza(false);
        Dormi(PAUSA_VERIFICA_PROGRAMMA);
    };
    gruppo([&] {
        Scrivi(RI::SelezioneProgramma, numeroProgramma_);
        // Selects the program to check; its segment count must then match the segment combo.
        Conferma(Leggi(RI::NumeroSegmenti) == f_.Cmb_Spezzate.ListIndex() + 1);
    });
    gruppo([&] {
        int indice = -1;
        // The register must map to one of 2 options, and that option must be ticked in the editor.
        Conferma(OpzioneDaRegistro(Leggi(RI::UnitaStasi), 2, indice) && f_.Opt_TipoStasi(indice).Value() == 1);
    });
    gruppo([&] {
        int indice = -1;
        Conferma(OpzioneDaRegistro(Leggi(RI::TipoRampa), 3, indice) && f_.Opt_TipoRampa(indice).Value() == 1);
    });
    Remoto();
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        const int32_t v = Leggi(RI::AbilitazioneEvento + k);
        // A zero register requires the box not ticked; any other value requires it not cleared.
        Conferma(v == 0 ? f_.Chk_EnEV(k).Value() != 1 : f_.Chk_EnEV(k).Value() != 0);
        Avanza(false);
    }
    Dormi(PAUSA_VERIFICA_PROGRAMMA);
    gruppo([&] {
        const int32_t v = Leggi(RI::SetPointIniziale);
        int32_t atteso = 0;
        // VALORE_NON_IMPOSTATO must match the first option. Any other value needs the second
        // option, and the caption must encode to that same register value.
        if (v == RI::VALORE_NON_IMPOSTATO) Conferma(f_.Opt_SPInit(0).Value() == 1);
        else Conferma(f_.Opt_SPInit(1).Value() == 1 && RegistroSetPointIniziale(f_.Lab_SP_Ini.Caption(), decimali, atteso) && atteso == v);
    });
    gruppo([&] {
        int indice = -2;
        Conferma(RipetizioniDaRegistro(Leggi(RI::Ripetizioni), indice) && indice == f_.Cmb_Ripetizioni.ListIndex());
    });
    gruppo([&] {
        int indice = -2;
        Conferma(SceltaDaRegistro(Leggi(RI::ResetEventi), indice) && indice == f_.Cmb_ResetEventi.ListIndex());
    });
    gruppo([&] {
        int indice = -2;
        Conferma(SceltaDaRegistro(Leggi(RI::ControlloFinale), indice) && indice == f_.Cmb_Controllo.ListIndex());
    });
    gruppo([&] {
        const int32_t v = Leggi(RI::UscitaFinale);
        int32_t atteso = 0;
        // VALORE_ASSENTE must match a disabled caption.
        if (v == RI::VALORE_ASSENTE) Conferma(!f_.Lab_UscitaRegolante.Enabled);
        else Conferma(RegistroUscitaFinale(f_.Lab_UscitaRegolante.Caption(), atteso) && atteso == v);
    });
    gruppo([&] {
        const int32_t v = Leggi(RI::SetPointFinale);
        int32_t atteso = 0;
        if (v == RI::VALORE_ASSENTE) Conferma(!f_.Lab_SetPointFinale.Enabled);
        else Conferma(RegistroSetPointFinale(f_.Lab_SetPointFinale.Caption(), decimali, atteso) && atteso == v);
    });
    // The final PID is compared only when the control combo's index is 1.
    if (f_.Cmb_Controllo.ListIndex() == 1) {
        Remoto();
        int indice = -2;
        Conferma(SceltaDaRegistro(Leggi(RI::PidFinale), indice) && indice == f_.Cmb_PID_Finale.ListIndex());
        Avanza(false);
    }
    Dormi(PAUSA_VERIFICA_PROGRAMMA);
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        // Only enabled events of type 2 have timer times to compare; the bar still advances for
        // every event.
        if (f_.Chk_EnEV(k).Value() == 1 && f_.TipoEvento[static_cast<size_t>(k)] == 2) {
            Remoto();
            Scrivi(RI::SelezioneTimer, k + 1);
            Dormi(pausaCancellazione_);
            // Up to the first time not set, as the send writes them.
            for (int t = 1; t <= 5; ++t) {
                const int32_t v = Leggi(RI::TempoTimer + t - 1);
                const QString testo = f_.Txt_EvTimer(t)(k).Text();
                if (v == RI::VALORE_NON_IMPOSTATO || v == RI::VALORE_ASSENTE) {
                    Conferma(TimerNonImpostato(testo));
                    break;
                }
                Conferma(TestoDurata(v) == testo);
            }
        }
        Avanza(false);
    }
    Valore(100);
}

void VerificaRicetta::VerificaSegmenti() {
    AvvioFase(Stringa(1831), 2, true);
    const int decimali = f_.DecimaliProgrammatore;
    // Gradient timing applies when the third ramp option (index 2) is ticked.
    const bool gradiente = OpzioneRampaInvio(f_.Opt_TipoRampa, 3) == 2;
    for (int i = 0; i < f_.Cmb_Spezzate.ListIndex() + 1; ++i) {
        const auto ii = static_cast<size_t>(i);
        Avanza(true);
        Remoto();
        Scrivi(RI::SelezioneSegmento, i + 1);
        Scrivi(RI::ComandoSegmento, RI::ComandoSegmentoMostra);
        Dormi(pausaCancellazione_);
        const int32_t inizio = Leggi(RI::SetPointInizioSegmento);
        const int32_t fine = Leggi(RI::SetPointFineSegmento);
        // Equal start and end set points make a hold segment, and the set point box's tooltip must
        // show the matching text.
        const bool stasi = inizio == fine;
        Conferma(f_.txtSP(i).ToolTipText == (stasi ? f_.TestiEditor.TestoSegmentoStasi : f_.TestiEditor.TestoSegmentoRampa));
        int32_t atteso = 0;
        Conferma(RegistroSetPointSegmento(f_.txtSP(i).Text(), decimali, atteso) && atteso == fine);

        const int tipo = f_.TipoSegmento[ii];
        Conferma(tipo == 1 || tipo == 2);
        // Type-1 segments read the gradient register under gradient ramps; every other case reads
        // the duration register. Time type 3 is compared as a gradient text, and types 1 and 2 as
        // durations.
        const int32_t tempo = Leggi(tipo == 1 && gradiente ? RI::GradienteSegmento : RI::DurataSegmento);
        const int unita = f_.TipoTempo[ii];
        Conferma(unita >= 1 && unita <= 3);
        Conferma((unita == 3 ? TestoGradiente(tempo) : TestoDurata(tempo)) == f_.txtTime(i).Text());

        std::optional<int> pid;
        Conferma(PidDaRegistro(Leggi(RI::PidSegmento), pid));
        // No PID in the register must match a disabled PID box. Otherwise the box text, encoded by
        // RegistroGruppo with 5, must equal it.
        if (!pid) Conferma(!f_.txtPID(i).Enabled);
        else Conferma(RegistroGruppo(f_.txtPID(i).Text(), 5, atteso) && atteso == *pid);

        int inseguimento = -1;
        Conferma(InseguimentoDaRegistro(Leggi(RI::InseguimentoSegmento), inseguimento));
        Conferma(RegistroGruppo(f_.txtTrkg(i).Text(), 10, atteso) && atteso == inseguimento);

        for (int k = 0; k < NUMERO_EVENTI; ++k) {
            // Only enabled events of type 1 are per segment; each is compared with the editor's
            // tick for this segment.
            if (f_.Chk_EnEV(k).Value() != 1 || f_.TipoEvento[static_cast<size_t>(k)] != 1) continue;
            bool acceso = false;
            Conferma(EventoDaRegistro(Leggi(RI::EventoSegmento + k), acceso));
            Conferma(acceso == (f_.Check(k + 1)(i).Value() == 1));
        }
    }
    Valore(100);
}

void VerificaRicetta::VerificaParametriProgrammatore() {
    AvvioFase(Stringa(1832), 100 / MAX_PARAMETRI_PROGRAMMATORE, true);
    // The parameter count comes from the recipe table, capped. Each parameter is encoded from its
    // panel text with unit 0 and compared with par.riletto, the value the encoder expects back.
    const int conta = std::min<int>(ParRicettaNumero()[0], MAX_PARAMETRI_PROGRAMMATORE);
    for (int p = 1; p <= conta; ++p) {
        Avanza(true);
        ParametroCodificato par;
        Conferma(CodificaParametro(0, p, pannelliRicetta().Txt_ValAltriP(p - 1).Text(), par));
        if (!par.Leggibile()) continue;  // no read access: nothing to compare
        Remoto();
        const ValoreLetto v = LeggiParametro(par.fcLettura, par.registro, indirizzo_);
        Conferma(v.Valido() && v.numero == par.riletto);
    }
    Valore(100);
}

void VerificaRicetta::VerificaStrumenti() {
    AvvioFase(Stringa(1833), 100 / 8, true);
    for (const RigaStrumentoInvio& s : RigheUnitaInvio()) {
        if (s.numero < 1 || s.numero > 8) continue;
        Avanza(true);
        if (Val(f_.Frm_AltroStrumento(s.numero - 1).Tag) != impianto_) continue;
        const int conta = std::min<int>(ParRicettaNumero()[static_cast<size_t>(s.numero)], MAX_PARAMETRI_STRUMENTO);
        for (int p = 1; p <= conta; ++p) {
            ParametroCodificato par;
            Conferma(CodificaParametro(s.numero, p, pannelliRicetta().Txt_ValAltriS(s.numero)(p - 1).Text(), par));
            if (!par.Leggibile()) continue;
            RemotoStrumento(s);
            const ValoreLetto v = LeggiParametro(par.fcLettura, par.registro, s.indirizzo);
            Conferma(v.Valido() && v.numero == par.riletto);
        }
        RilascioStrumento(s);
    }
    Valore(100);
}

}  // namespace

EsitoInvio InviaRicettaImpianto(int impianto, int numeroProgrammatore, int indirizzo, bool& esito) {
    // esito is true on this refusal too; callers tell the outcomes apart by the returned
    // EsitoInvio.
    esito = true;
    // One transfer at a time holds the line: a send asked for meanwhile (from
    // a yield of the running one) is refused without a word.
    if (StatoEsecuzione().TrasferimentoRicettaInCorso) return EsitoInvio::NonInviata;
    // Declared before invio, so it outlives the transmission and is destroyed after it, on the
    // failure path too.
    LineaPresaRicetta linea;
    TrasmissioneRicetta invio(impianto, numeroProgrammatore, indirizzo);
    return invio.Esegui(esito);
}

bool VerificaRicettaInviata(int numeroProgrammatore, int indirizzo, std::optional<int> impianto) {
    // Without a plant, the plant number is read from the editor tab control's Tag.
    const int i = impianto ? *impianto : static_cast<int>(Val(FrmProgrammer().SSTab1.Tag));
    VerificaRicetta verifica(i, numeroProgrammatore, indirizzo);
    return verifica.Esegui();
}
