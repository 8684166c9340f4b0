#include "platform/seriale.h"

#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace std::chrono;

speed_t Velocita(int baud) {
    switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B0;
    }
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
    if (!NumeroIntero(campi[0], l.baud) || Velocita(l.baud) == B0) return false;
    const QString p = campi[1].trimmed().toUpper();
    if (p.size() != 1 || !QStringLiteral("NEOMS").contains(p)) return false;
    l.parita = p[0].toLatin1();
    if (!NumeroIntero(campi[2], l.bitDati) || l.bitDati < 5 || l.bitDati > 8) return false;
    if (!NumeroIntero(campi[3], l.bitStop) || (l.bitStop != 1 && l.bitStop != 2)) return false;
    esito = l;
    return true;
}

PortaSeriale::~PortaSeriale() {
    if (fd_ >= 0) ::close(fd_);
}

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
    if (PortOpen() && !Configura(fd_, linea)) return false;
    linea_ = linea;
    return true;
}

bool PortaSeriale::Configura(int fd, const ImpostazioniLinea& linea) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return false;
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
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
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const speed_t v = Velocita(linea.baud);
    if (cfsetispeed(&t, v) != 0 || cfsetospeed(&t, v) != 0) return false;
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

bool PortaSeriale::setPortOpen(bool apri) {
    if (!apri) {
        if (fd_ < 0) return false;
        ::close(fd_);
        fd_ = -1;
        ricevuti_.clear();
        return true;
    }
    if (fd_ >= 0) return false;
    const QByteArray percorso = Dispositivo(porta_).toLocal8Bit();
    const int fd = ::open(percorso.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    if (!isatty(fd) || !Configura(fd, linea_)) {
        ::close(fd);
        return false;
    }
    tcflush(fd, TCIOFLUSH);
    fd_ = fd;
    ricevuti_.clear();
    ultimaAttivita_ = OrologioMonotono::time_point{};
    return true;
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
        break;  // nothing more (EAGAIN), end of line or an error
    }
    if (mossi > 0) ultimaAttivita_ = OrologioMonotono::now();
    return mossi;
}

int PortaSeriale::InBufferCount() {
    if (fd_ < 0) return -1;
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
    if (fd_ < 0) return false;
    tcflush(fd_, TCIFLUSH);
    ricevuti_.clear();
    return true;
}

bool PortaSeriale::Output(const QByteArray& dati) {
    if (fd_ < 0) return false;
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
            if (poll(&p, 1, 1000) > 0 && !(p.revents & (POLLERR | POLLHUP))) continue;
        }
        return false;
    }
    // The line is busy until the last character has gone out.
    ultimaAttivita_ = OrologioMonotono::now() + TempoCarattere() * dati.size();
    return true;
}

bool PortaSeriale::AttendiDati(OrologioMonotono::time_point scadenza) {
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
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
            // The other end of the line is gone: nothing will arrive.
            DormiFinoA(scadenza);
            return false;
        }
    }
}

bool PortaSeriale::AttendiSilenzio(std::chrono::nanoseconds silenzio, std::chrono::nanoseconds pazienza) {
    if (fd_ < 0) return true;
    Raccogli();
    ricevuti_.clear();
    // The gap after the line's last activity is always kept; others' bytes may
    // push it back for at most `pazienza` more.
    const auto limite = std::max(OrologioMonotono::now(), ultimaAttivita_) + silenzio + pazienza;
    for (;;) {
        const auto libera = ultimaAttivita_ + silenzio;
        const auto ora = OrologioMonotono::now();
        if (ora >= libera) return true;
        if (ora >= limite) return false;
        // Wait out the rest of the gap; a byte arriving meanwhile starts it again.
        if (AttendiDati(std::min(libera, limite))) ricevuti_.clear();
    }
}

std::chrono::nanoseconds PortaSeriale::TempoCarattere() const {
    const int bit = 1 + linea_.bitDati + (linea_.parita == 'N' ? 0 : 1) + linea_.bitStop;
    return nanoseconds(static_cast<long long>(bit) * 1'000'000'000LL / linea_.baud);
}
