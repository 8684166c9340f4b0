// The supervisory station.
//
// Environment:
//   SUPERVISORE_HOME       the program folder (default: the executable's folder).
//   SUPERVISORE_RISPOSTE   unattended runs: every message box and input box takes
//                          the next line of this file as its answer, and what was
//                          shown is appended to "<file>.log" beside it.
//   SUPERVISORE_ESCI_DOPO_MS  unattended runs: the program ends this many
//                          milliseconds after start-up has reached the idle main
//                          window, or later, once the work then under way (a
//                          reading pass) has ended.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMdiArea>
#include <QTimer>

#include "platform/dialoghi.h"
#include "platform/finestre/applicazione.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/finestre/immagini.h"
#include "platform/finestre/puntatore_qt.h"
#include "platform/finestre/suoni_qt.h"
#include "platform/stazione.h"
#include "shell/avvio.h"
#include "shell/finestre/finestre_stazione.h"
#include "shell/principale.h"
#include "shell/pulsanti.h"

namespace {
void InstallaDialoghi() {
    const QString risposte = QString::fromLocal8Bit(qgetenv("SUPERVISORE_RISPOSTE"));
    if (risposte.isEmpty()) {
        ImpostaDialoghi(std::make_unique<DialoghiQt>());
        return;
    }
    auto d = std::make_unique<DialoghiScriptati>();
    d->CaricaRisposte(risposte);
    d->fileRegistro = risposte + ".log";
    ImpostaDialoghi(std::move(d));
}

// The timed end of an unattended run. As with "Fine Programma", work that
// yields finishes first (whatever the supervision's state: an unattended run
// may end with it running): a reading pass under way stands stopped at one of
// its yields, its frames on a stack of its own, and is run to its end rather
// than dropped with them. Until then the end is tried again each time the
// event loop is about to wait, so it follows the pass's own end; a new pass
// is a full reading interval away by then.
void FineAOrario() {
    static QMetaObject::Connection attesa;
    if (LavoroCheCedeInCorso()) {
        if (!attesa)
            attesa = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                      qApp, FineAOrario);
        return;
    }
    QObject::disconnect(attesa);
    QCoreApplication::exit(0);
}

// Shows the main window; in unattended runs, arms the end once it is idle.
void AvvioPrincipale() {
    static bool fatto = false;
    MostraFinestraPrincipale();
    if (fatto) return;
    fatto = true;
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("SUPERVISORE_ESCI_DOPO_MS", &ok);
    if (ok && ms >= 0) QTimer::singleShot(ms, qApp, FineAOrario);
}
}  // namespace

int main(int argc, char* argv[]) {
    ApplicazioneStazione app(argc, argv);
    // The station owns the program's state; it outlives the windows below.
    Stazione stazione;
    InstallaTraduzioniQt();
    InstallaColoriPalette();
    InstallaCarattere();
    ImpostaSuoni(std::make_unique<SuoniQt>());
    InstallaPuntatoreQt();
    InstallaDialoghi();
    if (!CaricaSplash()) return 0;  // another copy is running

    FinestreStazione finestre;
    frmSplash& s = FrmSplash();
    s.Timer1.AlTick = AvvioPrincipale;
    s.AlTastoPremuto = AvvioPrincipale;
    s.Show();
    s.Timer1.setEnabled(true);
    return app.exec();
}
