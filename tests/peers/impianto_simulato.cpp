// The simulated plant: a Modbus RTU slave that answers, on the master side of
// a pseudo-terminal, as the plant's units do: ERO controllers and programmers,
// DATEXEL modules and units of other makers. It is table-driven: a plant file
// lists the units and their registers, and the same lines given on stdin change
// them while it runs. Stdin also sets the fault of a unit (silence, late reply,
// bad CRC, exception, reply in pieces, stray bytes, another slave's address)
// and reads back the traffic and the registers.
//
//   impianto_simulato --fd N [--impianto FILE] [--cadenza BAUD [--bit N]]
//   impianto_simulato --pty LINK [--impianto FILE] ...
//
// With --pty the plant makes its own pseudo-terminal pair, holds both sides
// and puts a symbolic link LINK to the station's side (for SUPERVISORE_COMn);
// the link goes when the plant ends, which it does when its stdin closes.
//
// --cadenza paces the plant as a line of BAUD bits per second (N bits a
// character, 11 by default: start, 8 data, parity, stop): a request counts as
// arrived once its own wire time has passed since its first byte came in, the
// reply starts 3.5 characters later and goes out byte by byte, each byte at
// the end of its character time. Every time is an absolute deadline from the
// request's first byte, so late wake-ups do not add up.
//
// Lines (file and stdin):
//   unita ADDR TIPO [codice=N] [tipo=N] [stato=N] [remoto=COIL] [programmi=1,2:12,...] [memoria=N]
//         TIPO: ero-regolatore, ero-programmatore, datexel, altro
//         programmi: the programs a programmer stores, each with its count of
//         segments after ":" (one when not given), as "ricetta" lines store them
//         memoria: the segment places of a programmer's memory (200 by default)
//   ricetta ADDR NUM [segmenti=N] [REG=V ...]
//         stores program NUM (1..90) in the programmer: N segments (one by
//         default; segment s has 703 = 10 x s, 704 = 60), REG 602..624 set
// A programmer's recipe memory (every write to it needs the remote coil on):
//   600 selects program 1..90 (echoed, also a free one; read back as selected;
//   program 1 at start, as a programmer always has one selected);
//   601 reads its segment count (0 free); 602..624 its settings; 625 selects
//   timer event 1..14, whose times 1..5 are 626..630. A free place holds 0 in
//   602..617, -32768 in 618..624 and 32767 in every time; deleting the last
//   segment makes the place free again. 102 reads the memory less the segments
//   stored. Segments: 700 selects 1..50; 701 = 0 shows the selected segment,
//   2 inserts one (only at count + 1, memory free), 3 deletes it (only the
//   last); 702 reads the previous segment's 703 (618 for the first); 703..721
//   are the shown segment's, a new one holding -32768 in 704..706 and 0 in
//   703 and 707..721. 90 activates stored programs only (echo 0 otherwise).
//   h|i|c|d ADDR NUM VALUE      holding / input register, coil / discrete input
// Stdin only (every command answers its data lines, then "ok" or "errore ..."):
//   guasto ADDR MODE [volte=N] [ms=N] [codice=N] [n=N] [prima=HEX] [dopo=HEX] [altro=ADDR] [hex=HEX]
//          [fc=N] [reg=N] [valore=N] [scritto=N] [da=N]
//         MODE: nessuno, silenzio, ritardo, crc, eccezione, pezzi, spuri, indirizzo,
//               trama (answers the bytes of hex=HEX followed by their CRC),
//               eco (a write, function code 5 or 6, is carried out but its echo
//               carries valore=N, by default the value written plus 1; reads
//               are answered as usual)
//         volte=N: only the next N requests to the unit, then no fault
//         ms=N1,N2,...: with ritardo, the next request's reply N1 ms late, the
//               one after N2, ...; the last delay then holds for the rest. A "-"
//               in place of a delay sends no reply to that request (a reply
//               lost on its way, as while the line was down)
//         With --cadenza, the late reply starts its paced bytes that much later.
//         The bytes of two replies of a unit never cross on the line: one that
//         would begin while the unit's previous one is still going out waits
//         for its end.
//         taglio=N resto=M: with ritardo (not paced), the reply's first N bytes
//               go out at the delay and the rest M ms after them (a reply cut
//               across the station's time-out)
//         scarto=N: with ritardo, each reply up to N ms later still, by a fixed
//               pseudo-random sequence (the jitter of a loaded machine)
//         fc=N, reg=N: only requests with that function code and/or that first
//               register; the others are answered as usual and do not count for volte
//         scritto=N: only writes of the value N
//         da=N: from the Nth matching request on (the earlier ones are answered as usual)
//   sequenza h|i|c|d ADDR NUM V1,V2,...
//         reads of the register answer V1, V2, ... in turn, then start again
//         from V1; a write to it ends the sequence
//   rilettura ADDR NUM VALUE [da=N]
//         a write to holding register NUM is echoed and taken, but the register
//         then reads VALUE (a unit that does not keep what it was sent); with
//         da=N from the Nth write to NUM on. On a programmer's recipe registers
//         it acts on the selected program, timer event or segment
//   programma ADDR NUM durate=D1,D2,... [tipi=T1,T2,...] [passo=S]
//         the programmer runs program NUM (91 = NUM, 89 = 2 Run) through
//         segments of D1, D2, ... seconds: 92 the segment (from 1), 95 the
//         seconds left, 93 the type (T of the segment, 0 when not given).
//         Every read of register 93 answers and then moves the program S
//         seconds on (1 by default); past the end of a segment it enters the
//         next one; after the last it stays there with 0 seconds left
//   rumore ms=N passo=P hex=HEX
//         from now on, for N ms, the bytes of HEX every P ms (another master's
//         frames, or noise), whoever is asked meanwhile
//   unisci ms=N                 from now on, bytes that fall due within N ms of the first
//                               of them go out in one write when the last of them is due
//                               (a line that hands over a block at a time: the rest of
//                               one reply and the first bytes of the next in one read);
//                               ms=0 ends it
//   leggi h|i|c|d ADDR NUM      prints the value
//   traffico                    prints every request received (hex), oldest first
//   scambi                      prints every request with the reply it got: "REQUEST|REPLY" (hex;
//                               the reply empty when none was sent), oldest first
//   tempi                       prints, per request, "ARRIVED SENT BEGUN": the microseconds from
//                               the arrival of the first request listed to its own arrival, to
//                               when the last byte of its reply had been handed to the line, and
//                               to when the write that handed it began (-1 while none was): the
//                               reply was whole on the line from a moment between the two
//   origine                     prints when the first request listed arrived, in microseconds of
//                               the monotonic clock (the one every process of the machine reads)
//   pause                       prints, per request, the microseconds of silence on the
//                               line before it: since the plant began sending its last
//                               reply or the previous request was read, whichever is
//                               later (-1 before the first request); never more than
//                               the silence really was
//   azzera                      forgets the traffic and the exchanges
//   attendi                     answers once every delayed reply has been sent
//   riaggancia [collegamento=LINK] [dopo=N]
//                               the line hangs up and comes back under the same name (an
//                               adapter unplugged and plugged back, its units still
//                               answering): a new pseudo-terminal pair takes the place of
//                               the plant's, LINK (the station's name for the line; with
//                               --pty, its own link by default) is moved onto the new
//                               station's side, and then the old plant's side closes. The
//                               replies still due go out on the new line. With dopo=N it
//                               happens once N more replies have gone out whole
//   esci
// On start it prints "pronto".
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

