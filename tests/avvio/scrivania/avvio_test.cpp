// The start-up on an operator's desktop, under a window manager: the main
// window of the station ends maximised on the screen and stays so, however
// fast the start-up question is answered. Several copies of the program start
// at once under one window manager (openbox), each on a plant of its own,
// their boxes answered at once from a file as in unattended runs: whether the
// window manager has maximised a copy's window before the copy's first turn of
// its event loop after the start-up varies from copy to copy, and every copy
// must end maximised.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "comune/attesa.h"
#include "comune/cartella_temp.h"
#include "comune/cliente_x.h"
#include "comune/main_test.h"

namespace avvio_test {
namespace {
namespace {

// How many copies start together.
constexpr int COPIE = 8;
const QString TITOLO = QStringLiteral("Brevant Tolvek");

// The X server as another client sees it: the windows the window manager
// manages and what it has done to them.
class ServerX : public ClienteX {
public:
    // The managed window of the process titled `titolo`; 0 while there is none.
    xcb_window_t Finestra(qint64 pid, const QString& titolo) {
        for (uint32_t f : Valori(Radice(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
            const std::vector<uint32_t> p = Valori(f, "_NET_WM_PID", XCB_ATOM_CARDINAL);
            if (!p.empty() && p[0] == pid && Testo(f, "_NET_WM_NAME") == titolo) return f;
        }
        return 0;
    }

    QSize Dimensione(xcb_window_t finestra) {
        xcb_get_geometry_reply_t* r =
            xcb_get_geometry_reply(connessione_, xcb_get_geometry(connessione_, finestra), nullptr);
        if (!r) return {};
        const QSize d(r->width, r->height);
        std::free(r);
        return d;
    }

    // The window manager's state of the window says maximised both ways.
    bool Massimizzata(xcb_window_t finestra) {
        const std::vector<uint32_t> stato = Valori(finestra, "_NET_WM_STATE", XCB_ATOM_ATOM);
        const auto ha = [&](const char* nome) {
            const xcb_atom_t a = Atomo(nome);
            return std::find(stato.begin(), stato.end(), a) != stato.end();
        };
        return ha("_NET_WM_STATE_MAXIMIZED_VERT") && ha("_NET_WM_STATE_MAXIMIZED_HORZ");
    }

};

class AvvioSottoGestore : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x_.Connesso());
        ASSERT_FALSE(x_.GestoreAttivo()) << "another window manager runs on the test's display";
        // Openbox, with its own files in the test's folder.
        AvviaOpenbox(gestore_, CartellaDelTest() + "/openbox");
        ASSERT_TRUE(gestore_.waitForStarted()) << "openbox did not start (is the openbox package installed?)";
        ASSERT_TRUE(Attendi([this] { return x_.GestoreAttivo(); })) << "openbox never took the display";
    }

    void TearDown() override {
        for (auto& c : copie_) {
            c->terminate();
            c->waitForFinished(ATTESA_MASSIMA_MS);
        }
        gestore_.terminate();
        gestore_.waitForFinished(ATTESA_MASSIMA_MS);
        // The next test finds a display without a window manager.
        Attendi([this] { return !x_.GestoreAttivo(); });
    }

    // A copy of the program on a copy of the sample plant in `cartella`,
    // answering "No" (simulate the units) to its start-up question.
    void AvviaCopia(const QString& cartella) {
        QDir().mkpath(cartella + "/impianto");
        CopiaCartella(SAMPLE_DIR, cartella + "/impianto");
        QFile risposte(cartella + "/risposte.txt");
        ASSERT_TRUE(risposte.open(QIODevice::WriteOnly));
        risposte.write("No\n");
        risposte.close();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("SUPERVISORE_HOME", cartella + "/impianto");
        ambiente.insert("SUPERVISORE_RISPOSTE", risposte.fileName());
        // Ended by the test; this only keeps a copy from outliving a broken run.
        ambiente.insert("SUPERVISORE_ESCI_DOPO_MS", "600000");
        auto copia = std::make_unique<QProcess>();
        copia->setProcessEnvironment(ambiente);
        copia->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copia->start(SUPERVISORE_BIN, {});
        ASSERT_TRUE(copia->waitForStarted());
        copie_.push_back(std::move(copia));
    }

    ServerX x_;
    QProcess gestore_;
    std::vector<std::unique_ptr<QProcess>> copie_;
};

TEST_F(AvvioSottoGestore, EveryCopysMainWindowEndsMaximisedOnTheScreen) {
    for (int i = 0; i < COPIE; ++i) AvviaCopia(CartellaDelTest() + "/copia" + QString::number(i));
    const int larghezza = QGuiApplication::primaryScreen()->geometry().width();
    const auto massimizzata = [&](qint64 pid) {
        const xcb_window_t f = x_.Finestra(pid, TITOLO);
        return f && x_.Massimizzata(f) && x_.Dimensione(f).width() == larghezza;
    };
    const auto stato = [&] {
        std::string s;
        for (const auto& c : copie_) {
            const xcb_window_t f = x_.Finestra(c->processId(), TITOLO);
            const QSize d = f ? x_.Dimensione(f) : QSize();
            s += "\n  " + std::to_string(c->processId()) + ": " +
                 (f ? std::to_string(d.width()) + "x" + std::to_string(d.height()) +
                          (x_.Massimizzata(f) ? " maximised" : " not maximised")
                    : std::string("no main window"));
        }
        return s;
    };
    const auto tutte = [&] {
        for (const auto& c : copie_)
            if (!massimizzata(c->processId())) return false;
        return true;
    };
    ASSERT_TRUE(Attendi(tutte)) << "the main windows:" << stato();
    // Whatever a copy or the window manager still had to do, every window stays maximised.
    Gira(1000);
    EXPECT_TRUE(tutte()) << "then the main windows:" << stato();
}

}  // namespace

}  // namespace
}  // namespace avvio_test
