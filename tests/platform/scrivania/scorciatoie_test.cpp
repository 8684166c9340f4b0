// A key a shortcut answers acts as on an idle window wherever no refused
// press's burst holds it, in the order it was typed among the other keys:
// typed on an idle window; typed while a command works (the window system
// holds it until the command is over); typed with the answer to a command's
// box, or with the Enter that chooses an item of a command's menu (the
// station keeps it, and gives it back once the command goes on). Typed in
// the burst of a click refused, it reaches nothing, shortcut and all, as the
// rest of the burst does; the same burst after a click that acts reaches the
// shortcut. The keys and clicks go through the X server as the operator's do.
//
// A menu that closes leaves its window active, and the window's shortcuts
// answer a key looked up there at once: a key looked up as it comes, in the
// last turn of the menu's loop, would act before the command has gone on.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "comune/attesa.h"
#include "comune/input_x.h"
#include "comune/nomi_casi.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/pompa.h"
#include "sotto_gestore.h"

namespace scorciatoie_test {
namespace {

// The control with the keyboard: what is typed into it, in order, with each
// act of the shortcut among it as its key in brackets ("[q]").
class Scritto : public QWidget {
public:
    Scritto() { setFocusPolicy(Qt::StrongFocus); }
    QString testo;

protected:
    void keyPressEvent(QKeyEvent* e) override { testo += e->text(); }
};

// How the look-ups of the shortcut's key among the shortcuts reached the
// control with the keyboard: handed on by its window from the window
// system, or made by the station as it gave a key kept back.
struct Ricerche : QObject {
    QObject* fuoco = nullptr;
    int tasto = 0;
    int dalSistema = 0, dallaStazione = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == fuoco && e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == tasto)
            ++(e->spontaneous() ? dalSistema : dallaStazione);
        return false;
    }
    // The road the look-ups came by: "sistema", "stazione"; "nessuna"
    // where none came, "entrambe" where they came by both.
    std::string Via() const {
        if (dalSistema > 0) return dallaStazione > 0 ? "entrambe" : "sistema";
        return dallaStazione > 0 ? "stazione" : "nessuna";
    }
};

// The window: "Avvia", whose command the case fills; the control with the
// keyboard; "Resta", which nothing moves; "Prima", which the command's end
// may hide, a blank page showing at its place. The shortcut is a key of its
// own ("q" unless the case tells another), with no Alt or Ctrl.
class Scorciatoie : public SottoGestore {
protected:
    void SetUp() override {
        SottoGestore::SetUp();
        if (HasFatalFailure()) return;
        scritto_ = new Scritto;
        colonna_->addWidget(scritto_, 1);
        resta_ = Contato(QStringLiteral("Resta"), &restato_);
        colonna_->addWidget(resta_);
        pagine_ = new QStackedWidget;
        prima_ = Contato(QStringLiteral("Prima"), &primo_);
        pagine_->addWidget(prima_);
        pagine_->addWidget(new QWidget);
        colonna_->addWidget(pagine_);
        scorciatoia_ = new QShortcut(QKeySequence(tasto_), &finestra_);
        QObject::connect(scorciatoia_, &QShortcut::activated, [this] {
            scritto_->testo += "[" + tasto_ + "]";
            if (inComando_) ++duranteIlComando_;
        });
        QObject::connect(avvia_, &QPushButton::clicked, [this] {
            inComando_ = true;
            Comando();
            inComando_ = false;
            finito_ = true;
        });
        finestra_.resize(400, 300);
        ASSERT_TRUE(Mostra());
        scritto_->setFocus();
        ASSERT_TRUE(Attendi([this] { return scritto_->hasFocus(); })) << "the control never had the keyboard";
        ricerche_.fuoco = scritto_;
        ricerche_.tasto = scorciatoia_->key()[0].key();
        qApp->installEventFilter(&ricerche_);
    }
    void TearDown() override {
        qApp->removeEventFilter(&ricerche_);
        SottoGestore::TearDown();
    }

