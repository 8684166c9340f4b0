#include "comune/main_test.h"

#include <QLocale>

#include <gtest/gtest.h>

#include "control/collegamenti.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"

#include <memory>

namespace {
void LinguaDeiTest() {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ImpostaLingua(Lingua::Italiano);
}

// Every test runs on a station of its own, made before its fixture and gone
// after it: no state passes from one test to the next, whatever their order.
// Its handlers are wired as start-up wires them, and it starts in Italian with
// the Italian number format, whatever language an earlier test chose.
class StazionePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        stazione_ = std::make_unique<Stazione>();
        CollegaStazione();
        LinguaDeiTest();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { stazione_.reset(); }
    std::unique_ptr<Stazione> stazione_;
};
}  // namespace

int EseguiTest(int argc, char** argv, const CreaApplicazione& crea) {
    // Windows, and the station programs a test starts, draw offscreen by default.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    const std::unique_ptr<QCoreApplication> app = crea(argc, argv);
    // Tests run in Italian with the Italian number format unless they say otherwise.
    LinguaDeiTest();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StazionePerTest);
    return RUN_ALL_TESTS();
}
