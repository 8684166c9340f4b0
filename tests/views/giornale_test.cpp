// The event journal: day files, line format, screen journal.
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "comune/main_test.h"
#include "config/impostazioni_internazionali.h"
#include "config/inizializza.h"
#include "shell/pagine.h"
#include "views/giornale.h"
#include "platform/orologio.h"
#include "views/form_sinottico.h"

namespace giornale_test {
namespace {
namespace {
class Giornale : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostazioniInternazionali() = {"HH:mm:ss", ":", "dd/MM/yy", "/", ";", ","};
        // Folder written with backslashes; the LaCartellaStaSempreSottoLaCartellaDelProgramma test
        // shows such a value resolves under cartella_.percorso().
        PercorsiProgramma().CartellaEventi = "\\Events\\";
        // The events folder already exists here, so most tests do not depend on folder creation;
        // UnaCartellaConfigurataMancanteVieneCreata covers a missing one.
        QDir().mkpath(cartella_.percorso("Events"));
        CaricaCodiciEvento();
        // The screen list is reached through formSinottico(), so it is cleared here to keep line
        // counts and the selected index from carrying over between tests.
        formSinottico().Lst_Eventi.Clear();
        // The lambda reads adesso_ at each call, so a test that changes adesso_ (as
        // IlFileESceltoAlMomentoDellaScrittura does) moves the clock too.
        ImpostaOrologio([this] { return adesso_; });
    }
    static QDateTime Ora(int a, int m, int g, int h, int mi, int s) { return QDateTime(QDate(a, m, g), QTime(h, mi, s)); }
    CartellaTemp cartella_;
    // This moment gives day file 261210.EVN and the stamp 10/12/26 05:51:27 expected throughout.
    QDateTime adesso_ = Ora(2026, 12, 10, 5, 51, 27);
};
}  // namespace

// The day file name is two-digit year, month and day plus ".EVN", zero padded: year 2005, month 1,
// day 2 gives 050102.EVN.
TEST_F(Giornale, RigaDelFileEFileDelGiorno) {
    EXPECT_EQ(NomeFileEventi(Ora(2026, 12, 10, 0, 0, 0)), "261210.EVN");
    EXPECT_EQ(NomeFileEventi(Ora(2005, 1, 2, 0, 0, 0)), "050102.EVN");
    // The moment passed in is printed; the prefix and the text are joined to it as given.
    ASSERT_TRUE(ScriviEvento("100000 - ", adesso_, ": Inizio comunicazioni"));
    ASSERT_TRUE(ScriviEvento("101018 - ", Ora(2026, 12, 10, 5, 52, 3), ": Attivazione allarme: Sovratemperatura"));
    // With empty text the line ends right after the stamp, still terminated by CRLF.
    ASSERT_TRUE(ScriviEvento("100000 - ", adesso_, ""));
    EXPECT_EQ(cartella_.leggi("Events/261210.EVN"),
              "100000 - 10/12/26 05:51:27: Inizio comunicazioni\r\n"
              "101018 - 10/12/26 05:52:03: Attivazione allarme: Sovratemperatura\r\n"
              "100000 - 10/12/26 05:51:27\r\n");
}

// The stamp comes from the event's moment, but the day file comes from the clock at writing time:
// an event of 23:59:59 written at 00:00:01 goes into 270101.EVN.
TEST_F(Giornale, IlFileESceltoAlMomentoDellaScrittura) {
    const QDateTime primaDiMezzanotte = Ora(2026, 12, 31, 23, 59, 59);
    adesso_ = Ora(2027, 1, 1, 0, 0, 1);
    ASSERT_TRUE(ScriviEvento("100009 - ", primaDiMezzanotte, ": testo"));
    EXPECT_EQ(cartella_.leggi("Events/270101.EVN"), "100009 - 31/12/26 23:59:59: testo\r\n");
    // The day named by the event's moment gets no file at all.
    EXPECT_FALSE(QFileInfo::exists(cartella_.percorso("Events/261231.EVN")));
}

// The separators are read at each call, so changing them here takes effect without any reload.
TEST_F(Giornale, SeparatoriDelSistemaENumeroFissoDiCaratteri) {
    ImpostazioniInternazionali().SeparatoreData = ".";
    ImpostazioniInternazionali().SeparatoreOra = ".";
    const QString stampa = DataOraFile(adesso_);
    EXPECT_EQ(stampa, "10.12.26 05.51.27");
    // 8 characters of date, one space and 8 of time: every field is two digits, so the length
    // stays 17 for any moment.
    EXPECT_EQ(stampa.size(), 17);
}

// The file is not UTF-8: each of the three non-ASCII characters is written as a single byte in the
// system's code page.
TEST_F(Giornale, TestoNelCodiceDelSistema) {
    ASSERT_TRUE(ScriviEvento("100000 - ", adesso_, QString::fromUtf8(": Umidità – 5 €")));
    EXPECT_EQ(cartella_.leggi("Events/261210.EVN"), QByteArray("100000 - 10/12/26 05:51:27: Umidit\xE0 \x96 5 \x80\r\n"));
}

