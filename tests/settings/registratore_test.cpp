// The track recorder: its interval and switch on the settings window, the
// records of a run, the day change, expired orders, the read-outs, and the
// lock with the readers of the track files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <ostream>

#include "comune/main_test.h"
#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "run/stato.h"
#include "orders/commesse_attive.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/pompa.h"
#include "platform/stringhe.h"
#include "settings/file_tracce.h"
#include "settings/registratore.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "trend/trend.h"

namespace registratore_test {
namespace {
namespace {

class Registratore : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaPercorsiProgramma();
        NumeroTracce() = 2;
        scambio().LabEtichetta(0).setCaption("Forno");
        scambio().LabEtichetta(1).setCaption("Tempr");
        Letture({"850,5", "12"});
        ImpostaOrologio([this] {
            orologioSottoScrittura_.push_back(StatoEsecuzione().ScritturaTracceInCorso);
            return adesso_;
        });
        ImpostaPompa([this] {
            ++cedute_;
            EXPECT_FALSE(StatoEsecuzione().ScritturaTracceInCorso) << "a yield while a record is written";
            if (allaCessione_) allaCessione_();
        });
        Strumenti& st = strumenti();
        for (int n = 1; n <= 60; ++n) st.cmbTempo.AddItem(QString::number(n));
        st.PreparaUnitaTempo();
        Avvia();
    }

    static void Avvia() {
        StatoEsecuzione().SupervisioneFerma = false;
        StatoEsecuzione().SupervisioneAttiva = true;
        strumenti().tmrDataRecording.setEnabled(true);
    }
    static void Ferma() {
        StatoEsecuzione().SupervisioneFerma = true;
        StatoEsecuzione().SupervisioneAttiva = false;
    }
    // The choices of the recording tab, applied as the operator's clicks apply them.
    static void Intervallo(int n, bool minuti, bool registra = true) {
        Strumenti& st = strumenti();
        st.chkEnableSave.setValue(registra ? 1 : 0);
        st.cmbTempo.setListIndex(n - 1);
        st.cbTempo.setListIndex(minuti ? 1 : 0);
        st.ApplicaIntervalloRegistrazione();
    }
    // The values the chart kept for the recorder, from the read-outs it showed.
    static void Letture(const QStringList& testi) {
        for (int i = 0; i < testi.size(); ++i) ValoreInstTrack()[size_t(i)] = ValoreLetturaTraccia(testi[i]);
    }
    static void Scatto() { strumenti().tmrDataRecording.Scatta(); }

    QString FileGiorno(const QDate& giorno) const { return cartella_.percorso("Recording/" + NomeFileTracce(giorno)); }
    ContenutoTracce Leggi(const QDate& giorno) const {
        ContenutoTracce c;
        EXPECT_EQ(LeggiFileTracce(FileGiorno(giorno), c), EsitoLetturaTracce::Letto);
        return c;
    }
    qint64 Campioni(const QDate& giorno) const {
        ContenutoTracce c;
        return LeggiFileTracce(FileGiorno(giorno), c) == EsitoLetturaTracce::Letto ? c.NumeroCampioni() : 0;
    }

