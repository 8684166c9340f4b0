// The pointer's input given with the answer to a command's box, at a point
// of the box: the X server hands it to the box, which has closed by the time
// the station takes it, and is gone once the command has worked on. The
// station gives it then to the window at its place on the screen, where the
// same input given a moment later lands: a click, a double click, a right
// click reach the control the box stood over, each as one gesture, at the
// point under the pointer; a combo box clicked so opens its list. (Qt takes
// the wheel from the X server's input extension only, which no other client
// can send: the wheel is not among them.)
//
// A click given while a command works waits for it, and then acts only on
// the control that stood under the pointer as it was given, whether the
// window system held it until the command was over or the station kept it
// (given with a box's answer): where the command's end has hidden that
// control and shown another at its place, shown another over it, or opened
// a box that blocks the window, it reaches nothing at all, nor does the rest
// of its click; a click on a control still there acts as ever.
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRect>
#include <QStackedWidget>
#include <QTimer>
#include <QToolTip>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QShortcut>
#include <QThread>

#include <QtTest/qtestmouse.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comune/attesa.h"
#include "comune/input_x.h"
#include "comune/nomi_casi.h"
#include "platform/finestre/applicazione.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/pompa.h"
#include "disegno.h"
#include "sotto_gestore.h"

namespace riconsegna_test {
namespace {

// The command's box: the set point's (a box made and gone within the
// command, as the station's are), answered with Enter, the operator's
// gesture (`Gesto`) given at once at a point of the box over the control.
// Once the box has closed, the command works on with the operator's input
// waiting (a write waiting for a late unit), until the box is off the screen.
class DopoIlBox : public SottoGestore {
protected:
    // The control below "Avvia", in the middle of the rest of the window,
    // where the box opens over it.
    void Prepara(QWidget* controllo) {
        controllo_ = controllo;
        colonna_->addStretch(1);
        colonna_->addWidget(controllo, 1);
        colonna_->addStretch(1);
        QObject::connect(avvia_, &QPushButton::clicked, [this] { Comando(); });
        finestra_.resize(500, 400);
        ASSERT_TRUE(Mostra());
    }

    // What the operator gives at `schermo`, a point of the screen over the
    // box, whose inside has its top left corner at `origine`.
    virtual void Gesto(const QWidget* box, QPoint schermo, QPoint origine) = 0;

    void Comando() {
        const auto risponde = QuandoIlBoxHaLaTastiera([this](QWidget* box) { Risposta(box); });
        valore_ = DialoghiQt()
                      .Input(QStringLiteral("Nuovo valore:"), QStringLiteral("Set point"), QStringLiteral("850"), false)
                      .value_or(QStringLiteral("annullato"));
        QElapsedTimer t;
        t.start();
        while (QGuiApplication::topLevelAt(schermo_) != finestra_.windowHandle() && t.elapsed() < ATTESA_MASSIMA_MS)
            DoEvents();
        finito_ = true;
    }

    // Enter, and the gesture in the middle of where the box stands over the
    // control, the X server handing them on at once.
    void Risposta(const QWidget* box) {
        const QPoint origine = input_.Origine(box);
        const QRect sulControllo(input_.Origine(&finestra_) + controllo_->mapTo(&finestra_, QPoint()),
                                 controllo_->size());
        const QRect sopra = sulControllo.intersected(QRect(origine, box->size()));
        schermo_ = sopra.center();
        input_.Digita(box, QStringLiteral("\r"));
        if (!sopra.isEmpty()) Gesto(box, schermo_, origine);
        inviato_ = input_.Consegna() && !sopra.isEmpty();
    }

    // The command run, the box answered and the gesture given with it.
    ::testing::AssertionResult Eseguito() {
        input_.Click(avvia_);
        if (!input_.Consegna()) return ::testing::AssertionFailure() << "the click on \"Avvia\" never reached the station";
        if (!Attendi([this] { return finito_; }, 2 * ATTESA_MASSIMA_MS))
            return ::testing::AssertionFailure() << "the command never ended";
        if (!inviato_) return ::testing::AssertionFailure() << "the box did not stand over the control";
        if (valore_ != QStringLiteral("850")) return ::testing::AssertionFailure() << "the box did not take Enter";
        return ::testing::AssertionSuccess();
    }

