// Where the keyboard goes when a page sends it, on a desktop. The operator
// moves it with Tab or the mouse; the page's next request still takes it
// where the page sends it, even to the control it sent it to the time before,
// and a change of size sends it nowhere. Shown on the progress view (its Stop
// button at level 0, its program selection frame, the main window resized)
// and on the two-step order window (after a phase move the next key typed
// goes into the typed-order box), with the main window at two sizes.
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "comune/main_test.h"
#include "avvio/finestre/banco_stazione.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "orders/commess2.h"
#include "orders/finestre/finestra_commess2.h"
#include "platform/stringhe.h"
#include "history/finestre/finestra_storico.h"
#include "platform/finestre/grafico_trend_qt.h"
#include "trend/finestre/finestra_trend.h"
#include "views/finestre/finestra_progressivo.h"

namespace fuoco_richiesto_test {
namespace {
namespace {

// The main window's sizes the cases run at: the test bench's and the
// operator's smallest screen.
struct SchermoDelCaso {
    const char* nome;
    QSize dimensione;
};
const SchermoDelCaso SCHERMI[] = {{"1280x860", QSize(1280, 860)}, {"1024x768", QSize(1024, 768)}};

// A widget as a failure names it.
std::string Nome(const QWidget* w) {
    if (!w) return "none";
    QString nome = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) nome += " " + w->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) nome += " \"" + b->text() + "\"";
    return nome.toStdString();
}

class FuocoRichiesto : public BancoStazione {
protected:
    // The station on the sample in Italian, its units simulated, the main
    // window of `dimensione` and active.
    void AvviaSu(QSize dimensione, const std::function<void()>& primaDellAvvio = {}) {
        ImpostaLingua(Lingua::Italiano);
        LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
        Avvia({"No"}, primaDellAvvio);
        Principale().resize(dimensione);
        Principale().activateWindow();
        ASSERT_TRUE(Attendi([this] { return QGuiApplication::focusWindow() == Principale().windowHandle(); }))
            << "the main window never became the active window";
    }

    // The supervision of the simulated units started, a reading pass done.
    void Supervisione() {
        Premi("Start");
        ASSERT_TRUE(AttendiUnaPassata());
    }

    // Waits for the keyboard in one of `attesi`; a failure says where it is.
    static ::testing::AssertionResult Tastiera(std::initializer_list<const QWidget*> attesi) {
        const auto giusto = [&] {
            for (const QWidget* w : attesi)
                if (w && QApplication::focusWidget() == w) return true;
            return false;
        };
        if (Attendi(giusto)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the keyboard is in " << Nome(QApplication::focusWidget())
                                             << ", expected " << Nome(*attesi.begin());
    }
    static ::testing::AssertionResult Tastiera(const QWidget* atteso) { return Tastiera({atteso}); }

    // A key pressed and released where the keyboard is.
    static void Tasto(Qt::Key tasto) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr) << "no widget has the keyboard";
        QTest::keyClick(f, tasto);
    }

    // The message boxes of a text shown so far.
    int Scatole(int testo) const {
        int n = 0;
        for (const auto& m : dialoghi_->mostrati) n += m.tipo == "MsgBox" && m.testo == Stringa(testo);
        return n;
    }
};

// --- the progress view ---------------------------------------------------------

