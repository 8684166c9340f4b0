#pragma once
// Message boxes, input boxes and the file, colour and folder dialogs all go
// through one interface: the program shows real Qt dialogs, tests and unattended
// runs answer from a script and record what was shown.
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Buttons and icons of a message box, with the values the station has always used.
namespace Msg {
enum : int {
    OkSolo = 0, OkAnnulla = 1, InterrompiRiprovaIgnora = 2, SiNoAnnulla = 3, SiNo = 4, RiprovaAnnulla = 5,
    Critico = 16, Domanda = 32, Esclamazione = 48, Informazione = 64,
    SecondoPredefinito = 256, TerzoPredefinito = 512,
    PrimoPiano = 0x40000,  // brought to the foreground (every box of the station is)
};
// Answers.
enum : int { Ok = 1, Annulla = 2, Interrompi = 3, Riprova = 4, Ignora = 5, Si = 6, No = 7 };
}  // namespace Msg

// What a file dialog is asked for and what it answers.
struct RichiestaFile {
    bool salva = false;            // Save dialog, else Open
    QString titolo;                // empty: the system's own title
    QString cartellaIniziale;
    QString filtro;                // pairs "description\0pattern\0" ending in "\0"
    int filtroAttivo = 0;          // counted from 1
    QString estensionePredefinita;
    QString fileProposto;
    bool percorsoDeveEsistere = false;
    bool fileDeveEsistere = false;
    bool chiediSovrascrittura = false;
    bool nascondiSolaLettura = false;
    bool selezioneMultipla = false;
};
struct RispostaFile {
    bool confermato = false;
    QString file;         // full path (or the multi-file answer)
    bool solaLettura = false;
};

// The main window's common file dialog opens where its last use, anywhere in
// the station, left it: that folder and that file.
struct UltimoDialogoFile {
    QString cartella;
    QString file;
};

// The answer of the printer dialog: the printer chosen, or the PDF file the
// print goes to. Whatever copies or orientation the dialog offered, a printout
// sets its own.
struct SceltaStampante {
    QString stampante;  // the printer's name; empty: the default printer
    QString filePdf;    // when set, the print goes to this PDF file instead
};

class Dialoghi {
public:
    virtual ~Dialoghi() = default;
    // A message box: answers one of Msg::Ok ... Msg::No.
    virtual int Messaggio(const QString& testo, int stile, const QString& titolo) = 0;
    // An input box: the text typed, or nothing when cancelled. A masked input
    // never shows what is typed (passwords).
    virtual std::optional<QString> Input(const QString& richiesta, const QString& titolo,
                                         const QString& predefinito, bool mascherato) = 0;
    virtual RispostaFile File(const RichiestaFile& richiesta) = 0;
    // A colour chooser opening on the colour given (0x00BBGGRR), with a title
    // (empty: the system's own): the colour chosen, or nothing when cancelled.
    virtual std::optional<quint32> Colore(quint32 iniziale, const QString& titolo = QString()) = 0;
    // A folder browser: the folder chosen, or empty.
    virtual QString Cartella(const QString& istruzione) = 0;
    virtual void About(const QString& titolo, const QString& testo) = 0;
    // The printer dialog: the printer chosen, or nothing when cancelled or
    // when the dialog failed.
    virtual std::optional<SceltaStampante> Stampante(const QString& titolo) {
        (void)titolo;
        return std::nullopt;
    }
};

// The dialogs in use. Until one is set, a scripted instance with no answers.
Dialoghi& dialoghi();
void ImpostaDialoghi(std::unique_ptr<Dialoghi> d);

// The scripted dialogs: each call takes the next answer of its list and
// records what it was shown. A call with no answer left gives the default
// (Msg::Annulla or the first button's "no" answer, a cancelled input or dialog).
class DialoghiScriptati : public Dialoghi {
public:
    struct Mostrato {
        QString tipo;     // "MsgBox", "InputBox", "File", "Colore", "Cartella", "About", "Stampante"
        QString titolo;
        QString testo;
        int stile = 0;    // message boxes: buttons + icon
    };

    // Answers, taken in order whatever the kind of call: for a message box the
    // number of the answer or its name ("Si", "No", "Ok", "Annulla", "Yes", ...);
    // for an input box the text ("<ANNULLA>" cancels); for a file dialog the path
    // (empty cancels); for a colour the number; for a folder the path; for
    // the printer dialog the PDF file to print to (empty or "<ANNULLA>" cancels).
    QStringList risposte;
    QList<Mostrato> mostrati;
    // What each file dialog was asked, in order.
    QList<RichiestaFile> richiesteFile;
    // When set, every record is also appended as a line to this file.
    QString fileRegistro;

    int Messaggio(const QString& testo, int stile, const QString& titolo) override;
    std::optional<QString> Input(const QString& richiesta, const QString& titolo, const QString& predefinito,
                                 bool mascherato) override;
    RispostaFile File(const RichiestaFile& richiesta) override;
    std::optional<quint32> Colore(quint32 iniziale, const QString& titolo = QString()) override;
    QString Cartella(const QString& istruzione) override;
    void About(const QString& titolo, const QString& testo) override;
    std::optional<SceltaStampante> Stampante(const QString& titolo) override;

    // Reads the answers of a file (one per line, Windows-1252 or UTF-8 text).
    bool CaricaRisposte(const QString& percorso);

private:
    std::optional<QString> Prossima();
    void Registra(const Mostrato& m);
};

// The answer of a message box closed without a choice: Ok for a lone OK
// button, No for Yes/No, Interrompi for Abort/Retry/Ignore, else Annulla.
int RispostaChiusura(int stile);

// Shorthand for the station's message boxes: always in the foreground.
int MsgBox(const QString& testo, int stile = Msg::OkSolo, const QString& titolo = QString());
