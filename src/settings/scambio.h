#pragma once
// The exchange window: it holds the polling tables, one list box per column
// (row r is item r of every list of its table), and the twelve track slots.
#include "platform/controlli.h"
#include "platform/schede.h"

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

    // --- The window: two tabs, column and row headers, its buttons ---
    Schede SSTab1{2};                    // 0 the read and unit tables, 1 the track slots
    // Headers: 0..11 the track rows, 12, 13, 33 the track columns, 14..19 and
    // 25..28, 34 the read table's columns, 20..24 and 29..32 the unit table's.
    Matrice<Etichetta> Lab_Nome;         // 0..34
    Pulsante Cmd_Scambio;                // "Nascondi": hides the window
    Cornice FrmCursore;                  // the mouse pointer's frame
    Matrice<Pulsante> Cmd_Cursore;       // 0 "Nascondi", 1 "Mostra"
    // The pointer button that has the focus (the other one after a press).
    Proprieta<int> FocusCursore{this, 0};

    // The header label of each column of the two tables.
    static constexpr int NOME_COLONNA_LETTURA[COLONNE_LETTURA] = {14, 15, 16, 17, 18, 19, 25, 26, 27, 28, 34};
    static constexpr int NOME_COLONNA_UNITA[COLONNE_UNITA] = {20, 21, 22, 23, 24, 29, 30, 31, 32};

    // Each time the window becomes active: always on its first tab.
    void Form_Activate();
    void Cmd_Scambio_Click();
    // 0 hides the mouse pointer, 1 shows it; the choice is stored for the next start.
    void Cmd_Cursore_Click(int i);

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
    // The load: captions and headers from the string table.
    void Form_Load() override;
};

// The exchange window of the station (created at first use, never destroyed).
Scambio& scambio();
