// The pointer's input given with the answer to a command's box, at a point
// of the box: the X server hands it to the box, which has closed by the time
// the station takes it, and is gone once the command has worked on. The
// station gives it then to the window at its place on the screen, where the
// same input given a moment later lands: a click, a double click, a right
// click reach the control the box stood over, each as one gesture, at the
// point under the pointer; a combo box clicked so opens its list. (Qt takes
// the wheel from the X server's input extension only, which no other client
// can send: the wheel is not among them.)
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRect>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "comune/attesa.h"
#include "comune/input_x.h"
#include "comune/nomi_casi.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/pompa.h"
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

}  // namespace
}  // namespace riconsegna_test
