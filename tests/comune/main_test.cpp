#include "comune/main_test.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "control/collegamenti.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"

#include <clocale>
#include <memory>

namespace {
QString cartellaDelTest;

// The C library's name of the UTF-8 locale Qt's locale stands for.
QByteArray NomeLocaleC(const QLocale& locale) { return locale.name().toLatin1() + ".UTF-8"; }

// Sets Qt's default locale and the C library's; false when the system lacks
// the C library's one (then it stays as it was). Qt's "C" locale leaves the
// C library's as it is: a routine that follows the C library still meets the
// test's own locale.
bool ImpostaLocale(const QLocale& locale) {
    QLocale::setDefault(locale);
    if (locale == QLocale::c()) return true;
    return std::setlocale(LC_ALL, NomeLocaleC(locale).constData()) != nullptr;
}

const QLocale& LocaleItaliano() {
    static const QLocale italiano(QLocale::Italian, QLocale::Italy);
    return italiano;
}

// The station's first language, in Qt and in the C library. Qt's application
// object has set the C library's locale from the environment; the tests run in
// Italian whatever the environment says.
void LinguaDeiTest() {
    if (!ImpostaLocale(LocaleItaliano()))
        ADD_FAILURE() << "the system has no locale " << NomeLocaleC(LocaleItaliano()).constData()
                      << " (scripts/installa-dipendenze generates it): the tests run in Italian";
    ImpostaLingua(Lingua::Italiano);
}

// Every test runs on a station of its own, made before its fixture and gone
// after it: no state passes from one test to the next, whatever their order.
// Its handlers are wired as start-up wires them, and it starts in Italian with
// the Italian number format, whatever language an earlier test chose.
// Its program folder, the process's working folder, the desktop's data
// folder and the user's runtime folder lie in an empty temporary folder of its
// own, gone after it: a test that does not name a folder writes nothing
// beside the test program, where it was started, in the user's trash, or in
// the system's temporary folder (the lock of the station's one running copy,
// taken by the station under test and by the station programs a test starts,
// which inherit the variables).
class StazionePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        stazione_ = std::make_unique<Stazione>();
        CollegaStazione();
        LinguaDeiTest();
        cartella_ = std::make_unique<QTemporaryDir>();
        cartellaDelTest = cartella_->path();
        QDir(cartella_->path()).mkpath("programma");
        QDir(cartella_->path()).mkpath("lavoro");
        ImpostaCartellaProgramma(cartella_->path() + "/programma");
        lavoroPrima_ = QDir::currentPath();
        QDir::setCurrent(cartella_->path() + "/lavoro");
        // The desktop's data folder (its trash) too.
        datiPrima_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(cartella_->path() + "/dati"));
        // The user's runtime folder, private as the desktop makes it: the
        // station keeps the lock of its one running copy there.
        runtimePrima_ = qgetenv("XDG_RUNTIME_DIR");
        QDir(cartella_->path()).mkdir("runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(cartella_->path() + "/runtime"));
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        stazione_.reset();
        ImpostaLocale(LocaleItaliano());
        QDir::setCurrent(lavoroPrima_);
        if (datiPrima_.isNull()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", datiPrima_);
        if (runtimePrima_.isNull()) qunsetenv("XDG_RUNTIME_DIR");
        else qputenv("XDG_RUNTIME_DIR", runtimePrima_);
        cartella_.reset();
        cartellaDelTest.clear();
    }
    std::unique_ptr<Stazione> stazione_;
    std::unique_ptr<QTemporaryDir> cartella_;
    QString lavoroPrima_;
    QByteArray datiPrima_;
    QByteArray runtimePrima_;
};
}  // namespace

QString CartellaDelTest() { return cartellaDelTest; }

void LinguaDelTest(Lingua lingua) {
    ImpostaLingua(lingua);
    LocaleDelTest(lingua == Lingua::Italiano ? LocaleItaliano() : QLocale(QLocale::English, QLocale::UnitedStates));
}

void LocaleDelTest(const QLocale& locale) {
    if (!ImpostaLocale(locale))
        ADD_FAILURE() << "the system has no locale " << NomeLocaleC(locale).constData()
                      << " (scripts/installa-dipendenze generates it)";
}

int EseguiTest(int argc, char** argv, const CreaApplicazione& crea) {
    // Windows, and the station programs a test starts, draw offscreen by default.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The application's own runtime folder, private (mkdtemp makes it so) and
    // gone with the program: without one, Qt's windows make theirs in the
    // system's temporary folder and leave it there.
    const QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const std::unique_ptr<QCoreApplication> app = crea(argc, argv);
    // Tests run in Italian with the Italian number format unless they say
    // otherwise; each test's start says so when the system lacks the locale.
    ImpostaLocale(LocaleItaliano());
    ImpostaLingua(Lingua::Italiano);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StazionePerTest);
    return RUN_ALL_TESTS();
}
