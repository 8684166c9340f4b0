// The reading and the operator's commands never wait on each other. The
// station on the sample in real mode, on the simulated plant with its
// programmer answering 650 ms late (a reading pass lasts many seconds), the
// service user logged in, under openbox; the boxes are the station's real
// ones, and the operator's clicks and keys go through the X server. Each
// click is given while a pass reads (sent from the pass's progress polling,
// so it comes at the pass's next yield).
// - While the box a command opened stands, the plant keeps being asked: the
//   reading goes on behind it.
// - Keys typed at once, through the box and past it (its answer, then the
//   next box's), land where the same keys typed one box at a time land: the
//   command goes on when its box is answered, and no key reaches the page
//   behind.
// - Over many such commands every unit of the plant is still read.
// - A command that talks to the plant has the line to itself: no request of
//   the pass falls between its first request and its last, on the plant's
//   own record.
// - The station's timed work (the recorder, the keep-remote tick) goes on at
//   its rate while a box stands that a click given inside one of its ticks
//   opened: the click is handled once the tick is over, never inside it.
// - A click given with the Enter that answers a box, where the box stands,
//   reaches what stands there once the box has gone (another value's cell, a
//   toolbar button), though the box closed while the command's write waited
//   for the line. So does a click given through the server's own pointer
//   with the key that answers the About box, where the box stands over a
//   combo box of the settings page: the combo's list opens, as one click.
// - A click given on the progress page while the activation of a program
//   works, where the programmer's Stop, Start or Hold button stands once
//   the program frame has closed (a blank part of the page as it is given),
//   writes nothing to the plant: the button was not there to be clicked.
// - A click given with "Utenti" in one burst, where the users page's
//   "Gestione Utenti" stands once shown, is refused, and so is what the
//   operator typed or clicked after it while the same command held the
//   input: the Responsabile stays logged in, the users page shown.
// - Given as the operator gives them, 20 ms apart, the burst's keys typed
//   once the users page has shown, the command of "Utenti" over by then,
//   reach nothing either: they follow the refused click without a pause of
//   half a second in the operator's input. A key typed after such a pause
//   reaches the box that has the keyboard.
// - Alt+?, the "?" menu's key, given 20 ms after a click refused on the
//   progress page leaves the menu closed, held by the window system while
//   the activation works or given at once with the question's answer.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRect>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "avvio/finestre/banco_stazione.h"
#include "avvio/scrivania/copione.h"
#include "comune/giornale_schermo.h"
#include "comune/input_xtest.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "config/inizializza.h"
#include "cycle/servizi_passata.h"
#include "control/ingresso_lettura.h"
#include "peers/peer_pty.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/pompa.h"
#include "platform/timer.h"
#include "config/ini.h"
#include "settings/file_tracce.h"
#include "settings/finestre/finestra_strumenti.h"
#include "settings/impostazioni_seriale.h"
#include "settings/strumenti.h"
#include "shell/finestre/finestra_about.h"
#include "shell/mdi_form.h"
#include "shell/principale.h"
#include "users/file_utenti.h"
#include "users/finestre/finestra_login.h"
#include "views/analitico.h"
#include "views/finestre/finestra_progressivo.h"
#include "views/form_progressivo.h"

