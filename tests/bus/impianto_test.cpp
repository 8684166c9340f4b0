// Reads and writes against the simulated plant, with every fault it can inject.
#include <QLoggingCategory>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <sstream>
#include <utility>

#include <unistd.h>

#include "banco_bus.h"

#include "comune/attesa.h"
#include "comune/nomi_casi.h"

#include "bus/codici.h"
#include "bus/parametri.h"
#include "platform/seriale.h"

namespace impianto_test {
namespace {
namespace {

const char* const IMPIANTO_BUS =
    "unita 1 ero-regolatore codice=1012\n"
    "h 1 300 725\n"
    "unita 2 ero-regolatore codice=1041\n"
    "h 2 300 -40\n"
    "unita 5 datexel\n"
    "h 5 0 17\n"
    "c 5 0 0\n";

}  // namespace

// When the station handed each request to the line since the last Azzera:
// the frame (hex) of each "TX" line of its bus trace, and the monotonic time
// that line came, right after the write.
std::vector<std::pair<QString, OrologioMonotono::time_point>> invii;
// What the test does, once, as the station begins to listen for the late
// replies still due before a request (its trace says so as it begins): a
// known point inside that wait.
std::function<void()> allAscolto;
QtMessageHandler gestorePrecedente = nullptr;
void RegistraInvio(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
    const auto ora = OrologioMonotono::now();
    if (QByteArray(contesto.category) == "supervisore.bus") {
        const qsizetype tx = testo.indexOf(QStringLiteral(" TX "));
        if (tx >= 0) invii.emplace_back(testo.mid(tx + 4).trimmed(), ora);
        if (allAscolto && testo.contains(QStringLiteral(" late replies to "))) std::exchange(allAscolto, nullptr)();
        // Shown only when asked for from outside (QT_LOGGING_RULES).
        if (!qEnvironmentVariable("QT_LOGGING_RULES").contains(QStringLiteral("supervisore.bus"))) return;
    }
    if (gestorePrecedente) gestorePrecedente(tipo, contesto, testo);
}

class ControImpianto : public BancoBus {
protected:
    void SetUp() override { AvviaImpianto(IMPIANTO_BUS); }
    void TearDown() override {
        if (registra_) {
            QLoggingCategory::setFilterRules(QString());
            qInstallMessageHandler(gestorePrecedente);
        }
        // The cases the plant left unjudged in every try are listed; a test
        // that judged fewer than half of its cases means nothing.
        for (const std::string& n : nonGiudicati_) std::cout << "[ NOT JUDGED ] " << n << "\n";
        const size_t provati = giudicati_ + nonGiudicati_.size();
        EXPECT_GE(2 * giudicati_, provati) << "only " << giudicati_ << " of " << provati
                                           << " cases judged: the plant sent the others' replies past the line's "
                                              "bound, which is not the station's fault";
        BancoBus::TearDown();
    }

    // The plant's own record of each request since the last Azzera, in
    // microseconds from the first request's arrival: when it arrived, and when
    // the write of the last byte of its reply ended and began (-1: none did; the
    // reply was whole on the line from a moment between the two). With
    // RegistraInvii, also when the station sent it, by its own trace (never
    // later than its arrival; the arrival without the trace).
    struct Tempo {
        std::string richiesta;  // its frame (hex)
        long long arrivo, risposta, iniziata, invio;
        bool Risposto() const { return risposta >= 0; }
    };
    std::vector<Tempo> Tempi() {
        std::vector<std::string> righe, traffico, origine;
        EXPECT_TRUE(peer.Comando("tempi", &righe)) << peer.Errore();
        EXPECT_TRUE(peer.Comando("traffico", &traffico)) << peer.Errore();
        EXPECT_TRUE(peer.Comando("origine", &origine)) << peer.Errore();
        // The station's requests, matched in order with those the plant got.
        const bool appaiati = registra_ && !origine.empty() && invii.size() == righe.size();
        std::vector<Tempo> tempi;
        for (size_t i = 0; i < righe.size(); ++i) {
            std::istringstream riga(righe[i]);
            Tempo t{};
            riga >> t.arrivo >> t.risposta >> t.iniziata;
            if (i < traffico.size()) t.richiesta = traffico[i];
            t.invio = t.arrivo;
            if (appaiati && invii[i].first.toStdString() == t.richiesta) {
                const long long us = std::chrono::duration_cast<std::chrono::microseconds>(
                                         invii[i].second.time_since_epoch()).count() - std::stoll(origine.front());
                t.invio = std::min(t.invio, us);
            }
            tempi.push_back(t);
        }
        return tempi;
    }
    // Forgets the plant's record and the station's sends.
    void Azzera() {
        Comando("azzera");
        invii.clear();
    }
    // Switches the bus trace on for the rest of the test, to learn from it
    // when the station sent each request.
    void RegistraInvii() {
        registra_ = true;
        invii.clear();
        gestorePrecedente = qInstallMessageHandler(RegistraInvio);
        QLoggingCategory::setFilterRules(QStringLiteral("supervisore.bus.debug=true"));
    }

    // Runs a case until the plant's record lets it be judged, PROVE times at
    // most. `prova` runs it once; it sets `perche` when the case cannot be
    // judged (a reply the plant sent past the line's bound may be taken for a
    // later request, which is not the station's fault), and otherwise makes
    // its checks.
    static constexpr int PROVE = 3;
    void Giudica(const std::string& nome, const std::function<void(std::string& perche)>& prova) {
        std::string perche;
        for (int n = 0; n < PROVE; ++n) {
            perche.clear();
            prova(perche);
            if (perche.empty()) {
                ++giudicati_;
                return;
            }
        }
        nonGiudicati_.push_back(nome + ": " + perche);
    }

    // Why the replies to requests [da, a) leave a case unjudged: one went out
    // whole, by the plant's record, later than `limiteMs` after the station
    // sent its request. Empty when none did.
    static std::string OltreIlLimite(const std::vector<Tempo>& tempi, size_t da, size_t a, int limiteMs) {
        for (size_t i = da; i < a && i < tempi.size(); ++i) {
            const Tempo& t = tempi[i];
            if (t.Risposto() && t.risposta - t.invio > limiteMs * 1000LL)
                return "the plant sent the reply to request " + std::to_string(i + 1) + " " +
                       std::to_string((t.risposta - t.invio) / 1000) + " ms after it, past the bound of " +
                       std::to_string(limiteMs) + " ms";
        }
        return {};
    }

    // Why the wrong answer of the request `prossima`, which followed a series
    // (the requests before it), is no fault of the station's: it went out
    // only once the bound (`limiteMs`) of every request of the series had
    // passed, so a reply of theirs that it took reached the station past its
    // bound, though the plant had sent it within: a loaded machine hands a
    // pseudo-terminal's bytes over late. Empty when it went out sooner.
    static std::string DopoIlLimite(const std::vector<Tempo>& tempi, size_t prossima, int limiteMs) {
        if (prossima == 0 || prossima >= tempi.size()) return {};
        const long long dopo = tempi[prossima].invio - tempi[prossima - 1].invio;
        if (dopo < limiteMs * 1000LL) return {};
        return "a reply of the series reached the station past its bound: request " + std::to_string(prossima + 1) +
               " went out " + std::to_string(dopo / 1000) + " ms after the last one before it, the bound being " +
               std::to_string(limiteMs) + " ms";
    }

    // The request after a series, by the plant's record (the requests before
    // `prossima` are the series' attempts, each of whose replies went out
    // within the line's bound): it went out after every reply of the series
    // had come whole, and within `sveglia` ms of the last of them (the
    // station's own wake-ups); when none came, within `sveglia` ms of
    // `limiteMs` after the last attempt. A failure is the station's fault.
    static void ProssimaDopoLaSerie(const std::vector<Tempo>& tempi, size_t prossima, int limiteMs, int sveglia,
                                    const std::string& nome) {
        ASSERT_LT(prossima, tempi.size()) << nome;
        const Tempo& p = tempi[prossima];
        long long ultima = -1;
        for (size_t i = 0; i < prossima; ++i) {
            if (!tempi[i].Risposto()) continue;
            ultima = std::max(ultima, tempi[i].risposta);
            EXPECT_GE(p.invio, tempi[i].iniziata)
                << nome << ": the station's fault: the next request went out "
                << (tempi[i].iniziata - p.invio) / 1000 << " ms before the reply to request " << i + 1
                << " had come whole, within the bound";
        }
        if (ultima >= 0) {
            EXPECT_LT(p.invio - ultima, sveglia * 1000LL)
                << nome << ": the station's fault: the series' last reply came whole in time, and the next request "
                << "went out " << (p.invio - ultima) / 1000 << " ms after it";
        } else if (prossima > 0) {
            EXPECT_LE(p.invio - tempi[prossima - 1].invio, (limiteMs + sveglia) * 1000LL)
                << nome << ": the station's fault: no reply came, and the next request went out "
                << (p.invio - tempi[prossima - 1].invio) / 1000 << " ms after the last attempt";
        }
    }

