#pragma once
// Every benchmark takes "--smoke" as its first argument: the same measure on
// small sizes, a run of seconds, which checks that the benchmark still
// measures. The argument is taken out, so the others keep their places.
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

inline bool ModoFumo(int& argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--smoke") != 0) return false;
    for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
    --argc;
    argv[argc] = nullptr;
    return true;
}

// Windows draw offscreen when no platform is chosen, so that a benchmark of
// window code runs without a display.
inline void SchermoFuoriSchermo() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The station's runtime folder, where it keeps the lock of its one running
// copy, in a folder of the benchmark's own for as long as this lives: a
// benchmark that starts the station leaves nothing in the system's temporary
// folder. Made before the station, so that it goes after it.
class CartellaRuntime {
public:
    CartellaRuntime() { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path())); }

private:
    QTemporaryDir dir_;
};

// The figures a benchmark prints are the same whatever the machine's
// language: called once the application (which takes the C library's locale
// from the environment) is made, the printed numbers keep "." as the decimal
// point. The station's own code converts numbers without the C locale.
inline void NumeriStampatiConIlPunto() { std::setlocale(LC_NUMERIC, "C"); }

// What a benchmark measured, checked before it exits: a run that measured
// nothing (no request, no item, no time, a ratio that is not a number) or
// the wrong thing (a pass short of the requests its rows ask, a chart drawn
// without its tracks, a file opened more often than once) says what is
// missing and exits non-zero, its smoke run included, so that the test
// command stops at a benchmark that no longer measures what it says. Counts
// are taken from what the measured work left (the plant's recorded
// exchanges, the lines in the list, the pixels drawn), not from the loop that
// asked for it.
class Misure {
public:
    // How many of what was measured: at least `almeno`, at most `alPiu`.
    void Quanti(const char* cosa, long long n, long long almeno = 1,
                long long alPiu = std::numeric_limits<long long>::max()) {
        if (n < almeno || n > alPiu) Manca(cosa, static_cast<double>(n));
    }
    // A time or a ratio: a number above zero.
    void Valore(const char* cosa, double v) {
        if (!(std::isfinite(v) && v > 0)) Manca(cosa, v);
    }
    // A condition the measured work must have left true.
    void Vero(const char* cosa, bool v) {
        if (!v) Manca(cosa, 0);
    }
    bool Misurato() const { return mancano_ == 0; }
    // The exit status: 0, or 1 after the count of what was not measured.
    int Esito() const {
        std::fflush(stdout);
        if (mancano_ > 0)
            std::fprintf(stderr, "measured nothing or the wrong thing: %d figure(s) missing\n", mancano_);
        return mancano_ > 0 ? 1 : 0;
    }

private:
    void Manca(const char* cosa, double v) {
        std::fflush(stdout);
        std::fprintf(stderr, "not measured: %s (%g)\n", cosa, v);
        ++mancano_;
    }
    int mancano_ = 0;
};
