// The main window's view over the model that start-up fills.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>

#include "comune/cartella_temp.h"
#include "shell/avvio.h"
#include "config/ini.h"
#include "platform/dialoghi.h"
#include "shell/finestre/finestra_about.h"
#include "shell/finestre/finestra_attesa.h"
#include "shell/finestre/finestra_principale.h"
#include "shell/frm_about.h"
#include "shell/principale.h"
#include "shell/finestre/finestra_splash.h"
#include "settings/tasto_remoto.h"
#include "shell/pulsanti.h"
#include "shell/mdi_form.h"

TEST(FinestraPrincipale, MostraQuelloCheLAvvioImposta) {
    CartellaTemp cartella;
    CopiaCartella(SAMPLE_DIR, cartella.percorso());
    auto d = std::make_unique<DialoghiScriptati>();
    d->risposte = {"No"};
    ImpostaDialoghi(std::move(d));
    ImpostaTerminaProgramma([](int) { FAIL() << "fatal stop"; });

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
    QStringList pannelli;
    for (QLabel* l : finestra.statusBar()->findChildren<QLabel*>()) pannelli << l->text();
    EXPECT_TRUE(pannelli.contains("Utente non inserito (Solo visualizzazione)"));
    EXPECT_TRUE(pannelli.contains("Supervisore fermo"));
    QStringList menu;
    for (QAction* a : finestra.menuBar()->actions()) menu << a->text();
    EXPECT_EQ(menu, QStringList({"File", "&?"}));

    finestra.resize(1100, 700);
    finestra.grab().save(QDir::tempPath() + "/supervisore-finestra-principale.png");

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
    avvio->grab().save(QDir::tempPath() + "/supervisore-menu-start.png");
    avvio->hide();

    // The About box over the main window, which takes no input meanwhile.
    FinestraAbout about;
    MostraAbout();
    QCoreApplication::processEvents();
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(finestra.isEnabled());
    about.grab().save(QDir::tempPath() + "/supervisore-about.png");
    frmAbout().Chiudi();
    QCoreApplication::processEvents();
    EXPECT_TRUE(finestra.isEnabled());

    // The Local/Remote key in both states.
    for (const int attivo : {0, -1}) {
        ImpostaMantieniRemoto(attivo);
        QCoreApplication::processEvents();
        const QString atteso = attivo ? "Remoto" : "Locale";
        QToolButton* tasto = nullptr;
        for (QToolButton* b : finestra.findChildren<QToolButton*>())
            if (b->text() == atteso && b->isVisible()) tasto = b;
        ASSERT_NE(tasto, nullptr) << atteso.toStdString();
        tasto->grab().save(QDir::tempPath() + "/supervisore-tasto-" + atteso.toLower() + ".png");
    }
    ImpostaMantieniRemoto(0);

    // The consent box: yellow, above the main window and centred on it.
    FinestraAttesa attesa;
    frmAttesaProg().Show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(attesa.isVisible());
    EXPECT_EQ(attesa.grab().toImage().pixelColor(3, 3), QColor(255, 255, 0));
    EXPECT_LE(std::abs(attesa.geometry().center().x() - finestra.geometry().center().x()), 2);
    EXPECT_LE(std::abs(attesa.geometry().center().y() - finestra.geometry().center().y()), 2);
    attesa.grab().save(QDir::tempPath() + "/supervisore-attesa.png");
    frmAttesaProg().Hide();
    ImpostaTerminaProgramma({});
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
    splash.grab().save(QDir::tempPath() + "/supervisore-splash.png");
    FrmSplash().Timer1.setEnabled(false);
    FrmSplash().Hide();
}