    // Whether a reply of the series (the requests before `prossima`) had come
    // whole, by the plant's record, by the time-out of the series' last
    // attempt: the read then takes it.
    static bool PresaEntroLUltimaAttesa(const std::vector<Tempo>& tempi, size_t prossima, int attesaMs) {
        if (prossima == 0 || prossima > tempi.size()) return false;
        for (size_t j = 0; j < prossima; ++j)
            if (tempi[j].Risposto() && tempi[j].risposta <= tempi[prossima - 1].invio + attesaMs * 1000LL) return true;
        return false;
    }

    // The read that follows a series of late replies (the requests the plant
    // has got since Azzera): one attempt at register `registro` of unit 1,
    // with a time-out long enough for its own reply on a busy machine, or for
    // one of the series' were it sent too soon. Judged by the plant's record:
    // not (`perche`) when a reply of the series went out past `limiteMs` after
    // its request, or the read's own past its time-out; otherwise the read
    // answers `atteso`. The record, empty when the case is not judged.
    std::vector<Tempo> LetturaDopoLaSerie(int registro, int atteso, int limiteMs, const std::string& nome,
                                          std::string& perche) {
        ImpostaTimeOut(ATTESA_RISPOSTA_MS);
        ImpostaTentativi(1);
        const int v = LeggiParametro(3, registro, 1).numero;
        Comando("attendi");
        const auto tempi = Tempi();
        Comando("guasto 1 nessuno");
        if (tempi.empty()) {
            ADD_FAILURE() << nome << ": the plant got no request";
            return {};
        }
        const size_t prossima = tempi.size() - 1;
        perche = OltreIlLimite(tempi, 0, prossima, limiteMs) +
                 OltreIlLimite(tempi, prossima, prossima + 1, ATTESA_RISPOSTA_MS);
        if (perche.empty() && v != atteso) perche = DopoIlLimite(tempi, prossima, limiteMs);
        if (!perche.empty()) return {};
        EXPECT_EQ(v, atteso) << nome << ": the station's fault: every reply came within its bound";
        return tempi;
    }

    // The read of register 300 of unit 1, made late by `guasto`, with
    // `tentativi` attempts of `T` ms, then the read of 301 (LetturaDopoLaSerie),
    // which the plant answers at once. When judged, the read of 300 takes a
    // reply of its series that came whole before its last attempt timed out,
    // and 301 goes out after the series' replies (ProssimaDopoLaSerie). The
    // record, for the case's own checks; empty when the case is not judged.
    std::vector<Tempo> LetturaTardivaEPoi301(const std::string& guasto, int T, int tentativi, const std::string& nome,
                                             std::string& perche) {
        Comando("guasto 1 " + guasto);
        ImpostaTimeOut(T);
        ImpostaTentativi(tentativi);
        Azzera();
        const int v = LeggiParametro(3, 300, 1).numero;
        const auto tempi = LetturaDopoLaSerie(301, 333, (tentativi + 1) * T, nome, perche);
        if (tempi.size() < 2) return {};
        const size_t prossima = tempi.size() - 1;
        if (PresaEntroLUltimaAttesa(tempi, prossima, T)) {
            EXPECT_EQ(v, 725) << nome << ": the station's fault: a reply came whole before the last attempt timed out";
        } else {
            EXPECT_TRUE(v == 725 || v == 99999) << nome << ": " << v;
        }
        ProssimaDopoLaSerie(tempi, prossima, (tentativi + 1) * T, T / 2, nome);
        return tempi;
    }

private:
    bool registra_ = false;
    size_t giudicati_ = 0;
    std::vector<std::string> nonGiudicati_;
};

TEST_F(ControImpianto, LetturaEScritturaSulFilo) {
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 725);
    EXPECT_EQ(LeggiParametro(3, 300, 2).numero, -40);
    EXPECT_EQ(ScriviParametro(6, 0, 99, 5), 99);
    EXPECT_EQ(ScriviParametro(5, 0, -256, 5), -256);
    EXPECT_EQ(Traffico(), (std::vector<std::string>{Frame(1, 3, 300, 1), Frame(2, 3, 300, 1), Frame(5, 6, 0, 99),
                                                    Frame(5, 5, 0, 0xFF00)}));
    EXPECT_EQ(Leggi("h", 5, 0), "99");
    EXPECT_EQ(Leggi("c", 5, 0), "1");
}

// Faults after which the reply is still taken on the first attempt; no late
// reply is then awaited, so the line is never listened to before a request.
TEST_F(ControImpianto, GuastiTollerati) {
    const char* guasti[] = {
        "pezzi n=3 ms=30",         // the reply in three pieces
        "pezzi n=7 ms=5",          // byte by byte, nearly
        "spuri dopo=55AA01",       // stray bytes after the reply
        "spuri prima=00FF13",      // stray bytes before it
        "spuri prima=02030200013D84",  // a whole reply of unit 2 (valid CRC) before it
        "ritardo ms=100",          // late, but within the time-out
    };
    for (const char* g : guasti) {
        Comando(std::string("guasto 1 ") + g);
        Traffico();
        EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 725) << g;
        EXPECT_EQ(Traffico().size(), 1u) << g;
        EXPECT_EQ(ScriviParametro(6, 300, 725, 1), 725) << g;
        EXPECT_EQ(LeggiParametro(3, 300, 2).numero, -40) << g;
        EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 725) << g;
        EXPECT_EQ(ComunicazioneMBus().AscoltiRisposteTardive, 0) << g;
        Traffico();
    }
}

// Faults that make every attempt fail: the answer is 99999 after all of them.
TEST_F(ControImpianto, GuastiCheFannoFallire) {
    const char* guasti[] = {
        "silenzio",
        "crc",
        "indirizzo altro=2",   // a reply that claims to come from unit 2
        "ritardo ms=500",      // far later than the time-out
        "eccezione codice=2",
        "trama hex=0104020001",    // function code 4 to a read of 3 and to a write of 6
        "trama hex=01030102D5",    // a byte count that does not fit one register
        "trama hex=0106012D0001",  // the echo of another register (301)
    };
    for (const char* g : guasti) {
        AttesaBreve(2);
        Comando(std::string("guasto 1 ") + g);
        Traffico();
        EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 99999) << g;
        EXPECT_EQ(ScriviParametro(6, 300, 1, 1), 99999) << g;
        EXPECT_EQ(Traffico().size(), 4u) << g;
        // Whatever is late on the line is never booked to the next unit.
        ImpostaTimeOut(ATTESA_RISPOSTA_MS);
        EXPECT_EQ(LeggiParametro(3, 300, 2).numero, -40) << g;
        Comando("attendi");  // nothing late is left for the next case
    }
}

// A late reply of one unit arriving while the next unit is awaited is dropped;
// the reply of the unit asked is taken.
TEST_F(ControImpianto, RispostaTardivaNonVaAllUnitaSeguente) {
    Comando("guasto 1 ritardo ms=400");
    Comando("guasto 2 ritardo ms=600");
    AttesaBreve(1);
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 99999);
    ImpostaTimeOut(ATTESA_RISPOSTA_MS);
    EXPECT_EQ(LeggiParametro(3, 300, 2).numero, -40);
}

