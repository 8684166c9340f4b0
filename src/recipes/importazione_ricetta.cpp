/*
 * Reads a recipe back from the plant into the editor. With a programmer number, it selects the
 * program on the programmer, then reads its settings, event timers, segments and programmer
 * parameters, and draws the graph. In every case it then reads the parameters of the plant's other
 * instruments. Every bus step goes through Esigi, which throws Fallita; Esegui catches it once,
 * releases whatever is held in remote, restores the tabs and shows the failure message. The
 * progress steps call Passo to set a caption and a step size, and Avanza to add that step to the
 * bar.
 */
#include "recipes/importazione_ricetta.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "bus/comunicazione.h"
#include "bus/parametri.h"
#include "bus/programmatore.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "recipes/codifica_ricetta.h"
#include "recipes/frm_programmer.h"
#include "recipes/ingresso_ricetta.h"
#include "recipes/linea_ricetta.h"
#include "recipes/parametri_ricetta.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "settings/traffico_ricetta.h"

namespace importazione {

namespace R = RegistroProgrammatore;

// Milliseconds to wait after the graph is drawn, before the parameters are read.
constexpr int PAUSA_GRAFICO_MS = 300;
constexpr int NUMERO_STRUMENTI = 8;

// The import's way to its failure exit.
struct Fallita {};

// Turns any failed check into a jump to the single failure exit in Esegui.
void Esigi(bool condizione) {
    if (!condizione) throw Fallita{};
}

// Each message is shown in the foreground, with the editor's caption as its title.
int Messaggio(const QString& testo, int stile) {
    return dialoghi().Messaggio(testo, stile | Msg::PrimoPiano, FrmProgrammer().Caption());
}

// The number at the start of a settings list's chosen item (0 without a choice).
int Scelto(const Elenco& e) {
    int32_t v = 0;
    // No selection (ListIndex -1) gives 0, and so does an item whose number does not fit in 32
    // bits.
    if (e.ListIndex() < 0 || !ArrotondaInt32(Val(e.List(e.ListIndex())), v)) return 0;
    return v;
}

// An instrument of the unit table as its remote switching takes it.
struct Strumento {
    // Strumenti fills every field from the unit table, so these defaults hold only for a
    // default-built value.
    int numero = 0, indirizzo = 0, remoto = -1, fcLettura = 1, fcScrittura = 5;
};

// A cell that does not round to 16 bits fails the whole import.
int Cella(int colonna, int riga) {
    int16_t v = 0;
    Esigi(ArrotondaInt16(Val(scambio().Lst_Remoto(colonna).List(riga)), v));
    return v;
}

class Importazione {
public:
    Importazione(int numeroProgrammatore, int indirizzo)
        : f_(FrmProgrammer()), programmatore_(numeroProgrammatore), indirizzo_(indirizzo) {}
    bool Esegui();

private:
    // The bar goes back to 0 at each new step, and later Avanza calls add incremento to it.
    void Passo(int didascalia, int incremento) {
        f_.Frm_MonitorLettura.Caption = Stringa(didascalia);
        incremento_ = incremento;
        Barra(0);
    }
    void Barra(int v) {
        f_.PBar_MonitorLettura.Value = v;
        f_.Lab_MonitorPL.setCaption(QString::number(v) + " %");
        // The window is refreshed after each value so the progress shows before the next bus call.
        f_.Refresh();
    }
    // The program step is not capped; the later steps stop short of 100.
    void Avanza(bool limitato) {
        const int v = f_.PBar_MonitorLettura.Value + incremento_;
        // With limitato set, a step past 100 is skipped and Value stays put. For example, at 98
        // with a step of 3 the result would be 101, so the bar stays at 98, and so does every
        // later step.
        if (!limitato || v <= 100) Barra(v);
    }
    void RipristinaVista() {
        f_.SSTab1.Visible = true;
        f_.Frm_MonitorLettura.Visible = false;
        f_.Refresh();
    }
    // Every group of reads first switches the programmer at indirizzo_ to remote. A refusal fails
    // the import.
    void Remoto() { Esigi(ImpostaRemoto(indirizzo_)); }
    // Writes with function code 6; the write counts as done only when the call returns the value
    // that was written.
    void Scrivi(int registro, int valore) { Esigi(ScriviParametro(6, registro, valore, indirizzo_) == valore); }
    int32_t Leggi(int registro, int fc = 3) { return LeggiDa(fc, registro, indirizzo_); }
    // Static so that Strumenti can read at an instrument's own address. An invalid reading fails
    // the import.
    static int32_t LeggiDa(int fc, int registro, int indirizzo) {
        const ValoreLetto v = LeggiParametro(fc, registro, indirizzo);
        Esigi(v.Valido());
        return static_cast<int32_t>(v.numero);
    }
    // Clears strumento_ after the release, so the call in the catch block does nothing once an
    // instrument has been released normally.
    void RilasciaStrumento() {
        if (!strumento_) return;
        RilasciaRemotoParametri(strumento_->indirizzo, strumento_->remoto, strumento_->fcLettura, strumento_->fcScrittura);
        strumento_.reset();
    }

