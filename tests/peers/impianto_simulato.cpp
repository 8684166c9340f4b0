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
//   unita ADDR TIPO [codice=N] [tipo=N] [stato=N] [remoto=COIL] [programmi=1,2:12,...]
//         TIPO: ero-regolatore, ero-programmatore, datexel, altro
//         programmi: the programs a programmer stores, each with its count of
//         segments after ":" (one when not given). Writing a program number to
//         register 600 selects it (echoed, also for one not stored); register
//         601 then reads the count of the selected program, 0 for one not stored
//   h|i|c|d ADDR NUM VALUE      holding / input register, coil / discrete input
// Stdin only (every command answers its data lines, then "ok" or "errore ..."):
//   guasto ADDR MODE [volte=N] [ms=N] [codice=N] [n=N] [prima=HEX] [dopo=HEX] [altro=ADDR] [hex=HEX]
//          [fc=N] [reg=N] [valore=N]
//         MODE: nessuno, silenzio, ritardo, crc, eccezione, pezzi, spuri, indirizzo,
//               trama (answers the bytes of hex=HEX followed by their CRC),
//               eco (a write, function code 5 or 6, is carried out but its echo
//               carries valore=N, by default the value written plus 1; reads
//               are answered as usual)
//         volte=N: only the next N requests to the unit, then no fault
//         fc=N, reg=N: only requests with that function code and/or that first
//               register; the others are answered as usual and do not count for volte
//   sequenza h|i|c|d ADDR NUM V1,V2,...
//         reads of the register answer V1, V2, ... in turn, then start again
//         from V1; a write to it ends the sequence
//   rilettura ADDR NUM VALUE
//         a write to holding register NUM is echoed and taken, but the register
//         then reads VALUE (a unit that does not keep what it was sent)
//   programma ADDR NUM durate=D1,D2,... [tipi=T1,T2,...] [passo=S]
//         the programmer runs program NUM (91 = NUM, 89 = 2 Run) through
//         segments of D1, D2, ... seconds: 92 the segment (from 1), 95 the
//         seconds left, 93 the type (T of the segment, 0 when not given).
//         Every read of register 93 answers and then moves the program S
//         seconds on (1 by default); past the end of a segment it enters the
//         next one; after the last it stays there with 0 seconds left
//   leggi h|i|c|d ADDR NUM      prints the value
//   traffico                    prints every request received (hex), oldest first
//   scambi                      prints every request with the reply it got: "REQUEST|REPLY" (hex;
//                               the reply empty when none was sent), oldest first
//   pause                       prints, per request, the microseconds of silence on the
//                               line before it: since the plant began sending its last
//                               reply or the previous request was read, whichever is
//                               later (-1 before the first request); never more than
//                               the silence really was
//   azzera                      forgets the traffic and the exchanges
//   attendi                     answers once every delayed reply has been sent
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

struct Guasto {
    std::string modo = "nessuno";
    int volte = -1;  // requests it still applies to; -1 for ever
    int ms = 0;
    int codice = 4;
    int pezzi = 2;
    int altro = 0;
    int fc = -1;   // only requests with this function code (-1 any)
    int reg = -1;  // only requests to this first register (-1 any)
    bool haValore = false;
    int valore = 0;  // the echoed value of "eco"
    Trama prima, dopo, trama;

    bool Riguarda(const Trama& r) const {
        return (fc < 0 || r[1] == fc) && (reg < 0 || (r[2] << 8 | r[3]) == reg);
    }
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
    std::map<int, int> programmi;  // programs stored in a programmer -> their segments
    Guasto guasto;
    // Registers whose reads answer values in turn (key: table letter and register).
    std::map<std::pair<char, int>, std::pair<std::vector<int>, size_t>> sequenze;
    std::map<int, int> riletture;  // holding register -> what it reads after a write
    bool inCorso = false;
    ProgrammaInCorso programma;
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
};

