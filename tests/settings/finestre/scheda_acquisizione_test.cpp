// The recording tab's view: what the settings window's activation loaded, and
// the operator's choice written and applied.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "comune/attesa.h"
#include "comune/cartella_temp.h"
#include "config/ini.h"
#include "platform/dialoghi.h"
#include "settings/finestre/scheda_acquisizione.h"
#include "settings/registratore.h"
#include "settings/strumenti.h"

namespace scheda_acquisizione_test {
namespace {

TEST(SchedaAcquisizione, ShowsTheActivatedSettingsAndAppliesTheOperatorsChoice) {
    CartellaTemp cartella;
    ImpostaDialoghi(std::make_unique<DialoghiScriptati>());
    ScriviIni("Form COMMESSA", "SplTime", "15");
    ScriviIni("Form COMMESSA", "SplTimeUnit", "S");
    ScriviIni("Form COMMESSA", "chkEnableSave", "1");
    Strumenti& st = strumenti();
    st.Carica();  // captions, lists, the loader (it stops at the missing line settings), the activation

    SchedaAcquisizione scheda;
    EXPECT_EQ(scheda.frmSamplTime->title(), "Intervallo di acquisizione (salvataggio dati)");
    EXPECT_EQ(scheda.lblTempo->text(), "Intervallo di acquisizione");
    EXPECT_EQ(scheda.cmbTempo->count(), 60);
    EXPECT_EQ(scheda.cmbTempo->currentText(), "15");
    EXPECT_EQ(scheda.cbTempo->currentText(), "Secondi");
    EXPECT_TRUE(scheda.chkEnableSave->isChecked());
    EXPECT_FALSE(scheda.chkEnableSave->isEnabled());  // shows the stored switch only
    EXPECT_EQ(st.tmrDataRecording.Interval(), 15000);

    // The operator chooses minutes: the key is written and the recorder follows.
    scheda.cbTempo->setCurrentIndex(1);
    emit scheda.cbTempo->activated(1);
    EXPECT_EQ(LeggiIni("Form COMMESSA", "SplTimeUnit", ""), "M");
    EXPECT_EQ(st.tmrDataRecording.Interval(), 60000);
    EXPECT_EQ(StatoRegistratore().ContatoreMinutiRegistrazione, 15);

    // Below level 30 the frame is disabled: the interval can be seen, not changed.
    st.frmSamplTime.Enabled = false;
    EXPECT_TRUE(Attendi([&] { return !scheda.frmSamplTime->isEnabled(); }));
}

}  // namespace
}  // namespace scheda_acquisizione_test