    void Programma();
    void Timer();
    void Segmenti();
    void ParametriProgrammatore();
    void Strumenti();

    frmProgrammer& f_;
    int programmatore_;
    int indirizzo_;
    // The plant number, taken from SSTab1.Tag in Esegui; Strumenti compares each instrument's Tag
    // with it.
    int impianto_ = 0;
    int incremento_ = 3;
    int numero_ = 0;
    // Set to false by Programma when the selected program has no segments.
    bool presente_ = true;
    // Milliseconds to wait after a selection command, taken from the segment-time choice in the
    // instrument settings.
    int pausa_ = 0;
    // The instrument switched to remote while its parameters are read.
    std::optional<Strumento> strumento_;
};

bool Importazione::Esegui() {
    impianto_ = static_cast<int>(Val(f_.SSTab1.Tag));
    Passo(1830, 3);
    // The tabs stay hidden while the progress frame is in use; RipristinaVista brings them back on
    // every exit except the early cancel path.
    f_.SSTab1.Visible = false;
    f_.Refresh();
    // Created only for the programmer path, and reset before the final message on both the success
    // and the failure exit.
    std::optional<TrafficoRicetta> traffico;
    try {
        if (programmatore_ != 0) {
            const std::optional<QString> r =
                dialoghi().Input(Stringa(1834) + "\r" + Stringa(1835), Stringa(1836), "1", false);
            // Cancel or an empty answer returns quietly: no message, and no remote release.
            if (!r || r->isEmpty()) {
                RipristinaVista();
                return false;
            }
            const std::optional<int> n = NumeroRicettaRisposta(*r);
            if (!n) {
                Messaggio(Stringa(1840), Msg::Esclamazione);
                throw Fallita{};
            }
            numero_ = *n;
            // Program number n selects list item n-1.
            f_.Cmb_NumeroPrg.setListIndex(numero_ - 1);
            pausa_ = Scelto(strumenti().Cmb_TempoDelSeg);
            traffico.emplace();
            Programma();
            // A program with no segments is reported with its number and ends the import without
            // reading the instruments.
            if (!presente_) {
                RilasciaRemoto(indirizzo_);
                Messaggio(StringaCon(1808, QString::number(numero_)), Msg::Informazione);
                RipristinaVista();
                return false;
            }
            Barra(100);
            Passo(1831, 2);
            Segmenti();
            Barra(100);
            // The graph is drawn after all segments are read, since Segmenti holds back the boxes'
            // own redraws.
            DisegnaGraficoRicetta();
            Dormi(PAUSA_GRAFICO_MS);
            Passo(1832, 2);
            ParametriProgrammatore();
            Barra(100);
        }
        // This part runs for both paths; when programmatore_ is 0 it is the only part that runs.
        Passo(1833, 12);
        f_.Frm_MonitorLettura.Visible = true;
        Strumenti();
        Barra(100);
    } catch (const Fallita&) {
        // Release order: the instrument first, then the programmer, then the view and the traffic,
        // and the message last.
        RilasciaStrumento();
        if (programmatore_ != 0) RilasciaRemoto(indirizzo_);
        RipristinaVista();
        traffico.reset();
        Messaggio(Stringa(1838) + "\r" + Stringa(1839), Msg::Esclamazione);
        return false;
    }
    RipristinaVista();
    traffico.reset();
    if (programmatore_ != 0) {
        // After a programmer import every tab is made visible.
        for (int s = 0; s < f_.SSTab1.Tabs(); ++s) f_.SSTab1.setTabVisible(s, true);
        RilasciaRemoto(indirizzo_);
    }
    Messaggio(Stringa(1837), Msg::Informazione);
    return true;
}

void Importazione::Programma() {
    Remoto();
    Scrivi(R::SelezioneProgramma, numero_);
    const int32_t segmenti = Leggi(R::NumeroSegmenti);
    // The segment count must lie in 0..NUMERO_SEGMENTI; 0 means the program is absent, and nothing
    // more is read.
    Esigi(segmenti >= 0 && segmenti <= NUMERO_SEGMENTI);
    if (segmenti == 0) {
        presente_ = false;
        return;
    }
    // A count of n selects combo item n-1, which Segmenti later reads back as n.
    f_.Cmb_Spezzate.setListIndex(segmenti - 1);
    f_.Frm_MonitorLettura.Visible = true;
    Avanza(false);

    const int decimali = f_.DecimaliProgrammatore;
    int indice = 0;
    Remoto();
    // Maps the register to one of 2 options (3 for the ramp type just below); an unmapped value
    // fails the import.
    Esigi(OpzioneDaRegistro(Leggi(R::UnitaStasi), 2, indice));
    frmProgrammer::SelezionaOpzione(f_.Opt_TipoStasi, 2, indice);
    Avanza(false);
    Remoto();
    Esigi(OpzioneDaRegistro(Leggi(R::TipoRampa), 3, indice));
    frmProgrammer::SelezionaOpzione(f_.Opt_TipoRampa, 3, indice);
    Avanza(false);
    Remoto();
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        const int32_t v = Leggi(R::AbilitazioneEvento + k);
        // Values other than 0 and 1 leave the box as it was.
        if (v == 0 || v == 1) f_.Chk_EnEV(k).setValue(v);
    }
    Avanza(false);

