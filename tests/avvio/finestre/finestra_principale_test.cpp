// The main window's view over the model that start-up fills.
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "shell/avvio.h"
#include "config/ini.h"
#include "platform/dialoghi.h"
#include "shell/finestre/finestra_principale.h"
#include "shell/finestre/finestra_splash.h"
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
