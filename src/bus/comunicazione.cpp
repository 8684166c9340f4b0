#include "bus/comunicazione.h"

#include "platform/seriale.h"
#include "platform/stazione.h"

#include <QLoggingCategory>
#include <QTime>

#include <algorithm>
#include <chrono>

ComunicazioneMBusDati& ComunicazioneMBus() { return stazione().Parte<ComunicazioneMBusDati>(); }
ImpostazioniBusDati& ImpostazioniBus() { return stazione().Parte<ImpostazioniBusDati>(); }
bool& ModoSimulazione() { return ImpostazioniBus().ModoSimulazione; }

Q_LOGGING_CATEGORY(TracciaBus, "supervisore.bus", QtWarningMsg)

namespace {

using namespace std::chrono;

QString Esadecimale(const uint8_t* dati, size_t n) {
    return QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n)).toHex(' ').toUpper();
}

void Traccia(const char* verso, const QString& testo) {
    qCDebug(TracciaBus).noquote() << QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) << verso << testo;
}

// Why the bytes that came during an exchange were not a reply of the unit asked.
QString MotivoScarto(const QByteArray& arrivati, const Richiesta& richiesta, size_t lunghezza) {
    if (arrivati.isEmpty()) return QStringLiteral("nothing came");
    const auto* b = reinterpret_cast<const uint8_t*>(arrivati.constData());
    const qsizetype n = arrivati.size();
    bool indirizzo = false, funzione = false, completa = false;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (b[i] != richiesta[0]) continue;
        indirizzo = true;
        if ((b[i + 1] & 0x7F) != richiesta[1]) continue;
        funzione = true;
        if (n - i >= static_cast<qsizetype>(lunghezza)) completa = true;
    }
    if (!indirizzo) return QStringLiteral("no frame of unit %1 (another unit or stray bytes)").arg(richiesta[0]);
    if (!funzione) return QStringLiteral("another function code");
    if (!completa) return QStringLiteral("frame cut short (%1 bytes expected)").arg(lunghezza);
    return QStringLiteral("bad CRC or a frame that does not match the request");
}

bool CrcGiusto(const uint8_t* trama, size_t lunghezza) {
    if (lunghezza < 3) return false;
    const uint16_t crc = CRC16(trama, lunghezza - 2);
    return trama[lunghezza - 2] == (crc & 0xFF) && trama[lunghezza - 1] == (crc >> 8);
}

enum class Trovato { Niente, Risposta, Eccezione };

// Looks in what has arrived for the reply to the request: the unit's address
// and function code, for a read the byte count that fits the length, for a
// write the register echoed; the CRC must check. inizio is the offset of the
// frame found.
Trovato TrovaTrama(const QByteArray& arrivati, const Richiesta& richiesta, size_t lunghezza, qsizetype& inizio) {
    const auto* b = reinterpret_cast<const uint8_t*>(arrivati.constData());
    const qsizetype n = arrivati.size();
    const uint8_t fc = richiesta[1];
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (b[i] != richiesta[0]) continue;
        const qsizetype resto = n - i;
        if (b[i + 1] == fc && lunghezza >= 4 && resto >= static_cast<qsizetype>(lunghezza) && CrcGiusto(b + i, lunghezza)) {
            bool coerente = true;
            if (fc >= 1 && fc <= 4) coerente = b[i + 2] == lunghezza - 5;
            else if (fc == 5 || fc == 6 || fc == 8) coerente = b[i + 2] == richiesta[2] && b[i + 3] == richiesta[3];
            if (coerente) {
                inizio = i;
                return Trovato::Risposta;
            }
        }
        if (b[i + 1] == (fc | 0x80) && resto >= 5 && CrcGiusto(b + i, 5)) {
            inizio = i;
            return Trovato::Eccezione;
        }
    }
    return Trovato::Niente;
}

bool NumeroPorta(const QString& testo, int& numero) {
    const QString t = testo.trimmed();
    if (t.isEmpty() || t.size() > 3) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    numero = t.toInt();
    return numero >= 1 && numero <= 255;
}

}  // namespace

EsitoScambio CercaRisposta(const QByteArray& arrivati, const Richiesta& richiesta, uint8_t lunghezzaAttesa,
                           qsizetype& inizio) {
    EsitoScambio esito;
    const Trovato trovato = TrovaTrama(arrivati, richiesta, lunghezzaAttesa, inizio);
    if (trovato == Trovato::Niente) return esito;
    const bool risposta = trovato == Trovato::Risposta;
    esito.esito = risposta ? EsitoScambio::Esito::Risposta : EsitoScambio::Esito::Eccezione;
    const auto* b = reinterpret_cast<const uint8_t*>(arrivati.constData()) + inizio;
    esito.trama.assign(b, b + (risposta ? lunghezzaAttesa : 5));
    return esito;
}

