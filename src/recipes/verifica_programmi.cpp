/*
 * Measures a programmer's memory by selecting each of its program places in register 600 and
 * reading that place's segment count from register 601. Each place's number and state go into the
 * editor's two lists while a progress bar advances. After the scan, the original selection is
 * written back and the free segments are read from register 102. A summary box then offers the
 * result panel. Every failed remote set, read or write goes through one error path that releases
 * remote, brings the tabs back and shows 1868. LeggiSegmentiLiberi reads register 102 on its own.
 */
#include "recipes/verifica_programmi.h"

#include "bus/parametri.h"
#include "bus/programmatore.h"
#include "platform/dialoghi.h"
#include "platform/pompa.h"
#include "platform/stringhe.h"
#include "recipes/cancellazione_ricetta.h"
#include "recipes/frm_programmer.h"
#include "recipes/linea_ricetta.h"

namespace {

constexpr int REG_SELEZIONE_VERIFICA = 600;
constexpr int REG_SEGMENTI_VERIFICA = 601;
constexpr int REG_LIBERI_VERIFICA = 102;
constexpr int MAX_SEGMENTI_LIBERI = 200;

int MessaggioVerifica(const QString& testo, int stile) {
    return dialoghi().Messaggio(testo, stile | Msg::PrimoPiano, FrmProgrammer().Caption());
}

// The bar and its percent label move together; Refresh makes them show between the bus calls.
void BarraVerifica(frmProgrammer& f, int valore) {
    f.PBar_MonitorLettura.Value = valore;
    f.Lab_MonitorPL.setCaption(QString::number(valore) + " %");
    f.Refresh();
}

// A register read as a whole number; nothing without a valid reply.
bool LeggiVerifica(int registro, int indirizzo, int& valore) {
    const ValoreLetto v = LeggiParametro(3, registro, indirizzo);
    if (!v.Valido()) return false;
    valore = static_cast<int>(v.numero);
    return true;
}

}  // namespace

QString TestoStatoProgramma(int segmenti) {
    if (segmenti == 0) return Stringa(1859);
    if (segmenti < 0 || segmenti > MAX_SEGMENTI_PROGRAMMA) return Stringa(1865);
    if (segmenti == 1) return StringaCon(1860, "1");
    return StringaCon(1861, QString::number(segmenti));
}

bool VerificaProgrammi(int indirizzo) {
    LineaPresaRicetta linea;
    // The panel's "Annulla" stops the scan: the user's click is taken at the reads' yields.
    const InputAmmesso annullabile;
    frmProgrammer& f = FrmProgrammer();
    int occupati = 0;
    // Cleared first, so a stop left over from an earlier scan does not end this one.
    f.LetturaAnnullata = false;
    f.Cmd_AnnullaLettura.Visible = true;
    f.SSTab1.Visible = false;
    f.Frm_MonitorLettura.Visible = true;
    f.Frm_VerificaProgrammi.Visible = false;
    f.Frm_MonitorLettura.Caption = Stringa(1858);
    f.Lst_VerificaProgrammi(0).Clear();
    f.Lst_VerificaProgrammi(1).Clear();
    BarraVerifica(f, 0);

    // The unit's selection is left as the scan found it on this path.
    auto errore = [&] {
        RilasciaRemoto(indirizzo);
        f.Frm_MonitorLettura.Visible = false;
        f.Cmd_AnnullaLettura.Visible = false;
        f.Frm_VerificaProgrammi.Visible = false;
        MessaggioVerifica(Stringa(1868), Msg::OkSolo | Msg::Esclamazione);
        f.SSTab1.Visible = true;
        f.Refresh();
        return false;
    };

    if (!ImpostaRemoto(indirizzo)) return errore();
    int selezionato = 0;
    // The selection is saved before the loop overwrites register 600, so it can be written back
    // after the scan.
    if (!LeggiVerifica(REG_SELEZIONE_VERIFICA, indirizzo, selezionato)) return errore();
    // With all 90 places scanned the bar reads 91, then 92 to 94 for the closing steps, then jumps
    // to 100.
    int barra = 1;
    BarraVerifica(f, barra);
    for (int p = 1; p <= NUMERO_PROGRAMMI; ++p) {
        if (!ImpostaRemoto(indirizzo)) return errore();
        // A write counts only when it returns the value that was sent.
        if (ScriviParametro(6, REG_SELEZIONE_VERIFICA, p, indirizzo) != p) return errore();
        int segmenti = 0;
        // "Annulla" is taken at the read's yields, after the write.
        if (!LeggiVerifica(REG_SEGMENTI_VERIFICA, indirizzo, segmenti)) return errore();
        f.Lst_VerificaProgrammi(0).AddItem(QString::number(p));
        f.Lst_VerificaProgrammi(1).AddItem(TestoStatoProgramma(segmenti));
        // A negative or oversized count counts as taken and shows N/D.
        if (ProgrammaOccupato(segmenti)) ++occupati;
        BarraVerifica(f, ++barra);
        // A stop breaks only after the current place is listed, and the selection is still
        // restored.
        if (f.LetturaAnnullata) break;
    }
    if (!ImpostaRemoto(indirizzo)) return errore();
    BarraVerifica(f, ++barra);
    if (ScriviParametro(6, REG_SELEZIONE_VERIFICA, selezionato, indirizzo) != selezionato) return errore();
    BarraVerifica(f, ++barra);
    int liberi = 0;
    if (!LeggiVerifica(REG_LIBERI_VERIFICA, indirizzo, liberi)) return errore();
    BarraVerifica(f, ++barra);
    BarraVerifica(f, 100);
    f.Frm_MonitorLettura.Visible = false;
    f.Cmd_AnnullaLettura.Visible = false;
    f.Lab_PRSegDisp(1).setCaption(QString::number(liberi));

    // A click taken after the last program still counts as a stop.
    int risposta = 0;
    if (f.LetturaAnnullata) {
        f.Lab_PRSegDisp(0).setCaption(Stringa(1865));
        risposta = MessaggioVerifica(Stringa(1866) + "\r" + Stringa(1867), Msg::SiNo | Msg::Critico);
    } else {
        // Free places are 90 minus the taken ones, for example 90 - 12 = 78; after a stop the
        // count would be partial, so N/D is shown instead.
        const QString programmiLiberi = QString::number(NUMERO_PROGRAMMI - occupati);
        f.Lab_PRSegDisp(0).setCaption(programmiLiberi);
        risposta = MessaggioVerifica(Stringa(1862) + "\r" + StringaCon(1863, programmiLiberi) + "\r" + Stringa(1864),
                             Msg::SiNo | Msg::Informazione);
    }
    RilasciaRemoto(indirizzo);
    // Yes opens the result panel; any other answer returns to the tabs.
    if (risposta == Msg::Si) f.Frm_VerificaProgrammi.Visible = true;
    else f.SSTab1.Visible = true;
    f.Refresh();
    return true;
}

int32_t LeggiSegmentiLiberi(int indirizzo) {
    LineaPresaRicetta linea;
    const ValoreLetto v = LeggiParametro(3, REG_LIBERI_VERIFICA, indirizzo);
    // 99999 falls outside 0..200, so a missing reply gives message 1870 and is still returned.
    const int32_t liberi = v.Valido() ? static_cast<int32_t>(v.numero) : 99999;
    if (liberi < 0 || liberi > MAX_SEGMENTI_LIBERI) MessaggioVerifica(Stringa(1870), Msg::Critico);
    else MessaggioVerifica(StringaCon(1869, QString::number(liberi)), Msg::Informazione);
    return liberi;
}
