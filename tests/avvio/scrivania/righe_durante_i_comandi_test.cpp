// A click on a row of a list, given while a command works whose end fills
// the list anew, acts only where the same row stands at its place once the
// command is over. The station on the sample in Italian, with four orders in
// production (ORD-01.cms to ORD-04.cms, one row each in the job-order page's
// "Commesse in produzione"), the Operatore logged in and the job-order page
// shown; the boxes are the station's real ones, and the operator's clicks
// and keys go through the X server.
//
// The operator selects one order and clicks "Chiudi"; with the Enter that
// answers its question "Sì", in one burst, he clicks the row of another
// order, "Chiudi" again and the Enter that answers the next question: he
// means to close that order too. The command closes the first order and
// fills the list anew from the list file; only then does the station take
// the click. Where the order clicked no longer stands at its place (the rows
// below the closed one moved up), the click selects nothing, and the rest of
// the burst goes with it: no other order is asked about nor closed, and the
// page still shows the first order. Where it still stands there (the closed
// order was below it), the click selects it and the rest of the burst
// closes it, as the same burst given once the command is over does.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "avvio/finestre/banco_stazione.h"
#include "avvio/scrivania/copione.h"
#include "comune/input_x.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "config/inizializza.h"
#include "orders/commessa.h"
#include "orders/finestre/finestra_commessa.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/pompa.h"
#include "platform/stringhe.h"

namespace righe_durante_i_comandi_test {
namespace {

const QStringList ORDINI{"ORD-01.cms", "ORD-02.cms", "ORD-03.cms", "ORD-04.cms"};

// What the operator sees once the burst has been taken: the orders in
// production, the order the page shows, and the boxes shown since the first
// "Chiudi", each by the order it names (its text where it names none).
struct Schermata {
    QStringList attive;
    QString mostrata;
    QStringList box;
    bool operator==(const Schermata&) const = default;
};
void PrintTo(const Schermata& s, std::ostream* os) {
    *os << "in production [" << s.attive.join(", ").toStdString() << "], the page showing \""
        << s.mostrata.toStdString() << "\", boxes [" << s.box.join(" | ").toStdString() << "]";
}

// The row of the order that "Chiudi" closes first, the row clicked while it
// works (both counted from 0 in the list as it stands then), and what the
// operator sees at the end.
struct CasoRiga {
    std::string nome;
    int chiusa;
    int cliccata;
    Schermata atteso;
};
std::ostream& operator<<(std::ostream& os, const CasoRiga& c) { return os << c.nome; }

// The station's real boxes, each noted as it shows.
class BoxNotati : public DialoghiQt {
public:
    int Messaggio(const QString& testo, int stile, const QString& titolo) override {
        QString nota = testo;
        for (const QString& o : ORDINI)
            if (testo.contains(o)) nota = o;
        box << nota;
        return DialoghiQt::Messaggio(testo, stile, titolo);
    }
    QStringList box;
};

class RigaDuranteUnComando : public BancoStazione, public ::testing::WithParamInterface<CasoRiga> {
protected:
    void SetUp() override {
        ASSERT_TRUE(input_.Connesso());
        ImpostaLingua(Lingua::Italiano);
        LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
        Avvia({"No"}, [this] {
            QByteArray elenco = "[COMMESSE ATTIVE]\r\n";
            for (int i = 0; i < ORDINI.size(); ++i) {
                const QByteArray nome = ORDINI[i].toLatin1();
                elenco += "Comm" + QByteArray::number(i) + "=" + nome + "\r\n";
                cartella_.scrivi("Orders/" + ORDINI[i], "[DATI PRINCIPALI]\r\nCommessa=" + nome +
                                                            "\r\nCliente=Officine Bassi\r\nMIC=0\r\n"
                                                            "Inizio commessa=02/12/26 06:00:00\r\nMFC=0\r\n");
            }
            cartella_.scrivi("ElencoCommesse.lst", elenco);
        });
        // The main window as large as the screen: every click is on it.
        Principale().resize(1024, 768);
        Accedi("Operatore", "forno10");
        ASSERT_EQ(LivelloUtente(), 10) << "the Operatore did not log in";
        Premi(NomiComandi().ComandoLotto);
        auto* pagina = Principale().findChild<FinestraCommessa*>();
        ASSERT_NE(pagina, nullptr);
        lista_ = qobject_cast<QListWidget*>(pagina->Widget(commessa().lstActiveOrder));
        chiudi_ = pagina->Widget(commessa().cmdActiveOrder(2));
        ASSERT_TRUE(lista_ && chiudi_);
        ASSERT_TRUE(Attendi([this] { return lista_->isVisible() && lista_->count() == ORDINI.size(); }))
            << "the job-order page never showed the four orders in production";
        auto d = std::make_unique<BoxNotati>();
        box_ = d.get();
        ImpostaDialoghi(std::move(d));
        Principale().activateWindow();
        ASSERT_TRUE(Attendi([this] { return QGuiApplication::focusWindow() == Principale().windowHandle(); }));
        qApp->installEventFilter(&tasti_);
    }
    void TearDown() override {
        qApp->removeEventFilter(&tasti_);
        ImpostaDialoghi(std::make_unique<DialoghiScriptati>());
        BancoStazione::TearDown();
    }

