// Names from the configuration on the buttons, menus, tabs and frames of the
// station's own windows: a plant's, a unit's, a group's or a page's name with
// an "&" shows that "&" and gives no shortcut, whichever window holds it; a
// fixed caption of the station keeps its shortcut.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTabBar>

#include <functional>

#include "admin/finestre/finestra_amministrazione.h"
#include "banco_stazione.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "control/comandi.h"
#include "history/apri_storico.h"
#include "history/finestre/finestra_storico.h"
#include "history/storico.h"
#include "platform/finestre/vista.h"
#include "recipes/file_ricetta.h"
#include "recipes/finestre/finestra_programmatore.h"
#include "recipes/frm_programmer.h"
#include "settings/finestre/finestra_strumenti.h"
#include "settings/scambio.h"
#include "shell/principale.h"
#include "trend/finestre/finestra_trend.h"
#include "trend/opz_trend.h"
#include "trend/trend.h"
#include "users/file_utenti.h"
#include "users/frm_login.h"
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

namespace {

// What Qt draws of a caption that takes a shortcut: "&&" is one "&", a single
// "&" marks the next character and is not drawn. The marked characters go to
// `segnati`.
QString TestoDisegnato(const QString& didascalia, QString* segnati = nullptr) {
    QString testo;
    for (qsizetype i = 0; i < didascalia.size(); ++i) {
        if (didascalia[i] != u'&' || i + 1 == didascalia.size()) {
            testo += didascalia[i];
        } else if (didascalia[i + 1] == u'&') {
            testo += u'&';
            ++i;
        } else if (segnati) {
            *segnati += didascalia[i + 1];
        }
    }
    return testo;
}

// Every caption of every widget of the station, each with the widget it is
// on and whether Qt takes a shortcut from it.
struct Testo {
    QString dove;
    QString testo;
    bool scorciatoia;
};
QList<Testo> TestiDelleFinestre() {
    QList<Testo> testi;
    // The widget's class within the view of the window that holds it.
    const auto nome = [](const QObject* o) {
        const QObject* finestra = o;
        while (finestra->parent() && !dynamic_cast<const VistaModello*>(finestra)) finestra = finestra->parent();
        return QString::fromLatin1(finestra->metaObject()->className()) + " > " +
               QString::fromLatin1(o->metaObject()->className());
    };
    QSet<const QAction*> azioni;
    const auto azione = [&](const QAction* a) {
        if (!azioni.contains(a)) testi << Testo{nome(a) + " (action)", a->text(), true};
        azioni.insert(a);
    };
    for (QWidget* w : QApplication::allWidgets()) {
        testi << Testo{nome(w) + " (title)", w->windowTitle(), false};
        for (const QAction* a : w->actions()) azione(a);
        for (const QAction* a : w->findChildren<QAction*>(Qt::FindDirectChildrenOnly)) azione(a);
        if (auto* g = qobject_cast<QGroupBox*>(w)) testi << Testo{nome(w), g->title(), true};
        if (auto* b = qobject_cast<QAbstractButton*>(w)) testi << Testo{nome(w), b->text(), true};
        if (auto* m = qobject_cast<QMenu*>(w)) testi << Testo{nome(w) + " (menu)", m->title(), true};
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) testi << Testo{nome(w), t->tabText(i), true};
        // A label shows its text as written unless it is another widget's shortcut.
        if (auto* l = qobject_cast<QLabel*>(w)) testi << Testo{nome(w), l->text(), l->buddy() != nullptr};
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            const QAbstractItemModel* m = v->model();
            for (int r = 0; m && r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    testi << Testo{nome(w) + " (cell)", m->data(m->index(r, c)).toString(), false};
        }
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) testi << Testo{nome(w) + " (item)", c->itemText(i), false};
    }
    return testi;
}

class DidascalieDiTutteLeFinestre : public BancoStazione {};

}  // namespace

