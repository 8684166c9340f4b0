#pragma once
// The progress polling of the reading pass: after every due row read from the
// bus, programmers 1 to 3 (units 90 to 92) are asked for their active program,
// state, segment, remaining time and segment type, which go to the progress
// view of their plant. Programmers 4 to 9 have no plant frame and are never
// asked.

// The step the reading pass runs as AggiornaProgressivo: one round over
// programmers 1, 2 and 3; yields twice for every programmer
// polled and once for every one that is not.
void AggiornaProgressivoProgrammatori();

// Hands the round to the reading pass, and the recipe listing, reading and
// program activation to the progress view's selection frame (start-up).
void CollegaProgressivo();
