#pragma once
// The serial port of the station over the Linux terminal interface, with the
// members of the serial control it replaces: port number, line settings, open
// and close, the count of received bytes, send, take all and purge. Port n is
// the device named by the environment variable SUPERVISORE_COMn, else
// /dev/ttyS<n-1>.
//
// The port is the station's alone: opening takes the device exclusively (an
// advisory lock on it and the terminal's exclusive mode), and a device another
// program holds is not opened. Any whole baud rate is set: the standard ones
// with their speed code, the others as a free rate. USB adapters are asked to
// hand over each byte at once (low latency) where their driver allows it.
//
// A device that goes away while open (a USB adapter unplugged) is closed, and
// the port keeps counting as open: the next wait or send opens the same device
// again with the same settings, so reading goes on once it is back.
//
// Waits block on the descriptor with poll against the monotonic clock: they
// never spin and never let other events in.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>

using OrologioMonotono = std::chrono::steady_clock;

// A line settings text "baud,parity,data bits,stop bits" ("9600,N,8,1").
struct ImpostazioniLinea {
    int baud = 9600;     // any whole rate above 0
    char parita = 'N';   // N, E, O, M or S
    int bitDati = 8;     // 5 to 8
    int bitStop = 1;     // 1 or 2
    QString testo = QStringLiteral("9600,N,8,1");  // as it was given
};
// The four fields of a line settings text, cut at its first three commas (the
// last field keeps whatever follows); empty when there are fewer than three.
QStringList DividiImpostazioniLinea(const QString& testo);
// False when the text is not four valid fields (blanks around a field and the
// case of the parity letter do not matter).
bool InterpretaImpostazioniLinea(const QString& testo, ImpostazioniLinea& esito);

// Why the port did not open, or was lost, the last time.
enum class ErrorePorta {
    Nessuno,
    Mancante,      // no such device, or it cannot be opened
    InUso,         // another program holds it
    NonSeriale,    // the name is not a serial device (a file, a folder)
    Impostazioni,  // the device refused the line settings
    Persa,         // the device went away while open
};

class PortaSeriale {
public:
    PortaSeriale() = default;
    ~PortaSeriale();
    PortaSeriale(const PortaSeriale&) = delete;
    PortaSeriale& operator=(const PortaSeriale&) = delete;

    // The device of port n.
    static QString Dispositivo(int numeroPorta);

    int CommPort() const { return porta_; }
    // Refused (false) while the port is open or outside 1 to 255.
    bool setCommPort(int numeroPorta);

    const QString& Settings() const { return linea_.testo; }
    // Applies at once to an open port (to a device that went away, when it is
    // opened again). An invalid text answers false and changes nothing.
    bool setSettings(const QString& testo);
    bool setSettings(const ImpostazioniLinea& linea);

    // True from a successful open to the close, also while a device that went
    // away is being opened again.
    bool PortOpen() const { return aperta_; }
    // Opens (true) or closes (false) the port; false when the device cannot be
    // opened or configured, is held by another program, or the port is already
    // in the state asked.
    bool setPortOpen(bool apri);
    // True while the device is reached (open and not lost).
    bool Collegata() const { return fd_ >= 0; }
    // On a port the station wants open whose device is not reached: one
    // attempt to open it. True when the device is reached.
    bool Raggiungibile();
    // The device the port opened last (empty before the first open): the
    // line its requests went out on, and its units' replies come back on.
    const QString& DispositivoAperto() const { return dispositivo_; }
    // How many times a device has been opened (a port opened, or a lost device
    // opened again): bytes that came between two openings may be lost.
    uint64_t Aperture() const { return aperture_; }
    // Why the last open failed or the device was lost; Nessuno after a
    // successful open.
    ErrorePorta UltimoErrore() const { return errore_; }
    bool InUso() const { return errore_ == ErrorePorta::InUso; }

    // Bytes received and not yet taken; -1 on a closed port. Those received
    // before a close, or before the device went away (also those the driver
    // still held), are kept to take until a device other than the last one is
    // opened.
    int InBufferCount();
    // Takes every byte received so far.
    QByteArray Input();
    // Takes the bytes already moved out of the driver (by AttendiDati), without
    // asking the driver again.
    QByteArray Preleva();
    // Drops every byte received so far, also those still in the driver.
    bool SvuotaIngresso();

    // The send and the waits first make one attempt to open again a device that
    // was lost; a device that goes away under them is closed for the next one.

    // Hands the bytes to the line; false on a closed port, a device not
    // reached or a failed write.
    bool Output(const QByteArray& dati);
    // Waits until a byte arrives that has not been taken yet, or until the
    // deadline: true when there is something to take. On a closed port, or a
    // device not reached or gone meanwhile, it sleeps until the deadline as for
    // a unit that does not answer.
    bool AttendiDati(OrologioMonotono::time_point scadenza);
    // Waits until the line has been silent for the given time since its last
    // activity (a byte received, or the end of the last frame sent): true
    // then. False when bytes kept coming for longer than `pazienza` beyond the
    // gap. True at once on a closed port or a device not reached. What arrived
    // is left to take (Preleva), its last TENUTI_NEL_SILENZIO bytes at most.
    bool AttendiSilenzio(std::chrono::nanoseconds silenzio, std::chrono::nanoseconds pazienza);
    static constexpr qsizetype TENUTI_NEL_SILENZIO = 512;
    // The time one character takes on the line at the current settings.
    std::chrono::nanoseconds TempoCarattere() const;

private:
    static bool Configura(int fd, const ImpostazioniLinea& linea);
    // Opens and configures the device of the port: its descriptor, or -1 with
    // errore_ set.
    int ApriDispositivo();
    // Gives the device back: its exclusive mode off, then closed.
    void ChiudiDispositivo();
    // The device went away: what the driver still holds is taken, the device
    // closed, and the port stays open for the next attempt.
    void Perdi();
    // Moves what the driver holds into the buffer; the number of bytes moved.
    // A device found gone (hung up) is closed.
    int Raccogli();

    int porta_ = 1;
    ImpostazioniLinea linea_;
    bool aperta_ = false;
    int fd_ = -1;
    QString dispositivo_;
    uint64_t aperture_ = 0;
    ErrorePorta errore_ = ErrorePorta::Nessuno;
    QByteArray ricevuti_;
    OrologioMonotono::time_point ultimaAttivita_{};
};
