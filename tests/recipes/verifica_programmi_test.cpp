// The recipe status scan and the free segments on the simulated programmer:
// the rows, the bar's run, "Annulla" taken at the reads' yields, a reply
// missing mid-scan, and the panels the editor shows after each outcome.
#include "banco_ricette.h"
#include "comune/nomi_casi.h"
#include "bus/parametri.h"
#include "platform/pompa.h"
#include "recipes/verifica_programmi.h"

namespace verifica_programmi_test {
namespace {
namespace {

class Scansione : public BancoRicette {
protected:
    void SetUp() override {
        AvviaRicette("programmi=3,12:12 memoria=50", "");
        // Program 20 answers a count no program can hold; program 7 is the one selected.
        Comando("guasto 1 trama fc=3 reg=601 da=20 volte=1 hex=0103028000");
        ASSERT_TRUE(ImpostaRemoto(1));
        ASSERT_EQ(ScriviParametro(6, 600, 7, 1), 7);
        ASSERT_TRUE(RilasciaRemoto(1));
        Traffico();
        frmProgrammer& f = FrmProgrammer();
        f.Lab_MonitorPL.Change = [this, &f] { percentuali << f.Lab_MonitorPL.Caption(); };
        ImpostaPompa([this] {
            if (AlCedimento) AlCedimento(FrmProgrammer().Lst_VerificaProgrammi(0).ListCount());
        });
    }
    void TearDown() override {
        ImpostaPompa({});
        BancoRicette::TearDown();
    }
    // The percent texts from the first programs' to the end.
    QStringList Corsa(int programmi) const {
        QStringList c{"0 %"};
        for (int v = 1; v <= programmi + 4; ++v) c << QString::number(v) + " %";
        c << "100 %";
        return c;
    }
    static QStringList Righe(int i) {
        QStringList r;
        for (const QString& v : FrmProgrammer().Lst_VerificaProgrammi(i).Voci()) r << v;
        return r;
    }

