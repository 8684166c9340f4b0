// A programmer's event and output configuration read from the simulated
// unit, shown in one box and stored in its section on Yes.
#include <QDir>
#include <QFile>

#include "banco_ricette.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "recipes/uscite_eventi.h"

namespace uscite_eventi_test {
namespace {
namespace {

// Events 1..4 at 2406..2412, 10..19 at 2430..2448; outputs at 2100..2112.
std::string Registri(std::initializer_list<std::pair<int, int>> valori) {
    // Builds the simulated plant lines, one "h 1 <register> <value>" line for each of the 22
    // registers below, in this fixed order. For example, Registri({{2406, 1}}) begins "h 1 2406
    // 1\n" and then "h 1 2408 0\n".
    std::string righe;
    for (int r : {2406, 2408, 2410, 2412, 2430, 2432, 2434, 2436, 2438, 2440, 2442, 2444, 2446, 2448, 2100, 2101,
                  2102, 2103, 2106, 2107, 2111, 2112}) {
        // A register missing from valori is given as 0.
        int v = 0;
        // The inner loop does not stop at the first match, so if a register is listed twice, its
        // last pair wins.
        for (const auto& [registro, valore] : valori)
            if (registro == r) v = valore;
        righe += "h 1 " + std::to_string(r) + " " + std::to_string(v) + "\n";
    }
    return righe;
}

class UsciteEventi : public BancoRicette {
protected:
    // Reads a key of section "Programmatore 1" with "<assente>" as the default, so a key never
    // written can be told apart from one stored as "" or "0".
    QString Chiave(const QString& chiave) { return LeggiIni("Programmatore 1", chiave, "<assente>"); }
};

// Traced values: 2406=1 gives Event 01 the text 1872, and 2408=-32768 gives "Not provided" but is
// stored as "0". 2410=20 and 2412=-5 get no line in the box yet are stored. 2434=3 is Event 12,
// shown as 1874, and 2448=13 is Event 19, shown as 1884. Events 10 to 19 left at 0 show 1871.
TEST_F(UsciteEventi, EventsShownOneLineEachAndStoredAsRead) {
    AvviaRicette("", Registri({{2406, 1}, {2408, -32768}, {2410, 20}, {2412, -5}, {2434, 3}, {2448, 13}}));
    // The answers in the order the boxes appear: Ok to the list, Si to the save question (1899),
    // Ok to the closing box (1900).
    dialoghi->risposte = {"Ok", "Si", "Ok"};
    // A second argument of -1 leads here to the events list; the next test passes 0 and gets the
    // outputs list.
    EXPECT_TRUE(VerificaImpostazioniUsciteEventi("1", -1, 1));
    ASSERT_EQ(dialoghi->mostrati.size(), 3u);
    const auto& elenco = dialoghi->mostrati[0];
    EXPECT_EQ(elenco.titolo, Stringa(1893));
    EXPECT_EQ(elenco.stile, Msg::Informazione);
    EXPECT_EQ(elenco.testo, "Event 01 = " + Stringa(1872) + "\rEvent 02 = Not provided\r"
                            "Event 10 = " + Stringa(1871) + "\rEvent 11 = " + Stringa(1871) +
                            "\rEvent 12 = " + Stringa(1874) + "\r"
                            "Event 13 = " + Stringa(1871) + "\rEvent 14 = " + Stringa(1871) + "\rEvent 15 = " +
                            Stringa(1871) + "\rEvent 16 = " + Stringa(1871) + "\rEvent 17 = " + Stringa(1871) +
                            "\rEvent 18 = " + Stringa(1871) + "\rEvent 19 = " + Stringa(1884) + "\r");
    EXPECT_EQ(dialoghi->mostrati[1].testo, Stringa(1899));
    EXPECT_EQ(dialoghi->mostrati[2].testo, Stringa(1900));
    // EVENT_05 was never written, since only events 1 to 4 and 10 to 19 are read.
    const std::pair<const char*, const char*> chiavi[] = {
        {"EVENT_01", "1"}, {"EVENT_02", "0"}, {"EVENT_03", "20"}, {"EVENT_04", "-5"}, {"EVENT_05", "<assente>"},
        {"EVENT_10", "0"}, {"EVENT_12", "3"}, {"EVENT_19", "13"}};
    for (const auto& [chiave, valore] : chiavi) EXPECT_EQ(Chiave(chiave), valore) << chiave;
    const std::vector<std::string> t = Traffico();
    // Frames with "09" at characters 6 and 7 number 14, the same as the event registers in
    // Registri (4 plus 10).
    EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const std::string& r) { return r.substr(6, 2) == "09"; }), 14);
}

