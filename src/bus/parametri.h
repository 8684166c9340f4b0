#pragma once
// Single-value reads and writes: every poll, parameter change, programmer
// command and recipe transfer moves one value of one unit through these, with
// the attempts of the bus settings; 99999 (NESSUNA_RISPOSTA) when no valid
// reply came.
//
// Slave addresses 1 to 247, registers -32768 to 65535 (a negative register goes
// out in two's complement) and written values -32768 to 65535 are accepted;
// anything else is refused without traffic, so nothing wraps into a broadcast,
// another register or another value.
#include <QString>

#include <cstdint>

struct EsitoScambio;

// What a read answers: a number for function codes 1 to 4 (99999 when no valid
// reply came), a status text for function codes 0 and below.
struct ValoreLetto {
    bool eTesto = false;
    double numero = 99999;
    QString testo;

    static ValoreLetto Numero(double v) { return {false, v, QString()}; }
    static ValoreLetto Testo(const QString& t) { return {true, 0, t}; }
    // A number read successfully (neither a text nor 99999).
    bool Valido() const { return !eTesto && numero != 99999; }
};

ValoreLetto LeggiParametro(int fc, int registro, int indirizzo);
// The value the unit echoed (signed 16 bits), or 99999. In simulation mode the
// value passed, after 50 ms, without traffic.
int32_t ScriviParametro(int fc, int registro, int32_t valore, int indirizzo);

// One exchange each.
double LeggiValore(int fc, uint8_t registroAlto, uint8_t registroBasso, int indirizzo);
double ScriviValore(int fc, uint8_t registroAlto, uint8_t registroBasso, double valore, int indirizzo);

// The length of the reply to a request of function code fc: 6 bytes for
// functions 1 and 2, 7 for 3 and 4, 8 for the writes.
uint8_t LunghezzaRisposta(int fc);
// The value of an exchange's outcome for function code fc: the bit (1, 2) or
// the register (3, 4) read, the value echoed (5, 6, 8); 99999 for an outcome
// that is no reply or a function code of none of those.
double ValoreRisposta(int fc, const EsitoScambio& scambio);

// The signed 16-bit value of two register bytes.
double DecodificaRegistro(uint8_t byteBasso, uint8_t byteAlto);
// The 16-bit word of a whole number (two's complement for a negative one).
void CodificaValore(double valore, uint8_t& byteAlto, uint8_t& byteBasso);

// The ranges the bus layer sends.
bool IndirizzoValido(int indirizzo);
bool RegistroValido(int registro);
bool ValoreScrivibile(double valore);