namespace passata_e_comandi_test {
namespace {

// The answers of the users page's "Locale/Remoto" (its two input boxes) as
// the configuration file keeps them, and the box open at the end.
struct Esito {
    QString sequenza, password;
    bool boxAperto = false;
    bool operator==(const Esito&) const = default;
};
void PrintTo(const Esito& e, std::ostream* os) {
    *os << "Tasto Remoto 2 \"" << e.sequenza.toStdString() << "\", Tasto Remoto 3 \"" << e.password.toStdString()
        << "\"" << (e.boxAperto ? ", a box still open" : "");
}

class PassataEComandi : public BancoStazione {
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
            const QString ini = cartella_.percorso("Supervisore.INI");
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QByteArray t = f.readAll();
            f.close();
            ASSERT_TRUE(t.contains("Modalita=0"));
            t.replace("Modalita=0", "Modalita=1");
            Configura(t);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(t);
        });
        Accedi("Service", "Tr4ck9x");
        ASSERT_TRUE(Attendi([] { return StatoEsecuzione().SupervisioneAttiva && ContatoriComunicazione().ContatoreCicli >= 1; },
                            60000))
            << "supervision never read the plant";
        ImpostaDialoghi(std::make_unique<DialoghiQt>());
        Comando("guasto 10 ritardo ms=650");
        // A click asked for is given while a pass reads: at its next step.
        auto& servizi = ServiziPassata();
        servizi.AggiornaProgressivo = [this, polling = servizi.AggiornaProgressivo] {
            passate_.insert(ContatoriComunicazione().ContatoreCicli);
            if (daDare_) std::exchange(daDare_, nullptr)();
            if (polling) polling();
        };
        login_ = Principale().findChild<FinestraLogin*>();
        ASSERT_NE(login_, nullptr);
        Premi("Utenti");
        FrmLogin().Chk_Gestisci.setValue(1);
        locRem_ = qobject_cast<QPushButton*>(login_->Widget(FrmLogin().cmd_TastoLocRem));
        ASSERT_NE(locRem_, nullptr);
        Principale().activateWindow();
        ASSERT_TRUE(Attendi([this] {
            return locRem_->isVisible() && QGuiApplication::focusWindow() == Principale().windowHandle();
        })) << "the users page never showed Locale/Remoto (" << locRem_->isVisible() << ", "
            << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title().toStdString() : "no window")
            << ")";
        locRem_->setFocus();
    }
    void TearDown() override {
        // A gesture the test asked for and no pass gave goes with the test:
        // the pass that reads on meanwhile gives it no more.
        daDare_ = nullptr;
        ImpostaDialoghi(std::make_unique<DialoghiScriptati>());
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
        StatoEsecuzione().SupervisioneFerma = true;
        Attendi([] { return !PassataInCorso(); });
        BancoStazione::TearDown();
        impianto_.Ferma();
        unsetenv("SUPERVISORE_COM1");
        gestore_.terminate();
        gestore_.waitForFinished(ATTESA_MASSIMA_MS);
        Attendi([this] { return !input_.GestoreAttivo(); });
    }

    // Changes the sample's configuration file (its text) before the start.
    virtual void Configura(QByteArray&) {}

    void Comando(const std::string& c) { ASSERT_TRUE(impianto_.Comando(c)) << impianto_.Errore(); }
    // The requests the plant received since it was last asked (one line each).
    std::vector<std::string> Traffico() {
        std::vector<std::string> righe;
        EXPECT_TRUE(impianto_.Comando("traffico", &righe)) << impianto_.Errore();
        EXPECT_TRUE(impianto_.Comando("azzera")) << impianto_.Errore();
        return righe;
    }

    // The middle of w on the screen.
    QPoint Centro(const QWidget* w) { return input_.Origine(w) + w->mapTo(w->window(), w->rect().center()); }
    // The next gesture of a burst: `ms` (20 unless told) after the last on
    // the server's clock, all that was given before it sent.
    void Poi(int ms = 20) {
        EXPECT_TRUE(input_.Consegna());
        OrologioX& orologio = OrologioX::DelProcesso();
        orologio.Tempo();
        orologio.Tempi(ms);
    }
    // The server's time once it has all the input given so far: no earlier
    // than the time it stamped the last of it with.
    xcb_timestamp_t Dato() {
        EXPECT_TRUE(input_.Consegna());
        return OrologioX::DelProcesso().Letto();
    }
    // Milliseconds on the server's clock since `da`, a time it gave.
    static int Trascorsi(xcb_timestamp_t da) { return static_cast<int32_t>(OrologioX::DelProcesso().Letto() - da); }

    // "Locale/Remoto" clicked while a pass reads, and its first input box
    // shown with the keyboard (kept in box_).
    std::vector<Copione::Passo> LocaleRemotoDuranteUnaPassata() {
        return {{"click", nullptr,
                 [this] {
                     daDare_ = [this] {
                         input_.Click(locRem_);
                         EXPECT_TRUE(input_.Consegna());
                     };
                 }},
                {"the first box", [this] { return (box_ = BoxPronto()) != nullptr; }, nullptr}};
    }
    // The next input box, once box_ has closed, shown with the keyboard (kept in box_).
    Copione::Passo SecondoBox() {
        return {"the second box", [this, chiuso = std::make_shared<bool>(false)] {
                    if (!*chiuso) *chiuso = !box_ || !box_->isVisible();
                    if (!*chiuso) return false;
                    box_ = BoxPronto();
                    return box_ != nullptr;
                }, nullptr};
    }
    Copione::Passo Digita(const QString& tasti) {
        return {"typed into the box", nullptr, [this, tasti] {
                    input_.Digita(box_, tasti);
                    EXPECT_TRUE(input_.Consegna());
                }};
    }
    // The two boxes answered one at a time, the second once it has shown.
    void Risposte(std::vector<Copione::Passo>& passi, const QString& primo, const QString& secondo) {
        passi.push_back(Digita(primo));
        passi.push_back(SecondoBox());
        passi.push_back(Digita(secondo));
        passi.push_back(SenzaBox());
    }
    static Copione::Passo SenzaBox() {
        return {"every box closed", [] { return QApplication::activeModalWidget() == nullptr; }, nullptr};
    }
    static QWidget* BoxPronto() {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed() ||
            QGuiApplication::focusWindow() != box->windowHandle() || !box->findChild<QLineEdit*>())
            return nullptr;
        return box;
    }
    // Every write in `scritture` is on the record.
    static bool Scritte(const std::vector<std::string>& registro, const std::vector<std::string>& scritture) {
        return std::all_of(scritture.begin(), scritture.end(), [&](const std::string& s) {
            return std::any_of(registro.begin(), registro.end(), [&](const std::string& r) { return r.starts_with(s); });
        });
    }
    // The units the plant was asked since this was last called, added to `lette`.
    void Lette(std::set<int>& lette) {
        for (const std::string& r : Traffico()) lette.insert(std::stoi(r.substr(0, 2), nullptr, 16));
    }

    // The value cell of unit 1's "Set point" row, its analytic page shown; null when there is none.
    QWidget* CellaSetPoint() {
        Premi(NomiComandi().ComandoAnalitico);
        return CellaSetPointDi(1);
    }
    // The value cell of a unit's "Set point" row, once shown; null when there is none.
    QWidget* CellaSetPointDi(int unita) {
        Analitico& an = analitico();
        for (int i = 0; i < Analitico::RIGHE_STRUMENTO; ++i) {
            if (an.LabAnaliticoStrumento(unita)(i).Caption() != QLatin1String("Set point")) continue;
            for (QWidget* w : Principale().findChildren<QWidget*>())
                if (w->property("DblClick").value<Etichetta*>() == &an.LabValAnaliticoStrumento(unita)(i))
                    return Attendi([w] { return w->isVisible(); }) ? w : nullptr;
        }
        return nullptr;
    }

    Esito Leggi() const {
        return {LeggiIni("Seriale 1", "Tasto Remoto 2", "?"), LeggiIni("Seriale 1", "Tasto Remoto 3", "?"),
                QApplication::activeModalWidget() != nullptr};
    }

    InputXTest input_;
    QProcess gestore_;
    PeerPty impianto_;
    std::function<void()> daDare_;
    // The passes that polled the programmers, by their cycle count.
    std::set<int> passate_;
    FinestraLogin* login_ = nullptr;
    QPushButton* locRem_ = nullptr;
    QPointer<QWidget> box_;
    Copione copione_;
};

TEST_F(PassataEComandi, TheReadingGoesOnWhileTheBoxOfACommandGivenDuringAPassStands) {
    auto passi = LocaleRemotoDuranteUnaPassata();
    size_t richieste = 0;
    passi.push_back({"the box shown", nullptr, [this] { Traffico(); }});
    // The pass the click came in, or the next, asks the plant again.
    passi.push_back({"requests while the box stands", [this, &richieste] {
                         richieste += Traffico().size();
                         return box_->isVisible() && richieste >= 3;
                     }, nullptr});
    Risposte(passi, "\r", "\r");
    EXPECT_EQ(copione_.Recita(passi), "");
}

// "ABC", Enter, "12 3", Enter: the first box's answer and the second's, typed
// one box at a time, and at once while the first box stands, from the same
// values.
TEST_F(PassataEComandi, KeysTypedPastABoxLandWhereTheyLandTypedOneBoxAtATime) {
    const auto daCapo = [this] {
        ScriviIni("Seriale 1", "Tasto Remoto 2", "x");
        ScriviIni("Seriale 1", "Tasto Remoto 3", "y");
        SequenzaTastoRemoto() = "x";
        PasswordTastoRemoto() = "y";
        locRem_->setFocus();
    };
    daCapo();
    auto passi = LocaleRemotoDuranteUnaPassata();
    Risposte(passi, "ABC\r", "12 3\r");
    ASSERT_EQ(copione_.Recita(passi), "");
    Gira(200);
    const Esito atteso = Leggi();
    ASSERT_TRUE(atteso.sequenza.endsWith("ABC") && atteso.password.endsWith("12 3") && !atteso.boxAperto)
        << ::testing::PrintToString(atteso);

    daCapo();
    passi = LocaleRemotoDuranteUnaPassata();
    passi.push_back(Digita("ABC\r12 3\r"));
    ASSERT_EQ(copione_.Recita(passi), "");
    EXPECT_TRUE(Diventa([this] { return Leggi(); }, atteso)) << "typed at once";
}

