// The synoptic view's values copied into the progress view.
#include <gtest/gtest.h>

#include "views/form_progressivo.h"
#include "views/form_sinottico.h"

TEST(SinotticoInProgressivo, IProgrammatoriDaUnoATreAlleLoroEtichette) {
    FormSinottico& si = formSinottico();
    FormProgressivo& pr = formProgressivo();
    si.PV_P(0).setCaption("850,0");
    si.SP_P(2).setCaption("900,0");
    si.Seg_P(1).setCaption("3");
    si.PV_P(3).setCaption("1,0");  // programmer 4: no copy
    EXPECT_EQ(pr.PV_P(0).Caption(), "850,0");
    EXPECT_EQ(pr.SP_P(2).Caption(), "900,0");
    EXPECT_EQ(pr.Seg_P(1).Caption(), "3");
    EXPECT_EQ(pr.PV_P.Count(), 3);
}

TEST(SinotticoInProgressivo, GliStrumentiAlloSlotDellaLoroZona) {
    FormSinottico& si = formSinottico();
    FormProgressivo& pr = formProgressivo();
    si.Lab_Funzione(0).Tag = "2";
    si.Lab_Funzione(1).Tag = "";
    si.Lab_Funzione(2).Tag = "9";  // no such slot
    si.Lab_Funzione(3).Tag = "8";
    si.Lab_Funzione(4).Tag = "x";
    si.PV(0).setCaption("10");
    si.SP(0).setCaption("11");
    si.PV(1).setCaption("12");
    si.PV(2).setCaption("13");
    si.SP(3).setCaption("----");
    si.PV(4).setCaption("14");
    QStringList pv, sp;
    for (int s = 0; s < pr.PVPr.Count(); ++s) {
        pv << pr.PVPr(s).Caption();
        sp << pr.SPPr(s).Caption();
    }
    EXPECT_EQ(pv, (QStringList{"", "10", "", "", "", "", "", ""}));
    EXPECT_EQ(sp, (QStringList{"", "11", "", "", "", "", "", "----"}));
}
