// Frames, CRC, value coding and the settings of the bus layer.
#include <QByteArray>

#include <termios.h>
#include <fcntl.h>
#include <unistd.h>

#include "banco_bus.h"
#include "platform/seriale.h"

namespace trame_test {
namespace {
namespace {

std::string Esa(const Richiesta& r) {
    return QByteArray(reinterpret_cast<const char*>(r.data()), 8).toHex(' ').toUpper().toStdString();
}

}  // namespace

TEST(Trame, RichiesteDiEsempio) {
    EXPECT_EQ(Esa(CreaRichiesta(1, 3, {0x00, 0x78, 0x00, 0x01})), "01 03 00 78 00 01 04 13");
    EXPECT_EQ(Esa(CreaRichiesta(1, 5, {0x00, 0x00, 0xFF, 0x00})), "01 05 00 00 FF 00 8C 3A");
    const char* cifre = "123456789";
    EXPECT_EQ(CRC16(reinterpret_cast<const uint8_t*>(cifre), 9), 0x4B37);
}

// Known CRCs of Modbus frames (low byte first on the line), and of every byte
// value in both orders, so that each step of the computation is met; a frame
// followed by its CRC checks to 0.
TEST(Trame, CrcNoti) {
    const struct {
        QByteArray dati;
        uint16_t crc;
    } casi[] = {
        {QByteArray::fromHex("01030000000A"), 0xCDC5}, {QByteArray::fromHex("1103006B0003"), 0x8776},
        {QByteArray::fromHex("010600010003"), 0x0B98}, {QByteArray::fromHex("010400000001"), 0xCA31},
        {QByteArray::fromHex("F7031389000A"), 0x3504}, {QByteArray("123456789"), 0x4B37},
        {QByteArray(), 0xFFFF},
    };
    for (const auto& c : casi) {
        const auto* b = reinterpret_cast<const uint8_t*>(c.dati.constData());
        EXPECT_EQ(CRC16(b, static_cast<size_t>(c.dati.size())), c.crc) << c.dati.toHex().toStdString();
        QByteArray trama = c.dati;
        trama.append(static_cast<char>(c.crc & 0xFF)).append(static_cast<char>(c.crc >> 8));
        EXPECT_EQ(CRC16(reinterpret_cast<const uint8_t*>(trama.constData()), static_cast<size_t>(trama.size())), 0)
            << c.dati.toHex().toStdString();
    }
    uint8_t tutti[256], rovesci[256];
    for (int i = 0; i < 256; ++i) {
        tutti[i] = static_cast<uint8_t>(i);
        rovesci[i] = static_cast<uint8_t>(255 - i);
    }
    EXPECT_EQ(CRC16(tutti, 256), 0xDE6C);
    EXPECT_EQ(CRC16(rovesci, 256), 0x8A2C);
}

TEST(Trame, DecodificaECodifica) {
    struct Caso {
        uint8_t alto, basso;
        double valore;
    };
    for (const Caso& c : {Caso{0x80, 0x00, -32768}, Caso{0xFF, 0xFF, -1}, Caso{0x7F, 0xFF, 32767}, Caso{0x00, 0x00, 0},
                          Caso{0x01, 0x02, 258}}) {
        EXPECT_EQ(DecodificaRegistro(c.basso, c.alto), c.valore);
        uint8_t alto = 0, basso = 0;
        CodificaValore(c.valore, alto, basso);
        EXPECT_EQ(alto, c.alto);
        EXPECT_EQ(basso, c.basso);
    }
    // -256 and 65280 are the same word: the coil-on command.
    for (double v : {-256.0, 65280.0}) {
        uint8_t alto = 0, basso = 0;
        CodificaValore(v, alto, basso);
        EXPECT_EQ(alto, 0xFF);
        EXPECT_EQ(basso, 0x00);
    }
}

TEST(Trame, VerificaRisposta) {
    const Richiesta r = CreaRichiesta(1, 3, {0, 0x78, 0, 1});
    auto& risposta = ComunicazioneMBus().RispostaComunicazione;
    risposta.assign(r.begin(), r.end());
    EXPECT_TRUE(VerificaRisposta(8));
    risposta.push_back(0x55);  // stray bytes after the frame do not matter
    EXPECT_TRUE(VerificaRisposta(8));
    risposta[7] ^= 1;
    EXPECT_FALSE(VerificaRisposta(8));
    risposta.resize(5);
    EXPECT_FALSE(VerificaRisposta(8));  // shorter than asked
}

TEST(ImpostazioniBus, TentativiETimeOut) {
    InizializzaComunicazione();
    EXPECT_EQ(ComunicazioneMBus().TentativiComunicazione, 5);
    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 0.3f);
    EXPECT_TRUE(ImpostaTimeOut(10000));
    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 10.0f);
    EXPECT_FALSE(ImpostaTimeOut(10001));
    EXPECT_FALSE(ImpostaTimeOut(-1));
    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 10.0f);
    EXPECT_TRUE(ImpostaTimeOut(0));
    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 0.0f);
    EXPECT_TRUE(ImpostaTentativi(2));
    EXPECT_FALSE(ImpostaTentativi(0));
    EXPECT_EQ(ComunicazioneMBus().TentativiComunicazione, 2);
    InizializzaComunicazione();
}

