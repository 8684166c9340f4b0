// Desktop test programs run their windows on a real X display, as an
// operator's desktop does: focus, window activation and the sub-windows'
// states behave there as they do for the operator, not as on the offscreen
// platform. Each run starts a virtual X server of its own (Xvfb, no window
// manager, no other client), so nothing another program shows takes the
// focus, and stops it at the end; the listing of the tests needs no display.
// The screen is 1024 x 768 pixels, the size the station's pages are drawn for.
// Built with LIBFAKETIME (the library's path), the server runs with it
// loaded, its clock put ahead at the tests' word (comune/orologio_x_avanti.h).
#include <QApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "comune/main_test.h"
#include "platform/finestre/applicazione.h"

#ifdef LIBFAKETIME
#include "comune/orologio_x_avanti.h"
#endif

namespace {
// How long the server may take to start on a loaded machine.
constexpr int AVVIO_SERVER_MS = 60000;

class ServerX {
public:
    // Starts Xvfb, with the variables of `ambiente` ("NAME=value") added to
    // the program's own or in their place, those named alone ("NAME") taken
    // away, and waits for the display number it writes once it takes
    // connections; empty on failure, with the reason in errore().
    std::string Avvia(const std::vector<std::string>& ambiente) {
        // Made before the fork: the child only execs.
        std::vector<std::string> variabili;
        for (const std::string& a : ambiente)
            if (a.find('=') != std::string::npos) variabili.push_back(a);
        for (char** v = environ; *v; ++v) {
            const std::string variabile = *v;
            const std::string nome = variabile.substr(0, variabile.find('='));
            bool sostituita = false;
            for (const std::string& a : ambiente) sostituita = sostituita || a.substr(0, a.find('=')) == nome;
            if (!sostituita) variabili.push_back(variabile);
        }
        std::vector<char*> envp;
        for (std::string& v : variabili) envp.push_back(v.data());
        envp.push_back(nullptr);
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
            const char* argomenti[] = {"Xvfb", "-displayfd", numero.c_str(), "-screen", "0", "1024x768x24",
                                       "-nolisten", "tcp", "-noreset", nullptr};
            execvpe("Xvfb", const_cast<char* const*>(argomenti), envp.data());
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

#ifdef LIBFAKETIME
// How far ahead of the machine's clocks the X server's stand: libfaketime,
// loaded in the server, reads it from a file of the program's own temporary
// folder ("+<days>d") at every reading of a clock (FAKETIME_NO_CACHE), so
// what is written there holds from the server's next reading on. The file is
// written anew and put in the place of the old one at once: the server never
// reads half of it.
class OrologioAvanti {
public:
    // The folder and the file (no days ahead); false on failure.
    bool Prepara() {
        const char* tmp = std::getenv("TMPDIR");
        std::string modello = std::string(tmp && *tmp ? tmp : "/tmp") + "/orologio-x-XXXXXX";
        if (!mkdtemp(modello.data())) return false;
        cartella_ = modello;
        return Scrivi();
    }
    // The server's variables: libfaketime loaded before the C library, the
    // file, no cache; no FAKETIME, which would stand before the file.
    std::vector<std::string> Ambiente() const {
        const char* prima = std::getenv("LD_PRELOAD");
        return {std::string("LD_PRELOAD=") + LIBFAKETIME + (prima && *prima ? std::string(":") + prima : ""),
                "FAKETIME_TIMESTAMP_FILE=" + File(), "FAKETIME_NO_CACHE=1", "FAKETIME"};
    }
    bool Avanti(int giorni) {
        giorni_ += giorni;
        return Scrivi();
    }
    ~OrologioAvanti() {
        if (cartella_.empty()) return;
        unlink(File().c_str());
        unlink((File() + ".nuovo").c_str());
        rmdir(cartella_.c_str());
    }

private:
    std::string File() const { return cartella_ + "/orologio"; }
    bool Scrivi() const {
        const std::string nuovo = File() + ".nuovo";
        std::FILE* f = std::fopen(nuovo.c_str(), "w");
        if (!f) return false;
        const bool scritto = std::fprintf(f, "+%dd\n", giorni_) > 0;
        return std::fclose(f) == 0 && scritto && std::rename(nuovo.c_str(), File().c_str()) == 0;
    }
    std::string cartella_;
    int giorni_ = 0;
};

OrologioAvanti* orologio = nullptr;
#endif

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
    std::vector<std::string> ambiente;
#ifdef LIBFAKETIME
    // Its folder goes once the server has stopped.
    OrologioAvanti avanti;
    if (!avanti.Prepara()) {
        std::fprintf(stderr, "No file for the X server's clock: %s\n", std::strerror(errno));
        return 1;
    }
    orologio = &avanti;
    ambiente = avanti.Ambiente();
#endif
    ServerX server;
    const std::string display = server.Avvia(ambiente);
    if (display.empty()) {
        std::fprintf(stderr, "No X display for the desktop tests: %s\n", server.errore().c_str());
        return 1;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(display));
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The application is gone when EseguiTest returns, before the server stops.
    return EseguiTest(argc, argv, [](int& c, char** v) { return std::make_unique<ApplicazioneStazione>(c, v); });
}

#ifdef LIBFAKETIME
bool AvantiOrologioX(int giorni) { return orologio && orologio->Avanti(giorni); }
#endif
