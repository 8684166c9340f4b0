#pragma once
#include <QString>

// The program's title (its product name), used as the title of its own boxes.
inline QString TitoloProgramma() { return QStringLiteral("Brevant Tolvek"); }

// The program's version: major, minor and revision.
inline constexpr int VERSIONE_MAGGIORE = 1;
inline constexpr int VERSIONE_MINORE = 0;
inline constexpr int VERSIONE_REVISIONE = 0;
