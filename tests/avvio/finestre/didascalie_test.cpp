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
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "admin/finestre/finestra_amministrazione.h"
#include "admin/frm_amministrazione.h"
#include "banco_stazione.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "control/comandi.h"
#include "history/apri_storico.h"
#include "history/finestre/finestra_apri_storico.h"
#include "history/finestre/finestra_storico.h"
#include "history/storico.h"
#include "orders/commess2.h"
#include "orders/finestre/finestra_commess2.h"
#include "orders/finestre/finestra_commessa.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/finestre/vista.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "recipes/file_ricetta.h"
#include "recipes/finestre/finestra_programmatore.h"
#include "recipes/frm_programmer.h"
#include "settings/file_tracce.h"
#include "settings/finestre/finestra_scambio.h"
#include "settings/finestre/finestra_strumenti.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/finestre/finestra_about.h"
#include "shell/frm_about.h"
#include "shell/principale.h"
#include "trend/finestre/finestra_opz_trend.h"
#include "trend/finestre/finestra_trend.h"
#include "trend/opz_trend.h"
#include "trend/trend.h"
#include "users/file_utenti.h"
#include "users/frm_login.h"
#include "views/finestre/finestra_allarmi.h"
#include "views/finestre/finestra_analitico.h"
#include "views/finestre/finestra_progressivo.h"
#include "views/form_progressivo.h"

namespace didascalie_test {
namespace {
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
    Attendi([] {
        return Pulsanti<FinestraTrend>().contains("Linea <A> && B") && Pulsanti<VistaStorico>().contains("&&Rinvenimento");
    });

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

// Every caption of every widget of the station, its tooltip, and every text
// box's text, each with the widget it is on and whether Qt takes a shortcut
// from it; a label on show with the format it draws its text in.
struct Testo {
    QString dove;
    QString testo;
    bool scorciatoia;
    std::optional<Qt::TextFormat> formato = std::nullopt;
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
        testi << Testo{nome(w) + " (tooltip)", w->toolTip(), false};
        for (const QAction* a : w->actions()) azione(a);
        for (const QAction* a : w->findChildren<QAction*>(Qt::FindDirectChildrenOnly)) azione(a);
        if (auto* g = qobject_cast<QGroupBox*>(w)) testi << Testo{nome(w), g->title(), true};
        if (auto* b = qobject_cast<QAbstractButton*>(w)) testi << Testo{nome(w), b->text(), true};
        if (auto* m = qobject_cast<QMenu*>(w)) testi << Testo{nome(w) + " (menu)", m->title(), true};
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) testi << Testo{nome(w), t->tabText(i), true};
        // A label shows its text as written unless it is another widget's shortcut.
        if (auto* l = qobject_cast<QLabel*>(w))
            testi << Testo{nome(w), l->text(), l->buddy() != nullptr,
                           l->isVisible() ? std::optional(l->textFormat()) : std::nullopt};
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            const QAbstractItemModel* m = v->model();
            for (int r = 0; m && r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    testi << Testo{nome(w) + " (cell)", m->data(m->index(r, c)).toString(), false};
        }
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) testi << Testo{nome(w) + " (item)", c->itemText(i), false};
        if (auto* e = qobject_cast<QLineEdit*>(w)) testi << Testo{nome(w), e->text(), false};
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) testi << Testo{nome(w), e->toPlainText(), false};
    }
    return testi;
}

// A name the walk must see: on the widgets `dove` names (a window's view and
// the widget's class; empty: anywhere), as Qt draws it.
struct Nome {
    const char* dove;
    const char* nome;
};
bool Visto(const QList<Testo>& testi, const Nome& n) {
    for (const Testo& t : testi)
        if (t.dove.startsWith(QString::fromUtf8(n.dove)) &&
            (t.scorciatoia ? TestoDisegnato(t.testo) : t.testo).contains(QString::fromUtf8(n.nome)))
            return true;
    return false;
}

// The walk once the names a step brings show where the check at the end
// looks for them. A name that never shows is that check's to report: the
// walk is then the last one made.
QList<Testo> TestiCon(std::initializer_list<Nome> nomi) {
    QList<Testo> testi;
    Attendi([&] {
        testi = TestiDelleFinestre();
        return std::all_of(nomi.begin(), nomi.end(), [&](const Nome& n) { return Visto(testi, n); });
    });
    return testi;
}