    Remoto();
    const int32_t iniziale = Leggi(R::SetPointIniziale);
    // Either marker selects option 0 and empties and greys the label; any other value selects
    // option 1 and is shown with the programmer's decimals.
    if (iniziale == R::VALORE_NON_IMPOSTATO || iniziale == R::VALORE_ASSENTE) {
        frmProgrammer::SelezionaOpzione(f_.Opt_SPInit, 2, 0);
        f_.Lab_SP_Ini.setCaption(QString());
        f_.Lab_SP_Ini.Enabled = false;
        f_.Lab_SP_Ini.BackColor = COLORE_FACCIA;
    } else {
        frmProgrammer::SelezionaOpzione(f_.Opt_SPInit, 2, 1);
        f_.Lab_SP_Ini.setCaption(TestoSetPoint(iniziale, decimali));
        f_.Lab_SP_Ini.Enabled = true;
        f_.Lab_SP_Ini.BackColor = COLORE_BIANCO;
    }
    Avanza(false);
    // 101 is the place of "INF", which a send writes as 32767: no other value stands for it.
    Remoto();
    const int32_t ripetizioni = Leggi(R::Ripetizioni);
    Esigi(RipetizioniDaRegistro(ripetizioni, indice) && (indice <= 100 || ripetizioni == R::VALORE_NON_IMPOSTATO));
    f_.Cmb_Ripetizioni.setListIndex(indice);
    Avanza(false);
    Remoto();
    // The decoded index must also be an item of the combo.
    Esigi(SceltaDaRegistro(Leggi(R::ResetEventi), indice) && indice < f_.Cmb_ResetEventi.ListCount());
    f_.Cmb_ResetEventi.setListIndex(indice);
    Avanza(false);
    Remoto();
    Esigi(SceltaDaRegistro(Leggi(R::ControlloFinale), indice) && indice < f_.Cmb_Controllo.ListCount());
    f_.Cmb_Controllo.setListIndex(indice);
    // Runs the combo's click handler, as a user choice would.
    if (indice >= 0) f_.Cmb_Controllo_Click();
    Avanza(false);
    Remoto();
    const int32_t uscita = Leggi(R::UscitaFinale);
    // On the absent marker the label is disabled but keeps its previous caption.
    if (uscita == R::VALORE_ASSENTE) {
        f_.Lab_UscitaRegolante.Enabled = false;
        f_.Lab_UscitaRegolante.BackColor = COLORE_FACCIA;
    } else {
        f_.Lab_UscitaRegolante.setCaption(TestoUscita(uscita));
        f_.Lab_UscitaRegolante.Enabled = true;
        f_.Lab_UscitaRegolante.BackColor = COLORE_BIANCO;
    }
    Avanza(false);
    Remoto();
    const int32_t finale = Leggi(R::SetPointFinale);
    if (finale == R::VALORE_ASSENTE) {
        f_.Lab_SetPointFinale.setCaption(QString());
        f_.Lab_SetPointFinale.Enabled = false;
        f_.Lab_SetPointFinale.BackColor = COLORE_FACCIA;
    } else {
        f_.Lab_SetPointFinale.setCaption(TestoSetPoint(finale, decimali));
        f_.Lab_SetPointFinale.Enabled = true;
        f_.Lab_SetPointFinale.BackColor = COLORE_BIANCO;
    }
    Avanza(false);
    Remoto();
    const int32_t pid = Leggi(R::PidFinale);
    // A register value of -1 clears the selection (index -1) without any check.
    indice = -1;
    if (pid != -1) Esigi(SceltaDaRegistro(pid, indice) && indice < f_.Cmb_PID_Finale.ListCount());
    f_.Cmb_PID_Finale.setListIndex(indice);
    Avanza(false);
    // Timer runs last because it reads the event boxes set above.
    Timer();
}

