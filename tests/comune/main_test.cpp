#include "comune/main_test.h"

#include <QLocale>

#include <gtest/gtest.h>

#include "platform/stringhe.h"

int EseguiTest(int argc, char** argv, const CreaApplicazione& crea) {
    // Windows, and the station programs a test starts, draw offscreen by default.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    const std::unique_ptr<QCoreApplication> app = crea(argc, argv);
    // Tests run in Italian with the Italian number format unless they say otherwise.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ImpostaLingua(Lingua::Italiano);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
