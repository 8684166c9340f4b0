// The message editor's view on the sample plant: the columns in their order,
// "Dec." by level, the sound column and frame by the pages switch, and an
// edit made through the view's own double-click.
#include "banco_finestre.h"

#include <QGroupBox>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>

#include "config/ini.h"
#include "control/comandi.h"
#include "users/livello.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "views/finestre/finestra_allarmi.h"
#include "views/frm_allarmi.h"

namespace finestra_allarmi_test {
namespace {
namespace {
class VistaAllarmi : public BancoFinestre {
protected:
    // The header texts of a tab shown, left to right.
    static QStringList Testate(QWidget* vista, const QStringList& nomi) {
        QList<QLabel*> viste;
        for (const QString& n : nomi)
            for (QLabel* l : EtichetteCon(vista, n))
                if (l->isVisibleTo(vista) && l->alignment() == Qt::AlignCenter) viste << l;
        std::sort(viste.begin(), viste.end(), [vista](QLabel* a, QLabel* b) {
            return a->mapTo(vista, QPoint()).x() < b->mapTo(vista, QPoint()).x();
        });
        QStringList r;
        for (QLabel* l : viste) r << l->text();
        return r;
    }
    static QListWidget* Colonna(QWidget* vista, int lista) {
        return vista->findChild<QListWidget*>(QStringLiteral("messaggi%1").arg(lista));
    }
};

const QStringList TESTATE = {"Tipo", "Attivo", "Strumento", "Zona", "Messaggio Video", "Dec.", "Messaggio Audio"};

TEST_F(VistaAllarmi, ColonneInOrdineEDecSoloAlLivello50) {
    AvviaCampione(true);
    FinestraAllarmi vista;
    EseguiComando(NomiComandi().ComandoAllarmi);
    vista.resize(1200, 650);
    for (int livello : {30, 50}) {
        SCOPED_TRACE(livello);
        LivelloUtente() = static_cast<int16_t>(livello);
        ApplicaLivelloUtente();
        frmAllarmi().SSTab.Tab = 0;
        QStringList attese = TESTATE;
        if (livello < 50) attese.removeAll("Dec.");
        EXPECT_TRUE(Diventa([&] { return Testate(&vista, TESTATE); }, attese));
        EXPECT_TRUE(Diventa([&] { return Colonna(&vista, 5)->isVisibleTo(&vista); }, livello == 50));
        EXPECT_TRUE(Diventa([&] { return Colonna(&vista, 3)->count(); }, frmAllarmi().Lst_Allarmi(3).ListCount()));
        Foto(&vista, QStringLiteral("allarmi_livello%1_messaggi").arg(livello));
        frmAllarmi().SSTab.Tab = 1;
        EXPECT_TRUE(Diventa([&] { return vista.findChild<QTabWidget*>()->currentIndex(); }, 1));
        EXPECT_TRUE(Diventa([&] { return Testate(&vista, {"Tipo", "Attivo", "Strumento", "Zona", "Nome Parametro"}); },
                            QStringList({"Tipo", "Attivo", "Strumento", "Zona", "Nome Parametro"})));
        Foto(&vista, QStringLiteral("allarmi_livello%1_bit").arg(livello));
    }
}

// With the sounds switched off in the pages the sound column, its header and
// the audio frame are gone.
TEST_F(VistaAllarmi, SenzaSuoniNienteColonnaAudio) {
    AvviaCampione(true);
    FinestraAllarmi vista;
    EseguiComando(NomiComandi().ComandoAllarmi);
    Frm_Allarmi& ed = frmAllarmi();
    ed.Lst_Allarmi(4).Visible = false;
    ed.LabAllarmi(4).Visible = false;
    ed.Frm_Audio.Visible = false;
    EXPECT_TRUE(Attendi([&] { return !Colonna(&vista, 4)->isVisibleTo(&vista); }));
    EXPECT_TRUE(Attendi([&] { return !Testate(&vista, TESTATE).contains("Messaggio Audio"); }));
    const auto riquadriNascosti = [&] {
        for (QGroupBox* g : vista.findChildren<QGroupBox*>())
            if (g->isVisibleTo(&vista)) return false;
        return true;
    };
    Attendi(riquadriNascosti);
    for (QGroupBox* g : vista.findChildren<QGroupBox*>()) EXPECT_FALSE(g->isVisibleTo(&vista));
}

// A double-click on the screen text of a row, answered in the input box: the
// list and the configuration file change, every column goes back to row 0.
TEST_F(VistaAllarmi, DoppioClickSulTestoLoModifica) {
    AvviaCampione(true);
    FinestraAllarmi vista;
    EseguiComando(NomiComandi().ComandoAllarmi);
    LivelloUtente() = 30;
    QListWidget* testi = Colonna(&vista, 3);
    ASSERT_TRUE(Attendi([testi] { return testi->count() >= 2; })) << testi->count();
    testi->setCurrentRow(1);
    const QString chiave = frmAllarmi().Lst_Allarmi(5).List(1);
    dialoghi->mostrati.clear();
    dialoghi->risposte = {" Nuovo testo "};
    emit testi->itemDoubleClicked(testi->item(1));
    EXPECT_TRUE(Diventa([testi] { return testi->item(1)->text(); }, QString("Nuovo testo")));
    EXPECT_EQ(LeggiIni(chiave.toInt() > 0 ? "EVENTI" : "ALLARMI", chiave, ""), "Nuovo testo");
    EXPECT_TRUE(Diventa([&] { return Colonna(&vista, 0)->currentRow(); }, 0));
    EXPECT_EQ(dialoghi->mostrati.size(), 1);
}

// The close box hides the page through its command; shown again, the window
// is back on tab 0 and the first row.
TEST_F(VistaAllarmi, LaChiusuraNascondeLaPagina) {
    AvviaCampione(true);
    FinestraAllarmi vista;
    EseguiComando(NomiComandi().ComandoAllarmi);
    ASSERT_TRUE(frmAllarmi().Visible());
    ASSERT_TRUE(Attendi([&] { return vista.isVisible(); }));
    frmAllarmi().SSTab.Tab = 1;
    Colonna(&vista, 2)->setCurrentRow(3);
    vista.close();
    EXPECT_TRUE(Attendi([&] { return !vista.isVisible(); }));
    EXPECT_FALSE(frmAllarmi().Visible());
    EseguiComando(NomiComandi().ComandoAllarmi);
    EXPECT_TRUE(Attendi([&] { return vista.isVisible(); }));
    EXPECT_TRUE(Diventa([&] { return vista.findChild<QTabWidget*>()->currentIndex(); }, 0));
    EXPECT_TRUE(Diventa([&] { return Colonna(&vista, 4)->currentRow(); }, 0));
}

// A long table: scrolling one column scrolls every column with it.
TEST_F(VistaAllarmi, LeColonneScorronoInsieme) {
    AvviaCampione(true);
    FinestraAllarmi vista;
    EseguiComando(NomiComandi().ComandoAllarmi);
    for (int r = 0; r < 80; ++r)
        for (int c = 0; c < 7; ++c) frmAllarmi().Lst_Allarmi(c).AddItem(QString::number(r));
    QScrollBar* testi = Colonna(&vista, 3)->verticalScrollBar();
    ASSERT_TRUE(Attendi([testi] { return testi->maximum() > 20; })) << testi->maximum();
    testi->setValue(20);
    for (int c : {0, 1, 2, 4, 6}) EXPECT_EQ(Colonna(&vista, c)->verticalScrollBar()->value(), 20) << c;
}
}  // namespace

}  // namespace
}  // namespace finestra_allarmi_test