// Every window of the station opened on a plant whose every configured name
// (plants, groups, analytic pages, channels, bit states, alarms and events,
// units, their zones and parameters, programmers, their zones, parameters and
// events) and a user's name hold "& ", then every caption of every widget
// walked. Each of those names has its "&" before a blank, and no fixed caption
// of the station or of Qt marks a blank as its shortcut (that would be
// Alt+Space): a caption that takes a shortcut and marks a blank is a name
// handed to Qt undoubled. A fixed caption's own "&File" marks a letter and
// passes. Where Qt takes no shortcut (a label without a buddy, a title, a
// table cell, a list item, a message box) the name stays as written: a
// doubled "&& " there is a name doubled once too often.
TEST_F(DidascalieDiTutteLeFinestre, NessunNomeConfiguratoPerdeLaSuaE) {
    Avvia({"No"}, [this] {
        QFile::remove(cartella_.percorso("Supervisore.INI"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(FIXTURES_DIR "/nomi_con_e/Supervisore.INI"),
                                cartella_.percorso("Supervisore.INI")));
    });
    const NomiComandiDati& c = NomiComandi();
    ASSERT_TRUE(AccodaUtente("Rossi & Figli", "Tempra99", 30));
    const auto accedi = [](const char* utente, const char* password) {
        EseguiComando(NomiComandi().ComandoUtenti);
        FrmLogin().txtUserName.setText(utente);
        FrmLogin().txtPassword.setText(password);
        FrmLogin().cmdOK_Click();
        Gira();
    };
    // The captions are walked after each stage: some are set again as the
    // station goes on (a new recipe names the units' frames anew).
    QList<Testo> testi;
    accedi("Rossi & Figli", "Tempra99");
    const QString pagine[] = {c.ComandoUtenti,      c.ComandoLotto,   c.ComandoSinottico, c.ComandoAnalitico,
                              c.ComandoProgressivo, c.ComandoRicette, c.ComandoTrend,     c.ComandoStorico,
                              c.ComandoComms,       c.ComandoAllarmi};
    for (const QString& p : pagine) {
        EseguiComando(p);
        Gira();
        testi << TestiDelleFinestre();
    }
    // Supervision on the simulated units: the live pages with their values.
    dialoghi_->risposte = {"Si", "Si", "Ok"};
    EseguiComando(c.ComandoStart);
    ASSERT_TRUE(AttendiUnaPassata());
    for (const QString& p : {c.ComandoSinottico, c.ComandoAnalitico, c.ComandoProgressivo, c.ComandoTrend}) {
        EseguiComando(p);
        Gira();
        testi << TestiDelleFinestre();
    }
    EseguiComando(c.ComandoStop);
    ASSERT_TRUE(Attendi([] { return !StatoEsecuzione().SupervisioneAttiva; }));
    // The recipe editor with a new recipe of plant 1 and the plant-4 programmer choice.
    EseguiComando(c.ComandoRicette);
    FrmProgrammer().MenuImpianto_Click(1);
    MenuNuovaR_Click(1);
    Gira();
    testi << TestiDelleFinestre();
    FrmProgrammer().MenuImpianto_Click(4);
    MenuNuovaR_Click(4);
    Gira();
    testi << TestiDelleFinestre();
    FrmProgrammer().Opt_QualeProg(1).setValue(1);
    FrmProgrammer().Cmd_OK_Sel_Click();
    Gira();
    testi << TestiDelleFinestre();
    // The boxes in front.
    EseguiComando(c.ComandoTrend);
    MostraOpzioniGrafico(QStringLiteral("Trend"), trend().grfGrafico);
    Gira();
    FrmOpzTrend().Hide();
    FrmApriStorico().Show();
    Gira();
    FrmApriStorico().Hide();
    FrmApriCommessa().Show();
    Gira();
    FrmApriCommessa().Hide();
    scambio().Show();
    Gira();
    MostraAbout();
    Gira();
    testi << TestiDelleFinestre();
    // The configuration, for the service user.
    accedi("Service", "Tr4ck9x");
    EseguiComando(c.ComandoAmministrazione);
    Gira();
    testi << TestiDelleFinestre();

    QStringList senzaE, doppie;
    for (const Testo& t : testi) {
        QString segnati;
        const QString disegnato = t.scorciatoia ? TestoDisegnato(t.testo, &segnati) : t.testo;
        if (segnati.contains(u' ')) senzaE << t.dove + ": " + t.testo;
        if (disegnato.contains(QStringLiteral("&& "))) doppie << t.dove + ": " + t.testo;
    }
    for (const auto& m : dialoghi_->mostrati)
        if (m.titolo.contains(QStringLiteral("&& ")) || m.testo.contains(QStringLiteral("&& ")))
            doppie << "message box: " + m.titolo + ": " + m.testo;
    senzaE.removeDuplicates();
    doppie.removeDuplicates();
    EXPECT_TRUE(senzaE.isEmpty()) << senzaE.join("\n").toStdString();
    EXPECT_TRUE(doppie.isEmpty()) << doppie.join("\n").toStdString();

    // The walk saw the names where the windows show them.
    QStringList disegnati;
    for (const Testo& t : testi) disegnati << (t.scorciatoia ? TestoDisegnato(t.testo) : t.testo);
    const QString tutti = disegnati.join(u'\n');
    for (const char* nome : {"Forno & tempra", "Linea & programmatori", "Gruppo & tempra", "Forni & vasche",
                             "Temperatura & zona 1", "ZONA & 1", "Zona & 1", "Programmatore & tempra", "Linea & 4",
                             "LINEA & 4", "Set & point", "Gas & aria", "Rossi & Figli"})
        EXPECT_TRUE(tutti.contains(QString::fromUtf8(nome))) << nome;
}
