#include "platform/seriale.h"

#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

// The kernel's own terminal interface (termios2), which alone carries a free
// baud rate. It cannot share a translation unit with <termios.h> (and the model
// sources are also compiled as one), so the port is driven through these
// ioctls only.
#include <asm/termbits.h>
#include <linux/serial.h>
#include <sys/ioctl.h>

namespace {

using namespace std::chrono;

// The speed code of a standard rate; 0 for any other rate.
unsigned CodiceVelocita(int baud) {
    switch (baud) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 500000: return B500000;
    case 576000: return B576000;
    case 921600: return B921600;
    case 1000000: return B1000000;
    case 1152000: return B1152000;
    case 1500000: return B1500000;
    case 2000000: return B2000000;
    case 2500000: return B2500000;
    case 3000000: return B3000000;
    case 3500000: return B3500000;
    case 4000000: return B4000000;
    default: return 0;
    }
}

// The errors of a device that is no longer there (an adapter unplugged, the
// other end of a pseudo-terminal closed).
bool DispositivoAndato(int errore) { return errore == EIO || errore == ENODEV || errore == ENXIO; }

constexpr short SEGNALI_PERDITA = POLLHUP | POLLERR | POLLNVAL;

// Adapters that batch received bytes (USB ones) hand each byte over at once
// where the driver allows it; a driver that refuses keeps its own timing.
void BassaLatenza(int fd) {
    serial_struct s{};
    if (ioctl(fd, TIOCGSERIAL, &s) != 0 || (s.flags & ASYNC_LOW_LATENCY)) return;
    s.flags |= ASYNC_LOW_LATENCY;
    ioctl(fd, TIOCSSERIAL, &s);
}

bool NumeroIntero(const QString& testo, int& valore) {
    const QString t = testo.trimmed();
    if (t.isEmpty() || t.size() > 7) return false;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > '9') return false;
    valore = t.toInt();
    return true;
}

timespec Intervallo(nanoseconds durata) {
    if (durata < nanoseconds::zero()) durata = nanoseconds::zero();
    timespec ts;
    ts.tv_sec = static_cast<time_t>(duration_cast<seconds>(durata).count());
    ts.tv_nsec = static_cast<long>((durata - seconds(ts.tv_sec)).count());
    return ts;
}

// Sleeps until the deadline (no descriptor to watch).
void DormiFinoA(OrologioMonotono::time_point scadenza) {
    for (;;) {
        const auto resto = scadenza - OrologioMonotono::now();
        if (resto <= nanoseconds::zero()) return;
        const timespec ts = Intervallo(duration_cast<nanoseconds>(resto));
        ppoll(nullptr, 0, &ts, nullptr);
    }
}

}  // namespace

QStringList DividiImpostazioniLinea(const QString& testo) {
    const qsizetype v1 = testo.indexOf(QLatin1Char(','));
    const qsizetype v2 = v1 < 0 ? -1 : testo.indexOf(QLatin1Char(','), v1 + 1);
    const qsizetype v3 = v2 < 0 ? -1 : testo.indexOf(QLatin1Char(','), v2 + 1);
    if (v3 < 0) return {};
    return {testo.left(v1), testo.mid(v1 + 1, v2 - v1 - 1), testo.mid(v2 + 1, v3 - v2 - 1), testo.mid(v3 + 1)};
}

bool InterpretaImpostazioniLinea(const QString& testo, ImpostazioniLinea& esito) {
    const QStringList campi = DividiImpostazioniLinea(testo);
    if (campi.size() != 4) return false;
    ImpostazioniLinea l;
    l.testo = testo;
    if (!NumeroIntero(campi[0], l.baud) || l.baud <= 0) return false;
    const QString p = campi[1].trimmed().toUpper();
    if (p.size() != 1 || !QStringLiteral("NEOMS").contains(p)) return false;
    l.parita = p[0].toLatin1();
    if (!NumeroIntero(campi[2], l.bitDati) || l.bitDati < 5 || l.bitDati > 8) return false;
    if (!NumeroIntero(campi[3], l.bitStop) || (l.bitStop != 1 && l.bitStop != 2)) return false;
    esito = l;
    return true;
}

PortaSeriale::~PortaSeriale() { ChiudiDispositivo(); }

QString PortaSeriale::Dispositivo(int numeroPorta) {
    const QByteArray variabile = "SUPERVISORE_COM" + QByteArray::number(numeroPorta);
    const QByteArray valore = qgetenv(variabile.constData());
    if (!valore.isEmpty()) return QString::fromLocal8Bit(valore);
    return QStringLiteral("/dev/ttyS%1").arg(numeroPorta - 1);
}

