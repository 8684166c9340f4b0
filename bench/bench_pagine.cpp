// The main window's pages opened from the toolbar with the X display reached
// through a slow link, under the station's application object beside a plain
// QApplication, in the same run.
//
// The benchmark starts an X server of its own (Xvfb, no window manager: the
// station's pages need none) and a link to it that holds every chunk of bytes
// 1 ms in each direction before handing it on: a display of the link's own
// (its socket in Linux's abstract namespace, nothing written on disk) whose
// connections it forwards to the server's. The station connects to the
// link's display with QT_XCB_NO_MITSHM=1, so that what it draws goes through
// the link too, as to a display on another machine.
//
// The station runs in a process of the benchmark's own, on a copy of the
// sample plant in the benchmark's temporary folder, started as the program
// starts it (its boxes answered from a list, no sounds), but for its
// application object, which the benchmark makes: the station's own
// (ApplicazioneStazione, which follows every widget shown, hidden, moved or
// resized) or, as the reference, a plain QApplication. Once its main window
// is up and every page has been opened once, it opens the pages of
// Sinottico, Analitico, Progressivo, Trend and Allarmi in turn, each by a
// click on its toolbar button given at the X server (XTest, on a connection
// of its own straight to the server, as the operator's hand gives it). An
// open is timed from the click until the page is shown (its sub-window alone
// shown, maximised and active, the main window's title naming it), a widget
// of it drawn, the station idle (see Apertura), and then a round trip of the
// station's own connection through the link has come back: what it drew has
// reached the server. The two kinds take turns, a process each turn, each
// going first in every other turn, so that a slow spell of the machine falls
// on both.
//
// One turn says little: even on a quiet machine a turn's ratio lies anywhere
// from some 0.95 to 1.10 about a ratio of 1.03, wider than the 5% the target
// allows, as what each process happens to get (where its memory lies, what
// else the machine does while it runs) weighs on all its opens; a busy
// machine spreads it further. Over 30 turns (some two minutes on 8 cores) the
// 95% interval of the ratio, by a bootstrap over the turns (see Intervallo),
// still runs some 0.03 to 0.07 either side on a quiet machine, and at a ratio
// near 1.03 it mostly holds the target. So the full run looks at its interval
// after 30 turns and, where it cannot tell yet, goes on, looking again at
// twice as many turns each time (60, 120, 240), until the interval lies
// wholly on one side of the target, or 240 turns have run, or 30 minutes have
// gone by (then it looks once more at the turns run). Looked at more than
// once, a 95% interval would give a wrong verdict more often than one time in
// twenty: each look's interval leaves out only its share of that chance (the
// 98.75% interval, over the four looks of the full run), so that over all of
// them a wrong verdict is at most 5% likely. The target is met when the
// interval's top is at or under it, missed when its bottom is above it, and
// undecided when the interval of the last look holds it: the run then says at
// about how many turns, at the ratio and spread it measured, its own
// interval, and the 95% interval of a run judged once, would just clear the
// target (the side of the interval towards the target narrowing as one over
// the square root of the turns; see TurniNecessari): an estimate, as the
// spread it comes from is.
//
// Printed: for each turn the opens, the time per open, the link's round trip
// as the station saw it and the bytes through the link each way, and on the
// turn's second row its ratio (station / plain); at each look the ratio, the
// look's interval and where it leaves the target; then the time per open of
// each kind over every turn, their ratio, the last look's interval and the
// target, 1.05 at most, with the verdict. The smoke run (one turn) and a run
// of fewer than 10 turns at the first look name the target without judging
// it, and run no more turns. Exits non-zero when a page did not show as asked
// or nothing of it was drawn (the run stops at that turn), or nothing was
// measured (no open, no byte through the link, a round trip quicker than the
// link, a ratio that is not a number); a target missed or undecided is
// printed, not failed.
//
//   bench_pagine [--smoke] [opens per turn, default 30; the smoke run: 5]
//                [turns at the first look, default 30; the smoke run: 1]
//                [turns at most, default 240; never fewer than at the first look]
//                [minutes at most, default 30: no turn starts after them,
//                 but for the first look's]
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <qguiapplication_platform.h>

#include <glib.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fumo.h"
#include "platform/dialoghi.h"
#include "platform/finestre/applicazione.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/finestre/immagini.h"
#include "platform/finestre/puntatore_qt.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "shell/avvio.h"
#include "shell/finestre/finestra_principale.h"
#include "shell/finestre/finestre_stazione.h"
#include "shell/mdi_form.h"
#include "shell/pulsanti.h"
#include "trend/trend.h"
#include "views/analitico.h"
#include "views/form_progressivo.h"
#include "views/form_sinottico.h"
#include "views/frm_allarmi.h"

