#include "shell/finestre/finestre_stazione.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWindow>

#include <initializer_list>

#include "admin/finestre/finestra_amministrazione.h"
#include "admin/frm_amministrazione.h"
#include "history/finestre/finestra_apri_storico.h"
#include "history/finestre/finestra_storico.h"
#include "history/finestre/stampa_storico.h"
#include "history/storico.h"
#include "orders/commess2.h"
#include "orders/commessa.h"
#include "orders/finestre/finestra_commess2.h"
#include "orders/finestre/finestra_commessa.h"
#include "platform/finestre/stampante_qt.h"
#include "recipes/finestre/finestra_programmatore.h"
#include "recipes/finestre/stampa_ricetta_qt.h"
#include "recipes/frm_programmer.h"
#include "settings/finestre/finestra_scambio.h"
#include "settings/finestre/finestra_strumenti.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/finestre/finestra_about.h"
#include "shell/finestre/finestra_attesa.h"
#include "shell/finestre/finestra_principale.h"
#include "shell/finestre/finestra_splash.h"
#include "trend/finestre/finestra_opz_trend.h"
#include "trend/finestre/finestra_trend.h"
#include "trend/finestre/stampa_trend.h"
#include "trend/trend.h"
#include "users/finestre/finestra_login.h"
#include "users/frm_login.h"
#include "views/analitico.h"
#include "views/finestre/finestra_allarmi.h"
#include "views/finestre/finestra_analitico.h"
#include "views/finestre/finestra_progressivo.h"
#include "views/finestre/finestra_sinottico.h"
#include "views/form_progressivo.h"
#include "views/form_sinottico.h"
#include "views/frm_allarmi.h"

struct FinestreStazione::Parti {
    FinestraSplash splash;
    FinestraPrincipale principale;
    FinestraAttesa attesa;
    FinestraAbout about;
    FinestraOpzTrend opzioniGrafico;
    FinestraApriStorico apriStorico;
    FinestraApriCommessa apriCommessa;
};

namespace {
// A box that disables the main window while it shows is owned by it (its
// transient window on the desktop): the desktop keeps it in front of the main
// window and gives it no task-bar entry and no minimise or maximise button, so
// that it can never be put out of sight while the main window waits for it.
// Owned, not a child: a child window would be disabled with the main window.
void Possiedi(QWidget& box, QWidget& proprietario) {
    proprietario.winId();
    box.winId();
    box.windowHandle()->setTransientParent(proprietario.windowHandle());
}
}  // namespace

FinestreStazione::FinestreStazione() : parti_(std::make_unique<Parti>()) {
    FinestraPrincipale& principale = parti_->principale;
    for (QWidget* box : std::initializer_list<QWidget*>{&parti_->about, &parti_->opzioniGrafico, &parti_->apriStorico,
                                                        &parti_->apriCommessa})
        Possiedi(*box, principale);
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
}

FinestreStazione::~FinestreStazione() = default;

FinestraPrincipale& FinestreStazione::Principale() { return parti_->principale; }

QString InstallaCarattere() {
    // Faces whose widths stay within those of the 8-point face the windows
    // were laid out for (the caption test measures them at scales 1 and 2).
    static const char* const candidati[] = {"Liberation Sans", "Arial", "Nimbus Sans", "Helvetica"};
    const QStringList installati = QFontDatabase::families();
    for (const char* nome : candidati) {
        if (!installati.contains(QLatin1String(nome), Qt::CaseInsensitive)) continue;
        QFont f{QString::fromLatin1(nome)};
        f.setPointSizeF(8);
        QApplication::setFont(f);
        return QFontInfo(f).family();
    }
    return QFontInfo(QApplication::font()).family();
}
