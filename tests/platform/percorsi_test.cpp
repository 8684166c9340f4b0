#include <gtest/gtest.h>

#include "platform/percorsi.h"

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

}  // namespace