// Many commands given in the middle of passes, each answered: every unit of
// the plant is still read, and the passes go on (the programmer answering in
// time, so that many passes run).
TEST_F(PassataEComandi, OverManyCommandsGivenDuringPassesEveryUnitIsRead) {
    // The programmer answering in time: passes follow each other quickly.
    Comando("guasto 10 nessuno");
    Traffico();
    passate_.clear();
    std::set<int> lette;
    for (int volta = 0; volta < 3; ++volta) {
        SCOPED_TRACE(volta);
        auto passi = LocaleRemotoDuranteUnaPassata();
        Risposte(passi, "\r", "\r");
        ASSERT_EQ(copione_.Recita(passi), "");
        Lette(lette);
    }
    EXPECT_TRUE(Attendi([&] {
        Lette(lette);
        return lette.size() >= 5 && passate_.size() >= 2;
    }, 60000)) << lette.size() << " units read in " << passate_.size() << " passes";
    EXPECT_EQ(lette, (std::set<int>{1, 2, 3, 4, 10}));
}

// A command that talks to the plant, given with the mouse during a pass.
struct CasoComando {
    std::string nome;
    // Set point's value double-clicked on the analytic page; the main
    // window's Local/Remote key.
    enum Gesto { SetPointAnalitico, TastoRemoto } gesto;
    // Typed into the box it opens first; none when empty.
    QString risposta;
    // The writes it makes, as the plant records them (their first bytes).
    std::vector<std::string> scritture;
};
std::ostream& operator<<(std::ostream& os, const CasoComando& c) { return os << c.nome; }

class ComandoSullaLinea : public PassataEComandi, public ::testing::WithParamInterface<CasoComando> {
protected:
    // Where the gesture lands, its page shown.
    QWidget* Bersaglio(CasoComando::Gesto g) {
        switch (g) {
        case CasoComando::SetPointAnalitico: return CellaSetPoint();
        case CasoComando::TastoRemoto:
            for (auto* b : Principale().findChildren<QToolButton*>())
                if (b->isVisible() && b->text() == mdiForm().Cmd_Rem2.Caption) return b;
            return nullptr;
        }
        return nullptr;
    }
    // A request of the commands here: a write, or a read of a unit's remote
    // coil (1); the pass only reads, and never that coil.
    static bool DelComando(const std::string& r) {
        const std::string fc = r.substr(3, 2);
        return fc == "05" || fc == "06" || (fc == "01" && r.substr(6, 5) == "00 01");
    }
};

TEST_P(ComandoSullaLinea, HasTheLineToItselfFromItsFirstRequestToItsLast) {
    const CasoComando& c = GetParam();
    // The programmer's reads late, so that a pass lasts many seconds; what a
    // command asks of it is answered at once.
    Comando("guasto 10 ritardo ms=650 fc=3");
    QWidget* bersaglio = Bersaglio(c.gesto);
    ASSERT_NE(bersaglio, nullptr);
    Principale().activateWindow();
    ASSERT_TRUE(Attendi([this] { return QGuiApplication::focusWindow() == Principale().windowHandle(); }));
    Traffico();
    std::vector<std::string> registro;
    std::vector<Copione::Passo> passi{{"given during a pass", nullptr, [&] {
                                           daDare_ = [&] {
                                               if (c.gesto == CasoComando::SetPointAnalitico) input_.DoppioClick(bersaglio);
                                               else input_.Click(bersaglio);
                                               EXPECT_TRUE(input_.Consegna());
                                           };
                                       }}};
    if (!c.risposta.isEmpty()) {
        passi.push_back({"its box", [this] { return (box_ = BoxPronto()) != nullptr; }, nullptr});
        passi.push_back(Digita(c.risposta));
    }
    // Over: no box stands, no command runs, and its writes are on the record.
    passi.push_back({"the command over", [&] {
                         if (QApplication::activeModalWidget() || InputInAttesa()) return false;
                         const std::vector<std::string> t = Traffico();
                         registro.insert(registro.end(), t.begin(), t.end());
                         return Scritte(registro, c.scritture);
                     }, nullptr});
    ASSERT_EQ(copione_.Recita(passi), "");

    const auto primo = std::find_if(registro.begin(), registro.end(), DelComando);
    const auto ultimo = std::find_if(registro.rbegin(), registro.rend(), DelComando).base();
    std::vector<std::string> blocco(primo, ultimo);
    EXPECT_TRUE(std::all_of(blocco.begin(), blocco.end(), DelComando))
        << "requests from the command's first to its last:\n" << ::testing::PrintToString(blocco);
}

INSTANTIATE_TEST_SUITE_P(
    Comandi, ComandoSullaLinea,
    ::testing::Values(
        CasoComando{"set_point_scritto_dall_analitico", CasoComando::SetPointAnalitico, "123\r",
                    {"01 06 00 05 04 CE", "01 05 00 01 00 00"}},
        CasoComando{"tasto_locale_remoto", CasoComando::TastoRemoto, "",
                    {"01 05 00 01 FF 00", "02 05 00 01 FF 00", "03 05 00 01 FF 00", "0A 05 00 01 FF 00"}}),
    NomiCasi());

// A timer's handler put back as it was, at the end of the scope.
struct RipristinaTick {
    Timer& timer;
    std::function<void()> tick;
    ~RipristinaTick() { timer.AlTick = tick; }
};

// The station's timed work, and the sample's settings it runs with.
struct CasoTick {
    std::string nome;
    // Texts replaced in the sample's configuration file.
    std::vector<std::pair<QByteArray, QByteArray>> configurazione;
    // The plant's behaviour while it runs.
    std::string impianto;
    enum Lavoro { Registratore, MantieniRemoto } lavoro;
};
std::ostream& operator<<(std::ostream& os, const CasoTick& c) { return os << c.nome; }

class LavoroATempo : public PassataEComandi, public ::testing::WithParamInterface<CasoTick> {
protected:
    void Configura(QByteArray& ini) override {
        for (const auto& [prima, dopo] : GetParam().configurazione) {
            ASSERT_TRUE(ini.contains(prima)) << prima.toStdString();
            ini.replace(prima, dopo);
        }
    }
    Timer& TimerDel(CasoTick::Lavoro l) {
        return l == CasoTick::Registratore ? strumenti().tmrDataRecording : mdiForm().TimerRemoto;
    }
    // How much of the work is done: the records in the track files; the
    // reads of unit 1's remote coil the plant received (one a keep-remote tick).
    int Fatto(CasoTick::Lavoro l) {
        if (l == CasoTick::Registratore) {
            int campioni = 0;
            const QDir cartella(cartella_.percorso("Recording"));
            for (const QString& f : cartella.entryList({"*.trk"}, QDir::Files)) {
                ContenutoTracce contenuto;
                if (LeggiFileTracce(cartella.filePath(f), contenuto) == EsitoLetturaTracce::Letto)
                    campioni += static_cast<int>(contenuto.NumeroCampioni());
            }
            return campioni;
        }
        for (const std::string& r : Traffico()) letture_ += r.starts_with("01 01 00 01") ? 1 : 0;
        return letture_;
    }
    int letture_ = 0;
};

