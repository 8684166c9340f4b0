// The recipe-parameter lists of instruments and programmers.
#include "comune/nomi_casi.h"
#include "config/caricamento_comune.h"
#include "units/caricatori_unita.h"
#include "shell/pulsanti.h"
#include "platform/stringhe.h"
#include "shell/mdi_form.h"
#include "recipes/frm_programmer.h"
#include "recipes/parametri_ricetta.h"

namespace parametri_ricetta_test {
namespace {
namespace {

// Fixture for the recipe-parameter tests. It sets the main window caption because every error box
// is expected as "caption|text", so the error tests below compare against "Supervisore|...".
class ParametriRicetta : public Caricamento {
protected:
    void SetUp() override {
        Caricamento::SetUp();
        mdiForm().setCaption("Supervisore");
    }
};

TEST_F(ParametriRicetta, InstrumentLists) {
    Impianto("impianto.ini");
    ASSERT_TRUE(CaricaParametriRicettaStrumenti());
    // A successful load shows no box.
    EXPECT_TRUE(Mostrati().isEmpty());
    PannelliRicetta& pr = pannelliRicetta();
    // Instrument 1: two parameters; 2 absent; 3 present without "RICETTA".
    EXPECT_EQ(ParRicettaNumero()[1], 2);
    // The count table tells three cases apart: -1 for an instrument that is absent, 0 for one
    // present with no "RICETTA" key, and the parameter count otherwise.
    EXPECT_EQ(ParRicettaNumero()[2], -1);
    EXPECT_EQ(ParRicettaNumero()[3], 0);
    for (int d = 4; d <= 8; ++d) EXPECT_EQ(ParRicettaNumero()[d], -1);
    // The tables are indexed [device][parameter] with parameters from 1. Row 1 is the instrument
    // and row 0 is the programmer.
    EXPECT_EQ(ParRicettaRegistro()[1][1], 100);
    EXPECT_EQ(ParRicettaFcLettura()[1][1], 3);
    EXPECT_EQ(ParRicettaFcScrittura()[1][1], 6);
    EXPECT_EQ(ParRicettaDecimali()[1][1], 1);
    // A read code of -1 is stored as it is and shows in the tooltip as "FC=-1/5".
    EXPECT_EQ(ParRicettaFcLettura()[1][2], -1);
    EXPECT_EQ(ParRicettaFcScrittura()[1][2], 5);
    // Labels count from 0, so label 0 is parameter 1. Its tooltip is built as "FC=read/write;
    // ADDR=register; DEC=decimals", which gives "FC=3/6; ADDR=100; DEC=1" here.
    EXPECT_EQ(pr.LabAltriS1(0).Caption(), "SP1");
    EXPECT_EQ(pr.LabAltriS1(0).ToolTipText, "FC=3/6; ADDR=100; DEC=1");
    EXPECT_EQ(pr.LabAltriS1(1).ToolTipText, "FC=-1/5; ADDR=20; DEC=0");
    EXPECT_EQ(pr.LabAltriS1(1).Caption(), "USCITA");
    EXPECT_EQ(pr.LabAltriS1(1).Tag, "1");
    EXPECT_TRUE(pr.Txt_ValAltriS1(1).Visible);
    // Label 2 is past the count of 2, so it is hidden and tagged "0". Used labels are tagged "1".
    EXPECT_FALSE(pr.LabAltriS1(2).Visible);
    EXPECT_EQ(pr.LabAltriS1(2).Tag, "0");
    // The frame of instrument d sits at index d-1. A present instrument is tagged "1" and keeps
    // its name. An absent one is tagged "-1" and gets an empty caption.
    EXPECT_EQ(FrmProgrammer().Frm_AltroStrumento(0).Caption, "FORNO 1");
    EXPECT_EQ(FrmProgrammer().Frm_AltroStrumento(0).Tag, "1");
    EXPECT_EQ(FrmProgrammer().Frm_AltroStrumento(1).Caption, "");
    EXPECT_EQ(FrmProgrammer().Frm_AltroStrumento(1).Tag, "-1");
    EXPECT_EQ(FrmProgrammer().Frm_AltroStrumento(2).Caption, "TEMPRA");
}

// An instrument marked present but with no name and no "RICETTA" gets the caption "#04", its
// number in two digits, and a count of 0.
TEST_F(ParametriRicetta, ZoneDefaultOfAnInstrument) {
    Impianto("vuoto.ini");
    Imposta("Strumento 4", "PRESENTE", "SI");
    ASSERT_TRUE(CaricaParametriRicettaStrumenti());
    EXPECT_EQ(FrmProgrammer().Frm_AltroStrumento(3).Caption, "#04");
    EXPECT_EQ(ParRicettaNumero()[4], 0);
}

TEST_F(ParametriRicetta, ProgrammerList) {
    Impianto("impianto.ini");
    PannelliRicetta& pr = pannelliRicetta();
    // Programmer parameters go into device row 0 of the shared tables.
    ASSERT_TRUE(CaricaParametriRicettaProgrammatore(1));
    EXPECT_EQ(ParRicettaNumero()[0], 1);
    EXPECT_EQ(ParRicettaRegistro()[0][1], 600);
    EXPECT_TRUE(FrmProgrammer().Frm_AltroProgrammatore.Visible);
    EXPECT_EQ(FrmProgrammer().Frm_AltroProgrammatore.Caption, "PROGRAMMA A");
    EXPECT_EQ(pr.LabAltriP(0).Caption(), "RAMPA");

    // No programmer: the panel is cleared and hidden, device 0 stays as it was.
    ASSERT_TRUE(CaricaParametriRicettaProgrammatore());
    EXPECT_FALSE(FrmProgrammer().Frm_AltroProgrammatore.Visible);
    EXPECT_EQ(FrmProgrammer().Frm_AltroProgrammatore.Tag, "-1");
    EXPECT_FALSE(pr.LabAltriP(0).Visible);
    EXPECT_EQ(ParRicettaNumero()[0], 1);

    // An absent programmer: count -1, panel hidden.
    ASSERT_TRUE(CaricaParametriRicettaProgrammatore(3));
    EXPECT_EQ(ParRicettaNumero()[0], -1);
    EXPECT_FALSE(FrmProgrammer().Frm_AltroProgrammatore.Visible);
    EXPECT_TRUE(Mostrati().isEmpty());
}

// Preparing the editor hides and untags the programmer panel even after a successful load, and
// shows no box.
TEST_F(ParametriRicetta, TheEditorStartsWithoutAProgrammerPanel) {
    Impianto("impianto.ini");
    ASSERT_TRUE(CaricaParametriRicettaProgrammatore(1));
    PreparaEditorRicette();
    EXPECT_FALSE(FrmProgrammer().Frm_AltroProgrammatore.Visible);
    EXPECT_EQ(FrmProgrammer().Frm_AltroProgrammatore.Tag, "-1");
    EXPECT_FALSE(pannelliRicetta().LabAltriP(0).Visible);
    EXPECT_TRUE(Mostrati().isEmpty());
}

// A change of a unit's list and the box it gives.
struct CasoErrore {
    Modifica modifica;
    // When true, the expected box text gets a carriage return and Stringa(636) appended.
    bool soloLettura;
};
// Lets gtest print a failing case by its change alone.
std::ostream& operator<<(std::ostream& os, const CasoErrore& c) { return os << c.modifica; }

class ErroriParametri : public ParametriRicetta, public ::testing::WithParamInterface<CasoErrore> {};

TEST_P(ErroriParametri, InstrumentListsFail) {
    Impianto("impianto.ini");
    const Modifica& m = GetParam().modifica;
    // The change is applied to a copy of the section name with "Programmatore 1" replaced, so the
    // instrument loader reads the same bad line under "Strumento 1".
    Imposta(QString(m.sezione).replace("Programmatore 1", "Strumento 1"), m.chiave, m.valore);
    // The count is preset to 7, outside what the file holds, so the range check at the end catches
    // a count left unbounded.
    ParRicettaNumero()[1] = 7;
    // The splash is shown first so the test can check that a failing load hides it before the box
    // appears.
    FrmSplash().Show();
    EXPECT_FALSE(CaricaParametriRicettaStrumenti());
    EXPECT_FALSE(FrmSplash().Visible());  // the splash is gone before the box
    // Instrument lists fail with Stringa(637). Programmer lists fail with Stringa(635).
    QString testo = Stringa(637);
    if (GetParam().soloLettura) testo += "\r" + Stringa(636);
    EXPECT_EQ(Riquadri(), QStringList({"Supervisore|" + testo}));
    // The count is within the table whatever the failure.
    EXPECT_TRUE(ParRicettaNumero()[1] >= -1 && ParRicettaNumero()[1] <= MAX_PARAMETRI_STRUMENTO);
}

TEST_P(ErroriParametri, ProgrammerListFails) {
    Impianto("impianto.ini");
    const Modifica& m = GetParam().modifica;
    Imposta(m.sezione, m.chiave, m.valore);
    EXPECT_FALSE(CaricaParametriRicettaProgrammatore(1));
    QString testo = Stringa(635);
    if (GetParam().soloLettura) testo += "\r" + Stringa(636);
    EXPECT_EQ(Riquadri(), QStringList({"Supervisore|" + testo}));
    EXPECT_TRUE(ParRicettaNumero()[0] >= -1 && ParRicettaNumero()[0] <= MAX_PARAMETRI_PROGRAMMATORE);
}

// Every case runs in both tests. Only the cases with the codes WR, sr and RR append the second
// string.
INSTANTIATE_TEST_SUITE_P(Righe, ErroriParametri, ::testing::Values(
    CasoErrore{{"Programmatore 1", "Ric_01", "SP1:WR,100,1"}, true},
    CasoErrore{{"Programmatore 1", "Ric_01", "SP1:sr,100,0"}, true},
    CasoErrore{{"Programmatore 1", "Ric_01", "SP1:RR,100"}, true},  // the code is judged first
    CasoErrore{{"Programmatore 1", "Ric_01", "SP1:CR"}, false},     // no comma after the code
    CasoErrore{{"Programmatore 1", "Ric_01", "SP1:BRW,100,1"}, false},
    CasoErrore{{"Programmatore 1", "Ric_01", "SP1:XX,100,1"}, false},
    CasoErrore{{"Programmatore 1", "Ric_01", "SP1: WRW,100,1"}, false},
    CasoErrore{{"Programmatore 1", "Ric_01", "SP1"}, false},
    CasoErrore{{"Programmatore 1", "Ric_01", "SP1:WRW,100"}, false},
    CasoErrore{{"Programmatore 1", "Ric_01", "SP1:WRW,-5,1"}, false},
    CasoErrore{{"Programmatore 1", "Ric_01", "SP1:WRW,100,-1"}, false},
    CasoErrore{{"Programmatore 1", "Ric_01", "SP1:WRW,40000,1"}, false},
    CasoErrore{{"Programmatore 1", "RICETTA", "-1"}, false},
    CasoErrore{{"Programmatore 1", "RICETTA", "99999"}, false},
    CasoErrore{{"Programmatore 1", "RICETTA", "3"}, false}),  // "Ric_03" missing: "0"
    // Named without the section: the instrument lists take the same lines.
    NomiCasi([](const CasoErrore& c) { return std::string(c.modifica.chiave) + "=" + c.modifica.valore; }));

// After one programmer's load, a failed load of the next must not leave the previous programmer's
// values in the rows it was filling.
TEST_F(ParametriRicetta, AFailedProgrammerListKeepsNoRegisterOfTheOneBefore) {
    Impianto("impianto.ini");
    Imposta("Programmatore 1", "RICETTA", "2");
    Imposta("Programmatore 1", "Ric_02", "Tempo:WRW,610,0");
    ASSERT_TRUE(CaricaParametriRicettaProgrammatore(1));
    ASSERT_EQ(ParRicettaRegistro()[0][2], 610);
    // The next programmer's second line is bad: its rows hold nothing of programmer 1.
    Imposta("Programmatore 2", "RICETTA", "2");
    Imposta("Programmatore 2", "Ric_01", "Rampa:WRW,700,1");
    Imposta("Programmatore 2", "Ric_02", "Tempo:XX,710,0");
    EXPECT_FALSE(CaricaParametriRicettaProgrammatore(2));
    // Row 1 of programmer 2 was stored before row 2 failed.
    EXPECT_EQ(ParRicettaRegistro()[0][1], 700);
    // The bad row is reset, with its write code at -1 and its register no longer 610.
    EXPECT_EQ(ParRicettaFcScrittura()[0][2], -1);
    EXPECT_NE(ParRicettaRegistro()[0][2], 610);
}

// The instrument limit is 10 and the programmer limit is 40: counts of 11 and 41 fail, and 10 and
// 40 load.
TEST_F(ParametriRicetta, CountsAboveTheTableAreRefusedBeforeTheyAreStored) {
    Impianto("impianto.ini");
    Imposta("Strumento 1", "RICETTA", "11");
    ParRicettaNumero()[1] = 2;
    EXPECT_FALSE(CaricaParametriRicettaStrumenti());
    // A refused instrument count leaves the earlier value of 2 in place.
    EXPECT_EQ(ParRicettaNumero()[1], 2);
    Imposta("Programmatore 1", "RICETTA", "41");
    EXPECT_FALSE(CaricaParametriRicettaProgrammatore(1));
    // For the programmer the test checks only that the count stays within the table.
    EXPECT_LE(ParRicettaNumero()[0], MAX_PARAMETRI_PROGRAMMATORE);
    // The limits themselves load.
    Imposta("Strumento 1", "RICETTA", "10");
    Imposta("Programmatore 1", "RICETTA", "40");
    for (int p = 1; p <= 40; ++p) {
        // The keys are zero-padded to two digits, so p=5 gives "Ric_05".
        const QString chiave = QString("Ric_%1").arg(p, 2, 10, QChar('0'));
        // Only the first 10 keys go to the instrument, which matches its limit.
        if (p <= 10) Imposta("Strumento 1", chiave, "A:WW,1,0");
        Imposta("Programmatore 1", chiave, "A:RRW,1,2");
    }
    EXPECT_TRUE(CaricaParametriRicettaStrumenti());
    EXPECT_EQ(ParRicettaNumero()[1], 10);
    EXPECT_TRUE(CaricaParametriRicettaProgrammatore(1));
    EXPECT_EQ(ParRicettaNumero()[0], 40);
    // Label 39 is parameter 40. Its line "A:RRW,1,2" shows as read code 4, write code 6, register
    // 1 and 2 decimals.
    EXPECT_EQ(pannelliRicetta().LabAltriP(39).ToolTipText, "FC=4/6; ADDR=1; DEC=2");
}

}  // namespace

}  // namespace
}  // namespace parametri_ricetta_test
