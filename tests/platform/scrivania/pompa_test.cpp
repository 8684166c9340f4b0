// Which yields let the operator's input in. Work that yields while it waits
// for an "Annulla" click, the click given as the work starts, through the X
// server as the operator's are: work a plain timer started takes the click at
// a yield, and so does a command that shows a stop button of its own (the
// recipe status scan's); any other command the operator started, and a tick
// of the station's timed work (the recorder's, the keep-remote's, the
// export's), keeps the click waiting through its yields, and it is handled as
// soon as the work is over, with no other event to wake the station: a box
// the click opens never stops timed work.
//
// A box, dialog or menu that a command opens takes the operator's input at
// once, while work a timer started in it (the reading cycle's pass) yields:
// the box answered through the X server, by a click or by Enter, is closed
// with its answer taken before the pass is over; input that waited before
// the command opened a loop of its own is taken there. A drop, which the
// window system hands on even at a yield that holds the rest back, waits for
// the command as a click does, and lands where a drop given after it lands,
// taken as a copy even where the dragging program proposes a move.
//
// Input the X server hands on with a box's answer waits for the command that
// opened the box: keys go to the box the command opens next, a click lands
// nowhere while that box blocks the window, never on the page the command
// left. A click given so takes the control its press went to, wherever the
// window has moved meanwhile and whatever the pointer did after it.
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "comune/attesa.h"
#include "comune/incolla.h"
#include "comune/input_x.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "comune/trascina_x.h"
#include "platform/dialoghi.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/pompa.h"
#include "platform/timer.h"
#include "sotto_gestore.h"

namespace pompa_test {
namespace {

// How long the work waits for the click, yielding, before it ends by itself:
// long enough for the click to have come.
constexpr int ATTESA_LAVORO_MS = 1000;

enum class Avvio { Timer, TickDellaStazione, Click, ClickConAnnulla };

struct Caso {
    std::string nome;
    Avvio avvio;
    bool presoDurante;  // the click handled at one of the work's yields
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class Pompa : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override {
        auto* colonna = new QVBoxLayout(&finestra_);
        avvia_ = new QPushButton(QStringLiteral("Avvia"), &finestra_);
        annulla_ = new QPushButton(QStringLiteral("Annulla"), &finestra_);
        colonna->addWidget(avvia_);
        colonna->addWidget(annulla_);
        QObject::connect(annulla_, &QPushButton::clicked, [this] { annullato_ = true; });
        finestra_.resize(300, 120);
        ASSERT_TRUE(input_.Connesso());
        ASSERT_TRUE(MostraAttiva(&finestra_));
    }

    // The operator clicks "Annulla" as the work starts; the work yields until
    // the click is handled or the wait is over.
    void Lavoro() {
        input_.Click(annulla_);
        inviato_ = input_.Consegna();
        QElapsedTimer t;
        t.start();
        while (!annullato_ && t.elapsed() < ATTESA_LAVORO_MS) DoEvents();
        annullatoDurante_ = annullato_;
        finito_ = true;
    }

