// Notices through the outside e-mail program.
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "config/ini.h"
#include "config/pagine_abilitate.h"
#include "publish/email.h"
#include "platform/processi.h"

namespace email_test {
namespace {
namespace {

class Email : public ::testing::Test {
protected:
    void SetUp() override {
        PagineAbilitate().EmailAbilitata = true;
        // Each launch is recorded instead of run, as the program followed by its arguments, so a
        // case can check for exactly one start.
        ImpostaAvvioProgrammi([this](const QString& p, const QStringList& a) { avvii << (QStringList{p} + a); });
        // The Email command has blanks around it, and the expected starts show it split into
        // /opt/posta and -q with those blanks gone. Only plants 2 and 4 are given names.
        cartella.scrivi("Supervisore.INI",
                        "[External Programs]\r\nEmail= /opt/posta -q \r\n[Impianti]\r\nNOME_IMPIANTO_2=Forno A\r\n"
                        "NOME_IMPIANTO_4=Forno D\r\n");
    }
    CartellaTemp cartella;
    QList<QStringList> avvii;
};

TEST_F(Email, MarcatoriEAttivazione) {
    const struct {
        const char* testo;
        bool attivazione;
        const char* avviso;  // nullptr: nothing sent
    } casi[] = {
        {"Allarme [>]", true, "%Allarme"},   {"Allarme [>]", false, nullptr}, {"Allarme [<]", false, "%Allarme"},
        {"Allarme [<]", true, nullptr},       {"Allarme [^]", false, "%Allarme"}, {"Allarme [%]", true, "%Allarme"},
        {"Allarme [>] ", true, nullptr},      {"Allarme", true, nullptr},      {"[%]", true, "%"},
        {"A |1| B [^]", true, "%A  B"},       {"ab", true, nullptr},
        {"1$2", true, "%Inizio ciclo Forno A / programmatore 2"},
        {"0$7", true, "%Fine ciclo Forno D / programmatore 7"},
        {"1$3", true, "%Inizio ciclo Impianto 3 / programmatore 3"},
    };
    // A marker counts only at the very end: [>] sends on activation and [<] on deactivation, while
    // a trailing blank, no marker or a two-letter text send nothing. The notice is % plus the text
    // without its marker, and a |1| part is cut out, leaving both blanks around it.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        avvii.clear();
        InviaEmail(c.testo, c.attivazione);
        if (!c.avviso) {
            EXPECT_TRUE(avvii.isEmpty());
            continue;
        }
        // n$m texts become cycle notices, with 1 a start, 0 an end and m the programmer; a plant
        // with no name shows as Impianto and its number.
        ASSERT_EQ(avvii.size(), 1);
        EXPECT_EQ(avvii[0], QStringList({"/opt/posta", "-q", c.avviso}));
    }
}

TEST_F(Email, SpentoOSenzaProgrammaNienteParte) {
    PagineAbilitate().EmailAbilitata = false;
    InviaEmail("Allarme [^]", true);
    PagineAbilitate().EmailAbilitata = true;
    // With an empty Email command nothing starts either; ScriviIni must return nonzero for this
    // half to run at all.
    ASSERT_NE(ScriviIni("External Programs", "Email", ""), 0);
    InviaEmail("Allarme [^]", true);
    EXPECT_TRUE(avvii.isEmpty());
}

// A real program: the notice is one argument, whatever it holds, and no shell
// reads it.
TEST_F(Email, LAvvisoArrivaComeUnSoloArgomento) {
    // Clearing the hook lets the real script start. It prints each argument on its own line to a
    // temporary file and then renames it, so the wait below sees either no file or the whole list.
    ImpostaAvvioProgrammi({});
    const QString uscita = cartella.percorso("argomenti.txt");
    const QString script = cartella.percorso("posta.sh");
    cartella.scrivi("posta.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$OUT.tmp\"\nmv \"$OUT.tmp\" \"$OUT\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("OUT", uscita.toLocal8Bit());
    ASSERT_NE(ScriviIni("External Programs", "Email", script + " -x"), 0);
    // Quotes, a semicolon, command substitutions and an ampersand: the expected output shows them
    // unchanged, minus the marker, in a single argument after -x.
    const QString marcato = QStringLiteral("Forno \"A\"; rm -rf $(pwd) `id` & fine [%]");
    InviaEmail(marcato, true);
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(uscita) && t.elapsed() < 10000) QThread::msleep(20);
    // Removed so that later tests do not inherit OUT.
    qunsetenv("OUT");
    EXPECT_EQ(cartella.leggi("argomenti.txt"), QByteArray("-x\n%Forno \"A\"; rm -rf $(pwd) `id` & fine\n"));
}

}  // namespace

}  // namespace
}  // namespace email_test