// The view of type F (null: none).
template <typename F>
F* Vista() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* v = dynamic_cast<F*>(w)) return v;
    return nullptr;
}

// Waits for the box of view F shown.
template <typename F>
bool Mostrata() {
    return Attendi([] {
        F* v = Vista<F>();
        return v && v->isVisible();
    });
}

// Waits for the box of view F shown and active, as the operator finds it
// before a click on it.
template <typename F>
bool Attiva() {
    return Attendi([] {
        F* v = Vista<F>();
        return v && v->isVisible() && v->isActiveWindow();
    });
}

// Waits for a widget of type W in a window of type F for which `scelto`
// holds, and hands it over (null: none came).
template <typename F, typename W>
W* Atteso(const std::function<bool(W*)>& scelto) {
    W* trovato = nullptr;
    Attendi([&] {
        for (W* w : Dentro<F, W>())
            if (scelto(w)) trovato = w;
        return trovato != nullptr;
    });
    return trovato;
}

// The list box of a model's control in the window of type F (null: none).
template <typename F>
QComboBox* Selettore(const Controllo& controllo) {
    F* v = Vista<F>();
    return v ? qobject_cast<QComboBox*>(v->Widget(controllo)) : nullptr;
}

// Picks an entry of an enabled list box as the operator does: the box shows
// it and reports the pick. False when the box or the entry is not there.
bool Scegli(QComboBox* lista, const QString& voce) {
    const int i = lista && lista->isEnabled() ? lista->findText(voce) : -1;
    if (i < 0) return false;
    lista->setCurrentIndex(i);
    emit lista->activated(i);
    return true;
}

class DidascalieDiTutteLeFinestre : public BancoStazione {
protected:
    // Waits for the page of a command in front: its sub-window and its view shown.
    bool PaginaMostrata(const QString& comando) {
        return Attendi([&] {
            for (QMdiSubWindow* s : Principale().AreaPagine()->subWindowList()) {
                const auto* v = dynamic_cast<const VistaModello*>(s->widget());
                if (v && s->isVisible() && s->widget()->isVisible() && ComandoDellaPagina(v->Modello()) == comando)
                    return true;
            }
            return false;
        });
    }

    // Every window of the station opened and walked, stage by stage, on the
    // plant of tests/fixtures/nomi_con_e: what each stage shows goes to testi.
    void PercorriOgniFinestra(QList<Testo>& testi);
};

}  // namespace