TEST_F(Giornale, UnaScritturaFallitaERiferitaELaRigaRestaAVideo) {
    cartella_.scrivi("Ostacolo", "x");  // a file where the events folder should be
    PercorsiProgramma().CartellaEventi = "\\Ostacolo\\";
    // Even when the file write fails, the line reaches the screen list and is selected; only the
    // return value shows the failure.
    EXPECT_FALSE(RegistraEvento(TestaSistema(26), TestaSistema(25), ": Avvio automatico senza LogIn"));
    Elenco& lista = formSinottico().Lst_Eventi;
    ASSERT_EQ(lista.ListCount(), 1);
    EXPECT_EQ(lista.List(0), "100010 - 10/12/26 05:51:27: Avvio automatico senza LogIn");
    EXPECT_EQ(lista.ListIndex(), 0);
}

// The screen line and the file line take their prefixes from different arguments: the first gives
// 100010 on screen, the second 100009 in the file.
TEST_F(Giornale, RegistraEventoSchermoEFileConClassiDiverse) {
    formSinottico().Lst_Eventi.AddItem("riga precedente");
    EXPECT_TRUE(RegistraEvento(TestaSistema(26), TestaSistema(25), ": Attesa consensenso da programmatore"));
    Elenco& lista = formSinottico().Lst_Eventi;
    ASSERT_EQ(lista.ListCount(), 2);
    EXPECT_EQ(lista.List(1), "100010 - 10/12/26 05:51:27: Attesa consensenso da programmatore");
    // The selection follows the newest line, here index 1 after the line already present.
    EXPECT_EQ(lista.ListIndex(), 1);
    EXPECT_EQ(cartella_.leggi("Events/261210.EVN"), "100009 - 10/12/26 05:51:27: Attesa consensenso da programmatore\r\n");
}

// Each CR and each LF becomes one space, so "\r\n" yields two spaces and an event never spans more
// than one file line.
TEST_F(Giornale, UnEventoEUnaSolaRiga) {
    ASSERT_TRUE(ScriviEvento("100009 - ", adesso_, ": prima parte\rseconda\r\nterza"));
    EXPECT_EQ(cartella_.leggi("Events/261210.EVN"), "100009 - 10/12/26 05:51:27: prima parte seconda  terza\r\n");
}

// Nested folders, including names with spaces, are created on demand.
TEST_F(Giornale, UnaCartellaConfigurataMancanteVieneCreata) {
    PercorsiProgramma().CartellaEventi = "\\Giornale\\Forno 1\\";
    ASSERT_TRUE(ScriviEvento("100009 - ", adesso_, ": riga"));
    EXPECT_EQ(cartella_.leggi("Giornale/Forno 1/261210.EVN"), "100009 - 10/12/26 05:51:27: riga\r\n");
    // A file standing where the folder should be: the failure is reported.
    cartella_.scrivi("Ostacolo", "x");
    PercorsiProgramma().CartellaEventi = "\\Ostacolo\\";
    // The regular file named Ostacolo blocks creating the folder, so the write returns false
    // instead of writing elsewhere.
    EXPECT_FALSE(ScriviEvento("100009 - ", adesso_, ": persa"));
}

TEST_F(Giornale, LaCartellaStaSempreSottoLaCartellaDelProgramma) {
    // With or without its separators, never a sibling folder of the program's.
    for (const char* cartella : {"Log\\", "\\Log\\", "Log", "/Log/"}) {
        PercorsiProgramma().CartellaEventi = cartella;
        // Streaming the configured value names which of the four spellings failed.
        EXPECT_EQ(FileEventi(adesso_), cartella_.percorso() + "/Log/261210.EVN") << cartella;
    }
}

// A file that ends inside a line gets a CRLF first, so the next event starts on its own line and
// the fragment 101000 - 10/12 is kept unchanged.
TEST_F(Giornale, UnaRigaTroncataNonSiPrendeLaRigaSeguente) {
    cartella_.scrivi("Events/261210.EVN", "100000 - 10/12/26 05:50:00: Inizio comunicazioni\r\n101000 - 10/12");
    ASSERT_TRUE(ScriviEvento("100001 - ", adesso_, ": Termine comunicazioni"));
    ASSERT_TRUE(ScriviEvento("100000 - ", adesso_, ": Inizio comunicazioni"));
    EXPECT_EQ(cartella_.leggi("Events/261210.EVN"),
              "100000 - 10/12/26 05:50:00: Inizio comunicazioni\r\n101000 - 10/12\r\n"
              "100001 - 10/12/26 05:51:27: Termine comunicazioni\r\n"
              "100000 - 10/12/26 05:51:27: Inizio comunicazioni\r\n");
}

