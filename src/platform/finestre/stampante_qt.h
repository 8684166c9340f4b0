#pragma once
// The printer over Qt: a QPainter on a QPrinter, lengths in millimetres from
// the printable area's top left corner; the making of the QPrinter from the
// printer dialog's answer, for every printout of the station.
#include <QFont>
#include <QString>

#include <memory>

#include "platform/stampante.h"

class QPainter;
class QPrinter;
struct SceltaStampante;

// Millimetres and device pixels of one printer.
struct ScalaStampa {
    double pixelPerMm = 1;
    double px(double mm) const { return mm * pixelPerMm; }
    double mm(double px) const { return px / pixelPerMm; }
};
ScalaStampa ScalaDi(const QPrinter& stampante);

// A text in the painter's font with its top left corner at (x, y) mm.
void TestoStampa(QPainter& pittore, const ScalaStampa& scala, double x, double y, const QString& testo);

// The QPrinter of a dialog's choice: the PDF file (at 600 dpi), the printer
// named, or the default printer.
std::unique_ptr<QPrinter> StampanteDaScelta(const SceltaStampante& scelta);

// The printer or the PDF file a QPrinter prints to, for messages.
QString NomeStampante(const QPrinter& stampante);

class StampanteQt : public Printer {
public:
    explicit StampanteQt(std::unique_ptr<QPrinter> stampante);
    ~StampanteQt() override;

    bool Avvia() override;
    QString Nome() const override;
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    double TextWidth(const QString& testo) const override;
    double TextHeight(const QString& testo) const override;
    void Line(double x1, double y1, double x2, double y2, quint32 colore) override;
    void Disegno(double x, double y, double larghezza, double altezza, const Dipinto& dipinto) override;
    void NewPage() override;
    void EndDoc() override;

    QPrinter& stampante() { return *stampante_; }

protected:
    void DisegnaTesto(double x, double y, const QString& testo) override;

private:
    QFont FontCorrente() const;
    std::unique_ptr<QPrinter> stampante_;
    std::unique_ptr<QPainter> pittore_;
    ScalaStampa scala_;
};

// Registers StampanteQt over StampanteDaScelta as the printer of every choice.
void InstallaStampanteQt();
