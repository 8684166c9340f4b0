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
#include "comune/main_test.h"

namespace avvio_test {
namespace {
namespace {

// How many copies start together.
constexpr int COPIE = 8;
const QString TITOLO = QStringLiteral("Brevant Tolvek");

// The X server as another client sees it: the windows the window manager
// manages and what it has done to them.
class ServerX {
public:
    ServerX() : connessione_(xcb_connect(nullptr, nullptr)) {}
    ~ServerX() { xcb_disconnect(connessione_); }
    ServerX(const ServerX&) = delete;
    ServerX& operator=(const ServerX&) = delete;

    bool Connesso() const { return xcb_connection_has_error(connessione_) == 0; }

    // A window manager runs: the check window it names on the root window
    // exists and names itself (one that has ended leaves the name behind).
    bool GestoreAttivo() {
        const std::vector<uint32_t> controllo = Valori(Radice(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
        return !controllo.empty() && Valori(controllo[0], "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) == controllo;
    }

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

private:
    xcb_window_t Radice() { return xcb_setup_roots_iterator(xcb_get_setup(connessione_)).data->root; }

    xcb_atom_t Atomo(const char* nome) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            connessione_, xcb_intern_atom(connessione_, 0, static_cast<uint16_t>(std::strlen(nome)), nome), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(r);
        return a;
    }

    xcb_get_property_reply_t* Proprieta(xcb_window_t finestra, const char* nome, xcb_atom_t tipo) {
        return xcb_get_property_reply(
            connessione_, xcb_get_property(connessione_, 0, finestra, Atomo(nome), tipo, 0, 1024), nullptr);
    }

    // The 32-bit values of a window's property; none where the window is gone.
    std::vector<uint32_t> Valori(xcb_window_t finestra, const char* nome, xcb_atom_t tipo) {
        xcb_get_property_reply_t* r = Proprieta(finestra, nome, tipo);
        std::vector<uint32_t> valori;
        if (r && r->format == 32) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
            valori.assign(v, v + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
        return valori;
    }

    QString Testo(xcb_window_t finestra, const char* nome) {
        xcb_get_property_reply_t* r = Proprieta(finestra, nome, Atomo("UTF8_STRING"));
        QString testo;
        if (r && r->format == 8)
            testo = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r)),
                                      xcb_get_property_value_length(r));
        std::free(r);
        return testo;
    }

    xcb_connection_t* connessione_;
};

class AvvioSottoGestore : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x_.Connesso());
        ASSERT_FALSE(x_.GestoreAttivo()) << "another window manager runs on the test's display";
        // Openbox, with its own files in the test's folder.
        const QString casa = CartellaDelTest() + "/openbox";
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("HOME", casa);
        ambiente.insert("XDG_CONFIG_HOME", casa + "/config");
        ambiente.insert("XDG_CACHE_HOME", casa + "/cache");
        gestore_.setProcessEnvironment(ambiente);
        gestore_.start("openbox", {"--sm-disable"});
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