using Byte = uint8_t;
using Trama = std::vector<Byte>;
using Orologio = std::chrono::steady_clock;

uint16_t Crc(const Byte* d, size_t n) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < n; ++i) {
        crc ^= d[i];
        for (int b = 0; b < 8; ++b) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

void AggiungiCrc(Trama& t) {
    const uint16_t c = Crc(t.data(), t.size());
    t.push_back(static_cast<Byte>(c & 0xFF));
    t.push_back(static_cast<Byte>(c >> 8));
}

std::string Esadecimale(const Trama& t) {
    std::string s;
    char b[4];
    for (size_t i = 0; i < t.size(); ++i) {
        std::snprintf(b, sizeof b, i ? " %02X" : "%02X", t[i]);
        s += b;
    }
    return s;
}

Trama DaEsadecimale(const std::string& s) {
    Trama t;
    for (size_t i = 0; i + 1 < s.size(); i += 2) t.push_back(static_cast<Byte>(std::stoi(s.substr(i, 2), nullptr, 16)));
    return t;
}

// A delay of the ritardo list that sends no reply.
constexpr int NESSUNA = std::numeric_limits<int>::min();

struct Guasto {
    std::string modo = "nessuno";
    int volte = -1;  // requests it still applies to; -1 for ever
    int ms = 0;
    std::vector<int> ritardi;  // ritardo: one delay a request, the last one kept (NESSUNA: no reply)
    size_t prossimo = 0;       // the next of them
    int scarto = 0;           // ritardo: up to this many ms more, reply by reply
    int taglio = 0;           // ritardo: the bytes that go out first (0: the whole reply at once)
    int resto = 0;            // ritardo: ms from them to the rest
    uint32_t sequenza = 1;    // the state of the pseudo-random sequence of scarto
    int codice = 4;
    int pezzi = 2;
    int altro = 0;
    int fc = -1;   // only requests with this function code (-1 any)
    int reg = -1;  // only requests to this first register (-1 any)
    bool haValore = false;
    int valore = 0;  // the echoed value of "eco"
    bool haScritto = false;
    int scritto = 0;  // only writes of this value
    int da = 1;       // from the Nth matching request on
    int visti = 0;    // matching requests seen so far
    Trama prima, dopo, trama;

    bool Riguarda(const Trama& r) const {
        if (haScritto && ((r[1] != 5 && r[1] != 6) || static_cast<int16_t>(r[4] << 8 | r[5]) != scritto)) return false;
        return (fc < 0 || r[1] == fc) && (reg < 0 || (r[2] << 8 | r[3]) == reg);
    }
};

// A recipe place of a programmer: its segment count, settings, timer times and segments.
constexpr int NON_IMPOSTATO = -32768;
constexpr int TEMPO_NON_IMPOSTATO = 32767;
struct Posto {
    int conteggio = 0;
    std::vector<std::vector<int>> segmenti;  // registers 703..721 of each segment
    std::vector<int> impostazioni;           // registers 602..624
    std::vector<std::vector<int>> tempi;     // 14 timer events x 5 times
    Posto() { Libera(); }
    void Libera() {
        conteggio = 0;
        segmenti.clear();
        impostazioni.assign(23, 0);
        for (int r = 618; r <= 624; ++r) impostazioni[static_cast<size_t>(r - 602)] = NON_IMPOSTATO;
        tempi.assign(14, std::vector<int>(5, TEMPO_NON_IMPOSTATO));
    }
    static std::vector<int> SegmentoNuovo() {
        std::vector<int> v(19, 0);
        for (int r = 704; r <= 706; ++r) v[static_cast<size_t>(r - 703)] = NON_IMPOSTATO;
        return v;
    }
    void Riempi(int n) {
        conteggio = n;
        segmenti.clear();
        for (int k = 1; k <= std::min(n, 50); ++k) {
            segmenti.push_back(SegmentoNuovo());
            segmenti.back()[0] = 10 * k;
            segmenti.back()[1] = 60;
        }
    }
};

struct Rilettura {
    int valore = 0;
    int da = 1;
    int visti = 0;
};

// A programmer running a program: its segments' durations and types, where it stands.
struct ProgrammaInCorso {
    std::vector<int> durate, tipi;
    int passo = 1;
    size_t segmento = 0;
    int trascorso = 0;  // seconds done in the current segment
};

struct Unita {
    std::string tipo;
    std::map<int, int> holding, input, coil, discreti;
    int remoto = -1;           // coil of the remote mode, -1 none
    std::map<int, Posto> posti;    // a programmer's program places by number
    int memoria = 200;             // segment places of the whole memory
    int programma600 = 0;          // the selected program
    int timer625 = 1;              // the selected timer event
    int segmento700 = 0;           // the selected segment number
    int mostrato = 0;              // the segment 702..721 show (0 none)
    Guasto guasto;
    // Registers whose reads answer values in turn (key: table letter and register).
    std::map<std::pair<char, int>, std::pair<std::vector<int>, size_t>> sequenze;
    std::map<int, Rilettura> riletture;  // holding register -> what it reads after a write
    bool inCorso = false;
    ProgrammaInCorso programma;
    // When the first and the last byte of the reply queued that ends last fall due.
    Orologio::time_point occupata{}, libera{};
};

std::vector<int> Elenco(const std::string& testo) {
    std::vector<int> v;
    std::istringstream p(testo);
    std::string n;
    while (std::getline(p, n, ',')) v.push_back(std::stoi(n, nullptr, 0));
    return v;
}

// Registers 92, 95 and 93 of a running programmer from where its program stands.
void AggiornaProgramma(Unita& u) {
    const ProgrammaInCorso& p = u.programma;
    u.holding[92] = static_cast<int>(p.segmento) + 1;
    u.holding[95] = std::max(0, p.durate[p.segmento] - p.trascorso);
    u.holding[93] = p.segmento < p.tipi.size() ? p.tipi[p.segmento] : 0;
}

void AvanzaProgramma(Unita& u) {
    ProgrammaInCorso& p = u.programma;
    p.trascorso += p.passo;
    while (p.trascorso >= p.durate[p.segmento] && p.segmento + 1 < p.durate.size()) {
        p.trascorso -= p.durate[p.segmento];
        ++p.segmento;
    }
    p.trascorso = std::min(p.trascorso, p.durate[p.segmento]);
    AggiornaProgramma(u);
}

struct Uscita {
    Orologio::time_point quando;
    Trama byte;
    long numero;  // the request it answers, counted since start (-1: none)
};

std::map<int, Unita> unita;
std::vector<std::string> traffico;
std::vector<std::string> risposte;  // the reply to each request of traffico
// When each request of traffico arrived, and when the write of its reply's
// last byte ended and began.
std::vector<Orologio::time_point> arrivi, fini, inizi;
long primoNumero = 0;  // the number of traffico's first request, counted since start
// Paced mode: seconds of one character on the line (0: replies go out at once).
double tempoCarattere = 0;
std::vector<long long> pause;
Orologio::time_point ultimaAttivita{};
bool attivita = false;
std::vector<Uscita> uscite;
// unisci: outputs due within this time of the first go out together.
std::chrono::milliseconds unisci{0};
// Kept in the order the bytes fall due (equal times in the order queued).
void Accoda(Orologio::time_point quando, Trama byte, long numero = -1) {
    const auto dopo = std::upper_bound(uscite.begin(), uscite.end(), quando,
                                       [](Orologio::time_point q, const Uscita& u) { return q < u.quando; });
    uscite.insert(dopo, {quando, std::move(byte), numero});
}
Trama ricevuti;
int fd = -1;
// The station's side of a pair the plant made (--pty, riaggancia), held open so
// the line never hangs up while the station reopens its port.
int custode = -1;
std::string collegamento;  // the link to the station's side
// riaggancia dopo=N: the replies still to go out whole before the line hangs up
// (-1: none planned).
int riaggancioDopo = -1;

// A new pseudo-terminal pair: the plant's side in fd, the station's side held
// open, the link moved onto it in one step (a new link renamed over the old,
// as udev moves one). The sides of the line before are closed after, so the
// station sees its line hang up when the name already leads to the new one.
bool NuovaLinea() {
    const int plant = posix_openpt(O_RDWR | O_NOCTTY);
    if (plant < 0 || grantpt(plant) != 0 || unlockpt(plant) != 0) return false;
    const char* nome = ptsname(plant);
    const int stazione = nome ? ::open(nome, O_RDWR | O_NOCTTY) : -1;
    if (stazione < 0) return false;
    const std::string nuovo = collegamento + ".nuovo";
    ::unlink(nuovo.c_str());
    if (::symlink(nome, nuovo.c_str()) != 0 || ::rename(nuovo.c_str(), collegamento.c_str()) != 0) return false;
    for (const int vecchio : {fd, custode})
        if (vecchio >= 0) ::close(vecchio);
    fd = plant;
    custode = stazione;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return true;
}

void InviaDovuti();

std::map<std::string, std::string> Opzioni(std::istringstream& in) {
    std::map<std::string, std::string> o;
    std::string parola;
    while (in >> parola) {
        const auto uguale = parola.find('=');
        if (uguale == std::string::npos) o[parola] = "";
        else o[parola.substr(0, uguale)] = parola.substr(uguale + 1);
    }
    return o;
}

int Intero(const std::map<std::string, std::string>& o, const std::string& k, int predefinito) {
    const auto it = o.find(k);
    return it == o.end() ? predefinito : std::stoi(it->second, nullptr, 0);
}

std::map<int, int>* Mappa(Unita& u, const std::string& tipo) {
    if (tipo == "h") return &u.holding;
    if (tipo == "i") return &u.input;
    if (tipo == "c") return &u.coil;
    if (tipo == "d") return &u.discreti;
    throw std::runtime_error("tabella sconosciuta: " + tipo);
}

void NuovaUnita(int indirizzo, const std::string& tipo, const std::map<std::string, std::string>& o) {
    Unita u;
    u.tipo = tipo;
    if (tipo == "ero-programmatore") {
        u.holding[120] = Intero(o, "tipo", 50);
        u.holding[121] = Intero(o, "codice", 1041);
        for (int r = 88; r <= 95; ++r) u.holding[r] = 0;
        u.holding[89] = Intero(o, "stato", 1);
        u.holding[102] = 0;
        u.programma600 = 1;  // a programmer always has a program selected
        u.holding[600] = u.programma600;
        u.holding[601] = 0;
    } else if (tipo == "ero-regolatore") {
        u.holding[120] = Intero(o, "tipo", 10);
        u.holding[121] = Intero(o, "codice", 1012);
    } else if (tipo == "altro") {
        u.holding[120] = Intero(o, "tipo", 0);
        u.holding[121] = Intero(o, "codice", 0);
    } else if (tipo != "datexel") {
        throw std::runtime_error("tipo di unita sconosciuto: " + tipo);
    }
    u.remoto = Intero(o, "remoto", -1);
    if (u.remoto >= 0) u.coil[u.remoto] = 0;
    u.memoria = Intero(o, "memoria", 200);
    if (o.count("programmi")) {
        std::istringstream p(o.at("programmi"));
        std::string n;
        while (std::getline(p, n, ',')) {
            const auto duePunti = n.find(':');
            u.posti[std::stoi(n.substr(0, duePunti))].Riempi(
                duePunti == std::string::npos ? 1 : std::stoi(n.substr(duePunti + 1)));
        }
    }
    unita[indirizzo] = u;
}

bool Programmatore(const Unita& u) { return u.tipo == "ero-programmatore"; }

Posto& PostoSelezionato(Unita& u) { return u.posti[u.programma600]; }

int SegmentiMemorizzati(const Unita& u) {
    int n = 0;
    for (const auto& [numero, p] : u.posti) n += std::max(0, p.conteggio);
    return n;
}

// The registers of the recipe memory that a read shows, from the selections.
void EsponiRicetta(Unita& u) {
    Posto& p = PostoSelezionato(u);
    u.holding[102] = std::max(0, u.memoria - SegmentiMemorizzati(u));
    u.holding[600] = u.programma600;
    u.holding[601] = p.conteggio;
    for (int r = 602; r <= 624; ++r) u.holding[r] = p.impostazioni[static_cast<size_t>(r - 602)];
    u.holding[625] = u.timer625;
    for (int t = 0; t < 5; ++t) u.holding[626 + t] = p.tempi[static_cast<size_t>(u.timer625 - 1)][static_cast<size_t>(t)];
    u.holding[700] = u.segmento700;
    u.holding[701] = 0;
    const int s = u.mostrato;
    if (s >= 1 && s <= static_cast<int>(p.segmenti.size())) {
        u.holding[702] = s == 1 ? p.impostazioni[618 - 602] : p.segmenti[static_cast<size_t>(s - 2)][0];
        for (int r = 703; r <= 721; ++r) u.holding[r] = p.segmenti[static_cast<size_t>(s - 1)][static_cast<size_t>(r - 703)];
    } else {
        for (int r = 702; r <= 721; ++r) u.holding.erase(r);
    }
}

bool RegistroRicetta(int numero) { return (numero >= 600 && numero <= 630) || (numero >= 700 && numero <= 721); }

// Stores a value into a data register of the recipe memory (602..624 except
// 625, 626..630, 703..721 of the shown segment). False when there is no such place.
bool MemorizzaRicetta(Unita& u, int numero, int valore) {
    Posto& p = PostoSelezionato(u);
    if (numero >= 602 && numero <= 624) {
        p.impostazioni[static_cast<size_t>(numero - 602)] = valore;
        return true;
    }
    if (numero >= 626 && numero <= 630) {
        p.tempi[static_cast<size_t>(u.timer625 - 1)][static_cast<size_t>(numero - 626)] = valore;
        return true;
    }
    if (numero >= 703 && numero <= 721 && u.mostrato >= 1 && u.mostrato <= static_cast<int>(p.segmenti.size())) {
        p.segmenti[static_cast<size_t>(u.mostrato - 1)][static_cast<size_t>(numero - 703)] = valore;
        return true;
    }
    return false;
}

// A write to the recipe memory: true when carried out; codice the exception otherwise.
bool ScriviRicetta(Unita& u, int numero, int valore, int& codice) {
    codice = 3;
    Posto& p = PostoSelezionato(u);
    switch (numero) {
    case 600:
        if (valore < 1 || valore > 90) return false;
        u.programma600 = valore;
        u.mostrato = 0;
        return true;
    case 601:
    case 702:
        codice = 2;
        return false;
    case 625:
        if (valore < 1 || valore > 14) return false;
        u.timer625 = valore;
        return true;
    case 700:
        if (valore < 1 || valore > 50) return false;
        u.segmento700 = valore;
        return true;
    case 701:
        if (u.programma600 < 1) return false;
        if (valore == 0) {
            if (u.segmento700 < 1 || u.segmento700 > static_cast<int>(p.segmenti.size())) return false;
            u.mostrato = u.segmento700;
            return true;
        }
        if (valore == 2) {
            if (u.segmento700 != p.conteggio + 1 || p.conteggio >= 50 || SegmentiMemorizzati(u) >= u.memoria) return false;
            p.segmenti.push_back(Posto::SegmentoNuovo());
            p.conteggio = static_cast<int>(p.segmenti.size());
            u.mostrato = u.segmento700;
            return true;
        }
        if (valore == 3) {
            if (p.conteggio < 1 || u.segmento700 != p.conteggio) return false;
            if (!p.segmenti.empty()) p.segmenti.pop_back();
            if (--p.conteggio <= 0) p.Libera();
            u.mostrato = 0;
            return true;
        }
        return false;
    default:
        if (u.programma600 < 1 && numero <= 630) return false;
        return MemorizzaRicetta(u, numero, valore);
    }
}

Unita& Trova(int indirizzo) {
    const auto it = unita.find(indirizzo);
    if (it == unita.end()) throw std::runtime_error("unita assente");
    return it->second;
}

// A line of the plant file or of stdin; data lines go to `uscita`.
void Esegui(const std::string& riga, std::ostream& uscita) {
    std::istringstream in(riga);
    std::string comando;
    if (!(in >> comando) || comando[0] == '#') return;
    if (comando == "unita") {
        int indirizzo = 0;
        std::string tipo;
        in >> indirizzo >> tipo;
        NuovaUnita(indirizzo, tipo, Opzioni(in));
    } else if (comando == "ricetta") {
        int indirizzo = 0, numero = 0;
        if (!(in >> indirizzo >> numero) || numero < 1 || numero > 90) throw std::runtime_error("riga incompleta");
        const auto o = Opzioni(in);
        Posto& p = Trova(indirizzo).posti[numero];
        p.Libera();
        p.Riempi(Intero(o, "segmenti", 1));
        for (const auto& [chiave, valore] : o) {
            if (chiave == "segmenti") continue;
            const int r = std::stoi(chiave);
            if (r < 602 || r > 624) throw std::runtime_error("registro di ricetta sconosciuto: " + chiave);
            p.impostazioni[static_cast<size_t>(r - 602)] = std::stoi(valore, nullptr, 0);
        }
    } else if (comando == "h" || comando == "i" || comando == "c" || comando == "d") {
        int indirizzo = 0, numero = 0, valore = 0;
        if (!(in >> indirizzo >> numero >> valore)) throw std::runtime_error("riga incompleta");
        (*Mappa(Trova(indirizzo), comando))[numero] = valore;
    } else if (comando == "guasto") {
        int indirizzo = 0;
        Guasto g;
        in >> indirizzo >> g.modo;
        const auto o = Opzioni(in);
        g.volte = Intero(o, "volte", -1);
        if (o.count("ms") && o.at("ms").find(',') != std::string::npos) {
            std::istringstream p(o.at("ms"));
            for (std::string n; std::getline(p, n, ',');) g.ritardi.push_back(n == "-" ? NESSUNA : std::stoi(n, nullptr, 0));
            g.ms = g.ritardi.empty() ? 0 : g.ritardi.front();
        } else {
            g.ms = Intero(o, "ms", 0);
        }
        g.scarto = std::max(0, Intero(o, "scarto", 0));
        g.taglio = std::max(0, Intero(o, "taglio", 0));
        g.resto = std::max(0, Intero(o, "resto", 0));
        g.codice = Intero(o, "codice", 4);
        g.pezzi = std::max(1, Intero(o, "n", 2));
        g.altro = Intero(o, "altro", 0);
        if (o.count("prima")) g.prima = DaEsadecimale(o.at("prima"));
        if (o.count("dopo")) g.dopo = DaEsadecimale(o.at("dopo"));
        if (o.count("hex")) g.trama = DaEsadecimale(o.at("hex"));
        g.fc = Intero(o, "fc", -1);
        g.reg = Intero(o, "reg", -1);
        g.haValore = o.count("valore") > 0;
        g.valore = Intero(o, "valore", 0);
        g.haScritto = o.count("scritto") > 0;
        g.scritto = Intero(o, "scritto", 0);
        g.da = Intero(o, "da", 1);
        Trova(indirizzo).guasto = g;
    } else if (comando == "sequenza") {
        std::string tipo, valori;
        int indirizzo = 0, numero = 0;
        if (!(in >> tipo >> indirizzo >> numero >> valori) || std::string("hicd").find(tipo) == std::string::npos || tipo.size() != 1)
            throw std::runtime_error("riga incompleta");
        Unita& u = Trova(indirizzo);
        const std::vector<int> v = Elenco(valori);
        if (v.empty()) throw std::runtime_error("sequenza vuota");
        (*Mappa(u, tipo))[numero] = v.front();
        u.sequenze[{tipo[0], numero}] = {v, 0};
    } else if (comando == "rilettura") {
        int indirizzo = 0, numero = 0, valore = 0;
        if (!(in >> indirizzo >> numero >> valore)) throw std::runtime_error("riga incompleta");
        Trova(indirizzo).riletture[numero] = Rilettura{valore, Intero(Opzioni(in), "da", 1), 0};
    } else if (comando == "programma") {
        int indirizzo = 0, numero = 0;
        if (!(in >> indirizzo >> numero)) throw std::runtime_error("riga incompleta");
        const auto o = Opzioni(in);
        Unita& u = Trova(indirizzo);
        ProgrammaInCorso p;
        if (o.count("durate")) p.durate = Elenco(o.at("durate"));
        if (o.count("tipi")) p.tipi = Elenco(o.at("tipi"));
        p.passo = Intero(o, "passo", 1);
        if (p.durate.empty()) throw std::runtime_error("durate mancanti");
        u.programma = p;
        u.inCorso = true;
        u.holding[91] = numero;
        u.holding[89] = 2;
        AggiornaProgramma(u);
    } else if (comando == "rumore") {
        const auto o = Opzioni(in);
        const int ms = Intero(o, "ms", 0), passo = std::max(1, Intero(o, "passo", 10));
        const Trama byte = o.count("hex") ? DaEsadecimale(o.at("hex")) : Trama{};
        if (byte.empty()) throw std::runtime_error("rumore senza byte");
        const auto ora = Orologio::now();
        for (int t = 0; t < ms; t += passo) Accoda(ora + std::chrono::milliseconds(t), byte);
    } else if (comando == "unisci") {
        unisci = std::chrono::milliseconds(std::max(0, Intero(Opzioni(in), "ms", 0)));
    } else if (comando == "leggi") {
        std::string tipo;
        int indirizzo = 0, numero = 0;
        in >> tipo >> indirizzo >> numero;
        Unita& u = Trova(indirizzo);
        if (Programmatore(u)) EsponiRicetta(u);
        auto* m = Mappa(u, tipo);
        if (!m->count(numero)) throw std::runtime_error("valore assente");
        uscita << m->at(numero) << "\n";
    } else if (comando == "traffico") {
        for (const auto& t : traffico) uscita << t << "\n";
    } else if (comando == "scambi") {
        for (size_t i = 0; i < traffico.size(); ++i) uscita << traffico[i] << "|" << risposte[i] << "\n";
    } else if (comando == "tempi") {
        const auto us = [&](Orologio::time_point t) {
            return std::chrono::duration_cast<std::chrono::microseconds>(t - arrivi.front()).count();
        };
        const auto usata = [&](Orologio::time_point t) { return t == Orologio::time_point{} ? -1 : us(t); };
        for (size_t i = 0; i < arrivi.size(); ++i)
            uscita << us(arrivi[i]) << " " << usata(fini[i]) << " " << usata(inizi[i]) << "\n";
    } else if (comando == "origine") {
        if (!arrivi.empty())
            uscita << std::chrono::duration_cast<std::chrono::microseconds>(arrivi.front().time_since_epoch()).count() << "\n";
    } else if (comando == "pause") {
        for (long long p : pause) uscita << p << "\n";
    } else if (comando == "azzera") {
        primoNumero += static_cast<long>(traffico.size());
        traffico.clear();
        arrivi.clear();
        fini.clear();
        inizi.clear();
        risposte.clear();
        pause.clear();
    } else if (comando == "riaggancia") {
        const auto o = Opzioni(in);
        if (o.count("collegamento")) collegamento = o.at("collegamento");
        if (collegamento.empty()) throw std::runtime_error("riaggancia: nessun collegamento");
        riaggancioDopo = Intero(o, "dopo", 0);
        if (riaggancioDopo == 0) {
            riaggancioDopo = -1;
            if (!NuovaLinea()) throw std::runtime_error(std::string("riaggancia: ") + std::strerror(errno));
        }
    } else if (comando == "attendi") {
        while (!uscite.empty()) {
            usleep(1000);
            InviaDovuti();
        }
    } else if (comando == "esci") {
        std::exit(0);
    } else {
        throw std::runtime_error("comando sconosciuto: " + comando);
    }
}

Trama Eccezione(const Trama& r, int codice) {
    Trama t{r[0], static_cast<Byte>(r[1] | 0x80), static_cast<Byte>(codice)};
    AggiungiCrc(t);
    return t;
}

// The next value of each sequence among the registers read is there for the next read.
void AvanzaSequenze(Unita& u, char tabella, std::map<int, int>& m, int numero, int quanti) {
    for (int k = 0; k < quanti; ++k) {
        const auto s = u.sequenze.find({tabella, numero + k});
        if (s == u.sequenze.end()) continue;
        auto& [valori, prossimo] = s->second;
        prossimo = (prossimo + 1) % valori.size();
        m[numero + k] = valori[prossimo];
    }
}

// The unit's own answer to a request (an exception included).
Trama Risposta(Unita& u, const Trama& r) {
    const int fc = r[1];
    const int numero = r[2] << 8 | r[3];
    const int valore = r[4] << 8 | r[5];
    Trama t{r[0], r[1]};
    if (Programmatore(u)) EsponiRicetta(u);
    switch (fc) {
    case 1:
    case 2: {
        auto& m = fc == 1 ? u.coil : u.discreti;
        if (valore < 1 || valore > 2000) return Eccezione(r, 3);
        Trama dati(static_cast<size_t>((valore + 7) / 8), 0);
        for (int k = 0; k < valore; ++k) {
            const auto it = m.find(numero + k);
            if (it == m.end()) return Eccezione(r, 2);
            if (it->second) dati[static_cast<size_t>(k / 8)] |= static_cast<Byte>(1 << (k % 8));
        }
        t.push_back(static_cast<Byte>(dati.size()));
        t.insert(t.end(), dati.begin(), dati.end());
        AvanzaSequenze(u, fc == 1 ? 'c' : 'd', m, numero, valore);
        break;
    }
    case 3:
    case 4: {
        auto& m = fc == 3 ? u.holding : u.input;
        if (valore < 1 || valore > 125) return Eccezione(r, 3);
        t.push_back(static_cast<Byte>(2 * valore));
        for (int k = 0; k < valore; ++k) {
            const auto it = m.find(numero + k);
            if (it == m.end()) return Eccezione(r, 2);
            t.push_back(static_cast<Byte>((it->second >> 8) & 0xFF));
            t.push_back(static_cast<Byte>(it->second & 0xFF));
        }
        AvanzaSequenze(u, fc == 3 ? 'h' : 'i', m, numero, valore);
        // Register 93 is the last one a poll reads: the program moves on after it.
        if (fc == 3 && u.inCorso && numero <= 93 && numero + valore > 93) AvanzaProgramma(u);
        break;
    }
    case 5: {
        if (!u.coil.count(numero)) return Eccezione(r, 2);
        if (valore != 0xFF00 && valore != 0) return Eccezione(r, 3);
        u.coil[numero] = valore ? 1 : 0;
        return r;
    }
    case 6: {
        if (!u.holding.count(numero)) return Eccezione(r, 2);
        const auto conSegno = static_cast<int16_t>(valore);
        // A programmer takes commands and recipe writes in remote mode only.
        const bool comando = numero == 88 || numero == 89 || numero == 90 || RegistroRicetta(numero);
        if (Programmatore(u) && comando && u.remoto >= 0 && u.coil[u.remoto] == 0) return Eccezione(r, 4);
        if (Programmatore(u) && RegistroRicetta(numero)) {
            int codice = 3;
            if (!ScriviRicetta(u, numero, conSegno, codice)) return Eccezione(r, codice);
            return r;
        }
        if (Programmatore(u) && (numero == 89 || numero == 90)) {
            if (numero == 89) {
                if (conSegno < 1 || conSegno > 8 || conSegno == 4) return Eccezione(r, 3);
                u.holding[89] = conSegno;
                return r;
            }
            const auto p = u.posti.find(conSegno);
            if (p == u.posti.end() || p->second.conteggio < 1) {
                // Not stored: the echo says 0.
                Trama no{r[0], r[1], r[2], r[3], 0, 0};
                AggiungiCrc(no);
                return no;
            }
            u.holding[90] = conSegno;
            u.holding[91] = conSegno;
            return r;
        }
        u.holding[numero] = conSegno;
        return r;
    }
    case 8: return r;
    default: return Eccezione(r, 1);
    }
    AggiungiCrc(t);
    return t;
}


// The time of n characters on the paced line.
Orologio::duration Caratteri(double n) {
    return std::chrono::duration_cast<Orologio::duration>(std::chrono::duration<double>(n * tempoCarattere));
}

// The paced reply: 3.5 characters after the request's wire time, then one
// byte at the end of each character time.
void AccodaCadenzata(Orologio::time_point primoByte, size_t byteRichiesta, const Trama& t, long numero) {
    const auto inizio = primoByte + Caratteri(static_cast<double>(byteRichiesta) + 3.5);
    for (size_t i = 0; i < t.size(); ++i) Accoda(inizio + Caratteri(static_cast<double>(i + 1)), Trama{t[i]}, numero);
}

// A unit sends one reply at a time: a reply whose delay would let it begin
// while the unit's previous reply is still going out (a shorter delay after a
// longer one, or the plant woken later for one request than for the next)
// waits for that reply's end, its pieces shifted together, so that the bytes
// of two replies never cross on the line.
void UnaAllaVolta(Unita& u, long numero) {
    std::vector<Uscita> proprie;
    for (auto it = uscite.begin(); it != uscite.end();) {
        if (it->numero != numero) {
            ++it;
            continue;
        }
        proprie.push_back(std::move(*it));
        it = uscite.erase(it);
    }
    if (proprie.empty()) return;
    const auto inizio = proprie.front().quando, fine = proprie.back().quando;
    const auto spostamento = inizio <= u.libera && fine >= u.occupata ? u.libera - inizio : Orologio::duration::zero();
    if (fine + spostamento >= u.libera) {
        u.occupata = inizio + spostamento;
        u.libera = fine + spostamento;
    }
    for (Uscita& p : proprie) Accoda(p.quando + spostamento, std::move(p.byte), numero);
}

void RispondiDovuto(const Trama& richiesta, Orologio::time_point arrivo, Orologio::time_point primoByte);

void Rispondi(const Trama& richiesta, Orologio::time_point arrivo, Orologio::time_point primoByte) {
    const long numero = primoNumero + static_cast<long>(traffico.size());
    RispondiDovuto(richiesta, arrivo, primoByte);
    const auto it = unita.find(richiesta[0]);
    if (it != unita.end()) UnaAllaVolta(it->second, numero);
}

// Queues the reply to one request as its unit and its fault make it.
void RispondiDovuto(const Trama& richiesta, Orologio::time_point arrivo, Orologio::time_point primoByte) {
    const long numero = primoNumero + static_cast<long>(traffico.size());
    traffico.push_back(Esadecimale(richiesta));
    risposte.emplace_back();
    arrivi.push_back(arrivo);
    fini.emplace_back();
    inizi.emplace_back();
    pause.push_back(attivita ? std::chrono::duration_cast<std::chrono::microseconds>(arrivo - ultimaAttivita).count() : -1);
    ultimaAttivita = std::max(ultimaAttivita, arrivo);
    attivita = true;
    const auto it = unita.find(richiesta[0]);
    if (it == unita.end()) return;  // nobody at that address
    Unita& u = it->second;
    // A fault chosen for other function codes or registers leaves this request alone.
    const bool guasta = u.guasto.Riguarda(richiesta) && ++u.guasto.visti >= u.guasto.da;
    Guasto g = guasta ? u.guasto : Guasto{};
    if (guasta && u.guasto.volte > 0 && --u.guasto.volte == 0) u.guasto = Guasto{};
    if (g.modo == "silenzio") return;
    const bool scrittura = richiesta[1] == 5 || richiesta[1] == 6;
    // "finto": a write echoed as if done, and not carried out.
    Trama t = g.modo == "eccezione"              ? Eccezione(richiesta, g.codice)
              : g.modo == "finto" && scrittura ? richiesta
                                               : Risposta(u, richiesta);
    if (richiesta[1] == 6 && t[1] == 6) {
        // A register written ends its sequence, or reads what the unit keeps instead.
        const int numero = richiesta[2] << 8 | richiesta[3];
        u.sequenze.erase({'h', numero});
        const auto k = u.riletture.find(numero);
        if (k != u.riletture.end() && ++k->second.visti >= k->second.da) {
            if (!(Programmatore(u) && MemorizzaRicetta(u, numero, k->second.valore))) u.holding[numero] = k->second.valore;
        }
    }
    if (g.modo == "eco" && scrittura && t.size() == 8 && t[1] == richiesta[1]) {
        // The unit took the write, but its echo says another value.
        const int scritto = richiesta[4] << 8 | richiesta[5];
        const int eco = (g.haValore ? g.valore : scritto + 1) & 0xFFFF;
        t.resize(4);
        t.push_back(static_cast<Byte>(eco >> 8));
        t.push_back(static_cast<Byte>(eco & 0xFF));
        AggiungiCrc(t);
    }
    if (g.modo == "trama") {
        t = g.trama;
        AggiungiCrc(t);
    }
    risposte.back() = Esadecimale(t);
    int ritardo = 0;
    if (g.modo == "ritardo") {
        // The unit's own state: each reply draws the next delay and the next number.
        Guasto& proprio = u.guasto.modo == "ritardo" ? u.guasto : g;
        ritardo = g.ritardi.empty() ? g.ms : g.ritardi[std::min(proprio.prossimo, g.ritardi.size() - 1)];
        ++proprio.prossimo;
        if (ritardo == NESSUNA) {
            risposte.back().clear();
            return;
        }
        if (g.scarto > 0) {
            uint32_t& x = proprio.sequenza;
            x = x * 1103515245u + 12345u;
            ritardo += static_cast<int>((x >> 16) % static_cast<uint32_t>(g.scarto + 1));
        }
    }
    if (tempoCarattere > 0 && g.modo == "ritardo") {
        AccodaCadenzata(primoByte + std::chrono::milliseconds(ritardo), richiesta.size(), t, numero);
        return;
    }
    if (tempoCarattere > 0 &&
        (g.modo == "nessuno" || g.modo == "eccezione" || g.modo == "trama" || g.modo == "eco" || g.modo == "finto")) {
        AccodaCadenzata(primoByte, richiesta.size(), t, numero);
        return;
    }
    const auto ora = Orologio::now();
    if (g.modo == "crc") {
        t.back() ^= 0x5A;
    } else if (g.modo == "indirizzo") {
        t.resize(t.size() - 2);
        t[0] = static_cast<Byte>(g.altro);
        AggiungiCrc(t);
    } else if (g.modo == "spuri") {
        Trama tutto = g.prima;
        tutto.insert(tutto.end(), t.begin(), t.end());
        tutto.insert(tutto.end(), g.dopo.begin(), g.dopo.end());
        t = tutto;
    } else if (g.modo == "ritardo") {
        const auto quando = ora + std::chrono::milliseconds(ritardo);
        const size_t primi = g.taglio > 0 ? std::min(t.size(), static_cast<size_t>(g.taglio)) : t.size();
        Accoda(quando, Trama(t.begin(), t.begin() + static_cast<long>(primi)), numero);
        if (primi < t.size())
            Accoda(quando + std::chrono::milliseconds(g.resto), Trama(t.begin() + static_cast<long>(primi), t.end()), numero);
        return;
    } else if (g.modo == "pezzi") {
        const size_t n = std::min(t.size(), static_cast<size_t>(g.pezzi));
        const size_t passo = (t.size() + n - 1) / n;
        int k = 0;
        for (size_t i = 0; i < t.size(); i += passo, ++k)
            Accoda(ora + std::chrono::milliseconds(g.ms * k),
                   Trama(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(std::min(t.size(), i + passo))), numero);
        return;
    }
    Accoda(ora, t, numero);
}

void Scrivi(const Trama& t) {
    // Stamped before the write: the station may see the bytes before write returns.
    ultimaAttivita = Orologio::now();
    attivita = true;
    // A line holds no bytes: what the station's side has no room for (it has
    // not read for long, while a flood of noise went on) is lost, as on a
    // real port, and the plant never stops answering its commands for it.
    size_t fatto = 0;
    while (fatto < t.size()) {
        const ssize_t n = ::write(fd, t.data() + fatto, t.size() - fatto);
        if (n > 0) fatto += static_cast<size_t>(n);
        else if (n < 0 && errno != EINTR) return;
    }
}

// Takes what the line holds and answers every whole request in it.
void LeggiLinea() {
    static Orologio::time_point arrivo{};
    static Orologio::time_point primoByte{};  // when the first byte still held came in
    Byte b[256];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
        const ssize_t n = ::read(fd, b, sizeof b);
        if (n <= 0) break;
        arrivo = Orologio::now();
        if (ricevuti.empty()) primoByte = arrivo;
        ricevuti.insert(ricevuti.end(), b, b + n);
    }
    // Requests are 8 bytes; a byte that starts no valid frame is dropped.
    while (ricevuti.size() >= 8) {
        if (Crc(ricevuti.data(), 6) == (ricevuti[6] | ricevuti[7] << 8)) {
            Rispondi(Trama(ricevuti.begin(), ricevuti.begin() + 8), arrivo, primoByte);
            ricevuti.erase(ricevuti.begin(), ricevuti.begin() + 8);
            primoByte = arrivo;
        } else {
            ricevuti.erase(ricevuti.begin());
        }
    }
}