    InputX input_;
    bool inviato_ = false;
    QWidget finestra_;
    QPushButton* avvia_ = nullptr;
    QPushButton* annulla_ = nullptr;
    bool annullato_ = false, annullatoDurante_ = false, finito_ = false;
    Timer tick_;
};

TEST_P(Pompa, AClickGivenWhileWorkYieldsIsHandledAtAYieldOrAfterTheCommand) {
    const Caso& c = GetParam();
    switch (c.avvio) {
        case Avvio::Timer:
            QTimer::singleShot(0, &finestra_, [this] { Lavoro(); });
            break;
        case Avvio::TickDellaStazione:
            tick_.AlTick = [this] {
                tick_.setEnabled(false);
                Lavoro();
            };
            tick_.setInterval(1);
            tick_.setEnabled(true);
            break;
        case Avvio::Click:
            QObject::connect(avvia_, &QPushButton::clicked, [this] { Lavoro(); });
            break;
        case Avvio::ClickConAnnulla:
            QObject::connect(avvia_, &QPushButton::clicked, [this] {
                const InputAmmesso annullabile;
                Lavoro();
            });
            break;
    }
    if (c.avvio != Avvio::Timer) {
        input_.Click(avvia_);
        ASSERT_TRUE(input_.Consegna());
    }
    ASSERT_TRUE(Attendi([this] { return finito_; })) << "the work never started";
    ASSERT_TRUE(inviato_);
    // Held back or not, the click is handled by the time the work is over.
    EXPECT_TRUE(Attendi([this] { return annullato_; })) << "the click was never handled";
    EXPECT_EQ(annullatoDurante_, c.presoDurante);
}

INSTANTIATE_TEST_SUITE_P(Lavori, Pompa,
                         ::testing::Values(Caso{"AfterATimer", Avvio::Timer, true},
                                           Caso{"InATickOfTheStationsTimedWork", Avvio::TickDellaStazione, false},
                                           Caso{"InAUsersCommand", Avvio::Click, false},
                                           Caso{"InACommandWithItsOwnStopButton", Avvio::ClickConAnnulla, true}),
                         NomiCasi([](const Caso& c) { return c.nome; }));

// Input that waited at a command's yields before the command opens an event
// loop of its own is taken in that loop as it starts: the click on "Annulla",
// given while the command worked, quits the loop. A loop that shows no
// window of its own gets no other event to wake it.
class PompaCicloAnnidato : public SottoGestore {
protected:
    void SetUp() override {
        SottoGestore::SetUp();
        if (HasFatalFailure()) return;
        annulla_ = new QPushButton(QStringLiteral("Annulla"), &finestra_);
        colonna_->addWidget(annulla_);
        finestra_.resize(300, 120);
        ASSERT_TRUE(Mostra());
    }
    QPushButton* annulla_ = nullptr;
};

TEST_F(PompaCicloAnnidato, InputThatWaitedIsTakenAsTheCommandsLoopStarts) {
    QEventLoop* ciclo = nullptr;
    bool inviato = false, trattenuto = false, presoNelCiclo = false, finito = false, annullato = false;
    QObject::connect(annulla_, &QPushButton::clicked, [&] {
        annullato = true;
        if (ciclo) ciclo->quit();
    });
    QObject::connect(avvia_, &QPushButton::clicked, [&] {
        input_.Click(annulla_);
        inviato = input_.Consegna();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ATTESA_LAVORO_MS) DoEvents();
        trattenuto = !annullato;
        QEventLoop proprio;
        ciclo = &proprio;
        QTimer::singleShot(ATTESA_MASSIMA_MS, &proprio, &QEventLoop::quit);
        proprio.exec();
        ciclo = nullptr;
        presoNelCiclo = annullato;
        finito = true;
    });
    input_.Click(avvia_);
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([&] { return finito; }, 2 * ATTESA_MASSIMA_MS)) << "the command never ended";
    ASSERT_TRUE(inviato);
    EXPECT_TRUE(trattenuto) << "the click was handled at a yield of the command";
    EXPECT_TRUE(presoNelCiclo) << "the click was not taken in the command's loop";
}

// A box the command opened, answered with Enter, holds the operator's input
// only until its loop is over: a loop the command runs after it, with no
// window of its own, takes a click given there.
TEST_F(PompaCicloAnnidato, AClosedBoxNoLongerHoldsTheInputOfTheCommandsNextLoop) {
    QEventLoop* ciclo = nullptr;
    bool risposto = false, preso = false, presoNelCiclo = false, finito = false;
    QObject::connect(annulla_, &QPushButton::clicked, [&] {
        preso = true;
        if (ciclo) ciclo->quit();
    });
    QTimer risponde;
    QObject::connect(&risponde, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || QGuiApplication::focusWindow() != box->windowHandle()) return;
        risponde.stop();
        input_.Digita(box, QStringLiteral("\r"));
        input_.Consegna();
    });
    QObject::connect(avvia_, &QPushButton::clicked, [&] {
        risponde.start(10);
        risposto = DialoghiQt().Messaggio(QStringLiteral("Continuare?"), Msg::OkAnnulla, QStringLiteral("Ciclo")) == Msg::Ok;
        QEventLoop proprio;
        ciclo = &proprio;
        QTimer::singleShot(0, &proprio, [&] {
            input_.Click(annulla_);
            input_.Consegna();
        });
        QTimer::singleShot(ATTESA_MASSIMA_MS, &proprio, &QEventLoop::quit);
        proprio.exec();
        ciclo = nullptr;
        presoNelCiclo = preso;
        finito = true;
    });
    input_.Click(avvia_);
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([&] { return finito; }, 2 * ATTESA_MASSIMA_MS)) << "the command never ended";
    EXPECT_TRUE(risposto) << "the box did not take Enter";
    if (presoNelCiclo) return;
    if (Attendi([&] { return preso; }))
        ADD_FAILURE() << "the click was taken only once the command had ended: the closed box held the input to its end";
    else
        ADD_FAILURE() << "the click was not taken in the loop after the box";
}

