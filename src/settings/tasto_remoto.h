#pragma once
// The keep-remote option and the Local/Remote key of the main window.
#include <QString>

#include <optional>

// Sets the keep-remote option: only -1 is on. Writes [Seriale 1] "Remoto"
// unless the settings are being loaded.
void ImpostaMantieniRemoto(int attivo);
// Shows or hides the key by MostraTastoRemoto; writes [Seriale 1] "Tasto Remoto 1"
// unless the settings are being loaded.
void ImpostaTastoRemoto();
// The key's password prompt: a masked input from the first character typed.
// Nothing when cancelled.
std::optional<QString> ChiediPasswordTastoRemoto();
