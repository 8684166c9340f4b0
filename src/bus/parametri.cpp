/*
 * Turns one read or write of a single value into Modbus frames and back. Range checks refuse bad
 * addresses, registers and values before any frame is built. LeggiValore and ScriviValore each run
 * one InviaRicevi, and ValoreRisposta takes the value from the reply at the offsets its function
 * code sets. LeggiParametro and ScriviParametro repeat those exchanges inside one SerieTentativi,
 * up to TentativiComunicazione times, so each repeat is a retry that may take a late reply to an
 * earlier attempt. NESSUNA_RISPOSTA comes back for every refusal and for every series that failed.
 */
#include "bus/parametri.h"

#include "bus/codici.h"
#include "bus/comunicazione.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/pompa.h"

#include <cmath>

namespace {

// Only the low 16 bits are kept, so a negative register goes out in two's complement: -1 and 65535
// both give alto 0xFF, basso 0xFF.
void DividiRegistro(int registro, uint8_t& alto, uint8_t& basso) {
    const auto parola = static_cast<uint16_t>(registro & 0xFFFF);
    alto = static_cast<uint8_t>(parola >> 8);
    basso = static_cast<uint8_t>(parola & 0xFF);
}

// These are the only function codes this layer writes with; any other code is refused before a
// write frame is built.
bool CodiceScrittura(int fc) { return fc == 5 || fc == 6 || fc == 8; }

// The frame of one write: the register's two bytes, the value's 16-bit word
// high byte first.
Richiesta RichiestaScrittura(int fc, uint8_t registroAlto, uint8_t registroBasso, double valore, int indirizzo) {
    uint8_t alto = 0, basso = 0;
    CodificaValore(valore, alto, basso);
    return CreaRichiesta(indirizzo, fc, {registroAlto, registroBasso, alto, basso});
}

}  // namespace

bool IndirizzoValido(int indirizzo) { return indirizzo >= 1 && indirizzo <= 247; }
bool RegistroValido(int registro) { return registro >= -32768 && registro <= 65535; }
// The range is checked after ArrotondaPari, so it holds for what CodificaValore will encode; NaN
// and infinities are refused before rounding.
bool ValoreScrivibile(double valore) {
    if (!std::isfinite(valore)) return false;
    const double v = ArrotondaPari(valore);
    return v >= -32768.0 && v <= 65535.0;
}

// For example, byteAlto 0xFF and byteBasso 0xFE give 65534, minus 65536 is -2; a written 40000
// therefore comes back as -25536.
double DecodificaRegistro(uint8_t byteBasso, uint8_t byteAlto) {
    double v = byteAlto * 256.0 + byteBasso;
    if (byteAlto >= 128) v -= 65536.0;
    return v;
}

// Both callers here check ValoreScrivibile first, so the rounded value fits in int32; -256 gives
// the word 0xFF00, alto 0xFF, basso 0x00.
void CodificaValore(double valore, uint8_t& byteAlto, uint8_t& byteBasso) {
    const auto intero = static_cast<int32_t>(ArrotondaPari(valore));
    const auto parola = static_cast<uint16_t>(intero & 0xFFFF);
    byteAlto = static_cast<uint8_t>(parola >> 8);
    byteBasso = static_cast<uint8_t>(parola & 0xFF);
}

// A reply is address, function code, byte count, data and two CRC bytes: one data byte for bits,
// two for a register (3+1+2, 3+2+2); a write echoes address, code, register, value and CRC
// (2+2+2+2).
uint8_t LunghezzaRisposta(int fc) { return fc <= 2 ? 6 : fc <= 4 ? 7 : 8; }

double ValoreRisposta(int fc, const EsitoScambio& scambio) {
    const auto& r = scambio.trama;
    // An exception, a time-out or a frame of any other length gives no value.
    if (!scambio || fc < 1 || fc > 8 || fc == 7 || r.size() != LunghezzaRisposta(fc)) return NESSUNA_RISPOSTA;
    // r[3] is the first data byte after the byte count; for a register r[3] is the high byte and
    // r[4] the low one, and for a write the echoed value sits at r[4] and r[5].
    if (fc <= 2) return r[3];
    if (fc <= 4) return DecodificaRegistro(r[4], r[3]);
    return DecodificaRegistro(r[5], r[4]);
}

