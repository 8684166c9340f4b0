#include <gtest/gtest.h>

#include <QDir>

#include "comune/cartella_temp.h"
#include "platform/percorsi.h"

namespace percorsi_test {
namespace {
namespace {

TEST(Percorsi, ConfiguratiDiventanoPercorsiDellaMacchina) {
    ImpostaCartellaProgramma("/opt/Stazione");
    const struct {
        const char* configurato;
        const char* atteso;
    } casi[] = {
        {"Eventi\\", "/opt/Stazione/Eventi/"},
        {"Ricette\\Forno 1", "/opt/Stazione/Ricette/Forno 1"},
        {"C:\\Dati\\Export", "/Dati/Export"},
        {"d:/Misto\\Percorso", "/Misto/Percorso"},
        {"C:", "/"},
        {"/home/op/Auto.TXT", "/home/op/Auto.TXT"},  // case kept
        {"\\\\server\\share\\f.txt", "//server/share/f.txt"},
        {"a\\\\b", "/opt/Stazione/a/b"},
        {"", "/opt/Stazione"},
    };
    for (const auto& c : casi) EXPECT_EQ(PercorsoLocale(c.configurato), c.atteso) << c.configurato;
    ImpostaCartellaProgramma(QString());
}

TEST(Percorsi, CartellaProgrammaDaVariabileConOSenzaSeparatoreFinale) {
    ImpostaCartellaProgramma(QString());
    for (const char* valore : {"/tmp/prog", "/tmp/prog/"}) {
        qputenv("SUPERVISORE_HOME", valore);
        EXPECT_EQ(CartellaProgramma(), "/tmp/prog");
        EXPECT_EQ(UnisciPercorso(CartellaProgramma(), "Supervisore.INI"), "/tmp/prog/Supervisore.INI");
    }
    qunsetenv("SUPERVISORE_HOME");
}

// Names from case-blind file systems find their file; what is not there keeps
// the name as written, so a new file is made under it.
TEST(Percorsi, NomiTrovatiSenzaRiguardoAlleMaiuscole) {
    CartellaTemp c;
    QDir(c.percorso()).mkpath("events");
    QDir(c.percorso()).mkpath("Ricette/FORNO1");
    c.scrivi("SUPERVISORE.INI", "x");
    c.scrivi("Ricette/FORNO1/CICLO.PRJ", "x");
    c.scrivi("Doppio.txt", "x");
    c.scrivi("doppio.TXT", "x");
    c.scrivi("DOPPIO.txt", "x");
    c.scrivi("Esatto.txt", "x");
    c.scrivi("esatto.txt", "x");
    const struct {
        const char* chiesto;
        const char* trovato;
    } casi[] = {
        {"SUPERVISORE.INI", "SUPERVISORE.INI"},               // exact
        {"Supervisore.INI", "SUPERVISORE.INI"},               // the one entry that matches
        {"Events/", "events/"},                               // a folder, separator kept
        {"EVENTS/261212.EVN", "events/261212.EVN"},           // a new file in a found folder
        {"ricette/forno1/ciclo.prj", "Ricette/FORNO1/CICLO.PRJ"},
        {"doppio.txt", "DOPPIO.txt"},                         // several: the first in name order
        {"esatto.txt", "esatto.txt"},                         // the exact one wins
        {"Nuova/Sotto/File.txt", "Nuova/Sotto/File.txt"},     // nothing found: as written
        {"events/../SUPERVISORE.INI", "events/../SUPERVISORE.INI"},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(RisolviMaiuscole(c.percorso(caso.chiesto)), c.percorso(caso.trovato)) << caso.chiesto;
    EXPECT_EQ(PercorsoLocale("Ricette\\forno1\\Ciclo.prj"), c.percorso("Ricette/FORNO1/CICLO.PRJ"));
}

}  // namespace

}  // namespace
}  // namespace percorsi_test
