// Two edges of the rule by which the user's input given while a command works
// is judged once it is over.
//
// Where a wait ends. The station marks the end of each wait of the user's
// input with a request to the X server, sent at once: a click the operator
// gives once the command is over, even before the station's event loop has
// turned again, acts on what stands under the pointer then, at once, or,
// held by a command that starts before the station takes it, on what that
// command's start shows; never on what stood there while the command before
// it worked.
//
// The rest of a refused press's burst. Once a click given while a command
// worked is refused (the command's end has shown another control where it
// was given), what follows it with no pause of half a second in the
// operator's input, on the X server's clock, reaches nothing: a press and
// the drag it starts, a turn of the wheel. A move with no button held
// reaches the control under it, and does not lengthen the burst: a click
// given more than half a second after the refused one acts, a move between
// them or not. The same input, with no click refused before it, acts.
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QLabel>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>
#include <qguiapplication_platform.h>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "comune/attesa.h"
#include "comune/cliente_x.h"
#include "comune/input_xtest.h"
#include "comune/nomi_casi.h"
#include "platform/pompa.h"
#include "sotto_gestore.h"

namespace segni_e_raffica_test {
namespace {

// A control that notes what of the pointer reaches it: a press, a release, a
// move with no button held, a move with the left button held (a drag's), a
// turn of the wheel.
class Registro : public QWidget {
public:
    Registro() {
        setMouseTracking(true);
        setMinimumHeight(60);
    }
    std::vector<std::string> visti;

protected:
    void mousePressEvent(QMouseEvent*) override { visti.emplace_back("press"); }
    void mouseReleaseEvent(QMouseEvent*) override { visti.emplace_back("release"); }
    void mouseDoubleClickEvent(QMouseEvent*) override { visti.emplace_back("double click"); }
    void mouseMoveEvent(QMouseEvent* e) override {
        visti.emplace_back(e->buttons() == Qt::NoButton ? "move" : "drag");
    }
    void wheelEvent(QWheelEvent*) override { visti.emplace_back("wheel"); }
};

// The window of the commands below: under "Avvia", two pages at one place,
// "Prima" shown, and "Seconda"; below them the control that notes what
// reaches it, and "Fine", which has the keyboard. Each button counts its
// clicks.
class Pagine : public SottoGestore {
protected:
    void SetUp() override {
        SottoGestore::SetUp();
        if (HasFatalFailure()) return;
        pagine_ = new QStackedWidget;
        pagine_->setFixedHeight(40);
        prima_ = Contato(QStringLiteral("Prima"), &primo_);
        seconda_ = Contato(QStringLiteral("Seconda"), &secondo_);
        pagine_->addWidget(prima_);
        pagine_->addWidget(seconda_);
        colonna_->addWidget(pagine_);
        registro_ = new Registro;
        colonna_->addWidget(registro_);
        fine_ = Contato(QStringLiteral("Fine"), &finale_);
        fine_->setFocusPolicy(Qt::StrongFocus);
        colonna_->addWidget(fine_);
        colonna_->addStretch(1);
        QObject::connect(avvia_, &QPushButton::clicked, [this] { Comando(); });
        finestra_.resize(400, 300);
        ASSERT_TRUE(Mostra());
        fine_->setFocus();
    }

    static QPushButton* Contato(const QString& testo, int* clic) {
        auto* b = new QPushButton(testo);
        // Only "Fine" takes the keyboard.
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QPushButton::clicked, [clic] { ++*clic; });
        return b;
    }

    // Run by the click on "Avvia"; sets `finito_` once all it gives is given.
    virtual void Comando() = 0;

    ::testing::AssertionResult Eseguito() {
        finito_ = inviato_ = false;
        input_.Click(avvia_);
        if (!input_.Consegna())
            return ::testing::AssertionFailure() << "the click on \"Avvia\" never reached the station";
        if (!Attendi([this] { return finito_; }, 2 * ATTESA_MASSIMA_MS))
            return ::testing::AssertionFailure() << "the command never ended";
        if (!inviato_) return ::testing::AssertionFailure() << "the input never reached the station";
        return ::testing::AssertionSuccess();
    }

    // Whatever the station gives after the command has been given: the
    // space bar pressed on "Fine", which has the keyboard, after a pause of
    // the operator's (what is given with no pause after a refused click goes
    // with it), taken after it. A key goes where the keyboard is, whatever
    // holds the pointer.
    ::testing::AssertionResult Preso() {
        const int finale = finale_;
        OrologioX::DelProcesso().Tempi(600);
        input_.Digita(fine_, QStringLiteral(" "));
        if (!input_.Consegna())
            return ::testing::AssertionFailure() << "the key for \"Fine\" never reached the station";
        if (!Attendi([&] { return finale_ == finale + 1; }))
            return ::testing::AssertionFailure() << "\"Fine\" never took its click";
        return ::testing::AssertionSuccess();
    }