namespace {

using Orologio = std::chrono::steady_clock;
constexpr auto RITARDO = std::chrono::milliseconds(1);
// The full run: the turns at its first look, the most turns and the most
// minutes it goes on for where it cannot tell yet, and the timed opens of
// each kind in a turn.
constexpr int TURNI = 30, TURNI_AL_PIU = 240, MINUTI_AL_PIU = 30, APERTURE = 30;
// The chance of a wrong verdict (met or missed) over all of a run's looks.
constexpr double ERRORE = 0.05;
// The target: the time per open of the station at most this many times a
// plain application's.
constexpr double OBIETTIVO = 1.05;
// Fewer turns than these give too loose an interval to judge the target by.
constexpr int TURNI_PER_GIUDIZIO = 10;
// How long a state may take on a loaded machine before the run gives up.
constexpr int ATTESA_MASSIMA_MS = 60000;
const char* const STAZIONE = "ApplicazioneStazione";
const char* const SEMPLICE = "QApplication";

double Ms(Orologio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// --- the X server and the link to it (the benchmark's own process) ----------

// Xvfb on a display number of its choosing, written on a pipe once it takes
// connections; stopped at the end.
class ServerX {
public:
    // The display number; -1 on failure.
    int Avvia(const QString& registro) {
        const QByteArray log = QFile::encodeName(registro);
        int tubo[2];
        if (pipe2(tubo, O_CLOEXEC) != 0) return -1;
        pid_ = fork();
        if (pid_ < 0) return -1;
        if (pid_ == 0) {
            const int fd = dup(tubo[1]);
            const std::string numero = std::to_string(fd);
            const int uscita = open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (uscita >= 0) {
                dup2(uscita, STDOUT_FILENO);
                dup2(uscita, STDERR_FILENO);
            }
            execlp("Xvfb", "Xvfb", "-displayfd", numero.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(tubo[1]);
        std::string letto;
        char c = 0;
        pollfd p{tubo[0], POLLIN, 0};
        while (poll(&p, 1, ATTESA_MASSIMA_MS) > 0) {
            if (read(tubo[0], &c, 1) <= 0 || c == '\n') break;
            letto += c;
        }
        close(tubo[0]);
        if (letto.empty()) return -1;
        return std::atoi(letto.c_str());
    }
    ~ServerX() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int stato = 0;
        while (waitpid(pid_, &stato, 0) < 0 && errno == EINTR) {
        }
    }

private:
    pid_t pid_ = -1;
};

// The address of a display's socket in Linux's abstract namespace, where the
// X clients look first: nothing is written on disk for it.
socklen_t IndirizzoAstratto(int display, sockaddr_un& a) {
    std::memset(&a, 0, sizeof a);
    a.sun_family = AF_UNIX;
    const int n = std::snprintf(a.sun_path + 1, sizeof a.sun_path - 1, "/tmp/.X11-unix/X%d", display);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<size_t>(n));
}

// A slow link to the X server: a display of its own whose every connection
// it forwards to the real display's, each chunk of bytes held `ritardo` after
// it came before it goes on, in each direction, in order.
class Collegamento {
public:
    explicit Collegamento(Orologio::duration ritardo) : ritardo_(ritardo) {}
    ~Collegamento() {
        if (ascolto_ >= 0) ::shutdown(ascolto_, SHUT_RDWR);
        if (accetta_.joinable()) accetta_.join();
        if (ascolto_ >= 0) close(ascolto_);
        for (auto& c : connessioni_) {
            ::shutdown(c->cliente, SHUT_RDWR);
            ::shutdown(c->server, SHUT_RDWR);
            for (Verso* v : {&c->andata, &c->ritorno}) {
                {
                    const std::lock_guard<std::mutex> l(v->m);
                    v->fine = true;
                }
                v->cv.notify_all();
                v->lettore.join();
                v->scrittore.join();
            }
            close(c->cliente);
            close(c->server);
        }
    }

    // Listens as the first display from `da` on that no X server has, and
    // forwards to display `reale`. False when none could be had.
    bool Apri(int da, int reale) {
        reale_ = reale;
        for (int n = da; n < da + 1000; ++n) {
            struct stat st {};
            if (stat(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), &st) == 0 ||
                stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) == 0)
                continue;
            const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (s < 0) return false;
            sockaddr_un a;
            const socklen_t l = IndirizzoAstratto(n, a);
            if (bind(s, reinterpret_cast<sockaddr*>(&a), l) == 0 && listen(s, 16) == 0) {
                ascolto_ = s;
                numero_ = n;
                accetta_ = std::thread([this] { Accetta(); });
                return true;
            }
            close(s);
        }
        return false;
    }
    int Numero() const { return numero_; }
    // Bytes handed on to the server (0) and from it (1); connections forwarded.
    long long Byte(int verso) const { return byte_[verso].load(); }
    int Connessioni() const { return static_cast<int>(accettate_.load()); }

private:
    struct Blocco {
        Orologio::time_point arrivato;
        std::string dati;
    };
    struct Verso {
        int da = -1, a = -1;
        std::atomic<long long>* contati = nullptr;
        std::mutex m;
        std::condition_variable cv;
        std::deque<Blocco> coda;
        bool fine = false;
        std::thread lettore, scrittore;
    };
    struct Connessione {
        int cliente = -1, server = -1;
        Verso andata, ritorno;
    };