    QWidget* controllo_ = nullptr;
    QPoint schermo_;
    QString valore_;
    bool inviato_ = false, finito_ = false;
};

// A control that tells what of the pointer reached it, and where.
class Registro : public QWidget {
public:
    std::vector<std::string> visti;
    std::vector<QPoint> punti;

protected:
    void mousePressEvent(QMouseEvent* e) override { Segna("press", e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent* e) override { Segna("release", e->position().toPoint()); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { Segna("double click", e->position().toPoint()); }
    void contextMenuEvent(QContextMenuEvent* e) override { Segna("context menu", e->pos()); }

private:
    void Segna(const char* cosa, QPoint punto) {
        visti.emplace_back(cosa);
        punti.push_back(punto);
    }
};

enum class Gesto { Click, DoppioClick, ClickDestro };

struct CasoGesto {
    std::string nome;
    Gesto gesto;
    std::vector<std::string> visti;  // what the control sees of it
};

void PrintTo(const CasoGesto& c, std::ostream* os) { *os << c.nome; }

class PuntatoreDopoIlBox : public DopoIlBox, public ::testing::WithParamInterface<CasoGesto> {
protected:
    void SetUp() override {
        SottoGestore::SetUp();
        if (HasFatalFailure()) return;
        Prepara(registro_ = new Registro);
    }

    void Gesto(const QWidget* box, QPoint schermo, QPoint origine) override {
        // The X server's buttons: 1 the left, 3 the right.
        const auto clic = [&](uint8_t pulsante) {
            input_.Pulsante(box, schermo, origine, true, pulsante);
            input_.Pulsante(box, schermo, origine, false, pulsante);
        };
        switch (GetParam().gesto) {
            case Gesto::Click: clic(1); break;
            case Gesto::DoppioClick:
                clic(1);
                clic(1);
                break;
            case Gesto::ClickDestro: clic(3); break;
        }
    }

    Registro* registro_ = nullptr;
};

TEST_P(PuntatoreDopoIlBox, ReachesTheControlWhereTheBoxStoodAsOneGesture) {
    ASSERT_TRUE(Eseguito());
    EXPECT_TRUE(Diventa([this] { return registro_->visti; }, GetParam().visti));
    const QPoint punto = registro_->mapFromGlobal(schermo_);
    for (const QPoint& p : registro_->punti) EXPECT_EQ(p, punto) << "where the control saw the pointer";
}

INSTANTIATE_TEST_SUITE_P(
    Gesti, PuntatoreDopoIlBox,
    ::testing::Values(CasoGesto{"Click", Gesto::Click, {"press", "release"}},
                      CasoGesto{"DoppioClick", Gesto::DoppioClick, {"press", "release", "double click", "release"}},
                      CasoGesto{"ClickDestro", Gesto::ClickDestro, {"press", "context menu", "release"}}),
    NomiCasi([](const CasoGesto& c) { return c.nome; }));

// A combo box whose list opens at a press on it.
class Tendina : public QComboBox {
public:
    int aperture = 0;
    void showPopup() override {
        ++aperture;
        QComboBox::showPopup();
    }
};

class TendinaDopoIlBox : public DopoIlBox {
protected:
    void SetUp() override {
        SottoGestore::SetUp();
        if (HasFatalFailure()) return;
        tendina_ = new Tendina;
        tendina_->addItems({QStringLiteral("Tempra"), QStringLiteral("Rinvenimento"), QStringLiteral("Ricottura")});
        Prepara(tendina_);
    }

    void Gesto(const QWidget* box, QPoint schermo, QPoint origine) override {
        input_.Pulsante(box, schermo, origine, true);
        input_.Pulsante(box, schermo, origine, false);
    }

    Tendina* tendina_ = nullptr;
};

TEST_F(TendinaDopoIlBox, AClickGivenWithTheAnswerOpensTheList) {
    ASSERT_TRUE(Eseguito());
    EXPECT_TRUE(Diventa([this] { return tendina_->aperture; }, 1));
}

// Counts the pointer's presses, releases and double clicks a widget is given.
class Toccato : public QObject {
public:
    int n = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
            e->type() == QEvent::MouseButtonDblClick)
            ++n;
        return false;
    }
};

// What a command's end does to the window below.
enum class Fine {
    Niente,
    CambiaPagina,       // "Seconda" shown in the place of "Prima"
    Copre,              // "Sopra" shown over "Prima", which stays shown beneath
    NuovoBox,           // a box opens (away from "Prima"), blocking the window
    SpostaContenitore,  // "Prima"'s row moved left, "Accanto" coming under the point
    NascondeEMostra,    // "Prima" hidden, a yield, and shown again at its place
    MoltiCambiamenti,   // a label below shown and hidden 600 times, with yields
    Sposta,             // "Prima" alone moved down, off the point
    Ridimensiona,       // "Prima" alone made narrower, the point still on it
    FinestraDavanti,    // another of the station's windows shown over "Prima"
    Scopre,             // "Sopra", shown over "Prima" and clicked, hidden again
    AltraFinestra,      // a control of another window hidden and moved
    Suggerimento,       // a tooltip shown over the point
};

// The window of the commands below: under "Avvia", "Resta", which nothing
// moves, and a row of two: two pages at one place, "Prima" shown, and
// "Seconda"; beside them "Accanto". "Sopra", hidden, stands over "Prima" once
// shown. Each button counts its clicks, and the pointer's events that reach
// "Seconda", "Accanto" and "Sopra" are counted too.
class DuePulsanti : public SottoGestore {
protected:
    void SetUp() override {
        SottoGestore::SetUp();
        if (HasFatalFailure()) return;
        resta_ = Contato(QStringLiteral("Resta"), &restato_);
        colonna_->addWidget(resta_);
        fine_ = Contato(QStringLiteral("Fine"), &finale_);
        colonna_->addWidget(fine_);
        // The row, placed by hand in a frame of its own, as a page's grid.
        auto* riquadro = new QWidget;
        riquadro->setFixedHeight(40);
        colonna_->addWidget(riquadro);
        riga_ = new QWidget(riquadro);
        riga_->setGeometry(0, 0, 300, 40);
        pagine_ = new QStackedWidget(riga_);
        pagine_->setGeometry(0, 0, 140, 40);
        prima_ = Contato(QStringLiteral("Prima"), &primo_);
        seconda_ = Contato(QStringLiteral("Seconda"), &altri_);
        pagine_->addWidget(prima_);
        pagine_->addWidget(seconda_);
        accanto_ = Contato(QStringLiteral("Accanto"), &altri_);
        accanto_->setParent(riga_);
        accanto_->setGeometry(150, 0, 140, 40);
        etichetta_ = new QLabel(QStringLiteral("Zona 2"));
        colonna_->addWidget(etichetta_);
        colonna_->addStretch(1);
        sopra_ = Contato(QStringLiteral("Sopra"), &altri_);
        sopra_->setParent(&finestra_);
        sopra_->hide();
        for (QWidget* w : {seconda_, accanto_, sopra_}) w->installEventFilter(&toccati_);
        QObject::connect(avvia_, &QPushButton::clicked, [this] {
            Comando();
            finito_ = true;
        });
        finestra_.resize(500, 400);
        ASSERT_TRUE(Mostra());
    }

    static QPushButton* Contato(const QString& testo, int* clic) {
        auto* b = new QPushButton(testo);
        QObject::connect(b, &QPushButton::clicked, [clic] { ++*clic; });
        return b;
    }

    virtual void Comando() = 0;

    // "Sopra" over "Prima".
    void MostraSopra() {
        sopra_->setGeometry(QRect(prima_->mapTo(&finestra_, QPoint()), prima_->size()));
        sopra_->show();
        sopra_->raise();
    }