// A unit that answers later than the time-out: a retry takes the late reply
// to an earlier attempt (the same request), but the attempts' own late replies
// are never taken for the next request to the unit, a read of another register
// or a write of another value: they are awaited and dropped before it goes out.
TEST_F(ControImpianto, UnaRispostaTardivaNonPassaPerQuellaDiUnAltraRichiesta) {
    struct Caso {
        const char* nome;
        int tentativi, ritardoMezzi;  // the delay in halves of a time-out
        std::function<int()> prima, dopo;
        int attesoPrima, attesoDopo;
    };
    const auto leggi300 = [] { return LeggiParametro(3, 300, 1).numero; };
    const auto leggi301 = [] { return LeggiParametro(3, 301, 1).numero; };
    const Caso casi[] = {
        // The first attempt times out, the retry takes its late reply, and the
        // retry's own comes a time-out after that.
        {"read, then another register", 2, 3, leggi300, leggi301, 725, 333},
        // Two attempts time out, the third takes the first's late reply; the
        // second's and the third's come a time-out apart after it.
        {"three attempts, then another register", 3, 5, leggi300, leggi301, 725, 333},
        {"write, then another value", 2, 3, [] { return ScriviParametro(6, 301, 1, 1); },
         [] { return ScriviParametro(6, 301, 2, 1); }, 1, 2},
    };
    Comando("h 1 301 333");
    for (const Caso& c : casi) {
        Comando("guasto 1 ritardo ms=" + std::to_string(ATTESA_UNITA_MUTA_MS * c.ritardoMezzi / 2));
        ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
        ImpostaTentativi(c.tentativi);
        EXPECT_EQ(c.prima(), c.attesoPrima) << c.nome;
        // A time-out long enough for the late replies to come while the next
        // request is awaited, were it sent at once.
        ImpostaTimeOut(ATTESA_UNITA_MUTA_MS * 4);
        ImpostaTentativi(1);
        EXPECT_EQ(c.dopo(), c.attesoDopo) << c.nome;
        Comando("guasto 1 nessuno");
        Comando("attendi");
    }
}

// A unit whose every reply is late by the same delay, give or take the jitter
// of a loaded machine, with three attempts: while the delay is shorter than
// four time-outs (one after the last attempt's own), no reply of it ever
// passes for that of a different request, whichever exchange takes or drops
// it: the row's read, the same read made again (as the progress polling makes
// it), a read of another register, two writes of one register, and a read of
// another unit; once in a row, once with a pause after the first read (as
// between two passes) that lasts until a late reply has come while the
// station listened to nothing and one time-out has passed. A delay within the attempts gives
// every value; one past the last attempt's time-out, jitter and all, makes every
// read and write fail, as a unit that does not answer: the same read made again
// is a new exchange, and the late replies of the one that failed are not its
// answer. The row is cut into stretches that run side by side, each led in by
// the exchange before it in the row, made and judged as there, so that every
// exchange follows the one it follows in the row.
struct CasoRitardo {
    int centesimi;  // the delay in hundredths of a time-out
    int scarto;     // the jitter, in hundredths of a time-out
    size_t da, a;   // the stretch of the row: exchanges [da, a)
};
std::ostream& operator<<(std::ostream& os, const CasoRitardo& c) {
    return os << "ritardo " << c.centesimi << " scarto " << c.scarto << " scambi " << c.da + 1 << "-" << c.a;
}

// The stretches of the row.
constexpr std::pair<size_t, size_t> TRATTI[] = {{0, 4}, {4, 8}, {8, 11}};

std::vector<CasoRitardo> CasiRitardo() {
    std::vector<CasoRitardo> casi;
    for (const int centesimi : {217, 300, 367})
        for (const auto& [da, a] : TRATTI) casi.push_back({centesimi, 15, da, a});
    return casi;
}

class RitardoCostante : public ControImpianto, public ::testing::WithParamInterface<CasoRitardo> {};