TEST(ImpostazioniBus, TestiDiPortaEImpostazioni) {
    ASSERT_TRUE(ImpostaPorta("7", "9600,N,8,1"));
    EXPECT_EQ(NomePorta(), "COM7");
    ASSERT_TRUE(ImpostaPorta(" 12 ", "19200,e,8,1"));
    EXPECT_EQ(NomePorta(), "COM12");
    EXPECT_EQ(LeggiImpostazioniPorta(), "19200,e,8,1");
    ASSERT_TRUE(ImpostaPorta("107", "9600,N,8,1"));
    EXPECT_EQ(NomePorta(), "COM107");  // the whole number, never its last two digits

    // Refused texts change nothing.
    for (const char* porta : {"COM7", "x7", "0", "256", "", "7.5", "-3"})
        EXPECT_FALSE(ImpostaPorta(porta, "4800,O,7,2")) << porta;
    for (const char* linea : {"9600,X,8,1", "9600,N,9,1", "9600,N,8,3", "0,N,8,1", "9600,N,8", "abc,N,8,1", ""})
        EXPECT_FALSE(ImpostaPorta("3", linea)) << linea;
    EXPECT_EQ(NomePorta(), "COM107");
    EXPECT_EQ(LeggiImpostazioniPorta(), "9600,N,8,1");
    ImpostaPorta("1", "9600,N,8,1");
}

TEST(ImpostazioniBus, PortaSenzaDispositivo) {
    setenv("SUPERVISORE_COM9", "/nonexistent/tty", 1);
    ASSERT_TRUE(ImpostaPorta("9", "9600,N,8,1"));
    EXPECT_FALSE(ApriPorta(true));
    EXPECT_FALSE(Seriale1().PortOpen());
    // A file that is no terminal is refused as well.
    setenv("SUPERVISORE_COM9", "/dev/null", 1);
    EXPECT_FALSE(ApriPorta(true));
    unsetenv("SUPERVISORE_COM9");
    EXPECT_EQ(PortaSeriale::Dispositivo(9), "/dev/ttyS8");
    ImpostaPorta("1", "9600,N,8,1");
}

// On a closed port every exchange answers False after the full time-out.
TEST(ImpostazioniBus, PortaChiusaAttendeIlTimeOut) {
    ApriPorta(false);
    ImpostaTimeOut(100);
    const auto inizio = OrologioMonotono::now();
    EXPECT_FALSE(InviaRicevi(7, CreaRichiesta(1, 3, {0, 0x78, 0, 1})));
    EXPECT_GE(OrologioMonotono::now() - inizio, std::chrono::milliseconds(100));
    ImpostaTentativi(2);
    EXPECT_EQ(LeggiParametro(3, 120, 1).numero, 99999);
    InizializzaComunicazione();
}

class ImpostazioniLineaSuPty : public BancoBus {};

// The line settings reach the terminal, also while the port is open; a bad
// text leaves the open port as it was. (A pseudo-terminal drops PARENB, so the
// parity shows in PARODD and CMSPAR only.)
TEST_F(ImpostazioniLineaSuPty, ApplicateAlTerminale) {
    Avvia("impianto_simulato", "unita 1 ero-regolatore\n");
    struct Caso {
        const char* testo;
        tcflag_t attesi, assenti;
        speed_t velocita;
    };
    const Caso casi[] = {
        {"9600,N,8,1", CS8, PARODD | CMSPAR | CSTOPB, B9600},
        {"19200,E,7,2", CS7 | CSTOPB, PARODD | CMSPAR, B19200},
        {"4800,O,8,1", CS8 | PARODD, CMSPAR | CSTOPB, B4800},
        {"2400,M,8,1", CMSPAR | PARODD, 0, B2400},
        {"38400,S,8,1", CMSPAR, PARODD, B38400},
    };
    // The station holds its port exclusively: the test's own view of the
    // terminal is opened while the port is closed.
    ASSERT_TRUE(ApriPorta(false));
    const int fd = ::open(peer.NomeStazione().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(ApriPorta(true));
    for (const Caso& c : casi) {
        ASSERT_TRUE(ImpostaPorta("1", c.testo)) << c.testo;
        EXPECT_TRUE(Seriale1().PortOpen());
        termios t{};
        ASSERT_EQ(tcgetattr(fd, &t), 0);
        EXPECT_EQ(t.c_cflag & c.attesi, c.attesi) << c.testo;
        EXPECT_EQ(t.c_cflag & c.assenti, 0u) << c.testo;
        EXPECT_EQ(cfgetospeed(&t), c.velocita) << c.testo;
    }
    EXPECT_FALSE(ImpostaPorta("1", "9600,Q,8,1"));
    EXPECT_TRUE(Seriale1().PortOpen());
    EXPECT_EQ(LeggiImpostazioniPorta(), "38400,S,8,1");
    ::close(fd);
    EXPECT_EQ(LeggiParametro(3, 121, 1).numero, 1012);
}

}  // namespace
}  // namespace trame_test
