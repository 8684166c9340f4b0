#include "views/frm_allarmi.h"

#include "config/ini.h"
#include "control/stato.h"
#include "settings/impostazioni_seriale.h"

Frm_Allarmi::Frm_Allarmi(QObject* genitore) : ModelloFinestra(genitore) {
    Lst_Allarmi.Dimensiona(7);
    LabAllarmi.Dimensiona(7);
    Lst_Bit.Dimensiona(5);
    Lab_Prefissi.Dimensiona(6);
    // Every column of a table stays on the clicked row.
    for (int c = 0; c < 7; ++c)
        Lst_Allarmi(c).Click = [this, c] {
            for (int k = 0; k < 7; ++k)
                if (k != c) Lst_Allarmi(k).setListIndex(Lst_Allarmi(c).ListIndex());
        };
    for (int c = 0; c < 5; ++c)
        Lst_Bit(c).Click = [this, c] {
            for (int k = 0; k < 5; ++k)
                if (k != c) Lst_Bit(k).setListIndex(Lst_Bit(c).ListIndex());
        };
    Chk_Suoni.Click = [this] {
        if (StatoEsecuzione.CaricamentoImpostazioni) return;
        SuoniAbilitati = Chk_Suoni.Value() == 1;
        ScriviIni("SUONI", "UsaSuoni", SuoniAbilitati ? "SI" : "NO");
    };
}

Frm_Allarmi& frmAllarmi() {
    static Frm_Allarmi* f = new Frm_Allarmi();
    return *f;
}