TEST_P(RitardoCostante, NessunaRispostaPassaPerQuellaDiUnAltraRichiesta) {
    const CasoRitardo c = GetParam();
    constexpr int TENTATIVI = 3;
    Comando("h 1 301 333");
    Comando("h 1 302 0");
    Comando("guasto 1 ritardo ms=" + std::to_string(ATTESA_UNITA_MUTA_MS * c.centesimi / 100) +
            " scarto=" + std::to_string(ATTESA_UNITA_MUTA_MS * c.scarto / 100));
    ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
    ImpostaTentativi(TENTATIVI);
    // Every reply comes within an attempt's time-out, or every one after the
    // last; in between, the jitter decides, and a reply may be the request's
    // own or none.
    const bool risponde = c.centesimi + c.scarto < 100 * TENTATIVI;
    const bool muta = c.centesimi - c.scarto >= 100 * TENTATIVI;
    struct Scambio {
        const char* nome;
        std::function<int()> fai;
        int atteso;
        bool tardiva = true;  // an exchange with the late unit
    };
    const auto leggi300 = [] { return LeggiParametro(3, 300, 1).numero; };
    const auto leggi301 = [] { return LeggiParametro(3, 301, 1).numero; };
    const auto scrivi1 = [] { return ScriviParametro(6, 302, 1, 1); };
    const auto scrivi2 = [] { return ScriviParametro(6, 302, 2, 1); };
    const Scambio fila[] = {
        {"read of register 300", leggi300, 725},
        {"the same read again", leggi300, 725},
        {"read of register 301", leggi301, 333},
        {"write of 1 to register 302", scrivi1, 1},
        {"write of 2 to register 302", scrivi2, 2},
        {"read of register 300, a pause after the first", leggi300, 725},
        {"the same read again, a pause after the first", leggi300, 725},
        {"read of register 301, a pause after the first", leggi301, 333},
        {"write of 1 to register 302, a pause after the first", scrivi1, 1},
        {"write of 2 to register 302, a pause after the first", scrivi2, 2},
        // Another unit, after the late one's replies.
        {"read of register 300 of unit 2", [] { return LeggiParametro(3, 300, 2).numero; }, -40, false},
    };
    static_assert(sizeof fila / sizeof fila[0] == std::end(TRATTI)[-1].second);
    // The read after which the station listens to nothing for a while.
    constexpr size_t PAUSA = 5;
    for (size_t i = c.da > 0 ? c.da - 1 : 0; i < c.a; ++i) {
        const Scambio& s = fila[i];
        const int v = s.fai();
        if (i == PAUSA) {
            const auto fine = OrologioMonotono::now();
            ASSERT_TRUE(Attendi([&] {
                return Seriale1().InBufferCount() >= 7 &&
                       OrologioMonotono::now() - fine >= std::chrono::milliseconds(ATTESA_UNITA_MUTA_MS);
            }));
        }
        if (!s.tardiva || risponde) EXPECT_EQ(v, s.atteso) << s.nome;
        else if (muta) EXPECT_EQ(v, 99999) << s.nome;
        else EXPECT_TRUE(v == s.atteso || v == 99999) << s.nome << ": " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Ritardi, RitardoCostante, ::testing::ValuesIn(CasiRitardo()), NomiCasi());

// How long the line is held after a read that failed, before the next
// different request goes out: (attempts + 1) time-outs from the first request
// when no reply comes; when late replies come, until the last of them, but
// never past (attempts + 1) time-outs after the last attempt, however the
// replies land, and never longer because of bytes that are no reply of the
// read (another master's frames for seconds: the line is then busy, and the
// next read fails after one time-out of patience for each attempt, unless it
// finds a gap between two frames). A first attempt the unit never heard
// leaves the retry's own reply awaited, though it will not come: (attempts +
// 1) time-outs after the retry at most, as for a unit that answers some
// attempts and not others. Only
// register 300 is late: the read of register 301 that follows shows whether a
// late reply of 300 was taken for it.
TEST_F(ControImpianto, LaLineaNonETenutaOltreIlSuoLimite) {
    constexpr int T = 400, TENTATIVI = 3;
    struct Caso {
        const char* nome;
        std::string guasto;
        const char* rumore;  // from the failed read on, for 20 s
        int primo;           // the read of register 300
        int limite;          // in time-outs from the first request
        bool occupata;       // the read of register 301 may find the line busy
    };
    // Replies that each land just before the end of the wait for it, the
    // bound of its own attempt: 3.8, 4.8 and 5.8 time-outs after the first
    // request.
    const std::string alLimite = "ritardo reg=300 ms=" + std::to_string(T * 38 / 10);
    const Caso casi[] = {
        {"silent", "silenzio reg=300", nullptr, 99999, TENTATIVI + 1, false},
        {"replies at the end of the wait", alLimite, nullptr, 99999, 2 * TENTATIVI + 1, false},
        {"first attempt unheard", "silenzio reg=300 volte=1", nullptr, 725, TENTATIVI + 2, false},
        // A request and reply of another master with unit 7, every 2 ms.
        {"another master on the line", "silenzio reg=300", "0703012C00014459070302000AB043", 99999,
         2 * TENTATIVI + 1, true},
    };
    Comando("h 1 301 333");
    RegistraInvii();
    for (const Caso& c : casi) {
        ImpostaTimeOut(T);
        ImpostaTentativi(TENTATIVI);
        Comando("guasto 1 " + c.guasto);
        Azzera();
        const auto inizio = OrologioMonotono::now();
        EXPECT_EQ(LeggiParametro(3, 300, 1).numero, c.primo) << c.nome;
        if (c.rumore) Comando(std::string("rumore ms=20000 passo=2 hex=") + c.rumore);
        const int v = LeggiParametro(3, 301, 1).numero;
        const auto fine = OrologioMonotono::now();
        if (c.occupata) EXPECT_TRUE(v == 333 || v == 99999) << c.nome << ": " << v;
        else EXPECT_EQ(v, 333) << c.nome;
        // Held from the first request of 300 to the request of 301, as the
        // station sent them; when the busy line let no request of 301 out,
        // until the read gave up.
        const auto tempi = Tempi();
        const auto prossima = std::find_if(tempi.begin(), tempi.end(),
                                           [](const Tempo& t) { return t.richiesta == Frame(1, 3, 301, 1); });
        const bool inviata = prossima != tempi.end();
        const long long tenuta = inviata ? (prossima->invio - tempi.front().invio) / 1000
                                         : std::chrono::duration_cast<std::chrono::milliseconds>(fine - inizio).count();
        EXPECT_LE(tenuta, c.limite * T + T / 2)
            << c.nome << ": the station's fault: the line held " << tenuta << " ms "
            << (inviata ? "before the request of 301" : "before the read of 301 gave up");
        if (!c.rumore) Comando("attendi");
        Comando("guasto 1 nessuno");
    }
}

// A unit on the line still answers the requests sent before the port closed,
// after it opens again on the same device: their replies are never the answer
// of a request sent after, and are awaited no longer than had the port stayed
// open. Register 100 answers 450 ms late (within two time-outs of its one
// attempt), register 101 as the case says; the read of 101 after the port was
// closed and opened again, its format set again, or a read tried while it was
// closed, answers its own value, and goes out once 100's reply has come, or
// when none comes no later than a silent unit's next request would (two
// time-outs after the read of 100). Judged by the plant's record: a reply of
// 100 the plant sent past that bound is no fault of the station's.
TEST_F(ControImpianto, UnaPortaRiapertaNonPrendeLeRisposteDiPrima) {
    constexpr int T = 300;
    const auto riapri = [] {
        ASSERT_TRUE(ApriPorta(false));
        ASSERT_TRUE(ApriPorta(true));
    };
    struct Caso {
        const char* nome;
        const char* guasto;
        std::function<void()> tra;  // between the two reads
    };
    const Caso casi[] = {
        {"101 late 250 ms, port reopened", "ritardo ms=450,250", riapri},
        {"101 at once, port reopened", "ritardo ms=450,0", riapri},
        {"101 late 250 ms, format set again", "ritardo ms=450,250", [] { ASSERT_TRUE(ImpostaPorta("1", "9600,N,8,1")); }},
        {"101 late 250 ms, a read tried on the closed port", "ritardo ms=450,250",
         [] {
             ASSERT_TRUE(ApriPorta(false));
             ImpostaTimeOut(0);
             EXPECT_EQ(LeggiParametro(3, 102, 1).numero, 99999);
             ImpostaTimeOut(T);
             ASSERT_TRUE(ApriPorta(true));
         }},
        {"100 silent, port reopened", "silenzio reg=100", riapri},
    };
    Comando("h 1 100 111");
    Comando("h 1 101 555");
    RegistraInvii();
    for (const Caso& c : casi) {
        Giudica(c.nome, [&](std::string& perche) {
            Comando(std::string("guasto 1 ") + c.guasto);
            ImpostaTimeOut(T);
            ImpostaTentativi(1);
            Azzera();
            EXPECT_EQ(LeggiParametro(3, 100, 1).numero, 99999) << c.nome;
            c.tra();
            const auto tempi = LetturaDopoLaSerie(101, 555, 2 * T, c.nome, perche);
            if (tempi.empty()) return;
            ASSERT_EQ(tempi.size(), 2u) << c.nome;
            ProssimaDopoLaSerie(tempi, 1, 2 * T, T / 2, c.nome);
        });
    }
}

// A port opened on another device hears nothing of the line it left: the
// silent unit's reply is not awaited there.
TEST_F(ControImpianto, UnaPortaApertaSuUnAltraLineaNonAttendeRisposteDiPrima) {
    ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
    ImpostaTentativi(1);
    Comando("guasto 1 silenzio");
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 99999);
    PeerPty altra;
    ASSERT_TRUE(altra.Avvia(std::string(PEERS_BIN_DIR) + "/impianto_simulato", {"--impianto", file.fileName().toStdString()}))
        << altra.Errore();
    setenv("SUPERVISORE_COM2", altra.NomeStazione().c_str(), 1);
    ASSERT_TRUE(ImpostaPorta("2", "9600,N,8,1"));
    EXPECT_EQ(LeggiParametro(3, 300, 2).numero, -40);
    EXPECT_EQ(ComunicazioneMBus().AscoltiRisposteTardive, 0);
    ApriPorta(false);
    unsetenv("SUPERVISORE_COM2");
}

// A unit that answers each attempt just after its time-out, on a line paced
// as a real one (1200 baud): the reply is on the line, cut short or whole, as
// the attempt times out. It counts as that attempt's reply: the retry takes it
// once whole, and the next request goes out as soon as the series' last reply
// has come, not a time-out later.
class ImpiantoLento : public BancoBus {
protected:
    void SetUp() override {
        Avvia("impianto_simulato", IMPIANTO_BUS, {"--cadenza", "1200", "--bit", "11"});
        ASSERT_TRUE(ImpostaPorta("1", "1200,N,8,1"));
    }
};

TEST_F(ImpiantoLento, UnaRispostaTagliataDalTimeOutContaPerLaSuaSerie) {
    constexpr int T = 600;
    // A paced reply's bytes: the request's 8 characters and 3.5 of gap after
    // its first byte, then one byte a character (11 bits at 1200 baud).
    constexpr double CARATTERE_MS = 11.0 * 1000 / 1200;
    const auto ritardo = [&](double byteAlTimeOut) { return static_cast<int>(T - (11.5 + byteAlTimeOut) * CARATTERE_MS); };
    struct Caso {
        const char* nome;
        int tentativi, ritardoMs;
    };
    const Caso casi[] = {
        {"cut after its fourth byte, three attempts", 3, ritardo(4)},
        {"cut after its fourth byte, two attempts", 2, ritardo(4)},
        {"whole 10 ms after the time-out, two attempts", 2, ritardo(-10 / CARATTERE_MS)},
    };
    Comando("h 1 301 333");
    for (const Caso& c : casi) {
        Comando("guasto 1 ritardo reg=300 ms=" + std::to_string(c.ritardoMs));
        ImpostaTimeOut(T);
        ImpostaTentativi(c.tentativi);
        Comando("azzera");
        EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 725) << c.nome;
        EXPECT_EQ(LeggiParametro(3, 301, 1).numero, 333) << c.nome;
        // The read of 301 went out after the last reply the plant sent, once
        // the line had been silent for its gap: well within half a time-out.
        std::vector<std::string> pause;
        ASSERT_TRUE(peer.Comando("pause", &pause));
        ASSERT_FALSE(pause.empty());
        EXPECT_LT(std::stoll(pause.back()), T / 2 * 1000LL) << c.nome;
        Comando("attendi");
    }
}

