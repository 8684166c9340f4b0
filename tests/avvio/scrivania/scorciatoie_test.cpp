// The keys a shortcut or a mnemonic answers act on the station as the
// operator types them, through the X server's own keyboard, under openbox:
// - Alt+?, the main window's "?" menu, opens the menu on the idle station,
//   with no one logged in and with the service user, and while the reading
//   pass reads the plant (typed at one of its yields);
// - the start-up question on the sample, and the activation's question on
//   the progress page, answered with Alt and a button's underlined letter,
//   take that button's answer;
// - Alt+? typed while the activation works (the window system holds it
//   until the command is over), or typed at once with the Enter that
//   answers its question (the station keeps it with the answer), opens the
//   menu once the activation is over, never before. It is the burst that a
//   click refused on the progress page stops (passata_e_comandi_test's
//   ScorciatoiaDopoUnRifiuto), without the click.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "avvio/finestre/banco_stazione.h"
#include "avvio/scrivania/copione.h"
#include "bus/comunicazione.h"
#include "comune/input_xtest.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "config/inizializza.h"
#include "control/ingresso_lettura.h"
#include "cycle/servizi_passata.h"
#include "peers/peer_pty.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/pompa.h"
#include "shell/mdi_form.h"
#include "views/finestre/finestra_progressivo.h"
#include "views/form_progressivo.h"

namespace scorciatoie_test {
namespace {

// The station on the sample in Italian under openbox; the "?" menu's state.
class Scorciatoie : public BancoStazione {
protected:
    void SetUp() override {
        ASSERT_TRUE(input_.Connesso());
        ASSERT_TRUE(gestore_.Avvia());
        LinguaDelTest(Lingua::Italiano);
    }
    void TearDown() override {
        while (QWidget* p = QApplication::activePopupWidget()) p->close();
        ImpostaDialoghi(std::make_unique<DialoghiScriptati>());
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
        BancoStazione::TearDown();
    }

    // The main window's "?" menu; null when the menu bar has none.
    QMenu* MenuPuntoInterrogativo() {
        for (QAction* a : Principale().menuBar()->actions())
            if (a->text() == mdiForm().MenuAbout0.Caption) return a->menu();
        return nullptr;
    }
    // The menu shown, in front, taking the keyboard.
    static bool Aperto(QMenu* menu) { return Esposto(menu) && QApplication::activePopupWidget() == menu; }

