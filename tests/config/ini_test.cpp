/*
 * Exercises the INI helpers against a temporary folder that serves as the program folder. They
 * read and write keys in Supervisore.INI or in a named file, and match sections and keys without
 * regard to case. CreaFile and CreaCartella create only what is missing, relative to the working
 * folder, and leave that folder unchanged. FlagSi turns a setting into a yes or no.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "comune/cartella_temp.h"
#include "config/ini.h"
#include "platform/percorsi.h"

namespace ini_test {
namespace {
namespace {

TEST(Ini, LeggiEScriviNelFileDiConfigurazioneDellaCartellaProgramma) {
    CartellaTemp c;
    EXPECT_EQ(LeggiIni("Pages", "TipoCommessa", "0"), "0");
    // A missing key returns the default on the line before; ScriviIni then creates both the file
    // and the [Pages] section.
    EXPECT_NE(ScriviIni("Pages", "TipoCommessa", "1"), 0);
    // The written file uses CRLF line ends, with the section header on its own line before the
    // key.
    EXPECT_EQ(c.leggi("Supervisore.INI"), QByteArray("[Pages]\r\nTipoCommessa=1\r\n"));
    // With or without a trailing separator, the same file.
    ImpostaCartellaProgramma(c.percorso() + "/");
    // Section and key differ in case from how they were written and still find the value.
    EXPECT_EQ(LeggiIni("PAGES", "tipocommessa", "0"), "1");
    // Other files, named first or last.
    EXPECT_NE(ScriviChiaveFile("IMPIANTI", "Pl0", "Tutto", c.percorso("ElencoImpianti.lst")), 0);
    EXPECT_EQ(LeggiFileIni(c.percorso("ElencoImpianti.lst"), "impianti", "PL0", "?"), "Tutto");
    EXPECT_EQ(LeggiChiaveFile("IMPIANTI", "Pl1", "?", c.percorso("ElencoImpianti.lst")), "?");
    // Writing into a folder that does not exist fails with 0 instead of creating the folder.
    EXPECT_EQ(ScriviChiaveFile("S", "K", "v", c.percorso("manca/x.lst")), 0);
}

TEST(Ini, CreaFileCreaSoloFileMancanti) {
    CartellaTemp c;
    c.scrivi("Esiste.txt", "contenuto");
    const QString cartellaLavoro = QDir::currentPath();
    EXPECT_TRUE(CreaFile("Esiste.txt"));
    EXPECT_EQ(c.leggi("Esiste.txt"), QByteArray("contenuto"));
    EXPECT_TRUE(CreaFile("Nuovo.seq"));
    // A missing file is created holding a single "*" line.
    EXPECT_EQ(c.leggi("Nuovo.seq"), QByteArray("*\r\n"));
    // An existing file that cannot be opened is left alone.
    c.scrivi("Chiuso.txt", "segreto");
    // With no permissions the file cannot be opened, yet CreaFile still reports success because
    // the file exists.
    QFile::setPermissions(c.percorso("Chiuso.txt"), QFileDevice::Permissions());
    EXPECT_TRUE(CreaFile("Chiuso.txt"));
    // Permissions are restored so the content can be checked and the temporary folder removed.
    QFile::setPermissions(c.percorso("Chiuso.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(c.leggi("Chiuso.txt"), QByteArray("segreto"));
    // A file that cannot be created is reported.
    EXPECT_FALSE(CreaFile("manca/Nuovo.seq"));
    EXPECT_EQ(QDir::currentPath(), cartellaLavoro);
}

TEST(Ini, CreaCartellaNonCambiaLaCartellaDiLavoro) {
    CartellaTemp c;
    const QString cartellaLavoro = QDir::currentPath();
    EXPECT_TRUE(CreaCartella("Recording"));
    EXPECT_TRUE(CreaCartella("Recording"));
    // A backslash separator is accepted, and the intermediate folder is created as well.
    EXPECT_TRUE(CreaCartella("Eventi\\Anno"));
    EXPECT_TRUE(QDir(c.percorso("Recording")).exists());
    EXPECT_TRUE(QDir(c.percorso("Eventi/Anno")).exists());
    c.scrivi("unfile", "x");
    EXPECT_FALSE(CreaCartella("unfile"));  // a file stands in the way
    EXPECT_EQ(QDir::currentPath(), cartellaLavoro);
}

TEST(Ini, Flag) {
    // The value is trimmed and compared without regard to case against SI or YES.
    for (const char* si : {"SI", "si", " Yes ", "YES"}) EXPECT_TRUE(FlagSi(si)) << si;
    // Only the whole words count: a prefix, a number or a repeated word is not a yes.
    for (const char* no : {"", "NO", "S", "1", "-1", "SI SI"}) EXPECT_FALSE(FlagSi(no)) << no;
}

}  // namespace

}  // namespace
}  // namespace ini_test
