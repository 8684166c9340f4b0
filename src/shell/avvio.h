#pragma once
// The ordered start of the program: the splash window's load (one copy only,
// locale settings, global initialisation), then the main window's load, which
// ends in the idle main window or in the fatal box and the end of the program.
#include <QString>

#include <functional>
#include <memory>

class QLockFile;

// One running copy per program folder. The lock lies outside the program
// folder (in the user's runtime folder, or the temporary folder), named from
// the program folder's path, so a second copy ends without touching it.
class IstanzaUnica {
public:
    IstanzaUnica();
    ~IstanzaUnica();
    // True when this copy is the only one running on the folder.
    bool Acquisisci(const QString& cartellaProgramma);
    static QString FileBlocco(const QString& cartellaProgramma);

private:
    std::unique_ptr<QLockFile> blocco_;
};

// The splash window's load handler. False when another copy is running: the
// caller ends the program at once, having read and written nothing.
bool CaricaSplash();
// The splash's timer tick or key press: the main window is shown (loaded the
// first time).
void MostraFinestraPrincipale();
// The main window's load handler. False when it ended in the fatal stop.
bool CaricaFinestraPrincipale();
// The fatal box, then the end of the program.
void ArrestoFatale();

// The end of the program after the fatal box (default: immediate exit with
// code 1, nothing closed or written). Tests replace it.
void ImpostaTerminaProgramma(std::function<void(int codice)> termina);
// Ends the program at once with the code, without running any window's close
// handler (the termination in use, as for the fatal stop).
void TerminaProgramma(int codice);

// The loaders that must succeed, in their order (tests replace them).
struct CaricatoriRichiesti {
    std::function<bool()> AzzeraAllarmi;
    std::function<bool()> CaricaStrumenti;
    std::function<bool()> CaricaProgrammatori;
    std::function<bool()> CaricaParametriRicettaStrumenti;
};
CaricatoriRichiesti CaricatoriPredefiniti();
void ImpostaCaricatoriRichiesti(const CaricatoriRichiesti& c);

// The folders that start-up makes sure of under the program folder, in order,
// and the command-sequence files.
QStringList CartelleProgramma();
QStringList FileSequenze();
