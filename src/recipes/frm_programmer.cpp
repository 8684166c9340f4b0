#include "recipes/frm_programmer.h"
#include "platform/stazione.h"

#include "bus/programmatore.h"
#include "units/caricatori_unita.h"
#include "recipes/impianti_ricette.h"

frmProgrammer::frmProgrammer(QObject* genitore) : ModelloFinestra(genitore) {
    setCaption(QStringLiteral("Definizione Ricette"));
    for (int n = 0; n < NUMERO_MENU_IMPIANTO; ++n) MenuImpianto_(n).Caption = "Impianto " + QString::number(n);
    for (int n = 0; n < 8; ++n) Frm_AltroStrumento(n).Caption = "Strumento " + QString::number(n + 1);
    Frm_Programma.Enabled = false;
    // The programmer commands title their boxes with this window's caption and
    // redraw it afterwards.
    ImpostaFinestraRicette([this] { return Caption(); }, [this] { Refresh(); });
}

void frmProgrammer::Form_Load() { PreparaEditorRicette(); }

void PreparaEditorRicette() {
    MostraImpianti();
    // No programmer chosen yet: its panel of recipe parameters is cleared and hidden.
    CaricaParametriRicettaProgrammatore(-1);
}

frmProgrammer& FrmProgrammer() { return stazione().Parte<frmProgrammer>(); }

namespace {
struct ModuloEditorRicette {
    float ValoreMisuratoIniziale = 0;
};
}  // namespace

float& ValoreMisuratoIniziale() { return stazione().Parte<ModuloEditorRicette>().ValoreMisuratoIniziale; }
