// The global initialisation: paths, channel count, plant list file, button
// pictures, "Ordini.txt", command keys and the order mode.
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "platform/dialoghi.h"
#include "platform/stringhe.h"

namespace inizializza_test {
namespace {
namespace {
// Each test gets its own temporary program folder and scripted dialogs, so messages are recorded
// rather than shown.
class Inizializzazione : public ::testing::Test {
protected:
    void SetUp() override {
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
    }
    // Restores Italian, since one test switches the language and later tests expect Italian texts.
    void TearDown() override { ImpostaLingua(Lingua::Italiano); }
    void Ini(const QByteArray& testo) { cartella_.scrivi("Supervisore.INI", testo); }
    // Reads from the plant list file that Inizializza writes; "?" marks a key that file does not
    // hold.
    QString Lista(const QString& sezione, const QString& chiave) {
        return LeggiChiaveFile(sezione, chiave, "?", PercorsiProgramma().FileElencoImpianti);
    }
    QStringList Messaggi() {
        QStringList m;
        for (const auto& x : dialoghi_->mostrati) m << x.testo;
        return m;
    }
    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
};
}  // namespace

// Every folder path ends with a slash; the two list files sit directly in the program folder.
TEST_F(Inizializzazione, PercorsiSottoLaCartellaDelProgramma) {
    Inizializza();
    const QString c = cartella_.percorso();
    EXPECT_EQ(PercorsiProgramma().CartellaRegistrazioni, c + "/Recording/");
    EXPECT_EQ(PercorsiProgramma().CartellaOrdini, c + "/Orders/");
    EXPECT_EQ(PercorsiProgramma().CartellaCSV, c + "/CSV/");
    EXPECT_EQ(PercorsiProgramma().FileElencoImpianti, c + "/ElencoImpianti.lst");
    EXPECT_EQ(PercorsiProgramma().FileElencoCommesse, c + "/ElencoCommesse.lst");
    EXPECT_EQ(PercorsiProgramma().CartellaPulsanti, c + "/Pulsanti/");
}

TEST_F(Inizializzazione, CanaliContatiFinoAllaPrimaChiaveMancante) {
    // CHN4 is missing, so CHN5 is never read. CHN2 is present but empty, and it binds to no plant.
    Ini("[Canali]\r\nCHN1=1:1,A\r\nCHN2=\r\nCHN3=2:1,B\r\nCHN5=1:2,C\r\n"
        "[Impianti]\r\nIMPIANTO_0=SI\r\nNOME_IMPIANTO_0=Forno\r\n"
        "[Strumento 1]\r\nPRESENTE=SI\r\nIMPIANTO=0\r\n[Strumento 2]\r\nPRESENTE=SI\r\nIMPIANTO=0\r\n");
    Inizializza();
    // The test expects 2 here for the three keys CHN1 to CHN3 that were read.
    EXPECT_EQ(NumeroTracce(), 2);
    EXPECT_EQ(Lista("Pl0", "Tk0"), "1");
    EXPECT_EQ(Lista("Pl0", "Tk1"), "1");
    EXPECT_EQ(Lista("Pl0", "Tk2"), "?");
    // Pl1 is the first enabled plant, Forno: units 1 and 2 both have IMPIANTO=0, so Tk0 and Tk2
    // are 1 there, while the empty CHN2 at Tk1 is 0.
    EXPECT_EQ(Lista("Pl1", "Tk0"), "1");
    EXPECT_EQ(Lista("Pl1", "Tk1"), "0");
    EXPECT_EQ(Lista("Pl1", "Tk2"), "1");  // CHN3 is still bound to its plant
    EXPECT_TRUE(Messaggi().isEmpty());
}

TEST_F(Inizializzazione, SenzaCanaliLeSezioniDegliImpiantiSonoVuote) {
    Ini("[Impianti]\r\nIMPIANTO_0=SI\r\nNOME_IMPIANTO_0=Forno\r\n");
    // Without any CHN key, no Pl sections are written, only the plant names.
    Inizializza();
    EXPECT_EQ(NumeroTracce(), 0);
    const QByteArray file = cartella_.leggi("ElencoImpianti.lst");
    EXPECT_EQ(file, "[IMPIANTI]\r\nPl0=Tutto\r\nPl1=Forno\r\n");
}

TEST_F(Inizializzazione, ImpiantiAbilitatiENomiMancanti) {
    // IMPIANTO_0=no disables slot 0, and " si " is enabled once trimmed. IMPIANTO_2=YES is enabled
    // but has no name, and IMPIANTO_4 lies beyond the gap at IMPIANTO_3.
    Ini("[Impianti]\r\nIMPIANTO_0=no\r\nNOME_IMPIANTO_0=Zero\r\nIMPIANTO_1= si \r\nNOME_IMPIANTO_1=Tempra\r\n"
        "IMPIANTO_2=YES\r\nIMPIANTO_4=SI\r\nNOME_IMPIANTO_4=Mai letto\r\n");
    Inizializza();
    // The nameless slot 2 is not counted; only Tempra is.
    EXPECT_EQ(NumeroImpianti(), 1);
    EXPECT_EQ(NomiImpianti()[0], "Tutto");
    EXPECT_EQ(NomiImpianti()[1], "Tempra");
    EXPECT_EQ(Lista("IMPIANTI", "Pl0"), "Tutto");
    EXPECT_EQ(Lista("IMPIANTI", "Pl1"), "Tempra");
    EXPECT_EQ(Lista("IMPIANTI", "Pl2"), "?");  // the scan stops at the missing IMPIANTO_3
    ASSERT_EQ(dialoghi_->mostrati.size(), 1);
    EXPECT_EQ(dialoghi_->mostrati[0].testo, "Attenzione: Nome impianto 2 non trovato.");
    EXPECT_EQ(dialoghi_->mostrati[0].titolo, "Brevant Tolvek");
    // The mask 0x70 keeps the part of the style that the test compares with Msg::Critico.
    EXPECT_EQ(dialoghi_->mostrati[0].stile & 0x70, Msg::Critico);
}

TEST_F(Inizializzazione, NessunImpiantoAbilitatoScriveUnaSezioneDiZeri) {
    // No [Impianti] section exists, yet the channels still get a Pl1 section of zeros even though
    // IMPIANTI lists no Pl1.
    Ini("[Canali]\r\nCHN1=1:1,A\r\nCHN2=1:2,B\r\n[Strumento 1]\r\nPRESENTE=SI\r\nIMPIANTO=0\r\n");
    Inizializza();
    EXPECT_EQ(NumeroImpianti(), 1);
    EXPECT_EQ(Lista("IMPIANTI", "Pl1"), "?");
    EXPECT_EQ(Lista("Pl1", "Tk0"), "0");
    EXPECT_EQ(Lista("Pl1", "Tk1"), "0");
}

TEST_F(Inizializzazione, IlFileElencoImpiantiERicostruitoAOgniAvvio) {
    // Stale names and extra keys in an existing list file must not survive start-up.
    cartella_.scrivi("ElencoImpianti.lst", "[IMPIANTI]\r\nPl0=Vecchio\r\nPl7=Aggiunto in esercizio\r\n");
    Ini("[Impianti]\r\nIMPIANTO_0=SI\r\nNOME_IMPIANTO_0=Forno\r\n");
    Inizializza();
    // The file is replaced outright rather than merged: Pl7 is gone.
    EXPECT_EQ(cartella_.leggi("ElencoImpianti.lst"), "[IMPIANTI]\r\nPl0=Tutto\r\nPl1=Forno\r\n");
}

TEST_F(Inizializzazione, LegameDeiCanaliAgliImpianti) {
    Ini("[Canali]\r\n"
        "CHN1=91:1,Programmatore 2\r\n"   // unit 91: section "Programmatore 2"
        "CHN2=8:1,Strumento 8\r\n"
        "CHN3=5:1,Assente\r\n"            // unit not present: message 427
        "CHN4=6:1,Impianto spento\r\n"    // plant not enabled: no message
        "CHN5=7:1,Senza impianto\r\n"     // no IMPIANTO key: message 427
        "CHN6=9:1,Omonimo\r\n"            // same name as slot 1: bound to slot 1
        "CHN7=testo\r\n"                  // no number: unit 0, no section
        "[Impianti]\r\nIMPIANTO_0=SI\r\nNOME_IMPIANTO_0=Tempra\r\nIMPIANTO_1=SI\r\nNOME_IMPIANTO_1=Rinvenimento\r\n"
        "IMPIANTO_2=NO\r\nNOME_IMPIANTO_2=Spento\r\nIMPIANTO_3=SI\r\nNOME_IMPIANTO_3=Tempra\r\n"
        "[Programmatore 2]\r\nPRESENTE=si\r\nIMPIANTO=1\r\n"
        "[Strumento 8]\r\nPRESENTE=YES\r\nIMPIANTO=0\r\n"
        "[Strumento 5]\r\nPRESENTE=NO\r\nIMPIANTO=0\r\n"
        "[Strumento 6]\r\nPRESENTE=SI\r\nIMPIANTO=2\r\n"
        "[Strumento 7]\r\nPRESENTE=SI\r\n"
        "[Strumento 9]\r\nPRESENTE=SI\r\nIMPIANTO=3\r\n");
    Inizializza();
    // Slots 0, 1 and 3 are enabled; the disabled slot 2 is left out. This gives Pl1 for Tempra,
    // Pl2 for Rinvenimento and Pl3 for the second Tempra.
    EXPECT_EQ(NumeroImpianti(), 3);
    // Unit 91 reads the "Programmatore 2" section, whose IMPIANTO=1 is Rinvenimento, that is Pl2.
    EXPECT_EQ(Lista("Pl2", "Tk0"), "1");
    EXPECT_EQ(Lista("Pl1", "Tk0"), "0");
    EXPECT_EQ(Lista("Pl1", "Tk1"), "1");
    // The channels of the absent unit, the disabled plant, the missing IMPIANTO key and the unit-0
    // text are bound nowhere.
    for (const QString p : {"Pl1", "Pl2", "Pl3"}) {
        EXPECT_EQ(Lista(p, "Tk2"), "0") << p.toStdString();
        EXPECT_EQ(Lista(p, "Tk3"), "0") << p.toStdString();
        EXPECT_EQ(Lista(p, "Tk4"), "0") << p.toStdString();
        EXPECT_EQ(Lista(p, "Tk6"), "0") << p.toStdString();
    }
    // Unit 9 points at slot 3, whose name repeats slot 0, so the channel goes to Pl1 and not to
    // Pl3.
    EXPECT_EQ(Lista("Pl1", "Tk5"), "1");
    EXPECT_EQ(Lista("Pl3", "Tk5"), "0");
    const QString corrotto = "Attenzione: File INI corrotto, i dati degli strumenti non sono attendibili.";
    // The disabled plant of CHN4 gives no message, so the three warnings come from the other
    // unbound channels.
    EXPECT_EQ(Messaggi(), QStringList({corrotto, corrotto, corrotto}));
}

TEST_F(Inizializzazione, LeImmaginiDeiPulsantiArrivanoAlPrimoAvvio) {
    cartella_.scrivi("Start_ON.bmp", "nuova");
    cartella_.scrivi("Stop_ON.BMP", "maiuscola");
    cartella_.scrivi("note.txt", "altro");
    // Only files ending in .bmp are copied, whatever the case of the extension; note.txt stays
    // behind.
    Inizializza();  // a fresh install: no picture folder yet
    EXPECT_EQ(cartella_.leggi("Pulsanti/Start_ON.bmp"), "nuova");
    EXPECT_EQ(cartella_.leggi("Pulsanti/Stop_ON.BMP"), "maiuscola");
    EXPECT_FALSE(QFileInfo::exists(cartella_.percorso("Pulsanti/note.txt")));

    cartella_.scrivi("Pulsanti/Start_ON.bmp", "copia locale");
    cartella_.scrivi("Start_ON.bmp", "cambiata");
    // CopiaPulsanti copies only pictures the Pulsanti folder lacks, so the changed source does not
    // replace the local copy.
    CopiaPulsanti();
    EXPECT_EQ(cartella_.leggi("Pulsanti/Start_ON.bmp"), "copia locale");  // never overwritten
}

TEST_F(Inizializzazione, OrdiniCreatoSoloQuandoManca) {
    Inizializza();
    // A missing Ordini.txt gets a single header line.
    EXPECT_EQ(cartella_.leggi("Ordini.txt"), "ABCDEFGH IJK LMN\r\n");
    cartella_.scrivi("Ordini.txt", "ordini aperti");
    Inizializza();
    // A second start keeps the existing orders untouched.
    EXPECT_EQ(cartella_.leggi("Ordini.txt"), "ordini aperti");
}

// Only a value read as 1 selects mode 2, even with spaces and trailing text after the digit. Zero,
// other numbers, an overflowing number and text all fall back to mode 1.
TEST_F(Inizializzazione, ModoCommesseSoloUnoODue) {
    const struct {
        const char* ini;
        int modo;
    } casi[] = {
        {"", 1},
        {"[Pages]\r\nTipoCommessa=0\r\n", 1},
        {"[Pages]\r\nTipoCommessa=1\r\n", 2},
        {"[Pages]\r\nTipoCommessa= 1 ordini\r\n", 2},
        {"[Pages]\r\nTipoCommessa=2\r\n", 1},
        {"[Pages]\r\nTipoCommessa=-1\r\n", 1},
        {"[Pages]\r\nTipoCommessa=99999999999\r\n", 1},
        {"[Pages]\r\nTipoCommessa=abc\r\n", 1},
    };
    // Each case rewrites the INI and runs the whole initialisation again, so no earlier mode
    // carries over.
    for (const auto& c : casi) {
        Ini(c.ini);
        Inizializza();
        EXPECT_EQ(ModoCommesse(), c.modo) << c.ini;
    }
}

// The default Italian texts are literal words. After switching to English the names come from the
// string table, except the administration command, which stays the same word.
TEST_F(Inizializzazione, ComandiETestiNellaLinguaDelSistema) {
    Inizializza();
    EXPECT_EQ(NomiComandi().ComandoLotto, "Lotto");
    EXPECT_EQ(NomiComandi().ComandoProgressivo, "Progressivo");
    EXPECT_EQ(NomiComandi().ComandoAttesa, "Attesa");
    EXPECT_EQ(TestiFissi().NomiLivelli[0], "Solo visualizzazione");
    EXPECT_EQ(TestiFissi().NomiLivelli[4], "Service");
    EXPECT_EQ(TestiFissi().TestoSupervisoreFermo, "Supervisore fermo");
    ImpostaLingua(Lingua::Inglese);
    Inizializza();
    EXPECT_EQ(NomiComandi().ComandoLotto, Stringa(413));
    EXPECT_NE(NomiComandi().ComandoLotto, "Lotto");
    EXPECT_EQ(NomiComandi().ComandoAmministrazione, "AMMINISTRAZIONE");
    EXPECT_EQ(NomiImpianti()[0], Stringa(210));
}

}  // namespace
}  // namespace inizializza_test
