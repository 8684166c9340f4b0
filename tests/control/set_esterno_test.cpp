// The external setting file on files in a temporary program folder, with a
// line that nobody answers (no traffic is expected in these tests): one-line
// files and their outcome, the recipe expansion and its re-queue, the claim of
// the file, the work copy, and the one run at a time at the end of a pass.
#include <QDir>
#include <QFileInfo>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../cycle/banco_passata.h"
#include "comune/nomi_casi.h"
#include "config/inizializza.h"
#include "control/set_esterno.h"
#include "cycle/passata.h"
#include "linea_muta.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "settings/impostazioni_seriale.h"
#include "shell/mdi_form.h"

namespace set_esterno_test {
namespace {
namespace {

// The units' recipe parameters: programmer 1 and instrument 2 on plant 0,
// programmer 2 on plant 1, programmer 3 on plant "00".
const char* const CONFIGURAZIONE =
    "[Programmatore 1]\r\nIMPIANTO=0\r\nRICETTA=2\r\nRic_01=SET POINT:WRW,1,1,1\r\nRic_02=TEMPO:WRW,2,1,0\r\n"
    "[Programmatore 2]\r\nIMPIANTO=1\r\nRICETTA=0\r\n"
    "[Programmatore 3]\r\nIMPIANTO=00\r\nRICETTA=1\r\nRic_01=X:WRW,1,1,1\r\n"
    "[Programmatore 4]\r\nIMPIANTO=3\r\nRICETTA=1\r\nRic_01=SENZA DUE PUNTI\r\n"
    "[Programmatore 5]\r\nIMPIANTO=2\r\nRICETTA=1\r\n"
    "[Strumento 2]\r\nIMPIANTO=0\r\nRICETTA=1\r\nRic_01=SP:WRW,5,1,1\r\n"
    "[Strumento 3]\r\nIMPIANTO=0\r\nRICETTA=0\r\n";

const struct {
    const char* nome;
    const char* testo;
} RICETTE[] = {
    {"tempra.prj",
     "[Impianto]\r\nNumero=0\r\n[Programma]\r\nNumero=4\r\n[Programmatore]\r\nParametro_01=850,5\r\nParametro_02=30\r\n"
     "[Strumento 2]\r\nParametro_01=12\r\n"},
    {"rinvenimento.prj", "[Impianto]\r\nNumero=1\r\n[Programma]\r\nNumero=2\r\n"},
    {"zero.prj", "[Impianto]\r\nNumero=00\r\n[Programma]\r\nNumero=0\r\n[Programmatore]\r\nParametro_01=7\r\n"},
    {"nessuno.prj", "[Impianto]\r\nNumero=2.0\r\n[Programma]\r\nNumero=1\r\n"},
    {"incompleta.prj", "[Impianto]\r\nNumero=0\r\n[Programma]\r\nNumero=1\r\n[Programmatore]\r\nParametro_01=1\r\n"},
    {"fuori.prj", "[Impianto]\r\nNumero=0\r\n[Programma]\r\nNumero=90\r\n"},
    {"senzadue.prj", "[Impianto]\r\nNumero=3\r\n[Programma]\r\nNumero=1\r\n[Programmatore]\r\nParametro_01=1\r\n"},
    {"senzaric.prj", "[Impianto]\r\nNumero=2\r\n[Programma]\r\nNumero=1\r\n[Programmatore]\r\nParametro_01=1\r\n"},
};
const char* const ESPANSIONE_TEMPRA = "P>5\r\nP@SET POINT:850.5\r\nP@TEMPO:30\r\n2@SP:12\r\n";

class BancoSetEsterno : public BancoPassata {
protected:
    void SetUp() override {
        BancoPassata::SetUp();
        ASSERT_TRUE(linea.Aperta());
        CollegaComandiEsterni();
        PercorsiProgramma().FileSetEsterno = cartella.percorso("Auto.txt");
        SetEsternoAttivo() = true;
        cartella.scrivi("Supervisore.INI", CONFIGURAZIONE);
        ASSERT_TRUE(QDir().mkpath(cartella.percorso("Ricette")));
        for (const auto& r : RICETTE) cartella.scrivi(QString("Ricette/") + r.nome, r.testo);
        // Instrument 1 shows "Set point" and, out of the configuration, a hidden row.
        Analitico& an = analitico();
        an.LabAnalitico_1(0).setCaption("Set point");
        an.LabAnalitico_1(1).setCaption("NASCOSTO");
        an.LabAnalitico_1(1).Visible = false;
        ImpostaDormi([this](int ms) {
            sonni.push_back(ms);
            if (AllAttesa) AllAttesa(static_cast<int>(sonni.size()));
        });
        NumeroSequenza() = "1";
    }
    void TearDown() override { EXPECT_TRUE(linea.Inviati().isEmpty()) << "traffic on the line"; }