    void Accetta() {
        for (;;) {
            const int c = accept4(ascolto_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                return;
            }
            const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un a;
            const socklen_t l = IndirizzoAstratto(reale_, a);
            if (s < 0 || connect(s, reinterpret_cast<sockaddr*>(&a), l) != 0) {
                if (s >= 0) close(s);
                close(c);
                continue;
            }
            ++accettate_;
            auto conn = std::make_unique<Connessione>();
            conn->cliente = c;
            conn->server = s;
            Avvia(conn->andata, c, s, &byte_[0]);
            Avvia(conn->ritorno, s, c, &byte_[1]);
            connessioni_.push_back(std::move(conn));
        }
    }

    void Avvia(Verso& v, int da, int a, std::atomic<long long>* contati) {
        v.da = da;
        v.a = a;
        v.contati = contati;
        v.lettore = std::thread([&v] {
            std::vector<char> buffer(1 << 16);
            for (;;) {
                const ssize_t n = read(v.da, buffer.data(), buffer.size());
                if (n < 0 && errno == EINTR) continue;
                const auto adesso = Orologio::now();
                const std::lock_guard<std::mutex> l(v.m);
                if (n <= 0) {
                    v.fine = true;
                    v.cv.notify_all();
                    return;
                }
                v.coda.push_back({adesso, std::string(buffer.data(), static_cast<size_t>(n))});
                v.cv.notify_all();
            }
        });
        v.scrittore = std::thread([this, &v] {
            for (;;) {
                Blocco b;
                {
                    std::unique_lock<std::mutex> l(v.m);
                    v.cv.wait(l, [&v] { return v.fine || !v.coda.empty(); });
                    if (v.coda.empty()) {
                        ::shutdown(v.a, SHUT_WR);
                        return;
                    }
                    b = std::move(v.coda.front());
                    v.coda.pop_front();
                }
                std::this_thread::sleep_until(b.arrivato + ritardo_);
                for (size_t fatto = 0; fatto < b.dati.size();) {
                    const ssize_t n = send(v.a, b.dati.data() + fatto, b.dati.size() - fatto, MSG_NOSIGNAL);
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0) {
                        ::shutdown(v.da, SHUT_RD);
                        return;
                    }
                    fatto += static_cast<size_t>(n);
                    *v.contati += n;
                }
            }
        });
    }

    const Orologio::duration ritardo_;
    int ascolto_ = -1, numero_ = -1, reale_ = -1;
    std::thread accetta_;
    std::list<std::unique_ptr<Connessione>> connessioni_;
    std::atomic<long long> byte_[2]{};
    std::atomic<int> accettate_{0};
};

// --- the station (a process of its own on the link's display) ----------------

// Turns the event loop until the condition holds; false when the time is up.
bool Attendi(const std::function<bool()>& condizione) {
    QElapsedTimer t;
    t.start();
    while (!condizione()) {
        if (t.elapsed() > ATTESA_MASSIMA_MS) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(500);
    }
    return true;
}

// A toolbar page: its button on the toolbar and its window.
struct PaginaDiBarra {
    int pulsante;
    ModelloFinestra* (*modello)();
};
const PaginaDiBarra PAGINE[] = {
    {4, []() -> ModelloFinestra* { return &formSinottico(); }},
    {5, []() -> ModelloFinestra* { return &analitico(); }},
    {6, []() -> ModelloFinestra* { return &formProgressivo(); }},
    {8, []() -> ModelloFinestra* { return &trend(); }},
    {12, []() -> ModelloFinestra* { return &frmAllarmi(); }},
};

// One open, from the click to the page shown with everything it asked done.
// Each time the loop is about to wait with the page shown and a widget of it
// drawn since the click, a call is asked of the loop for when it is idle:
// when no event, timer or input of the display is ready (a source of GLib's
// loop at a lower priority than each of Qt's). When it comes with the page
// still so, the station has nothing left of the open to do: what the page's
// views put off (the layout of a list, its repaint) has run too.
class Apertura : public QObject {
public:
    // `disegnata`: the open waits for a widget of the page drawn too (a page
    // whose views are made as it first shows has none to watch before).
    Apertura(FinestraPrincipale& principale, ModelloFinestra& pagina, bool disegnata)
        : principale_(principale), pagina_(pagina), disegni_(disegnata ? 0 : 1) {
        if (!disegnata) return;
        for (QMdiSubWindow* s : principale_.AreaPagine()->subWindowList()) {
            if (s->windowTitle() != pagina_.Caption()) continue;
            osservati_ << s;
            for (QWidget* w : s->findChildren<QWidget*>()) osservati_ << w;
        }
        for (QWidget* w : osservati_) w->installEventFilter(this);
    }
    ~Apertura() override {
        if (quiete_ != 0) g_source_remove(quiete_);
        for (QWidget* w : osservati_)
            if (w) w->removeEventFilter(this);
    }