// What happens between the operator's click on "Annulla", given with the
// answer to the command's box, and the station giving it once the command
// takes input again.
enum class Frattanto {
    // The window moves down while the button is held: the X server gives the
    // release at its point in the window moved.
    FinestraSpostataTraPressioneERilascio,
    FinestraSpostataSottoIlPuntatore,  // the pointer, resting elsewhere, enters the window
    PuntatoreMossoOltre,               // the pointer moves on over "Avvia"
    // The command moves the window after its box, and the button comes up
    // once the station has given the press.
    RilascioDopoLaPressioneData,
};

struct CasoFrattanto {
    std::string nome;
    Frattanto frattanto;
};

void PrintTo(const CasoFrattanto& c, std::ostream* os) { *os << c.nome; }

// The command opens a box, answered with Enter, and the operator clicks
// "Annulla" at once, the X server handing the click on with the answer: the
// station keeps it, and gives it once the command takes input again, in a
// loop of its own after the box. The window stands where the pointer does not
// rest.
class ClickConLaRisposta : public PompaCicloAnnidato, public ::testing::WithParamInterface<CasoFrattanto> {
protected:
    void SetUp() override {
        PompaCicloAnnidato::SetUp();
        if (HasFatalFailure()) return;
        puntatore_ = input_.Puntatore();
        const QPoint altrove(puntatore_.x() < 512 ? 600 : 20, puntatore_.y() < 384 ? 500 : 60);
        ASSERT_TRUE(Sposta(altrove));
        QObject::connect(annulla_, &QPushButton::clicked, [this] {
            annullato_ = true;
            if (ciclo_) ciclo_->quit();
        });
        QObject::connect(avvia_, &QPushButton::clicked, [this] { Comando(); });
    }

    // The window moved there by the window manager, and the station told.
    ::testing::AssertionResult Sposta(QPoint origine) {
        if (!input_.Sposta(&finestra_, origine)) return ::testing::AssertionFailure() << "the window never moved";
        QElapsedTimer t;
        t.start();
        while (finestra_.geometry().topLeft() != origine) {
            if (t.elapsed() > ATTESA_MASSIMA_MS)
                return ::testing::AssertionFailure() << "the station never saw the window moved";
            DoEvents();
            QThread::msleep(1);
        }
        return ::testing::AssertionSuccess();
    }

    QPoint Schermo(const QWidget* w) { return input_.Origine(&finestra_) + w->mapTo(&finestra_, w->rect().center()); }

    void Comando() {
        const auto risponde = QuandoIlBoxHaLaTastiera([this](QWidget* box) { Risposta(box); });
        DialoghiQt().Messaggio(QStringLiteral("Continuare?"), Msg::OkAnnulla, QStringLiteral("Ciclo"));
        presoColBox_ = annullato_;
        const bool rilascioDopo = GetParam().frattanto == Frattanto::RilascioDopoLaPressioneData;
        if (rilascioDopo) spostata_ = Sposta(finestra_.geometry().topLeft() + QPoint(0, 3 * annulla_->height()));
        QEventLoop proprio;
        ciclo_ = &proprio;
        QTimer rilascia;
        QObject::connect(&rilascia, &QTimer::timeout, [&] {
            if (!annulla_->isDown()) return;
            rilascia.stop();
            input_.Pulsante(annulla_, schermo_, input_.Origine(&finestra_), false);
            input_.Consegna();
        });
        if (rilascioDopo) rilascia.start(10);
        QTimer::singleShot(ATTESA_MASSIMA_MS, &proprio, &QEventLoop::quit);
        if (!annullato_) proprio.exec();
        ciclo_ = nullptr;
        finito_ = true;
    }

