#include "views/frm_allarmi.h"
#include "platform/stazione.h"

#include "config/ini.h"
#include "control/stato.h"
#include "settings/impostazioni_seriale.h"
#include "settings/scambio.h"

Frm_Allarmi::Frm_Allarmi(QObject* genitore) : ModelloFinestra(genitore) {
    Lst_Allarmi.Dimensiona(7);
    LabAllarmi.Dimensiona(7);
    Lst_Bit.Dimensiona(5);
    Lab_Prefissi.Dimensiona(6);
    // Every column of a table stays on the clicked row.
    AllineaColonne(Lst_Allarmi);
    AllineaColonne(Lst_Bit);
    Chk_Suoni.Click = [this] {
        if (StatoEsecuzione().CaricamentoImpostazioni) return;
        SuoniAbilitati() = Chk_Suoni.Value() == 1;
        ScriviIni("SUONI", "UsaSuoni", SuoniAbilitati() ? "SI" : "NO");
    };
}

Frm_Allarmi& frmAllarmi() { return stazione().Parte<Frm_Allarmi>(); }
