// The recipe status scan started from the recipe editor's plant menu and
// stopped by its "Annulla", both clicked through the X server as the
// operator clicks them, while the scan reads a late programmer: the click is
// taken at the scan's yields, the scan ends after the program it was reading,
// and the editor shows the programs read up to there, the scan's end
// question, and no count of free programs.
#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "../banco_ricette.h"
#include "comune/attesa.h"
#include "comune/cliente_x.h"
#include "comune/input_x.h"
#include "recipes/finestre/finestra_programmatore.h"
#include "recipes/frm_programmer.h"
#include "recipes/verifica_programmi.h"

namespace verifica_programmi_test {
namespace {
// Each reply of the programmer this late: a program's write and read take
// the scan about half a second.
constexpr int RITARDO_PROGRAMMATORE_MS = 250;
// The rows listed before the operator clicks "Annulla".
constexpr int RIGHE_PRIMA_DEL_CLICK = 2;

// The editor on the display under openbox; programmer 1 with 3 and 12
// segments in its first programs, program 7 selected, answering late.
class ScansioneAnnullata : public BancoRicette {
protected:
    void SetUp() override {
        ASSERT_TRUE(input_.Connesso());
        ASSERT_TRUE(gestore_.Avvia());
        AvviaRicette("programmi=3,12:12 memoria=50", "");
        ASSERT_TRUE(ImpostaRemoto(1));
        ASSERT_EQ(ScriviParametro(6, 600, 7, 1), 7);
        ASSERT_TRUE(RilasciaRemoto(1));
        Comando("guasto 1 ritardo ms=" + std::to_string(RITARDO_PROGRAMMATORE_MS));
        // The plant menus, as the start-up leaves them with supervision stopped.
        FrmProgrammer().MenuImpianto_(1).Enabled = true;
        vista_ = std::make_unique<FinestraProgrammatore>();
        vista_->resize(1000, 700);
        ASSERT_TRUE(Openbox::Mostra(*vista_));
    }
    void TearDown() override {
        vista_.reset();
        BancoRicette::TearDown();
    }

    // The frame of the editor with this caption, shown.
    QGroupBox* Cornice(const QString& titolo) const {
        for (QGroupBox* g : vista_->findChildren<QGroupBox*>())
            if (g->title() == titolo && g->isVisible()) return g;
        return nullptr;
    }
    // The entry of a menu of the editor's bar, by its caption, shown in its menu.
    static QAction* Voce(const QWidget* menu, const QString& testo) {
        for (QAction* a : menu->actions())
            if (a->text() == testo && a->isVisible()) return a;
        return nullptr;
    }
    // An entry of the menu popped up clicked, once the menu shows it.
    ::testing::AssertionResult ClickNelMenu(const QString& testo) {
        QMenu* menu = nullptr;
        QAction* voce = nullptr;
        if (!Attendi([&] {
                menu = Esposto(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
                return menu && (voce = Voce(menu, testo));
            }))
            return ::testing::AssertionFailure() << "no menu shows " << testo.toStdString();
        input_.Click(menu, menu->actionGeometry(voce).center());
        if (!input_.Consegna()) return ::testing::AssertionFailure() << "the click never went";
        return ::testing::AssertionSuccess();
    }
    // The texts of the result panel's list `i` as shown.
    QStringList Lista(int i) const {
        QStringList righe;
        QGroupBox* risultato = Cornice(FrmProgrammer().Frm_VerificaProgrammi.Caption);
        if (!risultato) return righe;
        const QList<QListWidget*> liste = risultato->findChildren<QListWidget*>();
        if (i >= liste.size()) return righe;
        for (int r = 0; r < liste[i]->count(); ++r) righe << liste[i]->item(r)->text();
        return righe;
    }

    InputX input_;
    Openbox gestore_;
    std::unique_ptr<FinestraProgrammatore> vista_;
};

TEST_F(ScansioneAnnullata, AnnullaClickedDuringTheScanStopsItAfterTheProgramItWasReading) {
    frmProgrammer& f = FrmProgrammer();
    // The end question answered Yes: the result panel.
    dialoghi->risposte = {"Si"};
    // The operator watches the scan's panel and clicks its "Annulla" once the
    // first programs are listed; the rows listed then.
    int righeAlClick = -1;
    QTimer osserva;
    osserva.setInterval(10);
    QObject::connect(&osserva, &QTimer::timeout, [&] {
        if (righeAlClick >= 0 || f.Lst_VerificaProgrammi(0).ListCount() < RIGHE_PRIMA_DEL_CLICK) return;
        QGroupBox* pannello = Cornice(f.Frm_MonitorLettura.Caption);
        QPushButton* annulla = nullptr;
        if (pannello)
            for (QPushButton* b : pannello->findChildren<QPushButton*>())
                if (b->text() == f.Cmd_AnnullaLettura.Caption && b->isVisible()) annulla = b;
        if (!annulla) return;
        righeAlClick = f.Lst_VerificaProgrammi(0).ListCount();
        input_.Click(annulla);
        input_.Consegna();
    });
    osserva.start();

    // The plant's menu, its checks, the recipe status.
    const MenuPiantaRicette& m = f.MenuPianta[1];
    QMenuBar* barra = vista_->findChild<QMenuBar*>();
    ASSERT_NE(barra, nullptr);
    QAction* impianto = nullptr;
    ASSERT_TRUE(Attendi([&] { return (impianto = Voce(barra, f.MenuImpianto_(1).Caption)) && impianto->isEnabled(); }))
        << "the plant's menu is not offered";
    input_.Click(barra, barra->actionGeometry(impianto).center());
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(ClickNelMenu(m.MenuVerificaImpianto.Caption));
    ASSERT_TRUE(ClickNelMenu(m.MenuVerificaProgrammi_.Caption));
    ASSERT_TRUE(Attendi([&] { return !dialoghi->mostrati.isEmpty(); })) << "the scan never ended";
    ASSERT_GE(righeAlClick, RIGHE_PRIMA_DEL_CLICK) << "the scan ended before the click";

    // Stopped: the question of a scan interrupted, the programs read up to the
    // one being read as the click came, the selection put back.
    EXPECT_EQ(Ultimo().testo, Stringa(1866) + "\r" + Stringa(1867));
    ASSERT_TRUE(Attendi([this] { return !Lista(0).isEmpty(); })) << "no result panel";
    const QStringList programmi = Lista(0);
    EXPECT_LT(programmi.size(), NUMERO_PROGRAMMI) << "the scan read every program";
    EXPECT_GE(programmi.size(), righeAlClick);
    QStringList attesi;
    for (int p = 1; p <= programmi.size(); ++p) attesi << QString::number(p);
    EXPECT_EQ(programmi, attesi);
    EXPECT_EQ(Lista(1).size(), programmi.size());
    EXPECT_EQ(Lista(1).value(0), Stringa(1859));
    EXPECT_EQ(f.Lab_PRSegDisp(0).Caption(), Stringa(1865));
    EXPECT_EQ(Cornice(f.Frm_MonitorLettura.Caption), nullptr) << "the scan's panel still shows";
    EXPECT_EQ(Leggi("h", 1, 600), "7");
}

}  // namespace
}  // namespace verifica_programmi_test
