// The models' colours as the views show them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "platform/finestre/colori.h"

namespace colori_test {
namespace {

TEST(Colori, FissiESistema) {
    const QPalette p = QApplication::palette();
    EXPECT_EQ(ColoreModello(0x0000FF), QColor(255, 0, 0));        // red in the lowest byte
    EXPECT_EQ(ColoreModello(0xC0FFC0), QColor(192, 255, 192));
    EXPECT_EQ(ColoreModello(0x80000005), p.color(QPalette::Base));        // window background
    EXPECT_EQ(ColoreModello(0x80000012), p.color(QPalette::ButtonText));  // button text
    EXPECT_EQ(ColoreModello(0x8000000F), p.color(QPalette::Button));      // button face
    EXPECT_EQ(ColoreModello(0x800000FF), p.color(QPalette::Window));      // no such index: the window's colour
}

TEST(Colori, QuindiciTwipAlPixel) {
    EXPECT_EQ(DaTwip(14295), 953);
    EXPECT_EQ(DaTwip(840), 56);
    EXPECT_EQ(InTwip(56), 840);
}

}  // namespace
}  // namespace colori_test
