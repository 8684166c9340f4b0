#pragma once
// The synoptic page: the plant picture with one frame per configured unit
// laid over it (zone name, live values, alarm lamp, off-line mark), the
// on-screen journal under it and the serial-reset, alarm-reset and clear-list
// buttons. A user of level 30 or more moves and colours the frames and the
// picture with the mouse; every change is stored at once in [Sinottico].
//
// Places are in twips (15 to a pixel), relative to the panel Frm_Sinott or to
// the unit frame that holds the control.
#include "platform/controlli.h"
#include "platform/trascina_controllo.h"

#include <optional>

// Mouse buttons and modifier keys of a mouse event, as the handlers take them.
namespace Mouse {
enum : int { Sinistro = 1, Destro = 2, Centrale = 4 };
enum : int { Shift = 1, Ctrl = 2, Alt = 4 };
}  // namespace Mouse

class FormSinottico : public ModelloFinestra {
    Q_OBJECT
public:
    explicit FormSinottico(QObject* genitore = nullptr);

    // --- Design sizes (twips) ---
    static constexpr double LARGHEZZA_MINIMA = 14610, ALTEZZA_MINIMA = 9840;
    static constexpr double LARGHEZZA_PANNELLO = 14295, ALTEZZA_PANNELLO = 9255;
    static constexpr double LARGHEZZA_CORNICE = 1695, ALTEZZA_CORNICE = 1095, ALTEZZA_CORNICE_P = 1335;
    static constexpr double LARGHEZZA_IMMAGINE = 13815, ALTEZZA_IMMAGINE = 6840;
    static constexpr double LARGHEZZA_GIORNALE = 11895, ALTEZZA_GIORNALE = 1815;
    static constexpr int NUMERO_STRUMENTI = 8, NUMERO_PROGRAMMATORI = 9;
    // The newest lines kept on screen; the day files keep every line.
    static constexpr int RIGHE_GIORNALE = 10000;

    // --- The window ---
    Proprieta<bool> TopMost{this, false};  // kept in front once activated
    // Outer size and place (twips, in the main window's client area) and the
    // client size, as the window last had them.
    Proprieta<double> Width{this, LARGHEZZA_MINIMA};
    Proprieta<double> Height{this, ALTEZZA_MINIMA};
    Proprieta<double> Left{this, 0};
    Proprieta<double> Top{this, 0};
    double ScaleWidth = LARGHEZZA_PANNELLO, ScaleHeight = ALTEZZA_PANNELLO;

    Cornice Frm_Sinott;                 // the panel holding everything else, centred in the window

    // --- The on-screen journal and the plant picture ---
    Elenco Lst_Eventi;                  // the on-screen journal, newest line last
    Immagine Img_Sinottico;             // the plant picture, shown at its own size
    Cornice Shp_Sinottico;              // the square behind the buttons, in the journal's background colour

    // --- Units' frames (filled by the unit loaders, placed by the layout) ---
    Matrice<Cornice> Frm_Sinottico;     // 0..7: instrument n at n-1
    Matrice<Cornice> Frm_Sinottico_P;   // 0..8: programmer n at n-1, zone P + n - 1
    // Zone labels; an instrument's Tag holds its progress-view slot ("1".."8", "0" none).
    Matrice<Etichetta> Lab_Funzione;    // 0..7
    Matrice<Etichetta> Lab_Funzione_P;  // 0..8; 0..2 mirrored into the progress view
    // First (PV) and second (SP) row of an instrument's frame: caption and value.
    Matrice<Etichetta> Lab_PV, PV, Lab_SP, SP;  // 0..7
    // The three rows of a programmer's frame: process value, set point, segment.
    Matrice<Etichetta> Lab_PV_P, PV_P, Lab_SP_P, SP_P, Lab_Seg_P, Seg_P;  // 0..8
    Matrice<Immagine> AllarmeS;         // 0..7: alarm lamps of the instruments
    Matrice<Immagine> AllarmeS_P;       // 0..8: alarm lamps of the programmers
    Matrice<Immagine> Img_OffLine;      // 0..7: off-line marks
    Matrice<Immagine> Img_OffLineP;     // 0..8