void DidascalieDiTutteLeFinestre::PercorriOgniFinestra(QList<Testo>& testi) {
    Avvia({"No"}, [this] {
        QFile::remove(cartella_.percorso("Supervisore.INI"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(FIXTURES_DIR "/nomi_con_e/Supervisore.INI"),
                                cartella_.percorso("Supervisore.INI")));
        // A day recorded under the plant's names, one channel under the name
        // it had then, with an alarm in its journal.
        QByteArray giorno = CodificaIntestazione({"Temperatura & zona 1", "Temperatura & zona 2", "Set & point registrato"});
        for (int m = 0; m < 10; ++m)
            giorno += CodificaCampione(DataOle(QDateTime(QDate(2026, 12, 5), QTime(8, m))), {850, 845, 860}, 3);
        cartella_.scrivi("Recording/261205.trk", giorno);
        cartella_.scrivi("Events/261205.EVN", "101112 - 05/12/26 08:05:00: Attivazione allarme: Sovratemperatura & zona 1\r\n");
    });
    const NomiComandiDati& c = NomiComandi();
    ASSERT_TRUE(AccodaUtente("Rossi & Figli", "Tempra99", 30));
    const auto accedi = [this](const char* utente, const char* password) {
        EseguiComando(NomiComandi().ComandoUtenti);
        FrmLogin().txtUserName.setText(utente);
        FrmLogin().txtPassword.setText(password);
        FrmLogin().cmdOK_Click();
        // The status bar names the user (a name shown otherwise is for the
        // checks at the end to report).
        Attendi([this, utente] {
            for (const QLabel* l : Principale().statusBar()->findChildren<QLabel*>())
                if (l->text().contains(QString::fromUtf8(utente))) return true;
            return false;
        });
    };
    // The captions are walked after each stage: some are set again as the
    // station goes on (a new recipe names the units' frames anew).
    accedi("Rossi & Figli", "Tempra99");
    const QString pagine[] = {c.ComandoUtenti,      c.ComandoLotto,   c.ComandoSinottico, c.ComandoAnalitico,
                              c.ComandoProgressivo, c.ComandoRicette, c.ComandoTrend,     c.ComandoStorico,
                              c.ComandoComms,       c.ComandoAllarmi};
    for (const QString& p : pagine) {
        EseguiComando(p);
        ASSERT_TRUE(PaginaMostrata(p)) << p.toStdString();
        testi << TestiDelleFinestre();
    }
    // The two-step order page: the hardening step's plant comes chosen from
    // the configuration, the tempering step's is picked from its list as the
    // operator picks it. Each chosen plant then names an archive option and a
    // list's header, which name no plant before.
    EseguiComando(c.ComandoLotto);
    ASSERT_TRUE(PaginaMostrata(c.ComandoLotto));
    ASSERT_TRUE(Scegli(Selettore<FinestraCommess2>(commess2().Cmb_MacchinaR), "Forno & rinvenimento"));
    ASSERT_TRUE(Attendi([] {
        for (const QLabel* l : Dentro<FinestraCommess2, QLabel>())
            if (l->text().endsWith(QStringLiteral(" Forno & rinvenimento"))) return true;
        return false;
    }));
    testi << TestiDelleFinestre();
    // The open order L2612C started in the hardening step and closed there,
    // as the operator moves it on: its phase file names the hardening step's
    // plant.
    Commess2& c2 = commess2();
    FinestraCommess2* ordini = Vista<FinestraCommess2>();
    const auto sposta = [ordini](Elenco& da, Pulsante& comando, Elenco& a) {
        auto* lista = qobject_cast<QListWidget*>(ordini->Widget(da));
        const QList<QListWidgetItem*> voce =
            lista ? lista->findItems(QStringLiteral("L2612C"), Qt::MatchStartsWith) : QList<QListWidgetItem*>();
        if (voce.isEmpty()) return false;
        lista->setCurrentItem(voce[0]);
        qobject_cast<QPushButton*>(ordini->Widget(comando))->click();
        auto* arrivo = qobject_cast<QListWidget*>(ordini->Widget(a));
        return Attendi([arrivo] { return !arrivo->findItems(QStringLiteral("L2612C"), Qt::MatchStartsWith).isEmpty(); });
    };
    ASSERT_TRUE(sposta(c2.Lst_CDF, c2.Cmd_ApriBonifica, c2.Lst_Bonifica));
    ASSERT_TRUE(sposta(c2.Lst_Bonifica, c2.Cmd_ChiudiBonifica, c2.Lst_Parcheggio));
    // The programmers' view: a plant's program selection, opened by its
    // button, is headed by that plant's name.
    EseguiComando(c.ComandoProgressivo);
    ASSERT_TRUE(PaginaMostrata(c.ComandoProgressivo));
    QPushButton* seleziona = Atteso<FinestraProgressivo, QPushButton>(
        [](QPushButton* b) { return b->objectName() == QLatin1String("Cmd_InviaProgramma0") && b->isEnabled(); });
    ASSERT_TRUE(seleziona);
    seleziona->click();
    ASSERT_TRUE(Attendi([] {
        for (const QGroupBox* g : Dentro<FinestraProgressivo, QGroupBox>())
            if (g->objectName() == QLatin1String("Frm_Programmi")) return !g->isHidden();
        return false;
    }));
    testi << TestiDelleFinestre();
    formProgressivo().Cmd_Annulla_Click();
    // A group of units made in the settings, named by the operator: it joins
    // the main window's start menu.
    EseguiComando(c.ComandoComms);
    ASSERT_TRUE(PaginaMostrata(c.ComandoComms));
    QPushButton* gruppi = Atteso<FinestraStrumenti, QPushButton>(
        [](QPushButton* b) { return b->text() == strumenti().Cmd_GestisciParziali.Caption && b->isEnabled(); });
    ASSERT_TRUE(gruppi);
    dialoghi_->risposte = {"Si", "Gruppo & nuovo", "Ok"};
    gruppi->click();
    ASSERT_TRUE(dialoghi_->risposte.isEmpty());
    // An alarm's message renamed by the operator in the alarms page.
    EseguiComando(c.ComandoAllarmi);
    ASSERT_TRUE(PaginaMostrata(c.ComandoAllarmi));
    QListWidget* messaggi = Atteso<FinestraAllarmi, QListWidget>([](QListWidget* l) {
        return l->objectName() == QLatin1String("messaggi3") &&
               !l->findItems(QStringLiteral("Sovratemperatura & zona 2"), Qt::MatchExactly).isEmpty();
    });
    ASSERT_TRUE(messaggi);
    const QList<QListWidgetItem*> allarme = messaggi->findItems(QStringLiteral("Sovratemperatura & zona 2"), Qt::MatchExactly);
    ASSERT_EQ(allarme.size(), 1);
    messaggi->setCurrentItem(allarme[0]);
    dialoghi_->risposte = {"Sovratemperatura & forno"};
    emit messaggi->itemDoubleClicked(allarme[0]);
    ASSERT_TRUE(dialoghi_->risposte.isEmpty());
    ASSERT_TRUE(Attendi([messaggi] { return !messaggi->findItems(QStringLiteral("forno"), Qt::MatchEndsWith).isEmpty(); }));
    testi << TestiDelleFinestre();
    // Supervision on the simulated units: the live pages with their values.
    dialoghi_->risposte = {"Si", "Si", "Ok"};
    EseguiComando(c.ComandoStart);
    ASSERT_TRUE(AttendiUnaPassata());
    for (const QString& p : {c.ComandoSinottico, c.ComandoAnalitico, c.ComandoProgressivo, c.ComandoTrend}) {
        EseguiComando(p);
        ASSERT_TRUE(PaginaMostrata(p)) << p.toStdString();
        testi << TestiDelleFinestre();
    }
    EseguiComando(c.ComandoStop);
    ASSERT_TRUE(Attendi([] { return !StatoEsecuzione().SupervisioneAttiva; }));
    // The recipe editor with a new recipe of plant 1 and the plant-4 programmer choice.
    EseguiComando(c.ComandoRicette);
    ASSERT_TRUE(PaginaMostrata(c.ComandoRicette));
    FrmProgrammer().MenuImpianto_Click(1);
    MenuNuovaR_Click(1);
    testi << TestiCon({{"FinestraProgrammatore > QGroupBox", "PROGRAMMATORE & TEMPRA"},
                       {"FinestraPrincipale > QLabel", "Forno & rinvenimento"}});
    // Plant 4's recipe asks first which programmer it is for.
    FrmProgrammer().MenuImpianto_Click(4);
    MenuNuovaR_Click(4);
    const QGroupBox* sceltaProgrammatore = Atteso<FinestraProgrammatore, QGroupBox>(
        [](QGroupBox* g) { return g->title() == FrmProgrammer().Frm_SelProg(1).Caption && g->isVisible(); });
    ASSERT_TRUE(sceltaProgrammatore);
    testi << TestiDelleFinestre();
    FrmProgrammer().Opt_QualeProg(1).setValue(1);
    FrmProgrammer().Cmd_OK_Sel_Click();
    testi << TestiCon({{"FinestraProgrammatore > QGroupBox", "LINEA & 4"},
                       {"FinestraProgrammatore > QLabel", "RAMPA & SALITA"},
                       {"FinestraProgrammatore > QLabel", "Vuoto & gas"},
                       {"FinestraProgrammatore > QLabel (tooltip)", "Vuoto & gas"},
                       {"FinestraPrincipale > QLabel", "Linea & 4"}});
    // The boxes in front.
    EseguiComando(c.ComandoTrend);
    ASSERT_TRUE(PaginaMostrata(c.ComandoTrend));
    MostraOpzioniGrafico(QStringLiteral("Trend"), trend().grfGrafico);
    ASSERT_TRUE(Mostrata<FinestraOpzTrend>());
    FrmOpzTrend().Hide();
    FrmApriStorico().Show();
    ASSERT_TRUE(Mostrata<FinestraApriStorico>());
    FrmApriStorico().Hide();
    FrmApriCommessa().Show();
    ASSERT_TRUE(Attiva<FinestraApriCommessa>());
    FrmApriCommessa().Hide();
    scambio().Show();
    ASSERT_TRUE(Mostrata<FinestraScambio>());
    MostraAbout();
    ASSERT_TRUE(Mostrata<FinestraAbout>());
    testi << TestiDelleFinestre();
    frmAbout().Chiudi();
    // The recorded day opened from the history's box as the operator opens
    // it: the legend, the cursor read-out and the chart options name its
    // channels as recorded, its journal its alarm.
    EseguiComando(c.ComandoStorico);
    ASSERT_TRUE(PaginaMostrata(c.ComandoStorico));
    storico().tbStorico_ButtonClick(Storico::APRI_PERIODO);
    ASSERT_TRUE(Mostrata<FinestraApriStorico>());
    QListWidget* giorni = Atteso<FinestraApriStorico, QListWidget>([](QListWidget* l) {
        return !l->findItems(QStringLiteral("261205.trk"), Qt::MatchFixedString).isEmpty();
    });
    ASSERT_TRUE(giorni);
    const QList<QListWidgetItem*> giorno = giorni->findItems(QStringLiteral("261205.trk"), Qt::MatchFixedString);
    ASSERT_EQ(giorno.size(), 1);
    giorno[0]->setSelected(true);
    QPushButton* apri = nullptr;
    for (QPushButton* b : giorni->parentWidget()->findChildren<QPushButton*>())
        if (b->text() == FrmApriStorico().cmdTasti(2).Caption) apri = b;
    ASSERT_TRUE(apri);
    apri->click();
    const auto legenda = [] {
        for (const QLabel* l : Dentro<VistaStorico, QLabel>())
            if (l->text() == QLatin1String("Set & point registrato")) return true;
        return false;
    };
    ASSERT_TRUE(Attendi(legenda));
    storico().tbStorico_ButtonClick(Storico::OPZIONI);
    ASSERT_TRUE(Mostrata<FinestraOpzTrend>());
    testi << TestiCon({{"FinestraOpzTrend > QLabel", "Set & point registrato"},
                       {"VistaStorico > QListView (cell)", "Sovratemperatura & zona 1"}});
    FrmOpzTrend().QueryUnload();
    // The order closed in the hardening step, opened from the history's box
    // (an order opens over the days it ran, recorded: today's recording
    // here): the notes name its plant.
    cartella_.scrivi("Recording/" + Adesso().date().toString(QStringLiteral("yyMMdd")) + ".trk",
                     CodificaIntestazione({"Temperatura & zona 1"}) + CodificaCampione(DataOle(Adesso()), {850}, 1));
    storico().tbStorico_ButtonClick(Storico::APRI_COMMESSA);
    ASSERT_TRUE(Attiva<FinestraApriCommessa>());
    QListWidget* fasi = Atteso<FinestraApriCommessa, QListWidget>([](QListWidget* l) {
        return !l->findItems(QStringLiteral("L2612C"), Qt::MatchStartsWith).isEmpty();
    });
    ASSERT_TRUE(fasi);
    const QList<QListWidgetItem*> fase = fasi->findItems(QStringLiteral("L2612C"), Qt::MatchStartsWith);
    ASSERT_EQ(fase.size(), 1);
    fasi->setCurrentItem(fase[0]);
    QPushButton* apriFase = nullptr;
    for (QPushButton* b : Dentro<FinestraApriCommessa, QPushButton>())
        if (b->text() == FrmApriCommessa().Cmd_Apri.Caption) apriFase = b;
    ASSERT_TRUE(apriFase);
    apriFase->click();
    ASSERT_TRUE(Attendi([] {
        for (const QLabel* l : Dentro<VistaStorico, QLabel>())
            if (l->text().startsWith(QStringLiteral("L2612C"))) return true;
        return false;
    }));
    testi << TestiDelleFinestre();
    // The configuration, for the service user.
    accedi("Service", "Tr4ck9x");
    EseguiComando(c.ComandoAmministrazione);
    ASSERT_TRUE(PaginaMostrata(c.ComandoAmministrazione));
    testi << TestiDelleFinestre();
    // A programmer, a unit, and on the recipe page plant 0 (its list's last
    // entry) and its first unit, each picked from its list: their zones,
    // events, parameter lines and recipe parameter lines fill the boxes.
    Frm_Amministrazione& am = frmAmministrazione();
    ASSERT_TRUE(Scegli(Selettore<FinestraAmministrazione>(am.Cmd_Numero_Prog), am.Cmd_Numero_Prog.List(1)));
    ASSERT_TRUE(Scegli(Selettore<FinestraAmministrazione>(am.Cmd_Numero_Strum), am.Cmd_Numero_Strum.List(1)));
    ASSERT_TRUE(Scegli(Selettore<FinestraAmministrazione>(am.Cmb_Impianto), am.Cmb_Impianto.List(5)));
    // The plant's units fill the recipe page's list, which takes a pick once enabled.
    ASSERT_TRUE(Attendi([&am] {
        const QComboBox* unita = Selettore<FinestraAmministrazione>(am.Cmb_Strumento_Ricetta);
        return unita->isEnabled() && unita->findText(QStringLiteral("INSTR 1")) >= 0;
    }));
    ASSERT_TRUE(Scegli(Selettore<FinestraAmministrazione>(am.Cmb_Strumento_Ricetta), "INSTR 1"));
    ASSERT_TRUE(Attendi([&am] {
        for (const Etichetta* e : {&am.Txt_Prog(0), &am.Txt_Strum(0), &am.Txt_Par_Ric(0)}) {
            const auto* casella = qobject_cast<QLineEdit*>(Vista<FinestraAmministrazione>()->Widget(*e));
            if (!casella || casella->text().isEmpty()) return false;
        }
        return true;
    }));
    testi << TestiDelleFinestre();
}