    // The answer and what goes with it, the X server handing them on at once.
    void Risposta(QWidget* box) {
        const Frattanto f = GetParam().frattanto;
        const QPoint origine = input_.Origine(&finestra_);
        schermo_ = Schermo(annulla_);
        input_.Digita(box, QStringLiteral("\r"));
        input_.Pulsante(annulla_, schermo_, origine, true);
        // Where the window is moved to by the time the button comes up.
        const QPoint spostata = origine + QPoint(0, 3 * annulla_->height());
        if (f == Frattanto::FinestraSpostataTraPressioneERilascio)
            input_.Pulsante(annulla_, schermo_, spostata, false);
        else if (f != Frattanto::RilascioDopoLaPressioneData)
            input_.Pulsante(annulla_, schermo_, origine, false);
        if (f == Frattanto::PuntatoreMossoOltre) input_.Muovi(avvia_, Schermo(avvia_), origine);
        input_.Consegna();
        if (f == Frattanto::FinestraSpostataTraPressioneERilascio) spostata_ = input_.Sposta(&finestra_, spostata);
        // Under the pointer, away from "Annulla": the pointer rests on "Avvia".
        if (f == Frattanto::FinestraSpostataSottoIlPuntatore)
            spostata_ = input_.Sposta(&finestra_, puntatore_ - avvia_->mapTo(&finestra_, avvia_->rect().center()));
    }

    QPoint puntatore_, schermo_;
    QEventLoop* ciclo_ = nullptr;
    bool annullato_ = false, presoColBox_ = false, spostata_ = true, finito_ = false;
};

TEST_P(ClickConLaRisposta, TheClickTakesTheControlThePressWentTo) {
    input_.Click(avvia_);
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([this] { return finito_; }, 2 * ATTESA_MASSIMA_MS)) << "the command never ended";
    ASSERT_TRUE(spostata_) << "the window never moved";
    EXPECT_FALSE(presoColBox_) << "the click was taken before the command went on";
    EXPECT_TRUE(annullato_) << "the click did not take \"Annulla\"";
}

INSTANTIATE_TEST_SUITE_P(
    Click, ClickConLaRisposta,
    ::testing::Values(
        CasoFrattanto{"FinestraSpostataTraPressioneERilascio", Frattanto::FinestraSpostataTraPressioneERilascio},
        CasoFrattanto{"FinestraSpostataSottoIlPuntatore", Frattanto::FinestraSpostataSottoIlPuntatore},
        CasoFrattanto{"PuntatoreMossoOltre", Frattanto::PuntatoreMossoOltre},
        CasoFrattanto{"RilascioDopoLaPressioneData", Frattanto::RilascioDopoLaPressioneData}),
    NomiCasi([](const CasoFrattanto& c) { return c.nome; }));

// What the operator gives with the answer to the command's box, the X
// server handing it on at once: keys, or a click on the page's button.
enum class ConLaRisposta { Tasti, Click };

struct CasoConLaRisposta {
    std::string nome;
    ConLaRisposta dato;
};

void PrintTo(const CasoConLaRisposta& c, std::ostream* os) { *os << c.nome; }

// Two pages, a button each at the same place, the first shown. The command
// asks whether to stop, answered with Enter, then leaves the first page for
// the second and asks a new set point in a second box: input given with the
// first answer waits for the command, and lands where it lands given once the
// second box stands, keys in that box, a click nowhere (the box blocks the
// window), never on the page the command left.
class InputConLaRisposta : public SottoGestore, public ::testing::WithParamInterface<CasoConLaRisposta> {
protected:
    void SetUp() override {
        SottoGestore::SetUp();
        if (HasFatalFailure()) return;
        pagine_ = new QStackedWidget;
        for (auto [pulsante, testo, clic] : {std::tuple{&ferma_, "Ferma", &fermato_}, {&riprendi_, "Riprendi", &ripreso_}}) {
            *pulsante = new QPushButton(QString::fromLatin1(testo), pagine_);
            (*pulsante)->setFocusPolicy(Qt::NoFocus);
            QObject::connect(*pulsante, &QPushButton::clicked, [clic] { ++*clic; });
            pagine_->addWidget(*pulsante);
        }
        colonna_->addWidget(pagine_);
        QObject::connect(avvia_, &QPushButton::clicked, [this] { Comando(); });
        finestra_.resize(300, 120);
        ASSERT_TRUE(Mostra());
    }

