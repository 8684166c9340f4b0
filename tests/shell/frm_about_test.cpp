// The About box: its version line and the main window locked while it shows.
#include <gtest/gtest.h>

#include "shell/frm_about.h"
#include "shell/mdi_form.h"
#include "shell/principale.h"

namespace frm_about_test {
namespace {

TEST(FrmAbout, VersioneMaggioreMinoreERevisioneAccostate) {
    const struct {
        int maggiore, minore, revisione;
        const char* atteso;
    } casi[] = {{2, 4, 7, "Versione 2.47"}, {1, 12, 0, "Versione 1.120"}, {3, 0, 0, "Versione 3.00"}};
    for (const auto& c : casi) EXPECT_EQ(TestoVersione(c.maggiore, c.minore, c.revisione), c.atteso);
}

// Shown, the main window takes no input; closed, it takes input again and the
// box is only hidden: a second opening loads nothing again.
TEST(FrmAbout, LaFinestraPrincipaleAttendeLaChiusura) {
    Frm_About& about = frmAbout();
    MDI_Form& mdi = mdiForm();
    for (int volta = 0; volta < 2; ++volta) {
        MostraAbout();
        EXPECT_TRUE(about.Visible());
        EXPECT_FALSE(mdi.Abilitata);
        ASSERT_TRUE(about.Chiudi);
        about.lblVersion.setCaption("marcata");  // a reload would overwrite it
        about.Chiudi();
        EXPECT_FALSE(about.Visible());
        EXPECT_TRUE(mdi.Abilitata);
    }
    EXPECT_EQ(about.lblVersion.Caption(), "marcata");
}

}  // namespace
}  // namespace frm_about_test
