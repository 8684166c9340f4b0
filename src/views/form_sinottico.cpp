#include "views/form_sinottico.h"
#include "platform/stazione.h"

#include "platform/numeri.h"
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

// A change of an instrument's value is copied into the progress view's
// read-out slot that the Tag of the instrument's zone label names (from 1);
// no slot, no copy.
void RispecchiaInSlot(Matrice<Etichetta>& origine, Matrice<Etichetta>& zone, Matrice<Etichetta>& (*destinazione)()) {
    for (int i = 0; i < origine.Count(); ++i) {
        origine(i).Change = [&origine, &zone, destinazione, i] {
            const double slot = ArrotondaPari(Val(zone(i).Tag));
            Matrice<Etichetta>& a = destinazione();
            if (slot >= 1 && slot <= a.Count()) a(static_cast<int>(slot) - 1).setCaption(origine(i).Caption());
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
    Rispecchia(PV_P, [] () -> Matrice<Etichetta>& { return formProgressivo().PV_P; }, false);
    Rispecchia(SP_P, [] () -> Matrice<Etichetta>& { return formProgressivo().SP_P; }, false);
    Rispecchia(Seg_P, [] () -> Matrice<Etichetta>& { return formProgressivo().Seg_P; }, false);
    RispecchiaInSlot(PV, Lab_Funzione, [] () -> Matrice<Etichetta>& { return formProgressivo().PVPr; });
    RispecchiaInSlot(SP, Lab_Funzione, [] () -> Matrice<Etichetta>& { return formProgressivo().SPPr; });
}

FormSinottico& formSinottico() { return stazione().Parte<FormSinottico>(); }