    // What the case needs before the command: "Sopra" over "Prima" to be
    // clicked; another window, away from this one.
    ::testing::AssertionResult Prepara(Fine f) {
        if (f == Fine::Scopre) MostraSopra();
        if (f == Fine::AltraFinestra) {
            altra_ = std::make_unique<Altra>();
            altra_->show();
            // Moved once the window manager has placed it.
            if (!Attendi([this] { return altra_->windowHandle()->isExposed(); }) || !input_.Sposta(altra_.get(), input_.Origine(&finestra_) + QPoint(finestra_.width() + 40, 0)))
                return ::testing::AssertionFailure() << "the other window never stood beside";
        }
        return ::testing::AssertionSuccess();
    }

    // A tooltip shows at the point.
    static bool Suggerito(QPoint punto) {
        const QWindow* f = QGuiApplication::topLevelAt(punto);
        return f && f->type() == Qt::ToolTip;
    }

    // Another of the station's windows, with a button of its own.
    class Altra : public QWidget {
    public:
        Altra() : pulsante_(new QPushButton(QStringLiteral("Altrove"), this)) { resize(200, 120); }
        QPushButton* Pulsante() { return pulsante_; }

    private:
        QPushButton* pulsante_;
    };

    // What the command's end does: done once the command has its input given.
    void Finisce(Fine f) {
        switch (f) {
            case Fine::Niente: break;
            case Fine::CambiaPagina: pagine_->setCurrentWidget(seconda_); break;
            case Fine::Copre: MostraSopra(); break;
            case Fine::Scopre: sopra_->hide(); break;
            case Fine::SpostaContenitore: riga_->move(-150, 0); break;
            case Fine::NascondeEMostra:
                pagine_->hide();
                DoEvents();
                pagine_->show();
                break;
            case Fine::MoltiCambiamenti:
                for (int i = 0; i < 600; ++i) {
                    etichetta_->setVisible(i % 2 != 0);
                    if (i % 50 == 0) DoEvents();
                }
                break;
            case Fine::Sposta: pagine_->move(0, 30); break;
            case Fine::Ridimensiona: pagine_->resize(pagine_->width() - 40, pagine_->height()); break;
            case Fine::FinestraDavanti: {
                // Moved there once the window manager has placed it.
                davanti_ = std::make_unique<QWidget>(nullptr, Qt::Tool);
                davanti_->resize(prima_->size());
                davanti_->show();
                const QPoint punto = prima_->mapToGlobal(prima_->rect().center());
                const auto sopra = [this, punto] {
                    return QGuiApplication::topLevelAt(punto) == davanti_->windowHandle() &&
                           davanti_->geometry().contains(punto);
                };
                QElapsedTimer t;
                t.start();
                while (!davanti_->windowHandle()->isExposed() && t.elapsed() < ATTESA_MASSIMA_MS) DoEvents();
                input_.Sposta(davanti_.get(), prima_->mapToGlobal(QPoint()));
                while (!sopra() && t.elapsed() < 2 * ATTESA_MASSIMA_MS) DoEvents();
                sopraIlPunto_ = sopra();
                break;
            }
            case Fine::AltraFinestra:
                for (int i = 0; i < 20; ++i) {
                    altra_->Pulsante()->setVisible(i % 2 != 0);
                    altra_->Pulsante()->move(i, i);
                    DoEvents();
                }
                break;
            case Fine::Suggerimento: {
                const QPoint punto = prima_->mapToGlobal(prima_->rect().center());
                // The tooltip stands a little below and right of where it is asked.
                QToolTip::showText(punto - QPoint(10, 20), QStringLiteral("Zona 1: 850 gradi, in salita"), &finestra_);
                QElapsedTimer t;
                t.start();
                while (!Suggerito(punto) && t.elapsed() < ATTESA_MASSIMA_MS) DoEvents();
                sopraIlPunto_ = Suggerito(punto);
                break;
            }
            case Fine::NuovoBox: {
                // The box takes what is typed once it stands; the input
                // given after the clicks, given back before, would come
                // first.
                const auto risponde = QuandoIlBoxHaLaTastiera([this](QWidget* box) {
                    primoColBox_ = primo_;
                    const QRect dove(input_.Origine(box), box->size());
                    sopraPrima_ = dove.contains(input_.Origine(&finestra_) +
                                                prima_->mapTo(&finestra_, prima_->rect().center()));
                    // Answered after a pause, as a person reads a new box:
                    // the keys given with no pause after a refused click go
                    // with it.
                    OrologioX::DelProcesso().Tempi(600);
                    input_.Digita(box, QStringLiteral("9\r"));
                    input_.Consegna();
                });
                nuovoBox_ = DialoghiQt()
                                .Input(QStringLiteral("Nuovo valore:"), QStringLiteral("Rampa"), QString(), false)
                                .value_or(QStringLiteral("annullato"));
                break;
            }
        }
    }

    ::testing::AssertionResult Eseguito() {
        inviato_.reset();
        input_.Click(avvia_);
        if (!input_.Consegna()) return ::testing::AssertionFailure() << "the click on \"Avvia\" never reached the station";
        if (!Attendi([this] { return finito_; }, 2 * ATTESA_MASSIMA_MS))
            return ::testing::AssertionFailure() << "the command never ended";
        // The input may come from a call the command posted (the next
        // command's start), after the command has ended.
        if (!Attendi([this] { return inviato_.has_value(); }))
            return ::testing::AssertionFailure() << "the input was never given";
        if (!*inviato_) return ::testing::AssertionFailure() << "the input never reached the station";
        return ::testing::AssertionSuccess();
    }

