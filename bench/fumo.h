#pragma once
// Every benchmark takes "--smoke" as its first argument: the same measure on
// small sizes, a run of seconds, which checks that the benchmark still
// measures. The argument is taken out, so the others keep their places.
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