    // Where the X server has the middle of w on the screen.
    QPoint Centro(const QWidget* w) { return input_.Origine(&finestra_) + w->mapTo(&finestra_, w->rect().center()); }

    QStackedWidget* pagine_ = nullptr;
    QPushButton *prima_ = nullptr, *seconda_ = nullptr, *fine_ = nullptr;
    Registro* registro_ = nullptr;
    int primo_ = 0, secondo_ = 0, finale_ = 0;
    bool inviato_ = false, finito_ = false;
};

// The X server as another client sees it: a 32-bit property of a window.
class Osservatore : public ClienteX {
public:
    using ClienteX::Atomo;
    // True once the window's property `nome` holds `valore`, or false after
    // the longest wait; the station's event loop does not turn meanwhile.
    bool Vale(xcb_window_t finestra, const char* nome, uint32_t valore) {
        QElapsedTimer t;
        t.start();
        while (Valori(finestra, nome, XCB_ATOM_CARDINAL) != std::vector<uint32_t>{valore}) {
            if (t.elapsed() > ATTESA_MASSIMA_MS) return false;
            QThread::msleep(1);
        }
        return true;
    }
};

// The command shows "Seconda" at "Prima"'s place as it ends, after a yield,
// and the operator clicks there once it is over, before the station's event
// loop turns again: the click, given after the command, acts on "Seconda".
// Held by another command that starts at once and changes nothing, it is
// judged on what that command's start shows, and acts on "Seconda" too.
struct CasoFine {
    std::string nome;
    bool trattenuto;  // by a command that starts before the station takes the click
};

void PrintTo(const CasoFine& c, std::ostream* os) { *os << c.nome; }

class ClickDopoLaFine : public Pagine, public ::testing::WithParamInterface<CasoFine> {
protected:
    static constexpr char PROPRIETA[] = "_SUPERVISORE_TEST_FINE_DEL_COMANDO";

    void SetUp() override {
        Pagine::SetUp();
        if (HasFatalFailure()) return;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        ASSERT_NE(x11, nullptr);
        stazione_ = x11->connection();
        proprieta_ = osservatore_.Atomo(PROPRIETA);
        ASSERT_NE(proprieta_, xcb_atom_t{XCB_ATOM_NONE});
    }

    void Comando() override {
        DoEvents();
        pagine_->setCurrentWidget(seconda_);
        QMetaObject::invokeMethod(&contesto_, [this] { Click(); }, Qt::QueuedConnection);
        // Last of the command, and not sent yet: a property of the test's own
        // on the window, written on the station's connection, goes to the X
        // server with the requests the station sends next, at the latest
        // once its event loop turns. Once the server has it, it has had those
        // sent with it too: the end of this wait of the input, which the
        // station marks as it ends.
        const uint32_t valore = ++scritture_;
        xcb_change_property(stazione_, XCB_PROP_MODE_REPLACE, ClienteX::FinestraX(&finestra_), proprieta_,
                            XCB_ATOM_CARDINAL, 32, 1, &valore);
    }

    // Given once the command is over, before the event loop has turned: the
    // X server has the command's end first (not waited for past the longest
    // wait, where the station never sent it).
    void Click() {
        fineAlServer_ = osservatore_.Vale(ClienteX::FinestraX(&finestra_), PROPRIETA, scritture_);
        input_.Click(seconda_);
        inviato_ = input_.Consegna();
        if (GetParam().trattenuto) {
            const LavoroEsclusivo prossimo;
            inviato_ = input_.ConsegnaAllaStazione() && inviato_;
            DoEvents();
        }
        finito_ = true;
    }