// The outputs of the next write, from the first (uscite sorted): those due
// within `unisci` of it. Their count.
size_t Gruppo() {
    size_t n = 1;
    while (n < uscite.size() && uscite[n].quando <= uscite.front().quando + unisci) ++n;
    return n;
}

void InviaDovuti() {
    const auto ora = Orologio::now();
    size_t inviate = 0;
    while (inviate < uscite.size()) {
        size_t n = 1;
        while (inviate + n < uscite.size() && uscite[inviate + n].quando <= uscite[inviate].quando + unisci) ++n;
        if (uscite[inviate + n - 1].quando > ora) break;
        Trama insieme;
        for (size_t k = inviate; k < inviate + n; ++k) insieme.insert(insieme.end(), uscite[k].byte.begin(), uscite[k].byte.end());
        const auto inizio = Orologio::now();
        Scrivi(insieme);
        const auto fine = Orologio::now();
        for (size_t k = inviate; k < inviate + n; ++k) {
            const long i = uscite[k].numero - primoNumero;
            if (i >= 0 && i < static_cast<long>(fini.size())) {
                fini[static_cast<size_t>(i)] = fine;
                inizi[static_cast<size_t>(i)] = inizio;
            }
            // A reply has gone out whole once none of its bytes is left to send.
            const auto suo = [&](const Uscita& u) { return u.numero == uscite[k].numero; };
            if (riaggancioDopo > 0 && uscite[k].numero >= 0 &&
                std::none_of(uscite.begin() + static_cast<long>(k + 1), uscite.end(), suo))
                --riaggancioDopo;
        }
        inviate += n;
        if (riaggancioDopo == 0) {
            riaggancioDopo = -1;
            if (!NuovaLinea()) std::cerr << "riaggancia: " << std::strerror(errno) << "\n";
        }
    }
    uscite.erase(uscite.begin(), uscite.begin() + static_cast<long>(inviate));
}

