#pragma once
#include <QString>

// The program's title (its product name), used as the title of its own boxes.
inline QString TitoloProgramma() { return QStringLiteral("Brevant Tolvek"); }