    Osservatore osservatore_;
    xcb_connection_t* stazione_ = nullptr;
    xcb_atom_t proprieta_ = XCB_ATOM_NONE;
    uint32_t scritture_ = 0;
    bool fineAlServer_ = false;
    // What the command posts dies with the test.
    QObject contesto_;
};

TEST_P(ClickDopoLaFine, ActsOnWhatTheCommandsEndShowedThere) {
    ASSERT_TRUE(Eseguito());
    ASSERT_TRUE(Preso());
    EXPECT_EQ(secondo_, 1) << "\"Seconda\"'s clicks (the X server "
                           << (fineAlServer_ ? "had" : "never had") << " the command's end before the click)";
    EXPECT_EQ(primo_, 0) << "\"Prima\"'s clicks";
}

INSTANTIATE_TEST_SUITE_P(Fini, ClickDopoLaFine,
                         ::testing::Values(CasoFine{"DatoSubito", false}, CasoFine{"TrattenutoDalComandoDopo", true}),
                         NomiCasi([](const CasoFine& c) { return c.nome; }));

// While the command works, the operator clicks "Prima" and goes on at once
// with a gesture over the control below; the command's end refuses the
// click, or leaves the window as it was.
enum class Gesto {
    // The pointer moved onto the control 400 ms after the click, which it
    // clicks 400 ms later. The command's end shows "Seconda" at "Prima"'s
    // place.
    Mossa,
    // A press on the control, a drag's move over it and the release, a
    // millisecond apart. The command holds the pointer for the control as
    // it starts (as a drag it starts does), so that the click on "Prima"
    // goes to the control too; its end hands the pointer to "Altro".
    Trascinamento,
    // The wheel turned over the control, through the X server's own
    // pointer, at once. The command's end shows "Seconda" at "Prima"'s
    // place.
    Rotella,
};

struct CasoRaffica {
    std::string nome;
    Gesto gesto;
    bool rifiutato;                  // the click refused
    int primo;                       // the clicks "Prima" takes
    std::vector<std::string> visti;  // what reaches the control
};

void PrintTo(const CasoRaffica& c, std::ostream* os) { *os << c.nome; }

// The times of the X server's press and release of the wheel's button (4)
// the station takes, as the server's input extension stamps them.
class TempiDellaRotella : public QAbstractNativeEventFilter {
public:
    TempiDellaRotella() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11) return;
        xcb_connection_t* c = x11->connection();
        constexpr char NOME[] = "XInputExtension";
        xcb_query_extension_reply_t* r =
            xcb_query_extension_reply(c, xcb_query_extension(c, sizeof NOME - 1, NOME), nullptr);
        if (r && r->present) estensione_ = r->major_opcode;
        std::free(r);
    }
    std::optional<uint32_t> premuta, rilasciata;

    // The input extension's events: their kind after the 8 bytes of every
    // generic event, then the device, the time and the button.
    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override {
        const auto* e = static_cast<const uint8_t*>(messaggio);
        if (tipo != "xcb_generic_event_t" || (e[0] & 0x7f) != XCB_GE_GENERIC || estensione_ == 0 || e[1] != estensione_)
            return false;
        uint16_t evento;
        uint32_t tempo, pulsante;
        std::memcpy(&evento, e + 8, sizeof evento);
        std::memcpy(&tempo, e + 12, sizeof tempo);
        std::memcpy(&pulsante, e + 16, sizeof pulsante);
        // XI_ButtonPress (4), XI_ButtonRelease (5).
        if (pulsante == 4 && evento == 4) premuta = tempo;
        if (pulsante == 4 && evento == 5) rilasciata = tempo;
        return false;
    }

private:
    uint8_t estensione_ = 0;
};

class DopoIlClick : public Pagine, public ::testing::WithParamInterface<CasoRaffica> {
protected:
    void SetUp() override {
        Pagine::SetUp();
        if (HasFatalFailure()) return;
        altro_ = new Registro;
        colonna_->insertWidget(colonna_->indexOf(registro_) + 1, altro_);
        lavoro_ = new QLabel(QStringLiteral("In corso"));
        lavoro_->hide();
        colonna_->insertWidget(0, lavoro_);
        lavoro_->installEventFilter(&dipinto_);
        qApp->installNativeEventFilter(&rotella_);
    }

    void TearDown() override {
        if (QWidget* presa = QWidget::mouseGrabber()) presa->releaseMouse();
        Pagine::TearDown();
    }

    void Comando() override {
        registro_->visti.clear();
        if (GetParam().gesto == Gesto::Trascinamento) {
            // What the operator sees from now on: the control holds the
            // pointer, and "In corso" shows.
            registro_->grabMouse();
            lavoro_->show();
            QElapsedTimer t;
            t.start();
            do DoEvents();
            while (dipinto_.n == 0 && t.elapsed() < ATTESA_MASSIMA_MS);
        }
        DaiGesto();
        inviato_ = x_.ConsegnaAllaStazione() && inviato_ &&
                   (GetParam().gesto != Gesto::Trascinamento || dipinto_.n > 0);
        DoEvents();
        // The command's end comes after the input on the server's clock too.
        OrologioX::DelProcesso().Tempo();
        if (GetParam().rifiutato) {
            if (GetParam().gesto == Gesto::Trascinamento) altro_->grabMouse();
            else pagine_->setCurrentWidget(seconda_);
        }
        finito_ = true;
    }

