#include "settings/file_tracce.h"

#include "platform/grafico_trend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/codepage.h"
#include "platform/percorsi.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDate GIORNO_ZERO_OLE(1899, 12, 30);
constexpr qint64 MS_AL_GIORNO_OLE = 86400000;

template <typename U>
void ScriviLeTracce(char* destinazione, U valore) {
    qToLittleEndian<U>(valore, destinazione);
}

template <typename U>
U LeggiLeTracce(const char* sorgente) {
    return qFromLittleEndian<U>(sorgente);
}

// A file descriptor closed when it goes.
class DescrittoreTracce {
public:
    explicit DescrittoreTracce(int fd) : fd_(fd) {}
    ~DescrittoreTracce() {
        if (fd_ >= 0) ::close(fd_);
    }
    DescrittoreTracce(const DescrittoreTracce&) = delete;
    DescrittoreTracce& operator=(const DescrittoreTracce&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Reads up to n bytes at an offset; the count read, or -1 on an error.
qint64 LeggiTracceDa(int fd, char* dove, qint64 n, qint64 posizione) {
    qint64 letti = 0;
    while (letti < n) {
        const ssize_t r = ::pread(fd, dove + letti, static_cast<size_t>(n - letti), posizione + letti);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        letti += r;
    }
    return letti;
}

bool ScriviTracceDa(int fd, const char* dati, qint64 n, qint64 posizione) {
    qint64 scritti = 0;
    while (scritti < n) {
        const ssize_t w = ::pwrite(fd, dati + scritti, static_cast<size_t>(n - scritti), posizione + scritti);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        scritti += w;
    }
    return true;
}

// Reads and decodes the header of an open file of the given size: the first
// 16 bytes give H, then the bytes up to H (as many as the file has).
EsitoIntestazione LeggiIntestazioneDa(int fd, qint64 dimensione, IntestazioneTracce& intestazione, bool& errore) {
    char testa[LUNGHEZZA_MINIMA_INTESTAZIONE];
    qint64 letti = LeggiTracceDa(fd, testa, std::min<qint64>(dimensione, sizeof testa), 0);
    errore = letti < 0;
    if (errore) return EsitoIntestazione::Corta;
    const qint64 H = letti >= 2 ? LeggiLeTracce<qint16>(testa) : 0;
    if (H <= letti) return DecodificaIntestazione(testa, letti, intestazione);
    QByteArray tutta(std::min(dimensione, H), Qt::Uninitialized);
    letti = LeggiTracceDa(fd, tutta.data(), tutta.size(), 0);
    errore = letti < 0;
    if (errore) return EsitoIntestazione::Corta;
    return DecodificaIntestazione(tutta.constData(), letti, intestazione);
}

// The path to use: the name as given when it exists, else the one entry that
// matches it without regard to case, else the name as given.
QString PercorsoTracce(const QString& percorso) {
    return QFileInfo::exists(percorso) ? percorso : RisolviMaiuscole(percorso);
}

// A fresh file with just the header, in place of whatever had the name: the
// header goes to a temporary file in the same folder, reaches the disk, and is
// renamed over the name, so the name always holds a whole header or what it
// held before. A missing folder is made again.
bool CreaFileTracce(const QString& percorso, const QStringList& etichette) {
    const QFileInfo info(percorso);
    const QString cartella = info.absolutePath();
    if (!QFileInfo::exists(cartella) && !QDir().mkpath(cartella)) return false;
    const QString temporaneo = cartella + "/." + info.fileName() + "." + QString::number(::getpid()) + ".tmp";
    const QByteArray nomeTemporaneo = QFile::encodeName(temporaneo);
    const QByteArray intestazione = CodificaIntestazione(etichette);
    bool ok = false;
    {
        DescrittoreTracce f(::open(nomeTemporaneo.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        if (f.fd() < 0) return false;
        ok = ScriviTracceDa(f.fd(), intestazione.constData(), intestazione.size(), 0) && ::fsync(f.fd()) == 0;
    }
    if (ok) ok = ::rename(nomeTemporaneo.constData(), QFile::encodeName(percorso).constData()) == 0;
    if (!ok) ::unlink(nomeTemporaneo.constData());
    return ok;
}

// Moves a file aside as "<name>.guasto<k>", the first k whose name is free; an
// existing file is never replaced.
bool MettiDaParteFileTracce(const QString& percorso) {
    const QByteArray da = QFile::encodeName(percorso);
    for (int k = 1; k < 1000; ++k) {
        const QByteArray a = QFile::encodeName(percorso + ".guasto" + QString::number(k));
        if (::renameat2(AT_FDCWD, da.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) == 0) return true;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return false;
        // A file system without the no-replace rename: look first.
        if (QFileInfo::exists(QFile::decodeName(a))) continue;
        return ::rename(da.constData(), a.constData()) == 0;
    }
    return false;
}

}  // namespace

double DataOle(const QDateTime& momento) {
    const qint64 giorni = GIORNO_ZERO_OLE.daysTo(momento.date());
    const double frazione = static_cast<double>(momento.time().msecsSinceStartOfDay()) / MS_AL_GIORNO_OLE;
    return giorni >= 0 ? static_cast<double>(giorni) + frazione : static_cast<double>(giorni) - frazione;
}

// The chart reads the same day numbers: one conversion serves both.
QDateTime DaDataOle(double data) { return DataGiornoGrafico(data); }

QString NomeFileTracce(const QDate& giorno) { return giorno.toString(QStringLiteral("yyMMdd")) + ".trk"; }

QByteArray CodificaIntestazione(const QStringList& etichette) {
    const int T = static_cast<int>(std::min<qsizetype>(etichette.size(), MASSIMO_TRACCE));
    QByteArray etichetteByte;
    for (int i = 0; i < T; ++i) {
        QByteArray e = ACp1252(etichette[i]);
        e.replace('\t', ' ');
        e.truncate(LUNGHEZZA_MASSIMA_ETICHETTA);
        etichetteByte += '\t';
        etichetteByte += e;
    }
    etichetteByte += '\t';
    QByteArray intestazione(15, '\0');
    ScriviLeTracce<qint16>(intestazione.data(), static_cast<qint16>(15 + etichetteByte.size()));
    ScriviLeTracce<qint32>(intestazione.data() + 2, 0);
    ScriviLeTracce<qint16>(intestazione.data() + 6, static_cast<qint16>(T));
    std::memcpy(intestazione.data() + 8, VERSIONE_FILE_TRACCE, 7);
    return intestazione + etichetteByte;
}

QByteArray CodificaCampione(double data, const std::vector<float>& valori, int T) {
    QByteArray campione(8 + 4 * qsizetype(T), Qt::Uninitialized);
    char* p = campione.data();
    quint64 d = 0;
    std::memcpy(&d, &data, 8);
    ScriviLeTracce<quint64>(p, d);
    for (int i = 0; i < T; ++i) {
        const float v = static_cast<size_t>(i) < valori.size() ? valori[static_cast<size_t>(i)] : NESSUN_VALORE_TRACCIA;
        quint32 u = 0;
        std::memcpy(&u, &v, 4);
        ScriviLeTracce<quint32>(p + 8 + 4 * i, u);
    }
    return campione;
}

// The bytes present must be the start of a valid header: any field that is
// there and wrong makes the header broken; all right but incomplete, short.
EsitoIntestazione DecodificaIntestazione(const char* dati, qint64 lunghezza, IntestazioneTracce& intestazione) {
    if (lunghezza < 2) return EsitoIntestazione::Corta;
    const qint16 H = LeggiLeTracce<qint16>(dati);
    if (H < LUNGHEZZA_MINIMA_INTESTAZIONE) return EsitoIntestazione::Guasta;
    if (lunghezza < 8) return EsitoIntestazione::Corta;
    const qint16 T = LeggiLeTracce<qint16>(dati + 6);
    if (T < 0 || T > MASSIMO_TRACCE) return EsitoIntestazione::Guasta;
    const qint64 versione = std::min<qint64>(lunghezza, 15) - 8;
    if (std::memcmp(dati + 8, VERSIONE_FILE_TRACCE, static_cast<size_t>(versione)) != 0) return EsitoIntestazione::Guasta;
    if (lunghezza > 15 && dati[15] != '\t') return EsitoIntestazione::Guasta;
    // The labels: a TAB before each and one after the last, the last byte of
    // the header. A last label that lacks only its closing TAB (a TAB before
    // each label, none after, the last label not empty) ends at H: the records
    // still lie where H says.
    const qint64 fine = std::min<qint64>(lunghezza, H);
    int tab = 0;
    for (qint64 i = 15; i < fine; ++i)
        if (dati[i] == '\t') ++tab;
    if (lunghezza < H) return tab <= T ? EsitoIntestazione::Corta : EsitoIntestazione::Guasta;
    const bool ultimaAperta = tab == T && dati[H - 1] != '\t';
    if (!ultimaAperta && (tab != T + 1 || dati[H - 1] != '\t')) return EsitoIntestazione::Guasta;

    intestazione.H = H;
    intestazione.N = LeggiLeTracce<qint32>(dati + 2);
    intestazione.T = T;
    intestazione.Etichette.clear();
    qint64 inizio = 16;
    for (qint64 i = 16; i < H; ++i) {
        if (dati[i] != '\t') continue;
        intestazione.Etichette << DaCp1252(QByteArray(dati + inizio, i - inizio));
        inizio = i + 1;
    }
    if (ultimaAperta) intestazione.Etichette << DaCp1252(QByteArray(dati + inizio, H - inizio));
    return EsitoIntestazione::Valida;
}

namespace {
// The pages of a large buffer made ready in one call before the file is read
// into it, rather than one fault at a time as the read first touches them
// (a day file is tens of megabytes). Where the system cannot, the read
// touches them as usual.
void PreparaMemoria(QByteArray& b) {
#ifdef MADV_POPULATE_WRITE
    const long pagina = ::sysconf(_SC_PAGESIZE);
    if (pagina <= 0 || b.size() < 16 * pagina) return;
    const auto inizio = (reinterpret_cast<quintptr>(b.data()) + quintptr(pagina) - 1) & ~quintptr(pagina - 1);
    const auto fine = (reinterpret_cast<quintptr>(b.data()) + quintptr(b.size())) & ~quintptr(pagina - 1);
    if (fine > inizio) ::madvise(reinterpret_cast<void*>(inizio), fine - inizio, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(b);
#endif
}
}  // namespace

EsitoLetturaTracce LeggiFileTracce(const QString& percorso, ContenutoTracce& contenuto) {
    contenuto = ContenutoTracce{};
    DescrittoreTracce f(::open(QFile::encodeName(PercorsoTracce(percorso)).constData(), O_RDONLY | O_CLOEXEC));
    if (f.fd() < 0) return errno == ENOENT || errno == ENOTDIR ? EsitoLetturaTracce::Manca : EsitoLetturaTracce::Illeggibile;
    struct stat st {};
    if (::fstat(f.fd(), &st) != 0) return EsitoLetturaTracce::Illeggibile;
    QByteArray dati(st.st_size, Qt::Uninitialized);
    PreparaMemoria(dati);
    const qint64 letti = LeggiTracceDa(f.fd(), dati.data(), dati.size(), 0);
    if (letti < 0) return EsitoLetturaTracce::Illeggibile;
    dati.truncate(letti);  // a file cut while it was read
    return DecodificaFileTracce(std::move(dati), contenuto);
}

EsitoLetturaTracce DecodificaFileTracce(QByteArray dati, ContenutoTracce& contenuto) {
    contenuto = ContenutoTracce{};
    switch (DecodificaIntestazione(dati.constData(), dati.size(), contenuto.Intestazione)) {
    case EsitoIntestazione::Corta: return EsitoLetturaTracce::Corta;
    case EsitoIntestazione::Guasta: return EsitoLetturaTracce::Guasta;
    case EsitoIntestazione::Valida: break;
    }
    const IntestazioneTracce& h = contenuto.Intestazione;
    const qint64 r = h.LunghezzaCampione();
    const qint64 interi = (dati.size() - h.H) / r;
    // The records without a copy: the header is dropped from the front of the
    // bytes (Qt moves the start of an unshared array), the partial record at
    // the end cut off.
    dati.remove(0, h.H);
    dati.truncate(interi * r);
    contenuto.Campioni = std::move(dati);
    return EsitoLetturaTracce::Letto;
}

EsitoAccodamento AccodaCampioneTracce(const QString& percorsoDato, const QStringList& etichette, double data,
                                      const std::vector<float>& valori) {
    const QString percorso = PercorsoTracce(percorsoDato);
    const QByteArray nome = QFile::encodeName(percorso);
    EsitoAccodamento esito = EsitoAccodamento::Accodato;
    // At most: make the file, then append to it.
    for (int tentativo = 0; tentativo < 3; ++tentativo) {
        DescrittoreTracce f(::open(nome.constData(), O_RDWR | O_CLOEXEC));
        if (f.fd() < 0) {
            if (errno != ENOENT || !CreaFileTracce(percorso, etichette)) return EsitoAccodamento::Fallito;
            esito = EsitoAccodamento::Creato;
            continue;
        }
        struct stat st {};
        if (::fstat(f.fd(), &st) != 0) return EsitoAccodamento::Fallito;
        IntestazioneTracce h;
        bool errore = false;
        const EsitoIntestazione e = LeggiIntestazioneDa(f.fd(), st.st_size, h, errore);
        if (errore) return EsitoAccodamento::Fallito;
        switch (e) {
        case EsitoIntestazione::Corta:
            // Shorter than its header: it holds no record; a fresh header replaces it.
            if (!CreaFileTracce(percorso, etichette)) return EsitoAccodamento::Fallito;
            esito = EsitoAccodamento::Rifatto;
            continue;
        case EsitoIntestazione::Guasta:
            if (!MettiDaParteFileTracce(percorso) || !CreaFileTracce(percorso, etichette)) return EsitoAccodamento::Fallito;
            esito = EsitoAccodamento::GuastoMessoDaParte;
            continue;
        case EsitoIntestazione::Valida: break;
        }
        // The record goes right after the last whole one (over a partial one),
        // written in full; only then N counts it.
        const qint64 r = h.LunghezzaCampione();
        const qint64 interi = (st.st_size - h.H) / r;
        const QByteArray campione = CodificaCampione(data, valori, h.T);
        if (interi >= INT32_MAX || !ScriviTracceDa(f.fd(), campione.constData(), r, h.H + interi * r))
            return EsitoAccodamento::Fallito;
        char n[4];
        ScriviLeTracce<qint32>(n, static_cast<qint32>(interi + 1));
        if (::pwrite(f.fd(), n, 4, 2) != 4) return EsitoAccodamento::Fallito;
        return esito;
    }
    return EsitoAccodamento::Fallito;
}
