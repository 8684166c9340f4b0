/*
 * Deletes a recipe program on a unit over the bus, one segment at a time. After the user confirms,
 * it takes remote control and selects the program by writing its number to register 600. It then
 * reads the segment count from 601. Next it repeatedly writes the highest segment number to 700
 * and the delete command to 701, waits, and rereads the count. Every failure goes through fallita,
 * which releases remote control, shows an error and returns false.
 */
#include "recipes/cancellazione_ricetta.h"

#include "bus/parametri.h"
#include "bus/programmatore.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "recipes/frm_programmer.h"
#include "recipes/linea_ricetta.h"

namespace {

constexpr int REG_SELEZIONE_CANCELLA = 600;
constexpr int REG_SEGMENTI_CANCELLA = 601;
constexpr int REG_SEGMENTO = 700;
constexpr int REG_COMANDO_SEGMENTO = 701;
constexpr int COMANDO_CANCELLA = 3;

int MessaggioCancellazione(const QString& testo, int stile) {
    return dialoghi().Messaggio(testo, stile | Msg::PrimoPiano, FrmProgrammer().Caption());
}

// The segment count of the selected program; -1 without a valid reply.
int ContaSegmentiCancellazione(int indirizzo) {
    const ValoreLetto v = LeggiParametro(3, REG_SEGMENTI_CANCELLA, indirizzo);
    if (!v.Valido()) return -1;
    return static_cast<int>(v.numero);
}

}  // namespace

bool CancellaRicettaImpianto(int indirizzo, int numeroRicetta) {
    LineaPresaRicetta linea;
    frmProgrammer& f = FrmProgrammer();
    const QString numero = QString::number(numeroRicetta);
    // Answering No is not a failure: the result is true and nothing is sent.
    if (MessaggioCancellazione(StringaCon(1810, numero), Msg::SiNo | Msg::Domanda) != Msg::Si) return true;

    auto fallita = [&] {
        RilasciaRemoto(indirizzo);
        MessaggioCancellazione(Stringa(1812), Msg::Critico);
        f.Refresh();
        return false;
    };
    if (!ImpostaRemoto(indirizzo)) return fallita();
    // A write counts only when the call returns the value written.
    if (ScriviParametro(6, REG_SELEZIONE_CANCELLA, numeroRicetta, indirizzo) != numeroRicetta) return fallita();
    int conteggio = ContaSegmentiCancellazione(indirizzo);
    // A count no program can hold is a fault of the unit: nothing is deleted.
    if (conteggio < 0 || conteggio > MAX_SEGMENTI_PROGRAMMA) return fallita();
    // For an empty program, remote control is released and a notice shown, and the result is true.
    if (conteggio == 0) {
        RilasciaRemoto(indirizzo);
        MessaggioCancellazione(StringaCon(1808, numero), Msg::Critico);
        return true;
    }
    // Each deletion must lower the count, so at most 50 of them are made.
    while (conteggio != 0) {
        if (!ImpostaRemoto(indirizzo)) return fallita();
        // The last segment is deleted each time. With 3 segments, 3, then 2, then 1 are sent, and
        // each reread must give fewer segments than before.
        if (ScriviParametro(6, REG_SEGMENTO, conteggio, indirizzo) != conteggio) return fallita();
        if (ScriviParametro(6, REG_COMANDO_SEGMENTO, COMANDO_CANCELLA, indirizzo) != COMANDO_CANCELLA) return fallita();
        Dormi(PAUSA_CANCELLAZIONE_MS);
        const int nuovo = ContaSegmentiCancellazione(indirizzo);
        if (nuovo < 0 || nuovo >= conteggio) return fallita();
        conteggio = nuovo;
    }
    RilasciaRemoto(indirizzo);
    MessaggioCancellazione(Stringa(1811), Msg::Informazione);
    f.Refresh();
    return true;
}