nanoseconds IntervalloTraTrame() {
    const nanoseconds tre_e_mezzo = Seriale1().TempoCarattere() * 7 / 2;
    return std::max<nanoseconds>(tre_e_mezzo, microseconds(1750));
}

PortaSeriale& Seriale1() { return stazione().Parte<PortaSeriale>(); }

// The replies still due outlive a close: a unit on the line still answers
// what was sent before, and the next request on the same device awaits them
// (InviaRicevi).
bool ApriPorta(bool apri) { return Seriale1().setPortOpen(apri); }

bool ImpostaPortaSeriale(const QString& numeroPorta, const QString& impostazioni) {
    int numero = 0;
    ImpostazioniLinea linea;
    if (!NumeroPorta(numeroPorta, numero) || !InterpretaImpostazioniLinea(impostazioni, linea)) return false;
    PortaSeriale& porta = Seriale1();
    const bool aperta = porta.PortOpen();
    if (aperta && !porta.setPortOpen(false)) return false;
    if (!porta.setCommPort(numero) || !porta.setSettings(linea)) return false;
    if (aperta && !porta.setPortOpen(true)) return false;
    return true;
}

bool ImpostaPorta(const QString& numeroPorta, const QString& impostazioni) {
    return ImpostaPortaSeriale(numeroPorta, impostazioni);
}

QString LeggiImpostazioniPorta() { return Seriale1().Settings(); }

QString NomePorta() { return QStringLiteral("COM") + QString::number(Seriale1().CommPort()); }

void InizializzaComunicazione() {
    ComunicazioneMBus().TentativiComunicazione = 5;
    ComunicazioneMBus().TimeOutComunicazione = 0.3f;
    Seriale1().SvuotaIngresso();  // a closed port is no error here
}

bool ImpostaTentativi(int32_t tentativi) {
    if (tentativi < 1) return false;
    ComunicazioneMBus().TentativiComunicazione = tentativi;
    return true;
}

bool ImpostaTimeOut(int32_t millisecondi) {
    if (millisecondi < 0 || millisecondi > 10000) return false;
    ComunicazioneMBus().TimeOutComunicazione = static_cast<float>(millisecondi) / 1000.0f;
    return true;
}

namespace {
// The CRC-16 of Modbus (polynomial 0xA001 reflected, start 0xFFFF) one byte
// at a time: entry b is what the eight shifts of the bitwise computation do to
// a low byte b, made once when the program is built.
constexpr std::array<uint16_t, 256> TabellaCrc() {
    std::array<uint16_t, 256> tabella{};
    for (unsigned b = 0; b < 256; ++b) {
        uint16_t crc = static_cast<uint16_t>(b);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
        tabella[b] = crc;
    }
    return tabella;
}
constexpr std::array<uint16_t, 256> TABELLA_CRC = TabellaCrc();
}  // namespace

uint16_t CRC16(const uint8_t* dati, size_t lunghezza) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < lunghezza; ++i) crc = static_cast<uint16_t>((crc >> 8) ^ TABELLA_CRC[(crc ^ dati[i]) & 0xFF]);
    return crc;
}

Richiesta CreaRichiesta(int indirizzo, int fc, const std::array<uint8_t, 4>& dati) {
    Richiesta r{static_cast<uint8_t>(indirizzo & 0xFF), static_cast<uint8_t>(fc & 0xFF), dati[0], dati[1], dati[2], dati[3], 0, 0};
    const uint16_t crc = CRC16(r.data(), 6);
    r[6] = static_cast<uint8_t>(crc & 0xFF);
    r[7] = static_cast<uint8_t>(crc >> 8);
    return r;
}

std::chrono::steady_clock::time_point ComunicazioneMBusDati::RisposteDovute::Fino() const {
    if (inviate.empty()) return {};
    const nanoseconds limite = attesa * (std::max({tentativi, tentativiLinea, 1}) + 1);
    if (ritardo != nanoseconds::zero() || interrotte) return inviate.back() + limite;
    return std::max(inviate.back() + 2 * attesa, inviate.front() + limite);
}

