#include "views/form_progressivo.h"
#include "platform/stazione.h"

FormProgressivo::FormProgressivo(QObject* genitore) : ModelloFinestra(genitore) {
    Lab_Funzione_P.Dimensiona(3);
    Lab_PV_P.Dimensiona(3);
    Lab_SP_P.Dimensiona(3);
    Lab_Seg_P.Dimensiona(3);
    PV_P.Dimensiona(3);
    SP_P.Dimensiona(3);
    Seg_P.Dimensiona(3);
    PVPr.Dimensiona(8);
    SPPr.Dimensiona(8);
}

FormProgressivo& formProgressivo() { return stazione().Parte<FormProgressivo>(); }