    // Once whatever the station gives after the command has been given (a
    // click on "Fine" given now is taken after it), "Prima" took `primo`
    // clicks, "Resta" `restato`, and the controls the command's end showed
    // nothing at all. Where "Prima"'s click is refused, "Fine" is clicked
    // after a pause of the operator's: a click given with no pause after a
    // refused one goes with it.
    void Verifica(int primo, int restato) {
        if (primo == 0) OrologioX::DelProcesso().Tempi(600);
        input_.Click(fine_);
        ASSERT_TRUE(input_.Consegna());
        ASSERT_TRUE(Attendi([this] { return finale_ == 1; })) << "\"Fine\" never took its click";
        EXPECT_EQ(restato_, restato) << "\"Resta\"";
        EXPECT_EQ(primo_, primo) << "\"Prima\"";
        EXPECT_EQ(altri_, 0) << "clicks on what the command's end showed where \"Prima\" was clicked";
        EXPECT_EQ(toccati_.n, 0) << "the pointer's events that reached it";
    }

    QWidget* riga_ = nullptr;
    QStackedWidget* pagine_ = nullptr;
    QPushButton *resta_ = nullptr, *fine_ = nullptr, *prima_ = nullptr, *seconda_ = nullptr, *sopra_ = nullptr, *accanto_ = nullptr;
    QLabel* etichetta_ = nullptr;
    std::unique_ptr<QWidget> davanti_;
    // The window or the tooltip stood over the point.
    bool sopraIlPunto_ = false;
    std::unique_ptr<Altra> altra_;
    int restato_ = 0, finale_ = 0, primo_ = 0, altri_ = 0;
    Toccato toccati_;
    QString nuovoBox_;
    int primoColBox_ = -1;
    bool sopraPrima_ = false;
    // Whether the input the command gives reached the station; none until given.
    std::optional<bool> inviato_;
    bool finito_ = false;
};

struct CasoPagina {
    std::string nome;
    bool doppio;  // a double-click on "Prima", else a click
    Fine fine;
    int primo;    // the clicks "Prima" takes
};

// A click that acts is followed by "Resta"'s; one that goes to nothing
// takes "Resta"'s, given after it while the command worked, with it.
int Restato(int primo) { return primo > 0 ? 1 : 0; }

void PrintTo(const CasoPagina& c, std::ostream* os) { *os << c.nome; }

// A click (or a double-click) on "Prima", then one on "Resta", given while
// the command works, which the window system holds until it is over: "Resta"
// still stands where it was clicked, and takes its click once the command is
// over where "Prima"'s acted; where "Prima"'s went to nothing, "Resta"'s goes
// with it. Whatever else changed, however often, a click on a control that
// stands where it stood acts.
class DuranteIlComando : public DuePulsanti, public ::testing::WithParamInterface<CasoPagina> {
protected:
    void Comando() override {
        if (GetParam().doppio) input_.DoppioClick(prima_);
        else input_.Click(prima_);
        input_.Click(resta_);
        inviato_ = input_.ConsegnaAllaStazione();
        DoEvents();
        // The command's end comes after the clicks on the server's clock
        // too, as it does for the operator's, given a moment before.
        OrologioX::DelProcesso().Tempo();
        Finisce(GetParam().fine);
    }
};

TEST_P(DuranteIlComando, TheClickActsOnlyOnTheControlThatStoodUnderThePointer) {
    const Fine f = GetParam().fine;
    ASSERT_TRUE(Prepara(f));
    ASSERT_TRUE(Eseguito());
    if (f == Fine::FinestraDavanti || f == Fine::Suggerimento) {
        ASSERT_TRUE(sopraIlPunto_) << "nothing over the point";
    }
    Verifica(GetParam().primo, Restato(GetParam().primo));
}

INSTANTIATE_TEST_SUITE_P(Pagine, DuranteIlComando,
                         ::testing::Values(CasoPagina{"ClickSullaPaginaRimasta", false, Fine::Niente, 1},
                                           CasoPagina{"ClickSullaPaginaNascosta", false, Fine::CambiaPagina, 0},
                                           CasoPagina{"DoppioClickSullaPaginaNascosta", true, Fine::CambiaPagina, 0},
                                           CasoPagina{"ClickSulPulsanteCoperto", false, Fine::Copre, 0},
                                           CasoPagina{"ContenitoreSpostato", false, Fine::SpostaContenitore, 0},
                                           CasoPagina{"NascostoERimostrato", false, Fine::NascondeEMostra, 1},
                                           CasoPagina{"MoltiCambiamentiAltrove", false, Fine::MoltiCambiamenti, 1},
                                           CasoPagina{"SpostatoDalPunto", false, Fine::Sposta, 0},
                                           CasoPagina{"RistrettoSulPunto", false, Fine::Ridimensiona, 1},
                                           CasoPagina{"FinestraDavanti", false, Fine::FinestraDavanti, 0},
                                           CasoPagina{"SopraNascosto", false, Fine::Scopre, 0},
                                           CasoPagina{"AltraFinestraCambiata", false, Fine::AltraFinestra, 1},
                                           CasoPagina{"Suggerimento", false, Fine::Suggerimento, 1}),
                         NomiCasi([](const CasoPagina& c) { return c.nome; }));

// The command's box answered with Enter, the operator clicking "Prima" and
// then "Resta" and typing "7" at once: the X server hands them on with the
// answer, and the station keeps them until the command goes on. Where
// "Prima"'s click goes to nothing, so does what was given after it.
struct CasoRisposta {
    std::string nome;
    Fine fine;
    int primo, restato;
};

void PrintTo(const CasoRisposta& c, std::ostream* os) { *os << c.nome; }

class ConLaRisposta : public DuePulsanti, public ::testing::WithParamInterface<CasoRisposta> {
protected:
    void Comando() override {
        {
            const auto risponde = QuandoIlBoxHaLaTastiera([this](QWidget* box) {
                input_.Digita(box, QStringLiteral("\r"));
                input_.Click(prima_);
                input_.Click(resta_);
                input_.Digita(box, QStringLiteral("7"));
                inviato_ = input_.Consegna();
            });
            DialoghiQt().Input(QStringLiteral("Nuovo valore:"), QStringLiteral("Set point"), QStringLiteral("850"), false);
        }
        Finisce(GetParam().fine);
    }
};

TEST_P(ConLaRisposta, TheClickActsOnlyOnTheControlThatStoodUnderThePointer) {
    const CasoRisposta& c = GetParam();
    ASSERT_TRUE(Eseguito());
    if (c.fine == Fine::NuovoBox) {
        EXPECT_EQ(nuovoBox_, QStringLiteral("9")) << "the key given after the refused click reached the box";
        EXPECT_FALSE(sopraPrima_) << "the box stood over \"Prima\": it would take the click itself";
        EXPECT_EQ(primoColBox_, 0) << "\"Prima\" clicked while the box blocked its window";
    }
    Verifica(c.primo, c.restato);
}

INSTANTIATE_TEST_SUITE_P(Pagine, ConLaRisposta,
                         ::testing::Values(CasoRisposta{"PaginaRimasta", Fine::Niente, 1, 1},
                                           CasoRisposta{"PaginaNascosta", Fine::CambiaPagina, 0, 0},
                                           CasoRisposta{"PulsanteCoperto", Fine::Copre, 0, 0},
                                           CasoRisposta{"NuovoBoxSullaFinestra", Fine::NuovoBox, 0, 0},
                                           CasoRisposta{"ContenitoreSpostato", Fine::SpostaContenitore, 0, 0},
                                           CasoRisposta{"NascostoERimostrato", Fine::NascondeEMostra, 1, 1}),
                         NomiCasi([](const CasoRisposta& c) { return c.nome; }));

// The command's box answered with Enter and a key a shortcut of the window
// answers ("Q") typed at once: the station keeps the key until the command
// goes on, and then the shortcut takes it, as it takes the key typed then.
// Typed right after a click refused ("Prima", hidden by the command's end),
// the key goes with the click, shortcut and all.
struct CasoScorciatoia {
    std::string nome;
    bool clickRifiutato;
    int scorciatoie;  // the times the shortcut acts
};

void PrintTo(const CasoScorciatoia& c, std::ostream* os) { *os << c.nome; }

class ScorciatoiaConLaRisposta : public DuePulsanti, public ::testing::WithParamInterface<CasoScorciatoia> {
protected:
    void Comando() override {
        {
            const auto risponde = QuandoIlBoxHaLaTastiera([this](QWidget* box) {
                input_.Digita(box, QStringLiteral("\r"));
                if (GetParam().clickRifiutato) input_.Click(prima_);
                input_.Digita(box, QStringLiteral("q"));
                inviato_ = input_.Consegna();
            });
            DialoghiQt().Input(QStringLiteral("Nuovo valore:"), QStringLiteral("Set point"), QStringLiteral("850"), false);
        }
        if (GetParam().clickRifiutato) {
            Finisce(Fine::CambiaPagina);
            return;
        }
        // The command works on until the window has the keyboard again, as
        // a write to a late unit does.
        QElapsedTimer t;
        t.start();
        while (QGuiApplication::focusWindow() != finestra_.windowHandle() && t.elapsed() < ATTESA_MASSIMA_MS) DoEvents();
    }
};

TEST_P(ScorciatoiaConLaRisposta, TheKeyKeptReachesTheShortcutOnceTheCommandGoesOn) {
    int scorciatoie = 0, duranteIlComando = 0;
    QShortcut scorciatoia(QKeySequence(Qt::Key_Q), &finestra_);
    QObject::connect(&scorciatoia, &QShortcut::activated, [&] {
        ++scorciatoie;
        if (!finito_) ++duranteIlComando;
    });
    resta_->setFocus();
    ASSERT_TRUE(Eseguito());
    Verifica(0, 0);
    EXPECT_EQ(scorciatoie, GetParam().scorciatoie);
    EXPECT_EQ(duranteIlComando, 0) << "the shortcut acted while the command held the input";
}

INSTANTIATE_TEST_SUITE_P(Tasti, ScorciatoiaConLaRisposta,
                         ::testing::Values(CasoScorciatoia{"DatoConLaRisposta", false, 1},
                                           CasoScorciatoia{"DopoUnClickRifiutato", true, 0}),
                         NomiCasi([](const CasoScorciatoia& c) { return c.nome; }));

// Notes the time of the last pointer's event of a kind a widget is given,
// and counts them. A press is a press or a double click (a press near
// another, as one a test before gave at the same place, comes so).
class TempoDellaPressione : public QObject {
public:
    explicit TempoDellaPressione(QEvent::Type tipo = QEvent::MouseButtonPress) : tipo_(tipo) {}
    std::optional<ulong> tempo;
    int n = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == tipo_ || (tipo_ == QEvent::MouseButtonPress && e->type() == QEvent::MouseButtonDblClick)) {
            tempo = static_cast<QMouseEvent*>(e)->timestamp();
            ++n;
        }
        return false;
    }

private:
    QEvent::Type tipo_;
};

