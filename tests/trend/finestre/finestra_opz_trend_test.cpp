// The options dialog's window: a tool window without system buttons in the
// middle of the screen, its three tabs in both modes, the key rules of its
// boxes for typed and pasted text, and Esc or a close by the window manager
// acting as Annulla. With SUPERVISORE_FOTO naming a folder, the tabs'
// pictures are saved there.
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "../banco_opzioni.h"
#include "comune/attesa.h"
#include "history/finestre/finestra_storico.h"
#include "platform/finestre/grafico_trend_qt.h"
#include "trend/finestre/finestra_opz_trend.h"
#include "run/stato.h"
#include "platform/stringhe.h"

namespace finestra_opz_trend_test {
namespace {
namespace {
// Saves a picture of the widget only when SUPERVISORE_FOTO is set and not empty; otherwise nothing
// is written, so the tests also run where no folder is given.
void Foto(QWidget* w, const QString& nome) {
    const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
    if (!cartella.isEmpty()) w->grab().save(cartella + "/" + nome + ".png");
}

// Sends a press and then a release straight to the widget with sendEvent, so the widget handles
// both before this returns and no event loop has to run; `testo` is the character the key types.
void Tasto(QWidget* w, int tasto, const QString& testo = QString()) {
    QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &rilasciato);
}

// Ctrl+V typed into a box.
void Incolla(QWidget* w) {
    // Only the press is sent, carrying the text a Ctrl+V press carries, so the box must react to
    // the key itself and not to a later release.
    QKeyEvent premuto(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(w, &premuto);
}

// An ASCII character is sent as the key code of its upper-case form, which for letters and digits
// is Qt's key code, with the character itself as text: "x" goes as Qt::Key_X with text "x". Any
// other character goes as Key_unknown with its text.
void Scrivi(QLineEdit* e, const QString& testo) {
    for (QChar c : testo) Tasto(e, c.unicode() < 128 ? int(QChar(c).toUpper().unicode()) : int(Qt::Key_unknown), QString(c));
}
}  // namespace

// The dialog's fixture on the real configuration file: tracks 0, 2 and 7 on the real-time chart,
// and history legend labels 0, 1 and 4 shown with captions.
class FinestraOpzTrendTest : public BancoOpzioni {
protected:
    void SetUp() override {
        BancoOpzioni::SetUp();
        Ini("[Form TREND]\r\nTrackEnable0=1\r\nTrackEnable2=1\r\nTrackEnable7=1\r\n");
        CaricaTrend();
        // Slots 10 and 11 lose their channel only after CaricaTrend, so the real-time load saw all
        // twelve slots with one.
        SenzaCanale(10);
        SenzaCanale(11);
        storico().Carica();
        for (int i : {0, 1, 4}) {
            storico().lblLeg(i).Visible = true;
            storico().lblLeg(i).setCaption(QStringLiteral("Forno %1").arg(i + 1));
        }
        // Created last, after both charts are loaded; every test expects this window to be shown
        // by Apri, so it must exist before the dialog is opened.
        finestra_ = std::make_unique<FinestraOpzTrend>();
    }
    void TearDown() override {
        // The window is destroyed before BancoOpzioni::TearDown removes the scripted dialogs.
        finestra_.reset();
        BancoOpzioni::TearDown();
    }
    std::unique_ptr<FinestraOpzTrend> finestra_;
};

TEST_F(FinestraOpzTrendTest, AToolWindowWithoutSystemButtonsInTheMiddleOfTheScreen) {
    Apri("Trend");
    FinestraOpzTrend* f = finestra_.get();
    ASSERT_TRUE(Attendi([f] { return f->isVisible(); }));
    const Qt::WindowFlags flags = f->windowFlags();
    // Compares the window type bits only, so the hint flags tested next do not affect this check.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    // Diventa waits until the value equals 546 x 537.
    EXPECT_TRUE(Diventa([f] { return f->size(); }, QSize(546, 537)));
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred up to the width of the window's frame.
    Attendi([&] {
        const QPoint d = f->frameGeometry().center() - schermo.center();
        return std::abs(d.x()) <= 3 && std::abs(d.y()) <= 3;
    });
    EXPECT_LE(std::abs(f->frameGeometry().center().x() - schermo.center().x()), 3);
    EXPECT_LE(std::abs(f->frameGeometry().center().y() - schermo.center().y()), 3);
    // The station's main window is locked; the dialog itself takes input.
    EXPECT_FALSE(mdiForm().Abilitata);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(f->windowTitle(), Stringa(1400));
}

TEST_F(FinestraOpzTrendTest, EachTabInBothModes) {
    for (const char* modo : {"Trend", "Storico"}) {
        Apri(modo);
        QTabWidget* schede = finestra_->Schede();
        // The third tab is enabled only in the history mode.
        EXPECT_TRUE(Diventa([schede] { return schede->isTabEnabled(2); }, QString(modo) == "Storico")) << modo;
        for (int t = 0; t < 3; ++t) {
            // The tab is chosen through the model; Gira lets the view follow before the picture is
            // taken.
            FrmOpzTrend().SSTab1.Tab = t;
            Gira();
            Foto(finestra_.get(), QStringLiteral("opzioni_%1_%2").arg(modo).arg(t));
        }
        if (QString(modo) == "Storico") {
            FrmOpzTrend().chkFiltroEventi_MouseMove(2);
            Gira();
            Foto(finestra_.get(), QStringLiteral("opzioni_Storico_filtro_spiegato"));
        }
        // The dialog must be hidden before the loop opens it again in the next mode.
        FrmOpzTrend().cmdUscita_Click(2);
        EXPECT_TRUE(Attendi([this] { return !finestra_->isVisible(); }));
    }
}

// Typed and pasted text obey the same character rules.
TEST_F(FinestraOpzTrendTest, BoxesTakeOnlyTheirCharactersTypedOrPasted) {
    frmOpzTrend& d = Apri("Trend");
    ASSERT_TRUE(Attendi([this] { return finestra_->isVisible(); }));
    QLineEdit* minimo = finestra_->Casella(d.txtTrackMin);
    ASSERT_TRUE(minimo);
    minimo->setFocus();
    minimo->selectAll();
    // "x" is refused and "." becomes the decimal comma, so the box holds "-1,5".
    Scrivi(minimo, "-1x.5");
    EXPECT_EQ(d.txtTrackMin.Text(), "-1,5");  // "." typed as the decimal comma
    minimo->selectAll();
    // Pasted text goes through the same filter: "a" and ";" are dropped and "." becomes ",".
    QApplication::clipboard()->setText("12a.7;");
    Incolla(minimo);
    EXPECT_EQ(d.txtTrackMin.Text(), "12,7");

    QLineEdit* divisioni = finestra_->Casella(d.txtNrTic(0));
    divisioni->selectAll();
    QApplication::clipboard()->setText("5x5");
    Incolla(divisioni);
    // Both the model's text and the Qt box are checked, so the box shows only what the model kept.
    EXPECT_EQ(d.txtNrTic(0).Text(), "5");
    EXPECT_EQ(divisioni->text(), "5");
    divisioni->selectAll();
    Scrivi(divisioni, "9");
    EXPECT_EQ(d.txtNrTic(0).Text(), "5");

    // A width box takes "1".."3" and no Backspace.
    QLineEdit* spessore = finestra_->Casella(d.txtTrackTick(0));
    // The single character is selected, so the typed "3" replaces it.
    spessore->setSelection(0, 1);
    Scrivi(spessore, "3");
    EXPECT_EQ(d.txtTrackTick(0).Text(), "3");
    Tasto(spessore, Qt::Key_Backspace);
    EXPECT_EQ(d.txtTrackTick(0).Text(), "3");
    spessore->setSelection(0, 1);
    Scrivi(spessore, "7");
    EXPECT_EQ(d.txtTrackTick(0).Text(), "3");
}

// Enter checks a limit box and moves on to the next one.
TEST_F(FinestraOpzTrendTest, EnterWalksThroughTheAxisBoxes) {
    frmOpzTrend& d = Apri("Trend");
    ASSERT_TRUE(Attendi([this] { return finestra_->isVisible(); }));
    finestra_->activateWindow();
    QLineEdit* minimo = finestra_->Casella(d.txtTrackMin);
    minimo->setFocus();
    minimo->selectAll();
    Scrivi(minimo, "500");
    Tasto(minimo, Qt::Key_Return);
    // 500 is over the maximum 100,0, so Enter sets the minimum to 99,9; the focus then moves to
    // the maximum box.
    EXPECT_TRUE(Diventa([&d] { return d.txtTrackMin.Text(); }, QString("99,9")));  // does not cross the maximum 100,0
    EXPECT_TRUE(Diventa([minimo] { return minimo->text(); }, QString("99,9")));
    QLineEdit* massimo = finestra_->Casella(d.txtTrackMax);
    EXPECT_TRUE(Attendi([massimo] { return massimo->hasFocus(); }));
}

TEST_F(FinestraOpzTrendTest, EscAndTheWindowManagersCloseActAsCancel) {
    // Pass 0 presses Esc on the real-time dialog; pass 1 sends a close event to the history
    // dialog.
    for (int via = 0; via < 2; ++via) {
        frmOpzTrend& d = Apri(via == 0 ? "Trend" : "Storico");
        ASSERT_TRUE(Attendi([this] { return finestra_->isVisible(); }));
        // A changed box shows that cancelling writes nothing: XMajorTicNum must stay absent from
        // the configuration.
        d.txtNrTic(0).setText("1");
        if (via == 0) {
            Tasto(finestra_.get(), Qt::Key_Escape);
        } else {
            QCloseEvent chiusura;
            QApplication::sendEvent(finestra_.get(), &chiusura);
            // The close event is refused, and the dialog then hides itself as Annulla does.
            EXPECT_FALSE(chiusura.isAccepted());
        }
        EXPECT_TRUE(Attendi([&d] { return !d.Visible(); })) << via;
        EXPECT_TRUE(Attendi([this] { return !finestra_->isVisible(); })) << via;
        // After cancelling, the main window and both charts take input again.
        EXPECT_TRUE(mdiForm().Abilitata) << via;
        EXPECT_TRUE(trend().grfGrafico.Enabled) << via;
        EXPECT_TRUE(storico().grfGrafico.Enabled) << via;
        EXPECT_EQ(Chiave("Form TREND", "XMajorTicNum"), "<assente>") << via;
    }
}

// The history page shows its chart and opens the dialog from its options button.
TEST_F(FinestraOpzTrendTest, HistoryPageOpensTheDialog) {
    VistaStorico pagina;
    pagina.resize(900, 500);
    storico().Show();
    ASSERT_TRUE(Attendi([&] { return pagina.isVisible(); }));
    // The user level is set before the page runs the command named by Stringa(213).
    LivelloUtente() = 20;
    EseguiComandoStorico(Stringa(213));
    EXPECT_TRUE(Attendi([this] { return finestra_->isVisible(); }));
    // The page's chart is disabled while the dialog is open, and enabled again after
    // cmdUscita_Click(0).
    EXPECT_TRUE(Attendi([&] { return !pagina.Grafico()->isEnabled(); }));
    Foto(&pagina, "storico_pagina");
    FrmOpzTrend().cmdUscita_Click(0);
    EXPECT_TRUE(Attendi([&] { return pagina.Grafico()->isEnabled(); }));
}

}  // namespace
}  // namespace finestra_opz_trend_test