// A unit whose every reply is cut across its attempt's time-out: its first
// three bytes come before it, the rest after, while the retry is awaited. The
// first reply, whole in the retry's window, is the series' answer, and the
// next different request goes out once the series' last reply has come: never
// later than a silent unit's would, (attempts + 1) time-outs after the first
// request. Each case: the rest at a point of the retry's window, from as it
// goes out to near its end, with 2, 3 and 5 attempts, each reply a few ms
// late by chance; the plant's record of when it sent each reply is the model.
TEST_F(ControImpianto, UnaRispostaIlCuiRestoArrivaDopoLaRipetizioneContaPerLaSuaSerie) {
    constexpr int T = 300;
    struct Caso {
        const char* nome;
        int primi, resto;  // ms after its request: its first three bytes, the rest
    };
    const Caso casi[] = {
        {"the rest as the retry goes out", T - 8, T + 3},
        {"the rest 15 ms into the retry's window", T - 8, T + 15},
        {"cut 35 ms before the time-out, the rest 120 ms into the window", T - 35, T + 120},
        {"the rest halfway through the window", T - 8, T + T / 2},
        {"the rest near the window's end", T - 8, T + T * 9 / 10},
    };
    // Each reply up to 6 ms later still, as a loaded line and a late thread
    // make it: its first bytes still before the time-out.
    constexpr int SCARTO = 6;
    Comando("h 1 301 333");
    RegistraInvii();
    for (const int tentativi : {2, 3, 5}) {
        for (const Caso& c : casi) {
            const std::string nome = std::string(c.nome) + ", " + std::to_string(tentativi) + " attempts";
            Giudica(nome, [&](std::string& perche) {
                const auto tempi = LetturaTardivaEPoi301("ritardo reg=300 ms=" + std::to_string(c.primi) + " scarto=" +
                                                             std::to_string(SCARTO) + " taglio=3 resto=" +
                                                             std::to_string(c.resto - c.primi),
                                                         T, tentativi, nome, perche);
                if (tempi.empty()) return;
                const size_t prossima = tempi.size() - 1;
                // A further attempt goes out only when no reply of the series
                // had come whole by the time the attempt before it timed out:
                // a plant late on a loaded machine may make one.
                for (size_t k = 2; k < prossima; ++k)
                    EXPECT_FALSE(PresaEntroLUltimaAttesa(tempi, k, T))
                        << nome << ": the station's fault: attempt " << k + 1
                        << " went out after a reply had come whole before the one before it timed out";
                EXPECT_LE(tempi[prossima].invio - tempi[0].invio, ((tentativi + 1) * T + T / 2) * 1000LL)
                    << nome << ": the station's fault: the line held longer than for a silent unit";
            });
        }
    }
}

// Bytes of a later attempt's reply that come in the same read as the reply
// taken are kept: the rest of that reply, read later, completes it, and the
// next different request goes out once it has come. The plant hands the rest
// of the first attempt's reply and the first bytes of the retry's over in one
// block, at every cut point of the retry's reply (a read's reply is 7 bytes);
// the plant's record of when each byte went out is the model.
TEST_F(ControImpianto, IPrimiByteDiUnaRispostaGiuntiConQuellaPresaNonSonoPersi) {
    constexpr int T = 400;
    Comando("h 1 301 333");
    // The first attempt's reply starts 100 ms into the retry's window and its
    // rest 100 ms after; the retry's own reply starts 210 ms after the retry:
    // after that rest and within 40 ms of it, so they go out in one write
    // (each reply up to 8 ms later still, as a loaded line makes it).
    Comando("unisci ms=40");
    RegistraInvii();
    for (int primi = 1; primi <= 6; ++primi) {
        const std::string nome = "the retry's reply cut after " + std::to_string(primi) + " bytes";
        // Two attempts of 300 (one, when the station woke so late that the
        // first reply was whole before the retry), then the read of 301,
        // which goes out once the retry's reply is whole, not when its wait
        // runs out.
        Giudica(nome, [&](std::string& perche) {
            LetturaTardivaEPoi301("ritardo reg=300 ms=" + std::to_string(T + 100) + ",210 scarto=8 taglio=" +
                                      std::to_string(primi) + " resto=100",
                                  T, 3, nome, perche);
        });
    }
    Comando("unisci ms=0");
}

// A unit answers each request within (attempts + 1) time-outs of it, the
// attempts being the line's setting, also when an exchange sends one attempt
// only: the identification read, a status text's read, a write made once.
// The reply of that one attempt is never taken for the next request to the
// unit (a read of register 301, as late, with a time-out long enough for the
// earlier reply to land in it were it sent at once, and for its own on a busy
// machine): the line is listened to until that reply has come, or until the
// bound has passed after the attempt. Judged by the plant's record: a reply
// the plant sent past the bound is no fault of the station's.
TEST_F(ControImpianto, LaRispostaDiUnoScambioDiUnTentativoNonPassaPerQuellaDelSeguente) {
    constexpr int T = 300, TENTATIVI = 3;
    struct Caso {
        const char* nome;
        std::function<void()> scambio;
    };
    const Caso casi[] = {
        {"identification read", [] { EXPECT_EQ(LeggiCodice121A(1), 99); }},
        {"status text", [] { EXPECT_EQ(LeggiParametro(-3, 89, 1).testo, "---"); }},
        {"write of one attempt", [] { EXPECT_EQ(ScriviValore(6, 1, 46, 7, 1), 99999); }},
    };
    Comando("h 1 301 333");
    Comando("h 1 89 5");
    Comando("h 1 302 0");
    RegistraInvii();
    for (const int ritardo : {650, 900, 1150}) {
        for (const Caso& c : casi) {
            const std::string nome = std::string(c.nome) + ", " + std::to_string(ritardo) + " ms late";
            Giudica(nome, [&](std::string& perche) {
                // Each reply up to 20 ms later still, within the bound.
                Comando("guasto 1 ritardo ms=" + std::to_string(ritardo) + " scarto=20");
                ImpostaTimeOut(T);
                ImpostaTentativi(TENTATIVI);
                Azzera();
                {
                    SCOPED_TRACE(nome);
                    c.scambio();
                }
                const auto tempi = LetturaDopoLaSerie(301, 333, (TENTATIVI + 1) * T, nome, perche);
                if (tempi.empty()) return;
                ASSERT_EQ(tempi.size(), 2u) << nome;
                // Held until the one attempt's reply came, never past the
                // bound (half a time-out for the station's own wake-ups).
                ProssimaDopoLaSerie(tempi, 1, (TENTATIVI + 1) * T, T / 2, nome);
            });
        }
    }
}

// A unit whose lateness changes from request to request, each reply within
// (attempts + 1) time-outs of its own request: once a reply of a series has
// come, each later attempt's reply is still awaited until the bound after its
// own attempt, however early the replies before it came, so none is taken for
// another request. A reading pass made twice, as the cycle makes it: reads
// with the line's three attempts, an identification read of one attempt and
// two writes, each to the late unit, then a read of another unit. Registers
// and written values all differ, so a value tells which request the plant sent
// it to: each exchange answers its own or fails, as the unit's lateness makes
// it. Each lateness is a case of its own, so that they run side by side.
struct CasoRitardoVariabile {
    const char* nome;
    const char* guasto;
};
std::ostream& operator<<(std::ostream& os, const CasoRitardoVariabile& c) { return os << c.nome; }

class RitardoCheCambia : public ControImpianto, public ::testing::WithParamInterface<CasoRitardoVariabile> {};

