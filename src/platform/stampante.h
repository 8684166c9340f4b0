#pragma once
// The printer object of the printouts: a page measured in millimetres from the
// top left corner of the printable area. Texts are placed by their top left
// corner at the current position; after a printed text the position moves to
// the start of the next line (X back to 0, Y one line of the current font
// lower). Two implementations: a QPainter over a QPrinter (the window code)
// and a recording printer with fixed text metrics (below) that keeps every
// text and line with its page and place, for exact tests of the layouts.
#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct SceltaStampante;
class QPainter;
class QRectF;

// The font face of the printouts; where it is missing the system's font
// configuration gives its metric-compatible stand-in (Liberation Sans Narrow).
inline constexpr const char* FONT_STAMPA = "Arial Narrow";

class Printer {
public:
    virtual ~Printer() = default;

    // Set-up, read when the document starts (Avvia): copies, 1 monochrome or
    // 2 colour, 1 portrait or 2 landscape, paper 9 = A4 (any other: the
    // printer's own), mode 13 = lines in the pen colour.
    int Copies = 1;
    int ColorMode = 2;
    int DrawMode = 13;
    int Orientation = 1;
    int PaperSize = 9;
    int ScaleMode = 6;  // millimetres, the only mode there is

    // Font of the texts measured and printed from now on.
    QString FontName = QString::fromLatin1(FONT_STAMPA);
    double FontSize = 12;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontStrikethru = false;
    bool FontTransparent = true;
    bool FontUnderline = false;
    quint32 ForeColor = 0;  // 0x00BBGGRR
    // Width of the lines drawn from now on, in device pixels.
    int DrawWidth = 1;

    double CurrentX = 0;
    double CurrentY = 0;

    // Starts the document with the set-up above. False when the printer
    // cannot start (a file that cannot be written): nothing is printed then.
    virtual bool Avvia() = 0;
    // The printer or the file the document goes to, for messages.
    virtual QString Nome() const = 0;
    // The printable area, mm (after Avvia).
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    // The width and the height of a text in the current font, mm. The
    // height is one line of the font, whatever the text.
    virtual double TextWidth(const QString& testo) const = 0;
    virtual double TextHeight(const QString& testo) const = 0;
    // Prints the text at the current position and moves to the next line.
    void Print(const QString& testo);
    // A straight line in the colour given (0x00BBGGRR), DrawWidth wide.
    virtual void Line(double x1, double y1, double x2, double y2, quint32 colore) = 0;
    // A drawing of the caller's own in the box at (x, y), `larghezza` by
    // `altezza` mm: the callback paints with the printer's painter into the
    // box given in its device pixels, clipped to it.
    using Dipinto = std::function<void(QPainter& pittore, const QRectF& area)>;
    virtual void Disegno(double x, double y, double larghezza, double altezza, const Dipinto& dipinto) = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;

protected:
    // Draws a text with its top left corner at (x, y) in the current font.
    virtual void DisegnaTesto(double x, double y, const QString& testo) = 0;
};

// A printer that draws nothing and records what it is given. Fixed metrics:
// a character is FontSize / 8 mm wide, a line FontSize * 3 / 8 mm high
// (12 pt: 1.5 by 4.5 mm; 16 pt: 2 by 6 mm).
class StampanteRegistrata : public Printer {
public:
    struct Elemento {
        int pagina = 0;       // from 1
        bool linea = false;   // a line
        bool disegno = false; // a drawing of the caller's (x, y to x2, y2); else a text
        QString testo;
        double x = 0, y = 0;    // a text's top left corner, a line's start
        double x2 = 0, y2 = 0;  // a line's end
        double dimensione = 0;  // a text's font size
        bool grassetto = false;
        quint32 colore = 0;
        int spessore = 0;       // a line's width
        Dipinto dipinto;        // a drawing's paint routine, to be run again on a picture
    };

    explicit StampanteRegistrata(double larghezza = 200, double altezza = 287);

    bool Avvia() override;
    QString Nome() const override { return nome; }
    double ScaleWidth() const override { return larghezza_; }
    double ScaleHeight() const override { return altezza_; }
    double TextWidth(const QString& testo) const override;
    double TextHeight(const QString& testo) const override;
    void Line(double x1, double y1, double x2, double y2, quint32 colore) override;
    void Disegno(double x, double y, double larghezza, double altezza, const Dipinto& dipinto) override;
    void NewPage() override;
    void EndDoc() override;

    // The texts recorded, in order, optionally of one page only (0: all).
    QStringList Testi(int pagina = 0) const;
    // The lines recorded, optionally of one page only (0: all).
    QList<Elemento> Linee(int pagina = 0) const;
    // The first text recorded that equals `testo`, or nullptr.
    const Elemento* Trova(const QString& testo) const;

    QString nome = QStringLiteral("registrata");
    bool rifiutaAvvio = false;  // Avvia fails, as a file that cannot be written
    bool avviata = false;
    bool chiusa = false;
    int pagine = 0;  // sheets begun: 1 once started
    QList<Elemento> elementi;

protected:
    void DisegnaTesto(double x, double y, const QString& testo) override;

private:
    double larghezza_, altezza_;
};

// The box a printout fills: the printable area, but at most the size given,
// centred on it; an area reported as 0 or less gives the largest box with no
// margins. Millimetres from the printable area's top left.
struct RiquadroPagina {
    double larghezza = 0, altezza = 0, margineSinistro = 0, margineSuperiore = 0;
    double destro() const { return margineSinistro + larghezza; }
};
RiquadroPagina RiquadroStampa(double larghezzaStampabile, double altezzaStampabile, double larghezzaMassima,
                              double altezzaMassima);

// The printer for a choice of the printer dialog. The window code registers
// the one over QPrinter at start-up; until then (model tests) there is none
// unless a test sets its own.
std::unique_ptr<Printer> CreaStampante(const SceltaStampante& scelta);
void ImpostaCreazioneStampante(std::function<std::unique_ptr<Printer>(const SceltaStampante&)> crea);

// The critical box of a printer that could not start, naming the printer or
// the file (`nome`), with the caller's title.
void AvvisoStampanteNonAvviata(const QString& nome, const QString& titolo);
