// The main window's own commands on the sample plant: the end of the program,
// the sub-plant presets of the Start menu and the notes program.
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "../cycle/banco_impianto.h"
#include "bus/comunicazione.h"
#include "config/ini.h"
#include "control/comandi.h"
#include "run/stato.h"
#include "platform/processi.h"
#include "platform/seriale.h"
#include "platform/stringhe.h"
#include "settings/strumenti.h"
#include "shell/avvio.h"
#include "shell/mdi_form.h"
#include "shell/principale.h"

namespace principale_test {
namespace {
namespace {
class Principale : public BancoImpianto {
protected:
    void SetUp() override {
        BancoImpianto::SetUp();
        ImpostaAvvioProgrammi([this](const QString& p, const QStringList& a) { avvii << (QStringList{p} + a); });
    }
    // Start-up done, the end of the program recorded instead of taken.
    void Avviato(bool simulazione) {
        AvviaCampione(simulazione);
        ImpostaTerminaProgramma([this](int codice) { fine.push_back(codice); });
    }
    static void Stop() {
        auto& s = StatoEsecuzione();
        s.SupervisioneAttiva = false;
        s.SupervisioneFerma = true;
        s.StatoSupervisione = 0;
    }
    std::vector<int> fine;
    QList<QStringList> avvii;
};
}  // namespace

// Refused while supervision runs or work that yields is under way; after the
// Stop the timers go off, the port closes (in simulation it is not touched)
// and the program ends.
class FineProgrammaCampione : public Principale, public ::testing::WithParamInterface<bool> {};

TEST_P(FineProgrammaCampione, SoloAFermoEConLaPortaChiusa) {
    const bool simulazione = GetParam();
    Avviato(simulazione);
    const bool apertaAllAvvio = Seriale1().PortOpen();
    EXPECT_EQ(apertaAllAvvio, !simulazione);
    MDI_Form& mdi = mdiForm();
    mdi.TimerLettura.setEnabled(true);
    EXPECT_FALSE(FineProgramma());
    Stop();
    {
        LavoroInCorso lavoro;
        EXPECT_FALSE(FineProgramma());
    }
    EXPECT_TRUE(fine.empty());
    EXPECT_EQ(Seriale1().PortOpen(), apertaAllAvvio);
    EXPECT_TRUE(FineProgramma());
    EXPECT_EQ(fine, std::vector<int>{0});
    EXPECT_FALSE(mdi.TimerLettura.Enabled());
    EXPECT_FALSE(mdi.TimerRemoto.Enabled());
    EXPECT_FALSE(mdi.TimerAvvioProgrammatore.Enabled());
    EXPECT_FALSE(Seriale1().PortOpen());
}
INSTANTIATE_TEST_SUITE_P(Modi, FineProgrammaCampione, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "simulazione" : "impianto"; });

// A preset ticks exactly its visible units, writes one journal line and
// leaves the selection flag clear; at level 0 in start mode 0 only the
// message shows.
TEST_F(Principale, PresetDelMenuStart) {
    Avviato(true);
    Strumenti& st = strumenti();
    Stop();
    SvuotaGiornale();
    // Item 1 is every unit; item k + 1 is slot k of [Parziali].
    ButtonMenuClick("3", "Forno di rinvenimento");
    QList<int> spuntati;
    for (int i = 0; i < NUMERO_STRUMENTI; ++i)
        if (st.Chk_Strumenti(i).Value() == 1) spuntati << i + 1;
    for (int i = 0; i < NUMERO_PROGRAMMATORI; ++i)
        if (st.Chk_Programmatore(i).Value() == 1) spuntati << 90 + i;
    EXPECT_EQ(spuntati, QList<int>({4}));
    const QStringList giornale = Giornale();
    ASSERT_EQ(giornale.size(), 1);
    EXPECT_TRUE(giornale[0].startsWith("100000|")) << giornale[0].toStdString();
    EXPECT_TRUE(giornale[0].endsWith("Forno di rinvenimento")) << giornale[0].toStdString();
    EXPECT_FALSE(StatoEsecuzione().SelezioneParzialeInCorso);
    EXPECT_TRUE(st.Visible());
    EXPECT_EQ(st.SSTab.Tab, 0);

    ButtonMenuClick("2", "Forno di tempra");
    spuntati.clear();
    for (int i = 0; i < NUMERO_STRUMENTI; ++i)
        if (st.Chk_Strumenti(i).Value() == 1) spuntati << i + 1;
    for (int i = 0; i < NUMERO_PROGRAMMATORI; ++i)
        if (st.Chk_Programmatore(i).Value() == 1) spuntati << 90 + i;
    EXPECT_EQ(spuntati, QList<int>({1, 2, 3, 90}));

    LivelloUtente() = 0;
    StatoEsecuzione().ModalitaAvvio = 0;
    SvuotaGiornale();
    dialoghi->mostrati.clear();
    ButtonMenuClick("3", "Forno di rinvenimento");
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_EQ(dialoghi->mostrati[0].testo, Stringa(654));
    EXPECT_TRUE(Giornale().isEmpty());
    EXPECT_EQ(st.Chk_Strumenti(0).Value(), 1);
    EXPECT_FALSE(StatoEsecuzione().SelezioneParzialeInCorso);
}

// The notes program: split into program and arguments, a leading "\" taken
// from the program folder, nothing started when none is configured.
TEST_F(Principale, ProgrammaDegliAppunti) {
    Avviato(true);
    const struct {
        const char* configurato;
        QStringList atteso;
    } casi[] = {
        {"", {}},
        {"/usr/bin/appunti", {"/usr/bin/appunti"}},
        {"/usr/bin/appunti -n \"nota del turno\"", {"/usr/bin/appunti", "-n", "nota del turno"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.configurato);
        avvii.clear();
        ProgrammaPostIt() = c.configurato;
        ClickMenuPostit();
        if (c.atteso.isEmpty()) EXPECT_TRUE(avvii.isEmpty());
        else EXPECT_EQ(avvii, QList<QStringList>({c.atteso}));
    }
    avvii.clear();
    ProgrammaPostIt() = "\\appunti.sh x";
    ClickMenuPostit();
    ASSERT_EQ(avvii.size(), 1);
    EXPECT_TRUE(avvii[0][0].endsWith("/appunti.sh")) << avvii[0][0].toStdString();
    EXPECT_TRUE(avvii[0][0].startsWith(cartella.percorso())) << avvii[0][0].toStdString();
    EXPECT_EQ(avvii[0].mid(1), QStringList({"x"}));
}

// A real notes program gets its arguments as they were written, no shell between.
TEST_F(Principale, GliAppuntiPartonoSenzaShell) {
    Avviato(true);
    ImpostaAvvioProgrammi({});
    const QString uscita = cartella.percorso("argomenti.txt");
    cartella.scrivi("appunti.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$OUT.tmp\"\nmv \"$OUT.tmp\" \"$OUT\"\n");
    QFile::setPermissions(cartella.percorso("appunti.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("OUT", uscita.toLocal8Bit());
    ProgrammaPostIt() = "\\appunti.sh \"$(id)\" ;rm";
    ClickMenuPostit();
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(uscita) && t.elapsed() < 10000) QThread::msleep(20);
    qunsetenv("OUT");
    EXPECT_EQ(cartella.leggi("argomenti.txt"), QByteArray("$(id)\n;rm\n"));
}

}  // namespace
}  // namespace principale_test
