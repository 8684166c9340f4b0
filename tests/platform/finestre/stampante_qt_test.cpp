#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include "comune/cartella_temp.h"
#include "platform/dialoghi.h"
#include "platform/finestre/stampante_qt.h"

namespace stampante_qt_test {
namespace {
namespace {

int PagineDelPdf(const QString& pdf) {
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)")));
}

// The printer over QPrinter: A4 portrait in mm, texts measured in the
// printout's font, a line of the font after each text, one PDF page a sheet.
TEST(StampanteQt, PrintsMillimetrePagesIntoThePdfOfTheChoice) {
    CartellaTemp cartella;
    SceltaStampante scelta;
    scelta.filePdf = cartella.percorso("prova.pdf");
    StampanteQt s(StampanteDaScelta(scelta));
    EXPECT_EQ(s.Nome(), scelta.filePdf);
    ASSERT_TRUE(s.Avvia());
    // A4 portrait: the printable area lies within 210 x 297 mm.
    EXPECT_GT(s.ScaleWidth(), 180);
    EXPECT_LE(s.ScaleWidth(), 210);
    EXPECT_GT(s.ScaleHeight(), 260);
    EXPECT_LE(s.ScaleHeight(), 297);
    s.FontSize = 12;
    s.FontBold = false;
    const double alta12 = s.TextHeight("x");
    EXPECT_GT(alta12, 3);
    EXPECT_LT(alta12, 7);
    const double larga = s.TextWidth("Ricetta:   ");
    EXPECT_GT(larga, 5);
    EXPECT_LT(s.TextWidth("Ricetta:"), larga);
    s.FontSize = 16;
    EXPECT_GT(s.TextHeight("x"), alta12);
    s.CurrentX = 20;
    s.CurrentY = 30;
    s.Print("Prova");
    EXPECT_DOUBLE_EQ(s.CurrentX, 0);
    EXPECT_DOUBLE_EQ(s.CurrentY, 30 + s.TextHeight("Prova"));
    s.DrawWidth = 3;
    s.Line(10, 10, 100, 10, 255);
    // A drawing of the caller's gets the box in device pixels (600 dpi).
    QRectF ricevuta;
    s.Disegno(10, 20, 50.8, 25.4, [&](QPainter&, const QRectF& area) { ricevuta = area; });
    EXPECT_NEAR(ricevuta.left(), 10 * 600 / 25.4, 1e-6);
    EXPECT_NEAR(ricevuta.width(), 1200, 1e-6);
    EXPECT_NEAR(ricevuta.height(), 600, 1e-6);
    s.NewPage();
    s.Print("Seconda");
    s.EndDoc();
    EXPECT_EQ(PagineDelPdf(scelta.filePdf), 2);
}

// A PDF that cannot be written: the printer does not start and writes nothing.
TEST(StampanteQt, AFileThatCannotBeWrittenDoesNotStart) {
    CartellaTemp cartella;
    SceltaStampante scelta;
    scelta.filePdf = cartella.percorso("manca/prova.pdf");
    StampanteQt s(StampanteDaScelta(scelta));
    EXPECT_FALSE(s.Avvia());
    s.Print("niente");
    s.EndDoc();
    EXPECT_FALSE(QFile::exists(scelta.filePdf));
}

// The printers made at start-up for each choice are the Qt ones.
TEST(StampanteQt, TheInstalledMakerGivesTheQtPrinterOfTheChoice) {
    InstallaStampanteQt();
    SceltaStampante scelta;
    scelta.filePdf = QStringLiteral("/tmp/scelta.pdf");
    const std::unique_ptr<Printer> p = CreaStampante(scelta);
    ASSERT_NE(dynamic_cast<StampanteQt*>(p.get()), nullptr);
    EXPECT_EQ(p->Nome(), scelta.filePdf);
    ImpostaCreazioneStampante(nullptr);
}

}  // namespace

}  // namespace
}  // namespace stampante_qt_test
