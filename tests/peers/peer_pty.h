#pragma once
// Starts a Modbus peer on a pseudo-terminal pair made here: the peer gets the
// master side (its descriptor number after --fd), the station opens the slave
// side by name (NomeStazione, to put into SUPERVISORE_COMn). The slave side is
// also held open here, so the line never hangs up while the station closes and
// reopens its port. Commands go to the peer's stdin, one line each, and the
// peer answers its data lines followed by "ok" (or "errore ...").
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

class PeerPty {
public:
    PeerPty() = default;
    PeerPty(const PeerPty&) = delete;
    PeerPty& operator=(const PeerPty&) = delete;
    ~PeerPty() { Ferma(); }

    // Starts the program with "--fd <master>" and the arguments given, and
    // waits for its "pronto". False (with Errore() set) when anything fails.
    bool Avvia(const std::string& programma, const std::vector<std::string>& argomenti) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return Fallito("posix_openpt");
        const char* nome = ptsname(master_);
        if (!nome) return Fallito("ptsname");
        nomeStazione_ = nome;
        custode_ = ::open(nome, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (custode_ < 0) return Fallito("open slave");
        int versoPeer[2], daPeer[2];
        if (pipe2(versoPeer, O_CLOEXEC) != 0 || pipe2(daPeer, O_CLOEXEC) != 0) return Fallito("pipe");
        std::vector<std::string> tutti{programma, "--fd", std::to_string(master_)};
        tutti.insert(tutti.end(), argomenti.begin(), argomenti.end());
        std::vector<char*> argv;
        for (auto& a : tutti) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ < 0) return Fallito("fork");
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(versoPeer[0], 0);
            dup2(daPeer[1], 1);
            execv(programma.c_str(), argv.data());
            _exit(127);
        }
        ::close(versoPeer[0]);
        ::close(daPeer[1]);
        ::close(master_);  // the peer holds it
        master_ = -1;
        scrivi_ = versoPeer[1];
        leggi_ = daPeer[0];
        std::string riga;
        if (!LeggiRiga(riga) || riga != "pronto") return Fallito("the peer did not start: " + riga);
        return true;
    }

    const std::string& NomeStazione() const { return nomeStazione_; }
    const std::string& Errore() const { return errore_; }

    // Sends one command line; the data lines it answered go to `righe`.
    bool Comando(const std::string& comando, std::vector<std::string>* righe = nullptr) {
        const std::string riga = comando + "\n";
        if (scrivi_ < 0 || ::write(scrivi_, riga.data(), riga.size()) != static_cast<ssize_t>(riga.size()))
            return Fallito("write to the peer");
        for (std::string r; LeggiRiga(r);) {
            if (r == "ok") return true;
            if (r.rfind("errore", 0) == 0) return Fallito(comando + ": " + r);
            if (righe) righe->push_back(r);
        }
        return Fallito(comando + ": no answer");
    }

    void Ferma() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        for (int* f : {&scrivi_, &leggi_, &custode_, &master_})
            if (*f >= 0) {
                ::close(*f);
                *f = -1;
            }
    }

private:
    bool Fallito(const std::string& cosa) {
        errore_ = cosa + (errno ? std::string(" (") + std::strerror(errno) + ")" : std::string());
        return false;
    }

    // A line from the peer, waiting at most 20 s (a stuck peer fails the test, never hangs it).
    bool LeggiRiga(std::string& riga) {
        for (;;) {
            const auto fine = letto_.find('\n');
            if (fine != std::string::npos) {
                riga = letto_.substr(0, fine);
                letto_.erase(0, fine + 1);
                return true;
            }
            pollfd p{leggi_, POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) return false;
            char b[4096];
            const ssize_t n = ::read(leggi_, b, sizeof b);
            if (n <= 0) return false;
            letto_.append(b, static_cast<size_t>(n));
        }
    }

    int master_ = -1;
    int custode_ = -1;
    int scrivi_ = -1;
    int leggi_ = -1;
    pid_t pid_ = -1;
    std::string nomeStazione_;
    std::string letto_;
    std::string errore_;
};