std::map<int, Unita> unita;
std::vector<std::string> traffico;
std::vector<std::string> risposte;  // the reply to each request of traffico
// Paced mode: seconds of one character on the line (0: replies go out at once).
double tempoCarattere = 0;
std::vector<long long> pause;
Orologio::time_point ultimaAttivita{};
bool attivita = false;
std::vector<Uscita> uscite;
Trama ricevuti;
int fd = -1;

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
        u.holding[600] = 0;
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
    if (o.count("programmi")) {
        std::istringstream p(o.at("programmi"));
        std::string n;
        while (std::getline(p, n, ',')) {
            const auto duePunti = n.find(':');
            u.programmi[std::stoi(n.substr(0, duePunti))] =
                duePunti == std::string::npos ? 1 : std::stoi(n.substr(duePunti + 1));
        }
    }
    unita[indirizzo] = u;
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
        g.ms = Intero(o, "ms", 0);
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
        Trova(indirizzo).riletture[numero] = valore;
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
    } else if (comando == "leggi") {
        std::string tipo;
        int indirizzo = 0, numero = 0;
        in >> tipo >> indirizzo >> numero;
        auto* m = Mappa(Trova(indirizzo), tipo);
        if (!m->count(numero)) throw std::runtime_error("valore assente");
        uscita << m->at(numero) << "\n";
    } else if (comando == "traffico") {
        for (const auto& t : traffico) uscita << t << "\n";
    } else if (comando == "scambi") {
        for (size_t i = 0; i < traffico.size(); ++i) uscita << traffico[i] << "|" << risposte[i] << "\n";
    } else if (comando == "pause") {
        for (long long p : pause) uscita << p << "\n";
    } else if (comando == "azzera") {
        traffico.clear();
        risposte.clear();
        pause.clear();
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
        if (u.tipo == "ero-programmatore" && numero == 600) {
            const auto p = u.programmi.find(conSegno);
            u.holding[600] = conSegno;
            u.holding[601] = p == u.programmi.end() ? 0 : p->second;
            return r;
        }
        if (u.tipo == "ero-programmatore" && (numero == 89 || numero == 90)) {
            // A programmer takes commands in remote mode only.
            if (u.remoto >= 0 && u.coil[u.remoto] == 0) return Eccezione(r, 4);
            if (numero == 89) {
                if (conSegno < 1 || conSegno > 8 || conSegno == 4) return Eccezione(r, 3);
                u.holding[89] = conSegno;
                return r;
            }
            if (!u.programmi.count(conSegno)) {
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

void Accoda(Orologio::time_point quando, Trama byte) { uscite.push_back({quando, std::move(byte)}); }

// The time of n characters on the paced line.
Orologio::duration Caratteri(double n) {
    return std::chrono::duration_cast<Orologio::duration>(std::chrono::duration<double>(n * tempoCarattere));
}

// The paced reply: 3.5 characters after the request's wire time, then one
// byte at the end of each character time.
void AccodaCadenzata(Orologio::time_point primoByte, size_t byteRichiesta, const Trama& t) {
    const auto inizio = primoByte + Caratteri(static_cast<double>(byteRichiesta) + 3.5);
    for (size_t i = 0; i < t.size(); ++i) Accoda(inizio + Caratteri(static_cast<double>(i + 1)), Trama{t[i]});
}

void Rispondi(const Trama& richiesta, Orologio::time_point arrivo, Orologio::time_point primoByte) {
    traffico.push_back(Esadecimale(richiesta));
    risposte.emplace_back();
    pause.push_back(attivita ? std::chrono::duration_cast<std::chrono::microseconds>(arrivo - ultimaAttivita).count() : -1);
    ultimaAttivita = std::max(ultimaAttivita, arrivo);
    attivita = true;
    const auto it = unita.find(richiesta[0]);
    if (it == unita.end()) return;  // nobody at that address
    Unita& u = it->second;
    // A fault chosen for other function codes or registers leaves this request alone.
    const bool guasta = u.guasto.Riguarda(richiesta);
    const Guasto g = guasta ? u.guasto : Guasto{};
    if (guasta && u.guasto.volte > 0 && --u.guasto.volte == 0) u.guasto = Guasto{};
    if (g.modo == "silenzio") return;
    Trama t = g.modo == "eccezione" ? Eccezione(richiesta, g.codice) : Risposta(u, richiesta);
    const bool scrittura = richiesta[1] == 5 || richiesta[1] == 6;
    if (richiesta[1] == 6 && t[1] == 6) {
        // A register written ends its sequence, or reads what the unit keeps instead.
        const int numero = richiesta[2] << 8 | richiesta[3];
        u.sequenze.erase({'h', numero});
        const auto k = u.riletture.find(numero);
        if (k != u.riletture.end()) u.holding[numero] = k->second;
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
    if (tempoCarattere > 0 && (g.modo == "nessuno" || g.modo == "eccezione" || g.modo == "trama" || g.modo == "eco")) {
        AccodaCadenzata(primoByte, richiesta.size(), t);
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
        Accoda(ora + std::chrono::milliseconds(g.ms), t);
        return;
    } else if (g.modo == "pezzi") {
        const size_t n = std::min(t.size(), static_cast<size_t>(g.pezzi));
        const size_t passo = (t.size() + n - 1) / n;
        int k = 0;
        for (size_t i = 0; i < t.size(); i += passo, ++k)
            Accoda(ora + std::chrono::milliseconds(g.ms * k),
                   Trama(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(std::min(t.size(), i + passo))));
        return;
    }
    Accoda(ora, t);
}

void Scrivi(const Trama& t) {
    // Stamped before the write: the station may see the bytes before write returns.
    ultimaAttivita = Orologio::now();
    attivita = true;
    size_t fatto = 0;
    while (fatto < t.size()) {
        const ssize_t n = ::write(fd, t.data() + fatto, t.size() - fatto);
        if (n > 0) fatto += static_cast<size_t>(n);
        else if (n < 0 && errno != EINTR && errno != EAGAIN) return;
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

void InviaDovuti() {
    const auto ora = Orologio::now();
    std::stable_sort(uscite.begin(), uscite.end(), [](const Uscita& a, const Uscita& b) { return a.quando < b.quando; });
    while (!uscite.empty() && uscite.front().quando <= ora) {
        Scrivi(uscite.front().byte);
        uscite.erase(uscite.begin());
    }
}

// The wait until the next byte is due (50 ms at most, and none when one is late).
timespec AttesaMassima() {
    auto attesa = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::milliseconds(50));
    const auto ora = Orologio::now();
    for (const Uscita& u : uscite)
        attesa = std::min(attesa, std::max(std::chrono::nanoseconds(0),
                                           std::chrono::duration_cast<std::chrono::nanoseconds>(u.quando - ora)));
    return timespec{static_cast<time_t>(attesa.count() / 1000000000), static_cast<long>(attesa.count() % 1000000000)};
}

}  // namespace

std::string collegamento;  // --pty: the link to the station's side
void TogliCollegamento() {
    if (!collegamento.empty()) ::unlink(collegamento.c_str());
}

// The pseudo-terminal pair of --pty: the plant's side in fd, the station's side
// held open so the line never hangs up while the station reopens its port.
bool ApriPty() {
    fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) return false;
    const char* nome = ptsname(fd);
    if (!nome || ::open(nome, O_RDWR | O_NOCTTY) < 0) return false;
    ::unlink(collegamento.c_str());
    if (::symlink(nome, collegamento.c_str()) != 0) return false;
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