    void Comando() {
        QTimer risponde;
        QObject::connect(&risponde, &QTimer::timeout, [this] {
            QWidget* box = Esposto(QApplication::activeModalWidget());
            if (!box || box == risposto_ || QGuiApplication::focusWindow() != box->windowHandle()) return;
            risposto_ = box;
            const bool primo = !qobject_cast<QInputDialog*>(box);
            // The click given with the first answer is refused (the second
            // box blocks the window by then), and the rest of its burst with
            // it: the second box is answered after a pause, as a person
            // reads a new box before answering it.
            if (!primo && GetParam().dato == ConLaRisposta::Click) OrologioX::DelProcesso().Tempi(600);
            input_.Digita(box, primo && GetParam().dato == ConLaRisposta::Tasti ? QStringLiteral("\r12")
                                                                                 : QStringLiteral("\r"));
            if (primo && GetParam().dato == ConLaRisposta::Click) input_.Click(ferma_);
            input_.Consegna();
        });
        risponde.start(10);
        DialoghiQt d;
        d.Messaggio(QStringLiteral("Fermare il ciclo?"), Msg::OkAnnulla, QStringLiteral("Ciclo"));
        pagine_->setCurrentWidget(riprendi_);
        setPoint_ = d.Input(QStringLiteral("Nuovo valore:"), QStringLiteral("Set point"), QStringLiteral("850"), false)
                        .value_or(QStringLiteral("annullato"));
        finito_ = true;
    }

    QStackedWidget* pagine_ = nullptr;
    QPushButton* ferma_ = nullptr;
    QPushButton* riprendi_ = nullptr;
    int fermato_ = 0, ripreso_ = 0;
    QPointer<QWidget> risposto_;
    QString setPoint_;
    bool finito_ = false;
};

TEST_P(InputConLaRisposta, WaitsForTheCommandAndLandsWhereItLandsOnceItsNextBoxStands) {
    input_.Click(avvia_);
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([this] { return finito_; }, 2 * ATTESA_MASSIMA_MS)) << "the command never ended";
    EXPECT_EQ(setPoint_, GetParam().dato == ConLaRisposta::Tasti ? QStringLiteral("12") : QStringLiteral("850"))
        << "the set point's box";
    // Whatever the station gives once the command is over has been given.
    Gira();
    EXPECT_EQ(fermato_, 0) << "clicked on the page the command left";
    EXPECT_EQ(ripreso_, 0) << "clicked on the page while the box blocked the window";
}

INSTANTIATE_TEST_SUITE_P(Risposta, InputConLaRisposta,
                         ::testing::Values(CasoConLaRisposta{"Tasti", ConLaRisposta::Tasti},
                                           CasoConLaRisposta{"Click", ConLaRisposta::Click}),
                         NomiCasi([](const CasoConLaRisposta& c) { return c.nome; }));

// Whether a click pressed on "Annulla" and released off it is given at once,
// or kept: pressed and released with the answer to the command's box, the X
// server handing both on with it, and given once the command goes on.
struct CasoTrascinato {
    std::string nome;
    bool conLaRisposta;
};

void PrintTo(const CasoTrascinato& c, std::ostream* os) { *os << c.nome; }

// Counts the releases of a button the widget is given.
class Rilasci : public QObject {
public:
    int n = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) ++n;
        return false;
    }
};

// The operator presses "Annulla", drags the pointer off it, off the window,
// and lets the button go there: that clicks nothing, whenever the station
// gives the release. The window stands where the pointer does not rest.
class ClickTrascinatoFuori : public PompaCicloAnnidato, public ::testing::WithParamInterface<CasoTrascinato> {
protected:
    void SetUp() override {
        PompaCicloAnnidato::SetUp();
        if (HasFatalFailure()) return;
        const QPoint puntatore = input_.Puntatore();
        const QPoint altrove(puntatore.x() < 512 ? 600 : 20, puntatore.y() < 384 ? 500 : 60);
        ASSERT_TRUE(input_.Sposta(&finestra_, altrove));
        ASSERT_TRUE(Attendi([this, altrove] { return finestra_.geometry().topLeft() == altrove; }))
            << "the station never saw the window moved";
        annulla_->installEventFilter(&rilasci_);
        QObject::connect(annulla_, &QPushButton::clicked, [this] { ++annullato_; });
        QObject::connect(avvia_, &QPushButton::clicked, [this] { Comando(); });
    }

    // The press in the middle of "Annulla", the release a button's width to
    // the right of it on the screen, the window not moving.
    void Trascina() {
        const QPoint origine = input_.Origine(&finestra_);
        const QPoint premuto = origine + annulla_->mapTo(&finestra_, annulla_->rect().center());
        input_.Pulsante(annulla_, premuto, origine, true);
        input_.Pulsante(annulla_, premuto + QPoint(annulla_->width(), 0), origine, false);
    }