    // Waits for the page shown; false when it did not show in time.
    bool Attendi() {
        QEventLoop ciclo;
        const auto attesa = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                                    [this] {
                                        if (quiete_ == 0 && Fatta())
                                            quiete_ = g_idle_add_full(G_PRIORITY_LOW, &Apertura::Quiete, this, nullptr);
                                    });
        fine_ = [&ciclo] { ciclo.quit(); };
        QTimer scadenza;
        scadenza.setSingleShot(true);
        connect(&scadenza, &QTimer::timeout, &ciclo, &QEventLoop::quit);
        scadenza.start(ATTESA_MASSIMA_MS);
        ciclo.exec();
        disconnect(attesa);
        fine_ = nullptr;
        return mostrata_;
    }

    // The page's sub-window shown maximised and active, the only page shown,
    // the main window's title naming it.
    bool Mostrata() const {
        QMdiSubWindow* trovata = nullptr;
        for (QMdiSubWindow* s : principale_.AreaPagine()->subWindowList()) {
            if (!s->isVisible()) continue;
            if (trovata || s->windowTitle() != pagina_.Caption()) return false;
            trovata = s;
        }
        return trovata && trovata->isMaximized() && principale_.AreaPagine()->activeSubWindow() == trovata &&
               principale_.windowTitle().endsWith("[" + pagina_.Caption() + "]");
    }
    // Shown, and a widget of it drawn since the click.
    bool Fatta() const { return disegni_ > 0 && Mostrata(); }
    QString Stato() const {
        QStringList mostrate;
        for (QMdiSubWindow* s : principale_.AreaPagine()->subWindowList())
            if (s->isVisible()) mostrate << s->windowTitle() + (s->isMaximized() ? " (maximised)" : "");
        QMdiSubWindow* attiva = principale_.AreaPagine()->activeSubWindow();
        return "title \"" + principale_.windowTitle() + "\", shown: " + mostrate.join(", ") +
               ", active: " + (attiva ? attiva->windowTitle() : QString("none")) +
               (disegni_ == 0 ? ", nothing of the page drawn" : "");
    }

private:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++disegni_;
        return false;
    }
    static gboolean Quiete(gpointer dati) {
        auto* a = static_cast<Apertura*>(dati);
        a->quiete_ = 0;
        if (a->Fatta() && a->fine_) {
            a->mostrata_ = true;
            a->fine_();
        }
        return G_SOURCE_REMOVE;
    }

    FinestraPrincipale& principale_;
    ModelloFinestra& pagina_;
    QList<QPointer<QWidget>> osservati_;
    int disegni_;
    guint quiete_ = 0;
    bool mostrata_ = false;
    std::function<void()> fine_;
};

// The operator's hand at the X server: clicks given there, on a connection
// of its own straight to the server (not through the link).
class Mano {
public:
    explicit Mano(const QByteArray& display) : c_(xcb_connect(display.constData(), nullptr)) {}
    ~Mano() { xcb_disconnect(c_); }
    bool Connessa() const { return xcb_connection_has_error(c_) == 0; }
    void Clicca(QPoint schermo) {
        const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, radice, static_cast<int16_t>(schermo.x()),
                            static_cast<int16_t>(schermo.y()), 0);
        xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c_);
    }

private:
    xcb_connection_t* c_;
};

// A round trip of the station's own connection to the server: every request
// it had made before (what it drew) has been handled.
bool GiroDelServer() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* c = x11->connection();
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const bool fatto = r != nullptr;
    std::free(r);
    return fatto;
}

int Errore(const QString& testo) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", testo.toLocal8Bit().constData());
    return 1;
}