double LeggiValore(int fc, uint8_t registroAlto, uint8_t registroBasso, int indirizzo) {
    if (fc < 1 || fc > 4 || !IndirizzoValido(indirizzo)) return NESSUNA_RISPOSTA;
    // The data bytes 0, 1 ask for a quantity of one bit or register.
    const Richiesta richiesta = CreaRichiesta(indirizzo, fc, {registroAlto, registroBasso, 0, 1});
    return ValoreRisposta(fc, InviaRicevi(LunghezzaRisposta(fc), richiesta));
}

double ScriviValore(int fc, uint8_t registroAlto, uint8_t registroBasso, double valore, int indirizzo) {
    if (!CodiceScrittura(fc) || !IndirizzoValido(indirizzo) || !ValoreScrivibile(valore)) return NESSUNA_RISPOSTA;
    const Richiesta richiesta = RichiestaScrittura(fc, registroAlto, registroBasso, valore, indirizzo);
    return ValoreRisposta(fc, InviaRicevi(LunghezzaRisposta(fc), richiesta));
}

ValoreLetto LeggiParametro(int fc, int registro, int indirizzo) {
    DoEvents();
    ValoreLetto risultato = ValoreLetto::Numero(NESSUNA_RISPOSTA);
    if (fc <= 0) {
        // A status register: its text, after one attempt whatever the text.
        // (A code below -4 gives a code the exchange does not send: placeholders only.)
        risultato = ValoreLetto::Testo(LeggiTestoStato(fc < -4 ? 0 : -fc, registro, indirizzo));
    } else if (fc <= 4 && RegistroValido(registro) && IndirizzoValido(indirizzo)) {
        uint8_t alto = 0, basso = 0;
        DividiRegistro(registro, alto, basso);
        // It is held for the whole loop, so the repeated requests are retries of one series.
        const SerieTentativi serie;
        for (int32_t tentativo = 1; tentativo <= ComunicazioneMBus().TentativiComunicazione; ++tentativo) {
            const double v = LeggiValore(fc, alto, basso, indirizzo);
            // The first valid value ends the loop; if every attempt fails, the result stays
            // NESSUNA_RISPOSTA.
            if (v != NESSUNA_RISPOSTA) {
                risultato = ValoreLetto::Numero(v);
                break;
            }
        }
    }
    DoEvents();
    return risultato;
}

int32_t ScriviParametro(int fc, int registro, int32_t valore, int indirizzo) {
    // These checks come before the simulation branch, so an out-of-range value is refused with
    // simulated units too.
    if (!RegistroValido(registro) || !ValoreScrivibile(valore) || !IndirizzoValido(indirizzo))
        return static_cast<int32_t>(NESSUNA_RISPOSTA);
    uint8_t alto = 0, basso = 0;
    DividiRegistro(registro, alto, basso);
    if (ModoSimulazione()) {
        // The simulated units take any write and echo it; what the line would
        // have carried is shown, built as a real write builds it.
        const auto& osserva = ImpostazioniBus().ScritturaSimulata;
        if (osserva && CodiceScrittura(fc)) osserva(RichiestaScrittura(fc, alto, basso, valore, indirizzo));
        Dormi(50);
        return valore;
    }
    if (!CodiceScrittura(fc)) return static_cast<int32_t>(NESSUNA_RISPOSTA);
    const SerieTentativi serie;
    // Each attempt is one exchange. The first echo that comes ends the series whatever its value,
    // so the caller compares it with valore itself.
    for (int32_t tentativo = 1; tentativo <= ComunicazioneMBus().TentativiComunicazione; ++tentativo) {
        const double r = ArrotondaPari(ScriviValore(fc, alto, basso, valore, indirizzo));
        if (r != NESSUNA_RISPOSTA) return static_cast<int32_t>(r);
    }
    return static_cast<int32_t>(NESSUNA_RISPOSTA);
}