// Input a program makes itself (a test's, through Qt's own window system
// interface) bears a clock of its own, which may meet a time the X server
// gave an earlier event: it is never taken for the server's, nor checked
// against what the command before it changed. Given once the command is
// over, it acts where it lands.
class InputDiUnProgramma : public DuePulsanti {
protected:
    void Comando() override {
        DoEvents();
        Finisce(Fine::CambiaPagina);
        inviato_ = true;
    }
};

TEST_F(InputDiUnProgramma, BearingTheTimeOfAnEarlierClickOfTheServerItActsWhereItLands) {
    TempoDellaPressione tempo;
    resta_->installEventFilter(&tempo);
    input_.Click(resta_);
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([this] { return restato_ == 1; }));
    ASSERT_TRUE(tempo.tempo);
    ASSERT_TRUE(Eseguito());
    ASSERT_TRUE(Attendi([this] { return seconda_->isVisible(); }));
    QWindow* finestra = finestra_.windowHandle();
    const QPoint punto = seconda_->mapTo(&finestra_, seconda_->rect().center());
    const QPoint schermo = seconda_->mapToGlobal(seconda_->rect().center());
    const auto t = static_cast<int>(*tempo.tempo);
    qt_handleMouseEvent(finestra, punto, schermo, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, t);
    qt_handleMouseEvent(finestra, punto, schermo, {}, Qt::LeftButton, QEvent::MouseButtonRelease, {}, t + 1);
    EXPECT_TRUE(Diventa([this] { return altri_; }, 1)) << "\"Seconda\"'s clicks";
    EXPECT_EQ(primo_, 0);
}

