// The synoptic page's view on the sample plant: the unit frames on the plant
// picture, their values, alarm lamps and off-line marks, the journal, and the
// layout gestures made with the mouse.
#include <QApplication>
#include <QFrame>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "banco_finestre.h"

#include "config/ini.h"
#include "control/comandi.h"
#include "users/livello.h"
#include "views/finestre/finestra_sinottico.h"

namespace finestra_sinottico_test {
namespace {
namespace {
class VistaSinottico : public BancoFinestre {
protected:
    // The off-line marks shown.
    static int FuoriLineaVisibili(QWidget* w) {
        int n = 0;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->toolTip() == "off-line" && l->isVisible()) ++n;
        return n;
    }
    // A mouse event sent to a widget, at a point of the screen.
    static void MouseA(QWidget* w, QEvent::Type tipo, QPoint globale, Qt::MouseButton pulsante,
                       Qt::MouseButtons premuti, Qt::KeyboardModifiers tasti) {
        QMouseEvent e(tipo, QPointF(w->mapFromGlobal(globale)), QPointF(globale), pulsante, premuti, tasti);
        QApplication::sendEvent(w, &e);
    }
    // The same at a point of the widget as it stands now.
    static void Mouse(QWidget* w, QEvent::Type tipo, QPoint punto, Qt::MouseButton pulsante, Qt::MouseButtons premuti,
                      Qt::KeyboardModifiers tasti) {
        MouseA(w, tipo, w->mapToGlobal(punto), pulsante, premuti, tasti);
    }
    // The picture of the whole panel: the offscreen screen is smaller than
    // the page's minimum size, so the window is taken in the normal state,
    // where a smaller size goes back to the minimum.
    static void FotoPagina(FinestraSinottico& v, const QString& nome) {
        v.showNormal();
        v.resize(600, 400);
        EXPECT_TRUE(Diventa([&v] { return v.size(); }, QSize(14610 / 15, 9840 / 15)));
        GiraIlCiclo();
        Foto(&v, nome);
    }
    static QFrame* Cornice(FinestraSinottico& v, const QString& nome) {
        return v.Pannello()->findChild<QFrame*>(nome);
    }
};
}  // namespace

TEST_F(VistaSinottico, InSimulazioneDopoQualchePassata) {
    AvviaCampione(true);
    FinestraSinottico vista;
    EseguiComando(NomiComandi().ComandoSinottico);
    Passate(3);
    ASSERT_TRUE(Attendi([&] { return vista.isVisible(); }));
    const QString pv = formSinottico().PV(0).Caption();
    ASSERT_FALSE(pv.isEmpty());
    // a simulated unit's rows share one raw value: PV and SP
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, pv)); }, 2));
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "Zona 1")); }, 1));
    EXPECT_EQ(FuoriLineaVisibili(&vista), 0);
    EXPECT_TRUE(Diventa([&] { return vista.Giornale()->model()->rowCount(); }, formSinottico().Lst_Eventi.ListCount()));
    FotoPagina(vista, "sinottico_simulazione");
}

TEST_F(VistaSinottico, ControLImpiantoSimulatoDopoQualchePassata) {
    AvviaCampione();
    FinestraSinottico vista;
    EseguiComando(NomiComandi().ComandoSinottico);
    Passate(3);
    // The sample's frames stand where [Sinottico] puts them, in the panel.
    QFrame* primo = Cornice(vista, "Frm_Sinottico0");
    ASSERT_NE(primo, nullptr);
    ASSERT_TRUE(Attendi([primo] { return primo->isVisible(); }));
    EXPECT_EQ(primo->pos(), QPoint(600 / 15, 1200 / 15));
    EXPECT_FALSE(Cornice(vista, "Frm_Sinottico5")->isVisible());  // instrument 6 is not configured
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "850,3")); }, 1));
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "Zona 1")); }, 1));
    // The panel stands centred in the window.
    const QWidget* p = vista.Pannello();
    const auto centrato = [&] { return std::abs(p->x() * 2 + p->width() - vista.width()) <= 1; };
    EXPECT_TRUE(Attendi(centrato)) << p->x() << "+" << p->width() << " in " << vista.width();
    // Buttons by level: 30 enables all three.
    ApplicaLivelloUtente();
    const auto abilitati = [&] {
        for (QPushButton* b : vista.findChildren<QPushButton*>())
            if (!b->isEnabled()) return false;
        return true;
    };
    Attendi(abilitati);
    for (QPushButton* b : vista.findChildren<QPushButton*>()) EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    FotoPagina(vista, "sinottico_impianto");
}