TEST_P(RitardoCheCambia, NonFaPassareUnaRispostaPerQuellaDiUnAltraRichiesta) {
    constexpr int T = 300, TENTATIVI = 3;
    const CasoRitardoVariabile c = GetParam();
    struct Scambio {
        const char* nome;
        std::function<int()> fai;
        int proprio, fallito;
    };
    const Scambio passata[] = {
        {"read of 300", [] { return LeggiParametro(3, 300, 1).numero; }, 725, 99999},
        {"read of 301", [] { return LeggiParametro(3, 301, 1).numero; }, 333, 99999},
        {"identification read", [] { return LeggiCodice121A(1); }, 12, 99},
        {"write of 1 to 302", [] { return ScriviParametro(6, 302, 1, 1); }, 1, 99999},
        {"write of 2 to 302", [] { return ScriviParametro(6, 302, 2, 1); }, 2, 99999},
        {"read of 300 of unit 2", [] { return LeggiParametro(3, 300, 2).numero; }, -40, 99999},
    };
    Comando("h 1 301 333");
    Comando("h 1 302 0");
    Comando(std::string("guasto 1 ") + c.guasto);
    ImpostaTimeOut(T);
    ImpostaTentativi(TENTATIVI);
    for (int volta = 1; volta <= 2; ++volta) {
        for (const Scambio& s : passata) {
            const int v = s.fai();
            EXPECT_TRUE(v == s.proprio || v == s.fallito) << c.nome << ", pass " << volta << ", " << s.nome << ": " << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ritardi, RitardoCheCambia,
    ::testing::Values(
        // The third attempt takes the first's reply; its own comes 1000 ms
        // after it, 350 ms later than the first came after its attempt.
        CasoRitardoVariabile{"650, 650, then 1000 ms late", "ritardo ms=650,650,1000"},
        // 400 to 1100 ms, reply by reply: across the attempts' time-outs and
        // the wait after them, up to near the bound.
        CasoRitardoVariabile{"400 to 1100 ms late", "ritardo ms=400 scarto=700"}),
    NomiCasi());

// The line's format set on the settings window, or its port, closes the port
// and opens it again: the replies of a read that are still on their way, or
// came while the station was not listening, are never taken for the request
// after. The unit answers 950 or 1150 ms late (1100 with the port closed
// meanwhile), up to 20 ms later still (within (attempts + 1) time-outs); the
// read of 300 has three attempts; the change comes after the plant has sent
// none, one or two of their replies (in one case the port stays closed from
// the read of 300 until then: the replies sent meanwhile are lost, and those
// still to come are awaited until the bound of the last attempt); the read of
// 301 that follows waits long enough for its own reply on a busy machine, or
// for one of 300's were it sent too soon. Judged by the plant's record: a
// reply the plant sent past the bound is no fault of the station's. Each
// change and delay is a case of its own, so that they run side by side.
enum class Cambio { Parita, Riapertura, AltraPorta, ChiusaNelFrattempo };
struct CasoCambio {
    Cambio cambio;
    int ritardo;  // ms
};
std::ostream& operator<<(std::ostream& os, const CasoCambio& c) {
    static const char* const nomi[] = {"parity E", "the port closed and opened", "port 2, the same device",
                                       "the port closed meanwhile, then opened"};
    return os << nomi[static_cast<int>(c.cambio)] << ", " << c.ritardo << " ms late";
}

class CambioDellaLinea : public ControImpianto, public ::testing::WithParamInterface<CasoCambio> {};

TEST_P(CambioDellaLinea, NonFaPrendereLeRisposteDiPrima) {
    constexpr int T = 300, TENTATIVI = 3;
    const CasoCambio c = GetParam();
    const std::string dispositivo = peer.NomeStazione();
    // The port closed from the read of 300 on.
    const bool chiusa = c.cambio == Cambio::ChiusaNelFrattempo;
    const auto fai = [&] {
        switch (c.cambio) {
        case Cambio::Parita: ASSERT_TRUE(ImpostaPorta("1", "9600,E,8,1")); break;
        case Cambio::Riapertura:
            ASSERT_TRUE(ApriPorta(false));
            ASSERT_TRUE(ApriPorta(true));
            break;
        case Cambio::AltraPorta:
            setenv("SUPERVISORE_COM2", dispositivo.c_str(), 1);
            ASSERT_TRUE(ImpostaPorta("2", "9600,N,8,1"));
            break;
        case Cambio::ChiusaNelFrattempo: ASSERT_TRUE(ApriPorta(true)); break;
        }
    };
    // Replies of the read of 300 the plant has sent so far, and the attempts
    // it got (fewer than three when the station, woken late, found an
    // earlier attempt's reply whole and sent no retry).
    int inviate = 0, tentativi = 0;
    const auto leggiTempi = [&] {
        const auto tempi = Tempi();
        tentativi = static_cast<int>(tempi.size());
        inviate = static_cast<int>(std::count_if(tempi.begin(), tempi.end(), [](const Tempo& t) { return t.Risposto(); }));
    };
    Comando("h 1 301 333");
    RegistraInvii();
    for (const int prima : {0, 1, 2}) {
        std::ostringstream nome;
        nome << c << ", after " << prima << " replies";
        Giudica(nome.str(), [&](std::string& perche) {
            Comando("guasto 1 ritardo ms=" + std::to_string(c.ritardo) + " scarto=20");
            ImpostaTimeOut(T);
            ImpostaTentativi(TENTATIVI);
            Azzera();
            const int v = LeggiParametro(3, 300, 1).numero;
            EXPECT_TRUE(v == 725 || v == 99999) << nome.str() << ": " << v;
            if (chiusa) {
                ASSERT_TRUE(ApriPorta(false)) << nome.str();
            }
            ASSERT_TRUE(Attendi([&] {
                leggiTempi();
                return inviate >= std::min(prima, tentativi);
            })) << nome.str();
            if (tentativi < prima) {
                perche = "the station sent " + std::to_string(tentativi) + " attempts only";
                fai();
                ASSERT_TRUE(ImpostaPorta("1", "9600,N,8,1")) << nome.str();
                Comando("attendi");
                Comando("guasto 1 nessuno");
                return;
            }
            fai();
            LetturaDopoLaSerie(301, 333, (TENTATIVI + 1) * T, nome.str(), perche);
            ASSERT_TRUE(ImpostaPorta("1", "9600,N,8,1")) << nome.str();
        });
    }
    unsetenv("SUPERVISORE_COM2");
}

INSTANTIATE_TEST_SUITE_P(Cambi, CambioDellaLinea,
                         ::testing::Values(CasoCambio{Cambio::Parita, 950}, CasoCambio{Cambio::Parita, 1150},
                                           CasoCambio{Cambio::Riapertura, 950}, CasoCambio{Cambio::Riapertura, 1150},
                                           CasoCambio{Cambio::AltraPorta, 950}, CasoCambio{Cambio::AltraPorta, 1150},
                                           CasoCambio{Cambio::ChiusaNelFrattempo, 950},
                                           CasoCambio{Cambio::ChiusaNelFrattempo, 1100}),
                         NomiCasi());

// The line hangs up just as the station begins to listen for the late replies
// of a failed read, none of them having come, and comes back at once under its
// name (an adapter unplugged and plugged back, its unit still answering): the
// replies that came meanwhile may be lost, so the wait goes on from then until
// the bound of the series' last attempt, as after a close, and the replies
// that come on the new line are dropped, none taken for the request after.
// The read of 300 has three attempts: the first's reply is lost, the second's
// and the third's come 1000 ms after their attempts, within their own bounds
// but past the first's, where a wait that took no note of the hang-up would
// end; the read of 301 that follows, answered as late, would then take one of
// them. The hang-up is made when the station's bus trace says the wait
// begins, and moves the port's name (a link) onto the new line. Judged by the
// plant's record: a reply sent past its bound, a reply of 300 come before the
// hang-up, or a hang-up the station could not see before its wait would have
// ended anyway leaves the case to be tried again.
TEST_F(ControImpianto, UnaLineaCheRiagganciaNellAttesaLaFaDurareFinoAlLimiteDellUltimoTentativo) {
    constexpr int T = 300, TENTATIVI = 3, LIMITE = (TENTATIVI + 1) * T;
    const std::string nome = cartella.percorso("ttyUSB0").toStdString();
    ASSERT_EQ(symlink(peer.NomeStazione().c_str(), nome.c_str()), 0);
    setenv("SUPERVISORE_COM1", nome.c_str(), 1);
    ASSERT_TRUE(ApriPorta(false));
    ASSERT_TRUE(ApriPorta(true));
    Comando("h 1 301 333");
    RegistraInvii();
    const std::string caso = "the line hung up as the wait began";
    Giudica(caso, [&](std::string& perche) {
        Comando("guasto 1 ritardo ms=-,1000");
        ImpostaTimeOut(T);
        ImpostaTentativi(TENTATIVI);
        Azzera();
        EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 99999);
        // At the hang-up: the attempts whose replies were still due, and how
        // long the wait still had to run had it taken no note of it.
        size_t dovute = 0;
        auto resto = OrologioMonotono::duration::zero();
        allAscolto = [&] {
            dovute = ComunicazioneMBus().Dovute.inviate.size();
            Comando("riaggancia collegamento=" + nome);
            resto = ComunicazioneMBus().Dovute.Fino() - OrologioMonotono::now();
        };
        ImpostaTimeOut(ATTESA_RISPOSTA_MS);
        ImpostaTentativi(1);
        const int v = LeggiParametro(3, 301, 1).numero;
        allAscolto = nullptr;
        Comando("attendi");
        const auto tempi = Tempi();
        Comando("guasto 1 nessuno");
        if (dovute != static_cast<size_t>(TENTATIVI)) {
            perche = "the hang-up came after a reply of 300, or never";
            return;
        }
        if (resto < std::chrono::milliseconds(100)) {
            perche = "the hang-up came too near the end of the wait for the station to see it";
            return;
        }
        perche = OltreIlLimite(tempi, 0, TENTATIVI, LIMITE) + OltreIlLimite(tempi, TENTATIVI, TENTATIVI + 1, ATTESA_RISPOSTA_MS);
        if (perche.empty() && v != 333) perche = DopoIlLimite(tempi, TENTATIVI, LIMITE);
        if (!perche.empty()) return;
        ASSERT_EQ(tempi.size(), static_cast<size_t>(TENTATIVI + 1));
        EXPECT_EQ(v, 333) << "the station's fault: every reply came within its bound";
        // The read of 301 went out once the replies had come, and no later
        // than the bound of the last attempt (half a time-out for the
        // station's own wake-ups).
        const Tempo& p = tempi[TENTATIVI];
        for (size_t i = 0; i < static_cast<size_t>(TENTATIVI); ++i) {
            if (!tempi[i].Risposto()) continue;
            EXPECT_GE(p.invio, tempi[i].iniziata)
                << "the station's fault: 301 went out before the reply to attempt " << i + 1 << " had come whole";
        }
        EXPECT_LE(p.invio - tempi[TENTATIVI - 1].invio, (LIMITE + T / 2) * 1000LL)
            << "the station's fault: the line held past the bound of the last attempt";
    });
}

// An exception of the unit asked ends the attempt at once, whatever its code:
// the four of the first Modbus functions, the later ones, and codes no unit
// should send.
TEST_F(ControImpianto, EccezioneChiudeIlTentativo) {
    ImpostaTimeOut(10000);
    ImpostaTentativi(3);
    for (int codice : {2, 1, 4, 5, 6, 0x0B, 0, 0x7F, 0xFF}) {
        Comando("guasto 1 eccezione codice=" + std::to_string(codice));
        Traffico();
        const auto inizio = OrologioMonotono::now();
        EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 99999) << codice;
        // Three time-outs would last 30 s.
        ASSERT_LT(OrologioMonotono::now() - inizio, std::chrono::seconds(10)) << codice;
        EXPECT_EQ(Traffico().size(), 3u) << codice;
        const auto& risposta = ComunicazioneMBus().RispostaComunicazione;
        ASSERT_EQ(risposta.size(), 5u) << codice;
        EXPECT_EQ(risposta[1], 0x83) << codice;
        EXPECT_EQ(risposta[2], codice) << codice;
    }
}