TEST_P(LavoroATempo, GoesOnWhileTheBoxOfAClickGivenInsideItsTickStands) {
    const CasoTick& c = GetParam();
    Comando(c.impianto);
    QWidget* cella = CellaSetPoint();
    ASSERT_NE(cella, nullptr);
    Principale().activateWindow();
    ASSERT_TRUE(Attendi([this] { return QGuiApplication::focusWindow() == Principale().windowHandle(); }));
    // The double-click is given at the start of a tick, before its first
    // yield, and is in the station's queue by then: a yield that let the
    // user's input in would open the box inside the tick.
    Timer& timer = TimerDel(c.lavoro);
    std::function<void()> nelTick;
    bool finito = false;
    const std::function<void()> tick = timer.AlTick;
    timer.AlTick = [&nelTick, &finito, tick] {
        const bool conClick = nelTick != nullptr;
        if (conClick) std::exchange(nelTick, nullptr)();
        tick();
        finito = finito || conClick;
    };
    const RipristinaTick ripristina{timer, tick};
    bool finitoAlBox = false;
    int prima = 0;
    std::vector<Copione::Passo> passi{
        {"given inside a tick", nullptr,
         [&] {
             nelTick = [&] {
                 input_.DoppioClick(cella);
                 EXPECT_TRUE(input_.ConsegnaAllaStazione());
             };
         }},
        {"its box", [this] { return (box_ = BoxPronto()) != nullptr; },
         [&] {
             finitoAlBox = finito;
             prima = Fatto(c.lavoro);
         }},
        {"three more of the work while the box stands",
         [&] { return box_ && box_->isVisible() && Fatto(c.lavoro) >= prima + 3; }, [this] { box_->close(); }},
        SenzaBox()};
    EXPECT_EQ(copione_.Recita(passi), "");
    EXPECT_TRUE(finitoAlBox) << "the tick the double-click came in was still under way when the box showed";
}

INSTANTIATE_TEST_SUITE_P(
    Lavori, LavoroATempo,
    ::testing::Values(
        // A record every second.
        CasoTick{"registratore", {{"SplTime=10", "SplTime=1"}}, "guasto 10 ritardo ms=650", CasoTick::Registratore},
        // The units kept in remote mode, the programmer answering in time:
        // a keep-remote tick a second after each pass ends, the next pass a
        // second later (at one period the pass would start first and stop
        // the tick's timer every time).
        CasoTick{"mantieni_remoto",
                 {{"Remoto=NO", "Remoto=SI"}, {"Loop Remoto=2000", "Loop Remoto=1000"}},
                 "guasto 10 nessuno",
                 CasoTick::MantieniRemoto}),
    NomiCasi());

// The operator's gesture given with the Enter that answers unit 1's set point
// box, where the box stands over another control (dragged there, as an
// operator might), and what it does there once the box has gone.
struct CasoDopoIlBox {
    std::string nome;
    enum Gesto {
        // A double-click on unit 2's "Set point" value: its own box opens.
        DoppioClickSetPoint2,
        // A click on the "Progressivo" toolbar button: the progress page shows.
        ClickProgressivo
    } gesto;
};
std::ostream& operator<<(std::ostream& os, const CasoDopoIlBox& c) { return os << c.nome; }

class GestoConLaRisposta : public PassataEComandi, public ::testing::WithParamInterface<CasoDopoIlBox> {
protected:
    QWidget* Bersaglio(CasoDopoIlBox::Gesto g) {
        if (g == CasoDopoIlBox::DoppioClickSetPoint2) return CellaSetPointDi(2);
        return PulsanteBarra(NomiComandi().ComandoProgressivo);
    }
    // The gesture's clicks at `schermo`, over the box whose inside has its
    // top left corner at `origine`, the pointer moved there first.
    void Gesto(CasoDopoIlBox::Gesto g, QPoint schermo, QPoint origine) {
        input_.Muovi(box_, schermo, origine);
        for (int clic = 0; clic < (g == CasoDopoIlBox::DoppioClickSetPoint2 ? 2 : 1); ++clic) {
            input_.Pulsante(box_, schermo, origine, true);
            input_.Pulsante(box_, schermo, origine, false);
        }
    }
    // What the gesture did, once it has.
    bool Fatto(CasoDopoIlBox::Gesto g) {
        if (g == CasoDopoIlBox::DoppioClickSetPoint2) {
            QWidget* box = BoxPronto();
            return box && box->windowTitle().contains(QLatin1String("(Zona 2)"));
        }
        auto* progressivo = Principale().findChild<FinestraProgressivo*>();
        return progressivo && progressivo->isVisible();
    }
};