// Every window of the station opened on a plant whose every configured name
// (plants, groups, analytic pages, channels, bit states, alarms and events,
// units, their zones and parameters, programmers, their zones, parameters and
// events) and a user's name hold "& ", then every caption of every widget
// walked. Each of those names has its "&" before a blank, and no fixed caption
// of the station or of Qt marks a blank as its shortcut (that would be
// Alt+Space): a caption that takes a shortcut and marks a blank is a name
// handed to Qt undoubled. A fixed caption's own "&File" marks a letter and
// passes. Where Qt takes no shortcut (a label without a buddy, a title, a
// tooltip, a table cell, a list item, a text box, a message box) the name
// stays as written: a doubled "&& " there is a name doubled once too often.
TEST_F(DidascalieDiTutteLeFinestre, NessunNomeConfiguratoPerdeLaSuaE) {
    QList<Testo> testi;
    PercorriOgniFinestra(testi);
    if (HasFatalFailure()) return;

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

    // The walk saw the names where the windows show them: anywhere, or on
    // the widgets named (a window's view and the widget's class), where a
    // name shows only after a choice.
    const Nome visti[] = {
        {"", "Forno & tempra"},
        {"", "Linea & programmatori"},
        {"", "Gruppo & tempra"},
        {"", "Forni & vasche"},
        {"", "Temperatura & zona 1"},
        {"", "Zona & 1"},
        {"", "Programmatore & tempra"},
        {"", "Linea & 4"},
        {"", "Set & point"},
        // The user logged in, on the status bar and in the journal.
        {"FinestraPrincipale > QLabel", "Rossi & Figli"},
        {"FinestraSinottico > QListView (cell)", "Rossi & Figli"},
        // The plants chosen for the two order steps.
        {"FinestraCommess2 > QRadioButton", "Forno & tempra"},
        {"FinestraCommess2 > QRadioButton", "Forno & rinvenimento"},
        {"FinestraCommess2 > QLabel", "Forno & tempra"},
        {"FinestraCommess2 > QLabel", "Forno & rinvenimento"},
        // The plant whose program selection is open.
        {"FinestraProgressivo > QLabel", "Forno & rinvenimento"},
        // The recipe editor's plant chosen: its units' and its programmer's
        // frames, the units' parameters, the programmer's events, the plant
        // on the status bar; for plant 4,
        // the programmers to choose from and the one chosen.
        {"FinestraProgrammatore > QGroupBox", "ZONA & 1"},
        {"FinestraProgrammatore > QGroupBox", "PROGRAMMATORE & TEMPRA"},
        {"FinestraProgrammatore > QLabel", "SET & POINT RICETTA"},
        {"FinestraProgrammatore > QLabel", "Gas & aria"},
        {"FinestraPrincipale > QLabel", "Forno & rinvenimento"},
        {"FinestraProgrammatore > QRadioButton", "Linea & 4"},
        {"FinestraProgrammatore > QGroupBox", "LINEA & 4"},
        {"FinestraProgrammatore > QLabel", "Vuoto & gas"},
        {"FinestraProgrammatore > QLabel (tooltip)", "Vuoto & gas"},
        {"FinestraProgrammatore > QLabel", "RAMPA & SALITA"},
        {"FinestraPrincipale > QLabel", "Linea & 4"},
        // The group made in the settings; the alarm's message renamed.
        {"FinestraPrincipale > QAction (action)", "Gruppo & nuovo"},
        {"FinestraAllarmi > QListWidget (cell)", "Sovratemperatura & forno"},
        // The programmer, the unit and the recipe page's unit picked in the
        // configuration.
        {"FinestraAmministrazione > QLineEdit", "Programmatore & tempra"},
        {"FinestraAmministrazione > QLineEdit", "Gas & aria"},
        {"FinestraAmministrazione > QLineEdit", "Zona & 1"},
        {"FinestraAmministrazione > QLineEdit", "Temperatura & valore"},
        {"FinestraAmministrazione > QLineEdit", "Sovratemperatura & zona 1"},
        {"FinestraAmministrazione > QLineEdit", "Set & point ricetta"},
        // The recorded day opened in the history.
        {"VistaStorico > QLabel", "Set & point registrato"},
        {"VistaStorico > QListView (cell)", "Sovratemperatura & zona 1"},
        {"FinestraOpzTrend > QLabel", "Set & point registrato"},
        // The order of the hardening step opened in the history.
        {"VistaStorico > QPlainTextEdit", "Forno & tempra"},
    };
    for (const Nome& v : visti) EXPECT_TRUE(Visto(testi, v)) << v.nome << (*v.dove ? " on " : "") << v.dove;
}