    // The box answered with Enter, the drag given with the answer; the
    // command goes on in a loop of its own until the release has come.
    void Comando() {
        const auto risponde = QuandoIlBoxHaLaTastiera([this](QWidget* box) {
            input_.Digita(box, QStringLiteral("\r"));
            Trascina();
            input_.Consegna();
        });
        DialoghiQt().Messaggio(QStringLiteral("Continuare?"), Msg::OkAnnulla, QStringLiteral("Ciclo"));
        rilasciatoColBox_ = rilasci_.n > 0;
        QEventLoop proprio;
        QTimer rilasciato;
        QObject::connect(&rilasciato, &QTimer::timeout, [&] {
            if (rilasci_.n > 0) proprio.quit();
        });
        rilasciato.start(10);
        QTimer::singleShot(ATTESA_MASSIMA_MS, &proprio, &QEventLoop::quit);
        proprio.exec();
        finito_ = true;
    }

    Rilasci rilasci_;
    int annullato_ = 0;
    bool rilasciatoColBox_ = false, finito_ = false;
};

TEST_P(ClickTrascinatoFuori, ClicksNothing) {
    if (GetParam().conLaRisposta) {
        input_.Click(avvia_);
        ASSERT_TRUE(input_.Consegna());
        ASSERT_TRUE(Attendi([this] { return finito_; }, 2 * ATTESA_MASSIMA_MS)) << "the command never ended";
        EXPECT_FALSE(rilasciatoColBox_) << "the release was given before the command went on";
    } else {
        Trascina();
        ASSERT_TRUE(input_.Consegna());
    }
    ASSERT_TRUE(Attendi([this] { return rilasci_.n > 0; })) << "the release never came to \"Annulla\"";
    EXPECT_EQ(annullato_, 0) << "the release dragged off \"Annulla\" clicked it";
}

INSTANTIATE_TEST_SUITE_P(Click, ClickTrascinatoFuori,
                         ::testing::Values(CasoTrascinato{"DatoSubito", false},
                                           CasoTrascinato{"DatoConLaRispostaDelBox", true}),
                         NomiCasi([](const CasoTrascinato& c) { return c.nome; }));

enum class Box { Messaggio, Input, File, MenuContestuale };
enum class Risposta { Click, Invio };

struct CasoBox {
    std::string nome;
    Box box;
    Risposta risposta;
};

void PrintTo(const CasoBox& c, std::ostream* os) { *os << c.nome; }