    CartellaTemp cartella_;
    QDateTime adesso_{QDate(2026, 1, 31), QTime(10, 0, 0)};
    const QDate oggi_{2026, 1, 31};
    int cedute_ = 0;
    std::function<void()> allaCessione_;
    std::vector<bool> orologioSottoScrittura_;
};

TEST_F(Registratore, FirstAndSecondRecordOfTheDay) {
    Intervallo(1, false);
    Scatto();
    const QByteArray b = cartella_.leggi("Recording/260131.trk");
    ASSERT_EQ(b.size(), 28 + 16);
    EXPECT_EQ(b.left(28).toHex(' '), QByteArray::fromHex("1c00 01000000 0200 56657231 2e3030 09 466f726e6f 09 54656d7072 09"
                                                         ).toHex(' '));
    EXPECT_EQ(b.mid(28), CodificaCampione(DataOle(adesso_), {850.5f, 12.0f}, 2));

    adesso_ = adesso_.addSecs(1);
    scambio().LabEtichetta(0).setCaption("Nuova");  // a label changed later in the day is not written
    Letture({"851", "11,5"});
    Scatto();
    const QByteArray dopo = cartella_.leggi("Recording/260131.trk");
    EXPECT_EQ(dopo.left(28), b.left(2) + QByteArray::fromHex("02000000") + b.mid(6, 22));
    const ContenutoTracce c = Leggi(oggi_);
    ASSERT_EQ(c.NumeroCampioni(), 2);
    EXPECT_EQ(DaDataOle(c.Data(1)), adesso_);
    EXPECT_EQ(c.Valore(1, 0), 851.0f);
    EXPECT_EQ(c.Valore(1, 1), 11.5f);
    EXPECT_EQ(StatoRegistratore().FileTracceCorrente, FileGiorno(oggi_));
}

// --- Interval and unit ---

struct CasoIntervallo {
    bool minuti;
    int n;
    int intervalloMs;
    const char* registrano;  // of the first seven ticks, those that record ("x") or not (".")
    friend std::ostream& operator<<(std::ostream& os, const CasoIntervallo& c) {
        return os << (c.minuti ? "minuti_" : "secondi_") << c.n;
    }
};

class IntervalloRegistratore : public Registratore, public ::testing::WithParamInterface<CasoIntervallo> {};

TEST_P(IntervalloRegistratore, TimerIntervalAndTheTicksThatRecord) {
    const CasoIntervallo& c = GetParam();
    Intervallo(c.n, c.minuti);
    EXPECT_EQ(strumenti().tmrDataRecording.Interval(), c.intervalloMs);
    EXPECT_TRUE(strumenti().tmrDataRecording.Enabled());
    EXPECT_EQ(StatoRegistratore().UnitaRegistrazione, c.minuti ? "M" : "S");
    QString visti;
    for (int t = 0; t < 7; ++t) {
        const qint64 prima = Campioni(oggi_);
        adesso_ = adesso_.addMSecs(c.intervalloMs);
        Scatto();
        visti += Campioni(oggi_) > prima ? 'x' : '.';
    }
    EXPECT_EQ(visti, c.registrano);
}

INSTANTIATE_TEST_SUITE_P(Registratore, IntervalloRegistratore,
                         ::testing::Values(CasoIntervallo{false, 45, 45000, "xxxxxxx"},
                                           CasoIntervallo{false, 60, 60000, "xxxxxxx"},
                                           CasoIntervallo{false, 1, 1000, "xxxxxxx"},
                                           CasoIntervallo{true, 3, 60000, "x..x..x"},
                                           CasoIntervallo{true, 1, 60000, "xxxxxxx"}),
                         NomiCasi());

// Applying minutes again makes the next one-minute tick record.
TEST_F(Registratore, ApplyingMinutesAgainMakesTheNextTickRecord) {
    Intervallo(5, true);
    Scatto();
    Scatto();
    EXPECT_EQ(Campioni(oggi_), 1);
    strumenti().ApplicaIntervalloRegistrazione();
    Scatto();
    EXPECT_EQ(Campioni(oggi_), 2);
    EXPECT_EQ(StatoRegistratore().ContatoreMinutiRegistrazione, 1);
}

TEST_F(Registratore, TheSwitchEnablesTheTimerAndAStoppedSupervisionSwitchesItOff) {
    Ferma();
    Intervallo(10, false, false);
    EXPECT_FALSE(strumenti().tmrDataRecording.Enabled());
    Intervallo(10, false, true);
    EXPECT_TRUE(strumenti().tmrDataRecording.Enabled());  // whether supervision runs or not
    CommessaAttiva()[0] = {"C1", "2", adesso_.addSecs(-600)};
    Scatto();
    EXPECT_FALSE(strumenti().tmrDataRecording.Enabled());
    EXPECT_FALSE(QFileInfo::exists(FileGiorno(oggi_)));
    EXPECT_EQ(CommessaAttiva()[0].NomeCommessaAttiva, "C1");  // no order closed
    EXPECT_EQ(cedute_, 0);
}

TEST_F(Registratore, ARecordAfterMidnightStartsTheNewDaysFile) {
    Intervallo(1, false);
    adesso_ = QDateTime(oggi_, QTime(23, 59, 58));
    Scatto();
    adesso_ = QDateTime(oggi_.addDays(1), QTime(0, 0, 5));
    scambio().LabEtichetta(1).setCaption("Rinv.");
    Scatto();
    EXPECT_EQ(Campioni(oggi_), 1);
    const ContenutoTracce c = Leggi(oggi_.addDays(1));
    EXPECT_EQ(c.Intestazione.Etichette, QStringList({"Forno", "Rinv."}));
    ASSERT_EQ(c.NumeroCampioni(), 1);
    EXPECT_EQ(DaDataOle(c.Data(0)), adesso_);
}

TEST_F(Registratore, WithoutTracksTheFileHoldsDatesOnly) {
    NumeroTracce() = 0;
    Intervallo(1, false);
    Scatto();
    adesso_ = adesso_.addSecs(1);
    Scatto();
    const QByteArray b = cartella_.leggi("Recording/260131.trk");
    ASSERT_EQ(b.size(), 16 + 2 * 8);
    EXPECT_EQ(b.left(16).toHex(' '), QByteArray::fromHex("1000 02000000 0000 56657231 2e3030 09").toHex(' '));
    EXPECT_EQ(b.mid(24), CodificaCampione(DataOle(adesso_), {}, 0));
}

// --- Expired orders ---

// The orders in the active-order list whose set end has passed are closed
// before a record is appended: stop mode "2", or a mode that is no number
// (empty included), and an end strictly before now.
TEST_F(Registratore, OrdersWhoseSetEndHasPassedAreClosed) {
    Intervallo(2, true);
    const auto fine = [this](int secondi) { return adesso_.addSecs(secondi).toString("dd/MM/yy HH.mm.ss"); };
    const struct {
        const char* nome;
        QString chiavi;
        bool chiusa;
    } ordini[] = {
        {"scaduta", "MFC=2\r\nFine commessa=" + fine(-600), true},
        {"automatica", "MFC=1\r\nFine commessa=" + fine(-600), false},
        {"manuale", "MFC=0\r\nFine commessa=" + fine(-600), false},
        {"senza modo", "Fine commessa=" + fine(-600), true},
        {"modo non numerico", "MFC=x\r\nFine commessa=" + fine(-600), true},
        {"futura", "MFC=2\r\nFine commessa=" + fine(600), false},
        {"adesso", "MFC=2\r\nFine commessa=" + fine(0), false},
        {"modo con spazi", "MFC= 2 \r\nFine commessa=" + fine(-1), true},
        {"senza fine", "MFC=2", true},
        {"modo vuoto senza fine", "MFC=", true},
    };
    QByteArray elenco = "[COMMESSE ATTIVE]\r\n";
    QDir().mkpath(cartella_.percorso("Orders"));
    for (size_t i = 0; i < std::size(ordini); ++i) {
        const QByteArray nome = QByteArray(ordini[i].nome) + ".cms";
        elenco += "Comm" + QByteArray::number(int(i)) + "=" + nome + "\r\n";
        cartella_.scrivi("Orders/" + nome,
                         "[DATI PRINCIPALI]\r\nCommessa=" + nome + "\r\n" + ordini[i].chiavi.toUtf8() + "\r\n");
    }
    cartella_.scrivi("ElencoCommesse.lst", elenco);
    CaricaCommesseAttive();
    Scatto();  // records: closes
    // Two expired orders that follow each other: the second moves into the
    // index just closed and waits for the next record.
    QStringList restano;
    for (const auto& c : CommessaAttiva())
        if (!c.NomeCommessaAttiva.isEmpty()) restano << c.NomeCommessaAttiva;
    EXPECT_EQ(restano, QStringList({"automatica.cms", "manuale.cms", "modo non numerico.cms", "futura.cms",
                                    "adesso.cms", "senza fine.cms"}));
    Scatto();  // a minute tick that does not record closes nothing
    EXPECT_EQ(CommessaAttiva()[2].NomeCommessaAttiva, "modo non numerico.cms");
    Scatto();
    Scatto();
    restano.clear();
    for (const auto& c : CommessaAttiva())
        if (!c.NomeCommessaAttiva.isEmpty()) restano << c.NomeCommessaAttiva;
    QStringList attese;
    for (const auto& o : ordini)
        if (!o.chiusa) attese << QString(o.nome) + ".cms";
    EXPECT_EQ(restano, attese);
    EXPECT_TRUE(cartella_.leggi("Orders/senza fine.cms").contains("Fine commessa=" + adesso_.toString("dd/MM/yy HH:mm:ss").toUtf8()));
}

// --- Read-outs ---

// A read-out that is not a number is recorded as the no-value mark, never as
// the value of another track.
TEST_F(Registratore, ReadOutsThatAreNotNumbersAreRecordedWithoutAValue) {
    NumeroTracce() = 6;
    Letture({"850,5", "", "----", "7", "1.25", "1e39"});
    Intervallo(1, false);
    Scatto();
    const ContenutoTracce c = Leggi(oggi_);
    ASSERT_EQ(c.Intestazione.T, 6);
    EXPECT_EQ(c.Valore(0, 0), 850.5f);
    EXPECT_TRUE(std::isnan(c.Valore(0, 1)));
    EXPECT_TRUE(std::isnan(c.Valore(0, 2)));
    EXPECT_EQ(c.Valore(0, 3), 7.0f);
    EXPECT_EQ(c.Valore(0, 4), 1.25f);
    EXPECT_TRUE(std::isnan(c.Valore(0, 5)));  // beyond a single's range
}

// What the chart formats with the locale's rules reads back with the same rules.
TEST_F(Registratore, ReadOutsAreReadWithTheLocaleThatFormattedThem) {
    for (const QLocale& l : {QLocale(QLocale::Italian, QLocale::Italy), QLocale(QLocale::English, QLocale::UnitedStates),
                             QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(l);
        SCOPED_TRACE(l.name().toStdString());
        EXPECT_EQ(ValoreLetturaTraccia(FormattaValore(-1234.5, 1)), -1234.5f);
        EXPECT_EQ(ValoreLetturaTraccia(FormattaValore(0.125, 3)), 0.125f);
    }
    LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
}

// A day file made under another track count keeps it; its header never changes.
TEST_F(Registratore, ADayFileOfAnotherTrackCountKeepsIt) {
    const QByteArray intestazione = CodificaIntestazione({"A", "B", "C"});
    cartella_.scrivi("Recording/260131.trk", intestazione);
    Intervallo(1, false);
    Scatto();
    const ContenutoTracce c = Leggi(oggi_);
    EXPECT_EQ(cartella_.leggi("Recording/260131.trk").left(22).mid(6), intestazione.mid(6));
    ASSERT_EQ(c.NumeroCampioni(), 1);
    EXPECT_EQ(c.Valore(0, 0), 850.5f);
    EXPECT_EQ(c.Valore(0, 1), 12.0f);
    EXPECT_TRUE(std::isnan(c.Valore(0, 2)));
}

// --- Lock with the readers ---

// The record's moment is taken under the writing flag, and the tick yields
// once, never while the flag is set; the flag is clear after every tick.
TEST_F(Registratore, TheWritingFlagCoversTheRecordWithoutAYield) {
    Intervallo(1, false);
    Scatto();
    EXPECT_EQ(cedute_, 1);
    ASSERT_FALSE(orologioSottoScrittura_.empty());
    EXPECT_TRUE(orologioSottoScrittura_.back());
    EXPECT_FALSE(StatoEsecuzione().ScritturaTracceInCorso);
    // A tick that cannot write loses its record only and clears the flag too.
    QDir(cartella_.percorso("Recording")).removeRecursively();
    cartella_.scrivi("Recording", "a file where the folder should be");
    Scatto();
    EXPECT_FALSE(StatoEsecuzione().ScritturaTracceInCorso);
    QFile::remove(cartella_.percorso("Recording"));
    Scatto();
    EXPECT_EQ(Campioni(oggi_), 1);
}

TEST_F(Registratore, AMissingRecordingFolderIsMadeAgain) {
    Intervallo(1, false);
    Scatto();
    ASSERT_TRUE(QDir(cartella_.percorso("Recording")).removeRecursively());
    Scatto();
    EXPECT_EQ(Campioni(oggi_), 1);
}

// While a reader reads, the record waits; ticks that come meanwhile are
// dropped; the record is written once the reader is done.
TEST_F(Registratore, ARecordWaitsForTheReadersAndLaterTicksAreDropped) {
    Intervallo(1, false);
    StatoEsecuzione().LetturaTracceInCorso = true;
    Scatto();
    Scatto();
    StatoRegistratore().tmrAttesaLettori.Scatta();  // still reading: still waiting
    EXPECT_FALSE(QFileInfo::exists(FileGiorno(oggi_)));
    EXPECT_TRUE(StatoRegistratore().tmrAttesaLettori.Enabled());
    StatoEsecuzione().LetturaTracceInCorso = false;
    adesso_ = adesso_.addSecs(3);
    StatoRegistratore().tmrAttesaLettori.Scatta();
    const ContenutoTracce c = Leggi(oggi_);
    ASSERT_EQ(c.NumeroCampioni(), 1);
    EXPECT_EQ(DaDataOle(c.Data(0)), adesso_);  // the moment it is written
    EXPECT_FALSE(StatoRegistratore().tmrAttesaLettori.Enabled());
    Scatto();
    EXPECT_EQ(Campioni(oggi_), 2);
}

TEST_F(Registratore, AStopDuringTheWaitWritesNoRecord) {
    Intervallo(1, false);
    // Stopped during the tick's own yield.
    allaCessione_ = [] { Ferma(); };
    Scatto();
    EXPECT_FALSE(QFileInfo::exists(FileGiorno(oggi_)));
    // Stopped while a reader reads.
    allaCessione_ = nullptr;
    Avvia();
    StatoEsecuzione().LetturaTracceInCorso = true;
    Scatto();
    Ferma();
    StatoRegistratore().tmrAttesaLettori.Scatta();
    EXPECT_FALSE(StatoRegistratore().tmrAttesaLettori.Enabled());
    StatoEsecuzione().LetturaTracceInCorso = false;
    EXPECT_FALSE(QFileInfo::exists(FileGiorno(oggi_)));
    EXPECT_FALSE(StatoRegistratore().AttesaLettori);
}

// A reader that yields while it holds its flag gets the recorder's tick inside
// its yield: the tick returns at once, the reader finishes, then the record
// is written. (A wait nested in the reader's yield would never end.)
TEST_F(Registratore, AReaderThatYieldsWhileReadingIsNotBlockedByTheRecorder) {
    Intervallo(1, false);
    Scatto();
    int ticks = 0;
    allaCessione_ = [&] {
        if (ticks++ == 0) Scatto();  // the recorder's timer fires during the reader's yield
    };
    // The reader: waits for the writer, reads, yields, reads again, done.
    ASSERT_FALSE(StatoEsecuzione().ScritturaTracceInCorso);
    StatoEsecuzione().LetturaTracceInCorso = true;
    ContenutoTracce c;
    ASSERT_EQ(LeggiFileTracce(FileGiorno(oggi_), c), EsitoLetturaTracce::Letto);
    DoEvents();
    ASSERT_EQ(LeggiFileTracce(FileGiorno(oggi_), c), EsitoLetturaTracce::Letto);
    EXPECT_EQ(c.NumeroCampioni(), 1);  // nothing written under the reader
    StatoEsecuzione().LetturaTracceInCorso = false;
    allaCessione_ = nullptr;
    StatoRegistratore().tmrAttesaLettori.Scatta();
    EXPECT_EQ(Campioni(oggi_), 2);
}

// --- The settings window's activation ---

struct CasoAttivazione {
    const char* nome;
    const char* splTime;  // nullptr: key missing
    const char* unita;
    const char* abilita;
    int intervalloMs;
    const char* unitaAttesa;
    bool abilitato;
    friend std::ostream& operator<<(std::ostream& os, const CasoAttivazione& c) { return os << c.nome; }
};

class AttivazioneRegistratore : public Registratore, public ::testing::WithParamInterface<CasoAttivazione> {};

TEST_P(AttivazioneRegistratore, ReloadsTheRecordingKeysAndAppliesThem) {
    const CasoAttivazione& c = GetParam();
    ScriviIni("Form COMMESSA", "SplTime", "10");
    ScriviIni("Form COMMESSA", "SplTimeUnit", "S");
    ScriviIni("Form COMMESSA", "chkEnableSave", "1");
    strumenti().Form_Activate();
    ASSERT_EQ(strumenti().tmrDataRecording.Interval(), 10000);
    if (c.splTime) {
        ScriviIni("Form COMMESSA", "SplTime", c.splTime);
        ScriviIni("Form COMMESSA", "SplTimeUnit", c.unita);
        ScriviIni("Form COMMESSA", "chkEnableSave", c.abilita);
    } else {
        QFile::remove(cartella_.percorso("Supervisore.INI"));
    }
    strumenti().Form_Activate();
    EXPECT_EQ(strumenti().tmrDataRecording.Interval(), c.intervalloMs);
    EXPECT_EQ(StatoRegistratore().UnitaRegistrazione, c.unitaAttesa);
    EXPECT_EQ(strumenti().tmrDataRecording.Enabled(), c.abilitato);
    EXPECT_EQ(strumenti().chkEnableSave.Value(), c.abilitato ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Registratore, AttivazioneRegistratore,
    ::testing::Values(CasoAttivazione{"seconds", "45", "S", "1", 45000, "S", true},
                      CasoAttivazione{"minutes", "3", "M", "1", 60000, "M", true},
                      CasoAttivazione{"seconds in lower case with blanks", "5", " s ", "1", 5000, "S", true},
                      CasoAttivazione{"any other unit is minutes", "5", "H", "1", 60000, "M", true},
                      CasoAttivazione{"switch off", "45", "S", "0", 45000, "S", false},
                      CasoAttivazione{"switch not a number", "45", "S", "si", 45000, "S", false},
                      CasoAttivazione{"interval 61 leaves it", "61", "S", "1", 10000, "S", true},
                      CasoAttivazione{"interval 0 leaves it", "0", "S", "1", 10000, "S", true},
                      CasoAttivazione{"interval not a number leaves it", "dieci", "S", "1", 10000, "S", true},
                      CasoAttivazione{"no keys: 30 seconds, on", nullptr, nullptr, nullptr, 30000, "S", true}),
    NomiCasi());

// Showing the settings window activates it.
TEST_F(Registratore, ShowingTheSettingsWindowAppliesTheRecordingKeys) {
    ImpostaDialoghi(std::make_unique<DialoghiScriptati>());
    Ferma();
    strumenti().tmrDataRecording.setEnabled(false);
    ScriviIni("Form COMMESSA", "SplTime", "7");
    ScriviIni("Form COMMESSA", "SplTimeUnit", "S");
    ScriviIni("Form COMMESSA", "chkEnableSave", "1");
    strumenti().Show();
    EXPECT_EQ(strumenti().tmrDataRecording.Interval(), 7000);
    EXPECT_TRUE(strumenti().tmrDataRecording.Enabled());
    EXPECT_EQ(strumenti().cbTempo.List(strumenti().cbTempo.ListIndex()), Stringa(216));
    EXPECT_EQ(strumenti().cmbTempo.List(strumenti().cmbTempo.ListIndex()), "7");
    EXPECT_EQ(strumenti().frmSamplTime.Caption, "Intervallo di acquisizione (salvataggio dati)");
    EXPECT_FALSE(strumenti().chkEnableSave.Enabled);
}

}  // namespace

}  // namespace
}  // namespace registratore_test
