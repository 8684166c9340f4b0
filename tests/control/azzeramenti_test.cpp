// The recovery of the units that the reading cycle took out of control.
#include <gtest/gtest.h>

#include "control/azzeramenti.h"
#include "cycle/contatori.h"
#include "settings/strumenti.h"

TEST(RipristinaUnita, SpuntaLeUnitaRimosseEPulisceILoroSegni) {
    Strumenti& st = strumenti();
    auto& c = ContatoriComunicazione();
    c.RimossoAutomaticoStrumento[2] = -1;
    c.RimossoAutomaticoProgrammatore[0] = -1;
    c.RimossoAutomaticoProgrammatore[4] = -1;
    st.Chk_Programmatore(4).setValue(1);  // ticked meanwhile by the operator: only loses its mark
    std::vector<bool> inRipristino;
    st.Chk_Strumenti(2).Click = [&] { inRipristino.push_back(InRipristino()); };
    st.Chk_Programmatore(0).Click = [&] { inRipristino.push_back(InRipristino()); };
    RipristinaUnita();
    EXPECT_EQ(st.Chk_Strumenti(2).Value(), 1);
    EXPECT_EQ(st.Chk_Programmatore(0).Value(), 1);
    EXPECT_EQ(st.Chk_Strumenti(0).Value(), 0);  // never removed: stays out
    EXPECT_EQ(c.RimossoAutomaticoStrumento[2], 0);
    EXPECT_EQ(c.RimossoAutomaticoProgrammatore[0], 0);
    EXPECT_EQ(c.RimossoAutomaticoProgrammatore[4], 0);
    EXPECT_EQ(inRipristino, (std::vector<bool>{true, true}));  // programmers first, then instruments
    EXPECT_FALSE(InRipristino());
}
