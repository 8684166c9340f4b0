// The synoptic page's alarm reset and serial reset on the sample plant, with
// the real reading pass against the simulated plant.
#include <gtest/gtest.h>

#include <algorithm>

#include "banco_impianto.h"
#include "control/ingresso_lettura.h"
#include "cycle/passata.h"
#include "settings/scambio.h"
#include "units/caricatori_unita.h"
#include "cycle/azzeramenti.h"
#include "views/form_sinottico.h"

namespace ripristini_sinottico_test {
namespace {
namespace {
class RipristiniSinottico : public BancoImpianto {
protected:
    static constexpr const char* RIGA_ALLARMI = "100011|: Eseguito ripristino allarmi";
    static constexpr const char* RIGA_SERIALE = "100011|: Eseguito reset linea seriale";
    static int Conta(const QStringList& righe, const QString& testo) { return static_cast<int>(righe.count(testo)); }
};
}  // namespace

TEST_F(RipristiniSinottico, ConLaSupervisioneFermaNienteCambia) {
    AvviaCampione();
    Passate(1);
    FormSinottico& si = formSinottico();
    si.AllarmeS(1).Visible = true;
    StatoEsecuzione().SupervisioneAttiva = false;
    const int righe = si.Lst_Eventi.ListCount();
    const QString pannello5 = mdiForm().StatusBar.Panels(5).Picture;
    mdiForm().TimerLettura.setEnabled(false);
    ResetAllarmiSinottico();
    RiconnettiSinottico();
    EXPECT_EQ(si.Lst_Eventi.ListCount(), righe);
    EXPECT_TRUE(si.AllarmeS(1).Visible);
    EXPECT_FALSE(mdiForm().TimerLettura.Enabled());
    EXPECT_EQ(mdiForm().StatusBar.Panels(5).Picture, pannello5);
}

TEST_F(RipristiniSinottico, IlRipristinoAllarmiRiportaLAttivazioneESpegneLeSpie) {
    AvviaCampione();
    ContatoriComunicazione().MaxErrori = 2;
    // A silent unit among healthy ones, waited out once a read.
    ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
    ImpostaTentativi(1);
    Comando("c 1 10 1");  // instrument 1's over-temperature alarm is on
    Comando("guasto 2 silenzio");
    Passate(2);
    FormSinottico& si = formSinottico();
    const QString attivazione = Giornale().filter("Sovratemperatura").value(0);
    ASSERT_FALSE(attivazione.isEmpty()) << Giornale().join('\n').toStdString();
    ASSERT_TRUE(si.AllarmeS(1).Visible);  // instrument 2 out of control
    Analitico& an = analitico();
    ASSERT_EQ(ContatoriComunicazione().RimossoAutomaticoStrumento[1], -1);  // and taken out of supervision
    mdiForm().StatusBar.Panels(6).Picture = scambio().ImgAllarme(1).Picture;

    SvuotaGiornale();
    ResetAllarmiSinottico();
    EXPECT_EQ(Giornale(), QStringList{RIGA_ALLARMI});
    EXPECT_FALSE(si.AllarmeS(1).Visible);
    EXPECT_EQ(mdiForm().StatusBar.Panels(6).Picture, scambio().ImgAllarme(0).Picture);
    // Every configured unit shows its green lamp, the others keep theirs.
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(an.AllarmeV(n).Visible, StrumentoPresente()[static_cast<size_t>(n)]) << n;
        if (StrumentoPresente()[static_cast<size_t>(n)]) {
            EXPECT_FALSE(an.AllarmeR(n).Visible || an.AllarmeG(n).Visible);
        }
    }
    EXPECT_TRUE(an.AllarmeVZona(1).Visible);
    EXPECT_EQ(strumenti().Chk_Strumenti(1).Value(), 0);  // out of supervision, green all the same
    EXPECT_EQ(ContatoriComunicazione().RimossoAutomaticoStrumento[1], 0);
    // The alarm still on is reported again at its next reading.
    Comando("guasto 2 nessuno");
    Passate(1);
    EXPECT_EQ(Conta(Giornale(), attivazione), 1) << Giornale().join('\n').toStdString();
}

TEST_F(RipristiniSinottico, IlResetSerialeRimetteLeUnitaInSupervisione) {
    AvviaCampione();
    Passate(1);
    Strumenti& st = strumenti();
    st.Chk_Strumenti(1).setValue(0);  // instrument 2 taken out by the operator
    ASSERT_TRUE(formSinottico().Img_OffLine(1).Visible);
    StatoEsecuzione().CaricamentoImpostazioni = true;  // unticked as the loader does, its handler quiet
    st.Chk_MantieniRemoto1.setValue(0);
    StatoEsecuzione().CaricamentoImpostazioni = false;
    ContatoriComunicazione().ContatoreCicli = 37;
    MDI_Form& mdi = mdiForm();
    mdi.TimerLettura.setEnabled(false);
    mdi.TimerRemoto.setEnabled(false);
    SvuotaGiornale();
    RiconnettiSinottico();
    const QStringList righe = Giornale();
    // Instrument 2's recovery line, then the reset's own line, and nothing
    // for the alarm reset it ran nor for the units the plant does not have.
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_EQ(righe.last(), RIGA_SERIALE);
    EXPECT_EQ(righe.filter("Recupero strumento 2").size(), 1) << righe.join('\n').toStdString();
    EXPECT_EQ(righe.size(), 2) << righe.join(QLatin1Char(10)).toStdString();
    EXPECT_EQ(Conta(righe, RIGA_ALLARMI), 0);
    EXPECT_EQ(Conta(righe, RIGA_SERIALE), 1);
    EXPECT_EQ(st.Chk_Strumenti(1).Value(), 1);
    EXPECT_EQ(st.Chk_Strumenti(5).Value(), 0);  // instrument 6 is not configured
    EXPECT_FALSE(formSinottico().Img_OffLine(1).Visible);
    EXPECT_EQ(ContatoriComunicazione().ContatoreCicli, 0);
    EXPECT_TRUE(mdi.TimerLettura.Enabled());
    EXPECT_FALSE(mdi.TimerRemoto.Enabled());  // the keep-remote box is unticked
    EXPECT_EQ(mdi.StatusBar.Panels(5).Picture, scambio().Image_Com(0).Picture);
    for (int16_t r : ContatoriComunicazione().RimossoAutomaticoStrumento) EXPECT_EQ(r, 0);
    // Instrument 2's rows are read again from the next pass on.
    Traffico();
    Passate(1);
    EXPECT_TRUE(std::ranges::count(Indirizzi(), 2) > 0);
}

TEST_F(RipristiniSinottico, IlResetSerialeAttendeLaStoriaELaSceltaDelProgramma) {
    AvviaCampione();
    auto& s = StatoEsecuzione();
    for (bool* blocco : {&s.LetturaTracceInCorso, &s.SelezioneProgrammaAperta}) {
        *blocco = true;
        SvuotaGiornale();
        ContatoriComunicazione().ContatoreCicli = 5;
        RiconnettiSinottico();
        EXPECT_TRUE(Giornale().isEmpty());
        EXPECT_EQ(ContatoriComunicazione().ContatoreCicli, 5);
        ResetAllarmiSinottico();  // the alarm reset still works
        EXPECT_EQ(Giornale(), QStringList{RIGA_ALLARMI});
        *blocco = false;
    }
}

TEST_F(RipristiniSinottico, UnResetSerialeDuranteUnaPassataNonNeAvviaUnAltra) {
    AvviaCampione();
    Passate(1);
    int profondita = 0, massima = 0, passate = 0;
    ImpostaPassata([&] {
        ++passate;
        massima = std::max(massima, ++profondita);
        const EsitoPassata e = PassataLettura();
        --profondita;
        return e;
    });
    // At one of the pass's yields the operator presses the serial reset, and
    // the reading timer, enabled again by it, ticks at once.
    bool premuto = false;
    AlCedimento = [&](int) {
        if (premuto || !PassataInCorso()) return;
        premuto = true;
        RiconnettiSinottico();
        mdiForm().TimerLettura.Scatta();
    };
    SvuotaGiornale();
    UnaPassata();
    EXPECT_TRUE(premuto);
    EXPECT_EQ(massima, 1);
    EXPECT_EQ(passate, 2);  // the tick that came meanwhile ran after the pass
    EXPECT_EQ(Conta(Giornale(), RIGA_SERIALE), 1);
    EXPECT_TRUE(mdiForm().TimerLettura.Enabled());
    ImpostaPassata({});
}

}  // namespace
}  // namespace ripristini_sinottico_test
