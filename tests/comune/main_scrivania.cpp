// Desktop test programs run their windows on a real X display, as an
// operator's desktop does: focus, window activation and the sub-windows'
// states behave there as they do for the operator, not as on the offscreen
// platform. Each run starts a virtual X server of its own (Xvfb, no window
// manager, no other client), so nothing another program shows takes the
// focus, and stops it at the end; the listing of the tests needs no display.
// The screen is 1024 x 768 pixels, the size the station's pages are drawn for.
#include <QApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "comune/main_test.h"
#include "platform/finestre/applicazione.h"

namespace {
// How long the server may take to start on a loaded machine.
constexpr int AVVIO_SERVER_MS = 60000;

class ServerX {
public:
    // Starts Xvfb and waits for the display number it writes once it takes
    // connections; empty on failure, with the reason in errore().
    std::string Avvia() {
        int tubo[2];
        if (pipe2(tubo, O_CLOEXEC) != 0) return Errore("pipe");
        pid_ = fork();
        if (pid_ < 0) return Errore("fork");
        if (pid_ == 0) {
            // The server writes its display on the pipe's write end, kept open across exec.
            const int fd = dup(tubo[1]);
            const std::string numero = std::to_string(fd);
            const int nullo = open("/dev/null", O_WRONLY);
            if (nullo >= 0) {
                dup2(nullo, STDOUT_FILENO);
                dup2(nullo, STDERR_FILENO);
            }
            execlp("Xvfb", "Xvfb", "-displayfd", numero.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(tubo[1]);
        std::string letto;
        char c = 0;
        pollfd p{tubo[0], POLLIN, 0};
        while (poll(&p, 1, AVVIO_SERVER_MS) > 0) {
            const ssize_t n = read(tubo[0], &c, 1);
            if (n <= 0 || c == '\n') break;
            letto += c;
        }
        close(tubo[0]);
        if (letto.empty()) {
            Ferma();
            errore_ = "Xvfb did not start (is the xvfb package installed?)";
            return {};
        }
        return ":" + letto;
    }
    void Ferma() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int stato = 0;
        while (waitpid(pid_, &stato, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    ~ServerX() { Ferma(); }
    const std::string& errore() const { return errore_; }

private:
    std::string Errore(const char* chiamata) {
        errore_ = std::string(chiamata) + ": " + std::strerror(errno);
        return {};
    }
    pid_t pid_ = -1;
    std::string errore_;
};

bool SoloElenco(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    if (SoloElenco(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return EseguiTest(argc, argv, [](int& c, char** v) { return std::make_unique<ApplicazioneStazione>(c, v); });
    }
    ServerX server;
    const std::string display = server.Avvia();
    if (display.empty()) {
        std::fprintf(stderr, "No X display for the desktop tests: %s\n", server.errore().c_str());
        return 1;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(display));
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The application is gone when EseguiTest returns, before the server stops.
    return EseguiTest(argc, argv, [](int& c, char** v) { return std::make_unique<ApplicazioneStazione>(c, v); });
}
