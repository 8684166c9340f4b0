#pragma once
// Recipe files (".prj"): the one codec of their layout, the reading of a file
// into the recipe editor, the atomic save of the editor's recipe, the check
// before saving and the New, Open and Save commands of the five plants.
#include <QByteArray>
#include <QString>

#include <array>

#include "platform/profilo.h"

constexpr int NUMERO_PARAMETRI_PROGRAMMATORE_RICETTA = 40;
constexpr int NUMERO_STRUMENTI_RICETTA = 8;
constexpr int NUMERO_PARAMETRI_STRUMENTO_RICETTA = 10;
// A file larger than this is not a recipe: it is refused unread.
constexpr qint64 DIMENSIONE_MASSIMA_RICETTA = 1024 * 1024;
// The level every recipe file command needs.
constexpr int LIVELLO_COMANDI_RICETTA = 20;

// A recipe as its file holds it: positions and codes as numbers, every text as
// the control held it.
struct DatiRicetta {
    QString impianto;  // [Impianto] Numero
    QString nome;
    int numero = 0, segmenti = 0, ripetizioni = 0;  // list positions, -1 none
    int spInit = 0;                                 // 0 measured value, 1 the set value
    QString spIniziale;
    int tempoRampa = 0, tempoStasi = 0;
    std::array<QString, 14> eventi;                 // "0", "1", "N/A", "FIX"
    std::array<std::array<QString, 5>, 14> timer;   // event k, fields A..E
    int resetEventi = -1, tipoControllo = -1, gruppoPidFinale = -1;
    QString uscitaRegolante, setPointFinale;
    QString note;  // lines ended by CR LF
    struct Segmento {
        QString sp, durata, pid, tracking;
        int tipoSegmento = 0, tipoTempo = 0;
        std::array<bool, 14> eventi{};
        bool operator==(const Segmento&) const = default;
    };
    std::array<Segmento, 50> segmento;  // 0..segmenti hold the recipe
    std::array<QString, NUMERO_PARAMETRI_PROGRAMMATORE_RICETTA> parametri;
    std::array<std::array<QString, NUMERO_PARAMETRI_STRUMENTO_RICETTA>, NUMERO_STRUMENTI_RICETTA> strumenti;
    bool operator==(const DatiRicetta&) const = default;
};

// The bytes of a recipe file: Windows-1252, CR LF after every line, the
// sections and blank lines in their fixed order, all 50 segment sections.
QByteArray ComponiFileRicetta(const DatiRicetta& r);

// The event number of event column k (0..13): 1..4, then 10..19; as two digits.
int NumeroEventoRicetta(int k);
QString CifreEventoRicetta(int k);
// The section of segment i (0..49): "Segmento 01".."Segmento 50".
QString SezioneSegmento(int i);
// A position or code as the readers take it: the leading number, rounded; a
// number beyond an int gives the nearest int.
int PosizioneRicetta(const QString& testo);

// A recipe file read once. Keys follow the profile rules (names in any case,
// values trimmed and unquoted, first match wins, 254 characters).
class FileRicetta {
public:
    // False when the file cannot be opened or read: missing, a folder,
    // unreadable or larger than DIMENSIONE_MASSIMA_RICETTA.
    bool Apri(const QString& percorso);
    // A file's bytes held in memory, read as Apri reads the file; false when
    // they are more than DIMENSIONE_MASSIMA_RICETTA.
    bool ApriDati(const QByteArray& dati);
    QString Leggi(const QString& sezione, const QString& chiave, const QString& predefinito) const;
    bool Presente(const QString& sezione, const QString& chiave) const;
    // The notes: the pieces of a line joined, lines joined by CR LF, the last
    // line break dropped; they end at the first line whose piece 0 is missing.
    QString Note() const;
    // Every key of the file as the editor's reader takes it, for every segment
    // (a file read whole without an editor).
    DatiRicetta TuttaLaRicetta() const;

private:
    DocumentoProfilo doc_;
};

// --- The editor ---
// The recipe held by the editor, with the plant number to store.
DatiRicetta RicettaDaEditor(const QString& impianto);
// Reads a file into the editor prepared for its plant (impianto "0".."3", or
// the programmer "1".."9" of plant 4). True when loaded (message 1917); false
// after a refused plant question or a file that cannot be read or is damaged
// (message 1918).
bool CaricaFileRicetta(const QString& impianto, const QString& file);
// Writes the editor's recipe to the file in one atomic rewrite; message 1919,
// or 1920 with the path (the old file then stays as it was).
bool SalvaFileRicetta(const QString& impianto, const QString& file);
// The check before saving (plant 0..4): true when the recipe may be saved.
bool ControllaRicetta(int impianto);

// --- Commands ---
// What every recipe command shares: the level it needs, the box of a user
// below it (1771), the plant of the open recipe (with none open, the plant of
// the menu) and the programmer chosen for plant 4 (1..9).
bool LivelloComandiRicetta();
void RifiutoComandoRicetta();
int ImpiantoAperto(int menu);
int ProgrammatoreScelto();
QString DialogoApriRicetta(int impianto);
QString DialogoSalvaRicetta(int impianto);
// The recipe folder of the dialogs of a plant: PERCORSO_1..3 of [Impianti]
// read now, "Ricette" under the program folder otherwise and for plants 0 and 4.
QString CartellaDialogoRicetta(int impianto);
// A recipe name as a proposed file name: characters a file name cannot hold dropped.
QString NomeFileProposto(const QString& nome);
void MostraSchedeSenzaProgrammatore();
// The plant becomes the editor's plant: its tag and the first tab.
void ImpiantoEditor(int impianto);
void MenuNuovaR_Click(int impianto);
void MenuApri_Click(int impianto);
void MenuSalva_Click(int impianto);
// What the plant-4 programmer choice does at OK for New (code 1) and Open
// (code 2), programmer 1..9.
void NuovaRicettaProgrammatore4(int programmatore);
void ApriRicettaProgrammatore4(int programmatore);