bool PortaSeriale::setCommPort(int numeroPorta) {
    if (PortOpen() || numeroPorta < 1 || numeroPorta > 255) return false;
    porta_ = numeroPorta;
    return true;
}

bool PortaSeriale::setSettings(const QString& testo) {
    ImpostazioniLinea linea;
    return InterpretaImpostazioniLinea(testo, linea) && setSettings(linea);
}

bool PortaSeriale::setSettings(const ImpostazioniLinea& linea) {
    // A device being opened again takes them when it comes back.
    if (fd_ >= 0 && !Configura(fd_, linea)) return false;
    linea_ = linea;
    return true;
}

bool PortaSeriale::Configura(int fd, const ImpostazioniLinea& linea) {
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    // Raw bytes: no line editing, echo, signals, translation or flow control.
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CBAUD | CIBAUD);
    t.c_cflag |= CLOCAL | CREAD;
    switch (linea.bitDati) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
    }
    switch (linea.parita) {
    case 'E': t.c_cflag |= PARENB; break;
    case 'O': t.c_cflag |= PARENB | PARODD; break;
    case 'M': t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 'S': t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (linea.bitStop == 2) t.c_cflag |= CSTOPB;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    // A standard rate goes by its speed code, any other as a free rate; the
    // input speed follows the output one (no CIBAUD).
    const unsigned codice = CodiceVelocita(linea.baud);
    t.c_cflag |= codice ? codice : BOTHER;
    t.c_ispeed = t.c_ospeed = static_cast<speed_t>(linea.baud);
    return ioctl(fd, TCSETS2, &t) == 0;
}

int PortaSeriale::ApriDispositivo() {
    const QByteArray percorso = Dispositivo(porta_).toLocal8Bit();
    const int fd = ::open(percorso.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // EBUSY: another program holds the terminal in exclusive mode.
        errore_ = errno == EBUSY ? ErrorePorta::InUso : errno == EISDIR ? ErrorePorta::NonSeriale : ErrorePorta::Mancante;
        return -1;
    }
    const auto rifiuta = [&](ErrorePorta errore) {
        ::close(fd);
        errore_ = errore;
        return -1;
    };
    if (!isatty(fd)) return rifiuta(ErrorePorta::NonSeriale);
    // The advisory lock shuts out every other program that locks its serial
    // devices (this station too); the exclusive mode shuts out those that only
    // open them. A terminal already in exclusive mode is another's.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        return rifiuta(errno == EWOULDBLOCK ? ErrorePorta::InUso : ErrorePorta::Mancante);
    int esclusiva = 0;
    if (ioctl(fd, TIOCGEXCL, &esclusiva) == 0 && esclusiva) return rifiuta(ErrorePorta::InUso);
    ioctl(fd, TIOCEXCL);
    BassaLatenza(fd);
    if (!Configura(fd, linea_)) {
        ioctl(fd, TIOCNXCL);
        return rifiuta(ErrorePorta::Impostazioni);
    }
    ioctl(fd, TCFLSH, TCIOFLUSH);
    errore_ = ErrorePorta::Nessuno;
    dispositivo_ = QString::fromLocal8Bit(percorso);
    return fd;
}

