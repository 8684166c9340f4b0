// A drop from another program held while a user's command works, the
// command then opening a box or a menu, answered through the X server as the
// operator answers it. A box blocks the windows behind it: the drop waits
// until the box has closed and is given, after the command the box belonged
// to, where the same drop given then lands; a window closed or hidden
// meanwhile gets nothing. A menu blocks no window: the drop is given as the
// menu's loop starts, with nothing else to wake it, where a drop given while
// the menu shows lands.
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "comune/attesa.h"
#include "comune/nomi_casi.h"
#include "comune/trascina_x.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/pompa.h"
#include "sotto_gestore.h"

namespace applicazione_test {
namespace {

enum class Box { Messaggio, Input, Menu };
// What becomes of the window the drop was held for while the box is open.
enum class Finestra { Resta, Nascosta, Chiusa };
// Where the drop lands: the first page, shown while the command works and
// while the box is open; the second, shown once the command is over.
enum class Dove { Nessuna, Prima, Seconda };

// A drop a page's box took, and how.
struct Preso {
    Dove dove;
    Qt::DropAction azione;
    bool operator==(const Preso&) const = default;
};

void PrintTo(const Preso& p, std::ostream* os) {
    *os << (p.dove == Dove::Prima ? "first page" : "second page")
        << (p.azione == Qt::CopyAction ? ", copy" : ", not a copy");
}

struct Caso {
    std::string nome;
    Box box;
    Finestra finestra;
    Dove dove;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// A window of two pages, a text box each at the same place, beside the
// window whose "Avvia" starts the command. The command drags a text onto the
// first page's box and drops it there, yields until the station has answered
// the drop, opens the box (or the menu), yields a while more once it has
// closed and shows the second page.
class RilascioNelBox : public SottoGestore, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override {
        SottoGestore::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(trascina_.Connesso());
        altra_ = std::make_unique<QWidget>();
        pagine_.Crea(new QVBoxLayout(altra_.get()));
        altra_->resize(300, 80);
        altra_->move(400, 0);
        ASSERT_TRUE(Openbox::Mostra(*altra_));
        finestra_.resize(300, 80);
        ASSERT_TRUE(Mostra());
        QObject::connect(avvia_, &QPushButton::clicked, [this] { Comando(); });
    }
    void TearDown() override {
        altra_.reset();
        SottoGestore::TearDown();
    }

    void Comando() {
        trascina_.Entra(pagine_.prima, TESTO);
        trascina_.Rilascia();
        trascina_.Consegna();
        QElapsedTimer t;
        t.start();
        while (!trascina_.Finito() && t.elapsed() < ATTESA_MASSIMA_MS) DoEvents();
        Risposta();
        DialoghiQt d;
        switch (GetParam().box) {
            case Box::Messaggio:
                d.Messaggio(QStringLiteral("Fermare il ciclo?"), Msg::OkAnnulla, QStringLiteral("Ciclo"));
                break;
            case Box::Input:
                d.Input(QStringLiteral("Nuovo valore:"), QStringLiteral("Set point"), QStringLiteral("850"), false);
                break;
            case Box::Menu: {
                QMenu menu;
                menu.addAction(QStringLiteral("Fermo"));
                menu.exec(avvia_->mapToGlobal(avvia_->rect().bottomLeft()));
                break;
            }
        }
        // The command goes on after its box: a drop given at its yields lands on the first page.
        for (int giri = 0; giri < 20; ++giri) DoEvents();
        dopoIlBox_ = Presi();
        if (altra_) pagine_.pagine->setCurrentWidget(pagine_.seconda);
        finito_ = true;
    }