// Traced values: 2100=1 is Main Output and the only output stored as "SI". 2101=3 is Alarm, 2102=7
// gets no line, and 2103=-32768 is "Not provided". The pair 2106=3, 2107=1 gives the 4-20 mA
// range, and the pair 2111=4, 2112=0 gives 0-20 mA.
TEST_F(UsciteEventi, OutputsWithTheirFunctionsAndAnalogRanges) {
    AvviaRicette("", Registri({{2100, 1}, {2101, 3}, {2102, 7}, {2103, -32768}, {2106, 3}, {2107, 1},
                               {2111, 4}, {2112, 0}}));
    dialoghi->risposte = {"Ok", "Si", "Ok"};
    EXPECT_TRUE(VerificaImpostazioniUsciteEventi("1", 0, 1));
    EXPECT_EQ(dialoghi->mostrati[0].titolo, Stringa(1896));
    EXPECT_EQ(dialoghi->mostrati[0].testo, "Output 01 = Main Output\rOutput 02 = Alarm\rOutput 04 = Not provided\r"
                                           "Output 05 = Measure retansmission (4-20 mA)\r"
                                           "Output 06 = Set point retransmission (0-20 mA)\r");
    const std::pair<const char*, const char*> chiavi[] = {{"OUT1_REG", "SI"}, {"OUT2_REG", "NO"}, {"OUT3_REG", "NO"},
                                                          {"OUT4_REG", "NO"}, {"OUT5_REG", "NO"}, {"OUT6_REG", "NO"}};
    for (const auto& [chiave, valore] : chiavi) EXPECT_EQ(Chiave(chiave), valore) << chiave;
}

// The ways the configuration is not stored.
struct CasoNonSalvato {
    std::string nome;
    // Passed as the second argument of VerificaImpostazioniUsciteEventi.
    int16_t eventi;
    std::string impianto;     // extra plant lines
    std::string comando;      // a fault set before the call ("" none)
    // The box answers, in order; empty for cases that end after their first box.
    QStringList risposte;
    size_t scatole;           // boxes shown
    int ultimo;               // the id of the last one
    // The expected return value, which is true for AnsweredNo even though nothing is stored.
    bool risultato;
    bool letturaConfigurazione;  // a configuration register was read
    friend std::ostream& operator<<(std::ostream& os, const CasoNonSalvato& c) { return os << c.nome; }
};

// Combines the register fixture with one CasoNonSalvato per instance.
class NonSalvato : public UsciteEventi, public ::testing::WithParamInterface<CasoNonSalvato> {};

TEST_P(NonSalvato, LeavesTheFileUntouched) {
    const CasoNonSalvato& c = GetParam();
    // The case's plant lines are appended after the 22 register lines.
    AvviaRicette("", Registri({{2106, 4}, {2107, 0}}) + c.impianto);
    if (!c.comando.empty()) {
        // The silent unit is waited out once, after the reads before it.
        ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
        ImpostaTentativi(1);
        Comando(c.comando);
    }
    // The file is read before the call, so the final comparison proves it was not rewritten at
    // all.
    const QByteArray prima = cartella.leggi("Supervisore.INI");
    dialoghi->risposte = c.risposte;
    EXPECT_EQ(VerificaImpostazioniUsciteEventi("1", c.eventi, 1), c.risultato);
    EXPECT_EQ(dialoghi->mostrati.size(), c.scatole);
    EXPECT_EQ(Ultimo().testo, Stringa(c.ultimo));
    EXPECT_EQ(cartella.leggi("Supervisore.INI"), prima);
    bool letto = false;
    // A read of the configuration is any frame with "08" or "09" at characters 6 and 7. The four
    // state cases expect none, so they stop before reading.
    for (const std::string& t : Traffico()) letto = letto || t.substr(6, 2) == "08" || t.substr(6, 2) == "09";
    EXPECT_EQ(letto, c.letturaConfigurazione);
}

// The value given at register 89 picks the message: 2 gives 1821, 0 gives 1820, and 5 gives 1822;
// 120=7 gives 1823. A silent 2107, or 2107=2, ends with 1901 after reading. Answering No keeps
// 1899 as the last box.
INSTANTIATE_TEST_SUITE_P(
    UsciteEventi, NonSalvato,
    ::testing::Values(
        CasoNonSalvato{"InRun", -1, "h 1 89 2\n", "", {}, 1, 1821, false, false},
        CasoNonSalvato{"Controller", 0, "h 1 89 0\n", "", {}, 1, 1820, false, false},
        CasoNonSalvato{"Busy", 0, "h 1 89 5\n", "", {}, 1, 1822, false, false},
        CasoNonSalvato{"NotAProgrammer", 0, "h 1 120 7\n", "", {}, 1, 1823, false, false},
        CasoNonSalvato{"NoReplyTo2107", 0, "", "guasto 1 silenzio reg=2107", {}, 1, 1901, false, true},
        CasoNonSalvato{"AnalogRangeTwo", 0, "h 1 2107 2\n", "", {}, 1, 1901, false, true},
        CasoNonSalvato{"AnsweredNo", 0, "", "", {"Ok", "No"}, 2, 1899, true, true}),
    NomiCasi([](const CasoNonSalvato& c) { return c.nome; }));

// Putting a folder in the configuration file's place makes the rewrite fail after Ok and Si; the
// last box must name that path.
TEST_F(UsciteEventi, AFileThatCannotBeRewrittenIsNamed) {
    AvviaRicette("", Registri({}));
    const QString percorso = PercorsoConfigurazione();
    ASSERT_TRUE(QFile::remove(percorso));
    ASSERT_TRUE(QDir().mkdir(percorso));
    dialoghi->risposte = {"Ok", "Si", "Ok"};
    EXPECT_FALSE(VerificaImpostazioniUsciteEventi("1", -1, 1));
    EXPECT_EQ(Ultimo().testo, StringaCon(2971, percorso));
}

}  // namespace

}  // namespace
}  // namespace uscite_eventi_test
