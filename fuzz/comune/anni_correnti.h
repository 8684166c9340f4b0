#pragma once
// The current years a two-digit year is read in. The window, the hundred years
// that end twenty years after the current one, lies in one century in its year
// 79 (2079: 2000 to 2099) and reaches into the next from year 80 on (2080: "00"
// is 2100, 2180: "00" is 2200); the years on either side of those turns and of
// a century's own turn, today's, and one whose "00" is a century year that is
// a leap year (2380: 2400).
#include <cstdint>

constexpr int ANNI_CORRENTI[] = {1999, 2026, 2079, 2080, 2081, 2099, 2100, 2101, 2179, 2180, 2380};

// A current year from one byte of an input: 1990 to 2245, across the turns of
// 2000, 2100 and 2200 and the twenty years before each in which the window
// reaches into the next century.
inline int AnnoCorrenteDa(uint8_t b) { return 1990 + b; }