    // Once the box (or the menu) shows: what the pages took by then, and
    // for the menu, once the drop has landed on either; then the window's
    // fate, and the box answered. Never once the test is over: the timer
    // goes with the fixture.
    void Risposta() {
        auto* t = new QTimer(&finestra_);
        t->setInterval(10);
        QElapsedTimer attesa;
        attesa.start();
        QObject::connect(t, &QTimer::timeout, [this, t, attesa] {
            QWidget* box = Esposto(GetParam().box == Box::Menu ? QApplication::activePopupWidget()
                                                               : QApplication::activeModalWidget());
            if (!box) return;
            if (GetParam().box == Box::Menu && Presi().empty() && attesa.elapsed() < ATTESA_MASSIMA_MS) return;
            t->stop();
            t->deleteLater();
            nelBox_ = Presi();
            if (GetParam().finestra == Finestra::Nascosta) altra_->hide();
            if (GetParam().finestra == Finestra::Chiusa) altra_.reset();
            if (auto* menu = qobject_cast<QMenu*>(box))
                input_.Click(menu, menu->actionGeometry(menu->actions().value(0)).center());
            else
                Accetta(box);
            input_.Consegna();
        });
        t->start();
    }

    // The drops the pages' boxes took.
    std::vector<Preso> Presi() const {
        std::vector<Preso> presi;
        if (!altra_) return presi;
        for (const Qt::DropAction a : pagine_.prima->presi) presi.push_back({Dove::Prima, a});
        for (const Qt::DropAction a : pagine_.seconda->presi) presi.push_back({Dove::Seconda, a});
        return presi;
    }

    static inline const QString TESTO = QStringLiteral("Tempra 42CrMo4");
    TrascinaX trascina_;
    std::unique_ptr<QWidget> altra_;
    DuePagine pagine_;
    std::vector<Preso> nelBox_, dopoIlBox_;
    bool finito_ = false;
};

TEST_P(RilascioNelBox, AHeldDropWaitsForTheBoxAndLandsWhereTheSameDropGivenThenLands) {
    const Caso& c = GetParam();
    input_.Click(avvia_);
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([this] { return finito_; })) << "the command never ended";
    EXPECT_TRUE(trascina_.PresoInCopia()) << "the station did not take the drop as a copy";
    std::vector<Preso> atteso;
    if (c.dove != Dove::Nessuna) atteso.push_back({c.dove, Qt::CopyAction});
    if (c.box == Box::Menu) {
        EXPECT_EQ(nelBox_, atteso) << "while the menu showed";
    } else {
        EXPECT_EQ(nelBox_, std::vector<Preso>{}) << "while the box was open";
        EXPECT_EQ(dopoIlBox_, std::vector<Preso>{}) << "while the command went on after its box";
    }
    if (c.finestra == Finestra::Chiusa) return;
    if (c.finestra == Finestra::Nascosta) {
        // Whatever the station gives once the command is over has been given.
        Gira();
        EXPECT_EQ(Presi(), std::vector<Preso>{}) << "given to a window hidden meanwhile";
        ASSERT_TRUE(Openbox::Mostra(*altra_));
        Gira();
        EXPECT_EQ(Presi(), std::vector<Preso>{}) << "given to a window hidden meanwhile, once shown again";
        return;
    }
    EXPECT_TRUE(Diventa([this] { return Presi(); }, atteso));
}

INSTANTIATE_TEST_SUITE_P(
    Box, RilascioNelBox,
    ::testing::Values(Caso{"MessaggioFinestraRestata", Box::Messaggio, Finestra::Resta, Dove::Seconda},
                      Caso{"InputFinestraRestata", Box::Input, Finestra::Resta, Dove::Seconda},
                      Caso{"MessaggioFinestraNascosta", Box::Messaggio, Finestra::Nascosta, Dove::Nessuna},
                      Caso{"MessaggioFinestraChiusa", Box::Messaggio, Finestra::Chiusa, Dove::Nessuna},
                      Caso{"MenuFinestraRestata", Box::Menu, Finestra::Resta, Dove::Prima}),
    NomiCasi([](const Caso& c) { return c.nome; }));

}  // namespace
}  // namespace applicazione_test