// The same for a move, bearing the time of a move of the server's that the
// station took last of its input, or of a press of the server's at the
// pointer's place whose click has been handed on since (Qt makes no move of
// it); a command started by a program's click between them.
struct CasoMossa {
    std::string nome;
    bool pressione;  // the press's time, else the move's
};

void PrintTo(const CasoMossa& c, std::ostream* os) { *os << c.nome; }

class MossaDiUnProgramma : public InputDiUnProgramma, public ::testing::WithParamInterface<CasoMossa> {};

TEST_P(MossaDiUnProgramma, BearingTheTimeOfAnEventOfTheServerItReachesTheControlUnderIt) {
    resta_->setMouseTracking(true);
    seconda_->setMouseTracking(true);
    TempoDellaPressione mossoX(QEvent::MouseMove), premutoX, mossoQui(QEvent::MouseMove);
    resta_->installEventFilter(&mossoX);
    resta_->installEventFilter(&premutoX);
    seconda_->installEventFilter(&mossoQui);
    // A point of "Resta" no other test moves to: a move to where the
    // pointer already is in the process comes to no widget; the press comes
    // there too, so that Qt makes no move of it.
    const QPoint punto = resta_->rect().center() + QPoint(7, 3);
    input_.Muovi(resta_, resta_->mapToGlobal(punto), input_.Origine(&finestra_));
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([&] { return mossoX.tempo.has_value(); })) << "the server's move never reached \"Resta\"";
    if (GetParam().pressione) {
        input_.Click(resta_, punto);
        ASSERT_TRUE(input_.Consegna());
        ASSERT_TRUE(Attendi([this] { return restato_ == 1; }));
    }
    const auto t = static_cast<int>(GetParam().pressione ? *premutoX.tempo : *mossoX.tempo);
    // "Avvia" clicked by the program, at times of its own, a while before.
    QWindow* finestra = finestra_.windowHandle();
    const auto dai = [finestra, this](const QWidget* w, Qt::MouseButtons giu, QEvent::Type tipo, int quando) {
        qt_handleMouseEvent(finestra, w->mapTo(&finestra_, w->rect().center()), w->mapToGlobal(w->rect().center()),
                            giu, tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, tipo, {}, quando);
    };
    dai(avvia_, Qt::LeftButton, QEvent::MouseButtonPress, t - 300);
    dai(avvia_, {}, QEvent::MouseButtonRelease, t - 299);
    ASSERT_TRUE(Attendi([this] { return finito_ && seconda_->isVisible(); })) << "the command never ended";
    dai(seconda_, {}, QEvent::MouseMove, t);
    EXPECT_TRUE(Attendi([&] { return mossoQui.n > 0; })) << "the move never reached \"Seconda\"";
}

INSTANTIATE_TEST_SUITE_P(Tempi, MossaDiUnProgramma,
                         ::testing::Values(CasoMossa{"DellUltimaMossa", false}, CasoMossa{"DiUnaPressioneConsegnata", true}),
                         NomiCasi([](const CasoMossa& c) { return c.nome; }));

// What the station notes of what stood where while its input waited is
// forgotten once the input given meanwhile has been handed on: commands one
// after the other, each changing the window at its yields, leave it short.
class ComandiInFila : public DuePulsanti {
protected:
    void Comando() override {
        DoEvents();
        etichetta_->setVisible(!etichetta_->isVisible());
        DoEvents();
        inviato_ = true;
    }
};

TEST_F(ComandiInFila, LeaveTheNotesOfWhatStoodWhereShort) {
    auto* app = dynamic_cast<ApplicazioneStazione*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    for (int i = 0; i < 40; ++i) {
        finito_ = false;
        ASSERT_TRUE(Eseguito()) << "command " << i;
    }
    // The click on "Resta" given after them, handed on.
    input_.Click(resta_);
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([this] { return restato_ == 1; }));
    EXPECT_LE(app->NoteTenute(), 8u) << "after 40 commands";
}


// The command puts a line of 60 pixels above the buttons and yields, once or
// twice (a line more each time, the yield over once it has painted): the
// yield's layout moves "Prima" and "Resta" down, and its paint shows them
// there. The operator clicks "Prima"
// and "Resta" where they are drawn, and the command ends with no yield
// after: both clicks act.
class DopoUnaSosta : public DuePulsanti, public ::testing::WithParamInterface<int> {
protected:
    void Comando() override {
        qApp->installEventFilter(&dipinto_);
        for (int i = 0; i < GetParam(); ++i) {
            auto* riga = new QLabel(QStringLiteral("Allarme %1").arg(i + 1));
            riga->setFixedHeight(60);
            colonna_->insertWidget(1, riga);
            // The yield ends once it has painted the line and what it moved
            // (a turn of the event loop may lay out and paint in turns).
            const int prima = dipinto_.n;
            QElapsedTimer t;
            t.start();
            do DoEvents();
            while (dipinto_.n == prima && t.elapsed() < ATTESA_MASSIMA_MS);
            dipintoAlPosto_ = dipintoAlPosto_ && dipinto_.n > prima;
        }
        qApp->removeEventFilter(&dipinto_);
        Disegnato();
        input_.Muovi(prima_, prima_->mapToGlobal(prima_->rect().center()), input_.Origine(&finestra_));
        input_.Click(prima_);
        input_.Click(resta_);
        inviato_ = input_.ConsegnaAllaStazione();
    }
    Dipinto dipinto_{&finestra_};
    bool dipintoAlPosto_ = true;
};

TEST_P(DopoUnaSosta, AClickWhereAYieldDrewTheControlActs) {
    const QPoint prima = prima_->mapTo(&finestra_, QPoint());
    prima_->setMouseTracking(true);
    TempoDellaPressione mosso(QEvent::MouseMove);
    prima_->installEventFilter(&mosso);
    ASSERT_TRUE(Eseguito());
    ASSERT_TRUE(dipintoAlPosto_) << "a yield painted nothing";
    ASSERT_NE(prima_->mapTo(&finestra_, QPoint()), prima) << "\"Prima\" never moved";
    Verifica(1, 1);
    EXPECT_GT(mosso.n, 0) << "the move onto \"Prima\" never reached it";
}

