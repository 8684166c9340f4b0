// The supervisory station.
//
// Environment:
//   SUPERVISORE_HOME       the program folder (default: the executable's folder).
//   SUPERVISORE_RISPOSTE   unattended runs: every message box and input box takes
//                          the next line of this file as its answer, and what was
//                          shown is appended to "<file>.log" beside it.
//   SUPERVISORE_ESCI_DOPO_MS  unattended runs: the program ends this many
//                          milliseconds after start-up has reached the idle main
//                          window.
#include <QApplication>
#include <QMdiArea>
#include <QTimer>

#include "shell/avvio.h"
#include "admin/finestre/finestra_amministrazione.h"
#include "admin/frm_amministrazione.h"
#include "history/finestre/finestra_storico.h"
#include "history/finestre/stampa_storico.h"
#include "history/storico.h"
#include "orders/commessa.h"
#include "orders/commess2.h"
#include "orders/finestre/finestra_commess2.h"
#include "orders/finestre/finestra_commessa.h"
#include "platform/dialoghi.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/finestre/immagini.h"
#include "platform/finestre/puntatore_qt.h"
#include "platform/finestre/stampante_qt.h"
#include "platform/finestre/suoni_qt.h"
#include "platform/stazione.h"
#include "shell/finestre/finestra_about.h"
#include "shell/finestre/finestra_attesa.h"
#include "settings/finestre/finestra_scambio.h"
#include "shell/finestre/finestra_principale.h"
#include "shell/finestre/finestra_splash.h"
#include "settings/scambio.h"
#include "shell/pulsanti.h"
#include "settings/finestre/finestra_strumenti.h"
#include "settings/strumenti.h"
#include "views/analitico.h"
#include "views/form_progressivo.h"
#include "views/form_sinottico.h"
#include "views/frm_allarmi.h"
#include "views/finestre/finestra_allarmi.h"
#include "recipes/finestre/finestra_programmatore.h"
#include "recipes/finestre/stampa_ricetta_qt.h"
#include "recipes/frm_programmer.h"
#include "views/finestre/finestra_analitico.h"
#include "views/finestre/finestra_progressivo.h"
#include "views/finestre/finestra_sinottico.h"
#include "trend/finestre/finestra_opz_trend.h"
#include "history/finestre/finestra_apri_storico.h"
#include "trend/finestre/finestra_trend.h"
#include "trend/finestre/stampa_trend.h"
#include "trend/trend.h"
#include "users/finestre/finestra_login.h"
#include "users/frm_login.h"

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

// Shows the main window; in unattended runs, arms the end once it is idle.
void AvvioPrincipale() {
    static bool fatto = false;
    MostraFinestraPrincipale();
    if (fatto) return;
    fatto = true;
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("SUPERVISORE_ESCI_DOPO_MS", &ok);
    if (ok && ms >= 0) QTimer::singleShot(ms, qApp, [] { QCoreApplication::exit(0); });
}
}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The station owns the program's state; it outlives the windows below.
    Stazione stazione;
    InstallaTraduzioniQt();
    InstallaColoriPalette();
    ImpostaSuoni(std::make_unique<SuoniQt>());
    InstallaPuntatoreQt();
    InstallaDialoghi();
    if (!CaricaSplash()) return 0;  // another copy is running

    FinestraSplash splash;
    FinestraPrincipale principale;
    FinestraAttesa attesa;
    FinestraAbout about;
    FinestraOpzTrend opzioniGrafico;
    FinestraApriStorico apriStorico;
    FinestraApriCommessa apriCommessa;
    // The pages with a view of their own, inside the main window.
    principale.AggiungiPagina(analitico(), new FinestraAnalitico);
    principale.AggiungiPagina(formSinottico(), new FinestraSinottico);
    principale.AggiungiPagina(formProgressivo(), new FinestraProgressivo);
    principale.AggiungiPagina(strumenti(), new FinestraStrumenti);
    principale.AggiungiPagina(scambio(), new FinestraScambio);
    principale.AggiungiPagina(frmAllarmi(), new FinestraAllarmi);
    principale.AggiungiPagina(FrmProgrammer(), new FinestraProgrammatore);
    principale.AggiungiPagina(trend(), new FinestraTrend);
    InstallaStampaTrend();
    InstallaStampanteQt();
    InstallaStampaRicetta();
    principale.AggiungiPagina(storico(), new VistaStorico);
    InstallaStampaStorico();
    principale.AggiungiPagina(FrmLogin(), new FinestraLogin);
    principale.AggiungiPagina(commessa(), new FinestraCommessa);
    principale.AggiungiPagina(frmAmministrazione(), new FinestraAmministrazione);
    principale.AggiungiPagina(commess2(), new FinestraCommess2);
    frmSplash& s = FrmSplash();
    s.Timer1.AlTick = AvvioPrincipale;
    s.AlTastoPremuto = AvvioPrincipale;
    s.Show();
    s.Timer1.setEnabled(true);
    return app.exec();
}
