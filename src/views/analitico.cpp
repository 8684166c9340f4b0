#include "views/analitico.h"

#include "control/giornale.h"
#include "control/modifica_parametro.h"
#include "control/programmi_analitico.h"
#include "platform/numeri.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"

namespace {
// A value cell whose text changes journals the new value when its row's name
// cell carries the log flag "1" and the value is a real one (neither blank nor
// "----"): ": " and string 2445 with the unit in place of |2| (first, so that a
// name holding "|2|" keeps it) and the name in place of |1|, a blank, the value.
void GiornaleValoreAnalitico(Etichetta& nome, Etichetta& valore, int unita) {
    if (nome.Tag != QLatin1String("1")) return;
    const QString mostrato = valore.Caption().trimmed();
    if (mostrato.isEmpty() || mostrato == QLatin1String("----")) return;
    QString testo = Stringa(2445);
    testo.replace("|2|", QString::number(unita));
    testo.replace("|1|", nome.Caption());
    testo = ": " + testo + " " + valore.Caption();
    const QString testa = TestaUnita(unita + 100, '2', 30);
    RegistraEvento(testa, testa, testo);
}

// The handlers of a unit's cells: a value journalled as it changes; a
// double-click on a writable value (write function code above 0) changes the
// parameter, and one on its name does the same as one on the value.
void CollegaCelle(Matrice<Etichetta>& nomi, Matrice<Etichetta>& valori, int unita) {
    for (int k = 0; k < valori.Count(); ++k) {
        valori(k).Change = [&nomi, &valori, unita, k] { GiornaleValoreAnalitico(nomi(k), valori(k), unita); };
        valori(k).DblClick = [&valori, unita, k] {
            if (Val(valori(k).Tag) > 0) DoppioClickParametro(unita, k);
        };
        nomi(k).DblClick = [&valori, k] { valori(k).DblClick(); };
    }
}
}  // namespace

Analitico::Analitico(QObject* genitore) : ModelloFinestra(genitore) {
    AllarmeR.Dimensiona(9);
    AllarmeV.Dimensiona(9);
    AllarmeG.Dimensiona(9);
    LabStrumento.Dimensiona(8);
    LabOffLine.Dimensiona(8);
    LabOffLineP.Dimensiona(9);
    LabAttivaPrg.Dimensiona(9);
    LabAttivaStato.Dimensiona(9);
    // The setting file's programmer commands run when their mailbox changes.
    for (int i = 0; i < 9; ++i) {
        LabAttivaPrg(i).Change = [i] { CambioAttivaPrg(i); };
        LabAttivaStato(i).Change = [i] { CambioAttivaStato(i); };
    }
    for (int n = 1; n <= 8; ++n) {
        LabAnaliticoStrumento(n).Dimensiona(RIGHE_STRUMENTO);
        LabValAnaliticoStrumento(n).Dimensiona(RIGHE_STRUMENTO);
    }
    for (int n = 1; n <= 9; ++n) {
        LabAnaliticoZona(n).Dimensiona(RIGHE_PROGRAMMATORE);
        LabValAnaliticoZona(n).Dimensiona(RIGHE_PROGRAMMATORE);
    }
    for (int n = 1; n <= 8; ++n) CollegaCelle(LabAnaliticoStrumento(n), LabValAnaliticoStrumento(n), n);
    for (int n = 1; n <= 9; ++n) CollegaCelle(LabAnaliticoZona(n), LabValAnaliticoZona(n), 89 + n);
}

Matrice<Etichetta>& Analitico::LabAnaliticoStrumento(int n) {
    Matrice<Etichetta>* m[] = {&LabAnalitico_1, &LabAnalitico_2, &LabAnalitico_3, &LabAnalitico_4,
                               &LabAnalitico_5, &LabAnalitico_6, &LabAnalitico_7, &LabAnalitico_8};
    return *m[n - 1];
}

Matrice<Etichetta>& Analitico::LabValAnaliticoStrumento(int n) {
    Matrice<Etichetta>* m[] = {&LabValAnalitico_1, &LabValAnalitico_2, &LabValAnalitico_3, &LabValAnalitico_4,
                               &LabValAnalitico_5, &LabValAnalitico_6, &LabValAnalitico_7, &LabValAnalitico_8};
    return *m[n - 1];
}

Etichetta& Analitico::AllarmeRZona(int n) {
    Etichetta* e[] = {&AllarmeR_P, &AllarmeR_Q, &AllarmeR_R, &AllarmeR_S, &AllarmeR_T,
                      &AllarmeR_U, &AllarmeR_V, &AllarmeR_W, &AllarmeR_X};
    return *e[n - 1];
}

Etichetta& Analitico::AllarmeVZona(int n) {
    Etichetta* e[] = {&AllarmeV_P, &AllarmeV_Q, &AllarmeV_R, &AllarmeV_S, &AllarmeV_T,
                      &AllarmeV_U, &AllarmeV_V, &AllarmeV_W, &AllarmeV_X};
    return *e[n - 1];
}

Etichetta& Analitico::AllarmeGZona(int n) {
    Etichetta* e[] = {&AllarmeG_P, &AllarmeG_Q, &AllarmeG_R, &AllarmeG_S, &AllarmeG_T,
                      &AllarmeG_U, &AllarmeG_V, &AllarmeG_W, &AllarmeG_X};
    return *e[n - 1];
}

Etichetta& Analitico::LabStrumentoZona(int n) {
    Etichetta* e[] = {&LabStrumentoP, &LabStrumentoQ, &LabStrumentoR, &LabStrumentoS, &LabStrumentoT,
                      &LabStrumentoU, &LabStrumentoV, &LabStrumentoW, &LabStrumentoX};
    return *e[n - 1];
}

Matrice<Etichetta>& Analitico::LabAnaliticoZona(int n) {
    Matrice<Etichetta>* m[] = {&LabAnalitico_P, &LabAnalitico_Q, &LabAnalitico_R, &LabAnalitico_S, &LabAnalitico_T,
                               &LabAnalitico_U, &LabAnalitico_V, &LabAnalitico_W, &LabAnalitico_X};
    return *m[n - 1];
}

Matrice<Etichetta>& Analitico::LabValAnaliticoZona(int n) {
    Matrice<Etichetta>* m[] = {&LabValAnalitico_P, &LabValAnalitico_Q, &LabValAnalitico_R,
                               &LabValAnalitico_S, &LabValAnalitico_T, &LabValAnalitico_U,
                               &LabValAnalitico_V, &LabValAnalitico_W, &LabValAnalitico_X};
    return *m[n - 1];
}

Analitico& analitico() { return stazione().Parte<Analitico>(); }