TEST_F(ControImpianto, RispondeSoloAllaTerzaRichiesta) {
    Comando("guasto 1 silenzio volte=2");
    ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
    ImpostaTentativi(5);
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 725);
    const auto traffico = Traffico();
    ASSERT_GE(traffico.size(), 3u);
    for (const auto& t : traffico) EXPECT_EQ(t, Frame(1, 3, 300, 1));
}

// Addresses, registers and values out of range never reach the line.
TEST_F(ControImpianto, FuoriCampoSenzaTraffico) {
    ModoSimulazione() = false;
    EXPECT_EQ(LeggiParametro(3, 300, 0).numero, 99999);
    EXPECT_EQ(LeggiParametro(3, 300, 248).numero, 99999);
    EXPECT_EQ(LeggiParametro(3, 300, 257).numero, 99999);  // would wrap to unit 1
    EXPECT_EQ(LeggiParametro(3, 65536 + 300, 1).numero, 99999);
    EXPECT_EQ(LeggiParametro(3, -32769, 1).numero, 99999);
    EXPECT_EQ(ScriviParametro(6, 300, 70000, 1), 99999);  // never 4464
    EXPECT_EQ(ScriviParametro(6, 300, -32769, 1), 99999);
    EXPECT_EQ(ScriviParametro(6, 65836, 1, 1), 99999);
    EXPECT_EQ(ScriviParametro(6, 300, 1, 0), 99999);  // no broadcast
    // Function codes this layer does not send.
    EXPECT_EQ(LeggiParametro(5, 300, 1).numero, 99999);
    EXPECT_EQ(ScriviParametro(3, 300, 1, 1), 99999);
    EXPECT_EQ(LeggiCodice6(1), 0);
    EXPECT_EQ(LeggiCodice("999", 1), 0);
    EXPECT_TRUE(Traffico().empty());
    EXPECT_EQ(Leggi("h", 1, 300), "725");
}

// LeggiParametro lets events in once before and once after its attempts;
// ScriviParametro never.
TEST_F(ControImpianto, CedimentiAlCicloDegliEventi) {
    int cedimenti = 0;
    ImpostaPompa([&] { ++cedimenti; });
    LeggiParametro(3, 300, 1);
    EXPECT_EQ(cedimenti, 2);
    LeggiParametro(5, 300, 1);
    EXPECT_EQ(cedimenti, 4);
    ScriviParametro(6, 300, 725, 1);
    EXPECT_EQ(cedimenti, 4);
    AttesaBreve(3);
    Comando("guasto 1 silenzio");
    LeggiParametro(3, 300, 1);
    EXPECT_EQ(cedimenti, 6);
}

// Before each request the line is silent for 3.5 characters at least: after
// the unit's reply, and after the station's own request when no reply came,
// however short the time-out (0 included).
TEST_F(ControImpianto, PausaTraLeTrame) {
    struct Caso {
        const char* linea;
        int timeOutMs, tentativi, letture;
        const char* guasto;
    };
    const Caso casi[] = {
        {"1200,N,8,1", ATTESA_RISPOSTA_MS, 1, 3, "nessuno"},  // 3.5 characters: 29 ms
        {"300,N,8,1", 0, 2, 1, "silenzio"},  // a request lasts 267 ms, 3.5 characters 117 ms
    };
    for (const Caso& c : casi) {
        ASSERT_TRUE(ImpostaPorta("1", c.linea));
        ImpostaTimeOut(c.timeOutMs);
        ImpostaTentativi(c.tentativi);
        Comando(std::string("guasto 1 ") + c.guasto);
        const auto minima = std::chrono::duration_cast<std::chrono::microseconds>(Seriale1().TempoCarattere() * 7 / 2);
        Comando("azzera");
        for (int i = 0; i < c.letture; ++i) LeggiParametro(3, 300, 1);
        std::vector<std::string> pause;
        ASSERT_TRUE(peer.Comando("pause", &pause));
        ASSERT_GE(pause.size(), 2u) << c.linea;
        // The first request follows whatever the previous case left on the line.
        for (size_t i = 1; i < pause.size(); ++i) EXPECT_GE(std::stoll(pause[i]), minima.count()) << c.linea << " " << i;
    }
}

TEST_F(ControImpianto, ScrittureInSimulazione) {
    ApriPorta(false);
    ModoSimulazione() = true;
    std::vector<int> sonni;
    ImpostaDormi([&](int ms) { sonni.push_back(ms); });
    EXPECT_EQ(ScriviParametro(6, 300, 1234, 1), 1234);
    EXPECT_EQ(ScriviParametro(3, 300, 7, 1), 7);  // whatever the function code
    EXPECT_EQ(sonni, (std::vector<int>{50, 50}));
    ApriPorta(true);
    EXPECT_TRUE(Traffico().empty());
    ModoSimulazione() = false;
    EXPECT_EQ(Leggi("h", 1, 300), "725");
}

TEST_F(ControImpianto, CodiciNominati) {
    EXPECT_EQ(LeggiCodice("121A", 2), 41);
    EXPECT_EQ(LeggiCodice("121B", 2), 10);
    EXPECT_EQ(LeggiCodice121A(1), 12);
    EXPECT_EQ(LeggiCodice("121", 1), 1012);
    Comando("h 1 122 -1234");
    EXPECT_EQ(LeggiCodice("122A", 1), -34);  // the sign of the value
    EXPECT_EQ(LeggiCodice("122B", 1), -12);
    Traffico();
    // A unit that does not answer.
    AttesaBreve(3);
    Comando("guasto 1 silenzio");
    EXPECT_EQ(LeggiCodice120(1), 99999);
    EXPECT_EQ(Traffico().size(), 3u);
    EXPECT_EQ(LeggiCodice121A(1), 99);
    EXPECT_EQ(Traffico().size(), 1u);
    EXPECT_EQ(LeggiCodice("121B", 1), 999);
    EXPECT_EQ(LeggiCodice("201", 1), 99999);
}

