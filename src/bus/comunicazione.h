#pragma once
// The lowest layer of the Modbus RTU master: the serial port with its port
// number and line settings, the attempts and the reply time-out that every
// exchange obeys, the request frame with its CRC-16, one exchange of a request
// against its reply, and the check of that reply.
//
// An exchange is synchronous: it keeps the line silent for the frame gap,
// empties the input, sends, and waits on the port (never spinning, never
// letting other events in) until the reply of the unit addressed has come in
// full or the time-out has passed.
#include <QByteArray>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

class PortaSeriale;

// A request frame: slave, function code, four data bytes, CRC (low byte first).
using Richiesta = std::array<uint8_t, 8>;

struct ComunicazioneMBusDati {
    // Seconds one exchange waits for its reply.
    float TimeOutComunicazione = 0.3f;
    // Exchanges a read or write tries before it gives up; never below 1.
    int32_t TentativiComunicazione = 5;
    // The block taken from the port during one exchange (emptied once copied).
    QByteArray InputGrezzo;
    // The last reply taken, its first byte at index 0; kept by an exchange
    // that times out.
    std::vector<uint8_t> RispostaComunicazione;
    // The attempts of one read or write (a series: the same request sent up
    // to TentativiComunicazione times) whose replies are still due on the
    // line: an attempt that timed out may yet be answered, and a retry may be
    // answered by the reply to an earlier attempt. A unit answers its requests
    // in the order they came, so each reply seen (taken, or read and dropped)
    // is the one of the oldest attempt still awaited, and tells that the
    // unit answers.
    struct RisposteDovute {
        Richiesta richiesta{};
        uint8_t lunghezza = 0;
        // The series these attempts belong to (SerieTentativi); 0 for an
        // exchange made on its own.
        uint64_t serie = 0;
        // Attempts of the series sent so far, and the line's setting when the
        // series began: a unit answers within (setting + 1) time-outs of each
        // request, however few attempts went out.
        int tentativi = 0;
        int tentativiLinea = 1;
        // When each attempt still awaited went out, oldest first (none: no
        // reply is due).
        std::vector<std::chrono::steady_clock::time_point> inviate;
        // The longest a reply of theirs took, from its attempt to when the
        // station saw it; zero while none has come.
        std::chrono::nanoseconds ritardo{};
        // The time-out of the last attempt.
        std::chrono::nanoseconds attesa{};
        // The device the attempts went out on, and which of its openings
        // (PortaSeriale::Aperture) they went out in.
        QString linea;
        uint64_t apertura = 0;
        // The port was closed or opened again, or its device lost, since they
        // went out (seen before an exchange or during the wait for them):
        // replies that came meanwhile may be lost, so the count of those seen
        // no longer tells which attempt the next one answers.
        bool interrotte = false;
        // The bytes on the line when the last attempt timed out, from where a
        // reply of the series may begin (a reply cut by the time-out, or one
        // that came whole just then): the rest of it, read later, completes it.
        QByteArray resto;
        // Until when the rest are awaited. The bound of a request is
        // (attempts + 1) time-outs after it, attempts being the line's setting
        // when the series began or those sent, whichever is more. While no
        // reply has come, the rest are awaited until the bound of the oldest
        // attempt awaited, and never before one time-out after the last
        // attempt's own time-out: a unit that has not answered its first
        // attempt by then does not answer each request. Once one has come,
        // or after an interruption, each reply still due is awaited until the
        // bound of its own attempt, however late the replies before it came;
        // replies are counted off in order, so that is the bound of the last
        // attempt. A different request then goes out at the latest
        // (attempts + 1) time-outs after the series' last attempt.
        std::chrono::steady_clock::time_point Fino() const;
    } Dovute;
    // The series now open (0: none) and the last one given a number.
    uint64_t SerieAperta = 0;
    uint64_t UltimaSerie = 0;
    // How many times the line was listened to for late replies before a
    // request went out (a healthy line never is).
    int64_t AscoltiRisposteTardive = 0;
};
ComunicazioneMBusDati& ComunicazioneMBus();

// What the bus needs of the rest of the station: the simulation flag it owns,
// and what the higher layers hand it when their parts are made (empty: no
// unit table, keep-remote off, no recipe window).
struct ImpostazioniBusDati {
    // The units are simulated: writes and switches answer without traffic.
    bool ModoSimulazione = false;
    // The keep-remote option: a release leaves the units in remote mode.
    std::function<bool()> MantieniRemoto;
    // A field of the first row of the unit table for that unit ("90" ...);
    // empty when the unit has no row.
    enum class Campo { Indirizzo, Codice, Costruttore };
    std::function<QString(const QString& unita, Campo campo)> CampoUnita;
    // The recipe editor's caption (the title of the programmer commands'
    // boxes) and its redraw after them.
    std::function<QString()> TitoloRicette;
    std::function<void()> RidisegnoRicette;
    // Shown each write that the simulated units take, as the frame the line
    // would carry (a write of a function code that writes nothing shows
    // none); nothing is sent. None in the station.
    std::function<void(const Richiesta& trama)> ScritturaSimulata;
};
ImpostazioniBusDati& ImpostazioniBus();
bool& ModoSimulazione();