    // The middle of a row of the list, in its viewport; checked to stand
    // whole inside it, and on the screen.
    QPoint Riga(int riga) {
        const QRect r = lista_->visualItemRect(lista_->item(riga));
        EXPECT_TRUE(lista_->viewport()->rect().contains(r)) << "row " << riga << " is not shown whole";
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(lista_->viewport()->mapToGlobal(r.center())))
            << "row " << riga << " is off the screen";
        return r.center();
    }
    Schermata Vede() const {
        QStringList attive;
        for (const QString& v : commessa().lstActiveOrder.Voci()) attive << v;
        return {attive, commessa().txtCommessa.Text(), box_->box};
    }
    // The question of a box, shown with the keyboard; else null.
    static QWidget* Domanda() {
        QWidget* box = Esposto(QApplication::activeModalWidget());
        return box && QGuiApplication::focusWindow() == box->windowHandle() ? box : nullptr;
    }

    InputX input_;
    QListWidget* lista_ = nullptr;
    QWidget* chiudi_ = nullptr;
    BoxNotati* box_ = nullptr;
    TastiX tasti_;
};

TEST_P(RigaDuranteUnComando, AClickOnARowGivenWhileTheCommandWorksActsOnlyWhereTheSameRowStandsOnceItIsOver) {
    const CasoRiga& c = GetParam();
    // The order selected with a click, as the operator selects it.
    input_.Click(lista_->viewport(), Riga(c.chiusa));
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([&] { return commessa().lstActiveOrder.ListIndex() == c.chiusa && chiudi_->isEnabled(); }))
        << "the click on " << ORDINI[c.chiusa].toStdString() << " did not select it";
    const QPoint cliccata = Riga(c.cliccata);
    const QRect schermo(0, 0, 1024, 768);
    ASSERT_TRUE(schermo.contains(chiudi_->mapToGlobal(chiudi_->rect().center()))) << "\"Chiudi\" is off the screen";

    std::vector<Copione::Passo> passi{
        {"\"Chiudi\" clicked", nullptr,
         [&] {
             input_.Click(chiudi_);
             EXPECT_TRUE(input_.Consegna());
         }},
        // "Sì" answered with Enter, and at once the click on the other row,
        // "Chiudi" and the Enter that answers its question.
        {"its question", [] { return Domanda() != nullptr; },
         [&] {
             QWidget* domanda = Domanda();
             const QRect sopra = domanda->frameGeometry();
             EXPECT_FALSE(sopra.contains(lista_->viewport()->mapToGlobal(cliccata)))
                 << "the question stands over the row clicked";
             EXPECT_FALSE(sopra.contains(chiudi_->mapToGlobal(chiudi_->rect().center())))
                 << "the question stands over \"Chiudi\"";
             input_.Digita(domanda, QStringLiteral("\r"));
             input_.Click(lista_->viewport(), cliccata);
             input_.Click(chiudi_);
             input_.Digita(domanda, QStringLiteral("\r"));
             EXPECT_TRUE(input_.Consegna());
         }},
        // A key typed once the command and what the burst started are over
        // comes after the whole burst.
        {"the command over", [] { return !QApplication::activeModalWidget() && !InputInAttesa(); },
         [&] {
             // After a pause of the operator's: what is typed with no pause
             // after a refused click goes with it.
             OrologioX::DelProcesso().Tempi(600);
             input_.Digita(&Principale(), QStringLiteral("x"));
             EXPECT_TRUE(input_.Consegna());
         }},
        {"the burst taken", [&] { return tasti_.x > 0 && !QApplication::activeModalWidget(); }, nullptr}};
    ASSERT_EQ(Copione().Recita(passi), "");
    EXPECT_EQ(Vede(), c.atteso);
}

INSTANTIATE_TEST_SUITE_P(
    Commesse, RigaDuranteUnComando,
    ::testing::Values(
        // ORD-01 closed: ORD-03 stands where ORD-02 was clicked.
        CasoRiga{"un_altra_riga_al_suo_posto", 0, 1,
                 {{"ORD-02.cms", "ORD-03.cms", "ORD-04.cms"}, "ORD-01.cms", {"ORD-01.cms"}}},
        // ORD-03 closed: ORD-02 still stands where it was clicked.
        CasoRiga{"la_stessa_riga_al_suo_posto", 2, 1,
                 {{"ORD-01.cms", "ORD-04.cms"}, "ORD-02.cms", {"ORD-03.cms", "ORD-02.cms"}}}),
    NomiCasi());

}  // namespace
}  // namespace righe_durante_i_comandi_test