void PortaSeriale::ChiudiDispositivo() {
    if (fd_ < 0) return;
    // The exclusive mode outlives this descriptor while anyone else has the
    // terminal open: give it back first. The lock goes with the descriptor.
    ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

bool PortaSeriale::setPortOpen(bool apri) {
    if (!apri) {
        if (!aperta_) return false;
        // What the driver holds has been received: it is kept to take.
        Raccogli();
        ChiudiDispositivo();
        aperta_ = false;
        return true;
    }
    if (aperta_) return false;
    aperta_ = true;
    if (!Raggiungibile()) aperta_ = false;
    return aperta_;
}

bool PortaSeriale::Raggiungibile() {
    if (fd_ >= 0) return true;
    if (!aperta_) return false;
    const QString prima = dispositivo_;
    const int fd = ApriDispositivo();
    if (fd < 0) return false;
    fd_ = fd;
    ++aperture_;
    // Bytes received on another line are none of this one's.
    if (dispositivo_ != prima) ricevuti_.clear();
    ultimaAttivita_ = OrologioMonotono::time_point{};
    return true;
}

void PortaSeriale::Perdi() {
    // What the driver still holds came before the device went: it is kept to
    // take, as at a close. A read that fails as the device goes has closed it
    // already.
    Raccogli();
    ChiudiDispositivo();
    errore_ = ErrorePorta::Persa;
}

int PortaSeriale::Raccogli() {
    if (fd_ < 0) return 0;
    int mossi = 0;
    char blocco[1024];
    for (;;) {
        const ssize_t n = ::read(fd_, blocco, sizeof blocco);
        if (n > 0) {
            ricevuti_.append(blocco, static_cast<qsizetype>(n));
            mossi += static_cast<int>(n);
            if (static_cast<size_t>(n) < sizeof blocco) break;  // the driver is empty now
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Nothing more: EAGAIN, an error, or 0, which a raw terminal with
        // nothing to give reads and so does a hung-up one; a poll that does
        // not wait tells them apart. Nothing more comes from a device gone.
        bool andato = n < 0 && DispositivoAndato(errno);
        if (n == 0) {
            pollfd p{fd_, POLLIN, 0};
            andato = poll(&p, 1, 0) > 0 && (p.revents & SEGNALI_PERDITA);
        }
        if (andato) {
            ChiudiDispositivo();
            errore_ = ErrorePorta::Persa;
        }
        break;
    }
    if (mossi > 0) ultimaAttivita_ = OrologioMonotono::now();
    return mossi;
}

int PortaSeriale::InBufferCount() {
    if (!aperta_) return -1;
    Raccogli();
    return static_cast<int>(ricevuti_.size());
}

QByteArray PortaSeriale::Input() {
    Raccogli();
    return Preleva();
}

QByteArray PortaSeriale::Preleva() {
    QByteArray tutto;
    tutto.swap(ricevuti_);
    return tutto;
}

bool PortaSeriale::SvuotaIngresso() {
    if (!aperta_) return false;
    if (fd_ >= 0 && ioctl(fd_, TCFLSH, TCIFLUSH) != 0 && DispositivoAndato(errno)) Perdi();
    ricevuti_.clear();
    return true;
}

bool PortaSeriale::Output(const QByteArray& dati) {
    if (!Raggiungibile()) return false;
    qsizetype scritti = 0;
    while (scritti < dati.size()) {
        const ssize_t n = ::write(fd_, dati.constData() + scritti, static_cast<size_t>(dati.size() - scritti));
        if (n > 0) {
            scritti += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{fd_, POLLOUT, 0};
            const int r = poll(&p, 1, 1000);
            if (r > 0 && !(p.revents & SEGNALI_PERDITA)) continue;
            if (r > 0) Perdi();
            return false;
        }
        if (n < 0 && DispositivoAndato(errno)) Perdi();
        return false;
    }
    // The line is busy until the last character has gone out.
    ultimaAttivita_ = OrologioMonotono::now() + TempoCarattere() * dati.size();
    return true;
}

bool PortaSeriale::AttendiDati(OrologioMonotono::time_point scadenza) {
    Raggiungibile();  // not reached: the loop sleeps out the wait
    for (;;) {
        if (fd_ < 0) {
            DormiFinoA(scadenza);
            return false;
        }
        const auto resto = scadenza - OrologioMonotono::now();
        if (resto <= nanoseconds::zero()) return Raccogli() > 0;
        pollfd p{fd_, POLLIN, 0};
        const timespec ts = Intervallo(duration_cast<nanoseconds>(resto));
        const int r = ppoll(&p, 1, &ts, nullptr);
        if (r < 0) {
            if (errno == EINTR) continue;
            DormiFinoA(scadenza);
            return false;
        }
        if (r == 0) return false;
        if (Raccogli() > 0) return true;
        // The device went away: nothing will arrive before the deadline, and
        // the next send or wait opens it again.
        if (p.revents & SEGNALI_PERDITA) Perdi();
    }
}

bool PortaSeriale::AttendiSilenzio(std::chrono::nanoseconds silenzio, std::chrono::nanoseconds pazienza) {
    if (!Raggiungibile()) return true;
    Raccogli();
    // The gap after the line's last activity is always kept; others' bytes may
    // push it back for at most `pazienza` more.
    const auto limite = std::max(OrologioMonotono::now(), ultimaAttivita_) + silenzio + pazienza;
    for (;;) {
        const auto libera = ultimaAttivita_ + silenzio;
        const auto ora = OrologioMonotono::now();
        if (ora >= libera) return true;
        if (ora >= limite) return false;
        // Wait out the rest of the gap; a byte arriving meanwhile starts it again.
        // What came is kept for the caller, its last bytes only: a reply is
        // a few bytes long, and a line flooded for the whole patience must
        // not grow the buffer without end.
        if (AttendiDati(std::min(libera, limite)) && ricevuti_.size() > TENUTI_NEL_SILENZIO)
            ricevuti_.remove(0, ricevuti_.size() - TENUTI_NEL_SILENZIO);
    }
}

std::chrono::nanoseconds PortaSeriale::TempoCarattere() const {
    const int bit = 1 + linea_.bitDati + (linea_.parita == 'N' ? 0 : 1) + linea_.bitStop;
    return nanoseconds(static_cast<long long>(bit) * 1'000'000'000LL / linea_.baud);
}
