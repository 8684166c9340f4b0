#pragma once
// Whether the station plays its audio messages ([SUONI] "UsaSuoni").

bool& SuoniAbilitati();
