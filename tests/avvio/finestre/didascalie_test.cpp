// Names from the configuration on the buttons, menus, tabs and frames of the
// station's own windows: a plant's, a unit's, a group's or a page's name with
// an "&" shows that "&" and gives no shortcut, whichever window holds it; a
// fixed caption of the station keeps its shortcut.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QTabBar>

#include <functional>

#include "admin/finestre/finestra_amministrazione.h"
#include "banco_stazione.h"
#include "config/ini.h"
#include "control/comandi.h"
#include "history/finestre/finestra_storico.h"
#include "history/storico.h"
#include "recipes/finestre/finestra_programmatore.h"
#include "settings/finestre/finestra_strumenti.h"
#include "trend/finestre/finestra_trend.h"
#include "trend/trend.h"
#include "views/finestre/finestra_analitico.h"
#include "views/finestre/finestra_progressivo.h"

namespace {

class DidascalieConfigurate : public BancoStazione {};

// The widgets of type W within any window of type F.
template <typename F, typename W>
QList<W*> Dentro() {
    QList<W*> trovati;
    for (QWidget* w : QApplication::allWidgets())
        if (dynamic_cast<F*>(w)) trovati << w->findChildren<W*>();
    return trovati;
}

template <typename F>
QStringList Pulsanti() {
    QStringList testi;
    for (QAbstractButton* b : Dentro<F, QAbstractButton>())
        testi << b->text() + (b->shortcut().isEmpty() ? QString() : QStringLiteral(" [shortcut]"));
    return testi;
}
template <typename F>
QStringList Cornici() {
    QStringList testi;
    for (QGroupBox* g : Dentro<F, QGroupBox>()) testi << g->title();
    return testi;
}
template <typename F>
QStringList Linguette() {
    QStringList testi;
    for (QTabBar* t : Dentro<F, QTabBar>())
        for (int i = 0; i < t->count(); ++i) testi << t->tabText(i);
    return testi;
}
template <typename F>
QStringList Azioni() {
    QStringList testi;
    for (QAction* a : Dentro<F, QAction>()) testi << a->text();
    for (QMenu* m : Dentro<F, QMenu>()) testi << m->menuAction()->text();
    return testi;
}

}  // namespace

TEST_F(DidascalieConfigurate, OgniAmpersandSiVedeENonFaScorciatoie) {
    Avvia({"No"}, [] {
        ScriviIni("Impianti", "NOME_IMPIANTO_0", "Linea <A> & B");
        ScriviIni("Impianti", "NOME_IMPIANTO_1", "&Rinvenimento");
        ScriviIni("Strumento 1", "ZONA", "Zona 1 & 2");
        ScriviIni("Analitico", "Tab_1n", "Forni & Vasche");
        ScriviIni("Parziali", "01n", "Tempra & co");
    });
    // The two chart pages take their plants' names when they open.
    EseguiComando(ComandoDellaPagina(trend()));
    EseguiComando(ComandoDellaPagina(storico()));
    Gira();

    const struct {
        const char* dove;
        std::function<QStringList()> testi;
        QString atteso;  // as Qt holds it, to draw it as written
    } casi[] = {
        {"the real-time chart's plant button", Pulsanti<FinestraTrend>, "Linea <A> && B"},
        {"the history chart's plant button", Pulsanti<VistaStorico>, "&&Rinvenimento"},
        {"the recipe editor's plant menu", Azioni<FinestraProgrammatore>, "Linea <A> && B"},
        {"the programmers' view plant frame", Cornici<FinestraProgressivo>, "&&Rinvenimento"},
        {"the analytic table's tab", Linguette<FinestraAnalitico>, "Forni && Vasche"},
        {"the settings' unit box", Pulsanti<FinestraStrumenti>, "Zona 1 && 2"},
        {"the main window's start menu", Azioni<FinestraPrincipale>, "Tempra && co"},
        // A fixed text of the station keeps the shortcut it marks.
        {"the administration's Apply", Pulsanti<FinestraAmministrazione>, "&Applica [shortcut]"},
    };
    for (const auto& c : casi) {
        const QStringList testi = c.testi();
        EXPECT_TRUE(testi.contains(c.atteso)) << c.dove << ": " << testi.join(" | ").toStdString();
    }
}
