#pragma once
// The value a recipe's diagram takes as measured at the program's start when
// the recipe starts from the measured value: the programmer's "InitValMis",
// loaded with the programmer's settings in the recipe editor and read by
// every diagram of a recipe.
float& ValoreMisuratoIniziale();
