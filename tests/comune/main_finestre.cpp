// Window test programs run on a QApplication (offscreen unless QT_QPA_PLATFORM says otherwise).
#include <QApplication>

#include "comune/main_test.h"

int main(int argc, char** argv) {
    return EseguiTest(argc, argv, [](int& c, char** v) { return std::make_unique<QApplication>(c, v); });
}
