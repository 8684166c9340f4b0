// The analytic table's view on the sample plant: a panel per configured unit,
// its lamp, its OFF-LINE sign and its cells as the reading pass leaves them.
#include "banco_finestre.h"

#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>

#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "control/comandi.h"
#include "control/modifica_parametro.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/numeri.h"
#include "views/finestre/finestra_analitico.h"

namespace finestra_analitico_test {
namespace {
namespace {
class VistaAnalitico : public BancoFinestre {
protected:
    // The colour in the middle of each lamp shown (on whichever page), counted
    // as green, red and grey.
    struct Spie {
        int verdi = 0, rosse = 0, grigie = 0;
    };
    static Spie ContaSpie(QWidget* w) {
        Spie s;
        for (QLabel* l : w->findChildren<QLabel*>()) {
            if (l->isHidden() || l->size() != QSize(32, 32) || l->pixmap().isNull()) continue;
            const QColor c = l->pixmap().toImage().pixelColor(16, 16);
            if (c.green() > c.red() + 40) ++s.verdi;
            else if (c.red() > c.green() + 40) ++s.rosse;
            else ++s.grigie;
        }
        return s;
    }
    // The sample started in simulation, the analytic page shown after some passes.
    std::unique_ptr<FinestraAnalitico> ApertaInSimulazione(int passate) {
        AvviaCampione(true);
        auto vista = std::make_unique<FinestraAnalitico>();
        EseguiComando(NomiComandi().ComandoAnalitico);
        Passate(passate);
        GiraIlCiclo();
        return vista;
    }
    static int FuoriLineaVisibili(QWidget* w) { return static_cast<int>(EtichetteCon(w, "OFF-LINE").size() - NascosteCon(w, "OFF-LINE")); }
    static int NascosteCon(QWidget* w, const QString& testo) {
        int n = 0;
        for (QLabel* l : EtichetteCon(w, testo))
            if (l->isHidden()) ++n;
        return n;
    }
};
}  // namespace

TEST_F(VistaAnalitico, InSimulazioneDopoQualchePassata) {
    const auto aperta = ApertaInSimulazione(3);
    FinestraAnalitico& vista = *aperta;
    ASSERT_TRUE(Attendi([&] { return vista.isVisible(); }));
    // Five panels: instruments 1 to 4 and programmer zone P, each with its green lamp.
    Attendi([&] { return ContaSpie(&vista).verdi == 5; });
    const Spie s = ContaSpie(&vista);
    EXPECT_EQ(s.verdi, 5);
    EXPECT_EQ(s.rosse + s.grigie, 0);
    EXPECT_EQ(FuoriLineaVisibili(&vista), 0);
    const QString valore = analitico().LabValAnalitico_1(0).Caption();
    ASSERT_FALSE(valore.isEmpty());
    EXPECT_TRUE(Attendi([&] { return !EtichetteCon(&vista, valore).isEmpty(); })) << valore;
    EXPECT_TRUE(Attendi([&] { return !EtichetteCon(&vista, "Temperatura aria").isEmpty(); }));
    EXPECT_TRUE(Diventa([&] { return EtichetteCon(&vista, "Zona 1").size(); }, qsizetype(1)));
    Foto(&vista, "analitico_simulazione");
}

TEST_F(VistaAnalitico, UnUnitaSilenziosaFinoAllaRimozione) {
    CampioneConUnitaSilenziosa(2);
    FinestraAnalitico vista;
    EseguiComando(NomiComandi().ComandoAnalitico);
    Passate(2);
    Attendi([&] {
        const Spie s = ContaSpie(&vista);
        return s.verdi == 4 && s.grigie == 1;
    });
    const Spie s = ContaSpie(&vista);
    EXPECT_EQ(s.verdi, 4);
    EXPECT_EQ(s.grigie, 1);  // unit 2, out of supervision
    EXPECT_TRUE(Diventa([&] { return FuoriLineaVisibili(&vista); }, 1));
    EXPECT_TRUE(Attendi([&] { return !EtichetteCon(&vista, "850,3").isEmpty(); }));
    EXPECT_TRUE(Diventa([&] { return EtichetteCon(&vista, "----").size(); }, qsizetype(4)));  // the four rows of unit 2
    // A cell's colours are the model's.
    analitico().LabValAnalitico_1(0).BackColor = 0x0000FF;
    const QList<QLabel*> cella = EtichetteCon(&vista, "850,3");
    ASSERT_FALSE(cella.isEmpty());
    EXPECT_TRUE(Diventa([&] { return cella.first()->palette().color(QPalette::Window); }, QColor(255, 0, 0)));
    analitico().LabValAnalitico_1(0).BackColor = 0xFFFFFF;
    GiraIlCiclo();
    Foto(&vista, "analitico_unita_rimossa");
}

// A double-click on a writable parameter's cell, or on its name, opens the
// change; a read-only cell (write code -1) opens nothing.
TEST_F(VistaAnalitico, DoppioClickSuUnParametroScrivibile) {
    const auto aperta = ApertaInSimulazione(1);
    FinestraAnalitico& vista = *aperta;
    LivelloUtente() = 10;
    Analitico& an = analitico();
    int scrivibile = -1, solaLettura = -1;
    for (int k = 0; k < an.LabValAnalitico_1.Count(); ++k) {
        const QString tag = an.LabValAnalitico_1(k).Tag.trimmed();
        if (an.LabAnalitico_1(k).Caption().isEmpty()) continue;
        if (scrivibile < 0 && Val(tag) == 6) scrivibile = k;
        if (solaLettura < 0 && tag == "-1") solaLettura = k;
    }
    ASSERT_GE(scrivibile, 0);
    auto scriptati = std::make_unique<DialoghiScriptati>();
    DialoghiScriptati& d = *scriptati;
    ImpostaDialoghi(std::move(scriptati));
    // Instrument 1's panel comes first: its name cell is the first label with
    // the parameter's name, its value cell the one to its right on the same line.
    QList<QLabel*> nomi;  // on the page shown, whose first panel is instrument 1's
    for (QLabel* l : EtichetteCon(&vista, an.LabAnalitico_1(scrivibile).Caption()))
        if (l->isVisible()) nomi << l;
    ASSERT_FALSE(nomi.isEmpty());
    const auto cellaAccanto = [](QLabel* nome) -> QLabel* {
        QLabel* accanto = nullptr;
        for (QLabel* l : nome->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->y() == nome->y() && l->x() > nome->x() && (!accanto || l->x() < accanto->x())) accanto = l;
        return accanto;
    };
    const auto doppioClick = [](QLabel* cella) {
        ASSERT_NE(cella, nullptr);
        QMouseEvent evento(QEvent::MouseButtonDblClick, QPointF(2, 2), cella->mapToGlobal(QPointF(2, 2)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cella, &evento);
    };
    QLabel* nomeScrivibile = nomi[0];
    QLabel* nomeSolaLettura = EtichetteCon(&vista, an.LabAnalitico_1(solaLettura < 0 ? 0 : solaLettura).Caption()).value(0);
    const struct {
        const char* nome;
        QLabel* cella;
        int finestre;
    } casi[] = {{"value cell", cellaAccanto(nomeScrivibile), 1},
                {"name cell", nomeScrivibile, 1},
                {"read-only cell", nomeSolaLettura ? cellaAccanto(nomeSolaLettura) : nullptr, 0}};
    for (const auto& c : casi) {
        if (c.finestre == 0 && solaLettura < 0) continue;
        SCOPED_TRACE(c.nome);
        d.mostrati.clear();
        d.risposte = {"<ANNULLA>"};
        doppioClick(c.cella);
        ASSERT_EQ(d.mostrati.size(), c.finestre);
        if (c.finestre) {
            EXPECT_EQ(d.mostrati[0].tipo, "InputBox");
        }
    }
}

// The picture of the change's input box over the analytic table (only with
// SUPERVISORE_FOTO set: it shows the real dialog).
TEST_F(VistaAnalitico, FotoDellaRichiestaSullaTabella) {
    const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
    if (cartella.isEmpty()) GTEST_SKIP() << "SUPERVISORE_FOTO not set";
    const auto aperta = ApertaInSimulazione(1);
    FinestraAnalitico& vista = *aperta;
    LivelloUtente() = 10;
    ImpostaDialoghi(std::make_unique<DialoghiQt>());
    QTimer::singleShot(300, &vista, [&vista, cartella] {
        QWidget* dialogo = QApplication::activeModalWidget();
        ASSERT_NE(dialogo, nullptr);
        QPixmap foto = vista.grab();
        QPainter p(&foto);
        p.drawPixmap((foto.width() - dialogo->width()) / 2, (foto.height() - dialogo->height()) / 3, dialogo->grab());
        p.end();
        foto.save(cartella + "/analitico_richiesta.png");
        dialogo->close();
    });
    ModificaParametro(1, 1, 6, false);
}

namespace {
// Where a unit's panel lies: its container's left edge in pixels, and whether
// it shows (its page is the one selected).
struct PostoPannello {
    int sinistra = -1;
    bool visibile = false;
};
PostoPannello Posto(QWidget* vista, const Etichetta& nomeUnita) {
    for (QLabel* l : vista->findChildren<QLabel*>())
        if (l->text() == nomeUnita.Caption() && l->toolTip() == QString(nomeUnita.ToolTipText)) {
            QWidget* contenitore = l->parentWidget()->parentWidget();
            return {contenitore->x(), l->isVisible()};
        }
    return {};
}
}  // namespace

// The sequence string of the configuration places the panels: by default the
// instruments fill pages 1 and 2 and zone P opens page 3; "P123Q456R78" puts
// zone P first on page 1, wide, with instruments 1 to 3 beside it.
struct CasoSequenzaVista {
    const char* seq;
    int paginaP, sinistraP, sinistra1;
    const char* foto;
    friend std::ostream& operator<<(std::ostream& os, const CasoSequenzaVista& c) { return os << c.foto; }
};

class SequenzaVista : public VistaAnalitico, public ::testing::WithParamInterface<CasoSequenzaVista> {};

TEST_P(SequenzaVista, IPannelliStannoDoveLiMetteLaSequenza) {
    const CasoSequenzaVista& c = GetParam();
    PrimaDellAvvio = [&c] {
        if (c.seq) ScriviIni("Analitico", "Seq", c.seq);
    };
    // The sample plant answering on its line.
    AvviaCampione();
    FinestraAnalitico vista;
    EseguiComando(NomiComandi().ComandoAnalitico);
    Passate(2);
    vista.resize(16365 / 15, 9390 / 15);
    Analitico& an = analitico();
    ASSERT_FALSE(an.LabStrumentoP.Caption().isEmpty());
    EXPECT_EQ(an.SSTab.Tab, 0);  // activation opens the first page
    // One unit's panel shown where it belongs, the other one's shown with it only on a shared page.
    const auto aPosto = [&](const Etichetta& unita, int sinistra, const Etichetta& altra) {
        const PostoPannello p = Posto(&vista, unita);
        return p.visibile && p.sinistra == sinistra && Posto(&vista, altra).visibile == (c.paginaP == 0);
    };
    Attendi([&] { return aPosto(an.LabStrumento(0), c.sinistra1, an.LabStrumentoP); });
    const PostoPannello uno = Posto(&vista, an.LabStrumento(0));
    EXPECT_EQ(uno.sinistra, c.sinistra1);
    EXPECT_TRUE(uno.visibile);
    EXPECT_EQ(Posto(&vista, an.LabStrumentoP).visibile, c.paginaP == 0);
    Foto(&vista, c.foto);
    // The operator's choice of zone P's page shows it, and only that page.
    QTabWidget* schede = vista.findChild<QTabWidget*>();
    ASSERT_NE(schede, nullptr);
    schede->setCurrentIndex(c.paginaP);
    Attendi([&] { return aPosto(an.LabStrumentoP, c.sinistraP, an.LabStrumento(0)); });
    EXPECT_EQ(an.SSTab.Tab, c.paginaP);
    const PostoPannello p = Posto(&vista, an.LabStrumentoP);
    EXPECT_EQ(p.sinistra, c.sinistraP);
    EXPECT_TRUE(p.visibile);
    EXPECT_EQ(Posto(&vista, an.LabStrumento(0)).visibile, c.paginaP == 0);
}

INSTANTIATE_TEST_SUITE_P(Sequenze, SequenzaVista,
                         ::testing::Values(CasoSequenzaVista{nullptr, 2, 120 / 15, 1440 / 15, "analitico_predefinito"},
                                           CasoSequenzaVista{"P123Q456R78", 0, 240 / 15, 5400 / 15,
                                                             "analitico_programmatore_prima"}),
                         NomiCasi());

// Two panels in one container: the one the sequence string named later lies
// above the other ("12345678PQ7": instrument 7 over zone R, on page 3).
TEST_F(VistaAnalitico, DuePannelliNelloStessoContenitore) {
    PrimaDellAvvio = [] { ScriviIni("Analitico", "Seq", "12345678PQ7"); };
    const auto aperta = ApertaInSimulazione(1);
    FinestraAnalitico& vista = *aperta;
    Analitico& an = analitico();
    // The panel of a unit: the frame holding its name label.
    const auto pannello = [&vista](const Etichetta& nome) -> QWidget* {
        for (QLabel* l : vista.findChildren<QLabel*>())
            if (l->text() == nome.Caption() && l->toolTip() == QString(nome.ToolTipText)) return l->parentWidget();
        return nullptr;
    };
    an.LabStrumento(6).setCaption("Sette");
    an.LabStrumentoR.setCaption("Erre");
    Attendi([&] { return pannello(an.LabStrumento(6)) && pannello(an.LabStrumentoR); });
    QWidget* sette = pannello(an.LabStrumento(6));
    QWidget* erre = pannello(an.LabStrumentoR);
    ASSERT_NE(sette, nullptr);
    ASSERT_NE(erre, nullptr);
    ASSERT_EQ(sette->parentWidget(), erre->parentWidget());
    const QObjectList figli = sette->parentWidget()->children();
    EXPECT_GT(figli.indexOf(sette), figli.indexOf(erre));  // later children are drawn above
    EXPECT_EQ(sette->parentWidget()->x(), 11400 / 15);
}

}  // namespace
}  // namespace finestra_analitico_test
