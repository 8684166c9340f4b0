#pragma once
// A bus that nobody answers: port 1 of the station opened on a pseudo-terminal
// whose other side is held here, so that a test sees every byte the station
// sends (none, where no traffic is expected) and every request times out.
#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include "bus/comunicazione.h"

class LineaMuta {
public:
    LineaMuta() {
        lato_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (lato_ < 0 || grantpt(lato_) != 0 || unlockpt(lato_) != 0) return;
        const char* nome = ptsname(lato_);
        if (!nome) return;
        // Held open, so the line never hangs up while the station reopens it.
        custode_ = ::open(nome, O_RDWR | O_NOCTTY | O_CLOEXEC);
        setenv("SUPERVISORE_COM1", nome, 1);
        aperta_ = custode_ >= 0 && ImpostaPorta("1", "9600,N,8,1") && ApriPorta(true);
        ImpostaTimeOut(20);
        ImpostaTentativi(1);
    }
    ~LineaMuta() {
        ApriPorta(false);
        unsetenv("SUPERVISORE_COM1");
        if (custode_ >= 0) ::close(custode_);
        if (lato_ >= 0) ::close(lato_);
    }
    LineaMuta(const LineaMuta&) = delete;
    LineaMuta& operator=(const LineaMuta&) = delete;

    bool Aperta() const { return aperta_; }
    // The bytes the station sent since the last call.
    QByteArray Inviati() {
        QByteArray tutti;
        char b[256];
        for (ssize_t n; (n = ::read(lato_, b, sizeof b)) > 0;) tutti.append(b, n);
        return tutti;
    }

private:
    int lato_ = -1;
    int custode_ = -1;
    bool aperta_ = false;
};
