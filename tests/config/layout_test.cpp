// The layout and plant settings loaders.
#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "recipes/impianti_ricette.h"
#include "shell/layout.h"
#include "recipes/frm_programmer.h"
#include "shell/mdi_form.h"
#include "views/form_sinottico.h"

namespace layout_test {
namespace {
namespace {
// Each test writes its own Supervisore.INI into a fresh program folder. The forms it checks are
// shared objects, so values from earlier tests remain unless they are reset.
class Layout : public ::testing::Test {
protected:
    void Ini(const QByteArray& testo) { cartella_.scrivi("Supervisore.INI", testo); }
    CartellaTemp cartella_;
};
}  // namespace

TEST_F(Layout, ImpiantiDellEditorDiRicette) {
    // The menus as the editor starts with them (an earlier test may have named them).
    for (int n = 0; n < 5; ++n) FrmProgrammer().MenuImpianto_(n).Caption = "Impianto " + QString::number(n);
    Ini("");
    CaricaImpianti();
    MostraImpianti();
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(FrmProgrammer().MenuImpianto_(n).Caption, "Impianto " + QString::number(n));
        EXPECT_FALSE(FrmProgrammer().MenuImpianto_(n).Visible);
        // With no PERCORSO key, each plant uses the Ricette folder under the program folder.
        EXPECT_EQ(PercorsoRicette()[static_cast<size_t>(n)], cartella_.percorso() + "/Ricette/");
    }
    // "S" does not enable slot 1, while "yes" enables slot 2. PERCORSO_3 is trimmed, and a blank
    // PERCORSO_4 falls back to the default path.
    Ini("[Impianti]\r\nIMPIANTO_0=SI\r\nIMPIANTO_1=S\r\nIMPIANTO_2=yes\r\nNOME_IMPIANTO_2=Tempra\r\n"
        "PERCORSO_3= D:\\Ricette\\Forno3 \r\nPERCORSO_4=   \r\n");
    CaricaImpianti();
    MostraImpianti();
    EXPECT_TRUE(FrmProgrammer().MenuImpianto_(0).Visible);
    EXPECT_FALSE(FrmProgrammer().MenuImpianto_(1).Visible);
    EXPECT_TRUE(FrmProgrammer().MenuImpianto_(2).Visible);
    EXPECT_EQ(FrmProgrammer().MenuImpianto_(2).Caption, "Tempra");
    EXPECT_EQ(PercorsoRicette()[3], "D:\\Ricette\\Forno3");
    EXPECT_EQ(PercorsoRicette()[4], cartella_.percorso() + "/Ricette/");
}

TEST_F(Layout, OpzioneDiStampa) {
    // A missing key means true; otherwise only "SI", exact in case after trimming, is true. This
    // is stricter than FlagSi, which also accepts "si" and "YES".
    const std::pair<const char*, bool> casi[] = {{"", true},
                                                 {"[Print]\r\nForm=SI\r\n", true},
                                                 {"[Print]\r\nForm= SI \r\n", true},
                                                 {"[Print]\r\nForm=si\r\n", false},
                                                 {"[Print]\r\nForm=YES\r\n", false},
                                                 {"[Print]\r\nForm=NO\r\n", false}};
    for (const auto& [ini, atteso] : casi) {
        Ini(ini);
        LeggiOpzioneStampa();
        EXPECT_EQ(StampaForm(), atteso) << ini;
    }
}

TEST_F(Layout, PannelliDelSinottico) {
    Ini("[Sinottico]\r\nFrame_2.Top=1200.5\r\nFrame_2.Left=300\r\nFrame_2.Color=65280\r\n"
        "Frame_2.BColor=-16777201\r\nFrame_2.FColor=16777215\r\nFrame_5.Left=sinistra\r\n"
        "Frame_P.Color=255\r\nFrame_X.Top=4680\r\nFrame_3.Color=99999999999\r\nFrame_4.Top=-1e39\r\n"
        "Eventi.BColour=12632256\r\n");
    FormSinottico& s = formSinottico();
    s.Frm_Sinottico(0).Top = 500;
    s.Frm_Sinottico(0).BackColor = 123;
    s.Frm_Sinottico(2).BackColor = 777;
    s.Frm_Sinottico(3).Top = 360;
    CaricaLayoutSinottico();
    // Frame_1 has no keys, so its panel is reset to position 0 and black instead of keeping the
    // 500 and 123 set above.
    EXPECT_EQ(s.Frm_Sinottico(0).Top, 0);  // missing: position 0 and black
    EXPECT_EQ(s.Frm_Sinottico(0).BackColor, 0u);
    EXPECT_EQ(s.Lab_Funzione(0).BackColor, 0u);
    EXPECT_EQ(s.Lab_Funzione(0).ForeColor, 0u);
    EXPECT_DOUBLE_EQ(s.Frm_Sinottico(1).Top, 1200.5);
    EXPECT_DOUBLE_EQ(s.Frm_Sinottico(1).Left, 300);
    EXPECT_EQ(s.Frm_Sinottico(1).BackColor, 65280u);
    // BColor and FColor set the label of the panel, not the panel itself.
    EXPECT_EQ(s.Lab_Funzione(1).BackColor, static_cast<quint32>(-16777201));  // negative kept as it is
    EXPECT_EQ(s.Lab_Funzione(1).ForeColor, 16777215u);
    // A colour too large for 32 bits leaves the earlier value 777.
    EXPECT_EQ(s.Frm_Sinottico(2).BackColor, 777u);  // outside 32 bits: unchanged
    // -1e39 does not fit a float, so the preset 360 stays. A text value such as "sinistra" instead
    // gives 0, as the next check shows.
    EXPECT_EQ(s.Frm_Sinottico(3).Top, 360);         // beyond single precision: unchanged
    EXPECT_EQ(s.Frm_Sinottico(4).Left, 0);
    EXPECT_EQ(s.Frm_Sinottico_P(0).BackColor, 255u);
    EXPECT_EQ(s.Frm_Sinottico_P(8).Top, 4680);
    // Eventi.BColour colours both the event list and the shape.
    EXPECT_EQ(s.Lst_Eventi.BackColor, 12632256u);
    EXPECT_EQ(s.Shp_Sinottico.BackColor, 12632256u);
    EXPECT_EQ(s.Lst_Eventi.ForeColor, 0u);
}

TEST_F(Layout, ImmaginiDelSinotticoESfondo) {
    cartella_.scrivi("Immagini/Impianto.bmp", "BM");
    cartella_.scrivi("Allarme.bmp", "BM");
    // Picture paths are relative to the program folder, and a backslash works as the separator.
    Ini("[Sinottico]\r\nIMG.Immagine=Immagini\\Impianto.bmp\r\nIMG.Allarme=Allarme.bmp\r\n"
        "IMG.Top=360\r\nIMG.Left=1200\r\n[Shell]\r\nPicture=manca.bmp\r\n");
    FormSinottico& s = formSinottico();
    mdiForm().Picture = "di progetto";
    CaricaImmaginiSinottico();
    CaricaSfondo();
    EXPECT_EQ(s.Img_Sinottico.Picture, cartella_.percorso("Immagini/Impianto.bmp"));
    // The single IMG.Allarme picture reaches AllarmeS(7) and AllarmeS_P(8) as well.
    EXPECT_EQ(s.AllarmeS(7).Picture, cartella_.percorso("Allarme.bmp"));
    EXPECT_EQ(s.AllarmeS_P(8).Picture, cartella_.percorso("Allarme.bmp"));
    EXPECT_EQ(s.Img_Sinottico.Top, 360);
    EXPECT_EQ(s.Img_Sinottico.Left, 1200);
    // IMG.Left also moves the event list.
    EXPECT_EQ(s.Lst_Eventi.Left, 1200);
    EXPECT_EQ(mdiForm().Picture, "di progetto");  // a missing file changes nothing

    Ini("[Sinottico]\r\nIMG.Immagine=manca.bmp\r\n[Shell]\r\nPicture= Allarme.bmp \r\n");
    CaricaImmaginiSinottico();
    CaricaSfondo();
    // A missing image file keeps the picture loaded before, and the trimmed background name is
    // found.
    EXPECT_EQ(s.Img_Sinottico.Picture, cartella_.percorso("Immagini/Impianto.bmp"));
    EXPECT_EQ(mdiForm().Picture, cartella_.percorso("Allarme.bmp"));
}

TEST_F(Layout, CornicieDegliStrumentiNellEditor) {
    Ini("[Form Programmer]\r\nFrame_8.Top=2400\r\nFrame_8.Left=120\r\n");
    FrmProgrammer().Frm_AltroStrumento(0).Top = 99;
    CaricaLayoutProgrammatore();
    // Frame_8 sets the eighth frame, index 7, while the first frame, with no keys, is reset from
    // 99 to 0.
    EXPECT_EQ(FrmProgrammer().Frm_AltroStrumento(7).Top, 2400);
    EXPECT_EQ(FrmProgrammer().Frm_AltroStrumento(7).Left, 120);
    EXPECT_EQ(FrmProgrammer().Frm_AltroStrumento(0).Top, 0);
}

}  // namespace
}  // namespace layout_test
