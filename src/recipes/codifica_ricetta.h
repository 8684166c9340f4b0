#pragma once
// The recipe registers of a programmer and of the instruments, both ways: the
// encoder turns the recipe open in the editor into the values a send writes
// (and what a read-back must find), the decoders turn values read back into
// what the editor shows. Every register has one conversion, shared by the
// send, the check of a sent recipe and the import; numbers come from the
// digits as typed (ValoreGrezzo), never through binary floating point.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class frmProgrammer;
class PannelliRicetta;

// --- One conversion per register: a text of the editor to a register value.
// Each gives false for a text the register cannot carry: not a number as a
// whole (a comma or a point is its decimal mark on every station, so a recipe
// written on a station of the other language keeps its values), a value beyond 16 bits, or one the register reserves (32767 for "not
// set", -32768 for "no value").

// 618: the initial set point, the nearest whole number (half to even).
bool RegistroSetPointIniziale(const QString& testo, int decimali, int32_t& valore);
// 622: the control output at the end, percent x 10, the whole number below.
bool RegistroUscitaFinale(const QString& testo, int32_t& valore);
// 623: the final set point, the whole number below.
bool RegistroSetPointFinale(const QString& testo, int decimali, int32_t& valore);
// 703: a segment's set point: only a whole product (no more decimals than the programmer has).
bool RegistroSetPointSegmento(const QString& testo, int decimali, int32_t& valore);
// 706 (0..5) and 707 (0..10): a whole number in the range; an empty box is 0.
bool RegistroGruppo(const QString& testo, int massimo, int32_t& valore);
// 704 and the timer times 626..630: "MM:SS" as the decoder writes it (two or
// more digits without an extra leading zero, a colon, 00 to 59), first x 60 +
// second, at most 32767 (32766 for a timer time, whose 32767 means not set).
bool RegistroDurata(const QString& testo, int32_t& valore);
// 705: a plain whole number as the decoder writes it ("50", "-3"; not "050").
bool RegistroGradiente(const QString& testo, int32_t& valore);
// A timer box that holds no time: empty or "--.--".
bool TimerNonImpostato(const QString& testo);

// --- Decoders: a value read back to what the editor shows.

// 704 and the timer times: whole part of v / 60 with at least two digits, ":", the rest in two digits.
QString TestoDurata(int32_t v);
// 626..630: "" for 32767 and -32768, else TestoDurata.
QString TestoTimer(int32_t v);
// 705: the plain number.
QString TestoGradiente(int32_t v);
// 618, 623, 702, 703: v / 10^decimali with exactly that many decimals and the
// locale's separator, as the editor writes a set point.
QString TestoSetPoint(int32_t v, int decimali);
// 622: v / 10 with one decimal, the same way.
QString TestoUscita(int32_t v);
// 602 (2 options) and 603 (3 options): the option's index; false for another value.
bool OpzioneDaRegistro(int32_t v, int opzioni, int& indice);
// 619: 32767 -> 101 ("INF"), -32768 -> -1 (no selection), 0.. -> itself; false for another negative value.
bool RipetizioniDaRegistro(int32_t v, int& indice);
// 620, 621, 624: -32768 -> -1, 0.. -> itself; false for another negative value.
bool SceltaDaRegistro(int32_t v, int& indice);
// 706: -32768 -> no group (nullopt), 0..5 -> the group; false for another value.
bool PidDaRegistro(int32_t v, std::optional<int>& gruppo);
// 707: 0..10; false for another value.
bool InseguimentoDaRegistro(int32_t v, int& gruppo);
// 708..721: 0 or 1; false for another value.
bool EventoDaRegistro(int32_t v, bool& acceso);

// --- The whole recipe, encoded.

struct ScritturaRegistro {
    int registro = 0;
    int32_t valore = 0;
    bool ancheAssente = false;  // an echo of -32768 also confirms (604..617)
};

struct TimerCodificato {
    int evento = 0;               // k (0..13): 625 takes k + 1
    std::vector<int32_t> tempi;   // 626, 627, ... up to and with the first 32767
};

struct SegmentoCodificato {
    int32_t setPoint = 0;          // 703
    int registroTempo = 704;       // 704 duration or 705 gradient
    int32_t tempo = 0;
    std::optional<int32_t> pid;    // 706, written while the box is enabled
    int32_t inseguimento = 0;      // 707
    std::vector<ScritturaRegistro> eventi;  // 708 + k of the enabled boxes
};

struct ParametroCodificato {
    int registro = 0;
    int fcScrittura = 6;
    int fcLettura = -1;       // 1..4; any other: the parameter is not read back
    int32_t valore = 0;       // written (a coil on: -256)
    int32_t riletto = 0;      // what a read gives back (a coil on: 1)
    bool Leggibile() const { return fcLettura >= 1 && fcLettura <= 4; }
};

struct RicettaCodificata {
    int numeroProgramma = 0;  // 1..90
    int segmenti = 0;         // 1..50
    // The program block in its eleven groups: 602, 603, 604..617, 618, ...,
    // 624 (one group each, possibly empty), then the timer events.
    std::array<std::vector<ScritturaRegistro>, 10> gruppi;
    std::vector<TimerCodificato> timer;
    std::vector<SegmentoCodificato> righe;
    std::vector<ParametroCodificato> parametriProgrammatore;
    // Instruments 1..8 (index n): those of the plant, each its own list.
    std::array<std::vector<ParametroCodificato>, 9> parametriStrumenti;
    std::array<bool, 9> strumentoDellImpianto{};
};

// Encodes the recipe open in the editor for a send from plant `impianto`
// (0..4): with `conProgrammatore` the program, its segments and the
// programmer's parameters (device 0), and in every case the parameters of the
// instruments whose frame names that plant. False, with a short reason, for
// anything the send or the check would refuse: no program number or segment
// count, an option group without a choice, a used row without set point or
// duration, a kind or time unit the check cannot compare, a text a register
// cannot carry, a timer time after one not set, a parameter without write code
// or a coil other than 0 or 1.
bool CodificaRicetta(frmProgrammer& f, PannelliRicetta& pannelli, int impianto, bool conProgrammatore,
                     RicettaCodificata& ricetta, QString* motivo = nullptr);

// One parameter of device d (0 the programmer, 1..8 an instrument), p from 1, with its box text.
bool CodificaParametro(int d, int p, const QString& testo, ParametroCodificato& parametro);