// The station on the plant in `cartella` under the application object named,
// opening `aperture` pages; each open's time printed as "open <ms>".
int Postazione(int& argc, char** argv, const char* applicazione, int aperture, const QString& cartella,
              const QByteArray& displayReale) {
    std::unique_ptr<QApplication> app;
    if (std::strcmp(applicazione, STAZIONE) == 0)
        app = std::make_unique<ApplicazioneStazione>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    NumeriStampatiConIlPunto();
    if ((dynamic_cast<ApplicazioneStazione*>(app.get()) != nullptr) != (std::strcmp(applicazione, STAZIONE) == 0))
        return Errore("the application object is not the one asked");
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return Errore("the station is not on an X display");
    // Idle is told by a source of GLib's loop: Qt's loop must be GLib's.
    if (!QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib"))
        return Errore("Qt's event loop is not GLib's (QT_NO_GLIB set?): the end of an open cannot be told");
    Mano mano(displayReale);
    if (!mano.Connessa()) return Errore("no connection to the X server for the clicks");

    // As the program starts, but for its boxes, answered from a list:
    // "No" to the start-up question (the units simulated).
    Stazione stazione;
    ImpostaCartellaProgramma(cartella);
    InstallaTraduzioniQt();
    InstallaColoriPalette();
    InstallaCarattere();
    InstallaPuntatoreQt();
    auto dialoghi = std::make_unique<DialoghiScriptati>();
    dialoghi->risposte = {"No"};
    ImpostaDialoghi(std::move(dialoghi));
    ImpostaTerminaProgramma([](int codice) {
        std::fprintf(stderr, "the station ended with %d\n", codice);
        std::_Exit(1);
    });
    if (!CaricaSplash()) return Errore("another copy of the station runs on the plant");
    FinestreStazione finestre;
    FinestraPrincipale& principale = finestre.Principale();
    frmSplash& s = FrmSplash();
    s.Timer1.AlTick = MostraFinestraPrincipale;
    s.Show();
    s.Timer1.setEnabled(true);
    const auto pronta = [&principale] {
        return principale.isVisible() && principale.windowHandle() && principale.windowHandle()->isExposed() &&
               !FrmSplash().Visible() && QGuiApplication::modalWindow() == nullptr;
    };
    if (!Attendi(pronta)) return Errore("the main window did not come up");
    principale.activateWindow();
    if (!Attendi([&principale] { return QGuiApplication::focusWindow() == principale.windowHandle(); }))
        return Errore("the main window never became the active window");

    // The link's round trip as the station sees it: the best of a few.
    double giro = -1;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Orologio::now();
        if (!GiroDelServer()) return Errore("no round trip to the X server");
        const double ms = Ms(Orologio::now() - t0);
        if (giro < 0 || ms < giro) giro = ms;
    }
    std::printf("round trip %.3f\n", giro);

    auto* barra = principale.findChild<QToolBar*>();
    const auto pulsante = [&](int i) -> QToolButton* {
        const QString testo = mdiForm().Toolbar.Buttons(i).Caption;
        for (QAction* a : barra ? barra->actions() : QList<QAction*>())
            if (a->text() == testo && a->isVisible() && a->isEnabled())
                return qobject_cast<QToolButton*>(barra->widgetForAction(a));
        return nullptr;
    };
    // Each page once, untimed (its view is made as it first shows), then
    // `aperture` timed, the pages in turn.
    const int numero = static_cast<int>(std::size(PAGINE));
    for (int i = 0; i < numero + aperture; ++i) {
        const PaginaDiBarra& p = PAGINE[i % numero];
        ModelloFinestra& pagina = *p.modello();
        QToolButton* b = pulsante(p.pulsante);
        if (!b || !b->isVisible())
            return Errore(QString("no toolbar button %1 (%2) to click").arg(p.pulsante).arg(pagina.Caption()));
        Apertura apertura(principale, pagina, i >= numero);
        const QPoint punto = b->mapToGlobal(b->rect().center());
        const auto t0 = Orologio::now();
        mano.Clicca(punto);
        const bool mostrata = apertura.Attendi();
        if (!mostrata || !GiroDelServer())
            return Errore("page " + pagina.Caption() + " did not show as asked in " +
                          QString::number(ATTESA_MASSIMA_MS / 1000) + " s: " + apertura.Stato());
        const double ms = Ms(Orologio::now() - t0);
        if (i >= numero) std::printf("open %.3f\n", ms);
    }
    std::fflush(stdout);
    return 0;
}

// --- the benchmark -------------------------------------------------------------

void CopiaCartella(const QString& da, const QString& a) {
    QDir().mkpath(a);
    for (const QFileInfo& f : QDir(da).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (f.isDir()) CopiaCartella(f.filePath(), a + "/" + f.fileName());
        else QFile::copy(f.filePath(), a + "/" + f.fileName());
    }
}

struct Turno {
    std::vector<double> aperture;
    double giro = 0;
    long long byteAlServer = 0, byteDalServer = 0;
    int connessioni = 0;
    bool riuscito = false;

    double Somma() const {
        double s = 0;
        for (double a : aperture) s += a;
        return s;
    }
    double Media() const { return aperture.empty() ? 0.0 : Somma() / static_cast<double>(aperture.size()); }
};

// The time per open of the station over that of the plain application, over
// the turns named (a turn counted as often as it is named): both kinds of a
// turn always together, as they ran beside each other.
double Rapporto(const std::vector<Turno>& stazione, const std::vector<Turno>& semplice,
                const std::vector<size_t>& turni) {
    double sommaStazione = 0, sommaSemplice = 0;
    size_t nStazione = 0, nSemplice = 0;
    for (size_t t : turni) {
        sommaStazione += stazione[t].Somma();
        nStazione += stazione[t].aperture.size();
        sommaSemplice += semplice[t].Somma();
        nSemplice += semplice[t].aperture.size();
    }
    return (sommaStazione / static_cast<double>(nStazione)) / (sommaSemplice / static_cast<double>(nSemplice));
}

// Every turn of `n`, once.
std::vector<size_t> Tutti(size_t n) {
    std::vector<size_t> turni(n);
    for (size_t t = 0; t < n; ++t) turni[t] = t;
    return turni;
}

