#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>

#include "comune/main_test.h"
#include "comune/cartella_temp.h"
#include "config/cl_dialog.h"
#include "config/cl_file.h"
#include "config/cl_system.h"
#include "config/cl_utility.h"
#include "config/impostazioni_internazionali.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"

namespace classi_test {
namespace {
namespace {

// Installs scripted dialogs for one test and gives access to them.
class ConDialoghi : public ::testing::Test {
protected:
    DialoghiScriptati* d = nullptr;
    void SetUp() override {
        auto nuovi = std::make_unique<DialoghiScriptati>();
        d = nuovi.get();
        ImpostaDialoghi(std::move(nuovi));
    }
};

using ClDialog = ConDialoghi;

TEST_F(ClDialog, SalvataggioConfermatoEAnnullato) {
    Cl_Dialog dlg;
    dlg.SelectedFile = "ABC.csv";
    d->risposte = {"/srv/Out/ABC.csv", ""};
    EXPECT_TRUE(dlg.Save_Dlg());
    EXPECT_EQ(dlg.SelectedFile, "/srv/Out/ABC.csv");
    EXPECT_EQ(dlg.SelectedPath, "/srv/Out");
    EXPECT_EQ(d->mostrati.last().testo, "ABC.csv");  // the proposal reached the dialog
    EXPECT_FALSE(dlg.Save_Dlg());
    EXPECT_EQ(dlg.SelectedFile, "");
    EXPECT_EQ(dlg.SelectedPath, "");
}

TEST_F(ClDialog, FlagERegolaDellaCartella) {
    Cl_Dialog dlg;
    EXPECT_EQ(dlg.Flags(), 0);
    dlg.FileMustExist = dlg.OverwritePrompt = dlg.PathMustExist = dlg.HideReadOnly = dlg.MultiSelect = true;
    EXPECT_EQ(dlg.Flags(), 0x1A06);
    const struct {
        const char* scelto;
        const char* cartella;
    } casi[] = {
        {"C:\\Export\\a.csv", "C:\\Export"}, {"C:\\a.csv", "C:"}, {"\\\\srv\\share\\f.csv", "\\\\srv\\share"},
        {"/home/op/a.csv", "/home/op"}, {"/a.csv", "/"}, {"a.csv", ""}, {"\\a.csv", ""},
    };
    for (const auto& c : casi) EXPECT_EQ(Cl_Dialog::CartellaDi(c.scelto), c.cartella) << c.scelto;
    const QString lungo = "/dati/" + QString(400, 'x') + "/f.csv";
    EXPECT_EQ(Cl_Dialog::CartellaDi(lungo), lungo.left(lungo.size() - 6));  // no length limit
}

TEST_F(ClDialog, ColoreECartella) {
    Cl_Dialog dlg;
    int32_t colore = 0x00FF00;
    d->risposte = {"<annulla>", "255", "/srv/dati", ""};
    EXPECT_FALSE(dlg.GetColor(1, colore));
    EXPECT_EQ(colore, 0x00FF00);
    EXPECT_TRUE(dlg.GetColor(1, colore));
    EXPECT_EQ(colore, 255);
    EXPECT_TRUE(dlg.BrowseForFolder("Scegli"));
    EXPECT_EQ(dlg.SelectedPath, "/srv/dati");
    EXPECT_FALSE(dlg.BrowseForFolder("Scegli"));
    EXPECT_EQ(dlg.SelectedPath, "");
}

using ClFile = ConDialoghi;

// Every file under a folder, as paths relative to it.
QStringList FileSotto(const QString& cartella) {
    QStringList file;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) file << QDir(cartella).relativeFilePath(it.next());
    file.sort();
    return file;
}

bool CartellaDiLavoroVuota() {
    return QDir::current().isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

TEST_F(ClFile, CancellaEsattamenteIlFileIndicato) {
    CartellaTemp c;
    // The desktop trash of this test lies in its own folder, never in the
    // user's data folder nor (where that is missing) in the working folder.
    const QByteArray datiPrima = qgetenv("XDG_DATA_HOME");
    QDir().mkpath(c.percorso("dati"));
    qputenv("XDG_DATA_HOME", c.percorso("dati").toLocal8Bit());
    c.scrivi("export.csv", "a");
    c.scrivi("export2.csv", "b");
    Cl_File f;
    // Without an owner window the operation is refused, with a message.
    EXPECT_NE(f.CancellaFile(c.percorso("export.csv"), false), 0);
    EXPECT_EQ(d->mostrati.last().testo, "HWND non specificato, esecuzione impossibile!");
    EXPECT_TRUE(QFile::exists(c.percorso("export.csv")));
    f.hwnd = 1;
    EXPECT_NE(f.CancellaFile(c.percorso("export*.csv"), false), 0);  // no pattern expansion
    EXPECT_NE(f.CancellaFile(c.percorso("manca.csv"), false), 0);
    EXPECT_NE(f.CancellaFile(c.percorso(), false), 0);               // never a folder
    d->risposte = {"No"};
    EXPECT_NE(f.CancellaFile(c.percorso("export.csv"), true), 0);   // the user declined
    EXPECT_TRUE(QFile::exists(c.percorso("export.csv")));
    const auto mostrati = d->mostrati.size();
    EXPECT_EQ(f.CancellaFile(c.percorso("export.csv"), false), 0);
    EXPECT_EQ(d->mostrati.size(), mostrati);                          // no question asked
    EXPECT_FALSE(QFile::exists(c.percorso("export.csv")));
    EXPECT_TRUE(QFile::exists(c.percorso("export2.csv")));
    if (datiPrima.isNull()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", datiPrima);
}

TEST_F(ClFile, SenzaCartellaDatiIlFileVieneEliminatoSenzaCestinoNellaCartellaDiLavoro) {
    CartellaTemp c;
    const QByteArray datiPrima = qgetenv("XDG_DATA_HOME");
    const QByteArray casaPrima = qgetenv("HOME");
    const QString lavoroPrima = QDir::currentPath();
    QDir().mkpath(c.percorso("lavoro"));
    QDir::setCurrent(c.percorso("lavoro"));
    c.scrivi("blocco", "x");  // a file where the data folder should be made
    qputenv("XDG_DATA_HOME", c.percorso("blocco/dati").toLocal8Bit());
    qputenv("HOME", c.percorso("blocco").toLocal8Bit());
    c.scrivi("export.csv", "a");
    Cl_File f;
    f.hwnd = 1;
    EXPECT_EQ(f.CancellaFile(c.percorso("export.csv"), false), 0);
    EXPECT_FALSE(QFile::exists(c.percorso("export.csv")));
    EXPECT_TRUE(QDir(c.percorso("lavoro")).isEmpty());  // no trash made in the working folder
    QDir::setCurrent(lavoroPrima);
    qputenv("HOME", casaPrima);
    if (datiPrima.isNull()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", datiPrima);
}

// The user's home trash in the data folder, in the freedesktop.org layout,
// made where missing: the file goes to Trash/files, and beside it to
// Trash/info goes a .trashinfo naming where it was (percent-encoded) and when
// it was deleted (local time). A second file of the same name takes a name
// of its own; nothing goes under the working folder.
TEST_F(ClFile, DeletedFilesGoToTheHomeTrashOfTheDataFolderWithTheirInfo) {
    ASSERT_TRUE(CartellaDiLavoroVuota());
    CartellaTemp c;
    // Unreserved characters only, which percent-encoding leaves as they are.
    ASSERT_TRUE(QRegularExpression("^[A-Za-z0-9/._~-]+$").match(c.percorso()).hasMatch()) << c.percorso().toStdString();
    ImpostaOrologio([] { return QDateTime(QDate(2024, 6, 1), QTime(21, 5, 7)); });
    qputenv("XDG_DATA_HOME", QFile::encodeName(c.percorso("dati")));  // the common main restores it
    c.scrivi("uscita 1/prova è.csv", "primo");
    c.scrivi("uscita 2/prova è.csv", "secondo");
    Cl_File f;
    f.hwnd = 1;
    ASSERT_EQ(f.CancellaFile(c.percorso("uscita 1/prova è.csv"), false), 0);
    ASSERT_EQ(f.CancellaFile(c.percorso("uscita 2/prova è.csv"), false), 0);
    EXPECT_FALSE(QFileInfo::exists(c.percorso("uscita 1/prova è.csv")));
    EXPECT_FALSE(QFileInfo::exists(c.percorso("uscita 2/prova è.csv")));
    // Each file of the trash by its info and its content.
    QStringList cestino;
    for (const QString& nome : QDir(c.percorso("dati/Trash/files")).entryList(QDir::Files | QDir::Hidden))
        cestino << QString::fromUtf8(c.leggi("dati/Trash/info/" + nome + ".trashinfo") + "|" +
                                     c.leggi("dati/Trash/files/" + nome));
    cestino.sort();
    const auto voce = [&c](const QString& uscita, const QString& contenuto) {
        return "[Trash Info]\nPath=" + c.percorso() + "/uscita%20" + uscita + "/prova%20%C3%A8.csv\n" +
               "DeletionDate=2024-06-01T21:05:07\n|" + contenuto;
    };
    EXPECT_EQ(cestino, QStringList({voce("1", "primo"), voce("2", "secondo")}));
    EXPECT_EQ(FileSotto(c.percorso("dati")).size(), 4);  // nothing else in the trash
    EXPECT_TRUE(CartellaDiLavoroVuota());
}

// Where the trash in the data folder cannot be made (here a plain file in the
// place of one of its folders) the file is removed, as where there is no data
// folder: nothing goes under the working folder, nothing is left in a trash.
TEST_F(ClFile, WhereTheTrashCannotBeMadeTheFileIsRemovedAndNothingGoesUnderTheWorkingFolder) {
    ASSERT_TRUE(CartellaDiLavoroVuota());
    for (const char* bloccato : {"Trash", "Trash/files", "Trash/info"}) {
        SCOPED_TRACE(bloccato);
        CartellaTemp c;
        c.scrivi(QString("dati/") + bloccato, "x");
        qputenv("XDG_DATA_HOME", QFile::encodeName(c.percorso("dati")));  // the common main restores it
        c.scrivi("export.csv", "a");
        Cl_File f;
        f.hwnd = 1;
        EXPECT_EQ(f.CancellaFile(c.percorso("export.csv"), false), 0);
        EXPECT_FALSE(QFileInfo::exists(c.percorso("export.csv")));
        EXPECT_EQ(FileSotto(c.percorso("dati")), QStringList{bloccato});
        EXPECT_TRUE(CartellaDiLavoroVuota());
    }
}

// The trash's files by where they came from (the Path of their info,
// decoded): their name in the trash and their content. A file of files/
// without its info, or an info without its file, is listed under "?".
QMap<QString, QPair<QString, QByteArray>> ContenutoCestino(const CartellaTemp& c) {
    QMap<QString, QPair<QString, QByteArray>> voci;
    const QString cestino = c.percorso("dati/Trash");
    QStringList info = QDir(cestino + "/info").entryList(QDir::Files | QDir::Hidden);
    for (const QString& nome : QDir(cestino + "/files").entryList(QDir::Files | QDir::Hidden)) {
        QString origine = "?";
        if (info.removeOne(nome + ".trashinfo")) {
            const QByteArray voce = c.leggi("dati/Trash/info/" + nome + ".trashinfo");
            const qsizetype da = voce.indexOf("\nPath=") + 6;
            origine = QFile::decodeName(QByteArray::fromPercentEncoding(voce.mid(da, voce.indexOf('\n', da) - da)));
        }
        voci.insert(origine, {nome, c.leggi("dati/Trash/files/" + nome)});
    }
    for (const QString& sola : info) voci.insert("?", {sola, {}});
    return voci;
}

// A name whose info file's name (the name and ".trashinfo") would pass the
// 255 bytes a file name may have goes into the trash under a shorter name of
// its own, which keeps its extension; a name that fits keeps itself.
TEST_F(ClFile, ALongNameTakesAShorterUniqueNameInTheTrash) {
    CartellaTemp c;
    qputenv("XDG_DATA_HOME", QFile::encodeName(c.percorso("dati")));  // the common main restores it
    const struct {
        QString nome;
        bool stesso;  // the same name in the trash
    } casi[] = {
        {QString(241, 'a') + ".csv", true},            // 245 bytes: the info's name is 255
        {QString(242, 'b') + ".csv", false},           // 246
        {QString(251, 'c') + ".csv", false},           // 255
        {QString(250, 'c') + "d.csv", false},          // 255, the same start as the one before
        {QString(125, QChar(0xE8)) + "x.csv", false},  // 255 in two-byte characters
        {"e." + QString(253, 'z'), false},             // 255, nearly all of it extension
    };
    Cl_File f;
    f.hwnd = 1;
    for (const auto& caso : casi) {
        ASSERT_LE(QFile::encodeName(caso.nome).size(), 255);
        c.scrivi(caso.nome, QFile::encodeName(caso.nome));
        ASSERT_EQ(f.CancellaFile(c.percorso(caso.nome), false), 0);
        EXPECT_FALSE(QFileInfo::exists(c.percorso(caso.nome)));
    }
    const auto cestino = ContenutoCestino(c);
    EXPECT_FALSE(cestino.contains("?"));
    EXPECT_EQ(cestino.size(), std::size(casi));
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome.toStdString());
        const QString nome = cestino.value(c.percorso(caso.nome)).first;
        EXPECT_EQ(cestino.value(c.percorso(caso.nome)).second, QFile::encodeName(caso.nome));
        EXPECT_LE(QFile::encodeName(nome + ".trashinfo").size(), 255);
        EXPECT_EQ(QFile::decodeName(QFile::encodeName(nome)), nome);  // whole characters
        if (caso.stesso) {
            EXPECT_EQ(nome, caso.nome);
        } else if (caso.nome.endsWith(".csv")) {
            EXPECT_TRUE(nome.endsWith(".csv")) << nome.toStdString();
        }
    }
}

// The trash on another file system, with room for part of the file only: the
// copy there stops on the full disk. What it wrote and the info written
// before it go again, and the file is removed, as where there is no trash; a
// copy that fits leaves the file in the trash with its info.
TEST_F(ClFile, ACopyIntoTheTrashStoppedByAFullDiskLeavesNothingThere) {
    const QByteArray contenuto = QByteArray(100000, 'x') + "fine";
    const struct {
        qint64 spazio;
        bool nelCestino;
    } casi[] = {{0, false}, {65536, false}, {contenuto.size() - 1, false}, {contenuto.size(), true}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.spazio);
        CartellaTemp c;
        qputenv("XDG_DATA_HOME", QFile::encodeName(c.percorso("dati")));  // the common main restores it
        ImpostaCestinoSuAltroDisco(caso.spazio);
        c.scrivi("export.csv", contenuto);
        Cl_File f;
        f.hwnd = 1;
        EXPECT_EQ(f.CancellaFile(c.percorso("export.csv"), false), 0);
        EXPECT_FALSE(QFileInfo::exists(c.percorso("export.csv")));
        const auto cestino = ContenutoCestino(c);
        EXPECT_EQ(cestino.keys(), caso.nelCestino ? QStringList{c.percorso("export.csv")} : QStringList{});
        if (caso.nelCestino) {
            EXPECT_EQ(cestino.first().first, "export.csv");
            EXPECT_TRUE(cestino.first().second == contenuto) << "the copy differs from the file";
        }
        EXPECT_EQ(FileSotto(c.percorso("dati")).size(), caso.nelCestino ? 2 : 0);
    }
    ImpostaCestinoSuAltroDisco(-1);
}

TEST_F(ClFile, LetturaEScritturaGenerica) {
    CartellaTemp c;
    Cl_File f;
    f.FileGenericoConPercorso = c.percorso("generico.ini");
    EXPECT_NE(f.ScriviFileGenerico("S", "K", ""), 0);
    EXPECT_EQ(f.LeggiFileGenerico("S", "K", "def"), "");  // empty value is kept, not removed
    EXPECT_EQ(f.LeggiFileGenerico("S", "Manca", "def"), "def");
    EXPECT_NE(f.ScriviFileGenerico("S", "K", "altro", c.percorso("altro.ini")), 0);
    EXPECT_EQ(f.LeggiFileGenerico("S", "K", "def", c.percorso("altro.ini")), "altro");
}

TEST(ClUtility, CambiaVirgola) {
    const Cl_Utility u;
    EXPECT_EQ(u.CambiaVirgola("3,14"), "3.14");
    EXPECT_EQ(u.CambiaVirgola("1,234,5"), "1.234,5");
    EXPECT_EQ(u.CambiaVirgola("42"), "42");
}

TEST(ClSystem, ImpostazioniDelLocale) {
    const struct {
        QLocale locale;
        const char *separatoreData, *separatoreOra, *decimale, *elenchi;
    } casi[] = {
        {QLocale(QLocale::Italian, QLocale::Italy), "/", ":", ",", ";"},
        {QLocale(QLocale::German, QLocale::Germany), ".", ":", ",", ";"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "/", ":", ".", ","},
        {QLocale::c(), "/", ":", ".", ","},
    };
    for (const auto& c : casi) {
        QLocale::setDefault(c.locale);
        ASSERT_TRUE(LeggiImpostazioniInternazionali());
        const auto& ii = ImpostazioniInternazionali();
        EXPECT_EQ(ii.SeparatoreData, c.separatoreData) << c.locale.name();
        EXPECT_EQ(ii.SeparatoreOra, c.separatoreOra) << c.locale.name();
        EXPECT_EQ(ii.SeparatoreDecimale, c.decimale) << c.locale.name();
        EXPECT_EQ(ii.SeparatoreElenchi, c.elenchi) << c.locale.name();
        EXPECT_FALSE(ii.FormatoData.isEmpty());
        EXPECT_TRUE(ii.FormatoOra.contains("mm")) << ii.FormatoOra;
    }
    LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
}

// The station's date: in the locale's short format until start-up reads the
// system's (on a C station, day, month and a four-digit year), then in that;
// a format set by hand is taken as it is.
TEST(ImpostazioniInternazionali, LaDataDellaStazione) {
    enum class Formato { DelLocale, Letto, Impostato };
    const struct {
        const char* nome;
        QLocale locale;
        Formato formato;
        QString data;
    } casi[] = {
        {"italiano, prima dell'avvio", QLocale(QLocale::Italian, QLocale::Italy), Formato::DelLocale, "05/03/25"},
        {"italiano", QLocale(QLocale::Italian, QLocale::Italy), Formato::Letto, "05/03/25"},
        {"inglese, prima dell'avvio", QLocale(QLocale::English, QLocale::UnitedStates), Formato::DelLocale, "3/5/25"},
        {"inglese", QLocale(QLocale::English, QLocale::UnitedStates), Formato::Letto, "3/5/25"},
        {"C, prima dell'avvio", QLocale::c(), Formato::DelLocale, "5 Mar 2025"},
        {"C", QLocale::c(), Formato::Letto, "05/03/2025"},
        {"inglese, impostato", QLocale(QLocale::English, QLocale::UnitedStates), Formato::Impostato, "2025-03-05"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        LocaleDelTest(c.locale);
        auto& ii = ImpostazioniInternazionali();
        ii.FormatoData.clear();
        if (c.formato == Formato::Letto) { ASSERT_TRUE(LeggiImpostazioniInternazionali()); }
        if (c.formato == Formato::Impostato) ii.FormatoData = "yyyy-MM-dd";
        EXPECT_EQ(DataStazione(QDate(2025, 3, 5)), c.data);
        EXPECT_EQ(QLocale().toString(QDate(2025, 3, 5), FormatoDataStazione()), c.data);
    }
    LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
}

TEST(DialoghiScriptati, RispondonoDallaListaERegistranoNelFile) {
    CartellaTemp c;
    c.scrivi("risposte.txt", "No\r\n1234\r\n");
    DialoghiScriptati d;
    ASSERT_TRUE(d.CaricaRisposte(c.percorso("risposte.txt")));
    d.fileRegistro = c.percorso("risposte.txt.log");
    EXPECT_EQ(d.Messaggio("Comunicare?\rSi o no", Msg::SiNo | Msg::Domanda, "Titolo"), Msg::No);
    EXPECT_EQ(d.Input("Password", "Titolo", "", true).value_or("<none>"), "1234");
    EXPECT_EQ(d.Messaggio("Fine", Msg::Critico, "Errore Fatale"), Msg::Ok);  // no answer left: closed
    EXPECT_FALSE(d.Input("Altro", "T", "", false).has_value());
    EXPECT_EQ(c.leggi("risposte.txt.log"),
              QByteArray("MsgBox|Titolo|Domanda|SiNo|Comunicare?\\nSi o no\n"
                         "Password|Titolo|Password\n"
                         "MsgBox|Errore Fatale|Critico|Ok|Fine\n"
                         "InputBox|T|Altro\n"));
}

}  // namespace

}  // namespace
}  // namespace classi_test
