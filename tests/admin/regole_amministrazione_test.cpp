// The text rules of the administration pages, as tables of stored values.
#include <gtest/gtest.h>

#include "admin/regole_amministrazione.h"

namespace regole_amministrazione_test {
namespace {

// The message key of a line is the one the reading cycle asks for; a line
// whose code or option 1 cannot be read never names another line's key.
TEST(RegoleAmministrazione, MessageOfEachLine) {
    // Each line is "name:code,option 1,option 2,message number,…". The expected key is the number
    // as an integer, whose sign picks the kind of message.
    const struct {
        const char* riga;
        MessaggioRiga::Tipo tipo;
        const char* chiave;
    } casi[] = {
        {"Porta:BRW,10,1,-12,1", MessaggioRiga::Allarme, "-12"},
        {"Porta:brw,10,1,-012,1", MessaggioRiga::Allarme, "-12"},  // leading zeros: the cycle's key
        {"Ventola:CR,3,1, 7,0", MessaggioRiga::Evento, "7"},       // blanks: the cycle's key
        {"Ventola:CR,3,1,+5,0", MessaggioRiga::Evento, "5"},
        {"Bit:BR,4,1,0,1", MessaggioRiga::Vuoto, ""},
        {"Bit:BR,4,1,abc,1", MessaggioRiga::Vuoto, ""},            // not a number: a plain bit
        {"Temperatura:WR,1,1,1,0", MessaggioRiga::Vuoto, ""},
        {"Testo:SR,1,1,0,0", MessaggioRiga::Vuoto, ""},
        {"BRW,10,1,-3,1", MessaggioRiga::Allarme, "-3"},           // no name: the code before the comma
        {"Strano:XX,1,1,-3,1", MessaggioRiga::Intatto, ""},
        {"", MessaggioRiga::Intatto, ""},
        {"Senza virgole", MessaggioRiga::Intatto, ""},
        {"A:BRW,-4", MessaggioRiga::Vuoto, ""},                    // one comma: option 1 is "A:BRW", a plain bit
    };
    // The key is checked only when the line has a message; the other kinds carry no key to
    // compare.
    for (const auto& c : casi) {
        const MessaggioRiga m = MessaggioDellaRiga(c.riga);
        EXPECT_EQ(m.tipo, c.tipo) << c.riga;
        if (c.tipo == MessaggioRiga::Allarme || c.tipo == MessaggioRiga::Evento) { EXPECT_EQ(m.chiave, c.chiave) << c.riga; }
    }
    // A negative number goes to the alarm section, and a positive one goes to the event section.
    EXPECT_EQ(MessaggioDellaRiga("A:BRW,1,1,-2,1").Sezione(), "ALLARMI");
    EXPECT_EQ(MessaggioDellaRiga("A:BRW,1,1,2,1").Sezione(), "EVENTI");
}

TEST(RegoleAmministrazione, EventNamesPresetsAndPlants) {
    // An empty name takes the type's caption. Type 0 clears the name, and any other type, even one
    // no item shows, keeps the stored name.
    EXPECT_EQ(NomeEvento("", 2, "Timer"), "Timer");
    EXPECT_EQ(NomeEvento("Porta", 0, "Non utilizzato"), "");
    EXPECT_EQ(NomeEvento("Porta", 5, "Run"), "Porta");
    EXPECT_EQ(NomeEvento("Porta", -1, ""), "Porta");  // a stored type no item shows
    // The two presets swap back and forth, and an empty value starts from the first one.
    EXPECT_EQ(ModelloSuccessivo("ERO,MKP,42"), "ERO,PKP,41");
    EXPECT_EQ(ModelloSuccessivo("ERO,PKP,41"), "ERO,MKP,42");
    EXPECT_EQ(ModelloSuccessivo(""), "ERO,MKP,42");
    // For 2, the values "2" and "4" swap and an empty value becomes "2"; for other first arguments
    // the value comes back unchanged.
    EXPECT_EQ(ImpiantoSuccessivo(2, "2"), "4");
    EXPECT_EQ(ImpiantoSuccessivo(2, "4"), "2");
    EXPECT_EQ(ImpiantoSuccessivo(2, ""), "2");
    EXPECT_EQ(ImpiantoSuccessivo(7, "4"), "4");
    EXPECT_EQ(ImpiantoSuccessivo(0, "3"), "3");
}

TEST(RegoleAmministrazione, StoredValuesOfTheGeneralPage) {
    // The first four digits, the last four, and the last three, each in square brackets.
    const auto pezzi = PezziSequenza("12345678");
    EXPECT_EQ(pezzi[0], "[1234]");
    EXPECT_EQ(pezzi[1], "[5678]");
    EXPECT_EQ(pezzi[2], "[678]");
    EXPECT_EQ(SenzaParentesi("[11]"), "11");
    const struct {
        const char* valore;
        int indice;
    } tempi[] = {{"0", 0}, {"5", 5}, {"7", 0}, {"-1", 0}, {"2.5", 2}, {"3.5", 4}, {"5.7", -1}, {"x", 0}};
    for (const auto& t : tempi) EXPECT_EQ(IndiceTempoXml(t.valore), t.indice) << t.valore;
    const struct {
        const char* valore;
        int indice;
    } commesse[] = {{"0", 0}, {"1", 1}, {"", 0}, {"3", -1}, {"-1", -1}, {"0.5", 0}, {"1.5", -1}};
    for (const auto& t : commesse) EXPECT_EQ(IndiceTipoCommessa(t.valore), t.indice) << t.valore;
    // Both '\r' and '\n' become blanks, and text is cut to 254 characters.
    EXPECT_EQ(TestoCasella("a\r\nb"), "a  b");
    EXPECT_EQ(TestoCasella(QString(300, 'x')).size(), 254);
}

TEST(RegoleAmministrazione, ChannelItemsKeysLabelsAndValues) {
    // An item reads "PROGR n/Pxx - name". A programmer's key uses a number of its own, while an
    // instrument's key uses the instrument number.
    const QString voce = VoceCanale(true, 2, 7, "Set point");
    EXPECT_EQ(voce, "PROGR 2/P07 - Set point");
    EXPECT_EQ(ChiaveVoceCanale(voce), "91:7");
    EXPECT_EQ(ChiaveVoceCanale(VoceCanale(false, 3, 12, "T")), "3:12");
    EXPECT_EQ(ChiaveVoceCanale("< Non Utilizzata >"), "");
    EXPECT_EQ(PropostaEtichetta(VoceCanale(false, 4, 2, "Pressione")), "I4.Pressione");
    EXPECT_EQ(PropostaEtichetta(voce), "P2.Set point");
    // The label as start-up reads it back: line breaks made blanks, trimmed,
    // and never empty (start-up refuses an entry without a label).
    const struct {
        const char* etichetta;
        const char* valore;
    } etichette[] = {
        {"Rampa, lenta", "91:7,Rampa, lenta "}, {"", "91:7,None "},          {"    ", "91:7,None "},
        {"\r\n", "91:7,None "},                 {" \r \n\t", "91:7,None "}, {"  Rampa  ", "91:7,Rampa "},
        {"Rampa\r\nlenta\n", "91:7,Rampa  lenta "},
    };
    for (const auto& e : etichette) EXPECT_EQ(ValoreCanale(voce, e.etichetta), e.valore) << e.etichetta;
    EXPECT_EQ(ValoreCanale("< Non Utilizzata >", "x"), " ");
    QString assegnazione, etichetta;
    // The value splits at the first comma only, so a label keeps its own commas and loses its
    // leading blank.
    DividiCanale("91:7, Rampa, lenta", assegnazione, etichetta);
    EXPECT_EQ(assegnazione, "91:7");
    EXPECT_EQ(etichetta, "Rampa, lenta");
    DividiCanale("senza virgola", assegnazione, etichetta);
    EXPECT_EQ(assegnazione, "");
    // Only word codes can feed a programmer's channel item; bit, text, counter and write-only
    // codes cannot.
    for (const char* c : {"WRW", "WR", "RW", "RR"}) EXPECT_TRUE(CodiceCanaleProgrammatore(c)) << c;
    for (const char* c : {"BRW", "SR", "CR", "BW"}) EXPECT_FALSE(CodiceCanaleProgrammatore(c)) << c;
}

TEST(RegoleAmministrazione, RecipeDevicesAndPlants) {
    // Programmers allow 40 recipe parameters and are coded −n. Instruments allow 10 and are coded
    // n. An unknown item or instrument 9 gives code 0.
    const DispositivoRicetta p = DispositivoDa("PROGR 3");
    EXPECT_EQ(p.sezione, "Programmatore 3");
    EXPECT_EQ(p.massimo, 40);
    EXPECT_EQ(p.codice, -3);
    const DispositivoRicetta s = DispositivoDa("INSTR 8");
    EXPECT_EQ(s.sezione, "Strumento 8");
    EXPECT_EQ(s.massimo, 10);
    EXPECT_EQ(s.codice, 8);
    EXPECT_EQ(DispositivoDa("< Selezionare >").codice, 0);
    EXPECT_EQ(DispositivoDa("INSTR 9").codice, 0);
    const char* impianti[] = {"", "1", "2", "3", "4", "0"};
    // Index 0 is empty, indices 1–4 are plants "1" to "4", and index 5 is plant "0".
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(NumeroImpiantoRicette(i), impianti[i]) << i;
}

}  // namespace
}  // namespace regole_amministrazione_test
