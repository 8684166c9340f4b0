#include "recipes/verifica_programmi.h"

#include "bus/parametri.h"
#include "bus/programmatore.h"
#include "platform/dialoghi.h"
#include "platform/stringhe.h"
#include "recipes/cancellazione_ricetta.h"
#include "recipes/frm_programmer.h"

namespace {

constexpr int REG_SELEZIONE = 600;
constexpr int REG_SEGMENTI = 601;
constexpr int REG_SEGMENTI_LIBERI = 102;
constexpr int MAX_SEGMENTI_LIBERI = 200;

int Messaggio(const QString& testo, int stile) {
    return dialoghi().Messaggio(testo, stile | Msg::PrimoPiano, FrmProgrammer().Caption());
}

void Barra(frmProgrammer& f, int valore) {
    f.PBar_MonitorLettura.Value = valore;
    f.Lab_MonitorPL.setCaption(QString::number(valore) + " %");
    f.Refresh();
}

// A register read as a whole number; nothing without a valid reply.
bool Leggi(int registro, int indirizzo, int& valore) {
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
    frmProgrammer& f = FrmProgrammer();
    int occupati = 0;
    f.LetturaAnnullata = false;
    f.Cmd_AnnullaLettura.Visible = true;
    f.SSTab1.Visible = false;
    f.Frm_MonitorLettura.Visible = true;
    f.Frm_VerificaProgrammi.Visible = false;
    f.Frm_MonitorLettura.Caption = Stringa(1858);
    f.Lst_VerificaProgrammi(0).Clear();
    f.Lst_VerificaProgrammi(1).Clear();
    Barra(f, 0);

    // The unit's selection is left as the scan found it on this path.
    auto errore = [&] {
        RilasciaRemoto(indirizzo);
        f.Frm_MonitorLettura.Visible = false;
        f.Cmd_AnnullaLettura.Visible = false;
        f.Frm_VerificaProgrammi.Visible = false;
        Messaggio(Stringa(1868), Msg::OkSolo | Msg::Esclamazione);
        f.SSTab1.Visible = true;
        f.Refresh();
        return false;
    };

    if (!ImpostaRemoto(indirizzo)) return errore();
    int selezionato = 0;
    if (!Leggi(REG_SELEZIONE, indirizzo, selezionato)) return errore();
    int barra = 1;
    Barra(f, barra);
    for (int p = 1; p <= NUMERO_PROGRAMMI; ++p) {
        if (!ImpostaRemoto(indirizzo)) return errore();
        if (ScriviParametro(6, REG_SELEZIONE, p, indirizzo) != p) return errore();
        int segmenti = 0;
        // "Annulla" is taken at the read's yields, after the write.
        if (!Leggi(REG_SEGMENTI, indirizzo, segmenti)) return errore();
        f.Lst_VerificaProgrammi(0).AddItem(QString::number(p));
        f.Lst_VerificaProgrammi(1).AddItem(TestoStatoProgramma(segmenti));
        if (ProgrammaOccupato(segmenti)) ++occupati;
        Barra(f, ++barra);
        if (f.LetturaAnnullata) break;
    }
    if (!ImpostaRemoto(indirizzo)) return errore();
    Barra(f, ++barra);
    if (ScriviParametro(6, REG_SELEZIONE, selezionato, indirizzo) != selezionato) return errore();
    Barra(f, ++barra);
    int liberi = 0;
    if (!Leggi(REG_SEGMENTI_LIBERI, indirizzo, liberi)) return errore();
    Barra(f, ++barra);
    Barra(f, 100);
    f.Frm_MonitorLettura.Visible = false;
    f.Cmd_AnnullaLettura.Visible = false;
    f.Lab_PRSegDisp(1).setCaption(QString::number(liberi));

    // A click taken after the last program still counts as a stop.
    int risposta = 0;
    if (f.LetturaAnnullata) {
        f.Lab_PRSegDisp(0).setCaption(Stringa(1865));
        risposta = Messaggio(Stringa(1866) + "\r" + Stringa(1867), Msg::SiNo | Msg::Critico);
    } else {
        const QString programmiLiberi = QString::number(NUMERO_PROGRAMMI - occupati);
        f.Lab_PRSegDisp(0).setCaption(programmiLiberi);
        risposta = Messaggio(Stringa(1862) + "\r" + StringaCon(1863, programmiLiberi) + "\r" + Stringa(1864),
                             Msg::SiNo | Msg::Informazione);
    }
    RilasciaRemoto(indirizzo);
    if (risposta == Msg::Si) f.Frm_VerificaProgrammi.Visible = true;
    else f.SSTab1.Visible = true;
    f.Refresh();
    return true;
}

int32_t LeggiSegmentiLiberi(int indirizzo) {
    const ValoreLetto v = LeggiParametro(3, REG_SEGMENTI_LIBERI, indirizzo);
    const int32_t liberi = v.Valido() ? static_cast<int32_t>(v.numero) : 99999;
    if (liberi < 0 || liberi > MAX_SEGMENTI_LIBERI) Messaggio(Stringa(1870), Msg::Critico);
    else Messaggio(StringaCon(1869, QString::number(liberi)), Msg::Informazione);
    return liberi;
}
