#pragma once
// The recipe-parameter tables and the parameter panels of the recipe editor.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "config/ini.h"
#include "platform/controlli.h"

constexpr int MAX_PARAMETRI_PROGRAMMATORE = 40;
constexpr int MAX_PARAMETRI_STRUMENTO = 10;

// One value per device and parameter.
using TabellaParametriRicetta = std::array<std::array<int16_t, MAX_PARAMETRI_PROGRAMMATORE + 1>, 9>;

// Device d: 0 the programmer loaded last for the recipe editor, 1..8 the
// instruments; parameter p: 1..ParRicettaNumero[d] (element 0 unused).
std::array<int16_t, 9>& ParRicettaNumero();  // -1 when the device is not present
TabellaParametriRicetta& ParRicettaRegistro();
TabellaParametriRicetta& ParRicettaFcLettura();   // 1..4, -1 not readable
TabellaParametriRicetta& ParRicettaFcScrittura(); // 5 or 6
TabellaParametriRicetta& ParRicettaDecimali();

// A value for a register or a coil: the box text encoded with the decimals
// (a comma or a point its decimal mark, rounded half to even, 16 bits), and for write code 5 the coil's value
// (1 or -256 -> -256 ON, 0 -> 0 OFF). False for a text that does not encode
// or a coil value the rule refuses. The echo a coil write expects is the value.
bool ValoreParametroRicetta(const QString& testo, int decimali, int fcScrittura, int32_t& valore);

// A recipe-parameter line "NOME:CODICE,REGISTRO,OPZIONE" (upper-cased) as
// the recipe-parameter loaders accept it.
struct RigaRicetta {
    QString nome;
    int16_t fcLettura = -1, fcScrittura = -1, registro = 0, decimali = 0;
};
// Thrown for a line the loaders refuse; soloLettura for a read-only code.
struct ErroreRigaRicetta {
    bool soloLettura = false;
};
RigaRicetta AnalizzaRigaRicetta(const QString& riga);
// The recipe-parameter list of a unit section as the loaders read it:
// "RICETTA" (trimmed, a whole 16-bit number from 0 to `massimo`), then the
// lines "Ric_01" onward (trimmed, upper-cased, default "0"). `numero` is told
// the count once it is accepted, before the first line is read; `riga` each
// line (1..count) as it is accepted. Throws ErroreRigaRicetta at the count or
// the first line refused.
void ScorriParametriRicetta(const LettoreIni& leggi, const QString& sezione, int massimo,
                            const std::function<void(int16_t)>& numero,
                            const std::function<void(int, const RigaRicetta&)>& riga);
// The key of recipe parameter p: "Ric_" and p in two digits.
QString ChiaveParametroRicetta(int p);

// The labels and value boxes of the recipe editor's parameter panels. The
// panels themselves are the editor's frames, frmProgrammer.Frm_AltroProgrammatore
// and frmProgrammer.Frm_AltroStrumento (0..7: instrument n at n-1).
class PannelliRicetta : public QObject {
    Q_OBJECT
public:
    explicit PannelliRicetta(QObject* genitore = nullptr);

    Matrice<Etichetta> LabAltriP;            // 0..39
    Matrice<Etichetta> Txt_ValAltriP;        // 0..39
    Matrice<Etichetta> LabAltriS1, LabAltriS2, LabAltriS3, LabAltriS4, LabAltriS5, LabAltriS6, LabAltriS7,
        LabAltriS8;  // 0..9
    Matrice<Etichetta> Txt_ValAltriS1, Txt_ValAltriS2, Txt_ValAltriS3, Txt_ValAltriS4, Txt_ValAltriS5,
        Txt_ValAltriS6, Txt_ValAltriS7, Txt_ValAltriS8;  // 0..9
    // The same arrays by instrument number 1..8.
    Matrice<Etichetta>& LabAltriS(int n);
    Matrice<Etichetta>& Txt_ValAltriS(int n);
};

PannelliRicetta& pannelliRicetta();

// The recipe-parameter list of programmer n (1..9) as its section
// [Programmatore n] gives it ("RICETTA" and the "Ric_" keys, the loader's
// line rules), read without touching the editor's panel or device 0 of the
// tables. A programmer not present has an empty list. False when the list
// cannot be read (a count outside 0..40, a line the rules refuse).
bool LeggiParametriProgrammatore(int numeroProgrammatore, std::vector<RigaRicetta>& righe);