// How far the ratio over every turn may be from the one a longer run would
// find: an interval of a bootstrap over the turns that leaves out `fuori` of
// the draws on each side (0.025: the 95% interval). As many turns as were
// run are drawn at random, with replacement, and the ratio taken over them,
// 10,000 times. A turn is the unit drawn, not an open: what a process
// happens to get (where its memory lies, what the machine does while it
// runs) is shared by all its opens. The seed is fixed: the same turns give
// the same interval.
std::pair<double, double> Intervallo(const std::vector<Turno>& stazione, const std::vector<Turno>& semplice,
                                     double fuori) {
    constexpr int ESTRAZIONI = 10000;
    std::mt19937_64 caso(20261216);
    std::uniform_int_distribution<size_t> turno(0, stazione.size() - 1);
    std::vector<size_t> estratti(stazione.size());
    std::vector<double> rapporti;
    rapporti.reserve(ESTRAZIONI);
    for (int i = 0; i < ESTRAZIONI; ++i) {
        for (size_t& t : estratti) t = turno(caso);
        rapporti.push_back(Rapporto(stazione, semplice, estratti));
    }
    std::sort(rapporti.begin(), rapporti.end());
    const auto lasciati = static_cast<size_t>(fuori * ESTRAZIONI);
    return {rapporti[lasciati], rapporti[ESTRAZIONI - 1 - lasciati]};
}

// The turns at which a run looks at its interval: its first turns, then twice
// as many each time, and its most turns last.
std::vector<int> Sguardi(int primi, int alPiu) {
    std::vector<int> sguardi;
    for (int n = primi; n < alPiu; n *= 2) sguardi.push_back(n);
    sguardi.push_back(alPiu);
    return sguardi;
}

// Where an interval leaves the target: under it (met), over it (missed), or
// neither.
const char* Giudizio(std::pair<double, double> intervallo) {
    return intervallo.second <= OBIETTIVO  ? "met"
           : intervallo.first > OBIETTIVO ? "MISSED"
                                           : "undecided (the interval holds it)";
}
bool Deciso(std::pair<double, double> intervallo) {
    return intervallo.second <= OBIETTIVO || intervallo.first > OBIETTIVO;
}

