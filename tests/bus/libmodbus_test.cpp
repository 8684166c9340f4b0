// Reads and writes against libmodbus's slave: an independent implementation
// checks our frames and CRC, and we decode its replies.
#include "banco_bus.h"

namespace libmodbus_test {
namespace {

class ControLibmodbus : public BancoBus {
protected:
    void SetUp() override {
        Avvia("slave_libmodbus",
              "h 120 50\n"
              "h 200 32768\n"   // 80 00
              "h 201 65535\n"   // FF FF
              "h 202 32767\n"   // 7F FF
              "h 65535 4660\n"  // the last register
              "i 7 1234\n"
              "c 3 1\n"
              "d 4 1\n",
              {"--slave", "17"});
    }
};

TEST_F(ControLibmodbus, LettureDiOgniCodice) {
    struct Caso {
        int fc, registro;
        double atteso;
    };
    const Caso casi[] = {
        {3, 120, 50}, {3, 200, -32768}, {3, 201, -1}, {3, 202, 32767}, {3, 203, 0},
        {3, 65535, 4660}, {3, -1, 4660},  // -1 goes out as FFFF
        {4, 7, 1234}, {1, 3, 1}, {1, 2, 0}, {2, 4, 1}, {2, 5, 0},
    };
    for (const Caso& c : casi) {
        const ValoreLetto v = LeggiParametro(c.fc, c.registro, 17);
        EXPECT_FALSE(v.eTesto);
        EXPECT_EQ(v.numero, c.atteso) << "fc " << c.fc << " registro " << c.registro;
    }
}

TEST_F(ControLibmodbus, ScrittureConEco) {
    // Coil on with -256 (FF00), off with 0.
    EXPECT_EQ(ScriviParametro(5, 9, -256, 17), -256);
    EXPECT_EQ(LeggiParametro(1, 9, 17).numero, 1);
    EXPECT_EQ(ScriviParametro(5, 9, 0, 17), 0);
    EXPECT_EQ(LeggiParametro(1, 9, 17).numero, 0);
    // 65280 is the same word as -256 and echoes as -256.
    EXPECT_EQ(ScriviParametro(6, 300, 65280, 17), -256);
    EXPECT_EQ(ScriviParametro(6, 301, -1, 17), -1);
    EXPECT_EQ(LeggiParametro(3, 301, 17).numero, -1);
    EXPECT_EQ(ScriviParametro(6, 302, 1500, 17), 1500);
    EXPECT_EQ(LeggiParametro(3, 302, 17).numero, 1500);
}

TEST_F(ControLibmodbus, IdentificazioneEStati) {
    EXPECT_EQ(LeggiCodice120(17), 50);
    ASSERT_EQ(ScriviParametro(6, 89, 2, 17), 2);
    const ValoreLetto v = LeggiParametro(-3, 89, 17);
    ASSERT_TRUE(v.eTesto);
    EXPECT_EQ(v.testo, "Run");
}

// Another slave's address gets no reply from it: the read fails. (libmodbus
// then takes the next frame on the line for that slave's reply, as a slave on a
// multi-drop line does, so this test ends here.)
TEST_F(ControLibmodbus, AltroIndirizzoNonRisponde) {
    AttesaBreve(2);
    EXPECT_EQ(LeggiParametro(3, 120, 18).numero, 99999);
}

}  // namespace
}  // namespace libmodbus_test
