// The main window's view over the model that start-up fills, and the page
// windows in its MDI area as the operator handles them. With SUPERVISORE_FOTO
// naming a folder, pictures of the main window, its Start menu, the About
// box, the Local/Remote key, the consent box and the splash are saved there.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>

#include "comune/attesa.h"
#include "comune/cartella_temp.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "control/comandi.h"
#include "shell/avvio.h"
#include "config/ini.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/finestre/colori.h"
#include "shell/finestre/finestra_about.h"
#include "shell/finestre/finestra_attesa.h"
#include "shell/finestre/finestra_principale.h"
#include "shell/frm_about.h"
#include "shell/principale.h"
#include "shell/finestre/finestra_splash.h"
#include "settings/tasto_remoto.h"
#include "shell/pulsanti.h"
#include "shell/mdi_form.h"
#include "trend/finestre/finestra_trend.h"
#include "trend/trend.h"
#include "views/finestre/banco_finestre.h"
#include "views/finestre/finestra_allarmi.h"
#include "views/finestre/finestra_sinottico.h"
#include "views/form_sinottico.h"
#include "views/frm_allarmi.h"

namespace finestra_principale_test {
namespace {
namespace {
// A picture for a person to look at, saved only where SUPERVISORE_FOTO names a folder.
void Foto(QWidget* w, const QString& nome) {
    const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
    if (!cartella.isEmpty()) w->grab().save(cartella + "/" + nome + ".png");
}

// The sample plant copied into the test's folder; the start-up question
// answered No, a fatal stop a failure.
void PreparaCampione(const CartellaTemp& cartella) {
    CopiaCartella(SAMPLE_DIR, cartella.percorso());
    auto d = std::make_unique<DialoghiScriptati>();
    d->risposte = {"No"};
    ImpostaDialoghi(std::move(d));
    ImpostaTerminaProgramma([](int) { FAIL() << "fatal stop"; });
}

// The status bar's panel texts.
QStringList Pannelli(FinestraPrincipale& finestra) {
    QStringList pannelli;
    for (QLabel* l : finestra.statusBar()->findChildren<QLabel*>()) pannelli << l->text();
    return pannelli;
}
}  // namespace

TEST(FinestraPrincipale, MostraQuelloCheLAvvioImposta) {
    CartellaTemp cartella;
    PreparaCampione(cartella);

    FinestraPrincipale finestra;
    ASSERT_TRUE(CaricaSplash());
    ASSERT_TRUE(CaricaFinestraPrincipale());
    EXPECT_TRUE(finestra.isVisible());
    EXPECT_EQ(finestra.windowTitle(), "Brevant Tolvek");

    QStringList pulsanti;
    for (QAction* a : finestra.findChild<QToolBar*>()->actions())
        if (a->isVisible() && !a->isSeparator() && !a->text().isEmpty()) pulsanti << a->text();
    EXPECT_EQ(pulsanti, QStringList({"Utenti", "Lotto", "Sinottico", "Analitico", "Progressivo", "Ricette", "Trend",
                                     "Storico", "Comms", "Allarmi", "Start", "Stop"}));
    const QStringList pannelli = Pannelli(finestra);
    EXPECT_TRUE(pannelli.contains("Utente non inserito (Solo visualizzazione)"));
    EXPECT_TRUE(pannelli.contains("Supervisore fermo"));
    QStringList menu;
    for (QAction* a : finestra.menuBar()->actions()) menu << a->text();
    EXPECT_EQ(menu, QStringList({"File", "&?"}));

    finestra.resize(1100, 700);
    Foto(&finestra, "supervisore-finestra-principale");

    // The Start drop-down: every unit and the sample's two sub-plants.
    QMenu* avvio = nullptr;
    for (QMenu* m : finestra.findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->text() == "Forno di rinvenimento") avvio = m;
    ASSERT_NE(avvio, nullptr);
    QStringList voci;
    for (QAction* a : avvio->actions())
        if (a->isVisible()) voci << a->text();
    EXPECT_EQ(voci, QStringList({"Tutti gli strumenti", "Forno di tempra", "Forno di rinvenimento"}));
    avvio->popup(finestra.mapToGlobal(QPoint(500, 60)));
    QCoreApplication::processEvents();
    Foto(avvio, "supervisore-menu-start");
    avvio->hide();

    // The About box over the main window, which takes no input meanwhile.
    FinestraAbout about;
    MostraAbout();
    EXPECT_TRUE(Attendi([&] { return about.isVisible(); }));
    EXPECT_TRUE(Attendi([&] { return !finestra.isEnabled(); }));
    Foto(&about, "supervisore-about");
    frmAbout().Chiudi();
    EXPECT_TRUE(Attendi([&] { return finestra.isEnabled(); }));

    // The Local/Remote key in both states.
    for (const int attivo : {0, -1}) {
        ImpostaMantieniRemoto(attivo);
        const QString atteso = attivo ? "Remoto" : "Locale";
        QToolButton* tasto = nullptr;
        ASSERT_TRUE(Attendi([&] {
            for (QToolButton* b : finestra.findChildren<QToolButton*>())
                if (b->text() == atteso && b->isVisible()) tasto = b;
            return tasto != nullptr;
        })) << atteso.toStdString();
        Foto(tasto, "supervisore-tasto-" + atteso.toLower());
    }
    ImpostaMantieniRemoto(0);

    // The consent box: yellow, above the main window and centred on it.
    FinestraAttesa attesa;
    frmAttesaProg().Show();
    ASSERT_TRUE(Attendi([&] { return attesa.isVisible(); }));
    EXPECT_EQ(attesa.grab().toImage().pixelColor(3, 3), QColor(255, 255, 0));
    Attendi([&] {
        const QPoint d = attesa.geometry().center() - finestra.geometry().center();
        return std::abs(d.x()) <= 2 && std::abs(d.y()) <= 2;
    });
    EXPECT_LE(std::abs(attesa.geometry().center().x() - finestra.geometry().center().x()), 2);
    EXPECT_LE(std::abs(attesa.geometry().center().y() - finestra.geometry().center().y()), 2);
    Foto(&attesa, "supervisore-attesa");
    frmAttesaProg().Hide();
    ImpostaTerminaProgramma({});
}

// The status bar's date in the station's short date format, the one every
// other date of the station takes: on a C station too, where the system has
// no format of its own and the station reads day, month and year.
TEST(FinestraPrincipale, LaDataDellaBarraDiStatoNelFormatoDellaStazione) {
    const struct {
        const char* nome;
        QLocale locale;
        QString data;
    } casi[] = {{"C", QLocale::c(), "30/04/2025"}, {"italiano", QLocale(QLocale::Italian, QLocale::Italy), "30/04/25"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        LocaleDelTest(c.locale);
        CartellaTemp cartella;
        PreparaCampione(cartella);
        ImpostaOrologio([] { return QDateTime(QDate(2025, 4, 30), QTime(10, 5, 0)); });

        FinestraPrincipale finestra;
        ASSERT_TRUE(CaricaSplash());
        ASSERT_TRUE(CaricaFinestraPrincipale());
        EXPECT_TRUE(Attendi([&] { return Pannelli(finestra).contains(c.data); }))
            << Pannelli(finestra).join(" | ").toStdString();
        ImpostaOrologio({});
        ImpostaTerminaProgramma({});
    }
}

TEST(FinestraSplash, MostraProdottoEVersione) {
    CartellaTemp cartella;
    FinestraSplash splash;
    ASSERT_TRUE(CaricaSplash());
    FrmSplash().Show();
    QStringList testi;
    for (QLabel* l : splash.findChildren<QLabel*>()) testi << l->text();
    EXPECT_TRUE(testi.contains("Brevant Tolvek")) << testi.join("|").toStdString();
    EXPECT_TRUE(testi.contains("Versione 1.00")) << testi.join("|").toStdString();
    EXPECT_TRUE(splash.isVisible());
    Foto(&splash, "supervisore-splash");
    FrmSplash().Timer1.setEnabled(false);
    FrmSplash().Hide();
}

namespace {

// A page window, its view and the size its sub-window keeps in the normal state.
struct CasoPagina {
    std::string nome;
    ModelloFinestra& (*modello)();
    QWidget* (*vista)();
    QString NomiComandiDati::*comando;
    double larghezzaMinima, altezzaMinima;  // twips
    friend std::ostream& operator<<(std::ostream& os, const CasoPagina& c) { return os << c.nome; }
};

class PaginaNormale : public BancoFinestre, public ::testing::WithParamInterface<CasoPagina> {
protected:
    static std::string Testo(const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    }
    static void Mouse(QWidget* w, QEvent::Type tipo, QPoint punto, Qt::MouseButton pulsante, Qt::MouseButtons premuti) {
        QMouseEvent e(tipo, QPointF(punto), QPointF(w->mapToGlobal(punto)), pulsante, premuti, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // A click on the restore button that a maximised page puts in the menu bar.
    static void ClickRipristina(FinestraPrincipale& principale) {
        QWidget* comandi = principale.menuBar()->cornerWidget(Qt::TopRightCorner);
        ASSERT_NE(comandi, nullptr);
        QStyleOptionComplex opzioni;
        opzioni.initFrom(comandi);
        opzioni.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        const QPoint punto = comandi->style()
                                 ->subControlRect(QStyle::CC_MdiControls, &opzioni, QStyle::SC_MdiNormalButton, comandi)
                                 .center();
        Mouse(comandi, QEvent::MouseButtonPress, punto, Qt::LeftButton, Qt::LeftButton);
        Mouse(comandi, QEvent::MouseButtonRelease, punto, Qt::LeftButton, Qt::NoButton);
    }
    // The bottom right corner of the sub-window dragged by spostamento. The
    // hand takes the corner once the sub-window offers it for resizing: a
    // sub-window finds its resize borders anew a moment after each change of
    // size, and shows the resize pointer over the corner from then on.
    static void TrascinaAngolo(QMdiSubWindow* finestra, QPoint spostamento) {
        const QPoint angolo(finestra->width() - 2, finestra->height() - 2);
        ASSERT_TRUE(Attendi([&] {
            Mouse(finestra, QEvent::MouseMove, angolo, Qt::NoButton, Qt::NoButton);
            return finestra->cursor().shape() == Qt::SizeFDiagCursor;
        })) << Testo(finestra->geometry());
        Mouse(finestra, QEvent::MouseButtonPress, angolo, Qt::LeftButton, Qt::LeftButton);
        for (int passo = 1; passo <= 4; ++passo)
            Mouse(finestra, QEvent::MouseMove, angolo + spostamento * passo / 4, Qt::NoButton, Qt::LeftButton);
        Mouse(finestra, QEvent::MouseButtonRelease, angolo + spostamento, Qt::LeftButton, Qt::NoButton);
    }
};

TEST_P(PaginaNormale, LaSottofinestraTieneLaMisuraMinima) {
    const CasoPagina& c = GetParam();
    FinestraPrincipale principale;
    QWidget* vista = c.vista();
    principale.AggiungiPagina(c.modello(), vista);
    AvviaCampione(true);
    // A main window with room for every page at its minimum size.
    principale.showNormal();
    principale.resize(1400, 1000);
    EseguiComando(NomiComandi().*c.comando);
    auto* finestra = qobject_cast<QMdiSubWindow*>(vista->parentWidget());
    ASSERT_NE(finestra, nullptr);
    ASSERT_TRUE(Attendi([finestra] { return finestra->isVisible() && finestra->isMaximized(); }));
    const QSize minima(DaTwip(c.larghezzaMinima), DaTwip(c.altezzaMinima));
    // None of the view lies beyond the sub-window's frame.
    const auto dentro = [&] { return finestra->contentsRect().contains(vista->geometry()); };
    const auto posti = [&] { return Testo(vista->geometry()) + " in " + Testo(finestra->contentsRect()); };

    ClickRipristina(principale);
    Attendi([&] { return !finestra->isMaximized() && dentro(); });
    EXPECT_FALSE(finestra->isMaximized());
    EXPECT_GE(finestra->width(), minima.width());
    EXPECT_GE(finestra->height(), minima.height());
    EXPECT_TRUE(dentro()) << posti();
    Foto(finestra, QString::fromStdString("pagina-ripristinata-" + c.nome));

    // Dragged larger by its corner it grows; dragged smaller than its
    // minimum, it springs back to it (the frame around a view that keeps the
    // minimum itself is the most it may add).
    const QSize ripristinata = finestra->size();
    TrascinaAngolo(finestra, QPoint(100, 60));
    const auto cresciuta = [&] { return finestra->width() > ripristinata.width() && finestra->height() > ripristinata.height(); };
    Attendi(cresciuta);
    EXPECT_GT(finestra->width(), ripristinata.width());
    EXPECT_GT(finestra->height(), ripristinata.height());
    const QSize meta = minima / 2;
    const QSize grande = finestra->size();
    TrascinaAngolo(finestra, QPoint(meta.width() - finestra->width(), meta.height() - finestra->height()));
    Attendi([&] { return finestra->size() != grande && dentro(); });
    const QSize cornice = finestra->size() - finestra->contentsRect().size();
    EXPECT_GE(finestra->width(), minima.width());
    EXPECT_GE(finestra->height(), minima.height());
    EXPECT_LE(finestra->width(), minima.width() + cornice.width());
    EXPECT_LE(finestra->height(), minima.height() + cornice.height());
    EXPECT_TRUE(dentro()) << posti();
}

INSTANTIATE_TEST_SUITE_P(
    Pagine, PaginaNormale,
    ::testing::Values(
        CasoPagina{"sinottico", []() -> ModelloFinestra& { return formSinottico(); },
                   []() -> QWidget* { return new FinestraSinottico; }, &NomiComandiDati::ComandoSinottico,
                   FormSinottico::LARGHEZZA_MINIMA, FormSinottico::ALTEZZA_MINIMA},
        CasoPagina{"messaggi", []() -> ModelloFinestra& { return frmAllarmi(); },
                   []() -> QWidget* { return new FinestraAllarmi; }, &NomiComandiDati::ComandoAllarmi,
                   Frm_Allarmi::LARGHEZZA_MINIMA, Frm_Allarmi::ALTEZZA_MINIMA},
        CasoPagina{"trend", []() -> ModelloFinestra& { return trend(); },
                   []() -> QWidget* { return new FinestraTrend; }, &NomiComandiDati::ComandoTrend,
                   Trend::LARGHEZZA_MINIMA, Trend::ALTEZZA_MINIMA}),
    NomiCasi());

}  // namespace

}  // namespace
}  // namespace finestra_principale_test