    // A button that takes no keyboard (the keys stay with the control), its clicks counted.
    static QPushButton* Contato(const QString& testo, int* clic) {
        auto* b = new QPushButton(testo);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QPushButton::clicked, [clic] { ++*clic; });
        return b;
    }

    virtual void Comando() {}

    // "Avvia" clicked, and its command over, the user's input let in again.
    ::testing::AssertionResult Eseguito() {
        input_.Click(avvia_);
        if (!input_.Consegna()) return ::testing::AssertionFailure() << "the click on \"Avvia\" never reached the station";
        if (!Attendi([this] { return finito_ && !InputInAttesa(); }, 2 * ATTESA_MASSIMA_MS))
            return ::testing::AssertionFailure() << "the command never ended";
        return ::testing::AssertionSuccess();
    }

    // The command works on until the window has the keyboard again, as a
    // write to a late unit does after its box.
    void FinoAllaTastiera() {
        QElapsedTimer t;
        t.start();
        while (QGuiApplication::focusWindow() != finestra_.windowHandle() && t.elapsed() < ATTESA_MASSIMA_MS)
            DoEvents();
    }

    QString tasto_ = QStringLiteral("q");
    Scritto* scritto_ = nullptr;
    QPushButton *resta_ = nullptr, *prima_ = nullptr;
    QStackedWidget* pagine_ = nullptr;
    QShortcut* scorciatoia_ = nullptr;
    Ricerche ricerche_;
    int restato_ = 0, primo_ = 0, duranteIlComando_ = 0;
    bool inComando_ = false, finito_ = false;
};

// The shortcut's key, and the road it comes by between "a" and "b"; the
// road its look-up reaches the control with the keyboard by. "?" is
// typed with Shift on the test's keyboard, and looked up as the window
// system's keyboard offers it: "?", the Shift taken by the character.
struct CasoStrada {
    std::string nome;
    QString tasto;
    enum Strada { AFinestraFerma, DuranteIlComando, ConLaRisposta, ConLaVoceDiUnMenu } strada;
    std::string via;
};
std::ostream& operator<<(std::ostream& os, const CasoStrada& c) { return os << c.nome; }

class Strade : public Scorciatoie, public ::testing::WithParamInterface<CasoStrada> {
protected:
    Strade() { tasto_ = GetParam().tasto; }
    QString Tasti() const { return "a" + tasto_ + "b"; }
    void Comando() override {
        switch (GetParam().strada) {
            case CasoStrada::AFinestraFerma: break;
            case CasoStrada::DuranteIlComando:
                input_.Digita(&finestra_, Tasti());
                dati_ = input_.ConsegnaAllaStazione();
                DoEvents();
                break;
            case CasoStrada::ConLaRisposta: {
                // Enter and the keys after it read by the station at once:
                // it takes them in the last turn of the box's loop, the box
                // closed and its command not gone on yet.
                const auto risponde = QuandoIlBoxHaLaTastiera([this](QWidget* box) {
                    input_.Digita(box, "\r" + Tasti());
                    dati_ = input_.ConsegnaAllaStazione();
                });
                DialoghiQt().Messaggio(QStringLiteral("Programma 5 attivato."), Msg::OkSolo, QStringLiteral("Forno 1"));
                FinoAllaTastiera();
                break;
            }
            case CasoStrada::ConLaVoceDiUnMenu: {
                // The item active, Enter and the keys after it read by the
                // station at once: it takes them in the last turn of the
                // menu's loop, the menu closed and its command not gone on.
                // The menu is the window's, as a toolbar button's is.
                menu_ = std::make_unique<QMenu>(&finestra_);
                QAction* voce = menu_->addAction(QStringLiteral("Avvia programma"));
                QTimer aperto;
                QObject::connect(&aperto, &QTimer::timeout, [&] {
                    if (!Esposto(menu_.get()) || QApplication::activePopupWidget() != menu_.get()) return;
                    aperto.stop();
                    menu_->setActiveAction(voce);
                    input_.Digita(menu_.get(), "\r" + Tasti());
                    dati_ = input_.ConsegnaAllaStazione();
                });
                aperto.start(10);
                scelta_ = menu_->exec(finestra_.mapToGlobal(QPoint(20, 20))) == voce;
                FinoAllaTastiera();
                break;
            }
        }
    }
    std::unique_ptr<QMenu> menu_;
    bool dati_ = false, scelta_ = false;
};

