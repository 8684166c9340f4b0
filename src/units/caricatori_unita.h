#pragma once
// The programmer reset that the programmer loader runs first.

// Puts every programmer back in the not-configured state; always true.
bool AzzeraProgrammatori();