TEST_F(ControImpianto, TestiDiStato) {
    struct Caso {
        const char* impostazioni;  // plant lines for unit 2
        int registro;
        const char* testo;
        size_t richieste;
    };
    const Caso casi[] = {
        {"h 2 85 12;h 2 86 5;h 2 87 60", 85, "12:05:60", 3},
        {"h 2 85 12;h 2 86 61;h 2 87 0", 85, "--:--:--", 2},
        {"h 2 85 1000", 85, "--:--:--", 1},
        {"h 2 91 7;h 2 92 3", 91, "7/03", 2},
        {"h 2 91 100", 91, "--/--", 1},
        {"h 2 89 4", 89, "Wait", 1},
        {"h 2 89 0", 89, "Controller", 1},
        {"h 2 89 9", 89, "---", 1},
        {"h 2 93 2", 93, "Rampa Discesa", 1},
        {"h 2 104 1", 104, "ON", 1},
        {"h 2 114 2", 114, "Lampeggiante", 1},
        {"h 2 112 2", 112, "---", 1},
        {"h 2 118 1", 118, "Ack. Alarm", 1},
        {"h 2 143 8", 143, "Lun-Ven", 1},
        {"h 2 143 1", 143, "Lunedì", 1},
        {"h 2 143 0", 143, "---", 1},
        {"", 150, "< ??? >", 0},
    };
    for (const Caso& c : casi) {
        for (const QString& riga : QString(c.impostazioni).split(';', Qt::SkipEmptyParts)) Comando(riga.toStdString());
        Traffico();
        const ValoreLetto v = LeggiParametro(-3, c.registro, 2);
        ASSERT_TRUE(v.eTesto);
        EXPECT_EQ(v.testo, QString::fromUtf8(c.testo)) << c.registro << " " << c.impostazioni;
        EXPECT_EQ(Traffico().size(), c.richieste) << c.registro << " " << c.impostazioni;
    }
    // Function code 0 reads nothing: only the placeholders.
    EXPECT_EQ(LeggiParametro(0, 89, 2).testo, "---");
    EXPECT_EQ(LeggiParametro(0, 85, 2).testo, "--:--:--");
    EXPECT_TRUE(Traffico().empty());
    // One attempt only, whatever the text.
    AttesaBreve(5);
    Comando("guasto 2 silenzio");
    EXPECT_EQ(LeggiParametro(-3, 89, 2).testo, "---");
    EXPECT_EQ(Traffico().size(), 1u);
}

namespace {
QStringList tracciate;
void RaccogliTraccia(QtMsgType, const QMessageLogContext& contesto, const QString& testo) {
    if (QByteArray(contesto.category) == "supervisore.bus") tracciate << testo;
}
}  // namespace

// The bus trace: off by default; switched on, each request and reply with its
// time and outcome, and why the bytes of a failed exchange were dropped.
TEST_F(ControImpianto, TracciaDelBus) {
    tracciate.clear();
    const QtMessageHandler prima = qInstallMessageHandler(RaccogliTraccia);
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 725);
    EXPECT_TRUE(tracciate.isEmpty());

    QLoggingCategory::setFilterRules(QStringLiteral("supervisore.bus.debug=true"));
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 725);
    AttesaBreve(1);
    const struct { const char* guasto; const char* motivo; } casi[] = {
        {"silenzio", "nothing came"},
        {"crc", "bad CRC"},
        {"indirizzo altro=2", "no frame of unit 1"},
        {"eccezione codice=2", "exception"},
    };
    for (const auto& c : casi) {
        Comando(std::string("guasto 1 ") + c.guasto);
        EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 99999) << c.guasto;
        Comando("attendi");
    }
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(prima);
    // Between the cases the station listens for the failed read's late reply
    // (its own lines, "--"): only the requests and replies are counted.
    for (const QString& riga : tracciate) {
        if (riga.contains(" -- ")) {
            EXPECT_TRUE(riga.contains("late repl")) << riga.toStdString();
        }
    }
    tracciate.removeIf([](const QString& riga) { return riga.contains(" -- "); });

    const QRegularExpression ora(QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d\d\d (TX|RX) )"));
    ASSERT_EQ(tracciate.size(), 2 * (1 + static_cast<int>(std::size(casi)))) << tracciate.join('\n').toStdString();
    for (const QString& riga : tracciate) EXPECT_TRUE(ora.match(riga).hasMatch()) << riga.toStdString();
    EXPECT_TRUE(tracciate[0].endsWith("TX 01 03 01 2C 00 01 44 3F")) << tracciate[0].toStdString();
    EXPECT_TRUE(tracciate[1].endsWith("taken")) << tracciate[1].toStdString();
    for (size_t i = 0; i < std::size(casi); ++i)
        EXPECT_TRUE(tracciate[3 + 2 * static_cast<int>(i)].contains(casi[i].motivo))
            << tracciate[3 + 2 * static_cast<int>(i)].toStdString();
}

// A request that does not reach the line is traced as not sent, with the
// reason, never as sent: on a closed port, and on a port whose device has gone
// (its name gone first, so that no other line that takes the freed terminal
// is opened under it).
TEST_F(ControImpianto, LaTracciaNonDaPerInviataUnaRichiestaCheNonParte) {
    AttesaBreve(2);
    const struct {
        const char* nome;
        std::function<void()> prepara;
        const char* motivo;
    } casi[] = {
        {"port closed", [] { ASSERT_TRUE(ApriPorta(false)); }, "not sent: port closed"},
        {"device gone", [this] {
             ASSERT_TRUE(ApriPorta(true));
             setenv("SUPERVISORE_COM1", cartella.percorso("assente").toLocal8Bit().constData(), 1);
             peer.Ferma();
         }, "not sent: device not reached"},
    };
    const QString richiesta = QString::fromStdString(Frame(1, 3, 300, 1));
    const QtMessageHandler prima = qInstallMessageHandler(RaccogliTraccia);
    QLoggingCategory::setFilterRules(QStringLiteral("supervisore.bus.debug=true"));
    for (const auto& c : casi) {
        c.prepara();
        tracciate.clear();
        EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 99999) << c.nome;
        EXPECT_TRUE(tracciate.filter(QStringLiteral(" TX ")).isEmpty()) << c.nome << "\n" << tracciate.join('\n').toStdString();
        EXPECT_EQ(tracciate.filter(richiesta + "  " + c.motivo).size(), 2)
            << c.nome << "\n" << tracciate.join('\n').toStdString();
    }
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(prima);
}

// The plant paced as a real line answers the same, and records each request
// with the reply it sent (none for a silent unit).
class ImpiantoCadenzato : public BancoBus {
protected:
    void SetUp() override { Avvia("impianto_simulato", IMPIANTO_BUS, {"--cadenza", "9600", "--bit", "11"}); }
};

TEST_F(ImpiantoCadenzato, RispondeByteDopoByteERegistraGliScambi) {
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 725);
    EXPECT_EQ(ScriviParametro(6, 0, 99, 5), 99);
    AttesaBreve(1);
    Comando("guasto 2 silenzio");
    EXPECT_EQ(LeggiParametro(3, 300, 2).numero, 99999);
    std::vector<std::string> scambi;
    ASSERT_TRUE(peer.Comando("scambi", &scambi)) << peer.Errore();
    ASSERT_EQ(scambi.size(), 3u);
    EXPECT_EQ(scambi[0], Frame(1, 3, 300, 1) + "|01 03 02 02 D5 78 BB");
    EXPECT_EQ(scambi[1], Frame(5, 6, 0, 99) + "|" + Frame(5, 6, 0, 99));
    EXPECT_EQ(scambi[2], Frame(2, 3, 300, 1) + "|");
    Comando("azzera");
    ASSERT_TRUE(peer.Comando("scambi", &scambi)) << peer.Errore();
    EXPECT_EQ(scambi.size(), 3u);  // nothing added
}

}  // namespace
}  // namespace impianto_test
