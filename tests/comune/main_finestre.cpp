// Window test programs run on the station's application object (offscreen unless
// QT_QPA_PLATFORM says otherwise).
#include <QApplication>

#include "comune/main_test.h"
#include "platform/finestre/applicazione.h"

int main(int argc, char** argv) {
    return EseguiTest(argc, argv, [](int& c, char** v) { return std::make_unique<ApplicazioneStazione>(c, v); });
}
