#include "views/form_sinottico.h"
#include "platform/stazione.h"

#include "views/form_progressivo.h"

namespace {
// A change of a programmer's label of plants 1 to 3 is copied into the progress view.
void Rispecchia(Matrice<Etichetta>& origine, Matrice<Etichetta>& (*destinazione)(), bool colori) {
    for (int i = 0; i < 3; ++i) {
        origine(i).Change = [&origine, destinazione, colori, i] {
            Etichetta& da = origine(i);
            Etichetta& a = destinazione()(i);
            a.setCaption(da.Caption());
            if (colori) {
                a.BackColor = da.BackColor;
                a.ForeColor = da.ForeColor;
            }
        };
    }
}
}  // namespace

FormSinottico::FormSinottico(QObject* genitore) : ModelloFinestra(genitore) {
    for (auto* m : {&Lab_Funzione, &Lab_PV, &PV, &Lab_SP, &SP}) m->Dimensiona(8);
    for (auto* m : {&Lab_Funzione_P, &Lab_PV_P, &PV_P, &Lab_SP_P, &SP_P, &Lab_Seg_P, &Seg_P}) m->Dimensiona(9);
    Frm_Sinottico.Dimensiona(8);
    Frm_Sinottico_P.Dimensiona(9);
    for (auto* m : {&AllarmeS, &Img_OffLine}) m->Dimensiona(8);
    for (auto* m : {&AllarmeS_P, &Img_OffLineP}) m->Dimensiona(9);
    Rispecchia(Lab_Funzione_P, [] () -> Matrice<Etichetta>& { return formProgressivo().Lab_Funzione_P; }, true);
    Rispecchia(Lab_PV_P, [] () -> Matrice<Etichetta>& { return formProgressivo().Lab_PV_P; }, false);
    Rispecchia(Lab_SP_P, [] () -> Matrice<Etichetta>& { return formProgressivo().Lab_SP_P; }, false);
    Rispecchia(Lab_Seg_P, [] () -> Matrice<Etichetta>& { return formProgressivo().Lab_Seg_P; }, false);
}

FormSinottico& formSinottico() { return stazione().Parte<FormSinottico>(); }