TEST_P(Strade, TheShortcutActsOnceInTheOrderTyped) {
    const CasoStrada& c = GetParam();
    ASSERT_TRUE(Eseguito());
    if (c.strada == CasoStrada::AFinestraFerma) {
        input_.Digita(&finestra_, Tasti());
        dati_ = input_.Consegna();
    }
    ASSERT_TRUE(dati_) << "the keys never reached the station";
    if (c.strada == CasoStrada::ConLaVoceDiUnMenu) {
        EXPECT_TRUE(scelta_) << "Enter chose nothing in the menu";
    }
    EXPECT_TRUE(Diventa([this] { return scritto_->testo; }, "a[" + c.tasto + "]b"));
    EXPECT_EQ(duranteIlComando_, 0) << "the shortcut acted while the command held the input";
    EXPECT_EQ(ricerche_.Via(), c.via) << "the road of the key's look-ups";
}

INSTANTIATE_TEST_SUITE_P(
    Tasti, Strade,
    ::testing::Values(CasoStrada{"q_a_finestra_ferma", QStringLiteral("q"), CasoStrada::AFinestraFerma, "sistema"},
                      CasoStrada{"q_durante_il_comando", QStringLiteral("q"), CasoStrada::DuranteIlComando, "sistema"},
                      CasoStrada{"q_con_la_risposta", QStringLiteral("q"), CasoStrada::ConLaRisposta, "stazione"},
                      CasoStrada{"q_con_la_voce_di_un_menu", QStringLiteral("q"), CasoStrada::ConLaVoceDiUnMenu,
                                 "stazione"},
                      CasoStrada{"punto_interrogativo_a_finestra_ferma", QStringLiteral("?"),
                                 CasoStrada::AFinestraFerma, "sistema"},
                      CasoStrada{"punto_interrogativo_durante_il_comando", QStringLiteral("?"),
                                 CasoStrada::DuranteIlComando, "sistema"},
                      CasoStrada{"punto_interrogativo_con_la_risposta", QStringLiteral("?"),
                                 CasoStrada::ConLaRisposta, "stazione"}),
    NomiCasi());

// A click given while the command works, then "a", "q" and "b" at once: the
// window system holds them all until the command is over, whose end shows
// the blank page in the place of "Prima". Where the click was on "Prima" it
// is refused, and the keys go with it, shortcut and all; on "Resta", still
// there, it acts, and so do the keys. A key typed after a pause of more
// than half a second acts either way.
struct CasoRaffica {
    std::string nome;
    bool suPrima;
    int primo, restato;
    QString scritto;
};
std::ostream& operator<<(std::ostream& os, const CasoRaffica& c) { return os << c.nome; }

class DopoUnClick : public Scorciatoie, public ::testing::WithParamInterface<CasoRaffica> {
protected:
    void Comando() override {
        input_.Click(GetParam().suPrima ? prima_ : resta_);
        input_.Digita(&finestra_, QStringLiteral("aqb"));
        dati_ = input_.ConsegnaAllaStazione();
        DoEvents();
        // The command's end comes after the input on the server's clock
        // too, as it does for the operator's.
        OrologioX::DelProcesso().Tempo();
        pagine_->setCurrentIndex(1);
    }
    bool dati_ = false;
};

TEST_P(DopoUnClick, TheShortcutGoesWithTheBurstOfARefusedClickOnly) {
    const CasoRaffica& c = GetParam();
    ASSERT_TRUE(Eseguito());
    ASSERT_TRUE(dati_) << "the input never reached the station";
    OrologioX::DelProcesso().Tempi(600);
    input_.Digita(&finestra_, QStringLiteral("z"));
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([this] { return scritto_->testo.endsWith(u'z'); })) << "the key after the pause never acted";
    EXPECT_EQ(scritto_->testo, c.scritto);
    EXPECT_EQ(primo_, c.primo) << "\"Prima\"";
    EXPECT_EQ(restato_, c.restato) << "\"Resta\"";
}

INSTANTIATE_TEST_SUITE_P(Click, DopoUnClick,
                         ::testing::Values(CasoRaffica{"rifiutato_su_prima", true, 0, 0, QStringLiteral("z")},
                                           CasoRaffica{"su_resta", false, 0, 1, QStringLiteral("a[q]bz")}),
                         NomiCasi());

}  // namespace
}  // namespace scorciatoie_test
