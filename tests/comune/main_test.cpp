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

#include <memory>

namespace {
QString cartellaDelTest;

void LinguaDeiTest() {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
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
    // Tests run in Italian with the Italian number format unless they say otherwise.
    LinguaDeiTest();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StazionePerTest);
    return RUN_ALL_TESTS();
}
