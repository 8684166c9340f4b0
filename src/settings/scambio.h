#pragma once
// The exchange window: it holds the polling tables, one list box per column
// (row r is item r of every list of its table), and the twelve track slots.
#include "platform/controlli.h"

// Columns of the read table (Lst_Mbus).
enum ColonnaLettura : int {
    LET_FCODE = 0, LET_REGISTRO = 1, LET_INDIRIZZO = 2, LET_NOME = 3, LET_TRACCIA = 4, LET_FREQUENZA = 5,
    LET_UNITA = 6, LET_INDICE = 7, LET_SINOTTICO = 8, LET_OPZIONE1 = 9, LET_OPZIONE2 = 10,
    COLONNE_LETTURA = 11
};
// Columns of the unit table (Lst_Remoto).
enum ColonnaUnita : int {
    UNI_INDIRIZZO = 0, UNI_REMOTO = 1, UNI_FC_SCRITTURA = 2, UNI_MODELLO = 3, UNI_CODICE = 4, UNI_COSTRUTTORE = 5,
    UNI_SERIALE = 6, UNI_UNITA = 7, UNI_FC_LETTURA = 8,
    COLONNE_UNITA = 9
};

constexpr int NUMERO_SLOT_TRACCE = 12;

// One row of a table, column by column.
struct RigaLettura {
    QString colonna[COLONNE_LETTURA];
};
struct RigaUnita {
    QString colonna[COLONNE_UNITA];
};

class Scambio : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Scambio(QObject* genitore = nullptr);

    Matrice<Elenco> Lst_Mbus;     // 0..10
    Matrice<Elenco> Lst_Remoto;   // 0..8
    Matrice<Etichetta> LabEtichetta;     // 0..11
    Matrice<Etichetta> LabValore;        // 0..11
    Matrice<Etichetta> LabNumStrumento;  // 0..11
    Matrice<Immagine> ImgAllarme;        // 0: no general alarm, 1: general alarm
    // The communication pictures of the status bar: 0 idle between passes,
    // 1 a pass or a poll reading, 2 a keep-remote pass, 3 stopped or waiting.
    Matrice<Immagine> Image_Com;

    // Column headers of the tables and of the track slots; the hide button.
    Matrice<Etichetta> Lab_Nome;  // 0..34
    Pulsante Cmd_Scambio;

    // The read table.
    int NumeroRigheLettura() { return Lst_Mbus(0).ListCount(); }
    RigaLettura RigaLetturaN(int r);
    void AggiungiRigaLettura(const RigaLettura& riga);
    // The unit table.
    int NumeroRigheUnita() { return Lst_Remoto(0).ListCount(); }
    RigaUnita RigaUnitaN(int r);
    void AggiungiRigaUnita(const RigaUnita& riga);
    // The first unit row whose unit number (column 7) is exactly the text given; -1 if none.
    int TrovaUnita(const QString& numeroUnita);
    void SvuotaTabelle();

protected:
    // The load of the window: caption, headers, the hide button's caption.
    void Form_Load() override;
};

// Makes the columns of a table (one list box per column) move together: a
// click on a row of any column selects the same row in every other.
void AllineaColonne(Matrice<Elenco>& colonne);

// The exchange window of the station (created at first use, never destroyed).
Scambio& scambio();
