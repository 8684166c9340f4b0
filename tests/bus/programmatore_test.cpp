// Programmer commands against the simulated programmers.
#include "banco_bus.h"

namespace programmatore_test {
namespace {
namespace {

const char* const IMPIANTO_PROGRAMMATORE =
    "unita 1 ero-programmatore codice=1041 remoto=0 programmi=3,12\n"
    "unita 2 ero-programmatore codice=1042 stato=2 remoto=0\n"
    "unita 3 ero-programmatore codice=1041\n"   // no remote register
    "unita 4 altro codice=1041\n"               // another maker's device
    "unita 6 ero-regolatore codice=1012\n"
    "h 6 100 7\n";

// A row of the unit table: slave address, remote register, its write code,
// model, identification code, maker, line, unit number, read code.
void Unita(const char* indirizzo, const char* codice, const char* costruttore, const char* numero) {
    RigaUnita r;
    const QString colonne[COLONNE_UNITA] = {indirizzo, "0", "5", "PRG", codice, costruttore, "1", numero, "1"};
    for (int c = 0; c < COLONNE_UNITA; ++c) r.colonna[c] = colonne[c];
    scambio().AggiungiRigaUnita(r);
}

bool Scrive(const std::vector<std::string>& traffico) {
    for (const auto& t : traffico)
        if (t.substr(3, 2) == "05" || t.substr(3, 2) == "06") return true;
    return false;
}

}  // namespace

class Programmatori : public BancoBus {
protected:
    void SetUp() override {
        AvviaImpianto(IMPIANTO_PROGRAMMATORE);
        Unita("1", "41", "ERO", "90");
        Unita("2", "42", " ero ", "91");
        Unita("3", "41", "ERO", "92");
        Unita("4", "41", "ERO", "93");   // configured as an ERO programmer
        Unita("1", "41", "ERO", "94");
        Unita("9", "41", "DATEXEL", "95");
        Unita("x", "y", "ERO", "96");
        Unita("5", "41", "ERO", "91");   // a second row "91": never used
        RemotoCorrente() = {0, 5, 1};
        dialoghi = &Dialoghi();
        ImpostaFinestraRicette([] { return QStringLiteral("Ricette - Forno 1"); }, [this] { ++ridisegni; });
    }
    const DialoghiScriptati::Mostrato& Ultimo() { return dialoghi->mostrati.back(); }