class FuocoProgressivo : public FuocoRichiesto {
protected:
    // The page shown by its toolbar button, with the keyboard in the first
    // plant's diagram.
    FinestraProgressivo* MostraProgressivo() {
        Premi("Progressivo");
        auto* p = Principale().findChild<FinestraProgressivo*>();
        EXPECT_NE(p, nullptr);
        if (p) {
            EXPECT_TRUE(Tastiera(p->Diagramma(0)));
        }
        return p;
    }
    static QPushButton* Bottone(const QWidget* p, const char* nome) {
        auto* b = p->findChild<QPushButton*>(QString::fromLatin1(nome));
        EXPECT_NE(b, nullptr) << nome;
        return b;
    }
    // The selection frame's "Annulla".
    static QPushButton* Annulla(const QWidget* p) {
        for (QPushButton* b : p->findChild<QGroupBox*>(QStringLiteral("Frm_Programmi"))->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Annulla")) return b;
        ADD_FAILURE() << "no \"Annulla\"";
        return nullptr;
    }
    static bool CorniceAperta(const QWidget* p) {
        return p->findChild<QGroupBox*>(QStringLiteral("Frm_Programmi"))->isVisible();
    }
};

class FuocoProgressivoSchermi : public FuocoProgressivo, public ::testing::WithParamInterface<SchermoDelCaso> {};
std::ostream& operator<<(std::ostream& os, const SchermoDelCaso& s) { return os << s.nome; }

// At level 0 each click of Stop shows box 1771 and then gives the keyboard to
// the tab control, each time: Tab, Space, Tab, Space, Space shows two boxes.
TEST_P(FuocoProgressivoSchermi, StopAtLevel0GivesTheKeyboardToTheTabControlAfterEachBox) {
    // The plant starts supervising by itself, with no one logged in.
    AvviaSu(GetParam().dimensione, [this] {
        ASSERT_EQ(ScriviChiaveFile("Start", "Modalita", "1", cartella_.percorso("Supervisore.INI")), 1);
    });
    ASSERT_TRUE(AttendiUnaPassata());
    ASSERT_EQ(LivelloUtente(), 0);
    FinestraProgressivo* p = MostraProgressivo();
    ASSERT_NE(p, nullptr);
    QPushButton* stop = Bottone(p, "Cmd_SSH_1_0");
    auto* schede = p->findChild<QTabWidget*>(QStringLiteral("SSTabP"));
    ASSERT_NE(schede, nullptr);
    for (int volta = 1; volta <= 2; ++volta) {
        Tasto(Qt::Key_Tab);
        ASSERT_TRUE(Tastiera(stop)) << "Tab " << volta;
        Tasto(Qt::Key_Space);
        EXPECT_TRUE(Diventa([this] { return Scatole(1771); }, volta));
        EXPECT_TRUE(Tastiera({schede->tabBar(), schede})) << "after box " << volta;
    }
    // Space on the tab control presses nothing.
    Tasto(Qt::Key_Space);
    Gira(300);
    EXPECT_EQ(Scatole(1771), 2);
}

// Each opening of the selection frame gives the keyboard to its "Annulla",
// also after "Annulla" closed it the time before.
TEST_P(FuocoProgressivoSchermi, EachOpeningOfTheSelectionFrameGivesTheKeyboardToAnnulla) {
    AvviaSu(GetParam().dimensione);
    Accedi("Service", "Tr4ck9x");
    Supervisione();
    FinestraProgressivo* p = MostraProgressivo();
    ASSERT_NE(p, nullptr);
    QPushButton* seleziona = Bottone(p, "Cmd_InviaProgramma0");
    QPushButton* annulla = Annulla(p);
    ASSERT_TRUE(seleziona && annulla);
    for (int volta = 1; volta <= 3; ++volta) {
        ASSERT_TRUE(Attendi([seleziona] { return seleziona->isVisible() && seleziona->isEnabled(); }));
        QTest::mouseClick(seleziona, Qt::LeftButton);
        ASSERT_TRUE(Attendi([p] { return CorniceAperta(p); })) << "opening " << volta;
        EXPECT_TRUE(Tastiera(annulla)) << "opening " << volta;
        QTest::mouseClick(annulla, Qt::LeftButton);
        ASSERT_TRUE(Attendi([p] { return !CorniceAperta(p); })) << "closing " << volta;
    }
}

INSTANTIATE_TEST_SUITE_P(Schermi, FuocoProgressivoSchermi, ::testing::ValuesIn(SCHERMI), NomiCasi());

// A change of the main window's size moves the keyboard nowhere: it stays
// where the operator put it, away from where the page sent it last.
struct CasoRidimensiona {
    std::string nome;
    bool cornice;  // the selection frame open (the page sent the keyboard to "Annulla")
    QSize dimensione;
};
std::ostream& operator<<(std::ostream& os, const CasoRidimensiona& c) { return os << c.nome; }

class FuocoRidimensiona : public FuocoProgressivo, public ::testing::WithParamInterface<CasoRidimensiona> {};

TEST_P(FuocoRidimensiona, AResizeLeavesTheKeyboardWhereTheOperatorPutIt) {
    const CasoRidimensiona& c = GetParam();
    AvviaSu(c.dimensione);
    Accedi("Service", "Tr4ck9x");
    Supervisione();
    FinestraProgressivo* p = MostraProgressivo();
    ASSERT_NE(p, nullptr);
    QWidget* mandata = p->Diagramma(0);
    if (c.cornice) {
        QTest::mouseClick(Bottone(p, "Cmd_InviaProgramma0"), Qt::LeftButton);
        mandata = Annulla(p);
        ASSERT_TRUE(Tastiera(mandata));
    }
    Tasto(Qt::Key_Tab);
    ASSERT_TRUE(Attendi([mandata] { return QApplication::focusWidget() && QApplication::focusWidget() != mandata; }));
    QWidget* operatore = QApplication::focusWidget();
    for (const QSize d : {c.dimensione + QSize(160, 120), c.dimensione}) {
        const QSize prima = p->size();
        Principale().resize(d);
        ASSERT_TRUE(Attendi([p, prima] { return p->size() != prima; })) << "the page kept its size";
        Gira(300);
        EXPECT_EQ(QApplication::focusWidget(), operatore)
            << "the keyboard went to " << Nome(QApplication::focusWidget()) << " from " << Nome(operatore);
    }
}

INSTANTIATE_TEST_SUITE_P(Casi, FuocoRidimensiona,
                         ::testing::Values(CasoRidimensiona{"Diagramma_1280x860", false, QSize(1280, 860)},
                                           CasoRidimensiona{"Annulla_1280x860", true, QSize(1280, 860)},
                                           CasoRidimensiona{"Diagramma_1024x768", false, QSize(1024, 768)},
                                           CasoRidimensiona{"Annulla_1024x768", true, QSize(1024, 768)}),
                         NomiCasi());

// --- the charts' limit boxes ------------------------------------------------------

// A chart's limit box opened by a click on the top end of the Y axis: Ctrl+A
// selects its text and Tab (or Shift+Tab) leaves it, hidden, with nothing
// applied; on the real-time and on the history chart.
struct CasoLimite {
    std::string nome;
    const char* pagina;
    Qt::KeyboardModifiers uscita;  // Tab with these modifiers leaves the box
};
std::ostream& operator<<(std::ostream& os, const CasoLimite& c) { return os << c.nome; }

class FuocoLimite : public FuocoRichiesto, public ::testing::WithParamInterface<CasoLimite> {};

TEST_P(FuocoLimite, TabLeavesTheBoxHiddenWithNothingApplied) {
    const CasoLimite& c = GetParam();
    AvviaSu(QSize(1024, 768));
    Premi(c.pagina);
    VistaGrafico* vista = nullptr;
    if (auto* t = Principale().findChild<FinestraTrend*>(); t && t->isVisible()) vista = t;
    if (auto* s = Principale().findChild<VistaStorico*>(); s && s->isVisible()) vista = s;
    ASSERT_NE(vista, nullptr) << c.pagina;
    QWidget* grafico = vista->Grafico();
    QWindow* finestra = grafico->window()->windowHandle();
    const QPoint zona = grafico->mapTo(grafico->window(), QPoint(30, 20));  // the top end of the Y axis
    // The pointer comes into the zone from the chart's middle (a move to
    // where the pointer already is moves nothing).
    const auto apri = [&] {
        QTest::mouseMove(finestra, grafico->mapTo(grafico->window(), grafico->rect().center()));
        QTest::mouseMove(finestra, zona);
        QTest::mouseClick(finestra, Qt::LeftButton, Qt::NoModifier, zona);
    };
    apri();
    QLineEdit* casella = vista->CasellaLimite(0);
    ASSERT_TRUE(Attendi([casella] { return casella->isVisible(); })) << "no box at the click";
    ASSERT_TRUE(Tastiera(casella));
    const QString limite = casella->text();

    // The box's own editing keys: Ctrl+A selects the whole text, a digit replaces it.
    QTest::keyClick(finestra, Qt::Key_Left);
    QTest::keyClick(finestra, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(Diventa([casella] { return casella->selectedText(); }, limite)) << "Ctrl+A";
    QTest::keyClick(finestra, Qt::Key_5);
    EXPECT_TRUE(Diventa([casella] { return casella->text(); }, QString("5")));

    QTest::keyClick(finestra, Qt::Key_Tab, c.uscita);
    EXPECT_TRUE(Attendi([casella] { return !casella->isVisible(); })) << "the box kept the keyboard";
    EXPECT_NE(QApplication::focusWidget(), casella);
    // Opened again, it shows the limit as it was.
    apri();
    ASSERT_TRUE(Attendi([casella] { return casella->isVisible(); }));
    EXPECT_EQ(casella->text(), limite);
}

INSTANTIATE_TEST_SUITE_P(Grafici, FuocoLimite,
                         ::testing::Values(CasoLimite{"Trend_Tab", "Trend", Qt::NoModifier},
                                           CasoLimite{"Trend_ShiftTab", "Trend", Qt::ShiftModifier},
                                           CasoLimite{"Storico_Tab", "Storico", Qt::NoModifier},
                                           CasoLimite{"Storico_ShiftTab", "Storico", Qt::ShiftModifier}),
                         NomiCasi());

// --- the two-step order window ---------------------------------------------------

// A phase move clicked with the mouse on a batch of a list: afterwards the
// window is neutral and the next key typed goes into the typed-order box.
struct CasoFase {
    std::string nome;
    Elenco Commess2::*da;          // the list the batch is chosen in
    const char* lotto;             // the batch
    Pulsante Commess2::*pulsante;  // the phase button
    Elenco Commess2::*a;           // the list it moves to
    QSize dimensione;
};
std::ostream& operator<<(std::ostream& os, const CasoFase& c) { return os << c.nome; }

class FuocoCommess2 : public FuocoRichiesto, public ::testing::WithParamInterface<CasoFase> {};

TEST_P(FuocoCommess2, AfterAPhaseMoveTheNextKeyGoesIntoTheTypedOrderBox) {
    const CasoFase& c = GetParam();
    AvviaSu(c.dimensione, [this] {
        const QString ini = cartella_.percorso("Supervisore.INI");
        ASSERT_EQ(ScriviChiaveFile("Pages", "TipoCommessa", "1", ini), 1);
        // No server copy, so no box at the showing.
        ASSERT_EQ(ScriviChiaveFile("COMMESSA 2", "Server", "", ini), 1);
    });
    Accedi("Service", "Tr4ck9x");
    Premi("Lotto");
    auto* v = Principale().findChild<FinestraCommess2*>();
    ASSERT_NE(v, nullptr);
    Commess2& m = commess2();
    auto* digitata = qobject_cast<QLineEdit*>(v->Widget(m.Txt_Commessa));
    ASSERT_NE(digitata, nullptr);
    ASSERT_TRUE(Tastiera(digitata)) << "at the showing";

    // The operator clicks the batch, then the phase button.
    Elenco& da = m.*c.da;
    auto* lista = qobject_cast<QListWidget*>(v->Widget(da));
    ASSERT_NE(lista, nullptr);
    int riga = -1;
    for (int i = 0; i < da.ListCount(); ++i)
        if (da.List(i).startsWith(QLatin1String(c.lotto))) riga = i;
    ASSERT_GE(riga, 0) << c.lotto << " not listed";
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(riga)).center());
    ASSERT_TRUE(Diventa([&da] { return da.ListIndex(); }, riga));
    auto* pulsante = qobject_cast<QPushButton*>(v->Widget(m.*c.pulsante));
    ASSERT_NE(pulsante, nullptr);
    QTest::mouseClick(pulsante, Qt::LeftButton);
    Elenco& a = m.*c.a;
    ASSERT_TRUE(Attendi([&a, &c] {
        for (const QString& voce : a.Voci())
            if (voce.startsWith(QLatin1String(c.lotto))) return true;
        return false;
    })) << c.lotto << " never moved";

