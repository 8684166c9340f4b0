#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include "platform/stringhe.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Tests run in Italian with the Italian number format unless they say otherwise.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ImpostaLingua(Lingua::Italiano);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
