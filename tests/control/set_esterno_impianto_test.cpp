// The external setting file and the command-sequence files against the
// simulated plant on a pseudo-terminal: a programmer of identification code
// 41 with its state (89) and activation (90) registers, and an instrument.
// The program and state lines put exactly the frames of the two programmer
// commands on the line and journal them; a refused activation leads to the
// "F" sequence; "%" lines write coils and registers of any slave; a silent
// slave fails its line; a slow unit gets its command once.
#include <QByteArray>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <QDir>

#include "../cycle/banco_impianto.h"
#include "comune/nomi_casi.h"
#include "control/set_esterno.h"
#include "cycle/passata.h"
#include "recipes/file_ricetta.h"
#include "platform/stringhe.h"
#include "settings/impostazioni_seriale.h"
#include "shell/mdi_form.h"

namespace set_esterno_impianto_test {
namespace {
namespace {

const char* const IMPIANTO =
    "unita 1 ero-regolatore codice=1012 remoto=5\n"
    "h 1 300 1000\nh 1 301 0\nh 1 302 0\nh 1 303 0\nh 1 304 0\nh 1 32768 0\nh 1 65535 0\n"
    "c 1 7 0\n"
    "unita 3 ero-regolatore codice=1012\n"
    "h 3 10 0\nc 3 2 0\nc 3 40000 0\n"
    "unita 4 ero-programmatore codice=1041 remoto=0 programmi=3,12\n"
    "unita 6 ero-programmatore codice=1041 remoto=0 programmi=5,12\n";

// A row of the unit table as the loaders make it.
void RigaUnitaImpianto(const QString& indirizzo, const QString& remoto, const QString& codice, const QString& numero) {
    RigaUnita r;
    const QString colonne[COLONNE_UNITA] = {indirizzo, remoto, "5", "TLK", codice, "ERO", "1", numero, "1"};
    for (int c = 0; c < COLONNE_UNITA; ++c) r.colonna[c] = colonne[c];
    scambio().AggiungiRigaUnita(r);
}

class SetEsternoImpianto : public BancoImpianto {
protected:
    void SetUp() override {
        BancoImpianto::SetUp();
        ApriSuImpianto(IMPIANTO);
        CollegaComandiEsterni();
        LineaInUso() = true;
        ModoSimulazione() = false;
        SetEsternoAttivo() = true;
        PercorsiProgramma().FileSetEsterno = cartella.percorso("Auto.txt");
        RigaUnitaImpianto("1", "5", "12", "1");
        RigaUnitaImpianto("4", "0", "41", "90");
        RigaUnitaImpianto("6", "0", "41", "98");
        NumeroSequenza().clear();
        Traffico();
    }
    // The end of a pass with this setting file.
    void Esegui(const QByteArray& file) {
        cartella.scrivi("Auto.txt", file);
        EseguiSetEsternoESequenza();
    }
    std::string Leggi(const std::string& tabella, int indirizzo, int numero) {
        std::vector<std::string> righe;
        EXPECT_TRUE(impianto.Comando("leggi " + tabella + " " + std::to_string(indirizzo) + " " + std::to_string(numero),
                                     &righe))
            << impianto.Errore();
        return righe.empty() ? std::string() : righe.front();
    }
    static QString Riga(int messaggio, const QString& numero) { return "100000|" + StringaCon(messaggio, numero); }
};

// A programmer's two commands: the zone letter (either case) chooses the
// programmer, "P" the first and "X" the ninth (unit 98), each at its own
// address and through its own mailboxes.
struct CasoProgrammatore {
    const char* nome;
    const char* file;
    int indirizzo;
    const char* unita;  // as the journal names it
    const char* testa;  // the journal lines' head
    int casella;        // the index of its mailboxes
};
std::ostream& operator<<(std::ostream& os, const CasoProgrammatore& c) { return os << c.nome; }

class ComandiProgrammatore : public SetEsternoImpianto, public ::testing::WithParamInterface<CasoProgrammatore> {};

// The frames of AttivaProgrammaDaAnalitico (state read, remote switch, write,
// read-back, local switch) and of ImpostaStatoDaAnalitico, in that order.
TEST_P(ComandiProgrammatore, ProgrammaEStatoMettonoLeTrameDeiDueComandi) {
    const CasoProgrammatore& c = GetParam();
    const int a = c.indirizzo;
    cartella.scrivi("1V.seq", "*\r\n");
    Esegui(c.file);
    EXPECT_EQ(Traffico(), (std::vector<std::string>{
                              Frame(a, 3, 89, 1), Frame(a, 1, 0, 1), Frame(a, 5, 0, 0xFF00), Frame(a, 6, 90, 12),
                              Frame(a, 3, 90, 1), Frame(a, 1, 0, 1), Frame(a, 5, 0, 0),
                              Frame(a, 1, 0, 1), Frame(a, 5, 0, 0xFF00), Frame(a, 6, 89, 3), Frame(a, 3, 89, 1),
                              Frame(a, 1, 0, 1), Frame(a, 5, 0, 0)}));
    EXPECT_EQ(Leggi("h", a, 90), "12");
    EXPECT_EQ(Leggi("h", a, 89), "3");
    const QString testa = c.testa, unita = c.unita;
    EXPECT_EQ(Giornale(), (QStringList{
                              testa + "|: Eseguita attivazione ricetta 12 - programmatore " + unita +
                                  " mediante comando esterno",
                              testa + "|: Cambiamento stato del programmatore " + unita +
                                  " mediante comando esterno eseguito",
                              Riga(2472, "1")}));
    EXPECT_TRUE(EsitoSetEsterno());
    // A wait of 50 ms after each line, 20 ms before each read-back.
    EXPECT_EQ(sonni, (std::vector<int>{20, 50, 20, 50, 50}));
    EXPECT_TRUE(analitico().LabAttivaPrg(c.casella).Caption().isEmpty());
    EXPECT_TRUE(analitico().LabAttivaStato(c.casella).Caption().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    SetEsternoImpianto, ComandiProgrammatore,
    ::testing::Values(CasoProgrammatore{"programmatore_1_lettera_P", "P>12\r\np!3\r\n//1\r\n", 4, "90", "190212", 0},
                      CasoProgrammatore{"programmatore_9_lettera_X", "X>12\r\nx!3\r\n//1\r\n", 6, "98", "198212", 8}),
    NomiCasi());

// The mailbox gets the number as the file wrote it: the program sent is its
// value, the journal quotes the text.
TEST_F(SetEsternoImpianto, ProgrammaScrittoConZeriDavanti) {
    Esegui("P>012\r\n");
    const std::vector<std::string> traffico = Traffico();
    EXPECT_EQ(std::count(traffico.begin(), traffico.end(), Frame(4, 6, 90, 12)), 1);
    EXPECT_EQ(Giornale(), QStringList{"190212|: Eseguita attivazione ricetta 012 - programmatore 90 mediante comando "
                                      "esterno"});
    // No sequence chosen: nothing more, nothing journalled.
    EXPECT_TRUE(NumeroSequenza().isEmpty());
}

// A programmer that runs refuses the activation: nothing is written to it, the
// setting's outcome is false and the "F" file runs.
TEST_F(SetEsternoImpianto, AttivazioneRifiutataPortaAllaSequenzaF) {
    Comando("h 4 89 2");
    cartella.scrivi("2V.seq", "%1,301,6:1\r\n");
    cartella.scrivi("2F.seq", "* allarme\r\n%1,301,6:100\r\n");
    Esegui("//2\r\nP>3\r\n");
    EXPECT_EQ(Traffico(), (std::vector<std::string>{Frame(4, 3, 89, 1), Frame(1, 6, 301, 100)}));
    EXPECT_EQ(Leggi("h", 4, 90), "0");
    EXPECT_EQ(Leggi("h", 1, 301), "100");
    EXPECT_FALSE(EsitoSetEsterno());
    EXPECT_EQ(Giornale(), (QStringList{"190212|: Attivazione fallita ricetta 3 - programmatore 90 mediante comando "
                                       "esterno (programmatore in funzione)",
                                       Riga(2474, "2")}));
}

// "%" lines: coils and registers of any slave, the upper half of the 16-bit
// words included, for the register numbers as for the values (32768 to 65535
// are written like any other); the echo judges each line.
TEST_F(SetEsternoImpianto, ScrittureDiBobineERegistri) {
    cartella.scrivi("3V.seq",
                    "%1,7,5:1\r\n%3,2,5:-256\r\n%1,7,5:0\r\n%1,301,6:100\r\n%1,302,6:40000\r\n%1,303,6:-5\r\n"
                    "%3,10,6:65535\r\n%1,32768,6:9\r\n%1,65535,6:-2\r\n%3,40000,5:1\r\n%1,7,5:2\r\n"
                    "%1,304,5.5:7\r\n");
    Esegui("//3\r\n");
    EXPECT_EQ(Traffico(), (std::vector<std::string>{
                              Frame(1, 5, 7, 0xFF00), Frame(3, 5, 2, 0xFF00), Frame(1, 5, 7, 0), Frame(1, 6, 301, 100),
                              Frame(1, 6, 302, 40000), Frame(1, 6, 303, 0xFFFB), Frame(3, 6, 10, 0xFFFF),
                              Frame(1, 6, 32768, 9), Frame(1, 6, 65535, 0xFFFE), Frame(3, 5, 40000, 0xFF00),
                              Frame(1, 6, 304, 7)}));
    EXPECT_EQ(Leggi("c", 1, 7), "0");
    EXPECT_EQ(Leggi("c", 3, 2), "1");
    EXPECT_EQ(Leggi("h", 1, 302), "-25536");
    EXPECT_EQ(Leggi("h", 3, 10), "-1");
    EXPECT_EQ(Leggi("h", 1, 32768), "9");
    EXPECT_EQ(Leggi("h", 1, 65535), "-2");
    EXPECT_EQ(Leggi("c", 3, 40000), "1");
    EXPECT_EQ(Leggi("h", 1, 304), "7");
    EXPECT_EQ(Giornale(), QStringList{Riga(2472, "3")});
}

// A value with decimals is written as its whole number, and fails its line;
// an echo that differs fails too; the later lines do not run.
TEST_F(SetEsternoImpianto, ValoreConDecimaliOEcoDiversoFalliscono) {
    cartella.scrivi("4V.seq", "%1,304,6:12.5\r\n%1,301,6:1\r\n");
    cartella.scrivi("4F.seq", "%1,303,6:8\r\n");
    Esegui("//4\r\n");
    EXPECT_EQ(Traffico(), std::vector<std::string>{Frame(1, 6, 304, 12)});
    EXPECT_EQ(Leggi("h", 1, 304), "12");
    EXPECT_EQ(Giornale(), QStringList{Riga(2473, "4")});
    Comando("guasto 1 eco volte=1");
    Esegui("//4\r\nZ\r\n");
    EXPECT_EQ(Traffico(), std::vector<std::string>{Frame(1, 6, 303, 8)});
    EXPECT_EQ(Giornale().last(), Riga(2475, "4"));
}

// A slave that does not answer fails its line after the set attempts; the
// lines after it do not run.
TEST_F(SetEsternoImpianto, SchiavoMutoFallisceLaSuaRiga) {
    ImpostaTimeOut(50);
    ImpostaTentativi(2);
    cartella.scrivi("1V.seq", "%9,1,6:5\r\n%1,301,6:1\r\n");
    Esegui("//1\r\n");
    EXPECT_EQ(Traffico(), (std::vector<std::string>{Frame(9, 6, 1, 5), Frame(9, 6, 1, 5)}));
    EXPECT_EQ(Leggi("h", 1, 301), "0");
    EXPECT_EQ(Giornale(), QStringList{Riga(2473, "1")});
}

// An "@" line writes the monitored parameter through the automatic parameter
// change: the name as shown, the value with its point.
TEST_F(SetEsternoImpianto, ParametroScrittoDalFile) {
    Analitico& an = analitico();
    an.LabAnalitico_1(0).setCaption("Set point");
    an.LabValAnalitico_1(0).Tag = "6";
    an.LabValAnalitico_1(0).setCaption("100,0");
    RigaLettura r;
    const QString set[COLONNE_LETTURA] = {"3", "300", "1", "Set point", "0", "1", "1", "1", "0", "1", "0"};
    for (int c = 0; c < COLONNE_LETTURA; ++c) r.colonna[c] = set[c];
    scambio().AggiungiRigaLettura(r);
    cartella.scrivi("1V.seq", "*\r\n");
    cartella.scrivi("1F.seq", "*\r\n");
    Esegui("//1\r\n1@SET POINT:12.5\r\n");
    EXPECT_EQ(Traffico(), (std::vector<std::string>{Frame(1, 1, 5, 1), Frame(1, 5, 5, 0xFF00), Frame(1, 6, 300, 125),
                                                    Frame(1, 1, 5, 1), Frame(1, 5, 5, 0)}));
    EXPECT_EQ(Leggi("h", 1, 300), "125");
    EXPECT_EQ(an.LabValAnalitico_1(0).Caption(), "12,5");
    EXPECT_TRUE(an.LabAttivaPar.Caption().isEmpty());
    EXPECT_EQ(Giornale(), (QStringList{"101212|: Modificato parametro Set point strumento 1 (Valore precendente: "
                                       "100,0 / Valore attuale: 12,5)" + Stringa(2455),
                                       Riga(2472, "1")}));
    // A value the unit does not take: the write fails, the run goes on, "F" follows.
    Comando("guasto 1 silenzio fc=6");
    ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);  // the write waited out, the remote switching answered
    Esegui("1@SET POINT:7\r\n");
    EXPECT_FALSE(EsitoSetEsterno());
    EXPECT_EQ(Giornale().mid(2), (QStringList{"101213|: Modifica fallita bit/parametro Set point strumento 1" +
                                                  Stringa(2455),
                                              Riga(2474, "1")}));
}

// A recipe as the recipe writer saves it, expanded by a "?" line and run:
// parameter i of each unit is read under "Parametro_" i (from 01), its comma
// turned into a point, and written to the unit's register with the unit's
// decimals; the program number is the list position plus one. Units of
// another plant and parameters beyond a unit's count are not sent.
TEST_F(SetEsternoImpianto, RicettaSalvataScriveIValoriSalvati) {
    cartella.scrivi("Supervisore.INI",
                    "[Programmatore 1]\r\nIMPIANTO=2\r\nRICETTA=3\r\n"
                    "Ric_01=SET POINT:WRW,1,1,1\r\nRic_02=TEMPO:WRW,2,1,0\r\nRic_03=RAMPA:WRW,3,1,2\r\n"
                    "[Strumento 1]\r\nIMPIANTO=2\r\nRICETTA=2\r\nRic_01=SP:WRW,5,1,1\r\nRic_02=ALLARME:WRW,6,1,0\r\n"
                    "[Strumento 3]\r\nIMPIANTO=1\r\nRICETTA=1\r\nRic_01=SP:WRW,5,1,1\r\n");
    DatiRicetta r;
    r.impianto = "2";
    r.nome = "Tempra";
    r.numero = 11;
    r.parametri.fill("99");
    r.parametri[0] = "850,5";
    r.parametri[1] = "30";
    r.parametri[2] = "2,25";
    r.strumenti[0][0] = "12,5";
    r.strumenti[0][1] = "7";
    r.strumenti[2][0] = "3";
    ASSERT_TRUE(QDir().mkpath(cartella.percorso("Ricette")));
    cartella.scrivi("Ricette/tempra.prj", ComponiFileRicetta(r));

    // The units as the analytic table shows them, each name with its read row.
    Analitico& an = analitico();
    struct Parametro {
        int unita;
        const char* nome;
        const char* registro;
        const char* decimali;
    };
    const Parametro parametri[] = {{90, "Set point", "300", "1"}, {90, "Tempo", "301", "0"},
                                   {90, "Rampa", "302", "2"},     {1, "Sp", "300", "1"},
                                   {1, "Allarme", "301", "0"}};
    int righe[100] = {};
    for (const Parametro& p : parametri) {
        const int i = righe[p.unita]++;
        Etichetta& nome = p.unita >= 90 ? an.LabAnaliticoZona(p.unita - 89)(i) : an.LabAnaliticoStrumento(p.unita)(i);
        Etichetta& cella =
            p.unita >= 90 ? an.LabValAnaliticoZona(p.unita - 89)(i) : an.LabValAnaliticoStrumento(p.unita)(i);
        nome.setCaption(p.nome);
        nome.Visible = true;
        cella.Tag = "6";
        cella.setCaption("0");
        RigaLettura riga;
        const QString colonne[COLONNE_LETTURA] = {"3", p.registro, p.unita >= 90 ? "4" : "1", p.nome, "0", "1",
                                                  QString::number(p.unita), QString::number(i + 1), "0", p.decimali,
                                                  "0"};
        for (int c = 0; c < COLONNE_LETTURA; ++c) riga.colonna[c] = colonne[c];
        scambio().AggiungiRigaLettura(riga);
    }
    Comando("h 4 300 0");
    Comando("h 4 301 0");
    Comando("h 4 302 0");

    Esegui("C?tempra\r\n");
    EXPECT_EQ(cartella.leggi("Auto.txt"),
              QByteArray("P>12\r\nP@SET POINT:850.5\r\nP@TEMPO:30\r\nP@RAMPA:2.25\r\n1@SP:12.5\r\n1@ALLARME:7\r\n"));
    EXPECT_TRUE(Traffico().empty());
    EseguiSetEsternoESequenza();
    EXPECT_TRUE(EsitoSetEsterno());
    EXPECT_EQ(Leggi("h", 4, 90), "12");
    EXPECT_EQ(Leggi("h", 4, 300), "8505");
    EXPECT_EQ(Leggi("h", 4, 301), "30");
    EXPECT_EQ(Leggi("h", 4, 302), "225");
    EXPECT_EQ(Leggi("h", 1, 300), "125");
    EXPECT_EQ(Leggi("h", 1, 301), "7");
    EXPECT_EQ(an.LabValAnaliticoZona(1)(0).Caption(), "850,5");
    EXPECT_EQ(an.LabValAnaliticoStrumento(1)(0).Caption(), "12,5");
}

// A slow unit never gets a command twice: while the run waits on the bus,
// reading ticks come and another pass ends; neither starts the file again.
TEST_F(SetEsternoImpianto, UnitaLentaUnSoloComando) {
    Comando("guasto 4 ritardo ms=200 fc=6");
    cartella.scrivi("1V.seq", "*\r\n");
    int annidate = 0;
    AlCedimento = [&](int) {
        if (!SetEsternoInCorso() || annidate >= 3) return;
        ++annidate;
        TickLettura();
        PassataLettura();
    };
    cartella.scrivi("Auto.txt", "//1\r\nP>12\r\n");
    UnaPassata();
    AlCedimento = {};
    EXPECT_EQ(annidate, 3);
    const std::vector<std::string> traffico = Traffico();
    EXPECT_EQ(std::count(traffico.begin(), traffico.end(), Frame(4, 6, 90, 12)), 1);
    EXPECT_EQ(Leggi("h", 4, 90), "12");
    EXPECT_EQ(Giornale(), (QStringList{
                              "190212|: Eseguita attivazione ricetta 12 - programmatore 90 mediante comando esterno",
                              Riga(2472, "1")}));
    UnaPassata();
    EXPECT_TRUE(Traffico().empty());
}

}  // namespace

}  // namespace
}  // namespace set_esterno_impianto_test
