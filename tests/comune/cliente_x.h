#pragma once
// For the desktop tests that run a window manager on their display: the X
// server as another client of it sees it (whether a window manager runs, the
// windows' properties, the X window of a window of the station, whether what
// it sent has been handed on), and openbox started there with its files in
// the test's own folder.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <qguiapplication_platform.h>

#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include <sys/syscall.h>

#include "comune/attesa.h"
#include "comune/main_test.h"

// The X server's clock, which stamps the operator's input: the times the
// tests' input is given at. The server's time is the milliseconds since the
// machine started (its monotonic clock), so no time written in the code is
// right for every machine: one ahead of the server's clock would make the
// station, which asks for the keyboard at the latest time its input bore,
// ask in the future, and the server ignores such a request until its clock
// gets there. The time is asked of the server as any client asks it: a
// property of a window of the clock's own changed, the change's notice
// bearing the server's time then. The clock has a connection of its own, so
// that no other reader of a helper's connection takes the notice.
class OrologioX {
public:
    // The clock of the process's display, shared by every helper, so that
    // each time given out is later than every one given out before.
    static OrologioX& DelProcesso() {
        static OrologioX orologio;
        return orologio;
    }
    OrologioX(const OrologioX&) = delete;
    OrologioX& operator=(const OrologioX&) = delete;

    // `quanti` times a millisecond apart, each one the server has reached
    // and later than every time given out before (waiting, when asked
    // again at once, until the server's clock has moved on that far): the
    // times of input given one right after the other.
    std::vector<xcb_timestamp_t> Tempi(int quanti) {
        if (quanti <= 0) return {};
        const std::lock_guard<std::mutex> l(mutex_);
        xcb_timestamp_t adesso = Adesso();
        QElapsedTimer t;
        t.start();
        // The server's time wraps around after 49 days: compared as a difference.
        while (ultimo_ && static_cast<int32_t>(adesso - *ultimo_) < quanti && t.elapsed() <= ATTESA_MASSIMA_MS) {
            QThread::usleep(200);
            adesso = Adesso();
        }
        if (ultimo_ && static_cast<int32_t>(adesso - *ultimo_) < quanti)
            ADD_FAILURE() << "the X server's clock stood still at " << adesso;
        std::vector<xcb_timestamp_t> tempi;
        for (int i = quanti - 1; i >= 0; --i) tempi.push_back(adesso - static_cast<xcb_timestamp_t>(i));
        ultimo_ = adesso;
        return tempi;
    }
    xcb_timestamp_t Tempo() { return Tempi(1).front(); }