TEST_F(Giornale, SchermoEFileHannoLoStessoIstante) {
    // A clock that moves on at every reading: both lines of one event still
    // carry the same moment.
    ImpostaOrologio([this] {
        // Returns the current value and then advances by one second, so the first reading is
        // 05:51:27 and a second would be 05:51:28.
        const QDateTime ora = adesso_;
        adesso_ = adesso_.addSecs(1);
        return ora;
    });
    // Both expected lines carry 05:51:27, the first reading, so the screen and the file share one
    // reading of the clock.
    ASSERT_TRUE(RegistraEvento(TestaSistema(0), TestaSistema(0), ": Inizio comunicazioni"));
    EXPECT_EQ(formSinottico().Lst_Eventi.List(0), "100000 - 10/12/26 05:51:27: Inizio comunicazioni");
    EXPECT_EQ(cartella_.leggi("Events/261210.EVN"), "100000 - 10/12/26 05:51:27: Inizio comunicazioni\r\n");
}

// The screen line carries the moment in the station's date and time formats:
// those start-up read, the locale's own before it has read them, and a date
// format set alone keeps the station's time format. The file line keeps its
// fixed form whatever the language.
TEST_F(Giornale, LaRigaAVideoHaLaDataEOraDellaStazione) {
    // letto chooses whether LeggiImpostazioniInternazionali runs before the event; riga is the
    // expected screen line.
    const struct {
        const char* nome;
        Lingua lingua;
        bool letto;
        const char* formatoData;  // set by hand, when not empty
        const char* riga;
    } casi[] = {
        {"italiano", Lingua::Italiano, true, "", "100010 - 10/12/26 05:51:27: riga"},
        {"inglese", Lingua::Inglese, true, "", "100010 - 12/10/26 5:51:27 AM: riga"},
        {"inglese, prima dell'avvio", Lingua::Inglese, false, "", "100010 - 12/10/26 5:51:27 AM: riga"},
        {"italiano, data impostata", Lingua::Italiano, false, "yyyy-MM-dd", "100010 - 2026-12-10 05:51:27: riga"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        LinguaDelTest(c.lingua);
        auto& ii = ImpostazioniInternazionali();
        // Settings are emptied before each case, so a case that reads nothing shows the locale's
        // own formats, such as 12/10/26 5:51:27 AM for English.
        ii = {};
        if (c.letto) {
            ASSERT_TRUE(LeggiImpostazioniInternazionali());
        }
        if (*c.formatoData) ii.FormatoData = c.formatoData;
        formSinottico().Lst_Eventi.Clear();
        // Each case starts with no day file, so the file holds exactly that case's one line.
        QFile::remove(cartella_.percorso("Events/261210.EVN"));
        ASSERT_TRUE(RegistraEvento(TestaSistema(26), TestaSistema(25), ": riga"));
        ASSERT_EQ(formSinottico().Lst_Eventi.ListCount(), 1);
        EXPECT_EQ(formSinottico().Lst_Eventi.List(0), QString(c.riga));
        // Whatever the language and settings, the file line keeps dd/MM/yy HH:mm:ss.
        EXPECT_EQ(cartella_.leggi("Events/261210.EVN"), "100009 - 10/12/26 05:51:27: riga\r\n");
    }
}

TEST_F(Giornale, LoSchermoTieneLeRighePiuRecentiIlFileTutte) {
    Elenco& lista = formSinottico().Lst_Eventi;
    // Five events more than the screen keeps: the first five (riga 0 to riga 4) must drop off the
    // top.
    const int oltre = FormSinottico::RIGHE_GIORNALE + 5;
    for (int i = 0; i < oltre; ++i) RegistraEvento(TestaSistema(25), TestaSistema(25), ": riga " + QString::number(i));
    ASSERT_EQ(lista.ListCount(), FormSinottico::RIGHE_GIORNALE);
    EXPECT_TRUE(lista.List(0).endsWith(": riga 5"));
    EXPECT_TRUE(lista.List(lista.ListCount() - 1).endsWith(": riga " + QString::number(oltre - 1)));
    EXPECT_EQ(lista.ListIndex(), lista.ListCount() - 1);
    // The file has no limit: one CRLF per event, RIGHE_GIORNALE + 5 in all.
    EXPECT_EQ(cartella_.leggi("Events/261210.EVN").count("\r\n"), oltre);
}

TEST_F(Giornale, SchermoEFileConUnSoloMomento) {
    // A clock that moves on at every reading: both lines still carry one moment.
    ImpostaOrologio([this] { return adesso_ = adesso_.addSecs(1); });
    RegistraEvento(TestaSistema(28), TestaSistema(28), ": Eseguito ripristino allarmi");
    const QString schermo = formSinottico().Lst_Eventi.List(0);
    // Latin-1 reading is enough for this ASCII text; trimmed drops the CRLF so the file line can
    // equal the screen line, whose prefix matches because both arguments are TestaSistema(28).
    const QString file = QString::fromLatin1(cartella_.leggi("Events/261210.EVN")).trimmed();
    EXPECT_EQ(schermo, file);
}

}  // namespace
}  // namespace giornale_test
