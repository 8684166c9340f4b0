#pragma once
// Every benchmark takes "--smoke" as its first argument: the same measure on
// small sizes, a run of seconds, which checks that the benchmark still
// measures. The argument is taken out, so the others keep their places.
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstring>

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