INSTANTIATE_TEST_SUITE_P(Soste, DopoUnaSosta, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 1 ? "UnaSosta" : "DueSoste"; });

// While a command works, the operator clicks "Lancia", whose command yields
// for more than half a minute, and then "Prima", which the first command's
// end hides, showing "Seconda" at its place. The window system holds the
// click on "Prima" through the second command too, however long it takes:
// given back then, it still goes to nothing.
class DopoUnComandoLungo : public DuePulsanti {
protected:
    void SetUp() override {
        DuePulsanti::SetUp();
        if (HasFatalFailure()) return;
        lancia_ = Contato(QStringLiteral("Lancia"), &lanciato_);
        colonna_->insertWidget(1, lancia_);
        QObject::connect(lancia_, &QPushButton::clicked, [this] {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 31'000) {
                DoEvents();
                QThread::msleep(5);
            }
            lungoFinito_ = true;
        });
        ASSERT_TRUE(Attendi([this] { return lancia_->isVisible() && !lancia_->visibleRegion().isEmpty(); }));
        Disegnato();
    }
    void Comando() override {
        input_.Click(lancia_);
        input_.Click(prima_);
        inviato_ = input_.ConsegnaAllaStazione();
        DoEvents();
        Finisce(Fine::CambiaPagina);
    }
    QPushButton* lancia_ = nullptr;
    int lanciato_ = 0;
    bool lungoFinito_ = false;
};

TEST_F(DopoUnComandoLungo, AClickHeldThroughAnotherCommandOfHalfAMinuteStillGoesToNothing) {
    ASSERT_TRUE(Eseguito());
    ASSERT_TRUE(Attendi([this] { return lungoFinito_; }, 40'000)) << "the long command never ended";
    EXPECT_EQ(lanciato_, 1) << "\"Lancia\"";
    Verifica(0, 0);
}

// The same for the station's timed work when no input comes at all: ticks
// one after the other, each changing the window at its yields, leave the
// notes short once they are over.
class TickInFila : public DuePulsanti {
protected:
    void Comando() override {}
};

TEST_F(TickInFila, LeaveTheNotesOfWhatStoodWhereShortWithNoInput) {
    auto* app = dynamic_cast<ApplicazioneStazione*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    constexpr int TICK = 100;
    int tick = 0;
    std::size_t note = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (tick == TICK) return;
        {
            const LavoroEsclusivo lavoro;
            etichetta_->setVisible(!etichetta_->isVisible());
            DoEvents();
        }
        note = std::max(note, app->NoteTenute());
        ++tick;
    });
    timer.start(20);
    ASSERT_TRUE(Attendi([&] { return tick == TICK; }));
    // A wait leaves a few notes (its start, what it painted, its end): far
    // fewer than the ticks'.
    EXPECT_LT(note, 100u) << "notes kept over " << TICK << " ticks";
}

// A list of forty rows ("Riga 00" to "Riga 39"), ten shown. While a command
// works the operator clicks "Riga 02"; the command's end sorts the rows the
// other way, scrolls the list twenty rows, fills it anew with other rows or
// with the same, or leaves it: the click selects "Riga 02" where that row
// (or one showing its text, the list filled anew) still stands at the
// point, and nothing at all otherwise.
enum class FineLista { Niente, Ordina, Scorre, RiempieAltre, RiempieUguali };

struct CasoLista {
    std::string nome;
    FineLista fine;
    QStringList scelte;  // the rows selected once the click is given back
};

void PrintTo(const CasoLista& c, std::ostream* os) { *os << c.nome; }

class RigaDuranteIlComando : public SottoGestore, public ::testing::WithParamInterface<CasoLista> {
protected:
    void SetUp() override {
        SottoGestore::SetUp();
        if (HasFatalFailure()) return;
        lista_ = new QListWidget;
        Riempi(QStringLiteral("Riga"));
        lista_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        colonna_->addWidget(lista_);
        fine_ = new QPushButton(QStringLiteral("Fine"));
        QObject::connect(fine_, &QPushButton::clicked, [this] { ++finale_; });
        colonna_->addWidget(fine_);
        QObject::connect(avvia_, &QPushButton::clicked, [this] {
            Comando();
            finito_ = true;
        });
        finestra_.resize(300, 260);
        ASSERT_TRUE(Mostra());
    }

    void Riempi(const QString& testo) {
        lista_->clear();
        for (int i = 0; i < 40; ++i) lista_->addItem(QStringLiteral("%1 %2").arg(testo).arg(i, 2, 10, QLatin1Char('0')));
    }

    void Comando() {
        const QRect riga = lista_->visualItemRect(lista_->item(2));
        input_.Click(lista_->viewport(), riga.center());
        inviato_ = input_.ConsegnaAllaStazione();
        DoEvents();
        switch (GetParam().fine) {
            case FineLista::Niente: break;
            case FineLista::Ordina: lista_->sortItems(Qt::DescendingOrder); break;
            case FineLista::Scorre: lista_->verticalScrollBar()->setValue(20); break;
            case FineLista::RiempieAltre: Riempi(QStringLiteral("Altra")); break;
            case FineLista::RiempieUguali: Riempi(QStringLiteral("Riga")); break;
        }
    }

    QStringList Scelte() const {
        QStringList s;
        for (const QListWidgetItem* i : lista_->selectedItems()) s << i->text();
        return s;
    }

    QListWidget* lista_ = nullptr;
    QPushButton* fine_ = nullptr;
    int finale_ = 0;
    bool inviato_ = false, finito_ = false;
};

