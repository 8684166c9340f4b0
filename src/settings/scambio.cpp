#include "settings/scambio.h"

#include "bus/comunicazione.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"

// The communication and alarm pictures ship inside the program.
static void CaricaImmaginiScambio() { Q_INIT_RESOURCE(immagini); }

Scambio::Scambio(QObject* genitore) : ModelloFinestra(genitore) {
    CaricaImmaginiScambio();
    for (int i = 0; i < 4; ++i) Image_Com(i).Picture = QStringLiteral(":/scambio/immagini/com_%1.png").arg(i);
    for (int i = 0; i < 2; ++i) ImgAllarme(i).Picture = QStringLiteral(":/scambio/immagini/allarme_%1.png").arg(i);
    Lst_Mbus.Dimensiona(COLONNE_LETTURA);
    Lst_Remoto.Dimensiona(COLONNE_UNITA);
    LabEtichetta.Dimensiona(NUMERO_SLOT_TRACCE);
    LabValore.Dimensiona(NUMERO_SLOT_TRACCE);
    LabNumStrumento.Dimensiona(NUMERO_SLOT_TRACCE);
    Lab_Nome.Dimensiona(35);
    // The pictures are the window's own (resources of its view).
    for (int i = 0; i < 2; ++i) ImgAllarme(i).Picture = QStringLiteral(":/scambio/ImgAllarme_%1.png").arg(i);
    for (int i = 0; i < 4; ++i) Image_Com(i).Picture = QStringLiteral(":/scambio/Image_Com_%1.png").arg(i);
    for (int i = 0; i < 2; ++i) ImgAllarme(i).Visible = false;
    for (int i = 0; i < 4; ++i) Image_Com(i).Visible = false;
    // Every column of a table shows the row clicked in any of them.
    AllineaColonne(Lst_Mbus);
    AllineaColonne(Lst_Remoto);
    // The bus finds the programmers' rows in this unit table.
    ImpostazioniBus().CampoUnita = [this](const QString& unita, ImpostazioniBusDati::Campo campo) {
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

void Scambio::Form_Load() {
    setCaption(Stringa(2000));
    for (int k = 1; k <= NUMERO_SLOT_TRACCE; ++k) Lab_Nome(k - 1).setCaption(Stringa(2003) + " " + QString::number(k));
    // Headers: element, string.
    static const int INTESTAZIONI[][2] = {{12, 2004}, {13, 2005}, {14, 2006}, {15, 2007}, {16, 2008}, {17, 2009},
                                          {18, 2010}, {19, 2011}, {20, 2008}, {21, 2012}, {22, 2013}, {23, 2014},
                                          {24, 2015}, {25, 2016}, {26, 2017}, {27, 2018}, {28, 2019}, {29, 2020},
                                          {30, 2021}, {31, 2016}, {32, 2022}, {33, 2023}, {34, 2307}};
    for (const auto& i : INTESTAZIONI) Lab_Nome(i[0]).setCaption(Stringa(i[1]));
    Cmd_Scambio.Caption = Stringa(2024);
}

RigaLettura Scambio::RigaLetturaN(int r) {
    RigaLettura riga;
    for (int c = 0; c < COLONNE_LETTURA; ++c) riga.colonna[c] = Lst_Mbus(c).List(r);
    return riga;
}

void Scambio::AggiungiRigaLettura(const RigaLettura& riga) {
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
    for (int r = 0; r < colonna.ListCount(); ++r)
        if (colonna.List(r) == numeroUnita) return r;
    return -1;
}

void Scambio::SvuotaTabelle() {
    for (int c = 0; c < COLONNE_LETTURA; ++c) Lst_Mbus(c).Clear();
    for (int c = 0; c < COLONNE_UNITA; ++c) Lst_Remoto(c).Clear();
}

void AllineaColonne(Matrice<Elenco>& colonne) {
    const int numero = colonne.Count();
    for (int c = 0; c < numero; ++c)
        colonne(c).Click = [&colonne, c, numero] {
            for (int k = 0; k < numero; ++k)
                if (k != c) colonne(k).setListIndex(colonne(c).ListIndex());
        };
}

Scambio& scambio() { return stazione().Parte<Scambio>(); }
