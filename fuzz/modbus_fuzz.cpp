// A Modbus reply of any bytes, for each function code the station sends,
// through the serial layer: the station's port is one side of a
// pseudo-terminal, and a peer on the other side answers every request with
// the input's reply bytes. A value is taken only from a frame among those
// bytes that matches the request (address, function, byte count or register,
// CRC); any other reply gives no value.
//
// Input: byte 0 the routine (byte % 10: 0-3 a read of function 1 to 4, 4-6 a
// write of function 5, 6 or 8, 7 a status text (then byte 2 the register,
// byte 3 the function), 8 and 9 identification codes; bit 7 set: the reply's
// first frame, of the length a read or write of routines 0-6 awaits, gets its
// right CRC), byte 1 the address (1 + byte % 247), bytes 2-3 the register,
// bytes 4-5 the value written (big-endian); the rest is the reply. The value
// is the model's: the data byte of a bit read, the two bytes of a register,
// high first, as a signed 16-bit number.
#include <QString>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "bus/codici.h"
#include "bus/comunicazione.h"
#include "bus/parametri.h"
#include "comune/ambiente.h"
#include "comune/modello_modbus.h"
#include "platform/numeri.h"

namespace {

// The far side of the line: every 8 bytes received are a request, answered
// at once with the reply of the input in course.
class Pari {
public:
    Pari() {
        int lato = -1;
        char nome[256] = {};
        if (::openpty(&padrone_, &lato, nome, nullptr, nullptr) != 0) std::abort();
        termios t{};
        ::tcgetattr(padrone_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(padrone_, TCSANOW, &t);
        lato_ = lato;  // kept open: the line stays up between the station's opens
        ::setenv("SUPERVISORE_COM1", nome, 1);
        std::thread([this] { Servi(); }).detach();
    }
    void Risposta(const QByteArray& risposta) {
        std::lock_guard<std::mutex> l(m_);
        risposta_ = risposta;
        ricevuti_.clear();
    }

private:
    void Servi() {
        for (;;) {
            pollfd p{padrone_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char b[256];
            const ssize_t letti = ::read(padrone_, b, sizeof b);
            if (letti <= 0) continue;
            std::lock_guard<std::mutex> l(m_);
            ricevuti_.append(b, letti);
            while (ricevuti_.size() >= 8) {
                ricevuti_.remove(0, 8);
                for (qsizetype scritti = 0; scritti < risposta_.size();) {
                    const ssize_t s = ::write(padrone_, risposta_.constData() + scritti, risposta_.size() - scritti);
                    if (s < 0 && errno != EINTR && errno != EAGAIN) break;
                    if (s > 0) scritti += s;
                }
            }
        }
    }
    int padrone_ = -1;
    int lato_ = -1;
    std::mutex m_;
    QByteArray risposta_;
    QByteArray ricevuti_;
};

Pari& pari() {
    static Pari* p = new Pari;
    return *p;
}

// The length of the reply to a read or write of function code fc.
size_t LunghezzaAttesa(int fc) { return fc <= 2 ? 6 : fc <= 4 ? 7 : 8; }

// The values a frame among the reply bytes can give, read as the request asks.
std::set<double> ValoriPossibili(const QByteArray& risposta, int fc, int indirizzo, uint8_t alto, uint8_t basso) {
    std::set<double> valori;
    const size_t n = LunghezzaAttesa(fc);
    const auto* b = reinterpret_cast<const uint8_t*>(risposta.constData());
    for (qsizetype i = 0; i + static_cast<qsizetype>(n) <= risposta.size(); ++i) {
        const uint8_t* t = b + i;
        if (t[0] != indirizzo || t[1] != fc || !CrcGiusto(t, n)) continue;
        if (fc <= 2 && t[2] == 1) valori.insert(t[3]);
        else if (fc <= 4 && t[2] == 2) valori.insert(ParolaConSegno(t[3], t[4]));
        else if (fc > 4 && t[2] == alto && t[3] == basso) valori.insert(ParolaConSegno(t[4], t[5]));
    }
    return valori;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n < 6 || n > 1024) return 0;
    Pari& linea = pari();
    Ambiente ambiente;
    const int scelta = dati[0] % 10;
    const int fc = scelta <= 3 ? scelta + 1 : scelta == 4 ? 5 : scelta == 5 ? 6 : 8;
    QByteArray risposta = Byte(dati + 6, n - 6);
    if ((dati[0] & 0x80) && scelta <= 6) ScriviCrc(risposta, LunghezzaAttesa(fc));
    linea.Risposta(risposta);
    PROPRIETA(ImpostaPortaSeriale("1", "115200,N,8,1"));
    PROPRIETA(ApriPorta(true));
    PROPRIETA(ImpostaTimeOut(4) && ImpostaTentativi(1));

    const int indirizzo = 1 + dati[1] % 247;
    const uint8_t alto = dati[2], basso = dati[3];
    if (scelta <= 6) {
        const double scritto = ParolaConSegno(dati[4], dati[5]);
        const double v = fc <= 4 ? LeggiValore(fc, alto, basso, indirizzo)
                                 : ScriviValore(fc, alto, basso, scritto, indirizzo);
        if (v != NESSUNA_RISPOSTA) PROPRIETA(ValoriPossibili(risposta, fc, indirizzo, alto, basso).count(v) == 1);
    } else if (scelta == 7) {
        // Byte 2 the status register (one of those with a text), byte 3 the function.
        const int registri[] = {85, 89, 91, 93, 103, 112, 113, 116, 117, 118, 143, 90, 86, 92, 119, 120};
        (void)LeggiTestoStato(basso % 5, registri[alto % 16], indirizzo);
    } else if (scelta == 8) {
        (void)LeggiCodice120(indirizzo);
        (void)LeggiCodice121A(indirizzo);
    } else {
        (void)LeggiCodice6(indirizzo);
        for (const char* codice : {"121B", "122A", "122B", "6"}) (void)LeggiCodice(codice, indirizzo);
    }
    ApriPorta(false);
    linea.Risposta(QByteArray());
    return 0;
}