    // --- Buttons beside the journal ---
    Pulsante Cmd_Riconnetti;            // "Ripristina Seriale": the serial reset
    Pulsante Cmd_ResetAllarmi;          // "Ripristina Allarmi": the alarm reset
    Pulsante Cmd_CancellaLista;         // "Cancella Lista": empties the on-screen journal

    // True while the serial reset runs the alarm reset.
    bool ResetSerialeInCorso = false;

    // --- The window's own events ---
    // Each activation: in front, maximised, redrawn.
    void Form_Activate();
    // Keeps the minimum size (not while maximised or minimised), centres a
    // window in the normal state in the main window's client area, and centres
    // the panel in the window's client area in every state (a negative half
    // is applied as it is).
    void Form_Resize(double larghezzaPrincipale, double altezzaPrincipale);

    // --- Buttons ---
    // Empties the on-screen journal (the day files keep their lines).
    void Cmd_CancellaLista_Click();

    // --- Mouse gestures (each tests the user level, 30 or more) ---
    // The journal: Shift + left chooses the background colour of the list and
    // of the square, Shift + right the text colour; any press then stores both.
    void Lst_Eventi_MouseDown(int pulsante, int tasti);
    // A frame (programmatore: a programmer's): Shift + right drags it, stored when the drag ends.
    void Frm_Sinottico_MouseDown(bool programmatore, int indice, int pulsante, int tasti,
                                 const Trascinatore& trascina = {});
    // A frame's double-click: its background colour, stored.
    void Frm_Sinottico_DblClick(bool programmatore, int indice);
    // A zone label: Shift + left its background colour, Shift + right its text
    // colour; any press then stores its frame.
    void Lab_Funzione_MouseDown(bool programmatore, int indice, int pulsante, int tasti);
    // The picture: Shift + right drags it; Ctrl + right puts it home; Ctrl +
    // Alt + right puts every frame on the home grid.
    void Img_Sinottico_MouseDown(int pulsante, int tasti, const Trascinatore& trascina = {});

    // A frame's layout number (1..8 an instrument, -1..-9 a programmer).
    static int NumeroLayout(bool programmatore, int indice) { return programmatore ? -(indice + 1) : indice + 1; }
    Cornice& CorniceUnita(bool programmatore, int indice) {
        return programmatore ? Frm_Sinottico_P(indice) : Frm_Sinottico(indice);
    }
    Etichetta& ZonaUnita(bool programmatore, int indice) {
        return programmatore ? Lab_Funzione_P(indice) : Lab_Funzione(indice);
    }

protected:
    void Form_Load() override;
};

// The window of the station (created at first use, never destroyed).
FormSinottico& formSinottico();

// The synoptic labels that copy themselves into the progress view.
enum class EtichettaSpecchio {
    Lab_Funzione, Lab_PV, Lab_SP, PV, SP,                          // instruments 0..7
    Lab_Funzione_P, Lab_PV_P, Lab_SP_P, Lab_Seg_P, PV_P, SP_P, Seg_P  // programmers 0..8
};
// Where a synoptic label's caption goes in the progress view: the read-out of
// the same kind at that index, with the label's colours for a zone label.
struct LetturaProgressivo {
    EtichettaSpecchio tipo;
    int indice;
    bool colori;
    friend bool operator==(const LetturaProgressivo&, const LetturaProgressivo&) = default;
};
// The mirror's one mapping: a programmer label k of 0..2 goes to read-out k;
// an instrument label goes to slot s - 1, s being the leading number of its
// zone label's Tag rounded to 16 bits, when s is 1..8. Anything else: nowhere.
std::optional<LetturaProgressivo> DestinazioneProgressivo(EtichettaSpecchio etichetta, int indice,
                                                          const QString& tagSlot);

// The home places (top, left; twips) of the frames and of the picture.
struct PostoCasa {
    double top, left;
};
PostoCasa CasaCornice(bool programmatore, int indice);
constexpr PostoCasa CASA_IMMAGINE{240, 240};

// Stores one frame's five layout keys (n 1..8 an instrument, -1..-9 a
// programmer) or, with -1000, the journal's two colours; any other n writes
// nothing. Positions are written as whole twips, colours as signed 32-bit
// decimals, so each key reads back as it was written.
void SalvaLayoutSinottico(int n);
// Stores the picture's top and left.
void SalvaPosizioneImmagine();
