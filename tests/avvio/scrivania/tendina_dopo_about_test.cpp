// A click given with the key that answers the About box, where the box
// stands over a combo box of the settings page, opens the combo's list. The
// station on the sample in real mode, on the simulated plant with its
// programmer answering 650 ms late, the service user logged in, under
// openbox; the key and the click go through the X server's own keyboard and
// pointer (XTest), given while a pass waits for the late unit: the server
// hands the click to the box, which is still at the pointer, and the station
// takes the key and the click together at the pass's next yield, the box
// closing on the key. The click then lands where the same click given a
// moment later lands: on the combo box behind, as one click.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "avvio/finestre/banco_stazione.h"
#include "comune/input_xtest.h"
#include "comune/main_test.h"
#include "config/inizializza.h"
#include "control/ingresso_lettura.h"
#include "cycle/servizi_passata.h"
#include "peers/peer_pty.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/pompa.h"
#include "settings/finestre/finestra_strumenti.h"
#include "shell/finestre/finestra_about.h"
#include "shell/principale.h"

namespace tendina_dopo_about_test {
namespace {

class TendinaDopoAbout : public BancoStazione {
protected:
    void SetUp() override {
        ASSERT_TRUE(input_.Connesso());
        ASSERT_FALSE(input_.GestoreAttivo()) << "another window manager runs on the test's display";
        input_.DimenticaElenco();
        AvviaOpenbox(gestore_, CartellaDelTest() + "/openbox");
        ASSERT_TRUE(gestore_.waitForStarted()) << "openbox did not start";
        ASSERT_TRUE(Attendi([this] { return input_.GestoreAttivo() && input_.ElencaFinestre(); }));
        ImpostaLingua(Lingua::Italiano);
        LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
        ASSERT_TRUE(impianto_.Avvia(std::string(PEERS_BIN_DIR) + "/impianto_simulato",
                                    {"--impianto", std::string(FIXTURES_DIR) + "/impianto_sample.txt"}))
            << impianto_.Errore();
        setenv("SUPERVISORE_COM1", impianto_.NomeStazione().c_str(), 1);
        // Supervision starts on its own, in real mode.
        Avvia({"Si"}, [this] {
            QFile f(cartella_.percorso("Supervisore.INI"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QByteArray t = f.readAll();
            f.close();
            ASSERT_TRUE(t.contains("Modalita=0"));
            t.replace("Modalita=0", "Modalita=1");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(t);
        });
        Accedi("Service", "Tr4ck9x");
        ASSERT_TRUE(Attendi([] { return StatoEsecuzione().SupervisioneAttiva && ContatoriComunicazione().ContatoreCicli >= 1; },
                            60000))
            << "supervision never read the plant";
        ImpostaDialoghi(std::make_unique<DialoghiQt>());
        ASSERT_TRUE(impianto_.Comando("guasto 10 ritardo ms=650")) << impianto_.Errore();
        // Input asked for is given while a pass reads: at its next step.
        auto& servizi = ServiziPassata();
        servizi.AggiornaProgressivo = [this, polling = servizi.AggiornaProgressivo] {
            if (daDare_) std::exchange(daDare_, nullptr)();
            if (polling) polling();
        };
    }
    void TearDown() override {
        ImpostaDialoghi(std::make_unique<DialoghiScriptati>());
        if (about_ && about_->isVisible()) about_->close();
        StatoEsecuzione().SupervisioneFerma = true;
        Attendi([] { return !PassataInCorso(); });
        BancoStazione::TearDown();
        impianto_.Ferma();
        unsetenv("SUPERVISORE_COM1");
        gestore_.terminate();
        gestore_.waitForFinished(ATTESA_MASSIMA_MS);
        Attendi([this] { return !input_.GestoreAttivo(); });
    }

    InputXTest input_;
    QProcess gestore_;
    PeerPty impianto_;
    std::function<void()> daDare_;
    QWidget* about_ = nullptr;
};

TEST_F(TendinaDopoAbout, AClickGivenWithTheAnswerDuringAPassOpensTheListTheBoxStoodOver) {
    Premi(NomiComandi().ComandoComms);
    auto* pagina = Principale().findChild<FinestraStrumenti*>();
    ASSERT_NE(pagina, nullptr);
    QComboBox* tendina = nullptr;
    for (QComboBox* c : pagina->findChildren<QComboBox*>())
        if (!tendina && c->isVisible() && c->isEnabled()) tendina = c;
    ASSERT_NE(tendina, nullptr) << "the settings page shows no combo box";

    MostraAbout();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<FinestraAbout*>(w)) about_ = w;
    ASSERT_NE(about_, nullptr);
    ASSERT_TRUE(Attendi([this] { return QGuiApplication::focusWindow() == about_->windowHandle(); }))
        << "the About box never took the keyboard";
    // The box moved over the combo box, as the operator may drag it.
    const QPoint punto = input_.Origine(tendina) + tendina->mapTo(tendina->window(), tendina->rect().center());
    ASSERT_TRUE(input_.Sposta(about_, punto - QPoint(100, 100)));

    bool dati = false;
    daDare_ = [&] {
        input_.Digita(QStringLiteral("\r"));
        EXPECT_TRUE(input_.Click(punto)) << "the window manager never handed the press on";
        EXPECT_TRUE(input_.Consegna());
        dati = true;
    };
    ASSERT_TRUE(Attendi([&] { return dati; }, 60000)) << "no pass read the late unit";
    EXPECT_TRUE(Attendi([&] { return tendina->view()->isVisible(); })) << "the list never opened";
    EXPECT_FALSE(about_->isVisible());
    // Open it stays: the release of the same click does not close it.
    Gira(300);
    EXPECT_TRUE(tendina->view()->isVisible()) << "the list closed again";
    tendina->hidePopup();
}

}  // namespace
}  // namespace tendina_dopo_about_test
