/*
 * Builds the standalone acquisition tab: a group box with the interval label and its two lists,
 * and the recording checkbox below it, each bound to the matching Strumenti control. The group box
 * is bound by hand to the model frame's caption, visibility and enablement, while the other
 * widgets use the base's bindings.
 */
#include "settings/finestre/scheda_acquisizione.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "settings/strumenti.h"

SchedaAcquisizione::SchedaAcquisizione(QWidget* genitore) : QWidget(genitore), VistaModello(this, strumenti()) {
    Strumenti& st = strumenti();
    frmSamplTime = new QGroupBox(this);
    lblTempo = new QLabel(frmSamplTime);
    cmbTempo = new QComboBox(frmSamplTime);
    cbTempo = new QComboBox(frmSamplTime);
    chkEnableSave = new QCheckBox(this);
    // The loader fills this list with 60 values (1 to 60), so the popup is limited to fifteen rows
    // at a time.
    cmbTempo->setMaxVisibleItems(15);

    auto* griglia = new QGridLayout(frmSamplTime);
    griglia->addWidget(lblTempo, 0, 0);
    griglia->addWidget(cmbTempo, 0, 1);
    griglia->addWidget(cbTempo, 0, 2);
    // Stretch on the empty fourth column keeps the label and both lists at their natural widths on
    // the left.
    griglia->setColumnStretch(3, 1);
    auto* pagina = new QVBoxLayout(this);
    pagina->addWidget(frmSamplTime);
    pagina->addWidget(chkEnableSave);
    pagina->addStretch(1);

    Lega(st.frmSamplTime, [this, &st] {
        frmSamplTime->setTitle(st.frmSamplTime.Caption);
        frmSamplTime->setVisible(st.frmSamplTime.Visible);
        frmSamplTime->setEnabled(st.frmSamplTime.Enabled);
    });
    Lega(lblTempo, st.lblTempo);
    Lega(cmbTempo, st.cmbTempo);
    Lega(cbTempo, st.cbTempo);
    Lega(chkEnableSave, st.chkEnableSave);
}

void SchedaAcquisizione::Mostra() { show(); }
