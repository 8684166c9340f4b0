// Model test programs run on a QCoreApplication, without Widgets.
#include <QCoreApplication>

#include "comune/main_test.h"

int main(int argc, char** argv) {
    return EseguiTest(argc, argv, [](int& c, char** v) { return std::make_unique<QCoreApplication>(c, v); });
}