SerieTentativi::SerieTentativi() : precedente_(ComunicazioneMBus().SerieAperta) {
    // Inside an open series (the recognition's tries of one read, each with
    // attempts of its own) the attempts belong to that series.
    if (precedente_ == 0) ComunicazioneMBus().SerieAperta = ++ComunicazioneMBus().UltimaSerie;
}

SerieTentativi::~SerieTentativi() { ComunicazioneMBus().SerieAperta = precedente_; }

namespace {

using Dovute = ComunicazioneMBusDati::RisposteDovute;

// Bytes kept from a time-out or a wait for the frame they may begin: more
// than the longest reply, far less than a flooded line brings.
constexpr qsizetype CODA_TENUTA = 64;

void TieniCoda(QByteArray& byte) {
    if (byte.size() > CODA_TENUTA) byte.remove(0, byte.size() - CODA_TENUTA);
}

// The reply to the oldest attempt still awaited, seen at `visto`.
void RispostaVista(Dovute& dovute, OrologioMonotono::time_point visto) {
    if (dovute.inviate.empty()) return;
    dovute.ritardo = std::max(dovute.ritardo, duration_cast<nanoseconds>(visto - dovute.inviate.front()));
    dovute.inviate.erase(dovute.inviate.begin());
}

// A close, a reopen or a lost device since the attempts went out: the replies
// that came meanwhile may be lost. Answers whether it is new.
bool VediInterruzione(const PortaSeriale& porta, Dovute& dovute) {
    if (dovute.inviate.empty() || dovute.interrotte || (porta.Collegata() && dovute.apertura == porta.Aperture()))
        return false;
    dovute.interrotte = true;
    return true;
}

// Why a request does not reach the line.
QString NonInviata(const PortaSeriale& porta) {
    return !porta.PortOpen()     ? QStringLiteral("port closed")
           : !porta.Collegata() ? QStringLiteral("device not reached")
                                : QStringLiteral("write failed");
}

// Drops from `byte` every reply still due found there, each counted off as
// seen at `visto`, with the bytes before it, and traced with `motivo` unless
// that is empty; answers how many there were.
int ScartaRisposteDovute(QByteArray& byte, Dovute& dovute, OrologioMonotono::time_point visto, const QString& motivo) {
    int scartate = 0;
    qsizetype inizio = 0;
    for (EsitoScambio e; !dovute.inviate.empty() &&
                         (e = CercaRisposta(byte, dovute.richiesta, dovute.lunghezza, inizio)).esito !=
                             EsitoScambio::Esito::TempoScaduto;) {
        const qsizetype fine = inizio + static_cast<qsizetype>(e.trama.size());
        if (!motivo.isEmpty())
            Traccia("RX", Esadecimale(reinterpret_cast<const uint8_t*>(byte.constData()), static_cast<size_t>(fine)) +
                              "  " + motivo);
        byte.remove(0, fine);
        RispostaVista(dovute, visto);
        ++scartate;
    }
    return scartate;
}

// Before a request other than a retry of the series whose replies are still
// due: listens to the line until they have all come, each dropped as it
// comes, or until the last of them stops being awaited. Bytes that are no
// reply of theirs never move that end.
void AttendiRisposteDovute(PortaSeriale& porta, Dovute& dovute, QByteArray tardi) {
    ScartaRisposteDovute(tardi, dovute, OrologioMonotono::now(), QStringLiteral("late reply that came meanwhile: dropped"));
    if (!dovute.inviate.empty() && OrologioMonotono::now() < dovute.Fino()) {
        ++ComunicazioneMBus().AscoltiRisposteTardive;
        Traccia("--", QStringLiteral("%1 late replies to %2 awaited for %3 ms at most")
                          .arg(dovute.inviate.size())
                          .arg(Esadecimale(dovute.richiesta.data(), dovute.richiesta.size()))
                          .arg(duration_cast<milliseconds>(dovute.Fino() - OrologioMonotono::now()).count()));
        // The first reply seen, or a device lost or opened again meanwhile (the
        // wait opens a lost one again), moves the end of the wait.
        for (;;) {
            if (VediInterruzione(porta, dovute))
                Traccia("--", QStringLiteral("device lost or opened again: %1 late replies awaited for %2 ms at most")
                                  .arg(dovute.inviate.size())
                                  .arg(duration_cast<milliseconds>(dovute.Fino() - OrologioMonotono::now()).count()));
            if (dovute.inviate.empty() || OrologioMonotono::now() >= dovute.Fino()) break;
            if (!porta.AttendiDati(dovute.Fino())) continue;
            tardi.append(porta.Preleva());
            ScartaRisposteDovute(tardi, dovute, OrologioMonotono::now(), QStringLiteral("late reply to an earlier request: dropped"));
            TieniCoda(tardi);
        }
        if (!dovute.inviate.empty())
            Traccia("--", QStringLiteral("%1 late replies did not come").arg(dovute.inviate.size()));
    }
}

// Takes the frame found at `inizio` among `arrivati` as the exchange's answer:
// the reply of the oldest attempt awaited, however late it came; replies of
// later attempts that came with it are seen too.
EsitoScambio Prendi(const QByteArray& arrivati, qsizetype inizio, EsitoScambio esito, Dovute& dovute, const QString& come) {
    const auto* b = reinterpret_cast<const uint8_t*>(arrivati.constData());
    // The frame taken, with whatever followed it, is the last reply.
    ComunicazioneMBus().RispostaComunicazione.assign(b + inizio, b + arrivati.size());
    const bool risposta = static_cast<bool>(esito);
    Traccia("RX", Esadecimale(b, static_cast<size_t>(arrivati.size())) + "  " +
                      (risposta ? come : QStringLiteral("exception: attempt ended")) +
                      (inizio > 0 ? QStringLiteral(" (%1 bytes before it dropped)").arg(inizio) : QString()));
    const auto visto = OrologioMonotono::now();
    RispostaVista(dovute, visto);
    QByteArray resto = arrivati.mid(inizio + static_cast<qsizetype>(esito.trama.size()));
    ScartaRisposteDovute(resto, dovute, visto, QStringLiteral("late reply that came with it: dropped"));
    // What follows may be the first bytes of a later attempt's reply: kept, so
    // that its rest, read later, completes it.
    if (!dovute.inviate.empty()) {
        TieniCoda(resto);
        dovute.resto = resto;
    }
    return esito;
}

}  // namespace