// A click on "Avvia" opens the box with the station's dialogs (the scroll
// bar's own menu opens at a right click on it). A timer's pass starts as the
// box is up: it answers the box as the operator does, through the X server,
// then yields until the box has closed. The file dialog keeps its settings in
// the test's folder.
class PompaNeiBox : public SottoGestore, public ::testing::WithParamInterface<CasoBox> {
protected:
    void SetUp() override {
        SottoGestore::SetUp();
        if (HasFatalFailure()) return;
        for (const auto formato : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(formato, QSettings::UserScope, CartellaDelTest() + "/config");
        barra_ = new QScrollBar(Qt::Vertical, &finestra_);
        barra_->setRange(0, 100);
        barra_->setValue(50);
        barra_->setMinimumHeight(150);
        colonna_->addWidget(barra_);
        proposto_ = CartellaDelTest() + "/lavoro/ciclo.txt";
        QFile file(proposto_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QObject::connect(avvia_, &QPushButton::clicked, [this] { Comando(); });
        finestra_.resize(300, 250);
        ASSERT_TRUE(Mostra());
    }
    void TearDown() override {
        SottoGestore::TearDown();
        for (const auto formato : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(formato, QSettings::UserScope,
                               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    void Comando() {
        DialoghiQt d;
        switch (GetParam().box) {
            case Box::Messaggio:
                risposta_ = d.Messaggio(QStringLiteral("Fermare il ciclo?"), Msg::OkAnnulla, QStringLiteral("Ciclo"))
                                    == Msg::Ok
                                ? QStringLiteral("Ok")
                                : QStringLiteral("Annulla");
                break;
            case Box::Input:
                risposta_ = d.Input(QStringLiteral("Nuovo valore:"), QStringLiteral("Set point"),
                                    QStringLiteral("850"), false)
                                .value_or(QStringLiteral("annullato"));
                break;
            case Box::File: {
                RichiestaFile r;
                r.cartellaIniziale = QFileInfo(proposto_).path();
                r.fileProposto = QFileInfo(proposto_).fileName();
                r.fileDeveEsistere = true;
                const RispostaFile f = d.File(r);
                risposta_ = f.confermato ? QFileInfo(f.file).canonicalFilePath() : QStringLiteral("annullato");
                break;
            }
            case Box::MenuContestuale:
                break;
        }
        finito_ = true;
    }

    // What the box answers, as the operator gives it.
    QString Atteso() const {
        switch (GetParam().box) {
            case Box::Messaggio: return QStringLiteral("Ok");
            case Box::Input: return QStringLiteral("850");
            case Box::File: return QFileInfo(proposto_).canonicalFilePath();
            case Box::MenuContestuale: break;
        }
        return {};
    }

    // The box open, shown, and for Enter with the keyboard.
    QWidget* Aperto() const {
        QWidget* box = Esposto(GetParam().box == Box::MenuContestuale ? QApplication::activePopupWidget()
                                                                       : QApplication::activeModalWidget());
        if (box && GetParam().risposta == Risposta::Invio && QGuiApplication::focusWindow() != box->windowHandle())
            return nullptr;
        return box;
    }

    // Where the operator clicks to answer: the box's button that accepts it,
    // the menu's "Bottom".
    void Clicca(QWidget* box) {
        if (auto* menu = qobject_cast<QMenu*>(box)) {
            for (QAction* a : menu->actions())
                if (a->text() == QScrollBar::tr("Bottom")) input_.Click(menu, menu->actionGeometry(a).center());
            return;
        }
        Accetta(box);
    }

    // The reading cycle's pass, started by its timer inside the box's loop.
    void Passata(QWidget* box) {
        const QPointer<QWidget> aperto = box;
        if (GetParam().risposta == Risposta::Click) Clicca(box);
        else input_.Digita(box, QStringLiteral("\r"));
        inviato_ = input_.Consegna();
        QElapsedTimer t;
        t.start();
        while (aperto && aperto->isVisible() && t.elapsed() < ATTESA_MASSIMA_MS) DoEvents();
        chiusoDurante_ = !aperto || !aperto->isVisible();
        // Closed here, the box lets its command end.
        if (aperto && aperto->isVisible()) aperto->close();
        passataFinita_ = true;
    }

    QScrollBar* barra_ = nullptr;
    QString proposto_;
    QString risposta_;
    bool finito_ = false, inviato_ = false, chiusoDurante_ = false, passataFinita_ = false;
};

TEST_P(PompaNeiBox, TheBoxTakesTheAnswerWhileAPassYieldsInIt) {
    const CasoBox& c = GetParam();
    QTimer ciclo;
    ciclo.setInterval(10);
    QObject::connect(&ciclo, &QTimer::timeout, [this, &ciclo] {
        if (QWidget* box = Aperto()) {
            ciclo.stop();
            Passata(box);
        }
    });
    ciclo.start();
    if (c.box == Box::MenuContestuale) input_.Click(barra_, 3);
    else input_.Click(avvia_);
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([this] { return passataFinita_; })) << "the box never came up";
    ASSERT_TRUE(inviato_);
    EXPECT_TRUE(chiusoDurante_) << "the box was still open when the pass ended";
    if (c.box == Box::MenuContestuale) {
        EXPECT_TRUE(Diventa([this] { return barra_->value(); }, barra_->maximum()));
    } else {
        ASSERT_TRUE(Attendi([this] { return finito_; }));
        EXPECT_EQ(risposta_, Atteso());
    }
}

INSTANTIATE_TEST_SUITE_P(Box, PompaNeiBox,
                         ::testing::Values(CasoBox{"MessaggioCliccato", Box::Messaggio, Risposta::Click},
                                           CasoBox{"MessaggioConInvio", Box::Messaggio, Risposta::Invio},
                                           CasoBox{"InputCliccato", Box::Input, Risposta::Click},
                                           CasoBox{"InputConInvio", Box::Input, Risposta::Invio},
                                           CasoBox{"FileCliccato", Box::File, Risposta::Click},
                                           CasoBox{"FileConInvio", Box::File, Risposta::Invio},
                                           CasoBox{"MenuDellaBarraCliccato", Box::MenuContestuale,
                                                   Risposta::Click}),
                         NomiCasi([](const CasoBox& c) { return c.nome; }));

// When the drag that enters while the command yields is dropped: then, at
// once when the command is over, or once it has moved on after it.
enum class Rilascio { Durante, Dopo, MossoDopo };

struct CasoRilascio {
    std::string nome;
    Rilascio quando;
    TrascinaX::Azione azione;  // what the dragging program proposes
};

void PrintTo(const CasoRilascio& c, std::ostream* os) { *os << c.nome; }

// Two pages, a text box each at the same place; the click's command drags a
// text from another program onto the first page's box and yields until the
// station has answered the drag (and its drop, when it comes meanwhile),
// then leaves the first page for the second. The boxes take a move where the
// drag allows one.
class PompaRilascio : public SottoGestore, public ::testing::WithParamInterface<CasoRilascio> {
protected:
    void SetUp() override {
        SottoGestore::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(trascina_.Connesso());
        pagine_.Crea(colonna_);
        QObject::connect(avvia_, &QPushButton::clicked, [this] { Comando(); });
        finestra_.resize(300, 120);
        ASSERT_TRUE(Mostra());
    }

    void Comando() {
        trascina_.Entra(pagine_.prima, TESTO, GetParam().azione);
        if (GetParam().quando == Rilascio::Durante) trascina_.Rilascia();
        trascina_.Consegna();
        QElapsedTimer t;
        t.start();
        const auto risposto = [this] {
            return GetParam().quando == Rilascio::Durante ? trascina_.Finito() : trascina_.Risposto();
        };
        while (!risposto() && t.elapsed() < ATTESA_MASSIMA_MS) DoEvents();
        rispostoDurante_ = risposto();
        primaDurante_ = pagine_.prima->text();
        pagine_.pagine->setCurrentWidget(pagine_.seconda);
        finito_ = true;
    }

    static inline const QString TESTO = QStringLiteral("Tempra 42CrMo4");
    TrascinaX trascina_;
    DuePagine pagine_;
    bool rispostoDurante_ = false, finito_ = false;
    QString primaDurante_;
};

// Whatever the dragging program proposes, the drop is taken as a copy: the
// program keeps its own.
TEST_P(PompaRilascio, ADropGivenWhileACommandYieldsLandsWhereItLandsAfterTheCommand) {
    input_.Click(avvia_);
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([this] { return finito_; })) << "the command never ran";
    EXPECT_TRUE(rispostoDurante_) << "the station did not answer the drag at the command's yields";
    EXPECT_EQ(primaDurante_, QString()) << "the drop was handled while the command yielded";
    if (GetParam().quando == Rilascio::MossoDopo) trascina_.Muovi(pagine_.seconda);
    if (GetParam().quando != Rilascio::Durante) {
        trascina_.Rilascia();
        ASSERT_TRUE(trascina_.Consegna());
    }
    EXPECT_TRUE(Diventa([this] { return pagine_.seconda->text(); }, TESTO));
    EXPECT_EQ(pagine_.prima->text(), QString());
    EXPECT_EQ(pagine_.seconda->presi, std::vector<Qt::DropAction>{Qt::CopyAction}) << "taken by the box";
    ASSERT_TRUE(Attendi([this] { return trascina_.Finito(); })) << "the station never finished the drop";
    EXPECT_TRUE(trascina_.PresoInCopia()) << "the drop was not taken as a copy";
}

INSTANTIATE_TEST_SUITE_P(
    Rilasci, PompaRilascio,
    ::testing::Values(CasoRilascio{"DuranteIlComando", Rilascio::Durante, TrascinaX::Azione::Copia},
                      CasoRilascio{"DopoIlComando", Rilascio::Dopo, TrascinaX::Azione::Copia},
                      CasoRilascio{"DuranteIlComandoProponendoDiSpostare", Rilascio::Durante, TrascinaX::Azione::Sposta},
                      CasoRilascio{"DopoIlComandoProponendoDiSpostare", Rilascio::Dopo, TrascinaX::Azione::Sposta},
                      CasoRilascio{"MossoDopoIlComandoProponendoDiSpostare", Rilascio::MossoDopo,
                                   TrascinaX::Azione::Sposta}),
    NomiCasi([](const CasoRilascio& c) { return c.nome; }));

}  // namespace
}  // namespace pompa_test
