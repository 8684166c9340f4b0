#include "settings/tasto_remoto.h"

#include "config/ini.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "platform/stringhe.h"
#include "settings/impostazioni_seriale.h"
#include "settings/strumenti.h"

void ImpostaMantieniRemoto(int attivo) {
    Strumenti& st = strumenti();
    const bool acceso = attivo == -1;
    // Changing the box runs its handler, which calls back here with the same
    // state: that inner call finds the box already set and ends the chain.
    if (acceso && st.Chk_MantieniRemoto1.Value() == 0) st.Chk_MantieniRemoto1.setValue(1);
    if (!acceso && st.Chk_MantieniRemoto1.Value() != 0) st.Chk_MantieniRemoto1.setValue(0);
    st.ApplicaCaptionTastoRemoto(Stringa(acceso ? 2559 : 2560));
    if (!StatoEsecuzione().CaricamentoImpostazioni) ScriviIni("Seriale 1", "Remoto", acceso ? "SI" : "NO");
}

void ImpostaTastoRemoto() {
    Strumenti& st = strumenti();
    const bool mostra = MostraTastoRemoto();
    st.Chk_TastoRemLoc.setValue(mostra ? 1 : 0);
    st.ApplicaVisibilitaTastoRemoto(mostra);
    if (!StatoEsecuzione().CaricamentoImpostazioni) ScriviIni("Seriale 1", "Tasto Remoto 1", mostra ? "SI" : "NO");
}

std::optional<QString> ChiediPasswordTastoRemoto() {
    return dialoghi().Input(Stringa(2569), Stringa(2570), QString(), true);
}