EsitoScambio InviaRicevi(uint8_t lunghezzaAttesa, const Richiesta& richiesta) {
    PortaSeriale& porta = Seriale1();
    auto& bus = ComunicazioneMBus();
    const auto attesa = duration_cast<nanoseconds>(duration<double>(bus.TimeOutComunicazione));
    QByteArray& arrivati = bus.InputGrezzo;
    auto& dovute = bus.Dovute;
    EsitoScambio esito;

    // A retry of the open series: the same request, sent again by the same
    // read or write. A read's reply names no register, so a late reply to
    // another request, or to an exchange that has already failed, would pass
    // for this one's: only a retry may take the replies still due.
    const bool ripetizione = bus.SerieAperta != 0 && dovute.serie == bus.SerieAperta &&
                             dovute.richiesta == richiesta && dovute.lunghezza == lunghezzaAttesa;
    if (!ripetizione && !dovute.inviate.empty()) {
        // The replies still due come back on the line their attempts went
        // out on, also after the port was closed and opened again on it: a
        // port opened on another device hears none of them. While the device
        // is not reached nothing goes out, and they stay due: the exchange
        // lasts its time-out, as for a unit that does not answer.
        if (dovute.linea != porta.DispositivoAperto()) {
            dovute = {};
        } else if (!porta.Raggiungibile()) {
            Traccia("--", QStringLiteral("no request sent: %1").arg(NonInviata(porta)));
            porta.AttendiDati(OrologioMonotono::now() + attesa);
            return esito;
        }
    }
    // What came while the station was not listening, with what was on the line
    // when the last attempt timed out: the replies still due among it are seen.
    QByteArray giunti;
    if (!dovute.inviate.empty() && porta.Collegata()) giunti = dovute.resto + porta.Input();
    dovute.resto.clear();
    // A close, a reopen or a lost device since the attempts went out, also one
    // found as the input was taken (a line hung up while nobody listened).
    VediInterruzione(porta, dovute);
    if (!ripetizione) {
        if (!dovute.inviate.empty()) AttendiRisposteDovute(porta, dovute, giunti);
        dovute = {};
        dovute.richiesta = richiesta;
        dovute.lunghezza = lunghezzaAttesa;
        dovute.serie = bus.SerieAperta;
        dovute.tentativiLinea = bus.TentativiComunicazione;
        dovute.attesa = attesa;
        giunti.clear();
    }

    // Units see where a frame begins only after a silent gap on the line; a
    // line that never falls silent within the time-out gets no request. A
    // retry first looks for an earlier attempt's reply among what came before
    // and during that gap: one that came whole is its answer, and it is not
    // sent.
    arrivati.clear();
    qsizetype inizio = 0;
    const bool cerca = ripetizione && !dovute.inviate.empty();
    const auto giunta = [&] {
        return cerca && (esito = CercaRisposta(giunti, richiesta, lunghezzaAttesa, inizio)).esito !=
                            EsitoScambio::Esito::TempoScaduto;
    };
    const QString senzaInvio = QStringLiteral("late reply to an earlier attempt: taken, no retry sent");
    if (giunta()) return Prendi(giunti, inizio, esito, dovute, senzaInvio);
    const bool silenzio = porta.AttendiSilenzio(IntervalloTraTrame(), attesa);
    if (cerca) giunti.append(porta.Input());
    if (giunta()) return Prendi(giunti, inizio, esito, dovute, senzaInvio);
    esito = {};
    if (cerca) {
        // An earlier attempt's reply may be on its way, its first bytes among
        // those that came: the retry's window goes on from them, so that its
        // rest completes it there. The input is not emptied: nothing of it is
        // dropped unread.
        TieniCoda(giunti);
        arrivati = giunti;
    } else {
        porta.SvuotaIngresso();
    }
    if (!silenzio) {
        if (cerca) dovute.resto = arrivati;  // for the next attempt to go on from
        Traccia("--", QStringLiteral("line busy: no request sent"));
        esito.esito = EsitoScambio::Esito::LineaOccupata;
        return esito;
    }
    const bool inviata =
        porta.Output(QByteArray(reinterpret_cast<const char*>(richiesta.data()), static_cast<qsizetype>(richiesta.size())));
    if (inviata) Traccia("TX", Esadecimale(richiesta.data(), richiesta.size()));
    else Traccia("--", Esadecimale(richiesta.data(), richiesta.size()) + QStringLiteral("  not sent: ") + NonInviata(porta));
    const auto partenza = OrologioMonotono::now();
    const auto scadenza = partenza + attesa;
    if (inviata) {
        // Its reply is due from now on, after those of the earlier attempts.
        if (dovute.inviate.empty()) dovute.interrotte = false;
        dovute.linea = porta.DispositivoAperto();
        dovute.apertura = porta.Aperture();
        dovute.inviate.push_back(partenza);
        dovute.attesa = attesa;
        ++dovute.tentativi;
    }

    for (;;) {
        // Wait for bytes, then look for the reply among all that came.
        if (porta.AttendiDati(scadenza)) {
            arrivati.append(porta.Preleva());
            esito = CercaRisposta(arrivati, richiesta, lunghezzaAttesa, inizio);
            if (esito.esito != EsitoScambio::Esito::TempoScaduto) {
                Prendi(arrivati, inizio, esito, dovute, QStringLiteral("taken"));
                arrivati.clear();
                return esito;
            }
        }
        // Bytes that keep coming past the time-out never stretch the wait.
        // What is on the line then may be a reply of the series, cut short or
        // whole: it is kept, so that a retry may take it once whole, or the
        // wait before the next request count it off.
        if (OrologioMonotono::now() >= scadenza) {
            arrivati.append(porta.Input());
            const bool dovuta = !dovute.inviate.empty() && CercaRisposta(arrivati, richiesta, lunghezzaAttesa, inizio).esito !=
                                                                EsitoScambio::Esito::TempoScaduto;
            const QString motivo = MotivoScarto(arrivati, richiesta, lunghezzaAttesa);
            Traccia("RX", (arrivati.isEmpty() ? QString() : Esadecimale(reinterpret_cast<const uint8_t*>(arrivati.constData()), static_cast<size_t>(arrivati.size())) + "  ") +
                              QStringLiteral("time-out after %1 ms: %2")
                                  .arg(duration_cast<milliseconds>(attesa).count())
                                  .arg(dovuta ? QStringLiteral("the reply came past it")
                                              : motivo + (dovute.inviate.empty() || arrivati.isEmpty()
                                                              ? QString()
                                                              : QStringLiteral(", kept with its series"))));
            if (!dovute.inviate.empty()) {
                dovute.resto = dovuta ? arrivati.mid(inizio) : arrivati;
                if (!dovuta) TieniCoda(dovute.resto);
            }
            arrivati.clear();
            return esito;
        }
    }
}

bool VerificaRisposta(uint8_t lunghezza) {
    const auto& r = ComunicazioneMBus().RispostaComunicazione;
    if (lunghezza < 3 || r.size() < lunghezza) return false;
    return CrcGiusto(r.data(), lunghezza);
}