    // The main window shown with the keyboard.
    ::testing::AssertionResult ConLaTastiera() {
        Principale().activateWindow();
        if (Attendi([this] { return QGuiApplication::focusWindow() == Principale().windowHandle(); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the main window never had the keyboard";
    }

    // The box in front, shown with the keyboard; null while there is none.
    static QMessageBox* Domanda() {
        auto* box = qobject_cast<QMessageBox*>(Esposto(QApplication::activeModalWidget()));
        return box && QGuiApplication::focusWindow() == box->windowHandle() ? box : nullptr;
    }
    // A box's button answered as the operator does with its underlined
    // letter: Alt held, and the letter.
    void RispondiConLaLettera(QMessageBox* box, QMessageBox::StandardButton pulsante) {
        const QAbstractButton* b = box->button(pulsante);
        ASSERT_NE(b, nullptr) << "the box has no such button";
        const QString testo = b->text();
        const qsizetype e = testo.indexOf(u'&');
        ASSERT_TRUE(e >= 0 && e + 1 < testo.size() && testo[e + 1].isLetter() && testo[e + 1].unicode() < 128)
            << "\"" << testo.toStdString() << "\" has no underlined letter";
        input_.DigitaConAlt(testo[e + 1].toLower());
        EXPECT_TRUE(input_.Consegna());
    }

    InputXTest input_;
    Openbox gestore_;
    Copione copione_;
};

// The idle station: the sample simulating its units, nothing running.
class AFermo : public Scorciatoie, public ::testing::WithParamInterface<bool> {};

TEST_P(AFermo, AltQuestionMarkOpensTheQuestionMarkMenu) {
    Avvia({"No"});
    ASSERT_TRUE(Openbox::Mostra(Principale()));
    if (GetParam()) {
        Accedi("Service", "Tr4ck9x");
        ASSERT_EQ(LivelloUtente(), 50) << "the service user is not logged in";
    }
    ASSERT_TRUE(ConLaTastiera());
    QMenu* menu = MenuPuntoInterrogativo();
    ASSERT_NE(menu, nullptr) << "the menu bar has no \"?\" menu";
    ASSERT_FALSE(menu->isVisible());
    input_.DigitaConAlt(QStringLiteral("?"));
    ASSERT_TRUE(input_.Consegna());
    EXPECT_TRUE(Attendi([menu] { return Aperto(menu); })) << "Alt+? opened no menu";
}

INSTANTIATE_TEST_SUITE_P(Utenti, AFermo, ::testing::Bool(),
                         NomiCasi([](bool service) { return service ? "service" : "nessuno"; }));

// The sample on the simulated plant on its first serial line.
class SullImpianto : public Scorciatoie {
protected:
    void SetUp() override {
        Scorciatoie::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(impianto_.Avvia(std::string(PEERS_BIN_DIR) + "/impianto_simulato",
                                    {"--impianto", std::string(FIXTURES_DIR) + "/impianto_sample.txt"}))
            << impianto_.Errore();
        setenv("SUPERVISORE_COM1", impianto_.NomeStazione().c_str(), 1);
    }
    void TearDown() override {
        StatoEsecuzione().SupervisioneFerma = true;
        Attendi([] { return !PassataInCorso(); });
        Scorciatoie::TearDown();
        impianto_.Ferma();
        unsetenv("SUPERVISORE_COM1");
    }

    void Comando(const std::string& c) { ASSERT_TRUE(impianto_.Comando(c)) << impianto_.Errore(); }
    // The writes (Modbus functions 5, 6, 15, 16) the plant received since it was last asked.
    std::vector<std::string> Scritture() {
        std::vector<std::string> righe, scritture;
        EXPECT_TRUE(impianto_.Comando("traffico", &righe)) << impianto_.Errore();
        EXPECT_TRUE(impianto_.Comando("azzera")) << impianto_.Errore();
        for (const std::string& r : righe) {
            const std::string fc = r.substr(3, 2);
            if (fc == "05" || fc == "06" || fc == "0F" || fc == "10") scritture.push_back(r);
        }
        return scritture;
    }

    PeerPty impianto_;
};

// The start-up question ("Sì": the plant on the line; "No": the units
// simulated), answered with a button's letter, the station's own boxes shown.
struct CasoAvvio {
    std::string nome;
    QMessageBox::StandardButton pulsante;
    bool simulazione;
};
std::ostream& operator<<(std::ostream& os, const CasoAvvio& c) { return os << c.nome; }

class DomandaDAvvio : public SullImpianto, public ::testing::WithParamInterface<CasoAvvio> {};

TEST_P(DomandaDAvvio, TakesTheAnswerOfTheButtonWhoseLetterIsTyped) {
    const CasoAvvio& c = GetParam();
    CopiaCartella(SAMPLE_DIR, cartella_.percorso());
    ImpostaDialoghi(std::make_unique<DialoghiQt>());
    ImpostaTerminaProgramma([](int codice) { FAIL() << "the program ended with " << codice; });
    ImpostaCaricatoriRichiesti(CaricatoriPredefiniti());
    ASSERT_TRUE(CaricaSplash());
    finestre_ = std::make_unique<FinestreStazione>();
    // The main window's start-up runs in the event loop the script turns,
    // its question's loop on top.
    std::optional<bool> caricata;
    QObject contesto;
    QTimer::singleShot(0, &contesto, [&caricata] { caricata = CaricaFinestraPrincipale(); });
    ASSERT_EQ(copione_.Recita({{"the start-up question", [] { return Domanda() != nullptr; },
                                [&] { RispondiConLaLettera(Domanda(), c.pulsante); }},
                               {"the start-up over", [&] { return caricata && !QApplication::activeModalWidget(); },
                                nullptr}}),
              "");
    EXPECT_TRUE(*caricata);
    EXPECT_EQ(ModoSimulazione(), c.simulazione);
}

INSTANTIATE_TEST_SUITE_P(Risposte, DomandaDAvvio,
                         ::testing::Values(CasoAvvio{"alt_s_per_si", QMessageBox::Yes, false},
                                           CasoAvvio{"alt_n_per_no", QMessageBox::No, true}),
                         NomiCasi());

// Supervision running on the plant, the programmer answering 650 ms late (a
// reading pass lasts seconds), the service user logged in, the station's
// own boxes shown; program 5 stored in plant 1's programmer. A gesture asked
// for is given while a pass reads, at its next yield.
class InSupervisione : public SullImpianto {
protected:
    void SetUp() override {
        SullImpianto::SetUp();
        if (HasFatalFailure()) return;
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
        ASSERT_TRUE(Openbox::Mostra(Principale()));
        Accedi("Service", "Tr4ck9x");
        ASSERT_TRUE(Attendi(
            [] { return StatoEsecuzione().SupervisioneAttiva && ContatoriComunicazione().ContatoreCicli >= 1; }, 60000))
            << "supervision never read the plant";
        ImpostaDialoghi(std::make_unique<DialoghiQt>());
        Comando("guasto 10 ritardo ms=650");
        Comando("ricetta 10 5 segmenti=3");
        auto& servizi = ServiziPassata();
        servizi.AggiornaProgressivo = [this, polling = servizi.AggiornaProgressivo] {
            if (daDare_) std::exchange(daDare_, nullptr)();
            if (polling) polling();
        };
        menu_ = MenuPuntoInterrogativo();
        ASSERT_NE(menu_, nullptr) << "the menu bar has no \"?\" menu";
        attivazione_ = formProgressivo().ServiziSelezione.Attivazione;
    }
    void TearDown() override {
        formProgressivo().ServiziSelezione.Attivazione = attivazione_;
        SullImpianto::TearDown();
    }

    // The progress page shown, the main window with the keyboard; the
    // programmer answering in time, as the activation needs.
    void MostraProgressivo() {
        Comando("guasto 10 nessuno");
        Premi(NomiComandi().ComandoProgressivo);
        auto* vista = Principale().findChild<FinestraProgressivo*>();
        ASSERT_NE(vista, nullptr);
        seleziona_ = vista->findChild<QPushButton*>(QStringLiteral("Cmd_InviaProgramma0"));
        programma5_ = vista->findChild<QPushButton*>(QStringLiteral("Cmd_NumProg4"));
        cornice_ = vista->findChild<QWidget*>(QStringLiteral("Frm_Programmi"));
        ASSERT_TRUE(seleziona_ && programma5_ && cornice_);
        ASSERT_TRUE(Attendi([this] { return seleziona_->isVisible() && seleziona_->isEnabled(); }))
            << "the progress page never showed \"Seleziona Programma\"";
        ASSERT_TRUE(ConLaTastiera());
    }
    // "Seleziona Programma" clicked, and program 5 once the program frame
    // shows: the activation's question comes.
    std::vector<Copione::Passo> FinoAllaDomanda() {
        return {{"\"Seleziona Programma\" clicked", nullptr,
                 [this] {
                     input_.Click(input_.Origine(seleziona_) + seleziona_->mapTo(seleziona_->window(),
                                                                                 seleziona_->rect().center()));
                     EXPECT_TRUE(input_.Consegna());
                 }},
                {"program 5 clicked", [this] { return cornice_->isVisible() && programma5_->isEnabled(); },
                 [this] {
                     input_.Click(input_.Origine(programma5_) + programma5_->mapTo(programma5_->window(),
                                                                                   programma5_->rect().center()));
                     EXPECT_TRUE(input_.Consegna());
                 }},
                {"the activation's question", [] { return Domanda() != nullptr; }, nullptr}};
    }
    // The activation, as the command calls it: `prima` runs first, in the
    // command; then the activation writes to the plant.
    void Attivazione(std::function<void()> prima) {
        formProgressivo().ServiziSelezione.Attivazione = [this, prima](int impianto, int indirizzo, int programma) {
            ++attivazioni_;
            if (prima) prima();
            const bool riuscita = attivazione_(impianto, indirizzo, programma);
            attivata_ = true;
            return riuscita;
        };
    }

    std::function<void()> daDare_;
    std::function<bool(int, int, int)> attivazione_;
    QMenu* menu_ = nullptr;
    QPushButton *seleziona_ = nullptr, *programma5_ = nullptr;
    QWidget* cornice_ = nullptr;
    int attivazioni_ = 0;
    bool attivata_ = false;
};

TEST_F(InSupervisione, AltQuestionMarkTypedWhileAPassReadsOpensTheMenu) {
    ASSERT_TRUE(ConLaTastiera());
    bool dato = false;
    daDare_ = [&] {
        input_.DigitaConAlt(QStringLiteral("?"));
        EXPECT_TRUE(input_.ConsegnaAllaStazione());
        dato = PassataInCorso();
    };
    ASSERT_TRUE(Attendi([&] { return !daDare_; }, 60000)) << "no pass polled the programmers";
    ASSERT_TRUE(dato) << "Alt+? was typed with no pass reading";
    EXPECT_TRUE(Attendi([this] { return Aperto(menu_); })) << "Alt+? opened no menu";
}

// The activation's question answered with a button's letter: "Sì" activates
// the program and closes the program frame; "No" leaves the frame open, and
// writes nothing.
struct CasoAttivazione {
    std::string nome;
    QMessageBox::StandardButton pulsante;
    int attivazioni;
    bool corniceAperta;
};
std::ostream& operator<<(std::ostream& os, const CasoAttivazione& c) { return os << c.nome; }

class DomandaDellAttivazione : public InSupervisione, public ::testing::WithParamInterface<CasoAttivazione> {};

TEST_P(DomandaDellAttivazione, TakesTheAnswerOfTheButtonWhoseLetterIsTyped) {
    const CasoAttivazione& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(MostraProgressivo());
    Attivazione(nullptr);
    Scritture();
    std::vector<Copione::Passo> passi = FinoAllaDomanda();
    passi.push_back({"answered", nullptr, [&] { RispondiConLaLettera(Domanda(), c.pulsante); }});
    passi.push_back({"the command over", [] { return !QApplication::activeModalWidget() && !InputInAttesa(); },
                     nullptr});
    ASSERT_EQ(copione_.Recita(passi), "");
    EXPECT_EQ(attivazioni_, c.attivazioni);
    EXPECT_TRUE(Diventa([this] { return cornice_->isVisible(); }, c.corniceAperta)) << "the program frame open";
    EXPECT_EQ(Scritture().empty(), c.attivazioni == 0) << "writes to the plant";
}

INSTANTIATE_TEST_SUITE_P(Risposte, DomandaDellAttivazione,
                         ::testing::Values(CasoAttivazione{"alt_s_per_si", QMessageBox::Yes, 1, false},
                                           CasoAttivazione{"alt_n_per_no", QMessageBox::No, 0, true}),
                         NomiCasi());

// Alt+? typed ahead of the activation answered with Enter: typed while it
// works, once the main window has the keyboard back, or at once with the
// answer, read by the station with it.
struct CasoInAnticipo {
    std::string nome;
    bool conLaRisposta;
};
std::ostream& operator<<(std::ostream& os, const CasoInAnticipo& c) { return os << c.nome; }

class MenuInAnticipo : public InSupervisione, public ::testing::WithParamInterface<CasoInAnticipo> {};

TEST_P(MenuInAnticipo, OpensOnceTheActivationIsOver) {
    const bool conLaRisposta = GetParam().conLaRisposta;
    ASSERT_NO_FATAL_FAILURE(MostraProgressivo());
    // Whether the menu showed once the activation had done its work, the
    // program frame closed.
    std::optional<bool> dopoIlComando;
    QObject ascolto;
    QObject::connect(menu_, &QMenu::aboutToShow, &ascolto, [&] {
        if (!dopoIlComando) dopoIlComando = attivata_ && !cornice_->isVisible();
    });
    bool dato = false;
    // The command works on until the main window has the keyboard again,
    // then Alt+? is typed while it works.
    Attivazione([&] {
        QElapsedTimer t;
        t.start();
        while (QGuiApplication::focusWindow() != Principale().windowHandle() && t.elapsed() < ATTESA_MASSIMA_MS)
            DoEvents();
        if (conLaRisposta) return;
        input_.DigitaConAlt(QStringLiteral("?"));
        dato = input_.ConsegnaAllaStazione();
    });
    std::vector<Copione::Passo> passi = FinoAllaDomanda();
    passi.push_back({"answered", nullptr, [&] {
                         input_.Digita(QStringLiteral("\r"));
                         if (conLaRisposta) input_.DigitaConAlt(QStringLiteral("?"));
                         const bool consegnati = input_.ConsegnaAllaStazione();
                         if (conLaRisposta) dato = consegnati;
                     }});
    passi.push_back({"the menu open", [this] { return Aperto(menu_); }, nullptr});
    ASSERT_EQ(copione_.Recita(passi), "");
    EXPECT_TRUE(dato) << "Alt+? never reached the station";
    EXPECT_EQ(attivazioni_, 1);
    EXPECT_EQ(dopoIlComando, std::optional<bool>(true)) << "the menu showed before the activation was over";
}

INSTANTIATE_TEST_SUITE_P(Strade, MenuInAnticipo,
                         ::testing::Values(CasoInAnticipo{"tenuto_durante_l_attivazione", false},
                                           CasoInAnticipo{"dato_con_la_risposta", true}),
                         NomiCasi());

}  // namespace
}  // namespace scorciatoie_test