    QStringList percentuali;
    std::function<void(int righe)> AlCedimento;  // at each yield, with the rows listed so far
};

TEST_F(Scansione, CompleteScanListsEveryPlaceAndRestoresTheSelection) {
    dialoghi->risposte = {"Si"};
    frmProgrammer& f = FrmProgrammer();
    f.LetturaAnnullata = true;  // a click left over from before: a new scan clears it
    ASSERT_TRUE(VerificaProgrammi(1));
    const QStringList stati = Righe(1);
    ASSERT_EQ(stati.size(), 90);
    EXPECT_EQ(Righe(0).first(), "1");
    EXPECT_EQ(Righe(0).last(), "90");
    EXPECT_EQ(stati[0], "Available");
    EXPECT_EQ(stati[2], "1 Segment");
    EXPECT_EQ(stati[11], "12 Segments");
    EXPECT_EQ(stati[19], "N/D");  // a count no program can hold: taken, not free
    EXPECT_EQ(f.Lab_PRSegDisp(0).Caption(), "87");
    EXPECT_EQ(f.Lab_PRSegDisp(1).Caption(), "37");
    EXPECT_EQ(percentuali, Corsa(90));
    EXPECT_EQ(Leggi("h", 1, 600), "7");
    EXPECT_EQ(Leggi("c", 1, 0), "0");
    EXPECT_EQ(Ultimo().testo, Stringa(1862) + "\r" + StringaCon(1863, "87") + "\r" + Stringa(1864));
    EXPECT_EQ(Ultimo().stile, Msg::SiNo | Msg::Informazione);
    // Yes: the result panel, the tabs hidden until its Ok.
    EXPECT_TRUE(f.Frm_VerificaProgrammi.Visible);
    EXPECT_FALSE(f.SSTab1.Visible);
    EXPECT_FALSE(f.Frm_MonitorLettura.Visible);
    EXPECT_FALSE(f.Cmd_AnnullaLettura.Visible);
    f.Cmd_OK_VerificaProgrammi_Click();
    EXPECT_TRUE(f.SSTab1.Visible);
    EXPECT_FALSE(f.Frm_VerificaProgrammi.Visible);
}

TEST_F(Scansione, AnnullaDuringProgram40StopsAfterItsRow) {
    frmProgrammer& f = FrmProgrammer();
    bool visibileDurante = false;
    AlCedimento = [&](int righe) {
        visibileDurante = visibileDurante || (f.Cmd_AnnullaLettura.Visible && f.Frm_MonitorLettura.Visible);
        if (righe == 39) f.Cmd_AnnullaLettura_Click();
    };
    dialoghi->risposte = {"No"};
    ASSERT_TRUE(VerificaProgrammi(1));
    EXPECT_TRUE(visibileDurante);
    EXPECT_EQ(Righe(0).size(), 40);
    EXPECT_EQ(Righe(0).last(), "40");
    EXPECT_EQ(percentuali, Corsa(40));
    EXPECT_EQ(f.Lab_PRSegDisp(0).Caption(), "N/D");
    EXPECT_EQ(f.Lab_PRSegDisp(1).Caption(), "37");
    EXPECT_EQ(Leggi("h", 1, 600), "7");
    EXPECT_EQ(Ultimo().testo, Stringa(1866) + "\r" + Stringa(1867));
    EXPECT_EQ(Ultimo().stile, Msg::SiNo | Msg::Critico);
    // No: back to the tabs.
    EXPECT_TRUE(f.SSTab1.Visible);
    EXPECT_FALSE(f.Frm_VerificaProgrammi.Visible);
}

TEST_F(Scansione, NoReplyForProgram17EndsWithTheSelectionLeftThere) {
    frmProgrammer& f = FrmProgrammer();
    AlCedimento = [this](int righe) {
        if (righe != 16) return;
        ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
        ImpostaTentativi(1);
        Comando("guasto 1 silenzio fc=3 reg=601");
    };
    EXPECT_FALSE(VerificaProgrammi(1));
    EXPECT_EQ(Righe(0).size(), 16);
    EXPECT_EQ(Leggi("h", 1, 600), "17");
    EXPECT_EQ(Leggi("c", 1, 0), "0");
    EXPECT_EQ(Testi(), QStringList{Stringa(1868)});
    EXPECT_EQ(Ultimo().stile, Msg::OkSolo | Msg::Esclamazione);
    EXPECT_TRUE(f.SSTab1.Visible);
    EXPECT_FALSE(f.Frm_MonitorLettura.Visible);
    EXPECT_FALSE(f.Cmd_AnnullaLettura.Visible);
    EXPECT_FALSE(f.Frm_VerificaProgrammi.Visible);
}

// A programmer always has a program selected, 1 to 90, even one just switched
// on: the scan takes the selection it finds and puts it back at its end.
using ScansioneAllAccensione = BancoRicette;

TEST_F(ScansioneAllAccensione, EndsWithTheSelectionItFoundPutBack) {
    AvviaRicette("programmi=4:5");
    const std::string selezionato = Leggi("h", 1, 600);
    EXPECT_GE(std::stoi(selezionato), 1);
    EXPECT_LE(std::stoi(selezionato), 90);
    dialoghi->risposte = {"No"};
    EXPECT_TRUE(VerificaProgrammi(1));
    EXPECT_EQ(Testi(), QStringList{Stringa(1862) + "\r" + StringaCon(1863, "89") + "\r" + Stringa(1864)});
    EXPECT_EQ(Leggi("h", 1, 600), selezionato);
}

TEST_F(Scansione, AnUnknownAddressSendsNothing) {
    EXPECT_FALSE(VerificaProgrammi(-1));
    EXPECT_TRUE(Traffico().empty());
    EXPECT_EQ(Testi(), QStringList{Stringa(1868)});
}

struct CasoLiberi {
    std::string nome;
    std::string memoria;  // the programmer's segment places
    std::string comando;  // a fault ("" none)
    int32_t atteso;
    int messaggio;
    friend std::ostream& operator<<(std::ostream& os, const CasoLiberi& c) { return os << c.nome; }
};

class SegmentiLiberi : public BancoRicette, public ::testing::WithParamInterface<CasoLiberi> {};

TEST_P(SegmentiLiberi, ReportsTheCountWithinItsBounds) {
    AvviaRicette("memoria=" + GetParam().memoria);
    if (!GetParam().comando.empty()) Comando(GetParam().comando);
    ImpostaTentativi(1);
    // A silent programmer: its one read is waited out.
    if (GetParam().comando.find(" silenzio") != std::string::npos) AttesaBreve(1);
    EXPECT_EQ(LeggiSegmentiLiberi(1), GetParam().atteso);
    EXPECT_EQ(Traffico(), std::vector<std::string>{Frame(1, 3, 102, 1)});  // no remote switching
    const QString atteso = GetParam().messaggio == 1869 ? StringaCon(1869, QString::number(GetParam().atteso))
                                                        : Stringa(1870);
    EXPECT_EQ(Testi(), QStringList{atteso});
    EXPECT_EQ(Ultimo().stile, (GetParam().messaggio == 1869 ? Msg::Informazione : Msg::Critico));
}

INSTANTIATE_TEST_SUITE_P(Scansione, SegmentiLiberi,
                         ::testing::Values(CasoLiberi{"Zero", "0", "", 0, 1869},
                                           CasoLiberi{"TwoHundred", "200", "", 200, 1869},
                                           CasoLiberi{"TwoHundredOne", "201", "", 201, 1870},
                                           CasoLiberi{"Negative", "200", "guasto 1 trama hex=010302FFFF", -1, 1870},
                                           CasoLiberi{"NoReply", "200", "guasto 1 silenzio", 99999, 1870}),
                         NomiCasi([](const CasoLiberi& c) { return c.nome; }));

}  // namespace

}  // namespace
}  // namespace verifica_programmi_test
