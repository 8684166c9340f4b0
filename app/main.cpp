#include <QApplication>
#include <QMainWindow>

#include "config/impostazioni_internazionali.h"
#include "config/programma.h"
#include "platform/finestre/dialoghi_qt.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ImpostaDialoghi(std::make_unique<DialoghiQt>());
    LeggiImpostazioniInternazionali();
    QMainWindow finestra;
    finestra.setWindowTitle(TitoloProgramma());
    finestra.resize(1024, 700);
    finestra.show();
    return app.exec();
}