// The turns at which an interval of the ratio would just clear the target,
// the ratio and the interval as `n` turns gave them: the side of the
// interval towards the target narrows as one over the square root of the
// turns, until it no longer reaches the target. None where the ratio is the
// target.
std::optional<long long> TurniNecessari(double rapporto, std::pair<double, double> intervallo, size_t n) {
    const double distanza = std::abs(OBIETTIVO - rapporto);
    const double lato = rapporto < OBIETTIVO ? intervallo.second - rapporto : rapporto - intervallo.first;
    if (!(distanza > 0) || !(lato > 0)) return std::nullopt;
    return static_cast<long long>(std::ceil(static_cast<double>(n) * (lato / distanza) * (lato / distanza)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--stazione") == 0) {
        const QByteArray displayReale = argv[5];
        int argcApp = 1;
        return Postazione(argcApp, argv, argv[2], std::atoi(argv[3]), QString::fromLocal8Bit(argv[4]), displayReale);
    }
    const bool fumo = ModoFumo(argc, argv);
    const int aperture = argc > 1 ? std::max(1, std::atoi(argv[1])) : fumo ? 5 : APERTURE;
    const int turni = argc > 2 ? std::max(1, std::atoi(argv[2])) : fumo ? 1 : TURNI;
    const int turniAlPiu = std::max(turni, argc > 3 ? std::atoi(argv[3]) : fumo ? 1 : TURNI_AL_PIU);
    const int minutiAlPiu = argc > 4 ? std::max(0, std::atoi(argv[4])) : MINUTI_AL_PIU;
    // The smoke run, and a run of too few turns, measure without judging.
    const bool giudicato = !fumo && turni >= TURNI_PER_GIUDIZIO;
    const std::vector<int> sguardi = giudicato ? Sguardi(turni, turniAlPiu) : std::vector<int>{turni};
    // Each look's interval leaves out its share of the chance of a wrong
    // verdict: whichever look decides, the run's verdict is wrong no more
    // often than that chance.
    const double fuori = ERRORE / 2 / static_cast<double>(sguardi.size());
    QCoreApplication app(argc, argv);
    NumeriStampatiConIlPunto();
    const CartellaRuntime runtime;
    QTemporaryDir cartella;
    if (!cartella.isValid()) return 2;

    ServerX server;
    const int reale = server.Avvia(cartella.filePath("xvfb.log"));
    if (reale < 0) {
        std::fprintf(stderr, "Xvfb did not start (is the xvfb package installed?)\n");
        return 1;
    }
    Collegamento collegamento(RITARDO);
    if (!collegamento.Apri(reale + 1, reale)) {
        std::fprintf(stderr, "no display number free for the link\n");
        return 1;
    }

    std::printf("pages opened from the toolbar, the X display through a link of %lld ms each way; "
                "%d opens a turn, %d turn(s)",
                static_cast<long long>(RITARDO.count()), aperture, turni);
    if (sguardi.size() > 1)
        std::printf(", then on until the target is told apart, to %d turns or %d minute(s) at most", turniAlPiu,
                    minutiAlPiu);
    std::printf("\n");
    std::printf("%-5s %-22s %6s %10s %14s %12s %12s %7s\n", "turn", "application", "opens", "ms/open", "round trip ms",
                "KB to X", "KB from X", "ratio");
    std::vector<Turno> stazione, semplice;
    const auto inizio = Orologio::now();
    // One turn: a process of each kind, the one going first in every other turn.
    const auto gira = [&](int t) {
        for (int k = 0; k < 2; ++k) {
            const bool diStazione = (k == 0) == (t % 2 == 0);
            const char* applicazione = diStazione ? STAZIONE : SEMPLICE;
            const QString impianto = cartella.filePath(QString("impianto-%1-%2").arg(t).arg(applicazione));
            CopiaCartella(QStringLiteral(SAMPLE_DIR), impianto);
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert("DISPLAY", ":" + QString::number(collegamento.Numero()));
            ambiente.insert("QT_QPA_PLATFORM", "xcb");
            ambiente.insert("QT_XCB_NO_MITSHM", "1");
            ambiente.remove("SUPERVISORE_HOME");
            QProcess figlio;
            figlio.setProcessEnvironment(ambiente);
            figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const long long alServer = collegamento.Byte(0), dalServer = collegamento.Byte(1);
            const int connessioni = collegamento.Connessioni();
            figlio.start(QCoreApplication::applicationFilePath(),
                         {"--stazione", applicazione, QString::number(aperture), impianto,
                          ":" + QString::number(reale)});
            Turno turno;
            // The station gives up on its own after a minute without the
            // state it waits for; this only keeps a broken run from hanging.
            if (figlio.waitForStarted() && !figlio.waitForFinished(ATTESA_MASSIMA_MS * 10)) {
                std::fprintf(stderr, "the station under %s did not end: stopped\n", applicazione);
                figlio.kill();
                figlio.waitForFinished();
            }
            turno.riuscito = figlio.exitStatus() == QProcess::NormalExit && figlio.exitCode() == 0;
            for (const QByteArray& riga : figlio.readAllStandardOutput().split('\n'))
                if (riga.startsWith("open ")) turno.aperture.push_back(riga.mid(5).toDouble());
                else if (riga.startsWith("round trip ")) turno.giro = riga.mid(11).toDouble();
            turno.byteAlServer = collegamento.Byte(0) - alServer;
            turno.byteDalServer = collegamento.Byte(1) - dalServer;
            turno.connessioni = collegamento.Connessioni() - connessioni;
            std::printf("%-5d %-22s %6zu %10.2f %14.3f %12.1f %12.1f", t + 1, applicazione, turno.aperture.size(),
                        turno.Media(), turno.giro, static_cast<double>(turno.byteAlServer) / 1024,
                        static_cast<double>(turno.byteDalServer) / 1024);
            (diStazione ? stazione : semplice).push_back(std::move(turno));
            // The turn's ratio, on its second row.
            if (k == 1 && stazione.back().Media() > 0 && semplice.back().Media() > 0)
                std::printf(" %7.3f", stazione.back().Media() / semplice.back().Media());
            std::printf("\n");
            std::fflush(stdout);
        }
        // Both kinds ran and measured: a turn that did not stops the run.
        for (const Turno* u : {&stazione.back(), &semplice.back()})
            if (!u->riuscito || u->aperture.empty() || !(u->Media() > 0)) return false;
        return true;
    };
    const auto minuti = [&inizio] {
        return std::chrono::duration<double, std::ratio<60>>(Orologio::now() - inizio).count();
    };

    // The turns up to each look, the interval looked at then; on to the next
    // look where it cannot tell, and where neither the most turns nor the
    // most minutes have been reached.
    std::pair<double, double> intervallo{0, 0};
    const char* fermato = nullptr;
    bool riusciti = true;
    size_t guardati = 0;
    for (size_t s = 0; s < sguardi.size() && riusciti; ++s) {
        while (static_cast<int>(stazione.size()) < sguardi[s] && riusciti) {
            // The time runs out only after the first look's turns.
            if (s > 0 && minuti() >= minutiAlPiu) {
                fermato = "the most minutes";
                break;
            }
            riusciti = gira(static_cast<int>(stazione.size()));
        }
        if (!riusciti || !giudicato || stazione.size() == guardati) break;
        guardati = stazione.size();
        intervallo = Intervallo(stazione, semplice, fuori);
        const bool deciso = Deciso(intervallo);
        std::printf("look at %zu turns: ratio %.3f, %.2f%% interval %.4f to %.4f: %s", stazione.size(),
                    Rapporto(stazione, semplice, Tutti(stazione.size())), 100 * (1 - 2 * fuori), intervallo.first,
                    intervallo.second, Giudizio(intervallo));
        if (!deciso && fermato == nullptr && s + 1 < sguardi.size()) std::printf("; on to %d turns", sguardi[s + 1]);
        std::printf("\n");
        std::fflush(stdout);
        if (deciso || fermato != nullptr) break;
        if (s + 1 == sguardi.size()) fermato = "the most turns";
    }

    Misure misure;
    long long nStazione = 0, nSemplice = 0;
    for (const std::vector<Turno>* turni_ : {&stazione, &semplice})
        for (const Turno& t : *turni_) {
            misure.Vero("every page shown as asked, in a station that ran to its end", t.riuscito);
            misure.Quanti("connections through the link", t.connessioni);
            // Held each way, a round trip takes twice the hold at least.
            misure.Vero("a round trip of the station's as slow as the link", t.giro >= 2 * Ms(RITARDO));
            misure.Quanti("bytes through the link to the X server", t.byteAlServer);
            misure.Quanti("bytes through the link from the X server", t.byteDalServer);
            (turni_ == &stazione ? nStazione : nSemplice) += static_cast<long long>(t.aperture.size());
        }
    const auto fatti = static_cast<long long>(stazione.size());
    misure.Quanti("turns run", fatti, turni, turniAlPiu);
    misure.Quanti("opens under ApplicazioneStazione", nStazione, aperture * fatti, aperture * fatti);
    misure.Quanti("opens under QApplication", nSemplice, aperture * fatti, aperture * fatti);
    double sommaStazione = 0, sommaSemplice = 0;
    for (const Turno& t : stazione) sommaStazione += t.Somma();
    for (const Turno& t : semplice) sommaSemplice += t.Somma();
    const double msStazione = nStazione > 0 ? sommaStazione / static_cast<double>(nStazione) : 0.0;
    const double msSemplice = nSemplice > 0 ? sommaSemplice / static_cast<double>(nSemplice) : 0.0;
    const double rapporto = msStazione / msSemplice;
    misure.Valore("ms per open under ApplicazioneStazione", msStazione);
    misure.Valore("ms per open under QApplication", msSemplice);
    misure.Valore("ratio ApplicazioneStazione / QApplication", rapporto);
    std::printf("%-5s %-22s %6lld %10.2f\n", "all", STAZIONE, nStazione, msStazione);
    std::printf("%-5s %-22s %6lld %10.2f\n", "all", SEMPLICE, nSemplice, msSemplice);
    if (!misure.Misurato()) return misure.Esito();
    if (!giudicato) {
        std::printf("ratio %s / %s: %.3f\n", STAZIONE, SEMPLICE, rapporto);
        if (fumo)
            std::printf("target: ratio <= %.2f (not judged on the smoke run's one turn)\n", OBIETTIVO);
        else
            std::printf("target: ratio <= %.2f (not judged on fewer than %d turns)\n", OBIETTIVO, TURNI_PER_GIUDIZIO);
        return misure.Esito();
    }
    misure.Valore("the bottom of the ratio's interval", intervallo.first);
    misure.Valore("the top of the ratio's interval", intervallo.second);
    std::printf("ratio %s / %s: %.3f, %.2f%% interval %.4f to %.4f (bootstrap over the %lld turns; %zu look(s) at "
                "most, a wrong verdict over all of them at most %.0f%% likely)\n",
                STAZIONE, SEMPLICE, rapporto, 100 * (1 - 2 * fuori), intervallo.first, intervallo.second, fatti,
                sguardi.size(), 100 * ERRORE);
    // Met or missed only where the whole interval lies on one side of the
    // target; otherwise this run cannot tell.
    std::printf("target: ratio <= %.2f: %s", OBIETTIVO, Giudizio(intervallo));
    if (!Deciso(intervallo)) {
        std::printf(", stopped at %s\n", fermato ? fermato : "the most turns");
        // How long a run would have to be, at the spread this one measured:
        // one looking as this one looks, and one judged once on its 95%
        // interval (a run whose first look is its last).
        const auto intervallo95 = Intervallo(stazione, semplice, 0.025);
        const std::optional<long long> cosi = TurniNecessari(rapporto, intervallo, stazione.size());
        const std::optional<long long> unaVolta = TurniNecessari(rapporto, intervallo95, stazione.size());
        if (cosi && unaVolta)
            std::printf("at this ratio and spread, the interval would just clear the target at about %lld turns at "
                        "this run's %.2f%%, and at about %lld turns for a run judged once on its 95%% interval "
                        "(%.4f to %.4f over these %lld turns): bench_pagine %d %lld %lld\n",
                        *cosi, 100 * (1 - 2 * fuori), *unaVolta, intervallo95.first, intervallo95.second, fatti,
                        aperture, *unaVolta, *unaVolta);
        else
            std::printf("the ratio is the target: no number of turns tells it apart\n");
    } else {
        std::printf("\n");
    }
    return misure.Esito();
}