    DialoghiScriptati* dialoghi = nullptr;
    int ridisegni = 0;
};

TEST_F(Programmatori, RicercheNellaTabellaUnita) {
    struct Caso {
        int numero;
        int16_t indirizzo, codice, costruttore;
    };
    const Caso casi[] = {
        {1, 1, 41, 50}, {2, 2, 42, 50}, {4, 4, 41, 50}, {6, 9, 41, -1},
        {7, -1, -1, 50},   // texts that are not numbers
        {9, -1, -1, -1},   // no row
        {0, -1, -1, -1}, {10, -1, -1, -1},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(IndirizzoProgrammatore(c.numero), c.indirizzo) << c.numero;
        EXPECT_EQ(CodiceProgrammatore(c.numero), c.codice) << c.numero;
        EXPECT_EQ(TipoCostruttoreProgrammatore(c.numero), c.costruttore) << c.numero;
    }
}

// A whole state command on the wire: remote, command, release.
TEST_F(Programmatori, ComandoDiStatoSulFilo) {
    ASSERT_TRUE(CambiaStatoProgrammatore(1, 1, false));
    EXPECT_EQ(Traffico(), (std::vector<std::string>{
                              Frame(1, 1, 0, 1),        // remote register: local
                              Frame(1, 5, 0, 0xFF00),   // to remote
                              Frame(1, 6, 89, 2),       // RUN
                              Frame(1, 1, 0, 1),        // remote register: remote
                              Frame(1, 5, 0, 0),        // back to local
                          }));
    EXPECT_EQ(Leggi("h", 1, 89), "2");
    EXPECT_EQ(Leggi("c", 1, 0), "0");
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_EQ(Ultimo().testo, "Lo stato del programmatore è stato cambiato");
    EXPECT_EQ(Ultimo().titolo, "Ricette - Forno 1");
    EXPECT_EQ(Ultimo().stile, Msg::Informazione);

    // Command 3 writes 5, command 0 writes 1; silent commands show nothing.
    ASSERT_TRUE(CambiaStatoProgrammatore(1, 3, true));
    EXPECT_EQ(Traffico()[2], Frame(1, 6, 89, 5));
    ASSERT_TRUE(CambiaStatoProgrammatore(1, 0, true));
    EXPECT_EQ(Traffico()[2], Frame(1, 6, 89, 1));
    EXPECT_EQ(dialoghi->mostrati.size(), 1);
    const int valori[] = {1, 2, 3, 5, 6, 7, 8};
    for (int c = 0; c <= 6; ++c) EXPECT_EQ(ValoreComandoStato(c), valori[c]);
}

TEST_F(Programmatori, ComandoFallito) {
    // The programmer refuses every request of the switch to remote: the
    // command fails, the state stays, and the release still runs.
    Comando("guasto 1 eccezione codice=4 volte=5");
    AttesaBreve(5);
    EXPECT_FALSE(CambiaStatoProgrammatore(1, 1, false));
    EXPECT_EQ(Leggi("h", 1, 89), "1");
    EXPECT_EQ(Ultimo().testo, "Attenzione. Si è verificato un errore durante il cambiamento dello stato del programmatore.");
    EXPECT_EQ(Ultimo().stile, Msg::Critico);
    EXPECT_EQ(Leggi("c", 1, 0), "0");
    Traffico();
    // A command index outside 0 to 6 fails before any traffic.
    for (int c : {-1, 7, 4000}) {
        EXPECT_FALSE(CambiaStatoProgrammatore(1, c, c != 7)) << c;
        EXPECT_TRUE(Traffico().empty()) << c;
    }
    EXPECT_EQ(dialoghi->mostrati.size(), 2);
    EXPECT_EQ(ValoreComandoStato(7), -1);
}

TEST_F(Programmatori, MantieniRemoto) {
    strumenti().Chk_MantieniRemoto1.setValue(1);
    ASSERT_TRUE(CambiaStatoProgrammatore(1, 2, true));
    const auto traffico = Traffico();
    ASSERT_EQ(traffico.size(), 3u);  // no release
    EXPECT_EQ(Leggi("c", 1, 0), "1");
    EXPECT_TRUE(RilasciaRemoto(1));
    EXPECT_TRUE(Traffico().empty());
    // Already remote: read, no write.
    EXPECT_TRUE(ImpostaRemoto(1));
    EXPECT_EQ(Traffico(), std::vector<std::string>{Frame(1, 1, 0, 1)});
}

TEST_F(Programmatori, SenzaRegistroRemoto) {
    RemotoCorrente() = {-1, 5, 1};
    EXPECT_TRUE(ImpostaRemoto(3));
    EXPECT_TRUE(RilasciaRemoto(3));
    EXPECT_TRUE(ImpostaRemotoParametri(3, -1, 1, 5));
    EXPECT_TRUE(RilasciaRemotoParametri(3, -1, 1, 5));
    EXPECT_TRUE(Traffico().empty());
    ASSERT_TRUE(CambiaStatoProgrammatore(3, 1, true));
    EXPECT_EQ(Traffico(), std::vector<std::string>{Frame(3, 6, 89, 2)});
}

// A remote register that reads neither 0 nor 1: both switches fail, nothing written.
TEST_F(Programmatori, RegistroRemotoStrano) {
    EXPECT_FALSE(ImpostaRemotoParametri(6, 100, 3, 6));
    EXPECT_FALSE(RilasciaRemotoParametri(6, 100, 3, 6));
    EXPECT_FALSE(Scrive(Traffico()));
    // A unit that does not answer.
    AttesaBreve(2);
    EXPECT_FALSE(ImpostaRemotoParametri(7, 100, 3, 6));
}

TEST_F(Programmatori, LetturaDelloStato) {
    EXPECT_EQ(LeggiStatoProgrammatore(1, 1, false), 1);
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    EXPECT_EQ(Traffico(), (std::vector<std::string>{
                              Frame(1, 3, 120, 1), Frame(1, 3, 121, 1),  // identity first
                              Frame(1, 1, 0, 1), Frame(1, 5, 0, 0xFF00), Frame(1, 3, 89, 1),
                              Frame(1, 1, 0, 1), Frame(1, 5, 0, 0)}));
    EXPECT_EQ(LeggiStatoProgrammatore(2, 2, true), 2);
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_EQ(Ultimo().testo, "Lo strumento si trova nello stato di: Run");
    EXPECT_EQ(Ultimo().stile, Msg::Informazione);
    EXPECT_EQ(ridisegni, 2);
    EXPECT_EQ(TestoStatoProgrammatore(0), "Controller");
    EXPECT_EQ(TestoStatoProgrammatore(4), "Wait");
    EXPECT_EQ(TestoStatoProgrammatore(9), "Unknown");
    EXPECT_EQ(TestoStatoProgrammatore(-1), "Unknown");
}

// A unit that is not the programmer configured is never written to.
TEST_F(Programmatori, IdentitaVerificataPrimaDiScrivere) {
    Traffico();
    EXPECT_EQ(LeggiStatoProgrammatore(4, 4, true), -120);  // another maker
    auto traffico = Traffico();
    EXPECT_FALSE(Scrive(traffico));
    EXPECT_EQ(traffico.size(), 1u);
    // Programmer 2 configured with code 42 but the unit at address 1 says 41.
    EXPECT_EQ(LeggiStatoProgrammatore(2, 1, false), -121);
    EXPECT_FALSE(Scrive(Traffico()));
    // Not in the table, or not of the maker: nothing sent at all.
    EXPECT_EQ(LeggiStatoProgrammatore(9, 1, false), -100);
    EXPECT_EQ(LeggiStatoProgrammatore(6, 9, false), -100);
    EXPECT_TRUE(Traffico().empty());
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    // A state beyond 8 is no state.
    Comando("h 1 89 12");
    EXPECT_EQ(LeggiStatoProgrammatore(1, 1, false), -100);
    Comando("h 1 89 -1");
    EXPECT_EQ(LeggiStatoProgrammatore(1, 1, false), -100);
    EXPECT_EQ(Leggi("c", 1, 0), "0");  // released after the failure
}

TEST_F(Programmatori, AttivazioneDiUnProgramma) {
    dialoghi->risposte = {"Si"};
    EXPECT_TRUE(AttivaRicettaProgrammatore(1, 1, 12));
    ASSERT_EQ(dialoghi->mostrati.size(), 2);
    EXPECT_EQ(dialoghi->mostrati[0].testo, "Si desidera attivare la ricetta 12?");
    EXPECT_EQ(dialoghi->mostrati[0].stile, Msg::Domanda | Msg::SiNo);
    EXPECT_EQ(Ultimo().testo, "La ricetta 12 è stata attivata.");
    EXPECT_EQ(Leggi("h", 1, 91), "12");
    EXPECT_EQ(Leggi("c", 1, 0), "0");

    // Not stored in the programmer: the echo is 0.
    dialoghi->risposte = {"Si"};
    EXPECT_TRUE(AttivaRicettaProgrammatore(1, 1, 7));
    EXPECT_EQ(Ultimo().testo, "La ricetta 7 non è presente nello strumento.");
    EXPECT_EQ(Ultimo().stile, Msg::Critico);

    // Declined: nothing goes to register 90.
    Traffico();
    dialoghi->risposte = {"No"};
    EXPECT_TRUE(AttivaRicettaProgrammatore(1, 1, 3));
    for (const auto& t : Traffico()) EXPECT_NE(t.substr(0, 11), Frame(1, 6, 90, 0).substr(0, 11));
    EXPECT_EQ(Leggi("h", 1, 91), "12");
}

TEST_F(Programmatori, AttivazioneRifiutata) {
    // A programmer in Run: no activation, nothing written to register 90.
    EXPECT_TRUE(AttivaRicettaProgrammatore(2, 2, 3));
    EXPECT_EQ(Ultimo().testo, "Non è possibile attivare una ricetta adesso.");
    EXPECT_EQ(dialoghi->mostrati.size(), 1);
    for (const auto& t : Traffico()) EXPECT_NE(t.substr(0, 11), Frame(2, 6, 90, 0).substr(0, 11));
    // A foreign device: refused the same way, never written to.
    EXPECT_TRUE(AttivaRicettaProgrammatore(4, 4, 3));
    EXPECT_FALSE(Scrive(Traffico()));
    // A program number that cannot be written fails without reaching the unit.
    dialoghi->risposte = {"Si"};
    EXPECT_FALSE(AttivaRicettaProgrammatore(1, 1, 70000));
    EXPECT_EQ(Ultimo().testo, "Attenzione: Si è verificato un errore durante l'attivazione della ricetta.");
    EXPECT_EQ(Leggi("h", 1, 91), "0");
    EXPECT_EQ(Leggi("c", 1, 0), "0");
}

TEST_F(Programmatori, Simulazione) {
    ApriPorta(false);
    ModoSimulazione() = true;
    int sonni = 0;
    ImpostaDormi([&](int ms) { sonni += ms; });
    EXPECT_TRUE(CambiaStatoProgrammatore(1, 2, false));
    EXPECT_EQ(Ultimo().testo, "Lo stato del programmatore è stato cambiato");
    EXPECT_EQ(LeggiStatoProgrammatore(1, 1, true), 1);
    dialoghi->risposte = {"Si"};
    EXPECT_TRUE(AttivaRicettaProgrammatore(1, 1, 5));
    EXPECT_EQ(dialoghi->mostrati[dialoghi->mostrati.size() - 2].testo, "Si desidera attivare la ricetta 5?");
    EXPECT_EQ(Ultimo().testo, "La ricetta 5 è stata attivata.");
    EXPECT_GT(sonni, 0);
    ApriPorta(true);
    EXPECT_TRUE(Traffico().empty());
}

}  // namespace
}  // namespace programmatore_test