void Importazione::Timer() {
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        const int16_t tipo = f_.TipoEvento[static_cast<size_t>(k)];
        // For an enabled event of type 2, it selects timer k+1, waits pausa_, and reads the five
        // consecutive registers from TempoTimer into timer boxes 1..5 of column k.
        if (f_.Chk_EnEV(k).Value() == 1 && tipo == 2) {
            Remoto();
            Scrivi(R::SelezioneTimer, k + 1);
            Dormi(pausa_);
            for (int n = 1; n <= 5; ++n) f_.Txt_EvTimer(n)(k).setText(TestoTimer(Leggi(R::TempoTimer + n - 1)));
        }
        Avanza(false);
        // Event types 5 and up are forced on and locked, whatever the register said.
        if (tipo >= 5) {
            f_.Chk_EnEV(k).setValue(1);
            f_.Chk_EnEV(k).Enabled = false;
            f_.LabNomeEvento(k).Enabled = false;
        }
    }
}

void Importazione::Segmenti() {
    const TestiEditorRicette& t = f_.TestiEditor;
    const int decimali = f_.DecimaliProgrammatore;
    // The count comes from the combo that Programma set, so it equals the segment count that was
    // read.
    const int segmenti = f_.Cmb_Spezzate.ListIndex() + 1;
    for (int i = 0; i < segmenti; ++i) {
        Avanza(true);
        Remoto();
        Scrivi(R::SelezioneSegmento, i + 1);
        Scrivi(R::ComandoSegmento, R::ComandoSegmentoMostra);
        Dormi(pausa_);
        const int32_t inizio = Leggi(R::SetPointInizioSegmento);
        const int32_t fine = Leggi(R::SetPointFineSegmento);
        // Equal start and end set points make a hold (type 2); otherwise the segment is a ramp
        // (type 1).
        const bool stasi = inizio == fine;
        const auto r = static_cast<size_t>(i);
        f_.TipoSegmento[r] = stasi ? 2 : 1;
        f_.txtSP(i).setText(TestoSetPoint(fine, decimali));
        f_.txtSP(i).ToolTipText = stasi ? t.TestoSegmentoStasi : t.TestoSegmentoRampa;
        int opzione = 0;
        Matrice<SpuntaRicetta>& gruppo = stasi ? f_.Opt_TipoStasi : f_.Opt_TipoRampa;
        for (int o = 0; o < (stasi ? 2 : 3); ++o)
            if (gruppo(o).Value() == 1) opzione = o;
        // The time type is the selected option plus one. For example, a ramp with its third option
        // selected gets type 3, and its time box shows the gradient. A hold has only two options,
        // so it always shows a duration.
        f_.TipoTempo[r] = static_cast<int16_t>(opzione + 1);
        if (opzione == 2) {
            f_.txtTime(i).setText(TestoGradiente(Leggi(R::GradienteSegmento)));
            f_.txtTime(i).ToolTipText = t.TestoGradiente;
        } else {
            f_.txtTime(i).setText(TestoDurata(Leggi(R::DurataSegmento)));
            f_.txtTime(i).ToolTipText = opzione == 0 ? t.TestoTempoOreMinuti : t.TestoTempoMinutiSecondi;
        }
        std::optional<int> pid;
        // A failed decode fails the import; a register that decodes to no PID leaves the box as it
        // was.
        Esigi(PidDaRegistro(Leggi(R::PidSegmento), pid));
        if (pid) f_.txtPID(i).setText(QString::number(*pid));
        int inseguimento = 0;
        // A tracking value that does not decode empties the box before failing.
        if (!InseguimentoDaRegistro(Leggi(R::InseguimentoSegmento), inseguimento)) {
            f_.txtTrkg(i).setText(QString());
            throw Fallita{};
        }
        f_.txtTrkg(i).setText(QString::number(inseguimento));
        for (int k = 0; k < NUMERO_EVENTI; ++k) {
            bool acceso = false;
            // Only type-1 events are read per segment; every other column is written unchecked.
            if (f_.TipoEvento[static_cast<size_t>(k)] == 1) {
                const int32_t v = Leggi(R::EventoSegmento + k);
                acceso = v == 1;
            }
            // The graph is drawn once, after the last segment: the box's own redraw waits.
            SpuntaGriglia& casella = f_.Check(k + 1)(i);
            // The handler is moved out and put back, so the box keeps the same handler after its
            // value is set.
            const std::function<void()> click = std::move(casella.Click);
            casella.Click = nullptr;
            casella.setValue(acceso ? 1 : 0);
            casella.Click = click;
        }
    }
}

