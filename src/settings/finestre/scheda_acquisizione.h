#pragma once
// Tab 4 of the settings window, "Acquisizione": the recorder's interval, its
// unit and the recording switch, bound to the controls of Strumenti. The
// settings window's tab control holds it as a page.
#include <QWidget>

#include "platform/finestre/vista.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

class SchedaAcquisizione : public QWidget, public VistaModello {
public:
    explicit SchedaAcquisizione(QWidget* genitore = nullptr);

    QGroupBox* frmSamplTime;
    QLabel* lblTempo;
    QComboBox* cmbTempo;
    QComboBox* cbTempo;
    QCheckBox* chkEnableSave;

protected:
    // A page is shown by its tab control; it is not raised on its own.
    void Mostra() override;
};
