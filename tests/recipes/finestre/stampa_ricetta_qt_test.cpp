// The recipe printout to PDF on the sample plant: the pages as a PDF file
// holds them, turned into pictures, with ink where the blocks are. With
// SUPERVISORE_FOTO naming a folder, the pictures of the pages are saved there.
#include "../../views/finestre/banco_finestre.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/finestre/stampante_qt.h"
#include "recipes/file_ricetta.h"
#include "recipes/finestre/stampa_ricetta_qt.h"
#include "recipes/frm_programmer.h"
#include "recipes/parametri_ricetta.h"
#include "recipes/stampa_ricetta.h"

namespace stampa_ricetta_qt_test {
namespace {
namespace {

class StampaRicettaPdf : public BancoFinestre {
protected:
    void TearDown() override {
        ImpostaCreazioneStampante(nullptr);
        ImpostaDipintoProfiloStampa(nullptr);
        BancoFinestre::TearDown();
    }
    int Pagine(const QString& pdf) {
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        return QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)")));
    }
    // The pages as pictures at 50 dpi (a millimetre is about 2 pixels).
    QList<QImage> Immagini(const QString& pdf, const QString& nome) {
        QList<QImage> pagine;
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        if (pdftoppm.isEmpty()) return pagine;
        const QString radice = cartella.percorso(nome);
        if (!qEnvironmentVariable("SUPERVISORE_FOTO").isEmpty())
            QFile::copy(pdf, qEnvironmentVariable("SUPERVISORE_FOTO") + "/" + nome + ".pdf");
        if (QProcess::execute(pdftoppm, {"-png", "-r", "50", pdf, radice}) != 0) return pagine;
        for (const QString& f : QDir(cartella.percorso()).entryList({nome + "-*.png"}, QDir::Files, QDir::Name)) {
            pagine << QImage(cartella.percorso(f));
            const QString foto = qEnvironmentVariable("SUPERVISORE_FOTO");
            if (!foto.isEmpty()) QFile::copy(cartella.percorso(f), foto + "/" + f);
        }
        return pagine;
    }
    // Pixels of a kind in a band of the page (fractions of its height).
    static int Conta(const QImage& p, double da, double a, const std::function<bool(QRgb)>& tipo) {
        int n = 0;
        for (int y = static_cast<int>(p.height() * da); y < static_cast<int>(p.height() * a); ++y)
            for (int x = 0; x < p.width(); ++x)
                if (tipo(p.pixel(x, y))) ++n;
        return n;
    }
    static bool Rosso(QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }
    static bool Scuro(QRgb c) { return qGray(c) < 110; }
};

}  // namespace

TEST_F(StampaRicettaPdf, SampleRecipeOfPlantOneAndARecipeOfPlantZero) {
    AvviaCampione(true);
    InstallaStampanteQt();
    InstallaStampaRicetta();
    frmProgrammer& ed = FrmProgrammer();
    dialoghi->risposte = QStringList{QString(SAMPLE_DIR) + "/Ricette/Rinvenimento 550.prj", "Ok"};
    MenuApri_Click(1);
    ASSERT_EQ(ed.Txt_NomeProgramma.Text(), "Rinvenimento 550");
    ed.Check1(2).setValue(1);
    // Recipe parameters as the loaders show them: six of the programmer,
    // five of instrument 3.
    PannelliRicetta& pr = pannelliRicetta();
    for (int i = 0; i < 6; ++i) {
        pr.LabAltriP(i).setCaption(QString("P%1").arg(i + 1));
        pr.LabAltriP(i).Visible = true;
        pr.Txt_ValAltriP(i).setText(QString::number(10 * (i + 1)));
    }
    for (int i = 0; i < 5; ++i) {
        pr.LabAltriS3(i).setCaption(QString("S%1").arg(i + 1));
        pr.LabAltriS3(i).Visible = true;
        pr.Txt_ValAltriS3(i).setText(QString::number(i));
    }
    QString note = ed.Txt_NotePG.Text();
    for (int i = 1; i <= 40; ++i)
        note += QString("\r\nControllo %1: verificare la temperatura delle zone prima di aprire la porta del forno e "
                        "annotare il valore letto sul registro di carico insieme all'ora e alla firma.")
                    .arg(i);
    ed.Txt_NotePG.setText(note);

    const QString pdf = cartella.percorso("ricetta.pdf");
    dialoghi->risposte = {pdf};
    MenuStampa_Click(1);
    ASSERT_TRUE(QFile::exists(pdf));
    const int pagine = Pagine(pdf);
    EXPECT_GE(pagine, 3);
    const QList<QImage> immagini = Immagini(pdf, "impianto1");
    if (immagini.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    ASSERT_EQ(immagini.size(), pagine);
    const QImage& prima = immagini[0];
    EXPECT_LT(prima.width(), prima.height());
    // Page 1: the red profile in the graph's band, text in the settings and
    // the event table below it; the page number at the foot.
    EXPECT_GT(Conta(prima, 0.10, 0.45, Rosso), 100);
    EXPECT_GT(Conta(prima, 0.50, 0.85, Scuro), 500);
    EXPECT_GT(Conta(prima, 0.95, 1.0, Scuro), 5);
    // Page 2: the segments under the header; the last page: notes.
    EXPECT_GT(Conta(immagini[1], 0.10, 0.30, Scuro), 500);
    EXPECT_EQ(Conta(immagini[1], 0.0, 1.0, Rosso), 0);
    EXPECT_GT(Conta(immagini.last(), 0.05, 0.2, Scuro), 200);

    // Plant 0: the instruments and the notes on one page.
    dialoghi->risposte.clear();
    MenuNuovaR_Click(0);
    ed.Txt_NomeProgramma.setText("Lavaggio pezzi");
    ed.Txt_NotePG.setText("Acqua a 60 gradi\r\nDetergente 2%");
    const QString pdf0 = cartella.percorso("ricetta0.pdf");
    dialoghi->risposte = {pdf0};
    MenuStampa_Click(0);
    EXPECT_EQ(Pagine(pdf0), 1);
    const QList<QImage> zero = Immagini(pdf0, "impianto0");
    ASSERT_EQ(zero.size(), 1);
    EXPECT_GT(Conta(zero[0], 0.0, 0.12, Scuro), 200);
    EXPECT_EQ(Conta(zero[0], 0.0, 1.0, Rosso), 0);
}

}  // namespace
}  // namespace stampa_ricetta_qt_test