TEST_P(RigaDuranteIlComando, TheClickActsOnlyWhereTheSameRowStands) {
    ASSERT_TRUE(Attendi([this] { return lista_->item(2) && !lista_->visualItemRect(lista_->item(2)).isEmpty(); }));
    input_.Click(avvia_);
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([this] { return finito_; }, 2 * ATTESA_MASSIMA_MS)) << "the command never ended";
    ASSERT_TRUE(inviato_);
    // Whatever the station gives back after the command has been given once
    // a click on "Fine", after a pause of the operator's, has been taken.
    OrologioX::DelProcesso().Tempi(600);
    input_.Click(fine_);
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([this] { return finale_ == 1; })) << "\"Fine\" never took its click";
    EXPECT_EQ(Scelte(), GetParam().scelte);
}

INSTANTIATE_TEST_SUITE_P(
    Liste, RigaDuranteIlComando,
    ::testing::Values(CasoLista{"Lasciata", FineLista::Niente, {QStringLiteral("Riga 02")}},
                      CasoLista{"Riordinata", FineLista::Ordina, {}},
                      CasoLista{"Scorsa", FineLista::Scorre, {}},
                      CasoLista{"RiempitaDAltre", FineLista::RiempieAltre, {}},
                      CasoLista{"RiempitaDelleStesse", FineLista::RiempieUguali, {QStringLiteral("Riga 02")}}),
    NomiCasi([](const CasoLista& c) { return c.nome; }));

// Counts the pointer's moves of the window system a widget is given.
class MosseDate : public QObject {
public:
    int n = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseMove && e->spontaneous()) ++n;
        return false;
    }
};

// A click given once a command is over and held by the next (it starts at
// once, before the station takes the click) is judged on what the next
// command's start shows: the first command's end has shown "Seconda" at
// "Prima"'s place, and "Seconda" takes the click; where the next command's
// end shows "Prima" there again, nothing does, nor the move it comes with.
class TraDueComandi : public DuePulsanti, public ::testing::WithParamInterface<bool> {
protected:
    void Comando() override {
        DoEvents();
        Finisce(Fine::CambiaPagina);
        // Posted with the window as its context: it goes with the fixture.
        QTimer::singleShot(0, &finestra_, [this] {
            // The first command's end is on the screen, and so is "Seconda".
            Disegnato();
            input_.Click(seconda_);
            inviato_ = input_.ConsegnaAllaStazione();
            const LavoroEsclusivo prossimo;
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 300) DoEvents();
            if (GetParam()) pagine_->setCurrentWidget(prima_);
            secondoFinito_ = true;
        });
    }
    bool secondoFinito_ = false;
};

TEST_P(TraDueComandi, AClickHeldByTheNextCommandIsJudgedOnWhatItsStartShows) {
    // The pointer's moves the window system gives "Prima" (those its click
    // comes with too).
    prima_->setMouseTracking(true);
    MosseDate mosse;
    prima_->installEventFilter(&mosse);
    ASSERT_TRUE(Eseguito());
    ASSERT_TRUE(Attendi([this] { return secondoFinito_; }));
    const bool tornaPrima = GetParam();
    if (tornaPrima) {
        Verifica(0, 0);
        EXPECT_EQ(mosse.n, 0) << "the pointer's moves that reached \"Prima\"";
    } else {
        EXPECT_TRUE(Diventa([this] { return altri_; }, 1)) << "\"Seconda\"'s clicks";
        EXPECT_EQ(primo_, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Fini, TraDueComandi, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& i) {
    return i.param ? "LaSecondaFineMostraPrima" : "LaSecondaFineNonCambiaNulla";
});

// Once a click is refused, the rest of its burst goes with it, but for the
// pointer's moves with no button held: one given right after it over
// "Resta" reaches "Resta".
class MossaDopoUnRifiuto : public DuePulsanti {
protected:
    void Comando() override {
        input_.Click(prima_);
        input_.Muovi(resta_, resta_->mapToGlobal(resta_->rect().center() + QPoint(5, 2)), input_.Origine(&finestra_));
        inviato_ = input_.ConsegnaAllaStazione();
        DoEvents();
        Finisce(Fine::CambiaPagina);
    }
};

TEST_F(MossaDopoUnRifiuto, AMoveWithNoButtonHeldStillReachesTheControlUnderIt) {
    resta_->setMouseTracking(true);
    TempoDellaPressione mosso(QEvent::MouseMove);
    resta_->installEventFilter(&mosso);
    ASSERT_TRUE(Eseguito());
    EXPECT_TRUE(Attendi([&] { return mosso.n > 0; })) << "the move never reached \"Resta\"";
    Verifica(0, 0);
}

// While a command works, the X server's move to where the pointer already
// is (Qt makes nothing of it); a yield shows "Seconda" at "Prima"'s place,
// and the operator clicks "Seconda", the click bearing the same time as the
// move: it is told from the move by its kind, given after the yield showed
// "Seconda", and acts.
class ClickAlTempoDiUnaMossa : public DuePulsanti {
protected:
    void Comando() override {
        const QPoint qui = avvia_->mapToGlobal(avvia_->rect().center());
        const xcb_timestamp_t tempo = input_.Muovi(avvia_, qui, input_.Origine(&finestra_));
        input_.ConsegnaAllaStazione();
        Dipinto dipinto(&finestra_);
        qApp->installEventFilter(&dipinto);
        pagine_->setCurrentWidget(seconda_);
        QElapsedTimer t;
        t.start();
        do DoEvents();
        while (dipinto.n == 0 && t.elapsed() < ATTESA_MASSIMA_MS);
        qApp->removeEventFilter(&dipinto);
        Disegnato();
        input_.ClickAlTempo(seconda_, tempo);
        inviato_ = input_.ConsegnaAllaStazione() && dipinto.n > 0;
    }
};

TEST_F(ClickAlTempoDiUnaMossa, IsToldFromTheMoveByItsKind) {
    ASSERT_TRUE(Eseguito());
    EXPECT_TRUE(Diventa([this] { return altri_; }, 1)) << "\"Seconda\"'s clicks";
    EXPECT_EQ(primo_, 0);
}

}  // namespace
}  // namespace riconsegna_test
