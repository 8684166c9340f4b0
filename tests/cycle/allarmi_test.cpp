// Bit rows: the lines, sounds, notices and cell colours of alarms, events and
// generic bits, and the alarm state of the units and of the plant.
#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "comune/giornale_schermo.h"
#include "comune/suoni_registrati.h"
#include "config/ini.h"
#include "config/pagine_abilitate.h"
#include "cycle/azzeramenti.h"
#include "cycle/allarmi.h"
#include "run/memoria_bit.h"
#include "platform/processi.h"
#include "platform/suoni.h"
#include "settings/impostazioni_seriale.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "shell/pagine.h"
#include "units/configurazione_programmatore.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"
#include "views/suoni.h"

namespace allarmi_test {
namespace {
namespace {

class Allarmi : public ::testing::Test {
protected:
    void SetUp() override {
        CaricaCodiciEvento();
        ImpostaSuoni(std::make_unique<SuoniRegistrati>(suoni));
        ImpostaAvvioProgrammi([this](const QString& p, const QStringList& a) { avvii << p + " " + a.join(" "); });
        PagineAbilitate().EmailAbilitata = true;
        SuoniAbilitati() = true;
        cartella.scrivi("Supervisore.INI",
                        "[ALLARMI]\r\n-5=Sovratemperatura [>]\r\nAttivazione=ON\r\nDisattivazione=OFF\r\n"
                        "[EVENTI]\r\n7=Porta aperta [^]\r\nAttivazione=INIZIO\r\nDisattivazione=FINE\r\n"
                        "[BIT GENERICI]\r\nMostra= si \r\nAttivazione=SU\r\nDisattivazione=GIU\r\n"
                        "[SUONI]\r\n-5=Suoni\\allarme.wav\r\n7=evento.wav\r\n"
                        "[External Programs]\r\nEmail=posta --a\r\n");
    }
    // The journal lines written since the last call, as "code|text".
    RigheNuoveGiornale Righe;
    static RigaBit Riga(int unita, int indice, int messaggio, int livello, int valore) {
        RigaBit r;
        r.unita = unita;
        r.indice = indice;
        r.messaggio = messaggio;
        r.livello = livello;
        r.nome = QStringLiteral("Bit %1").arg(indice);
        r.valore = valore;
        return r;
    }
    CartellaTemp cartella;
    QStringList suoni, avvii;
};

// Each kind of row through a change: the line, the cell, the sound, the notice.
TEST_F(Allarmi, UnCambioPerOgniTipoDiRiga) {
    struct Caso {
        const char* nome;
        int unita, indice, messaggio, livello, letto;
        int effettivo;
        QString riga;    // empty: nothing reported
        bool rosso;
        QString suono;   // the file played, empty none
        QString avviso;  // the notice's argument, empty none
    };
    const Caso casi[] = {
        {"allarme attivo a livello 0", 3, 2, -5, 0, 0, 1, "103109|: ON Sovratemperatura [>] (Strumento 3)", true,
         "Suoni/allarme.wav", "Sovratemperatura  (Strumento 3)"},
        {"allarme che rientra", 3, 2, -5, 0, 1, 0, "103009|: OFF Sovratemperatura [>] (Strumento 3)", false, "", ""},
        {"evento a livello 2", 90, 30, 7, 2, 1, 1, "190108|: INIZIO Porta aperta [^] (Programmatore 1)", false,
         "evento.wav", "Porta aperta  (Programmatore 1)"},
        {"evento fermo", 90, 30, 7, 2, 1, 1, "", false, "", ""},
        {"bit generico", 98, 4, 0, 1, 1, 1, "198107|: SU Bit 4 (Programmatore 9)", false, "", ""},
        {"bit generico che scende", 98, 4, 0, 1, 0, 0, "198007|: GIU Bit 4 (Programmatore 9)", false, "", ""},
        {"riga fuori dalla memoria", 3, 16, -5, 1, 1, 1, "", false, "", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        suoni.clear();
        avvii.clear();
        RigaBit r = Riga(c.unita, c.indice, c.messaggio, c.livello, c.letto);
        SegnalaBit(r);
        EXPECT_EQ(r.valore, c.effettivo);
        EXPECT_EQ(Righe(), c.riga.isEmpty() ? QStringList() : QStringList({c.riga}));
        if (c.messaggio < 0 && !c.riga.isEmpty()) {
            EXPECT_EQ(analitico().LabValAnaliticoStrumento(c.unita)(c.indice - 1).BackColor,
                      c.rosso ? COLORE_ROSSO : COLORE_BIANCO);
        }
        EXPECT_EQ(suoni, c.suono.isEmpty() ? QStringList() : QStringList({cartella.percorso(c.suono)}));
        ASSERT_EQ(avvii.size(), c.avviso.isEmpty() ? 0 : 1);
        if (!c.avviso.isEmpty()) {
            EXPECT_TRUE(avvii[0].endsWith(c.avviso)) << avvii[0].toStdString();
            EXPECT_TRUE(avvii[0].contains("/posta --a %" + QString::number(c.unita + 100)));
        }
    }
}

// After a reset an active bit is reported again; a bit that keeps its state is not.
TEST_F(Allarmi, DopoUnAzzeramentoSiRiportaCioCheEAttivo) {
    RigaBit r = Riga(1, 1, -5, 1, 1);
    SegnalaBit(r);
    r = Riga(1, 1, -5, 1, 1);
    SegnalaBit(r);
    EXPECT_EQ(Righe().size(), 1);
    AzzeraAllarmi(false);
    r = Riga(1, 1, -5, 1, 1);
    SegnalaBit(r);
    EXPECT_EQ(Righe().size(), 1);
}

// "Mostra" in any case with blanks; absent; switched on later shows only what follows.
TEST_F(Allarmi, BitGenericiSoloConMostra) {
    ASSERT_NE(ScriviIni("BIT GENERICI", "Mostra", "NO"), 0);
    RigaBit r = Riga(2, 1, 0, 1, 1);
    SegnalaBit(r);
    EXPECT_TRUE(Righe().isEmpty());
    ASSERT_NE(ScriviIni("BIT GENERICI", "Mostra", " Yes "), 0);
    r = Riga(2, 1, 0, 1, 1);
    SegnalaBit(r);  // the state was remembered: no change to show
    EXPECT_TRUE(Righe().isEmpty());
    r = Riga(2, 1, 0, 1, 0);
    SegnalaBit(r);
    EXPECT_EQ(Righe(), QStringList({"102007|: GIU Bit 1 (Strumento 2)"}));
}

// Absent texts keep the separators; sounds off or empty play nothing.
TEST_F(Allarmi, TestiMancantiESuoniSpenti) {
    cartella.scrivi("Supervisore.INI", "[ALLARMI]\r\n[SUONI]\r\n-9=\r\n");
    SuoniAbilitati() = true;
    RigaBit r = Riga(4, 3, -9, 1, 1);
    SegnalaBit(r);
    EXPECT_EQ(Righe(), QStringList({"104109|:   (Strumento 4)"}));
    EXPECT_TRUE(suoni.isEmpty());
    EXPECT_TRUE(avvii.isEmpty());
}

// The alarm state over units: summaries, lamps, the general alarm and its picture.
TEST_F(Allarmi, StatoDegliAllarmiSuStrumentiEProgrammatori) {
    ConfigurazioneProgrammatore()[2].ProgrammatorePresente = -1;
    ConfigurazioneProgrammatore()[5].ProgrammatorePresente = 0;
    Analitico& an = analitico();
    // Instrument 3 with alarms 2 and 5 on; programmer 5 (not configured) in alarm.
    for (int indice : {2, 5}) {
        RigaBit r = Riga(3, indice, -5, 1, 1);
        SegnalaBit(r);
    }
    RigaBit p = Riga(94, 1, -5, 1, 1);
    SegnalaBit(p);
    EXPECT_TRUE(an.AllarmeR(3).Visible);
    EXPECT_TRUE(formSinottico().AllarmeS(2).Visible);
    EXPECT_TRUE(an.AllarmeVZona(2).Visible);  // a configured programmer redrawn green
    EXPECT_EQ(AllarmeGenerale(), -1);
    // Row 5 clears: row 2 keeps instrument 3 red.
    RigaBit r = Riga(3, 5, -5, 1, 0);
    SegnalaBit(r);
    EXPECT_TRUE(an.AllarmeR(3).Visible);
    EXPECT_EQ(AllarmeGenerale(), -1);
    r = Riga(3, 2, -5, 1, 0);
    SegnalaBit(r);
    EXPECT_TRUE(an.AllarmeV(3).Visible);
    EXPECT_FALSE(an.AllarmeR(3).Visible);
    EXPECT_FALSE(formSinottico().AllarmeS(2).Visible);
    EXPECT_EQ(AllarmeGenerale(), -1);  // the unconfigured programmer still counts
    p = Riga(94, 1, -5, 1, 0);
    SegnalaBit(p);
    EXPECT_EQ(AllarmeGenerale(), 0);
    EXPECT_EQ(mdiForm().StatusBar.Panels(6).Picture, scambio().ImgAllarme(0).Picture);
}

// A unit taken out of control raises the general alarm at once; ticked
// again, its summary follows its bits and the general alarm falls.
TEST_F(Allarmi, UnitaRimossaERiammessa) {
    MemoriaBitUnita().StatoAllarmiStrumenti[6][0] = 1;  // taken out of control
    RicalcolaAllarmeGenerale();
    EXPECT_EQ(AllarmeGenerale(), -1);
    EXPECT_EQ(mdiForm().StatusBar.Panels(6).Picture, scambio().ImgAllarme(1).Picture);
    strumenti().ImpostaUnita(strumenti().Chk_Strumenti(5), 1, OrigineCambioUnita::Automatica);
    EXPECT_EQ(MemoriaBitUnita().StatoAllarmiStrumenti[6][0], 0);
    EXPECT_EQ(AllarmeGenerale(), 0);
    EXPECT_EQ(mdiForm().StatusBar.Panels(6).Picture, scambio().ImgAllarme(0).Picture);
}

}  // namespace

}  // namespace
}  // namespace allarmi_test