    // The server's time now, as read. For the tests that put the server's
    // clock ahead (comune/orologio_x_avanti.h): a leap of more than half the
    // clock's turn (24.8 days) takes its times for earlier ones, and Tempi
    // would wait for it to pass those given out before.
    xcb_timestamp_t Letto() {
        const std::lock_guard<std::mutex> l(mutex_);
        return Adesso();
    }

private:
    OrologioX() : connessione_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connessione_) != 0) return;
        const xcb_screen_t* schermo = xcb_setup_roots_iterator(xcb_get_setup(connessione_)).data;
        finestra_ = xcb_generate_id(connessione_);
        const uint32_t maschera = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connessione_, XCB_COPY_FROM_PARENT, finestra_, schermo->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &maschera);
        const char nome[] = "_SUPERVISORE_TEST_OROLOGIO";
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            connessione_, xcb_intern_atom(connessione_, 0, sizeof nome - 1, nome), nullptr);
        if (r) proprieta_ = r->atom;
        std::free(r);
    }
    ~OrologioX() { xcb_disconnect(connessione_); }

    // The server's time now: nothing appended to the clock's property, a
    // change all the same, whose notice bears the time the server handled it.
    xcb_timestamp_t Adesso() {
        xcb_change_property(connessione_, XCB_PROP_MODE_APPEND, finestra_, proprieta_, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        xcb_flush(connessione_);
        while (xcb_generic_event_t* e = xcb_wait_for_event(connessione_)) {
            const bool avviso = (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
            const xcb_timestamp_t tempo = avviso ? reinterpret_cast<xcb_property_notify_event_t*>(e)->time : 0;
            std::free(e);
            if (avviso) return tempo;
        }
        ADD_FAILURE() << "the X server gave no time: the connection to it broke";
        return 0;
    }

    xcb_connection_t* connessione_;
    xcb_window_t finestra_ = 0;
    xcb_atom_t proprieta_ = XCB_ATOM_NONE;
    std::mutex mutex_;
    std::optional<xcb_timestamp_t> ultimo_;
};

class ClienteX {
public:
    ClienteX() : connessione_(xcb_connect(nullptr, nullptr)) {}
    ~ClienteX() { xcb_disconnect(connessione_); }
    ClienteX(const ClienteX&) = delete;
    ClienteX& operator=(const ClienteX&) = delete;

    bool Connesso() const { return xcb_connection_has_error(connessione_) == 0; }

    // A window manager runs: the check window it names on the root window
    // exists and names itself (one that has ended leaves the name behind).
    bool GestoreAttivo() {
        const std::vector<uint32_t> controllo = Valori(Radice(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
        return !controllo.empty() && Valori(controllo[0], "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) == controllo;
    }

    // True once the server has handled every event sent and written it to
    // the connection of the client it was sent to (one round trip), and the
    // station has taken all the server has written to it into the queue its
    // event loop reads: the events sent together reach its loop together, as
    // the operator's input the server hands on at once does.
    bool Consegna() {
        xcb_get_input_focus_reply_t* r =
            xcb_get_input_focus_reply(connessione_, xcb_get_input_focus(connessione_), nullptr);
        const bool fatto = r != nullptr;
        std::free(r);
        return fatto && PresoDallaStazione();
    }

    // True once the station's next turn of its event loop sees every event
    // sent so far, with nothing of the station run meanwhile (the test holds
    // its event loop): the server has handled the sends (Consegna); a round
    // trip on the station's own connection has read them off its socket into
    // libxcb (they come before the reply); and Qt's reader thread, which moves
    // what libxcb has read into the queue the event loop takes from, is back
    // waiting on the socket, so it has moved them.
    bool ConsegnaAllaStazione() {
        if (!Consegna()) return false;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11) return false;
        xcb_connection_t* stazione = x11->connection();
        std::free(xcb_get_input_focus_reply(stazione, xcb_get_input_focus(stazione), nullptr));
        return PresoDallaStazione();
    }

    // The window manager keeps the list of the windows it manages: it has
    // started, and frames a window shown from now on (a window shown while
    // it starts may be left unmapped). A window manager that has ended
    // leaves its list behind: it goes before the next one starts.
    void DimenticaElenco() {
        xcb_delete_property(connessione_, Radice(), Atomo("_NET_CLIENT_LIST"));
        xcb_flush(connessione_);
    }
    bool ElencaFinestre() {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            connessione_,
            xcb_get_property(connessione_, 0, Radice(), Atomo("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 0), nullptr);
        const bool elenca = r && r->type == XCB_ATOM_WINDOW;
        std::free(r);
        return elenca;
    }

    // The X window of w's window: its native window's (a widget's own id may
    // be left from a native window made again on the way, as a box's is).
    static xcb_window_t FinestraX(const QWidget* w) {
        return static_cast<xcb_window_t>(w->window()->windowHandle()->winId());
    }

    // The size of a window as the X server has it; empty where the window is gone.
    QSize Dimensione(xcb_window_t finestra) {
        xcb_get_geometry_reply_t* r =
            xcb_get_geometry_reply(connessione_, xcb_get_geometry(connessione_, finestra), nullptr);
        const QSize d = r ? QSize(r->width, r->height) : QSize();
        std::free(r);
        return d;
    }

    // The window manager has the window maximised, one way or both, as the
    // window's state on the server says.
    bool Massimizzata(xcb_window_t finestra) {
        const xcb_atom_t orizzontale = Atomo("_NET_WM_STATE_MAXIMIZED_HORZ");
        const xcb_atom_t verticale = Atomo("_NET_WM_STATE_MAXIMIZED_VERT");
        for (const uint32_t stato : Valori(finestra, "_NET_WM_STATE", XCB_ATOM_ATOM))
            if (stato == orizzontale || stato == verticale) return true;
        return false;
    }

protected:
    // The station reads its connection to the server on a thread of Qt's own
    // ("QXcbEventQueue"), which queues the events for the event loop: nothing
    // is left to read on the connection, and that thread waits for more.
    static bool PresoDallaStazione() {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11) return true;
        const int fd = xcb_get_file_descriptor(x11->connection());
        // The event loop does not turn meanwhile: the caller may hold it.
        QElapsedTimer t;
        t.start();
        for (int daLeggere = 1; ioctl(fd, FIONREAD, &daLeggere) != 0 || daLeggere > 0 || !LettoreInAttesa();) {
            if (t.elapsed() > ATTESA_MASSIMA_MS) return false;
            QThread::usleep(100);
        }
        return true;
    }
    static bool LettoreInAttesa() {
        const QDir compiti(QStringLiteral("/proc/self/task"));
        for (const QString& c : compiti.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (Leggi(compiti.filePath(c + "/comm")).trimmed() != "QXcbEventQueue") continue;
            return Leggi(compiti.filePath(c + "/wchan")).contains("poll");
        }
        return true;
    }
    static QByteArray Leggi(const QString& percorso) {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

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

    // A text property (UTF-8) of a window; empty where it has none.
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

// The window (a box, a menu), once it is shown on the display; else null.
template <typename Finestra>
Finestra* Esposto(Finestra* w) {
    if (!w || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed()) return nullptr;
    return w;
}

// Openbox started on the test's display, its home, configuration and cache in
// `casa` (so the desktop's own configuration and theme apply, and nothing of
// the user's). The caller waits until it has taken the display.
inline void AvviaOpenbox(QProcess& gestore, const QString& casa) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("HOME", casa);
    ambiente.insert("XDG_CONFIG_HOME", casa + "/config");
    ambiente.insert("XDG_CACHE_HOME", casa + "/cache");
    gestore.setProcessEnvironment(ambiente);
    gestore.start("openbox", {"--sm-disable"});
}

// Openbox on the test's display for as long as it lives, with its files in
// the test's folder; gone at the end, so that the next test finds a display
// without a window manager.
class Openbox {
public:
    // Started, and once it has taken the display (it frames the windows
    // shown from then on).
    ::testing::AssertionResult Avvia() {
        if (!x_.Connesso()) return ::testing::AssertionFailure() << "no connection to the test's display";
        if (x_.GestoreAttivo())
            return ::testing::AssertionFailure() << "another window manager runs on the test's display";
        x_.DimenticaElenco();
        AvviaOpenbox(gestore_, CartellaDelTest() + "/openbox");
        if (!gestore_.waitForStarted())
            return ::testing::AssertionFailure() << "openbox did not start (is the openbox package installed?)";
        if (!Attendi([this] { return x_.GestoreAttivo() && x_.ElencaFinestre(); }))
            return ::testing::AssertionFailure() << "openbox never took the display";
        return ::testing::AssertionSuccess();
    }
    // A window shown and active under it. A window shown while it starts may
    // be left unmapped: it is shown again until it has the focus.
    static ::testing::AssertionResult Mostra(QWidget& finestra) {
        finestra.show();
        finestra.activateWindow();
        int giri = 0;
        if (Attendi([&finestra, &giri] {
                if (QGuiApplication::focusWindow() == finestra.windowHandle()) return true;
                if (++giri % 25 == 0) {
                    finestra.hide();
                    finestra.show();
                    finestra.activateWindow();
                }
                return false;
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window never became the active window";
    }
    // The window in the normal state at `dimensione` (or its least size, if
    // larger), once the window manager is done with what it was asked before.
    // A window shown maximised and then resized is taken out of the maximise
    // as it is resized; a window manager slow to take the maximise off then
    // puts the window back to the size it had before it was maximised, over
    // the size asked. The size is asked again whenever the window manager
    // has given the window another.
    ::testing::AssertionResult Dimensiona(QWidget& finestra, QSize dimensione) {
        const QSize chiesta = dimensione.expandedTo(finestra.minimumSize());
        const xcb_window_t id = ClienteX::FinestraX(&finestra);
        QSize sulServer;
        if (Attendi([&] {
                if (finestra.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) finestra.showNormal();
                if (x_.Massimizzata(id)) return false;
                sulServer = x_.Dimensione(id);
                if (sulServer == chiesta && finestra.size() == chiesta) return true;
                // Asked again only with no answer of the window manager's still to come.
                if (sulServer == finestra.size()) finestra.resize(chiesta);
                return false;
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window manager never gave the window " << chiesta.width() << "x"
                                             << chiesta.height() << ": the X server has it at " << sulServer.width()
                                             << "x" << sulServer.height() << ", Qt at " << finestra.width() << "x"
                                             << finestra.height();
    }

    ~Openbox() {
        if (gestore_.state() == QProcess::NotRunning) return;
        gestore_.terminate();
        gestore_.waitForFinished(ATTESA_MASSIMA_MS);
        Attendi([this] { return !x_.GestoreAttivo(); });
    }

private:
    ClienteX x_;
    QProcess gestore_;
};
