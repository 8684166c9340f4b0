#pragma once
// The recipe printout's profile on paper: the graph's own paint routine in
// the printed look.

// Registers the printed profile (the segments in use, red, width 3) with the printout.
void InstallaStampaRicetta();
