#pragma once
// The command layer of the setpoint programmers (units 90 to 98, programmers
// 1 to 9): lookups in the unit table, switching a unit between local and remote
// mode, state commands, the state read after an identity check, and the
// activation of a stored program.
#include <QString>

#include <cstdint>
#include <functional>

// Programmer register map (function code 3 to read, 6 to write).
namespace RegistroProgrammatore {
enum : int {
    NumeroProgrammaRicetta = 88,  // write: program number of a recipe being stored
    Stato = 89,                   // read: state; write: state command
    Attivazione = 90,             // write: activate the stored program with that number
    ProgrammaAttivo = 91,
    SegmentoCorrente = 92,        // counted from 1
    TipoSegmento = 93,            // 0 soak, 1 ramp up, 2 ramp down
    TempoResiduo = 95,            // time left in the current segment
    SegmentiLiberi = 102,
    TipoCostruttore = 120,        // 50 for an ERO programmer
    CodiceIdentificazione = 121,  // last two digits: 41 or 42 for the ERO programmers

    // The program block of the recipe memory: one program at a time, chosen by 600.
    SelezioneProgramma = 600,     // program 1..90, echoed
    NumeroSegmenti = 601,         // segments of the selected program, 0 free
    UnitaStasi = 602,             // 0 hh:mm, 1 mm:ss
    TipoRampa = 603,              // 0 hh:mm, 1 mm:ss, 2 gradient
    AbilitazioneEvento = 604,     // 604 + k, k = 0..13: 1 the program uses event k
    SetPointIniziale = 618,       // 32767 the measured value
    Ripetizioni = 619,            // 0..100, 32767 endless
    ResetEventi = 620,            // 0 yes, 1 no
    ControlloFinale = 621,        // 0 manual, 1 set point, 2 output off
    UscitaFinale = 622,           // percent x 10
    SetPointFinale = 623,
    PidFinale = 624,              // 0..5
    SelezioneTimer = 625,         // timer event k + 1, echoed
    TempoTimer = 626,             // 626..630: times 1 to 5 of the selected timer event, 32767 not set

    // The segment block: one segment at a time, chosen by 700 and shown by 701.
    SelezioneSegmento = 700,      // segment 1..50, echoed
    ComandoSegmento = 701,        // ComandoSegmento* below, echoed
    SetPointInizioSegmento = 702, // read only: the previous segment's end (618 for the first)
    SetPointFineSegmento = 703,
    DurataSegmento = 704,         // minutes (hh:mm) or seconds (mm:ss)
    GradienteSegmento = 705,      // digits per hour
    PidSegmento = 706,            // 0..5, -32768 none
    InseguimentoSegmento = 707,   // 0..10
    EventoSegmento = 708,         // 708 + k, k = 0..13: break event k on (1) or off (0)
};
// The commands of register 701 on the selected segment.
enum : int { ComandoSegmentoMostra = 0, ComandoSegmentoInserisci = 2, ComandoSegmentoCancella = 3 };
// What the recipe registers hold for a value not set.
constexpr int VALORE_NON_IMPOSTATO = 32767;  // written: measured value, endless, time not set
constexpr int VALORE_ASSENTE = -32768;       // read: the programmer holds no value
}
// The maker type of an ERO unit (register 120) and the states of register 89.
constexpr int COSTRUTTORE_ERO = 50;
constexpr int STATO_EDIT = 1;

// The remote register of the programmer being commanded; its callers fill it
// before each command. A register below 0 means the unit has none.
struct RemotoCorrenteDati {
    int32_t RegRemoto = -1;
    int32_t FcScritturaRemoto = 5;
    int32_t FcLetturaRemoto = 1;
};
RemotoCorrenteDati& RemotoCorrente();

// Lookups by programmer number 1 to 9 (unit "90" to "98", first row that
// matches); -1 outside 1 to 9, with no row, or when the text is not a number.
int16_t IndirizzoProgrammatore(int numeroProgrammatore);
int16_t CodiceProgrammatore(int numeroProgrammatore);
// 50 when the maker of the row is "ERO", else -1.
int16_t TipoCostruttoreProgrammatore(int numeroProgrammatore);

// Remote and local switching: True when the unit is in the mode wanted
// afterwards or nothing had to be done (simulation, no remote register, the
// keep-remote option for a release), False on a failed read or write or an
// unexpected value of the remote register.
bool ImpostaRemoto(int indirizzo);
bool RilasciaRemoto(int indirizzo);
bool ImpostaRemotoParametri(int indirizzo, int registro, int fcLettura, int fcScrittura);
bool RilasciaRemotoParametri(int indirizzo, int registro, int fcLettura, int fcScrittura);

// The value a state command (0 to 6) writes to register 89; -1 for another index.
int ValoreComandoStato(int comando);
// The text of a state of register 89 (0 to 8; "Unknown" otherwise).
QString TestoStatoProgrammatore(int stato);

bool CambiaStatoProgrammatore(int indirizzo, int comando, bool silenzioso);
// The state (0 to 8), or -120 (not a programmer of the maker), -121 (another
// identification code), -100 (any other failure). The identity is checked
// before anything is written to the unit.
int16_t LeggiStatoProgrammatore(int numeroProgrammatore, int indirizzo, bool mostra);
bool AttivaRicettaProgrammatore(int numeroProgrammatore, int indirizzo, int numeroRicetta);

// The recipe editor window titles the boxes of these commands and is redrawn
// after them; it hands its caption and its redraw here when it exists.
void ImpostaFinestraRicette(std::function<QString()> titolo, std::function<void()> ridisegna);