    void DaiGesto() {
        const QPoint origine = x_.Origine(&finestra_);
        const QPoint qui = Centro(registro_);
        OrologioX& orologio = OrologioX::DelProcesso();
        inviato_ = true;
        switch (GetParam().gesto) {
            case Gesto::Mossa: {
                const std::vector<xcb_timestamp_t> t = orologio.Tempi(801);
                x_.ClickAlTempo(prima_, t[0]);
                x_.Muovi(registro_, qui, origine, t[400]);
                x_.Pulsante(registro_, qui, origine, true, 1, t[800]);
                x_.Pulsante(registro_, qui, origine, false, 1, t[800]);
                break;
            }
            case Gesto::Trascinamento: {
                const std::vector<xcb_timestamp_t> t = orologio.Tempi(4);
                x_.ClickAlTempo(prima_, t[0]);
                x_.Pulsante(registro_, qui, origine, true, 1, t[1]);
                x_.Trascina(registro_, qui + QPoint(8, 0), origine, t[2]);
                x_.Pulsante(registro_, qui + QPoint(8, 0), origine, false, 1, t[3]);
                break;
            }
            case Gesto::Rotella: {
                // The server stamps the wheel's turn as it takes it, right
                // after the click on a machine not too busy.
                const xcb_timestamp_t clic = orologio.Tempo();
                x_.ClickAlTempo(prima_, clic);
                x_.Pulsante(true, 4);
                x_.Pulsante(false, 4);
                inviato_ = x_.Consegna();
                tardi_ = static_cast<int32_t>(orologio.Letto() - clic) > 450;
                // What comes after is later than the wheel's turn.
                orologio.Tempo();
                break;
            }
        }
    }

    // The X server's pointer over the control (for the wheel), moved there
    // before the command.
    ::testing::AssertionResult PuntatoreSulControllo() {
        const QPoint qui = Centro(registro_);
        x_.SpostaPuntatore(qui);
        if (!Attendi([&] { return x_.Puntatore() == qui; }))
            return ::testing::AssertionFailure() << "the X server never moved its pointer";
        return ::testing::AssertionSuccess();
    }

    // Counts the paints of "In corso".
    class Dipinto : public QObject {
    public:
        int n = 0;

    protected:
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++n;
            return false;
        }
    };

    InputXTest x_;
    Registro* altro_ = nullptr;
    QLabel* lavoro_ = nullptr;
    Dipinto dipinto_;
    TempiDellaRotella rotella_;
    bool tardi_ = false;
};

TEST_P(DopoIlClick, ReachesNothingWithNoPauseAfterARefusedClickButAPlainMove) {
    const CasoRaffica& c = GetParam();
    if (c.gesto == Gesto::Rotella) {
        ASSERT_TRUE(PuntatoreSulControllo());
    }
    // The turn of the wheel tells only where the X server took it within
    // half a second of the click, and stamped its button's press and release
    // alike: Qt makes the turn of the release, and the station finds the
    // server's event it comes from by the time of the press. Else the
    // command runs again.
    for (int volta = 1;; ++volta) {
        ASSERT_TRUE(Eseguito());
        ASSERT_TRUE(Preso());
        if (c.gesto != Gesto::Rotella || !c.rifiutato || (!tardi_ && rotella_.premuta == rotella_.rilasciata)) break;
        if (volta == 5) GTEST_SKIP() << "the X server never stamped the wheel's turn so in " << volta << " commands";
        pagine_->setCurrentWidget(prima_);
    }
    EXPECT_EQ(primo_, c.primo) << "\"Prima\"'s clicks";
    EXPECT_EQ(secondo_, 0) << "\"Seconda\"'s clicks";
    EXPECT_EQ(registro_->visti, c.visti) << "what reached the control";
    EXPECT_EQ(altro_->visti, std::vector<std::string>{}) << "what reached \"Altro\"";
}

INSTANTIATE_TEST_SUITE_P(
    Gesti, DopoIlClick,
    ::testing::Values(
        CasoRaffica{"MossaDopoUnRifiuto", Gesto::Mossa, true, 0, {"move", "press", "release"}},
        CasoRaffica{"MossaSenzaRifiuto", Gesto::Mossa, false, 1, {"move", "press", "release"}},
        CasoRaffica{"TrascinamentoDopoUnRifiuto", Gesto::Trascinamento, true, 0, {}},
        CasoRaffica{"TrascinamentoSenzaRifiuto", Gesto::Trascinamento, false, 0,
                    {"move", "press", "release", "move", "press", "drag", "release"}},
        CasoRaffica{"RotellaDopoUnRifiuto", Gesto::Rotella, true, 0, {}},
        CasoRaffica{"RotellaSenzaRifiuto", Gesto::Rotella, false, 1, {"wheel"}}),
    NomiCasi([](const CasoRaffica& c) { return c.nome; }));

}  // namespace
}  // namespace segni_e_raffica_test