TEST_F(VistaSinottico, UnUnitaSilenziosaFinoAllaRimozione) {
    CampioneConUnitaSilenziosa(2);
    FinestraSinottico vista;
    EseguiComando(NomiComandi().ComandoSinottico);
    Passate(2);
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "850,3")); }, 1));
    EXPECT_TRUE(Diventa([&] { return FuoriLineaVisibili(&vista); }, 1));
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "----")); }, 2));  // unit 2's process value and set point
    // Two failed reads, the removal's two lines, and the activation of the
    // sample's event bit that is on.
    ASSERT_EQ(formSinottico().Lst_Eventi.ListCount(), 5);
    QAbstractItemModel* righe = vista.Giornale()->model();
    EXPECT_TRUE(Diventa([righe] { return righe->rowCount(); }, 5));
    EXPECT_EQ(righe->index(4, 0).data().toString(), formSinottico().Lst_Eventi.List(4));
    EXPECT_TRUE(Diventa([&] { return vista.Giornale()->currentIndex().row(); }, 4));
    FotoPagina(vista, "sinottico_unita_rimossa");
}

TEST_F(VistaSinottico, UnaCorniceTrascinataERicolorata) {
    AvviaCampione();
    FinestraSinottico vista;
    EseguiComando(NomiComandi().ComandoSinottico);
    Passate(2);
    ApplicaLivelloUtente();
    FormSinottico& si = formSinottico();
    QFrame* f = Cornice(vista, "Frm_Sinottico0");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Attendi([f] { return f->isVisible(); }));
    // A reading timer keeps ticking while the frame is dragged.
    int tick = 0;
    QTimer orologio;
    QObject::connect(&orologio, &QTimer::timeout, [&tick] { ++tick; });
    orologio.start(1);

    const QPoint centro = f->mapToGlobal(f->rect().center());
    MouseA(f, QEvent::MouseButtonPress, centro, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    for (int passo = 1; passo <= 4; ++passo) {
        MouseA(f, QEvent::MouseMove, centro + QPoint(50, 10) * passo, Qt::NoButton, Qt::RightButton, Qt::ShiftModifier);
        GiraIlCiclo();
    }
    EXPECT_TRUE(Attendi([&tick] { return tick >= 3; })) << tick;
    EXPECT_EQ(LeggiIni("Sinottico", "Frame_1.Left", "?"), "600");  // stored only when the drag ends
    MouseA(f, QEvent::MouseButtonRelease, centro + QPoint(200, 40), Qt::RightButton, Qt::NoButton, Qt::ShiftModifier);
    // Each step followed the pointer's movement since the last one; the frame
    // moves with the mouse, 15 twips a pixel.
    EXPECT_EQ(si.Frm_Sinottico(0).Left, 600 + 200 * 15);
    EXPECT_EQ(si.Frm_Sinottico(0).Top, 1200 + 40 * 15);
    EXPECT_TRUE(Diventa([f] { return f->pos(); }, QPoint(40 + 200, 80 + 40)));
    EXPECT_TRUE(Diventa([] { return LeggiIni("Sinottico", "Frame_1.Left", "?"); }, QString("3600")));
    EXPECT_TRUE(Diventa([] { return LeggiIni("Sinottico", "Frame_1.Top", "?"); }, QString("1800")));
    EXPECT_TRUE(Attendi([] { return QWidget::mouseGrabber() == nullptr; }));

    // Recoloured: the frame by a double-click, its zone label with Shift + left.
    dialoghi->risposte = {"65535", "255"};
    Mouse(f, QEvent::MouseButtonDblClick, QPoint(3, 60), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QLabel* zona = EtichetteCon(f, "Zona 1").value(0);
    ASSERT_NE(zona, nullptr);
    Mouse(zona, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(Diventa([this] { return dialoghi->mostrati.size(); }, qsizetype(3)));
    EXPECT_EQ(dialoghi->mostrati[1].titolo, "Selezione colori sfondo");
    EXPECT_EQ(si.Frm_Sinottico(0).BackColor, 65535u);
    EXPECT_EQ(si.Lab_Funzione(0).BackColor, 255u);
    EXPECT_EQ(LeggiIni("Sinottico", "Frame_1.Color", "?"), "65535");
    EXPECT_EQ(LeggiIni("Sinottico", "Frame_1.BColor", "?"), "255");
    EXPECT_TRUE(Diventa([f] { return f->palette().color(QPalette::Window); }, QColor(255, 255, 0)));
    EXPECT_TRUE(Diventa([zona] { return zona->palette().color(QPalette::Window); }, QColor(255, 0, 0)));
    FotoPagina(vista, "sinottico_cornice_spostata");
}

TEST_F(VistaSinottico, ITrascinamentiSenzaLivelloOConAltriTastiNonMuovonoNulla) {
    AvviaCampione(true);
    FinestraSinottico vista;
    EseguiComando(NomiComandi().ComandoSinottico);
    QFrame* f = Cornice(vista, "Frm_Sinottico0");
    ASSERT_TRUE(Attendi([f] { return f->isVisible(); }));
    const QByteArray prima = cartella.leggi("Supervisore.INI");
    const struct {
        int livello;
        Qt::KeyboardModifiers tasti;
    } casi[] = {{20, Qt::ShiftModifier}, {30, Qt::ShiftModifier | Qt::ControlModifier}, {30, Qt::NoModifier}};
    for (const auto& c : casi) {
        LivelloUtente() = static_cast<int16_t>(c.livello);
        Mouse(f, QEvent::MouseButtonPress, QPoint(5, 60), Qt::RightButton, Qt::RightButton, c.tasti);
        Mouse(f, QEvent::MouseMove, QPoint(105, 60), Qt::NoButton, Qt::RightButton, c.tasti);
        Mouse(f, QEvent::MouseButtonRelease, QPoint(105, 60), Qt::RightButton, Qt::NoButton, c.tasti);
        GiraIlCiclo();
        EXPECT_EQ(formSinottico().Frm_Sinottico(0).Left, 600);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
    EXPECT_EQ(cartella.leggi("Supervisore.INI"), prima);
    EXPECT_TRUE(dialoghi->mostrati.size() <= 1);  // only the start-up question
}

TEST_F(VistaSinottico, UnTrascinamentoSiFermaAlBordoEFinisceSeLaFinestraSiNasconde) {
    AvviaCampione(true);
    FinestraSinottico vista;
    EseguiComando(NomiComandi().ComandoSinottico);
    FormSinottico& si = formSinottico();
    QFrame* f = Cornice(vista, "Frm_Sinottico0");
    ASSERT_TRUE(Attendi([f] { return f->isVisible(); }));
    const QPoint presa = f->mapToGlobal(QPoint(5, 60));
    const QPoint bordo = vista.Pannello()->mapToGlobal(QPoint(0, 0));
    MouseA(f, QEvent::MouseButtonPress, presa, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    // Far to the left of the panel: the pointer stops at its left edge.
    MouseA(f, QEvent::MouseMove, presa - QPoint(500, 0), Qt::NoButton, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(si.Frm_Sinottico(0).Left, 600 - (presa.x() - bordo.x()) * 15);
    EXPECT_EQ(QWidget::mouseGrabber(), f);
    EseguiComando(NomiComandi().ComandoSinottico);  // the page is hidden: the drag ends and is stored
    EXPECT_TRUE(Attendi([] { return QWidget::mouseGrabber() == nullptr; }));
    EXPECT_EQ(LeggiIni("Sinottico", "Frame_1.Left", "?"), QString::number(static_cast<int>(si.Frm_Sinottico(0).Left)));
    EXPECT_LT(si.Frm_Sinottico(0).Left, 0);  // partly out of sight, stored there
}

TEST_F(VistaSinottico, LaChiusuraNascondeSoltantoLaPagina) {
    AvviaCampione(true);
    FinestraSinottico vista;
    EseguiComando(NomiComandi().ComandoSinottico);
    ASSERT_TRUE(Attendi([&] { return vista.isVisible(); }));
    ASSERT_TRUE(PaginaMostrata(NomiComandi().ComandoSinottico));
    vista.close();
    EXPECT_TRUE(Attendi([&] { return !vista.isVisible(); }));
    EXPECT_FALSE(formSinottico().Visible());
    EXPECT_FALSE(PaginaMostrata(NomiComandi().ComandoSinottico));
    EseguiComando(NomiComandi().ComandoSinottico);  // the same window shows again
    EXPECT_TRUE(Attendi([&] { return vista.isVisible(); }));
}

TEST_F(VistaSinottico, UnTrascinamentoRilasciaIlMouseAdOgniUscita) {
    AvviaCampione(true);
    FinestraSinottico vista;
    EseguiComando(NomiComandi().ComandoSinottico);
    FormSinottico& si = formSinottico();
    QFrame* f = Cornice(vista, "Frm_Sinottico0");
    ASSERT_TRUE(Attendi([f] { return f->isVisible(); }));
    const QEvent::Type uscite[] = {QEvent::WindowDeactivate, QEvent::ApplicationDeactivate};
    for (QEvent::Type uscita : uscite) {
        const QPoint presa = f->mapToGlobal(QPoint(5, 60));
        MouseA(f, QEvent::MouseButtonPress, presa, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
        MouseA(f, QEvent::MouseMove, presa + QPoint(3, 0), Qt::NoButton, Qt::RightButton, Qt::ShiftModifier);
        ASSERT_EQ(QWidget::mouseGrabber(), f);
        QEvent e(uscita);
        QApplication::sendEvent(uscita == QEvent::ApplicationDeactivate ? static_cast<QObject*>(qApp) : &vista, &e);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << uscita;
        EXPECT_EQ(LeggiIni("Sinottico", "Frame_1.Left", "?"), QString::number(static_cast<int>(si.Frm_Sinottico(0).Left)));
        // Later motions move nothing.
        const double left = si.Frm_Sinottico(0).Left;
        MouseA(f, QEvent::MouseMove, presa + QPoint(40, 0), Qt::NoButton, Qt::RightButton, Qt::ShiftModifier);
        EXPECT_EQ(si.Frm_Sinottico(0).Left, left);
    }
    EXPECT_EQ(si.Frm_Sinottico(0).Left, 600 + 2 * 3 * 15);
}

}  // namespace
}  // namespace finestra_sinottico_test
