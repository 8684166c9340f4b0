// The control-like members of the window models.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/controlli.h"

TEST(Matrice, UnIndiceNegativoEUnErroreNonUnaScritturaFuoriMemoria) {
    Matrice<Etichetta> m;
    m(2).setCaption("terza");
    EXPECT_EQ(m.Count(), 3);
    EXPECT_THROW(m(-1), std::out_of_range);
    EXPECT_EQ(m.Count(), 3);
    EXPECT_EQ(m(2).Caption(), "terza");
}
