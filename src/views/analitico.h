#pragma once
// The analytic table: every unit's parameters with their live values and lamps.
#include "platform/controlli.h"
#include "platform/schede.h"

// A borderless container or a unit's panel, placed in twips in its parent.
struct Riquadro : Controllo {
    Proprieta<bool> Visible{this, true};
    Proprieta<double> Left{this, 0};
    Proprieta<double> Top{this, 0};
    Proprieta<double> Width{this, 0};
    Proprieta<double> Height{this, 0};
    // Panels: the Frm_Cont they lie in, -1 directly on their page (zones S to X).
    Proprieta<int> Contenitore{this, -1};
    // Panels: raised above the others in the same container as it grows
    // (a panel moved later by the sequence string lies above).
    Proprieta<int> Ordine{this, 0};
    QString Tag;
};

class Analitico : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Analitico(QObject* genitore = nullptr);

    // --- Pages, containers and panels ---
    static constexpr int PAGINE = 5;
    static constexpr int CONTENITORI = 11;
    // Pages 1 to 5 at 0..4: instruments 1-4, 5-8, programmers P-R, S-U, V-X.
    Schede SSTab{PAGINE};
    // 0..3 on page 1, 4..7 on page 2, 8..10 on page 3; Tag: the character of
    // the sequence string that named the container.
    Matrice<Riquadro> Frm_Cont;
    Matrice<Riquadro> Frm_Analitico;  // 0..7: instrument n at n-1
    Riquadro Frm_AnaliticoP, Frm_AnaliticoQ, Frm_AnaliticoR, Frm_AnaliticoS, Frm_AnaliticoT, Frm_AnaliticoU,
        Frm_AnaliticoV, Frm_AnaliticoW, Frm_AnaliticoX;
    Riquadro& Frm_AnaliticoZona(int n);  // programmer 1..9

    // Moves the panels of instruments 1-8 and zones P, Q, R into the
    // containers the sequence string names ("12345678PQR" is the home layout)
    // and sizes the containers of pages 1 to 3 by what they hold.
    void DisponiAnalitico(const QString& sequenza);
    // Shows the containers or panels of the selected page and hides the others.
    void SSTab_Click();
    // Each activation opens the first page that is switched on.
    void Form_Activate();

    // --- Units and their parameter cells (filled by the unit loaders) ---
    static constexpr int RIGHE_STRUMENTO = 15;
    static constexpr int RIGHE_PROGRAMMATORE = 30;

    // Lamps of instrument n at element n (1..8): out of control, in supervision, present.
    Matrice<Etichetta> AllarmeR, AllarmeV, AllarmeG;
    Matrice<Etichetta> LabStrumento;  // 0..7: the title of instrument n's frame at n-1
    Matrice<Etichetta> LabOffLine;    // 0..7
    Matrice<Etichetta> LabOffLineP;   // 0..8: programmer n at n-1

    // Name and value cells of the fifteen rows of instrument 1..8 (line j at j-1).
    Matrice<Etichetta> LabAnalitico_1, LabAnalitico_2, LabAnalitico_3, LabAnalitico_4,
        LabAnalitico_5, LabAnalitico_6, LabAnalitico_7, LabAnalitico_8;
    Matrice<Etichetta> LabValAnalitico_1, LabValAnalitico_2, LabValAnalitico_3, LabValAnalitico_4,
        LabValAnalitico_5, LabValAnalitico_6, LabValAnalitico_7, LabValAnalitico_8;
    // The same arrays by instrument number 1..8.
    Matrice<Etichetta>& LabAnaliticoStrumento(int n);
    Matrice<Etichetta>& LabValAnaliticoStrumento(int n);

    // Programmer zones P to X (programmer 1 to 9): lamps, zone label, 30 name and value cells.
    Etichetta AllarmeR_P, AllarmeR_Q, AllarmeR_R, AllarmeR_S, AllarmeR_T, AllarmeR_U, AllarmeR_V, AllarmeR_W, AllarmeR_X;
    Etichetta AllarmeV_P, AllarmeV_Q, AllarmeV_R, AllarmeV_S, AllarmeV_T, AllarmeV_U, AllarmeV_V, AllarmeV_W, AllarmeV_X;
    Etichetta AllarmeG_P, AllarmeG_Q, AllarmeG_R, AllarmeG_S, AllarmeG_T, AllarmeG_U, AllarmeG_V, AllarmeG_W, AllarmeG_X;
    Etichetta LabStrumentoP, LabStrumentoQ, LabStrumentoR, LabStrumentoS, LabStrumentoT, LabStrumentoU,
        LabStrumentoV, LabStrumentoW, LabStrumentoX;
    Matrice<Etichetta> LabAnalitico_P, LabAnalitico_Q, LabAnalitico_R, LabAnalitico_S, LabAnalitico_T,
        LabAnalitico_U, LabAnalitico_V, LabAnalitico_W, LabAnalitico_X;
    Matrice<Etichetta> LabValAnalitico_P, LabValAnalitico_Q, LabValAnalitico_R, LabValAnalitico_S,
        LabValAnalitico_T, LabValAnalitico_U, LabValAnalitico_V, LabValAnalitico_W, LabValAnalitico_X;
    // The same controls by programmer number 1..9.
    Etichetta& AllarmeRZona(int n);
    Etichetta& AllarmeVZona(int n);
    Etichetta& AllarmeGZona(int n);
    Etichetta& LabStrumentoZona(int n);
    Matrice<Etichetta>& LabAnaliticoZona(int n);
    Matrice<Etichetta>& LabValAnaliticoZona(int n);
    // --- end of the unit loaders' block ---

    // --- Hidden mailboxes of the external setting file ---
    Etichetta LabAttivaPar;              // the value of a parameter write
    Matrice<Etichetta> LabAttivaPrg;     // 0..8: a program to activate on programmer n at n-1
    Matrice<Etichetta> LabAttivaStato;   // 0..8: a run state to set on programmer n at n-1

protected:
    // Captions and pages from [Analitico], then the layout of "Seq".
    void Form_Load() override;

private:
    void DimensionaContenitori();
    int ordine_ = 0;
};

// The window of the station (created at first use, never destroyed).
Analitico& analitico();