TEST_P(GestoConLaRisposta, ReachesTheControlWhereTheBoxStood) {
    const CasoDopoIlBox& c = GetParam();
    QWidget* setPoint1 = CellaSetPoint();
    ASSERT_NE(setPoint1, nullptr);
    QWidget* bersaglio = Bersaglio(c.gesto);
    ASSERT_NE(bersaglio, nullptr);
    ASSERT_FALSE(Fatto(c.gesto)) << "before the gesture";
    Principale().activateWindow();
    ASSERT_TRUE(Attendi([this] { return QGuiApplication::focusWindow() == Principale().windowHandle(); }));
    Traffico();
    // The middle of the control on the screen, and where the box's inside
    // goes so that it stands over it.
    QPoint schermo, origine;
    std::vector<std::string> registro;
    std::vector<Copione::Passo> passi{
        {"unit 1's set point double-clicked", nullptr,
         [&] {
             input_.DoppioClick(setPoint1);
             EXPECT_TRUE(input_.Consegna());
         }},
        {"its box", [this] { return (box_ = BoxPronto()) != nullptr; },
         [&] {
             schermo = input_.Origine(bersaglio) + bersaglio->mapTo(bersaglio->window(), bersaglio->rect().center());
             origine = schermo - QPoint(box_->width() / 2, 10);
             EXPECT_TRUE(input_.Sposta(box_, origine));
             input_.Digita(box_, QStringLiteral("860"));
             EXPECT_TRUE(input_.Consegna());
         }},
        // Enter and the gesture given at once, while a pass reads: the
        // command's write waits for the line, and the box is gone by then.
        {"860 typed, the box over the control",
         [&] { return box_ && box_->geometry().topLeft() == origine && box_->findChild<QLineEdit*>()->text() == "860"; },
         [&] {
             daDare_ = [&] {
                 input_.Digita(box_, QStringLiteral("\r"));
                 Gesto(c.gesto, schermo, origine);
                 EXPECT_TRUE(input_.Consegna());
             };
         }},
        {"the gesture's effect", [&] { return Fatto(c.gesto); },
         [] {
             if (QWidget* box = QApplication::activeModalWidget()) box->close();
         }},
        {"the command over", [&] {
             if (QApplication::activeModalWidget() || InputInAttesa()) return false;
             const std::vector<std::string> t = Traffico();
             registro.insert(registro.end(), t.begin(), t.end());
             return Scritte(registro, {"01 06 00 05 21 98"});
         }, nullptr}};
    ASSERT_EQ(copione_.Recita(passi), "");
    // Written to unit 1 only: the second box was closed unanswered.
    for (const std::string& r : registro) {
        const std::string fc = r.substr(3, 2);
        if (fc == "05" || fc == "06") {
            EXPECT_TRUE(r.starts_with("01 ")) << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Gesti, GestoConLaRisposta,
                         ::testing::Values(CasoDopoIlBox{"doppio_click_sul_set_point_2",
                                                         CasoDopoIlBox::DoppioClickSetPoint2},
                                           CasoDopoIlBox{"click_su_progressivo", CasoDopoIlBox::ClickProgressivo}),
                         NomiCasi());

// The About box moved over the settings page's combo box, as the operator
// may drag it; the key that answers it and a click on the combo given
// through the server's own keyboard and pointer (XTest) while a pass waits
// for the late unit: the server hands the click to the box, still at the
// pointer, and the station takes the key and the click together at the
// pass's next yield, the box closing on the key.
class TendinaDopoAbout : public PassataEComandi {
protected:
    void TearDown() override {
        if (about_ && about_->isVisible()) about_->close();
        PassataEComandi::TearDown();
    }
    QPointer<QWidget> about_;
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

// The activation of program 5 on plant 1, answered "Sì" on the progress
// page of the healthy plant, and a click given through the server's pointer
// while it works, where one of the programmer's buttons stands once the
// program frame has closed; a key after it tells when the station has given
// the click back. Or the question moved so that its "Sì" stands there, and
// "Sì" double-clicked: the double-click's second click comes as the
// activation starts.
struct CasoDuranteAttivazione {
    std::string nome;
    int pulsante;  // plant 1's Stop (0), Start (1) or Hold (2)
    bool doppioClickSulSi = false;
};
std::ostream& operator<<(std::ostream& os, const CasoDuranteAttivazione& c) { return os << c.nome; }

// The activation of program 5 on plant 1, on the progress page of the
// healthy plant.
class AttivazioneDiUnProgramma : public PassataEComandi {
protected:
    void SetUp() override {
        PassataEComandi::SetUp();
        if (HasFatalFailure()) return;
        Comando("guasto 10 nessuno");
        // Program 5 stored in plant 1's programmer, for the activation to select.
        Comando("ricetta 10 5 segmenti=3");
        qApp->installEventFilter(&tasti_);
    }
    void TearDown() override {
        qApp->removeEventFilter(&tasti_);
        formProgressivo().ServiziSelezione.Attivazione = attivazione_;
        PassataEComandi::TearDown();
    }

    // The writes (Modbus functions 5, 6, 15, 16) among the plant's requests.
    static std::vector<std::string> Scritture(const std::vector<std::string>& registro) {
        std::vector<std::string> scritture;
        for (const std::string& r : registro) {
            const std::string fc = r.substr(3, 2);
            if (fc == "05" || fc == "06" || fc == "0F" || fc == "10") scritture.push_back(r);
        }
        return scritture;
    }

    // The progress page shown with plant 1's buttons, the main window
    // active: plant 1's Stop (0), Start (1) or Hold (2) kept in pulsante_,
    // its middle on the screen in punto_.
    void MostraProgressivo(int numero) {
        Premi(NomiComandi().ComandoProgressivo);
        auto* vista = Principale().findChild<FinestraProgressivo*>();
        ASSERT_NE(vista, nullptr);
        pulsante_ = vista->findChild<QPushButton*>(QStringLiteral("Cmd_SSH_1_%1").arg(numero));
        seleziona_ = vista->findChild<QPushButton*>(QStringLiteral("Cmd_InviaProgramma0"));
        programma5_ = vista->findChild<QPushButton*>(QStringLiteral("Cmd_NumProg4"));
        cornice_ = vista->findChild<QWidget*>(QStringLiteral("Frm_Programmi"));
        ASSERT_TRUE(pulsante_ && seleziona_ && programma5_ && cornice_);
        ASSERT_TRUE(Attendi([this] {
            return pulsante_->isVisible() && pulsante_->isEnabled() && seleziona_->isEnabled();
        })) << "the progress page never showed plant 1's buttons";
        Principale().activateWindow();
        ASSERT_TRUE(Attendi([this] { return QGuiApplication::focusWindow() == Principale().windowHandle(); }));
        punto_ = Centro(pulsante_);
        ASSERT_TRUE(QRect(0, 0, 1024, 768).contains(punto_)) << "the button is off the screen";
    }
    // "Seleziona Programma" clicked, and program 5 once the program frame
    // shows: the activation's question comes.
    std::vector<Copione::Passo> FinoAllaDomanda() {
        return {{"\"Seleziona Programma\" clicked", nullptr,
                 [this] {
                     input_.Click(seleziona_);
                     EXPECT_TRUE(input_.Consegna());
                 }},
                {"program 5 clicked", [this] { return cornice_->isVisible() && programma5_->isEnabled(); },
                 [this] {
                     input_.Click(programma5_);
                     EXPECT_TRUE(input_.Consegna());
                 }}};
    }
    // The activation's question shown, with the keyboard.
    static bool Domanda() {
        QWidget* box = Esposto(QApplication::activeModalWidget());
        return box && QGuiApplication::focusWindow() == box->windowHandle();
    }

    TastiX tasti_;
    std::function<bool(int, int, int)> attivazione_;
    QPushButton* pulsante_ = nullptr;
    QPushButton* seleziona_ = nullptr;
    QPushButton* programma5_ = nullptr;
    QWidget* cornice_ = nullptr;
    QPoint punto_;
};

class ClickDuranteAttivazione : public AttivazioneDiUnProgramma,
                                public ::testing::WithParamInterface<CasoDuranteAttivazione> {};

TEST_P(ClickDuranteAttivazione, WritesNothingToThePlantButTheActivation) {
    ASSERT_NO_FATAL_FAILURE(MostraProgressivo(GetParam().pulsante));
    QPushButton* const pulsante = pulsante_;
    QWidget* const cornice = cornice_;
    const QPoint punto = punto_;

    auto& servizi = formProgressivo().ServiziSelezione;
    attivazione_ = servizi.Attivazione;
    std::vector<std::string> scritteAttivazione;
    bool sottoIlPuntatore = true;
    // When the last click was given, on the server's clock.
    std::optional<xcb_timestamp_t> cliccato;
    servizi.Attivazione = [&](int impianto, int indirizzo, int programma) {
        Traffico();
        // What stands at the button's place as the click is given.
        sottoIlPuntatore = pulsante->isVisible();
        if (!GetParam().doppioClickSulSi) {
            EXPECT_TRUE(input_.Click(punto)) << "the window manager never handed the press on";
        }
        cliccato = Dato();
        const bool riuscita = attivazione_(impianto, indirizzo, programma);
        scritteAttivazione = Scritture(Traffico());
        return riuscita;
    };

    std::vector<std::string> dopo;
    std::vector<Copione::Passo> passi = FinoAllaDomanda();
    passi.insert(passi.end(), {
        {"the question answered", Domanda,
         [&] {
             auto* domanda = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
             QAbstractButton* si = domanda ? domanda->button(QMessageBox::Yes) : nullptr;
             if (!GetParam().doppioClickSulSi || !si) {
                 EXPECT_TRUE(!GetParam().doppioClickSulSi) << "the question has no \"Sì\"";
                 input_.Digita(QStringLiteral("\r"));
                 EXPECT_TRUE(input_.Consegna());
                 return;
             }
             // "Sì" where the button stands once the frame has closed.
             EXPECT_TRUE(input_.Sposta(domanda, punto - si->mapTo(domanda, si->rect().center())));
             ASSERT_TRUE(Attendi([&] { return si->mapToGlobal(si->rect().center()) == punto; }))
                 << "the station never saw the question moved";
             EXPECT_TRUE(input_.Click(punto) && input_.Click(punto)) << "the window manager never handed a press on";
             cliccato = Dato();
         }},
        // A key typed once the activation is over comes after the click;
        // typed after a pause (what is typed with no pause after a refused
        // click goes with it).
        {"the activation over, and a pause", [&] {
             return !cornice->isVisible() && !InputInAttesa() && !QApplication::activeModalWidget() && cliccato &&
                    Trascorsi(*cliccato) > 600;
         },
         [&] {
             input_.Digita(QStringLiteral("x"));
             EXPECT_TRUE(input_.Consegna());
         }},
        {"the click given back", [&] {
             if (tasti_.x == 0) return false;
             const std::vector<std::string> t = Traffico();
             dopo.insert(dopo.end(), t.begin(), t.end());
             return true;
         }, nullptr}});
    ASSERT_EQ(copione_.Recita(passi), "");
    EXPECT_FALSE(sottoIlPuntatore) << "the button stood at its place while the activation worked";
    EXPECT_FALSE(scritteAttivazione.empty()) << "the activation wrote nothing";
    // Whatever the kept click started has reached the plant by now: a write
    // of the programmer's command waits for no reply to go out.
    const std::vector<std::string> t = Traffico();
    dopo.insert(dopo.end(), t.begin(), t.end());
    EXPECT_EQ(Scritture(dopo), std::vector<std::string>{}) << "written after the activation";

    // The same click given now that the button stands there writes its
    // command.
    servizi.Attivazione = attivazione_;
    EXPECT_TRUE(input_.Click(punto));
    EXPECT_TRUE(input_.Consegna());
    std::vector<std::string> comando;
    EXPECT_TRUE(Attendi([&] {
        const std::vector<std::string> w = Scritture(Traffico());
        comando.insert(comando.end(), w.begin(), w.end());
        return !comando.empty() && !InputInAttesa();
    })) << "the click on the button wrote nothing";
    for (const std::string& r : comando) EXPECT_TRUE(r.starts_with("0A ")) << r;
}

INSTANTIATE_TEST_SUITE_P(Programmatore, ClickDuranteAttivazione,
                         ::testing::Values(CasoDuranteAttivazione{"stop", 0}, CasoDuranteAttivazione{"avvio", 1},
                                           CasoDuranteAttivazione{"hold", 2},
                                           CasoDuranteAttivazione{"doppio_click_sul_si_sopra_stop", 0, true}),
                         NomiCasi());

// The Responsabile logged in, no page shown, the programmer answering 900 ms
// late. In one burst given while a pass reads (from its progress polling),
// each gesture 20 ms after the one before on the server's clock, through the
// server's own pointer and keyboard: a click on "Utenti", a click where the
// users page's "Gestione Utenti" stands once shown, and what the operator
// means to do there next: a new user's name and password typed twice, or a
// click on the toolbar's "Sinottico". "Gestione Utenti" was not there when
// clicked, and is refused; what came after it while the same command held
// the input (the keys would log the Responsabile out in the login's boxes,
// the click would hide the users page) is refused with it. The operator
// sees the users page, at its login, and gives it all again.
struct CasoDopoUnRifiuto {
    std::string nome;
    enum Gesto { NuovoUtenteDigitato, ClickSinottico } gesto;
};
std::ostream& operator<<(std::ostream& os, const CasoDopoUnRifiuto& c) { return os << c.nome; }

// What the operator sees once the burst has been taken: the page shown, who
// is logged in, the journal's login lines since the burst.
struct Schermata {
    bool loginUtenti = false;  // the users page shown, at its login frame
    bool sinottico = false;    // the synoptic page shown
    int livello = 0;
    QString utente;     // the status bar's user panel
    QStringList login;  // the journal's login lines
    bool operator==(const Schermata&) const = default;
};
void PrintTo(const Schermata& v, std::ostream* os) {
    *os << (v.loginUtenti ? "the users page's login" : "no users page") << (v.sinottico ? ", the synoptic" : "")
        << ", level " << v.livello << ", \"" << v.utente.toStdString() << "\", login lines ["
        << v.login.join(" | ").toStdString() << "]";
}

// The Responsabile logged in, no page shown, the programmer answering 900 ms
// late.
class ResponsabileConProgrammatoreLento : public PassataEComandi {
protected:
    void SetUp() override {
        PassataEComandi::SetUp();
        if (HasFatalFailure()) return;
        Comando("guasto 10 ritardo ms=900");
        // The users page the fixture showed hidden, and shown again to log
        // the Responsabile in: a login hides it.
        Premi("Utenti");
        Accedi("Responsabile", "resp30");
        ASSERT_EQ(LivelloUtente(), 30) << "the Responsabile did not log in";
        ASSERT_TRUE(Attendi([this] { return !login_->isVisible(); }));
        qApp->installEventFilter(&tasti_);
    }
    void TearDown() override {
        qApp->removeEventFilter(&tasti_);
        PassataEComandi::TearDown();
    }

    QByteArray FileUtenti() const {
        QFile f(cartella_.percorso(NOME_FILE_UTENTI));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
    Schermata Vede() {
        Schermata v;
        v.loginUtenti = login_->isVisible() && FrmLogin().Frm_PassW.Visible;
        v.sinottico = formSinottico().Visible();
        v.livello = LivelloUtente();
        v.utente = mdiForm().StatusBar.Panels(1).Text;
        for (const QString& r : giornale_())
            if (r.contains(QLatin1String("Login utente"))) v.login << r;
        return v;
    }

    RigheNuoveGiornale giornale_;
    TastiX tasti_;
};

class DopoUnRifiuto : public ResponsabileConProgrammatoreLento,
                      public ::testing::WithParamInterface<CasoDopoUnRifiuto> {};

TEST_P(DopoUnRifiuto, WhatFollowsAClickRefusedWhileItsCommandHeldTheInputIsRefusedToo) {
    const CasoDopoUnRifiuto::Gesto gesto = GetParam().gesto;
    // Where "Gestione Utenti" stands once the users page has shown.
    Premi("Utenti");
    QWidget* gestione = login_->Widget(FrmLogin().Chk_Gestisci);
    ASSERT_NE(gestione, nullptr);
    ASSERT_TRUE(Attendi([gestione] { return gestione->isVisible(); })) << "the users page showed no \"Gestione Utenti\"";
    const QPoint suGestione = Centro(gestione);
    Premi("Utenti");
    ASSERT_TRUE(Attendi([this] { return !login_->isVisible(); }));
    const QPoint suUtenti = Centro(PulsanteBarra("Utenti"));
    const QPoint suSinottico = Centro(PulsanteBarra(NomiComandi().ComandoSinottico));
    Principale().activateWindow();
    ASSERT_TRUE(Attendi([this] { return QGuiApplication::focusWindow() == Principale().windowHandle(); }));
    const QByteArray utenti = FileUtenti();
    const QString responsabile = mdiForm().StatusBar.Panels(1).Text;
    ASSERT_TRUE(responsabile.contains(QLatin1String("Responsabile"))) << responsabile.toStdString();
    giornale_();

    bool mostrata = false;
    QObject ascolto;
    QObject::connect(&FrmLogin(), &ModelloFinestra::VisibilitaCambiata, &ascolto,
                     [&mostrata](bool visibile) { mostrata = mostrata || visibile; });
    bool dati = false;
    // When the burst's last gesture was given, on the server's clock.
    xcb_timestamp_t ultimo = 0;
    daDare_ = [&] {
        EXPECT_TRUE(input_.Click(suUtenti)) << "the window manager never handed the press on";
        Poi();
        EXPECT_TRUE(input_.Click(suGestione)) << "the window manager never handed the press on";
        if (gesto == CasoDopoUnRifiuto::NuovoUtenteDigitato) {
            for (const QChar c : QStringLiteral("Nuovo\rpw9\rpw9\r")) {
                Poi();
                input_.Digita(QString(c));
            }
        } else {
            Poi();
            EXPECT_TRUE(input_.Click(suSinottico)) << "the window manager never handed the press on";
        }
        ultimo = Dato();
        dati = true;
    };
    ASSERT_TRUE(Attendi([&] { return dati; }, 60000)) << "no pass read the late unit";
    // Once the command of "Utenti" is over, a key typed after a pause of
    // more than half a second (what is typed with no pause after a refused
    // click goes with it): the station takes it after the whole burst.
    ASSERT_TRUE(Attendi([&] { return mostrata && !InputInAttesa(); })) << "the users page never showed";
    ASSERT_TRUE(Attendi([&] { return Trascorsi(ultimo) > 600; }));
    input_.Digita(QStringLiteral("x"));
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([this] { return tasti_.x > 0; })) << "the key typed after the burst never reached the station";

    EXPECT_EQ(Vede(), (Schermata{true, false, 30, responsabile, {}}));
    EXPECT_EQ(FileUtenti(), utenti) << "the users file changed";
}

INSTANTIATE_TEST_SUITE_P(Raffiche, DopoUnRifiuto,
                         ::testing::Values(CasoDopoUnRifiuto{"nuovo_utente_digitato",
                                                             CasoDopoUnRifiuto::NuovoUtenteDigitato},
                                           CasoDopoUnRifiuto{"click_su_sinottico", CasoDopoUnRifiuto::ClickSinottico}),
                         NomiCasi());

// The burst of DopoUnRifiuto given as the operator gives it, each step 20 ms
// after the one before as it comes. The click on "Utenti" is given from the
// progress polling once the late programmer has answered, so that the pass
// yields a moment later and takes it at once, and with it the clicks given
// after it, where "Gestione Utenti" stands once the users page has shown and
// "Aggiungi Utente" once its frame has: "Gestione Utenti" was not there
// when clicked, and is refused. The new user's name and password typed twice
// follow once the users page has shown, 20 ms a key, at the first turn of
// the event loop after the command that showed it: that command is over,
// but the keys follow the refused click without a pause of half a second in
// the operator's input (the operator's other hand presses Shift from the
// clicks to the last key, however late a busy machine shows the page), and
// reach nothing; in the login's boxes they would log the Responsabile out.
// A key typed after a pause of more than half a second acts as typed: it
// reaches the login's name box, which has the keyboard.
class RafficaDopoUnRifiuto : public ResponsabileConProgrammatoreLento {
protected:
    void SetUp() override {
        ResponsabileConProgrammatoreLento::SetUp();
        if (HasFatalFailure()) return;
        // A gesture asked for is given once the programmers have been
        // polled: the pass's next yield, a moment later, takes it.
        auto& servizi = ServiziPassata();
        servizi.AggiornaProgressivo = [this, polling = servizi.AggiornaProgressivo] {
            if (polling) polling();
            if (dopoIlPolling_) std::exchange(dopoIlPolling_, nullptr)();
        };
    }
    void TearDown() override {
        // A gesture the test asked for and no pass gave goes with the test.
        dopoIlPolling_ = nullptr;
        ResponsabileConProgrammatoreLento::TearDown();
    }

    std::function<void()> dopoIlPolling_;
};

TEST_F(RafficaDopoUnRifiuto, KeysTypedWithoutAPauseOnThePageItsCommandShowedReachNothing) {
    // Where "Gestione Utenti" stands once the users page has shown, and
    // "Aggiungi Utente" once "Gestione Utenti" has shown its frame.
    Premi("Utenti");
    QWidget* gestione = login_->Widget(FrmLogin().Chk_Gestisci);
    QWidget* aggiungi = login_->Widget(FrmLogin().Cmd_Modifica);
    QLineEdit* nome = login_->Casella(FrmLogin().txtUserName);
    ASSERT_TRUE(gestione && aggiungi && nome);
    ASSERT_TRUE(Attendi([gestione] { return gestione->isVisible(); })) << "the users page showed no \"Gestione Utenti\"";
    const QPoint suGestione = Centro(gestione);
    FrmLogin().Chk_Gestisci.setValue(1);
    ASSERT_TRUE(Attendi([aggiungi] { return aggiungi->isVisible(); }))
        << "\"Gestione Utenti\" showed no \"Aggiungi Utente\"";
    const QPoint suAggiungi = Centro(aggiungi);
    Premi("Utenti");
    ASSERT_TRUE(Attendi([this] { return !login_->isVisible(); }));
    const QPoint suUtenti = Centro(PulsanteBarra("Utenti"));
    Principale().activateWindow();
    ASSERT_TRUE(Attendi([this] { return QGuiApplication::focusWindow() == Principale().windowHandle(); }));
    const QByteArray utenti = FileUtenti();
    const QString responsabile = mdiForm().StatusBar.Panels(1).Text;
    giornale_();

    // The keys, once the users page has shown and the command that showed
    // it is over; Shift pressed every 50 ms from the clicks to the last key.
    xcb_timestamp_t ultimoClick = 0, ultimoTasto = 0;
    bool cliccato = false, digitato = false;
    ManoSullaTastiera mano;
    QObject ascolto;
    std::function<void()> digita = [&, test = QPointer<QObject>(&ascolto)] {
        // Called once the input is taken again: not once the test is over.
        if (!test) return;
        if (InputInAttesa()) {
            AllaRipresaDellInput(digita);
            return;
        }
        for (const QChar c : QStringLiteral("Nuovo\rpw9\rpw9\r")) {
            Poi();
            input_.Digita(QString(c));
        }
        mano.Ferma();
        ultimoTasto = Dato();
        digitato = true;
    };
    QObject::connect(&FrmLogin(), &ModelloFinestra::VisibilitaCambiata, &ascolto, [&](bool visibile) {
        if (visibile && cliccato && !digitato) QMetaObject::invokeMethod(&ascolto, digita, Qt::QueuedConnection);
    });
    dopoIlPolling_ = [&] {
        EXPECT_TRUE(input_.Click(suUtenti)) << "the window manager never handed the press on";
        Poi();
        EXPECT_TRUE(input_.Click(suGestione)) << "the window manager never handed the press on";
        Poi();
        EXPECT_TRUE(input_.Click(suAggiungi)) << "the window manager never handed the press on";
        ultimoClick = Dato();
        cliccato = true;
        mano.Avvia();
    };
    ASSERT_TRUE(Attendi([&] { return digitato; }, 60000)) << "the users page never showed after the clicks";
    // The longest pause in the operator's input from the last click to the
    // last key, on the server's clock (each time read once the server had
    // the input): what a failure below may come from.
    int32_t pausa = 0;
    xcb_timestamp_t prima = ultimoClick;
    for (const xcb_timestamp_t t : mano.Tempi()) {
        pausa = std::max(pausa, static_cast<int32_t>(t - prima));
        prima = t;
    }
    pausa = std::max(pausa, static_cast<int32_t>(ultimoTasto - prima));

    // More than half a second after the last key, on the server's clock, a
    // key typed acts; the station takes it after the whole burst.
    ASSERT_TRUE(Attendi([&] { return Trascorsi(ultimoTasto) > 600; }));
    input_.Digita(QStringLiteral("x"));
    ASSERT_TRUE(input_.Consegna());
    ASSERT_TRUE(Attendi([this] { return tasti_.x > 0; })) << "the key typed after the pause never reached the station";

    EXPECT_EQ(Vede(), (Schermata{true, false, 30, responsabile, {}}))
        << "the longest pause from the clicks to the last key: " << pausa << " ms";
    EXPECT_EQ(FileUtenti(), utenti) << "the users file changed";
    EXPECT_EQ(nome->text().toStdString(), "x") << "the login's name box after the key typed after the pause";
}

// On the progress page, the activation of program 5 answered with Enter;
// then a click where plant 1's Stop stands once the program frame has closed
// (refused: the frame stood there), and Alt+?, the "?" menu's key, through
// the server's own pointer and keyboard. The key follows the refused click
// without a pause: it reaches nothing, and the "?" menu stays closed; nothing
// is written to the plant but the activation. The click given 0.1 s after
// the answer and the key 20 ms after it are held by the window system while
// the activation works; given at once with the answer, before the box's
// loop has taken it, they are kept by the station.
struct CasoScorciatoia {
    std::string nome;
    bool conLaRisposta;
};
std::ostream& operator<<(std::ostream& os, const CasoScorciatoia& c) { return os << c.nome; }

class ScorciatoiaDopoUnRifiuto : public AttivazioneDiUnProgramma,
                                 public ::testing::WithParamInterface<CasoScorciatoia> {
protected:
    void TearDown() override {
        if (menu_) menu_->hide();
        AttivazioneDiUnProgramma::TearDown();
    }
    // The main window's "?" menu.
    QMenu* MenuPuntoInterrogativo() {
        for (QAction* a : Principale().menuBar()->actions())
            if (a->text() == mdiForm().MenuAbout0.Caption) return a->menu();
        return nullptr;
    }

    QPointer<QMenu> menu_;
};

TEST_P(ScorciatoiaDopoUnRifiuto, AltQuestionMarkAfterARefusedClickLeavesTheMenuClosed) {
    const bool conLaRisposta = GetParam().conLaRisposta;
    ASSERT_NO_FATAL_FAILURE(MostraProgressivo(0));
    menu_ = MenuPuntoInterrogativo();
    ASSERT_NE(menu_, nullptr) << "the menu bar has no \"?\" menu";

    auto& servizi = formProgressivo().ServiziSelezione;
    attivazione_ = servizi.Attivazione;
    xcb_timestamp_t risposta = 0;
    std::optional<xcb_timestamp_t> scorciatoia;
    std::vector<std::string> scritteAttivazione;
    servizi.Attivazione = [&](int impianto, int indirizzo, int programma) {
        Traffico();
        if (!conLaRisposta) {
            // 0.1 s after the answer, on the server's clock, while the
            // activation works.
            while (Trascorsi(risposta) < 100) QThread::msleep(1);
            EXPECT_TRUE(input_.Click(punto_)) << "the window manager never handed the press on";
            Poi();
            input_.DigitaConAlt(QStringLiteral("?"));
            scorciatoia = Dato();
        }
        const bool riuscita = attivazione_(impianto, indirizzo, programma);
        scritteAttivazione = Scritture(Traffico());
        return riuscita;
    };

    std::vector<std::string> dopo;
    std::vector<Copione::Passo> passi = FinoAllaDomanda();
    passi.insert(passi.end(), {
        {"the question answered", Domanda,
         [&] {
             // With the answer, the event loop held: the station takes
             // them together.
             input_.Digita(QStringLiteral("\r"));
             if (conLaRisposta) {
                 EXPECT_TRUE(input_.Click(punto_)) << "the window manager never handed the press on";
                 input_.DigitaConAlt(QStringLiteral("?"));
             }
             risposta = Dato();
             if (conLaRisposta) scorciatoia = risposta;
         }},
        // More than half a second after Alt+?, the activation over, a key
        // typed acts, and comes after all the rest.
        {"the activation over, and a pause", [&] {
             return scorciatoia && Trascorsi(*scorciatoia) > 600 && !cornice_->isVisible() && !InputInAttesa() &&
                    !QApplication::activeModalWidget();
         },
         [&] {
             input_.Digita(QStringLiteral("x"));
             EXPECT_TRUE(input_.Consegna());
         }},
        {"the key after the pause taken", [&] {
             if (tasti_.x == 0) return false;
             const std::vector<std::string> t = Traffico();
             dopo.insert(dopo.end(), t.begin(), t.end());
             return true;
         }, nullptr}});
    ASSERT_EQ(copione_.Recita(passi), "");
    EXPECT_FALSE(menu_->isVisible()) << "Alt+? opened the \"?\" menu";
    EXPECT_FALSE(scritteAttivazione.empty()) << "the activation wrote nothing";
    const std::vector<std::string> t = Traffico();
    dopo.insert(dopo.end(), t.begin(), t.end());
    EXPECT_EQ(Scritture(dopo), std::vector<std::string>{}) << "written after the activation";
}

INSTANTIATE_TEST_SUITE_P(Strade, ScorciatoiaDopoUnRifiuto,
                         ::testing::Values(CasoScorciatoia{"tenuti_durante_l_attivazione", false},
                                           CasoScorciatoia{"dati_con_la_risposta", true}),
                         NomiCasi());

}  // namespace
}  // namespace passata_e_comandi_test
