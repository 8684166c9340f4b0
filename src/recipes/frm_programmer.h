#pragma once
// The recipe editor window.
#include "platform/controlli.h"

constexpr int NUMERO_MENU_IMPIANTO = 5;

class frmProgrammer : public ModelloFinestra {
    Q_OBJECT
public:
    explicit frmProgrammer(QObject* genitore = nullptr);

    Matrice<VoceMenu> MenuImpianto_;      // 0..4: the plant menus ("Impianto 0" ...)
    Matrice<Cornice> Frm_AltroStrumento;  // 0..7: the instrument frames ("Strumento 1" ...)
    Cornice Frm_AltroProgrammatore;       // the programmer's frame of recipe parameters
    Cornice Frm_Programma;                // enabled while a recipe is being edited

protected:
    void Form_Load() override;
};

// The editor's load handler, also run to reset the editor to an empty recipe.
void PreparaEditorRicette();

// The window of the station (created at first use, never destroyed).
frmProgrammer& FrmProgrammer();

// The measured value a recipe that starts from the measured value starts
// from, in the editor's diagram and the progress view's: the "InitValMis" of
// the programmer loaded last into the editor; 0 until one is.
float& ValoreMisuratoIniziale();