void Importazione::ParametriProgrammatore() {
    PannelliRicetta& p = pannelliRicetta();
    // Parameter list 0 belongs to the programmer; its entries are 1-based, and entry n fills box
    // n-1. The count is capped at MAX_PARAMETRI_PROGRAMMATORE.
    const int conta = std::min<int>(ParRicettaNumero()[0], MAX_PARAMETRI_PROGRAMMATORE);
    for (int n = 1; n <= conta; ++n) {
        Avanza(true);
        const int fc = ParRicettaFcLettura()[0][static_cast<size_t>(n)];
        // A parameter without read access keeps its box as it is.
        if (fc < 1 || fc > 4) continue;
        Remoto();
        const int32_t v = Leggi(ParRicettaRegistro()[0][static_cast<size_t>(n)], fc);
        p.Txt_ValAltriP(n - 1).setText(TestoParametroLetto(v, ParRicettaDecimali()[0][static_cast<size_t>(n)]));
    }
}

void Importazione::Strumenti() {
    PannelliRicetta& p = pannelliRicetta();
    const int righe = scambio().Lst_Remoto(UNI_UNITA).ListCount();
    for (int r = 0; r < righe; ++r) {
        const Strumento s{Cella(UNI_UNITA, r), Cella(UNI_INDIRIZZO, r), Cella(UNI_REMOTO, r),
                          Cella(UNI_FC_LETTURA, r), Cella(UNI_FC_SCRITTURA, r)};
        // Rows whose unit number falls outside 1..8 are skipped without advancing the bar.
        if (s.numero < 1 || s.numero > NUMERO_STRUMENTI) continue;
        Avanza(true);
        // The instruments of the plant the recipe is for, as the send writes them.
        if (static_cast<int>(Val(f_.Frm_AltroStrumento(s.numero - 1).Tag)) != impianto_) continue;
        const auto d = static_cast<size_t>(s.numero);
        // Parameter list d belongs to instrument d, and its count is capped at
        // MAX_PARAMETRI_STRUMENTO.
        const int conta = std::min<int>(ParRicettaNumero()[d], MAX_PARAMETRI_STRUMENTO);
        for (int n = 1; n <= conta; ++n) {
            const int fc = ParRicettaFcLettura()[d][static_cast<size_t>(n)];
            if (fc < 1 || fc > 4) continue;
            // Set before the switch to remote, so the catch block releases the instrument even
            // when the switch itself fails.
            strumento_ = s;
            Esigi(ImpostaRemotoParametri(s.indirizzo, s.remoto, s.fcLettura, s.fcScrittura));
            const int32_t v = LeggiDa(fc, ParRicettaRegistro()[d][static_cast<size_t>(n)], s.indirizzo);
            p.Txt_ValAltriS(s.numero)(n - 1).setText(TestoParametroLetto(v, ParRicettaDecimali()[d][static_cast<size_t>(n)]));
        }
        // Released once after all its parameters are read; an instrument with no readable
        // parameter was never switched, so nothing is released.
        RilasciaStrumento();
    }
}

}  // namespace importazione

QString TestoParametroLetto(int valore, int decimali) {
    QString testo = TestoSetPoint(valore, decimali);
    if (decimali <= 0) return testo;
    // The character just before the last decimali characters becomes a point, and trailing zeros
    // and a bare point are dropped. For example, with 2 decimals "12,50" becomes "12.50" and then
    // "12.5", and "3,00" becomes "3".
    testo.replace(testo.size() - decimali - 1, 1, QLatin1Char('.'));
    while (testo.endsWith(QLatin1Char('0'))) testo.chop(1);
    if (testo.endsWith(QLatin1Char('.'))) testo.chop(1);
    return testo;
}

void LeggiRicettaDaImpianto(int numeroProgrammatore, int indirizzo, bool& esito) {
    // linea lives for the whole import, and esito takes Esegui's result.
    LineaPresaRicetta linea;
    importazione::Importazione importazione(numeroProgrammatore, indirizzo);
    esito = importazione.Esegui();
}