    int Esegui(const QByteArray& contenuto) {
        cartella.scrivi("Auto.txt", contenuto);
        return EseguiFileSetEsterno();
    }
    bool Esiste(const QString& nome) const { return QFileInfo::exists(cartella.percorso(nome)); }
    // Only the files the test put there, and the setting file's as named.
    QStringList FileDelSetEsterno() const {
        return QDir(cartella.percorso()).entryList({"Auto.txt*"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    LineaMuta linea;
    // Called at each wait of the run, with the count of waits so far.
    std::function<void(int)> AllAttesa;
};

// --- One line ---

struct CasoRiga {
    const char* nome;
    const char* contenuto;
    int risultato;
    bool esito;                // EsitoSetEsterno afterwards
    const char* sequenza;      // NumeroSequenza afterwards (it was "1")
    std::vector<int> attese;   // the waits, in ms
    const char* espansione;    // the setting file afterwards ("": none left)
};
std::ostream& operator<<(std::ostream& os, const CasoRiga& c) { return os << c.nome; }

class RigheSetEsterno : public BancoSetEsterno, public ::testing::WithParamInterface<CasoRiga> {};

TEST_P(RigheSetEsterno, RisultatoAtteseEFile) {
    const CasoRiga& c = GetParam();
    EXPECT_EQ(Esegui(c.contenuto), c.risultato);
    EXPECT_EQ(EsitoSetEsterno(), c.esito);
    EXPECT_EQ(NumeroSequenza(), c.sequenza);
    EXPECT_EQ(sonni, c.attese);
    if (*c.espansione) {
        EXPECT_EQ(cartella.leggi("Auto.txt"), QByteArray(c.espansione));
        EXPECT_EQ(FileDelSetEsterno(), QStringList({"Auto.txt"}));
    } else {
        EXPECT_TRUE(FileDelSetEsterno().isEmpty()) << FileDelSetEsterno().join(' ').toStdString();
    }
    EXPECT_TRUE(Giornale().isEmpty());
    EXPECT_FALSE(CopiaSetEsternoInAttesa());
}

const std::vector<int> UNA{50};

INSTANTIATE_TEST_SUITE_P(
    SetEsterno, RigheSetEsterno,
    ::testing::Values(
        CasoRiga{"file_vuoto", "", 1, true, "1", {}, ""},
        CasoRiga{"riga_vuota", "\r\n", 1, true, "1", UNA, ""},
        CasoRiga{"solo_spazi", "   \r\n", 1, true, "1", UNA, ""},
        CasoRiga{"sequenza_2", "//2\r\n", 1, true, "2", UNA, ""},
        CasoRiga{"sequenza_dopo_la_cifra", "4//", 1, true, "4", UNA, ""},
        CasoRiga{"sequenza_con_spazi_intorno", "  //3  ", 1, true, "3", UNA, ""},
        CasoRiga{"sequenza_5", "//5", 0, false, "*", {}, ""},
        CasoRiga{"sequenza_con_spazio_dentro", "// 2", 0, false, "*", {}, ""},
        CasoRiga{"pausa", "$$100", 1, true, "1", {100, 50}, ""},
        CasoRiga{"pausa_massima", "$$60000", 1, true, "1", {60000, 50}, ""},
        CasoRiga{"pausa_decimale", "$$12.7", 1, true, "1", {12, 50}, ""},
        CasoRiga{"pausa_vuota", "$$", 1, true, "1", {0, 50}, ""},
        CasoRiga{"pausa_oltre", "$$60001", 0, false, "1", {}, ""},
        CasoRiga{"pausa_negativa", "$$-1", 0, false, "1", {}, ""},
        CasoRiga{"pausa_senza_bersaglio", "$100", 0, false, "1", {}, ""},
        CasoRiga{"pausa_di_uno_strumento", "1$5", 1, true, "1", {5, 50}, ""},
        CasoRiga{"pausa_di_un_impianto", "B$5", 1, true, "1", {5, 50}, ""},
        CasoRiga{"pausa_del_programmatore_9", "X$5", 1, true, "1", {5, 50}, ""},
        CasoRiga{"pausa_del_programmatore_9_minuscolo", "x$5", 1, true, "1", {5, 50}, ""},
        CasoRiga{"bersaglio_ignoto", "Z>5", 0, false, "1", {}, ""},
        CasoRiga{"bersaglio_dopo_X", "Y$5", 0, false, "1", {}, ""},
        CasoRiga{"bersaglio_tab", "\t//1", 0, false, "1", {}, ""},
        CasoRiga{"bersaglio_solo", "P", 0, false, "1", {}, ""},
        CasoRiga{"comando_ignoto", "1=5", 0, false, "1", {}, ""},
        CasoRiga{"programma_a_uno_strumento", "1>5", 0, false, "1", {}, ""},
        CasoRiga{"stato_a_un_impianto", "A!2", 0, false, "1", {}, ""},
        CasoRiga{"programma_91", "P>91", 0, false, "1", {}, ""},
        CasoRiga{"programma_0", "P>0", 0, false, "1", {}, ""},
        CasoRiga{"stato_4", "Q!4", 0, false, "1", {}, ""},
        CasoRiga{"stato_0", "Q!0", 0, false, "1", {}, ""},
        CasoRiga{"programma_91_al_programmatore_9", "X>91", 0, false, "1", {}, ""},
        CasoRiga{"stato_4_al_programmatore_9", "X!4", 0, false, "1", {}, ""},
        CasoRiga{"parametro_a_un_impianto", "A@SET POINT:5", 1, true, "1", UNA, ""},
        CasoRiga{"parametro_a_nessuno", "/@SET POINT:5", 1, true, "1", UNA, ""},
        CasoRiga{"parametro_senza_due_punti", "1@SET POINT5", 0, false, "1", {}, ""},
        CasoRiga{"parametro_senza_nome", "1@:5", 0, false, "1", {}, ""},
        CasoRiga{"parametro_impianto_senza_nome", "B@:5", 0, false, "1", {}, ""},
        CasoRiga{"parametro_non_numerico", "1@SET POINT:abc", 0, false, "1", {}, ""},
        CasoRiga{"parametro_con_la_virgola", "1@SET POINT:12,5", 0, false, "1", {}, ""},
        CasoRiga{"parametro_con_tab", "1@SET POINT:5\t", 0, false, "1", {}, ""},
        CasoRiga{"parametro_minuscolo", "1@set point:5", 0, false, "1", {}, ""},
        CasoRiga{"parametro_nascosto", "1@NASCOSTO:5", 0, false, "1", {}, ""},
        CasoRiga{"parametro_ignoto", "1@ALTRO:5", 0, false, "1", {}, ""},
        CasoRiga{"ricetta", "A?tempra", 2, true, "1", UNA, ESPANSIONE_TEMPRA},
        CasoRiga{"ricetta_con_estensione", "A?tempra.prj", 2, true, "1", UNA, ESPANSIONE_TEMPRA},
        CasoRiga{"ricetta_bersaglio_minuscolo", "a?tempra", 2, true, "1", UNA, ESPANSIONE_TEMPRA},
        CasoRiga{"ricetta_senza_impianto", "/?tempra", 2, true, "1", UNA, ESPANSIONE_TEMPRA},
        CasoRiga{"ricetta_di_un_programmatore", "P?tempra", 2, true, "1", UNA, ESPANSIONE_TEMPRA},
        CasoRiga{"ricetta_del_programmatore_9", "x?tempra", 2, true, "1", UNA, ESPANSIONE_TEMPRA},
        CasoRiga{"ricetta_solo_programma", "B?rinvenimento", 2, true, "1", UNA, "Q>3\r\n"},
        CasoRiga{"ricetta_impianto_scritto_00", "A?zero", 2, true, "1", UNA, "R>1\r\nR@X:7\r\n"},
        CasoRiga{"ricetta_di_un_altro_impianto", "B?tempra", 0, false, "1", {}, ""},
        CasoRiga{"ricetta_senza_righe", "C?nessuno", 0, false, "1", {}, ""},
        CasoRiga{"ricetta_incompleta", "A?incompleta", 0, false, "1", {}, ""},
        CasoRiga{"ricetta_programma_91", "A?fuori", 0, false, "1", {}, ""},
        CasoRiga{"ricetta_etichetta_senza_due_punti", "D?senzadue", 0, false, "1", {}, ""},
        CasoRiga{"ricetta_senza_Ric", "C?senzaric", 0, false, "1", {}, ""},
        CasoRiga{"ricetta_mancante", "A?mancante", 0, false, "1", {}, ""},
        CasoRiga{"ricetta_fuori_cartella", "A?../Ricette/tempra", 0, false, "1", {}, ""},
        CasoRiga{"ricetta_barra_inversa", "A?..\\tempra", 0, false, "1", {}, ""},
        CasoRiga{"ricetta_sottocartella", "A?sub/tempra", 0, false, "1", {}, ""},
        CasoRiga{"ricetta_unita", "A?c:tempra", 0, false, "1", {}, ""},
        CasoRiga{"ricetta_con_punti", "A?tem..pra", 0, false, "1", {}, ""}),
    NomiCasi());

// --- Several lines ---

TEST_F(BancoSetEsterno, DopoLaRigaCheFallisceNienteEIFileSparisce) {
    EXPECT_EQ(Esegui("$$10\r\n//3\r\nQ\r\n$$20\r\n//2\r\n"), 0);
    EXPECT_EQ(sonni, (std::vector<int>{10, 50, 50}));
    EXPECT_EQ(NumeroSequenza(), "3");
    EXPECT_FALSE(EsitoSetEsterno());
    EXPECT_TRUE(FileDelSetEsterno().isEmpty());
}

TEST_F(BancoSetEsterno, RigheChiuseInOgniModo) {
    EXPECT_EQ(Esegui("$$1\r$$2\n$$3\r\n  //4 \r"), 1);
    EXPECT_EQ(sonni, (std::vector<int>{1, 50, 2, 50, 3, 50, 50}));
    EXPECT_EQ(NumeroSequenza(), "4");
}

// The sequence chosen stays from one run to the next; an invalid choice
// leaves none until a valid one comes.
TEST_F(BancoSetEsterno, LaSequenzaRestaDaUnaCorsaAllAltra) {
    EXPECT_EQ(Esegui("//2"), 1);
    EXPECT_EQ(Esegui("$$1"), 1);
    EXPECT_EQ(NumeroSequenza(), "2");
    EXPECT_EQ(Esegui("//9"), 0);
    EXPECT_EQ(Esegui("$$1"), 1);
    EXPECT_EQ(NumeroSequenza(), "*");
}

// A recipe: the lines before it ran, the lines after it are copied; the
// expansion then runs as the setting file, judged on its own lines.
TEST_F(BancoSetEsterno, RicettaEspansaERiaccodata) {
    // A work copy left by a run that was cut short is no part of it.
    cartella.scrivi("Auto.txt.tmp", "Q!2\r\n");
    EXPECT_EQ(Esegui("//3\r\nA?tempra\r\n$$7\r\n\r\n  1@SET POINT:5 \r\nx"), 2);
    EXPECT_EQ(NumeroSequenza(), "3");
    EXPECT_EQ(sonni, (std::vector<int>(6, 50)));
    EXPECT_EQ(cartella.leggi("Auto.txt"), QByteArray(ESPANSIONE_TEMPRA) + "$$7\r\n\r\n1@SET POINT:5\r\nx\r\n");
    EXPECT_EQ(FileDelSetEsterno(), QStringList({"Auto.txt"}));
    // A second recipe line in the expansion queues again.
    sonni.clear();
    cartella.scrivi("Auto.txt", "$$3\r\nB?rinvenimento\r\n//2\r\n");
    EXPECT_EQ(EseguiFileSetEsterno(), 2);
    EXPECT_EQ(cartella.leggi("Auto.txt"), QByteArray("Q>3\r\n//2\r\n"));
    EXPECT_EQ(sonni, (std::vector<int>{3, 50, 50, 50}));
}

// A recipe after an action that failed: the programmer of the mailbox has no
// row in the unit table, so its activation fails without traffic.
TEST_F(BancoSetEsterno, RicettaDopoUnAzioneFallita) {
    EXPECT_EQ(Esegui("P>5\r\nA?tempra\r\n"), 0);
    EXPECT_FALSE(EsitoSetEsterno());
    EXPECT_EQ(Giornale(), QStringList({"190212|: Attivazione fallita ricetta 5 - programmatore 90 mediante comando "
                                       "esterno (anomalia generica)"}));
    EXPECT_TRUE(FileDelSetEsterno().isEmpty());
}

// A failed action does not stop the run: the later lines run, the outcome is false.
TEST_F(BancoSetEsterno, AzioneFallitaLaCorsaProsegue) {
    EXPECT_EQ(Esegui("q!2\r\n//4\r\n"), 1);
    EXPECT_FALSE(EsitoSetEsterno());
    EXPECT_EQ(NumeroSequenza(), "4");
    EXPECT_EQ(Giornale(), QStringList({"191212|: Cambiamento stato del programmatore 91 mediante comando esterno fallito"}));
    // The next run starts true again.
    EXPECT_EQ(Esegui("$$1"), 1);
    EXPECT_TRUE(EsitoSetEsterno());
}

// --- The claim of the file ---

// A file dropped during a run is a new one: it is not deleted and waits.
TEST_F(BancoSetEsterno, FileArrivatoDuranteLaCorsaAspetta) {
    AllAttesa = [this](int n) {
        if (n == 1) cartella.scrivi("Auto.txt", "//4\r\n");
    };
    EXPECT_EQ(Esegui("//2\r\n$$5\r\n"), 1);
    EXPECT_EQ(NumeroSequenza(), "2");
    EXPECT_EQ(cartella.leggi("Auto.txt"), QByteArray("//4\r\n"));
    AllAttesa = {};
    EXPECT_EQ(EseguiFileSetEsterno(), 1);
    EXPECT_EQ(NumeroSequenza(), "4");
    EXPECT_TRUE(FileDelSetEsterno().isEmpty());
}

// A setting file that came during an expansion is never replaced: the
// expansion stays the work copy and runs first, then the new file.
TEST_F(BancoSetEsterno, EspansioneNonSostituisceUnFileNuovo) {
    AllAttesa = [this](int n) {
        if (n == 1) cartella.scrivi("Auto.txt", "//4\r\n");
    };
    EXPECT_EQ(Esegui("A?tempra\r\n//2\r\n"), 2);
    AllAttesa = {};
    EXPECT_EQ(cartella.leggi("Auto.txt"), QByteArray("//4\r\n"));
    EXPECT_EQ(cartella.leggi("Auto.txt.tmp"), QByteArray(ESPANSIONE_TEMPRA) + "//2\r\n");
    EXPECT_TRUE(CopiaSetEsternoInAttesa());
    EXPECT_TRUE(SetEsternoDaEseguire());
    // The expansion first: its programmer has no unit row, so it fails its action.
    EXPECT_EQ(EseguiFileSetEsterno(), 0);
    EXPECT_EQ(NumeroSequenza(), "1");  // it failed at its first parameter line, before "//2"
    EXPECT_FALSE(CopiaSetEsternoInAttesa());
    EXPECT_EQ(FileDelSetEsterno(), QStringList({"Auto.txt"}));
    EXPECT_EQ(EseguiFileSetEsterno(), 1);
    EXPECT_EQ(NumeroSequenza(), "4");
}

// A file that cannot be claimed is not run: one journal line per file.
TEST_F(BancoSetEsterno, FileCheNonSiPuoPrendereUnaRigaPerFile) {
    ASSERT_TRUE(QDir().mkpath(cartella.percorso("Auto.txt.esecuzione/occupato")));
    const QString riga = "100000|" + StringaCon(2970, cartella.percorso("Auto.txt"));
    EXPECT_EQ(Esegui("//2\r\n"), 2);
    EXPECT_EQ(NumeroSequenza(), "1");
    EXPECT_EQ(Giornale(), QStringList({riga}));
    EXPECT_EQ(EseguiFileSetEsterno(), 2);
    EXPECT_EQ(Giornale(), QStringList({riga}));
    EXPECT_EQ(cartella.leggi("Auto.txt"), QByteArray("//2\r\n"));
    // Another file: one more line.
    cartella.scrivi("Auto.txt", "//33\r\n");
    EXPECT_EQ(EseguiFileSetEsterno(), 2);
    EXPECT_EQ(Giornale(), QStringList({riga, riga}));
    EXPECT_TRUE(sonni.empty());
    // Once the place is free the file runs.
    ASSERT_TRUE(QDir(cartella.percorso("Auto.txt.esecuzione")).removeRecursively());
    EXPECT_EQ(EseguiFileSetEsterno(), 0);
    EXPECT_EQ(NumeroSequenza(), "*");
    EXPECT_TRUE(FileDelSetEsterno().isEmpty());
}

// A claimed copy left by a run that was cut short is replaced by the next claim.
TEST_F(BancoSetEsterno, CopiaPresaRimastaVieneSostituita) {
    cartella.scrivi("Auto.txt.esecuzione", "//3\r\n");
    EXPECT_EQ(Esegui("//2\r\n"), 1);
    EXPECT_EQ(NumeroSequenza(), "2");
    EXPECT_TRUE(FileDelSetEsterno().isEmpty());
}

// --- At the end of a pass ---

class PassataConSetEsterno : public BancoSetEsterno {
protected:
    void SetUp() override {
        BancoSetEsterno::SetUp();
        ModoSimulazione() = false;
        ImpostaLinea(false);  // no unit reads the line
        cartella.scrivi("1V.seq", "#SLEEP:1\r\n");
        cartella.scrivi("1F.seq", "#SLEEP:2\r\n");
        cartella.scrivi("2V.seq", "#SLEEP:3\r\n");
    }
};

TEST_F(PassataConSetEsterno, SetEsternoESequenzaDelSuoEsito) {
    cartella.scrivi("Auto.txt", "//2\r\n");
    UnaPassata();
    EXPECT_EQ(sonni, (std::vector<int>{50, 3}));
    EXPECT_EQ(Giornale(), QStringList({"100000|" + StringaCon(2472, "2")}));
    EXPECT_FALSE(SetEsternoInCorso());
    sonni.clear();
    cartella.scrivi("Auto.txt", "//1\r\nZ\r\n");
    UnaPassata();
    EXPECT_EQ(sonni, (std::vector<int>{50, 2}));
    EXPECT_EQ(Giornale().last(), "100000|" + StringaCon(2474, "1"));
    // A recipe: no sequence this pass, the expansion at the next.
    sonni.clear();
    cartella.scrivi("Auto.txt", "B?rinvenimento\r\n");
    UnaPassata();
    EXPECT_EQ(sonni, (std::vector<int>{50}));
    EXPECT_EQ(Giornale().size(), 2);
    EXPECT_EQ(cartella.leggi("Auto.txt"), QByteArray("Q>3\r\n"));
}

// One run at a time: a pass that ends while a run is under way (here, one run
// directly inside a wait of the setting file) starts neither the setting file
// nor a sequence, and the file dropped meanwhile waits for a later pass.
TEST_F(PassataConSetEsterno, UnaCorsaAllaVolta) {
    int annidate = 0;
    AllAttesa = [&](int n) {
        if (n != 1) return;
        cartella.scrivi("Auto.txt", "//2\r\n");
        ++annidate;
        EXPECT_TRUE(SetEsternoInCorso());
        PassataLettura();
    };
    cartella.scrivi("Auto.txt", "//1\r\n");
    UnaPassata();
    EXPECT_EQ(annidate, 1);
    EXPECT_EQ(sonni, (std::vector<int>{50, 1}));
    EXPECT_EQ(Giornale(), QStringList({"100000|" + StringaCon(2472, "1")}));
    EXPECT_EQ(cartella.leggi("Auto.txt"), QByteArray("//2\r\n"));
    AllAttesa = {};
    UnaPassata();
    EXPECT_EQ(Giornale().last(), "100000|" + StringaCon(2472, "2"));
    EXPECT_TRUE(FileDelSetEsterno().isEmpty());
}

// The function off, simulation on, or no file: nothing runs, the file stays.
TEST_F(PassataConSetEsterno, NienteSenzaFunzioneOInSimulazione) {
    cartella.scrivi("Auto.txt", "//2\r\n");
    SetEsternoAttivo() = false;
    UnaPassata();
    ModoSimulazione() = true;
    SetEsternoAttivo() = true;
    UnaPassata();
    EXPECT_EQ(cartella.leggi("Auto.txt"), QByteArray("//2\r\n"));
    EXPECT_TRUE(Giornale().filter(StringaCon(2472, "2")).isEmpty());
}

}  // namespace

}  // namespace
}  // namespace set_esterno_test