// The serial port of the station.
PortaSeriale& Seriale1();

// Port.
bool ApriPorta(bool apri);
// Port number (a whole number 1 to 255, the whole trimmed text) and line
// settings ("9600,N,8,1"). Both are checked before anything is touched: an
// invalid one answers False and changes nothing. An open port is closed and
// opened again around the change; a failure to reopen leaves it closed.
bool ImpostaPortaSeriale(const QString& numeroPorta, const QString& impostazioni);
bool ImpostaPorta(const QString& numeroPorta, const QString& impostazioni);
QString LeggiImpostazioniPorta();
QString NomePorta();

// Bus settings.
void InizializzaComunicazione();
bool ImpostaTentativi(int32_t tentativi);
bool ImpostaTimeOut(int32_t millisecondi);

// The shortest gap between frames at the current line settings: 3.5
// characters, and never below the 1.75 ms that fast lines use.
std::chrono::nanoseconds IntervalloTraTrame();

// Framing.
uint16_t CRC16(const uint8_t* dati, size_t lunghezza);
Richiesta CreaRichiesta(int indirizzo, int fc, const std::array<uint8_t, 4>& dati);
// The outcome of one exchange. It converts to true only when the reply came.
struct EsitoScambio {
    enum class Esito { Risposta, Eccezione, TempoScaduto, LineaOccupata };
    Esito esito = Esito::TempoScaduto;
    // The reply (or the exception) of the unit addressed, its CRC checked,
    // from its first byte on: exactly the length expected (5 bytes for an
    // exception). Empty otherwise.
    std::vector<uint8_t> trama;
    explicit operator bool() const { return esito == Esito::Risposta; }
};

// The attempts of one read or write: while an object of this class lives, the
// same request sent again is a retry, which may take the late reply to an
// earlier attempt as its own. A request made after it has ended starts a new
// series, even when it asks the same: the replies still due of an exchange
// that has failed are then awaited and dropped, never taken for its answer.
class SerieTentativi {
public:
    SerieTentativi();
    ~SerieTentativi();
    SerieTentativi(const SerieTentativi&) = delete;
    SerieTentativi& operator=(const SerieTentativi&) = delete;

private:
    uint64_t precedente_;
};

// One exchange: the reply of the unit addressed (same address and function
// code, for a read the byte count of lunghezzaAttesa bytes, for a write the
// same register, valid CRC) when it came within the time-out. Frames of other
// units and stray bytes are dropped and the wait goes on; an exception reply of
// the unit addressed ends the exchange at once.
//
// A reply never passes for that of a different request, of the same unit or
// of another, while the unit answers within (attempts + 1) time-outs of each
// request, attempts being the line's setting (TentativiComunicazione when the
// series began), however few went out: before a request other than a retry
// of the open series goes out, the line is listened to until every reply
// still due has come (each dropped as it comes) or none is awaited any longer
// (RisposteDovute::Fino). Once a late reply has come, whichever exchange takes
// or drops it, each attempt's reply still due is awaited until it comes or
// until the bound after its own attempt, however late the others came; a
// close, a reopen or a lost device, before the exchange or during that wait,
// counts the same. A unit whose replies all come after its last attempt's
// time-out is a unit that does not answer.
// No byte that comes while replies are due is dropped unread: a reply cut by
// an attempt's time-out counts as that attempt's once its rest has come, also
// when the rest comes after the retry went out. The replies still due belong
// to the device their attempts went out on: they stay awaited after the port
// is closed and opened again on it, and are forgotten on a port opened on
// another device; while the device is not reached no request goes out and
// they stay due.
// A retry (the same request within a SerieTentativi) takes a reply to an
// earlier attempt that came whole since, without being sent; otherwise it goes
// out and takes the next reply as its own. The request goes out only after
// 3.5 characters of silence on the line, also after the station's own last
// request, whatever the time-out; a line that others keep busy for a time-out
// beyond that gap gets no request. RispostaComunicazione keeps the last frame
// taken, with whatever followed it.
//
// The logging category "supervisore.bus" (off by default; switched on with
// QT_LOGGING_RULES="supervisore.bus.debug=true") traces every request and
// reply in hexadecimal with its time and outcome; a request that does not
// reach the line (a closed port, a device not reached, a failed write) is
// traced as not sent, with the reason.
EsitoScambio InviaRicevi(uint8_t lunghezzaAttesa, const Richiesta& richiesta);
// What an exchange takes from the bytes that came so far, with no port: the
// first frame among them that is the reply of lunghezzaAttesa bytes to the
// request (as InviaRicevi tells it) or the unit's exception reply; TempoScaduto
// (no frame) when there is none. `inizio` gets the offset of the frame taken.
EsitoScambio CercaRisposta(const QByteArray& arrivati, const Richiesta& richiesta, uint8_t lunghezzaAttesa,
                           qsizetype& inizio);
// The CRC of the first `lunghezza` bytes of RispostaComunicazione.
bool VerificaRisposta(uint8_t lunghezza);

