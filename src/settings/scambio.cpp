/*
 * Builds the exchange window. The constructor sizes the control arrays, hides the status-bar
 * pictures, links the selection across each table's columns, and gives the bus a lookup that takes
 * a programmer's address, code or maker from the unit table by unit number. Rows are read and
 * appended column by column, so a row keeps the same index in every list of its table. Form_Load
 * sets the captions from the string table, and Form_Activate runs on each show and reopens the
 * first tab.
 */
#include "settings/scambio.h"

#include "bus/comunicazione.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "platform/puntatore.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"

// The communication and alarm pictures ship inside the program.
static void CaricaImmaginiScambio() { Q_INIT_RESOURCE(immagini); }

Scambio::Scambio(QObject* genitore) : ModelloFinestra(genitore) {
    CaricaImmaginiScambio();
    // These paths name the embedded resources, so CaricaImmaginiScambio has to run first.
    for (int i = 0; i < 4; ++i) Image_Com(i).Picture = QStringLiteral(":/scambio/immagini/com_%1.png").arg(i);
    for (int i = 0; i < 2; ++i) ImgAllarme(i).Picture = QStringLiteral(":/scambio/immagini/allarme_%1.png").arg(i);
    // The pictures are here for the main window's status bar to copy; this
    // window never shows them.
    for (int i = 0; i < 4; ++i) Image_Com(i).Visible = false;
    for (int i = 0; i < 2; ++i) ImgAllarme(i).Visible = false;
    Lst_Mbus.Dimensiona(COLONNE_LETTURA);
    Lst_Remoto.Dimensiona(COLONNE_UNITA);
    LabEtichetta.Dimensiona(NUMERO_SLOT_TRACCE);
    LabValore.Dimensiona(NUMERO_SLOT_TRACCE);
    LabNumStrumento.Dimensiona(NUMERO_SLOT_TRACCE);
    Lab_Nome.Dimensiona(35);
    Cmd_Cursore.Dimensiona(2);
    // Every column of a table shows the row clicked in any of them.
    AllineaColonne(Lst_Mbus);
    AllineaColonne(Lst_Remoto);
    // Shown (by the settings window's button) is activated.
    connect(this, &ModelloFinestra::VisibilitaCambiata, this, [this](bool visibile) {
        if (visibile) Form_Activate();
    });
    // The bus finds the programmers' rows in this unit table.
    ImpostazioniBus().CampoUnita = [this](const QString& unita, ImpostazioniBusDati::Campo campo) {
        // An unknown unit, or a field the switch does not name, gives an empty text.
        const int riga = TrovaUnita(unita);
        if (riga < 0) return QString();
        switch (campo) {
        case ImpostazioniBusDati::Campo::Indirizzo: return Lst_Remoto(UNI_INDIRIZZO).List(riga);
        case ImpostazioniBusDati::Campo::Codice: return Lst_Remoto(UNI_CODICE).List(riga);
        case ImpostazioniBusDati::Campo::Costruttore: return Lst_Remoto(UNI_COSTRUTTORE).List(riga);
        }
        return QString();
    };
}

RigaLettura Scambio::RigaLetturaN(int r) {
    RigaLettura riga;
    for (int c = 0; c < COLONNE_LETTURA; ++c) riga.colonna[c] = Lst_Mbus(c).List(r);
    return riga;
}

void Scambio::AggiungiRigaLettura(const RigaLettura& riga) {
    // Each column gets its item, so the row stays aligned across the table; appending to one list
    // alone would shift every later row of that column.
    for (int c = 0; c < COLONNE_LETTURA; ++c) Lst_Mbus(c).AddItem(riga.colonna[c]);
}

RigaUnita Scambio::RigaUnitaN(int r) {
    RigaUnita riga;
    for (int c = 0; c < COLONNE_UNITA; ++c) riga.colonna[c] = Lst_Remoto(c).List(r);
    return riga;
}

void Scambio::AggiungiRigaUnita(const RigaUnita& riga) {
    for (int c = 0; c < COLONNE_UNITA; ++c) Lst_Remoto(c).AddItem(riga.colonna[c]);
}

int Scambio::TrovaUnita(const QString& numeroUnita) {
    Elenco& colonna = Lst_Remoto(UNI_UNITA);
    // The comparison is exact text: "1" and "01" are different units, and with duplicate numbers
    // the first row wins.
    for (int r = 0; r < colonna.ListCount(); ++r)
        if (colonna.List(r) == numeroUnita) return r;
    return -1;
}

void Scambio::SvuotaTabelle() {
    for (int c = 0; c < COLONNE_LETTURA; ++c) Lst_Mbus(c).Clear();
    for (int c = 0; c < COLONNE_UNITA; ++c) Lst_Remoto(c).Clear();
}

void Scambio::Form_Load() {
    setCaption(Stringa(2000));
    SSTab1.setTabCaption(0, Stringa(2001));
    SSTab1.setTabCaption(1, Stringa(2002));
    // The track rows read as string 2003 followed by 1 to 12; headers 12, 13 and 33 are the track
    // columns.
    for (int k = 0; k < NUMERO_SLOT_TRACCE; ++k) Lab_Nome(k).setCaption(Stringa(2003) + " " + QString::number(k + 1));
    Lab_Nome(12).setCaption(Stringa(2004));
    Lab_Nome(13).setCaption(Stringa(2005));
    Lab_Nome(33).setCaption(Stringa(2023));
    // Caption ids in column order. Read column 2 and unit column 0 share text 2008, and read
    // column 6 and unit column 7 share text 2016.
    const int lettura[COLONNE_LETTURA] = {2006, 2007, 2008, 2009, 2010, 2011, 2016, 2017, 2018, 2019, 2307};
    for (int c = 0; c < COLONNE_LETTURA; ++c) Lab_Nome(NOME_COLONNA_LETTURA[c]).setCaption(Stringa(lettura[c]));
    const int unita[COLONNE_UNITA] = {2008, 2012, 2013, 2014, 2015, 2020, 2021, 2016, 2022};
    for (int c = 0; c < COLONNE_UNITA; ++c) Lab_Nome(NOME_COLONNA_UNITA[c]).setCaption(Stringa(unita[c]));
    Cmd_Scambio.Caption = Stringa(2024);
    FrmCursore.Caption = Stringa(2521);
    Cmd_Cursore(0).Caption = Stringa(2522);
    Cmd_Cursore(1).Caption = Stringa(2523);
    Refresh();
}

void Scambio::Form_Activate() {
    // The tab set is hidden while the window maximizes and switches to tab 0, and is shown only
    // after that.
    SSTab1.Visible = false;
    WindowState = StatoFinestra::Massimizzata;
    Refresh();
    SSTab1.Tab = 0;
    SSTab1.Visible = true;
    Refresh();
}

void Scambio::Cmd_Scambio_Click() {
    Hide();
    Refresh();
}

void Scambio::Cmd_Cursore_Click(int i) {
    // Any index other than 0 or 1 changes nothing and writes nothing.
    if (i != 0 && i != 1) return;
    ImpostaPuntatore(i == 1);
    // The focus goes to the other button: a press of 0 gives 1, and a press of 1 gives 0.
    FocusCursore = 1 - i;
    // A write that fails leaves the pointer as chosen for this run.
    ScriviIni("Start", "Cursore", QString::number(i));
}

Scambio& scambio() { return stazione().Parte<Scambio>(); }