namespace {

// A label as it draws its text.
struct Disegno {
    QString testo;
    Qt::TextFormat formato = Qt::AutoText;
    QStringList righe;  // its lines, as a plain label breaks them
    int alto = 0;       // the height it asks for
    int riga = 0;       // a line's height in its font
};
Disegno DisegnoDi(const QLabel* l) {
    return {l->text(), l->textFormat(), l->text().split(u'\n'), l->sizeHint().height(),
            l->fontMetrics().lineSpacing()};
}

// The boxes the station shows one after another (real ones, modal), each
// handled by the next step as soon as it is up; a box beyond the steps is
// closed, its title kept.
class Scatole {
public:
    explicit Scatole(std::vector<std::function<void(QDialog*)>> passi) : passi_(std::move(passi)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box || box == ultima_ || !box->isVisible()) return;
            ultima_ = box;
            if (passi_.empty()) {
                inattese_ << box->windowTitle();
                box->done(0);
                return;
            }
            const auto passo = passi_.front();
            passi_.erase(passi_.begin());
            passo(box);
        });
        timer_.start(10);
    }
    // Every step taken, and no other box.
    QString Esito() const {
        return QStringLiteral("%1 steps left, boxes beyond them: %2").arg(passi_.size()).arg(inattese_.join(", "));
    }
    bool Finite() const { return passi_.empty() && inattese_.isEmpty(); }