// The wait until the next write is due (50 ms at most, and none when one is late).
timespec AttesaMassima() {
    auto attesa = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::milliseconds(50));
    const auto ora = Orologio::now();
    if (!uscite.empty()) {
        attesa = std::min(attesa, std::max(std::chrono::nanoseconds(0), std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                                              uscite[Gruppo() - 1].quando - ora)));
    }
    return timespec{static_cast<time_t>(attesa.count() / 1000000000), static_cast<long>(attesa.count() % 1000000000)};
}

}  // namespace

void TogliCollegamento() {
    if (!collegamento.empty()) ::unlink(collegamento.c_str());
}

// The pseudo-terminal pair of --pty: the plant's side in fd, the station's side
// held open so the line never hangs up while the station reopens its port.
bool ApriPty() {
    if (!NuovaLinea()) return false;
    std::atexit(TogliCollegamento);
    std::signal(SIGTERM, [](int) { TogliCollegamento(); _exit(0); });
    std::signal(SIGINT, [](int) { TogliCollegamento(); _exit(0); });
    std::signal(SIGHUP, [](int) { TogliCollegamento(); _exit(0); });
    return true;
}

int main(int argc, char** argv) {
    std::string fileImpianto;
    double baud = 0, bit = 11;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--fd")) fd = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--impianto")) fileImpianto = argv[i + 1];
        else if (!std::strcmp(argv[i], "--cadenza")) baud = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--bit")) bit = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--pty")) collegamento = argv[i + 1];
    }
    if (!collegamento.empty() && !ApriPty()) {
        std::cerr << "impianto_simulato: " << collegamento << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    if (fd < 0 || baud < 0 || bit <= 0) {
        std::cerr << "uso: impianto_simulato --fd N|--pty LINK [--impianto FILE] [--cadenza BAUD [--bit N]]\n";
        return 2;
    }
    if (baud > 0) tempoCarattere = bit / baud;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    if (!fileImpianto.empty()) {
        std::ifstream f(fileImpianto);
        std::string riga;
        while (std::getline(f, riga)) {
            try {
                Esegui(riga, std::cout);
            } catch (const std::exception& e) {
                std::cerr << fileImpianto << ": " << e.what() << "\n";
                return 2;
            }
        }
    }
    std::string daStdin;
    std::cout << "pronto" << std::endl;
    for (;;) {
        pollfd p[2] = {{fd, POLLIN, 0}, {0, POLLIN, 0}};
        const timespec attesa = AttesaMassima();
        if (ppoll(p, 2, &attesa, nullptr) < 0 && errno != EINTR) return 1;
        if (p[0].revents & POLLIN) LeggiLinea();
        else if (p[0].revents & (POLLHUP | POLLERR)) usleep(2000);  // nobody on the station side
        InviaDovuti();
        if (!(p[1].revents & (POLLIN | POLLHUP))) continue;
        char blocco[4096];
        const ssize_t letti = ::read(0, blocco, sizeof blocco);
        if (letti <= 0) return 0;  // the test has gone
        daStdin.append(blocco, static_cast<size_t>(letti));
        for (size_t fine; (fine = daStdin.find('\n')) != std::string::npos;) {
            const std::string riga = daStdin.substr(0, fine);
            daStdin.erase(0, fine + 1);
            // Requests already on the line come before the command that follows them.
            LeggiLinea();
            InviaDovuti();
            try {
                Esegui(riga, std::cout);
                std::cout << "ok" << std::endl;
            } catch (const std::exception& e) {
                std::cout << "errore " << e.what() << std::endl;
            }
        }
    }
}