    EXPECT_TRUE(Tastiera(digitata)) << "after the move";
    Tasto(Qt::Key_7);
    EXPECT_TRUE(Diventa([digitata] { return digitata->text(); }, QString("7")));
    EXPECT_EQ(m.Txt_Commessa.Text().toStdString(), "7");
}

INSTANTIATE_TEST_SUITE_P(
    Fasi, FuocoCommess2,
    ::testing::Values(CasoFase{"InBonifica_1280x860", &Commess2::Lst_CDF, "L2612C", &Commess2::Cmd_ApriBonifica,
                               &Commess2::Lst_Bonifica, QSize(1280, 860)},
                      CasoFase{"FineBonifica_1280x860", &Commess2::Lst_Bonifica, "L2612B",
                               &Commess2::Cmd_ChiudiBonifica, &Commess2::Lst_Parcheggio, QSize(1280, 860)},
                      CasoFase{"InBonifica_1024x768", &Commess2::Lst_CDF, "L2612C", &Commess2::Cmd_ApriBonifica,
                               &Commess2::Lst_Bonifica, QSize(1024, 768)},
                      CasoFase{"FineBonifica_1024x768", &Commess2::Lst_Bonifica, "L2612B",
                               &Commess2::Cmd_ChiudiBonifica, &Commess2::Lst_Parcheggio,
                               QSize(1024, 768)}),
    NomiCasi());

}  // namespace

}  // namespace
}  // namespace fuoco_richiesto_test