private:
    std::vector<std::function<void(QDialog*)>> passi_;
    QStringList inattese_;
    QPointer<QDialog> ultima_;
    QTimer timer_;
};

}  // namespace

// Names a user chose, each looking like markup, shown by the station's own
// boxes and status bar: a two-step order's name in the message that refuses
// it, a programmer's unit in the two-line prompt of the set-point box, a
// plant's name in the status bar's panel of the recipe being edited. Each is
// drawn as typed, as plain text: the message's own "< >" stay, the prompt
// keeps its two lines.
TEST_F(DidascalieDiTutteLeFinestre, UnNomeCheSembraMarcaturaSiVedeComeScritto) {
    const QString impianto = QStringLiteral("<i>Forno</i> di <b>rinvenimento</b>");
    const QString unita = QStringLiteral("<b>\u00B0C</b>");
    Avvia({"No"}, [&] {
        ScriviIni("Impianti", "NOME_IMPIANTO_1", impianto);
        for (const char* p : {"Programmatore 1", "Programmatore 2", "Programmatore 3"}) ScriviIni(p, "MeasUnit", unita);
    });
    Accedi("Service", "Tr4ck9x");
    const NomiComandiDati& c = NomiComandi();
    ImpostaDialoghi(std::make_unique<DialoghiQt>());

    // A new order typed into its box, which the station refuses as a file name.
    EseguiComando(c.ComandoLotto);
    ASSERT_TRUE(PaginaMostrata(c.ComandoLotto));
    auto* nuova = qobject_cast<QPushButton*>(Vista<FinestraCommess2>()->Widget(commess2().Cmd_Nuova));
    ASSERT_TRUE(nuova && nuova->isEnabled());
    Disegno messaggio;
    {
        Scatole ordine({[](QDialog* box) {
                            auto* d = qobject_cast<QInputDialog*>(box);
                            ASSERT_TRUE(d);
                            d->setTextValue(QStringLiteral("<b>x</b><i>y"));
                            d->accept();
                        },
                        [&messaggio](QDialog* box) {
                            if (const auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                                messaggio = DisegnoDi(l);
                            // Its picture where SUPERVISORE_FOTO names a folder.
                            if (const QString foto = qEnvironmentVariable("SUPERVISORE_FOTO"); !foto.isEmpty())
                                box->grab().save(foto + "/nome_ordine_come_scritto.png");
                            box->done(0);
                        }});
        nuova->click();
        EXPECT_TRUE(ordine.Finite()) << ordine.Esito().toStdString();
    }
    // The order's name as the station keeps it, upper case.
    EXPECT_TRUE(messaggio.testo.contains(QStringLiteral("\"<B>X</B><I>Y\""))) << messaggio.testo.toStdString();
    EXPECT_TRUE(messaggio.testo.contains(QStringLiteral(" < > "))) << messaggio.testo.toStdString();
    EXPECT_EQ(messaggio.formato, Qt::PlainText);

    // A new recipe of the plant: its name on the status bar.
    EseguiComando(c.ComandoRicette);
    ASSERT_TRUE(PaginaMostrata(c.ComandoRicette));
    {
        Scatole nessuna({});
        FrmProgrammer().MenuImpianto_Click(1);
        MenuNuovaR_Click(1);
        EXPECT_TRUE(nessuna.Finite()) << nessuna.Esito().toStdString();
    }
    const QString ricettaPer = Stringa(1778) + " " + impianto;
    const QLabel* pannello = nullptr;
    ASSERT_TRUE(Attendi([&] {
        for (const QLabel* l : Principale().statusBar()->findChildren<QLabel*>())
            if (l->text() == ricettaPer) pannello = l;
        return pannello != nullptr;
    }));
    EXPECT_EQ(pannello->textFormat(), Qt::PlainText);
    // Its initial set point asked for, in the programmer's unit, as the
    // option of a set initial value is chosen.
    QRadioButton* iniziale = Atteso<FinestraProgrammatore, QRadioButton>(
        [](QRadioButton* b) { return b->text() == FrmProgrammer().Opt_SPInit(1).Caption && b->isEnabled(); });
    ASSERT_TRUE(iniziale);
    Disegno richiesta;
    Scatole setPoint({[&richiesta](QDialog* box) {
        for (const QLabel* l : box->findChildren<QLabel*>())
            if (!l->text().isEmpty()) richiesta = DisegnoDi(l);
        box->done(0);
    }});
    iniziale->click();
    EXPECT_TRUE(setPoint.Finite()) << setPoint.Esito().toStdString();
    ASSERT_EQ(richiesta.righe.size(), 2) << richiesta.testo.toStdString();
    EXPECT_EQ(richiesta.righe[0], StringaCon(1790, unita));
    EXPECT_EQ(richiesta.formato, Qt::PlainText);
    EXPECT_GT(richiesta.alto, richiesta.riga) << "the prompt's two lines drawn as one";
    EXPECT_LT(richiesta.alto, 3 * richiesta.riga);
}

// The same walk: every label on show in every window of the station (the
// status bar's panels among them) draws its text as plain text, whatever the
// text holds, rather than as markup where Qt would guess the text is some.
TEST_F(DidascalieDiTutteLeFinestre, OgniEtichettaDisegnaIlSuoTestoComeScritto) {
    QList<Testo> testi;
    PercorriOgniFinestra(testi);
    if (HasFatalFailure()) return;

    QSet<QString> finestre;
    QStringList indovinate;
    for (const Testo& t : testi) {
        if (!t.formato) continue;
        finestre.insert(t.dove.section(QStringLiteral(" > "), 0, 0));
        if (*t.formato != Qt::PlainText) indovinate << t.dove + ": " + t.testo;
    }
    indovinate.removeDuplicates();
    EXPECT_TRUE(indovinate.isEmpty()) << indovinate.join("\n").toStdString();
    // The walk saw labels on show in the windows that have them.
    for (const char* f : {"FinestraPrincipale", "FinestraLogin", "FinestraCommess2", "FinestraSinottico",
                          "FinestraAnalitico", "FinestraProgressivo", "FinestraProgrammatore", "FinestraTrend",
                          "VistaStorico", "FinestraStrumenti", "FinestraAllarmi", "FinestraOpzTrend",
                          "FinestraAbout", "FinestraAmministrazione"})
        EXPECT_TRUE(finestre.contains(QString::fromLatin1(f))) << f;
}

}  // namespace
}  // namespace didascalie_test
