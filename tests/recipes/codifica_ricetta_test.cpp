// The recipe registers both ways: each register's conversion of the editor's
// text on a station of either number format (the rounding rule of each, the
// forms refused), the decoders of values read back, their agreement (every
// text the encoder takes decodes to itself), and the whole recipe encoded from
// the editor.
#include <QLocale>

#include <gtest/gtest.h>

#include <functional>

#include "comune/main_test.h"
#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "platform/dialoghi.h"
#include "platform/stringhe.h"
#include "recipes/codifica_ricetta.h"
#include "recipes/parametri_ricetta.h"
#include "ricetta_prova.h"
#include "run/stato.h"

namespace codifica_ricetta_test {
namespace {
namespace {

// A single converter call, with its register label for failure messages, the input text, whether
// it must succeed, and the value it must give. The value is checked only when ok is true.
struct CasoRegistro {
    const char* registro;
    std::function<bool(const QString&, int32_t&)> converti;
    const char* testo;
    bool ok;
    int32_t valore;
};

// Binds the number of decimals d so that the set point converters share the two-argument signature
// of the others.
std::function<bool(const QString&, int32_t&)> ConDecimali(bool (*f)(const QString&, int, int32_t&), int d) {
    return [f, d](const QString& t, int32_t& v) { return f(t, d, v); };
}

}  // namespace

TEST(CodificaRicetta, EachRegisterConvertsTheDigitsAsTyped) {
    const auto r618 = ConDecimali(RegistroSetPointIniziale, 1);
    const auto r623 = ConDecimali(RegistroSetPointFinale, 1);
    const auto r623d2 = ConDecimali(RegistroSetPointFinale, 2);
    const auto r703 = ConDecimali(RegistroSetPointSegmento, 1);
    const auto r703d2 = ConDecimali(RegistroSetPointSegmento, 2);
    // Both use RegistroGruppo, with an upper limit of 5 for the PID group and 10 for tracking. So
    // "6" is refused for 706 and "10" is taken for 707.
    const auto pid = [](const QString& t, int32_t& v) { return RegistroGruppo(t, 5, v); };
    const auto trk = [](const QString& t, int32_t& v) { return RegistroGruppo(t, 10, v); };
    // Worked cases: with one decimal, "7.35" is 73.5 and halves to the even 74, "12.25" gives 122,
    // and "-0.05" gives 0. For 622 and 623, "-2.55" is -25.5 and goes down to -26. For 704,
    // "546:07" is 546·60+7=32767, and one more second overflows.
    const CasoRegistro casi[] = {
        // 618: nearest, halves to even; 32767 is the measured value, never a typed one.
        {"618", r618, "7.35", true, 74},      {"618", r618, "12.25", true, 122},   {"618", r618, "-0.05", true, 0},
        {"618", r618, "3276.7", false, 0},    {"618", r618, "7.3.5", false, 0},     {"618", r618, "", false, 0},
        {"618", r618, "12x", false, 0},
        // 622 and 623: the whole number below, also below zero.
        {"622", RegistroUscitaFinale, "4.5", true, 45}, {"622", RegistroUscitaFinale, "4.59", true, 45},
        {"622", RegistroUscitaFinale, "-0.01", true, -1}, {"623", r623, "12.34", true, 123},
        {"623", r623d2, "2.3", true, 230},    {"623", r623, "-2.55", true, -26},   {"623", r623, "3276.8", false, 0},
        {"623", r623, "-3276.8", false, 0},
        // 703: whole products only.
        {"703", r703, "12.3", true, 123},     {"703", r703, "12.30", true, 123},   {"703", r703, "12.34", false, 0},
        {"703", r703d2, "0.07", true, 7},     {"703", r703d2, "4.35", true, 435},  {"703", r703, "3276.8", false, 0},
        // 706 and 707: whole numbers in range, an empty box 0.
        {"706", pid, "", true, 0},            {"706", pid, "5", true, 5},          {"706", pid, "6", false, 0},
        {"707", trk, "10", true, 10},         {"707", trk, "2.5", false, 0},       {"707", trk, "-1", false, 0},
        // 704 and the timer times: the decoder's own form only.
        {"704", RegistroDurata, "120:00", true, 7200}, {"704", RegistroDurata, "00:00", true, 0},
        {"704", RegistroDurata, "99:59", true, 5999},  {"704", RegistroDurata, "546:07", true, 32767},
        {"704", RegistroDurata, "546:08", false, 0},   {"704", RegistroDurata, "2:15", false, 0},
        {"704", RegistroDurata, "02:5", false, 0},     {"704", RegistroDurata, "00:75", false, 0},
        {"704", RegistroDurata, "0100:00", false, 0},  {"704", RegistroDurata, "", false, 0},
        // 705: a plain whole number.
        {"705", RegistroGradiente, "50", true, 50},    {"705", RegistroGradiente, "-3", true, -3},
        {"705", RegistroGradiente, "050", false, 0},   {"705", RegistroGradiente, "1.5", false, 0},
        {"705", RegistroGradiente, "40000", false, 0},
        // A decimal comma is read on every station; no grouping on any.
        {"618", r618, "7,35", true, 74},      {"622", RegistroUscitaFinale, "-0,01", true, -1},
        {"623", r623, "-2,55", true, -26},    {"703", r703, "12,3", true, 123},    {"703", r703, "12,34", false, 0},
        {"703", r703, "1.000,5", false, 0},   {"703", r703, "1,000.5", false, 0},  {"618", r618, "7,3,5", false, 0},
        {"707", trk, "2,5", false, 0},
    };
    // The same table must hold on an Italian and a US station, so neither the decimal separator
    // nor grouping may depend on the system locale.
    for (const QLocale& stazione : {QLocale(QLocale::Italian, QLocale::Italy), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        LocaleDelTest(stazione);
        for (const auto& c : casi) {
            // A sentinel value, so a conversion that reports success without writing v fails the
            // value check.
            int32_t v = 777;
            EXPECT_EQ(c.converti(c.testo, v), c.ok) << c.registro << " " << c.testo << " " << stazione.name().toStdString();
            if (c.ok) {
                EXPECT_EQ(v, c.valore) << c.registro << " " << c.testo << " " << stazione.name().toStdString();
            }
        }
    }
}

TEST(CodificaRicetta, DecodersGiveWhatTheEncoderTakesBack) {
    LocaleDelTest(QLocale(QLocale::English, QLocale::UnitedStates));
    // Minutes keep at least two digits and may grow past 99 (6000 s gives "100:00"), which is the
    // form RegistroDurata takes back.
    EXPECT_EQ(TestoDurata(90), "01:30");
    EXPECT_EQ(TestoDurata(330), "05:30");
    EXPECT_EQ(TestoDurata(6000), "100:00");
    // 32767 and -32768 decode to an empty box, the form of a timer time that is not set.
    EXPECT_EQ(TestoTimer(32767), "");
    EXPECT_EQ(TestoTimer(-32768), "");
    EXPECT_EQ(TestoGradiente(50), "50");
    // TestoSetPoint divides by 10 to the power d, so 123 with one decimal gives "12.3" and 7 with
    // two gives "0.07".
    EXPECT_EQ(TestoSetPoint(123, 1), "12.3");
    EXPECT_EQ(TestoSetPoint(-5, 1), "-0.5");
    EXPECT_EQ(TestoSetPoint(7, 2), "0.07");
    EXPECT_EQ(TestoSetPoint(-1200, 0), "-1200");
    EXPECT_EQ(TestoUscita(45), "4.5");
    // Every value decodes to a text that encodes back to it.
    for (int32_t v : {0, 1, 59, 60, 599, 6000, 32767}) {
        int32_t indietro = -1;
        EXPECT_TRUE(RegistroDurata(TestoDurata(v), indietro) && indietro == v) << v;
        EXPECT_TRUE(RegistroGradiente(TestoGradiente(v), indietro) && indietro == v) << v;
    }
    // Both 16-bit extremes round-trip at every decimal count from 0 to 3.
    for (int32_t v : {-32768, -5, 0, 7, 123, 32767})
        for (int d = 0; d <= 3; ++d) {
            int32_t indietro = -1;
            EXPECT_TRUE(RegistroSetPointSegmento(TestoSetPoint(v, d), d, indietro) && indietro == v) << v << " " << d;
        }

    int indice = -9;
    std::optional<int> gruppo;
    int trk = -9;
    bool acceso = false;
    // In the repetitions register, 32767 maps to list index 101 and -32768 to -1. Any other
    // negative value is refused.
    EXPECT_TRUE(RipetizioniDaRegistro(32767, indice) && indice == 101);
    EXPECT_TRUE(RipetizioniDaRegistro(-32768, indice) && indice == -1);
    EXPECT_FALSE(RipetizioniDaRegistro(-5, indice));
    EXPECT_TRUE(SceltaDaRegistro(2, indice) && indice == 2);
    EXPECT_FALSE(SceltaDaRegistro(-2, indice));
    // The second argument is the number of options, so value 2 is valid only when there are at
    // least 3.
    EXPECT_TRUE(OpzioneDaRegistro(2, 3, indice) && indice == 2);
    EXPECT_FALSE(OpzioneDaRegistro(2, 2, indice));
    // -32768 means no PID group, given as an empty optional. Groups above 5 are refused, which
    // matches the limit used by the encoder.
    EXPECT_TRUE(PidDaRegistro(-32768, gruppo) && !gruppo);
    EXPECT_TRUE(PidDaRegistro(5, gruppo) && gruppo == 5);
    EXPECT_FALSE(PidDaRegistro(6, gruppo));
    EXPECT_TRUE(InseguimentoDaRegistro(10, trk) && trk == 10);
    EXPECT_FALSE(InseguimentoDaRegistro(-1, trk));
    EXPECT_TRUE(EventoDaRegistro(1, acceso) && acceso);
    EXPECT_FALSE(EventoDaRegistro(2, acceso));
    // The editor's separator: Italian set points read back with a comma, and are taken again.
    LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(TestoSetPoint(123, 1), "12,3");
    int32_t indietro = 0;
    EXPECT_TRUE(RegistroSetPointSegmento("12,3", 1, indietro) && indietro == 123);
}

namespace {

class RicettaEditor : public ::testing::Test {
protected:
    // Supervisore.INI must be written before Carica, which loads the editor from it.
    void SetUp() override {
        ImpostaLingua(Lingua::Inglese);
        auto d = std::make_unique<DialoghiScriptati>();
        ImpostaDialoghi(std::move(d));
        LivelloUtente() = 30;
        cartella.scrivi("Supervisore.INI", INI_RICETTA);
        FrmProgrammer().Carica();
    }
    CartellaTemp cartella;
};

}  // namespace

// The program block in its groups, the timer event up to its first time not
// set, each segment's registers, the parameters of the programmer and of the
// plant's own instruments only.
TEST_F(RicettaEditor, EncodesTheWholeRecipe) {
    // Two segments, each given as set point, duration, PID, tracking and ticked events, stored as
    // program 7. Durations are in time form, so each segment's time goes to register 704.
    ApriRicettaProva({{"100.0", "01:30", "2", "", {1}}, {"100.0", "00:45", "", "3", {}}}, 7);
    // "7.35" encodes to 618 = 74, by the halves-to-even rule.
    SetPointInizialeProva("7.35");
    frmProgrammer& f = FrmProgrammer();
    f.Cmb_Controllo.setListIndex(1);
    // "2.39" encodes to 623 = 23, since 623 takes the whole number below.
    f.Lab_SetPointFinale.setCaption("2.39");
    f.Cmb_PID_Finale.setListIndex(3);
    // Index 101 encodes to 619 = 32767, the inverse of RipetizioniDaRegistro.
    f.Cmb_Ripetizioni.setListIndex(101);
    ParametroProva(0, 1, 300, 3, 6, 1);
    ParametroProva(0, 2, 7, 1, 5, 0);
    ParametroProva(1, 1, 200, 3, 6, 0);
    ParametroProva(2, 1, 200, 3, 6, 0);
    // "12.25" becomes 122 (122.5 halved to even). The "1" on the next line goes to the coil
    // parameter set up above and is written as 0xFF00, which is -256 as a 16-bit signed value,
    // with 1 expected on read-back.
    pannelliRicetta().Txt_ValAltriP(0).setText("12.25");
    pannelliRicetta().Txt_ValAltriP(1).setText("1");
    pannelliRicetta().Txt_ValAltriS1(0).setText("5");
    // This junk is in a box of instrument 2, whose Tag names another plant. Encoding plant 1 skips
    // it, so it cannot cause a refusal.
    pannelliRicetta().Txt_ValAltriS2(0).setText("junk");
    f.Frm_AltroStrumento(0).Tag = "1";
    f.Frm_AltroStrumento(1).Tag = "2";

    RicettaCodificata r;
    QString motivo;
    ASSERT_TRUE(CodificaRicetta(f, pannelliRicetta(), 1, true, r, &motivo)) << motivo.toStdString();
    EXPECT_EQ(r.numeroProgramma, 7);
    EXPECT_EQ(r.segmenti, 2);
    // Flattens a group to register and value pairs, so groups compare as a whole.
    const auto valori = [](const std::vector<ScritturaRegistro>& g) {
        std::vector<std::pair<int, int32_t>> v;
        for (const auto& s : g) v.emplace_back(s.registro, s.valore);
        return v;
    };
    using V = std::vector<std::pair<int, int32_t>>;
    EXPECT_EQ(valori(r.gruppi[0]), (V{{602, 0}}));
    EXPECT_EQ(valori(r.gruppi[1]), (V{{603, 0}}));
    // Events 1, 2, 3 and 10 have boxes; 1 and 3 are ticked.
    EXPECT_EQ(valori(r.gruppi[2]), (V{{604, 1}, {605, 0}, {606, 1}, {608, 0}}));
    EXPECT_TRUE(r.gruppi[2].front().ancheAssente);
    EXPECT_EQ(valori(r.gruppi[3]), (V{{618, 74}}));
    EXPECT_EQ(valori(r.gruppi[4]), (V{{619, 32767}}));
    EXPECT_EQ(valori(r.gruppi[5]), (V{{620, 0}}));
    EXPECT_EQ(valori(r.gruppi[6]), (V{{621, 1}}));
    EXPECT_TRUE(r.gruppi[7].empty());
    EXPECT_EQ(valori(r.gruppi[8]), (V{{623, 23}}));
    EXPECT_EQ(valori(r.gruppi[9]), (V{{624, 3}}));
    ASSERT_EQ(r.timer.size(), 1u);
    EXPECT_EQ(r.timer[0].evento, 2);
    // Event 2's times end at the first one not set, which is written as 32767, the value
    // TestoTimer shows as empty.
    EXPECT_EQ(r.timer[0].tempi, (std::vector<int32_t>{30, 60, 32767}));

    ASSERT_EQ(r.righe.size(), 2u);
    // "100.0" gives 1000, "01:30" gives 90 seconds in 704, and PID "2" gives 2.
    EXPECT_EQ(r.righe[0].setPoint, 1000);
    EXPECT_EQ(r.righe[0].registroTempo, 704);
    EXPECT_EQ(r.righe[0].tempo, 90);
    EXPECT_EQ(r.righe[0].pid, 2);
    EXPECT_EQ(r.righe[0].inseguimento, 0);
    EXPECT_EQ(valori(r.righe[0].eventi), (V{{708, 1}}));
    // The second segment's empty PID box encodes as 0, and its tracking "3" as 3.
    EXPECT_EQ(r.righe[1].pid, 0);
    EXPECT_EQ(r.righe[1].inseguimento, 3);
    EXPECT_EQ(valori(r.righe[1].eventi), (V{{708, 0}}));

    ASSERT_EQ(r.parametriProgrammatore.size(), 2u);
    EXPECT_EQ(r.parametriProgrammatore[0].valore, 122);
    EXPECT_EQ(r.parametriProgrammatore[1].valore, -256);
    EXPECT_EQ(r.parametriProgrammatore[1].riletto, 1);
    EXPECT_EQ(r.parametriStrumenti[1].size(), 1u);
    // Only instrument 1, tagged with plant 1, contributes a parameter, namely the "5" of its first
    // box.
    EXPECT_TRUE(r.parametriStrumenti[2].empty());  // another plant's boxes are not read
}

namespace {

struct CasoRifiuto {
    const char* nome;
    std::function<void()> modifica;
};
std::ostream& operator<<(std::ostream& os, const CasoRifiuto& c) { return os << c.nome; }

class RifiutiRicetta : public RicettaEditor, public ::testing::WithParamInterface<CasoRifiuto> {};

}  // namespace

// What the send or the check would refuse stops the encoding.
TEST_P(RifiutiRicetta, RefusesBeforeAnyTraffic) {
    // The unmodified recipe must encode first, so each case's single change is shown to be the
    // only cause of the refusal.
    ApriRicettaProva({{"100.0", "01:30", "2", "", {1}}, {"200.0", "00:45", "", "3", {}}});
    ParametroProva(0, 1, 300, 3, 6, 1);
    pannelliRicetta().Txt_ValAltriP(0).setText("12.5");
    RicettaCodificata r;
    QString motivo;
    ASSERT_TRUE(CodificaRicetta(FrmProgrammer(), pannelliRicetta(), 1, true, r, &motivo)) << motivo.toStdString();
    GetParam().modifica();
    // The reason pointer is omitted here, so the encoder must also work without one.
    EXPECT_FALSE(CodificaRicetta(FrmProgrammer(), pannelliRicetta(), 1, true, r));
}

INSTANTIATE_TEST_SUITE_P(
    Editor, RifiutiRicetta,
    ::testing::Values(
        CasoRifiuto{"set point vuoto", [] { FrmProgrammer().txtSP(1).setText(""); }},
        CasoRifiuto{"troppi decimali", [] { FrmProgrammer().txtSP(1).setText("200.05"); }},
        CasoRifiuto{"durata vuota", [] { FrmProgrammer().txtTime(0).setText(""); }},
        CasoRifiuto{"durata a una cifra", [] { FrmProgrammer().txtTime(0).setText("1:30"); }},
        CasoRifiuto{"gradiente in un programma a tempi", [] { FrmProgrammer().txtTime(0).setText("50"); }},
        CasoRifiuto{"pid fuori scala", [] { FrmProgrammer().txtPID(0).setText("6"); }},
        CasoRifiuto{"tempo dopo uno non impostato", [] { FrmProgrammer().Txt_EvTimer(4)(2).setText("02:00"); }},
        CasoRifiuto{"tempo in forma diversa", [] { FrmProgrammer().Txt_EvTimer(1)(2).setText("0:30"); }},
        CasoRifiuto{"set point iniziale non numerico", [] { SetPointInizialeProva("7x5"); }},
        CasoRifiuto{"nessun numero di programma", [] { FrmProgrammer().Cmb_NumeroPrg.setListIndex(-1); }},
        CasoRifiuto{"parametro non numerico", [] { pannelliRicetta().Txt_ValAltriP(0).setText("1x"); }},
        CasoRifiuto{"parametro oltre 16 bit", [] { pannelliRicetta().Txt_ValAltriP(0).setText("3276.8"); }},
        CasoRifiuto{"parametro senza codice di scrittura", [] { ParRicettaFcScrittura()[0][1] = -1; }},
        CasoRifiuto{"bobina diversa da 0 e 1",
                    [] {
                        // Gives the parameter the same setup as the coil parameter in
                        // EncodesTheWholeRecipe. A coil only takes 0 or 1, so "-256", even though
                        // it is the encoded form of 1, is refused as typed text.
                        ParametroProva(0, 1, 7, 1, 5, 0);
                        pannelliRicetta().Txt_ValAltriP(0).setText("-256");
                    }}),
    NomiCasi());

}  // namespace
}  // namespace codifica_ricetta_test
