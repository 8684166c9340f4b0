/*
 * Runs the synoptic page: it builds the page's label and frame arrays, copies label captions into
 * the progress view, and handles the mouse gestures an operator of level 30 or more uses to
 * recolour or drag the frames, the picture and the journal. Each label's Change handler calls
 * RispecchiaEtichetta. That function asks DestinazioneProgressivo where the caption belongs and
 * copies it there, with colours for zone labels. Each layout gesture ends in SalvaLayoutSinottico
 * or SalvaPosizioneImmagine, which read the window through formSinottico() and write whole-number
 * keys under [Sinottico]. CasaCornice and CASA_IMMAGINE give the home places that the Ctrl
 * gestures restore.
 */
#include "views/form_sinottico.h"
#include "platform/stazione.h"

#include <cmath>

#include "config/ini.h"
#include "config/inizializza.h"
#include "views/giornale.h"
#include "run/stato.h"
#include "run/contatori.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/stringhe.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "views/analitico.h"
#include "views/form_progressivo.h"

namespace {
constexpr int LIVELLO_LAYOUT_SINOTTICO = 30;
constexpr int STRINGA_TITOLO_SFONDO = 902;
constexpr int STRINGA_TITOLO_TESTO = 2427;
// One zone letter per programmer index, exactly NUMERO_PROGRAMMATORI of them: programmer 0 is
// stored as Frame_P and programmer 8 as Frame_X.
const char ZONE_SINOTTICO[] = "PQRSTUVWX";

// Every layout gesture below checks this first, so a user level under 30 returns before any
// dialog, drag or write.
bool LivelloLayoutSinottico() { return LivelloUtente() >= LIVELLO_LAYOUT_SINOTTICO; }

// A colour chosen in the main window's colour dialog, starting from the
// given one; nothing when the operator cancels.
std::optional<quint32> ScegliColoreSinottico(int titolo, quint32 attuale) {
    return dialoghi().Colore(attuale, Stringa(titolo));
}

// The synoptic labels of a kind, and the progress view's read-outs of the same kind.
Matrice<Etichetta>& EtichetteSinottico(FormSinottico& si, EtichettaSpecchio e) {
    // Seg_P breaks out of the switch and reaches the final return, so every enumerator yields a
    // valid reference.
    switch (e) {
        case EtichettaSpecchio::Lab_Funzione: return si.Lab_Funzione;
        case EtichettaSpecchio::Lab_PV: return si.Lab_PV;
        case EtichettaSpecchio::Lab_SP: return si.Lab_SP;
        case EtichettaSpecchio::PV: return si.PV;
        case EtichettaSpecchio::SP: return si.SP;
        case EtichettaSpecchio::Lab_Funzione_P: return si.Lab_Funzione_P;
        case EtichettaSpecchio::Lab_PV_P: return si.Lab_PV_P;
        case EtichettaSpecchio::Lab_SP_P: return si.Lab_SP_P;
        case EtichettaSpecchio::Lab_Seg_P: return si.Lab_Seg_P;
        case EtichettaSpecchio::PV_P: return si.PV_P;
        case EtichettaSpecchio::SP_P: return si.SP_P;
        case EtichettaSpecchio::Seg_P: break;
    }
    return si.Seg_P;
}

// The instrument kinds map to the progress view's Pr-suffixed arrays, and the programmer kinds map
// to arrays with the same names as the synoptic ones.
Matrice<Etichetta>& LettureProgressivo(FormProgressivo& pr, EtichettaSpecchio e) {
    switch (e) {
        case EtichettaSpecchio::Lab_Funzione: return pr.Lab_FunzionePr;
        case EtichettaSpecchio::Lab_PV: return pr.Lab_PVPr;
        case EtichettaSpecchio::Lab_SP: return pr.Lab_SPPr;
        case EtichettaSpecchio::PV: return pr.PVPr;
        case EtichettaSpecchio::SP: return pr.SPPr;
        case EtichettaSpecchio::Lab_Funzione_P: return pr.Lab_Funzione_P;
        case EtichettaSpecchio::Lab_PV_P: return pr.Lab_PV_P;
        case EtichettaSpecchio::Lab_SP_P: return pr.Lab_SP_P;
        case EtichettaSpecchio::Lab_Seg_P: return pr.Lab_Seg_P;
        case EtichettaSpecchio::PV_P: return pr.PV_P;
        case EtichettaSpecchio::SP_P: return pr.SP_P;
        case EtichettaSpecchio::Seg_P: break;
    }
    return pr.Seg_P;
}

// This relies on the enum order: the five instrument kinds are declared first, so every kind up to
// SP is an instrument label and every later kind is a programmer label.
bool EtichettaDiStrumento(EtichettaSpecchio e) { return e <= EtichettaSpecchio::SP; }

// A caption written into a synoptic label goes to its progress read-out at
// once. The progress view assigns the instruments' slots when it loads: it
// is loaded first, so no caption is written before its slot is known.
void RispecchiaEtichetta(FormSinottico& si, EtichettaSpecchio e, int indice) {
    QString tag;
    if (EtichettaDiStrumento(e)) {
        // Only instrument labels need a slot, which is read from the zone label's Tag at the same
        // index, so only they load the progress view first. A programmer label passes an empty
        // tag, which DestinazioneProgressivo does not read.
        formProgressivo().Carica();
        tag = si.Lab_Funzione(indice).Tag;
    }
    const auto d = DestinazioneProgressivo(e, indice, tag);
    // An out-of-range index or a missing slot leaves the progress view untouched.
    if (!d) return;
    Etichetta& da = EtichetteSinottico(si, e)(indice);
    Etichetta& a = LettureProgressivo(formProgressivo(), d->tipo)(d->indice);
    a.setCaption(da.Caption());
    // Colours are copied only for zone labels, so value read-outs keep their own colours.
    if (d->colori) {
        a.BackColor = da.BackColor;
        a.ForeColor = da.ForeColor;
    }
}

// A position as whole twips: the places on screen are whole pixels, and a
// whole number reads back as written whatever the decimal separator.
QString TestoPosizioneLayout(double valore) {
    // NaN or infinity has no integer form, so 0 is stored instead. Otherwise 1234.5 is written as
    // 1235, because llround rounds halves away from zero.
    if (!std::isfinite(valore)) return QStringLiteral("0");
    return QString::number(std::llround(valore));
}
// A colour is written as the signed reading of its 32 bits. For example, 0x00C0FFFF is written as
// 12648447, and 0xFFFFFFFF as -1.
QString TestoColoreLayout(quint32 colore) { return QString::number(static_cast<qint32>(colore)); }

void ScriviChiaveSinottico(const QString& chiave, const QString& valore) { ScriviIni("Sinottico", chiave, valore); }

// Every frame to its home place, stored, colours kept.
void CorniciACasa(FormSinottico& si) {
    // Instruments are handled first, then programmers. Within each kind, all frames are moved
    // before any of them is stored.
    for (bool programmatore : {false, true}) {
        const int n = programmatore ? FormSinottico::NUMERO_PROGRAMMATORI : FormSinottico::NUMERO_STRUMENTI;
        for (int i = 0; i < n; ++i) {
            const PostoCasa casa = CasaCornice(programmatore, i);
            si.CorniceUnita(programmatore, i).Top = casa.top;
            si.CorniceUnita(programmatore, i).Left = casa.left;
        }
        // SalvaLayoutSinottico writes all five keys of each frame, so the frame's colours are
        // stored unchanged next to its new place.
        for (int i = 0; i < n; ++i) SalvaLayoutSinottico(FormSinottico::NumeroLayout(programmatore, i));
    }
}
}  // namespace

// Worked through: an instrument PV label at index 4 whose zone Tag reads "3" gives slot 3, so
// read-out index 2, without colours. A Tag of "0" or "9", or one that fails rounding to 16 bits,
// goes nowhere. A programmer label keeps its own index, which must be 0 to 2.
std::optional<LetturaProgressivo> DestinazioneProgressivo(EtichettaSpecchio etichetta, int indice,
                                                          const QString& tagSlot) {
    if (indice < 0) return std::nullopt;
    if (!EtichettaDiStrumento(etichetta)) {
        if (indice > 2) return std::nullopt;
        return LetturaProgressivo{etichetta, indice, etichetta == EtichettaSpecchio::Lab_Funzione_P};
    }
    if (indice >= FormSinottico::NUMERO_STRUMENTI) return std::nullopt;
    int16_t slot = 0;
    // A tag whose number cannot be rounded into 16 bits counts as slot 0, and the range check
    // below rejects slot 0.
    if (!ArrotondaInt16(Val(tagSlot), slot)) slot = 0;
    if (slot < 1 || slot > FormSinottico::NUMERO_STRUMENTI) return std::nullopt;
    return LetturaProgressivo{etichetta, slot - 1, etichetta == EtichettaSpecchio::Lab_Funzione};
}

// Instruments 0 to 4 sit in the column at left 840, with tops 1200 apart starting at 360.
// Instruments 5 to 7 sit in the column at left 2760. Programmers step 1440 down columns at left
// 8040, 9960 and 11880. Example: instrument 6 goes to top 1560, left 2760.
PostoCasa CasaCornice(bool programmatore, int indice) {
    static constexpr PostoCasa strumenti[] = {{360, 840},  {1560, 840},  {2760, 840},  {3960, 840},
                                              {5160, 840}, {360, 2760},  {1560, 2760}, {2760, 2760}};
    static constexpr PostoCasa programmatori[] = {{360, 8040},  {1800, 8040}, {3240, 8040}, {4680, 8040}, {360, 9960},
                                                  {1800, 9960}, {3240, 9960}, {4680, 9960}, {360, 11880}};
    // Any index outside the tables yields (0, 0) instead of reading past them.
    if (indice < 0) return {0, 0};
    if (programmatore) return indice < 9 ? programmatori[indice] : PostoCasa{0, 0};
    return indice < 8 ? strumenti[indice] : PostoCasa{0, 0};
}

// Every array is sized before anything indexes it. The white-background loop and the mirror hookup
// below iterate up to Count(), so they cover exactly the eight instrument or nine programmer
// entries.
FormSinottico::FormSinottico(QObject* genitore) : ModelloFinestra(genitore) {
    for (auto* m : {&Lab_Funzione, &Lab_PV, &PV, &Lab_SP, &SP}) m->Dimensiona(NUMERO_STRUMENTI);
    for (auto* m : {&Lab_Funzione_P, &Lab_PV_P, &PV_P, &Lab_SP_P, &SP_P, &Lab_Seg_P, &Seg_P})
        m->Dimensiona(NUMERO_PROGRAMMATORI);
    Frm_Sinottico.Dimensiona(NUMERO_STRUMENTI);
    Frm_Sinottico_P.Dimensiona(NUMERO_PROGRAMMATORI);
    for (auto* m : {&AllarmeS, &Img_OffLine}) m->Dimensiona(NUMERO_STRUMENTI);
    for (auto* m : {&AllarmeS_P, &Img_OffLineP}) m->Dimensiona(NUMERO_PROGRAMMATORI);
    // The design places of the panel, the picture, the journal and the buttons.
    Frm_Sinott.Left = 120;
    Img_Sinottico.Left = 240;
    Img_Sinottico.Top = 240;
    Lst_Eventi.Left = 240;
    Lst_Eventi.Top = 7200;
    // The three buttons share one column at left 12360. Each is 1575 by 495, and their tops are
    // 540 apart, which leaves 45 twips between them.
    const double sinistraPulsanti = 12360;
    const double alti[] = {7320, 7860, 8400};
    Pulsante* pulsanti[] = {&Cmd_Riconnetti, &Cmd_ResetAllarmi, &Cmd_CancellaLista};
    for (int i = 0; i < 3; ++i) {
        pulsanti[i]->Left = sinistraPulsanti;
        pulsanti[i]->Top = alti[i];
        pulsanti[i]->Width = 1575;
        pulsanti[i]->Height = 495;
    }
    // The rows' captions and values stand on white.
    for (auto* m : {&Lab_PV, &PV, &Lab_SP, &SP, &Lab_PV_P, &PV_P, &Lab_SP_P, &SP_P, &Lab_Seg_P, &Seg_P})
        for (int i = 0; i < m->Count(); ++i) (*m)(i).BackColor = COLORE_BIANCO;

    // The mirror into the progress view: every caption change of these labels.
    using E = EtichettaSpecchio;
    // Every element of the twelve mirrored arrays gets its own Change handler. The handler
    // captures the kind and index by value, so each change reports its own label.
    for (E e : {E::Lab_Funzione, E::Lab_PV, E::Lab_SP, E::PV, E::SP, E::Lab_Funzione_P, E::Lab_PV_P, E::Lab_SP_P,
                E::Lab_Seg_P, E::PV_P, E::SP_P, E::Seg_P}) {
        Matrice<Etichetta>& etichette = EtichetteSinottico(*this, e);
        for (int i = 0; i < etichette.Count(); ++i)
            etichette(i).Change = [this, e, i] { RispecchiaEtichetta(*this, e, i); };
    }
    // Shown (by its page command) is activated.
    connect(this, &ModelloFinestra::VisibilitaCambiata, this, [this](bool visibile) {
        // Activation runs only when the window is shown, not when it is hidden, so each showing
        // brings the page to the front, maximised.
        if (visibile) Form_Activate();
    });
}

void FormSinottico::Form_Load() {
    // Loading clears the serial-reset flag, and the captions are taken from the string table by
    // number.
    ResetSerialeInCorso = false;
    setCaption(Stringa(900));
    Cmd_CancellaLista.Caption = Stringa(901);
    Cmd_ResetAllarmi.Caption = Stringa(2317);
    Cmd_Riconnetti.Caption = Stringa(2477);
}

void FormSinottico::Form_Activate() {
    TopMost = true;
    WindowState = StatoFinestra::Massimizzata;
    Refresh();
}

void FormSinottico::Form_Resize(double larghezzaPrincipale, double altezzaPrincipale) {
    // The size limits and centring apply only in the normal state; a maximised or minimised window
    // keeps its size and place. Example: a main width of 20000 and a Width of 14610 give Left
    // 2695.
    const bool normale = WindowState == StatoFinestra::Normale;
    if (normale) {
        if (Width < LARGHEZZA_MINIMA) Width = LARGHEZZA_MINIMA;
        if (Height < ALTEZZA_MINIMA) Height = ALTEZZA_MINIMA;
        Top = (altezzaPrincipale - Height) / 2;
        Left = (larghezzaPrincipale - Width) / 2;
    }
    // The panel is centred in every state. With a client width of 14295, equal to the panel's
    // width, Left becomes 0; a narrower client area gives a negative Left.
    Frm_Sinott.Top = (ScaleHeight - ALTEZZA_PANNELLO) / 2;
    Frm_Sinott.Left = (ScaleWidth - LARGHEZZA_PANNELLO) / 2;
}

void FormSinottico::Cmd_CancellaLista_Click() {
    Lst_Eventi.Clear();
    Refresh();
}

void FormSinottico::Lst_Eventi_MouseDown(int pulsante, int tasti) {
    if (!LivelloLayoutSinottico()) return;
    // Shift + left or Shift + right opens a colour dialog, and a cancelled dialog returns before
    // anything is stored. Any other press falls through and stores the current journal colours
    // unchanged.
    if (tasti == Mouse::Shift && pulsante == Mouse::Sinistro) {
        const auto c = ScegliColoreSinottico(STRINGA_TITOLO_SFONDO, Lst_Eventi.BackColor);
        if (!c) return;
        Lst_Eventi.BackColor = *c;
        // The square behind the buttons follows the journal's background colour, but the square
        // has no stored key of its own.
        Shp_Sinottico.BackColor = *c;
    } else if (tasti == Mouse::Shift && pulsante == Mouse::Destro) {
        const auto c = ScegliColoreSinottico(STRINGA_TITOLO_TESTO, Lst_Eventi.ForeColor);
        if (!c) return;
        Lst_Eventi.ForeColor = *c;
    }
    // -1000 is the number that tells SalvaLayoutSinottico to store the journal's colours.
    SalvaLayoutSinottico(-1000);
    Refresh();
}

void FormSinottico::Frm_Sinottico_MouseDown(bool programmatore, int indice, int pulsante, int tasti,
                                            const Trascinatore& trascina) {
    if (!LivelloLayoutSinottico()) return;
    if (pulsante != Mouse::Destro || tasti != Mouse::Shift) return;
    Cornice& cornice = CorniceUnita(programmatore, indice);
    // Trascina calls the first lambda with each movement's offset and the second lambda once at
    // the end, so the position is written once per drag, not once per step.
    Trascina(
        trascina,
        [&cornice](double dx, double dy) {
            cornice.Left = cornice.Left + dx;
            cornice.Top = cornice.Top + dy;
        },
        [this, programmatore, indice] {
            SalvaLayoutSinottico(NumeroLayout(programmatore, indice));
            Refresh();
        });
}

void FormSinottico::Frm_Sinottico_DblClick(bool programmatore, int indice) {
    if (!LivelloLayoutSinottico()) return;
    Cornice& cornice = CorniceUnita(programmatore, indice);
    // A double-click recolours without any modifier key, and cancelling leaves both the colour and
    // the stored keys as they were. The layout number carries both the kind and the index; for
    // example, programmer 2 becomes -3.
    const auto c = ScegliColoreSinottico(STRINGA_TITOLO_SFONDO, cornice.BackColor);
    if (!c) return;
    cornice.BackColor = *c;
    SalvaLayoutSinottico(NumeroLayout(programmatore, indice));
}

void FormSinottico::Lab_Funzione_MouseDown(bool programmatore, int indice, int pulsante, int tasti) {
    if (!LivelloLayoutSinottico()) return;
    // A zone label's colours are stored among its frame's keys, so the frame's own number is the
    // one saved below.
    Etichetta& zona = ZonaUnita(programmatore, indice);
    if (tasti == Mouse::Shift && pulsante == Mouse::Sinistro) {
        const auto c = ScegliColoreSinottico(STRINGA_TITOLO_SFONDO, zona.BackColor);
        if (!c) return;
        zona.BackColor = *c;
    } else if (tasti == Mouse::Shift && pulsante == Mouse::Destro) {
        const auto c = ScegliColoreSinottico(STRINGA_TITOLO_TESTO, zona.ForeColor);
        if (!c) return;
        zona.ForeColor = *c;
    }
    SalvaLayoutSinottico(NumeroLayout(programmatore, indice));
    Refresh();
}

void FormSinottico::Img_Sinottico_MouseDown(int pulsante, int tasti, const Trascinatore& trascina) {
    if (!LivelloLayoutSinottico()) return;
    // Shift + right starts a drag. The early return skips the final Refresh, because the drag's
    // end handler redraws instead.
    if (pulsante == Mouse::Destro && tasti == Mouse::Shift) {
        Trascina(
            trascina,
            [this](double dx, double dy) {
                Img_Sinottico.Left = Img_Sinottico.Left + dx;
                Img_Sinottico.Top = Img_Sinottico.Top + dy;
            },
            [this] {
                SalvaPosizioneImmagine();
                Refresh();
            });
        return;
    }
    // Ctrl + right restores the picture to 240, 240 and stores it. Ctrl + Alt + right moves every
    // frame home. Any other press only redraws.
    if (pulsante == Mouse::Destro && tasti == Mouse::Ctrl) {
        Img_Sinottico.Top = CASA_IMMAGINE.top;
        Img_Sinottico.Left = CASA_IMMAGINE.left;
        SalvaPosizioneImmagine();
    } else if (pulsante == Mouse::Destro && tasti == (Mouse::Ctrl | Mouse::Alt)) {
        CorniciACasa(*this);
    }
    Refresh();
}

// Both save functions below read their values from the window returned here.
FormSinottico& formSinottico() { return stazione().Parte<FormSinottico>(); }

void SalvaLayoutSinottico(int n) {
    FormSinottico& si = formSinottico();
    // -1000 is tested before the sign. Otherwise it would be read as programmer 999 and dropped by
    // the range check.
    if (n == -1000) {
        ScriviChiaveSinottico("Eventi.BColour", TestoColoreLayout(si.Lst_Eventi.BackColor));
        ScriviChiaveSinottico("Eventi.FColour", TestoColoreLayout(si.Lst_Eventi.ForeColor));
        return;
    }
    const bool programmatore = n < 0;
    // Worked through: n = 3 gives instrument index 2 and key Frame_3; n = -1 gives programmer 0
    // and key Frame_P; n = -9 gives programmer 8 and Frame_X. n = 0 gives index -1, so nothing is
    // written.
    const int indice = programmatore ? -n - 1 : n - 1;
    if (indice < 0 || indice >= (programmatore ? FormSinottico::NUMERO_PROGRAMMATORI : FormSinottico::NUMERO_STRUMENTI))
        return;
    const QString chiave = "Frame_" + (programmatore ? QString(QLatin1Char(ZONE_SINOTTICO[indice])) : QString::number(n));
    const Cornice& cornice = si.CorniceUnita(programmatore, indice);
    const Etichetta& zona = si.ZonaUnita(programmatore, indice);
    // Each frame has five keys: its place and colour come from the frame, and the background and
    // text colours come from its zone label.
    ScriviChiaveSinottico(chiave + ".Top", TestoPosizioneLayout(cornice.Top));
    ScriviChiaveSinottico(chiave + ".Left", TestoPosizioneLayout(cornice.Left));
    ScriviChiaveSinottico(chiave + ".Color", TestoColoreLayout(cornice.BackColor));
    ScriviChiaveSinottico(chiave + ".BColor", TestoColoreLayout(zona.BackColor));
    ScriviChiaveSinottico(chiave + ".FColor", TestoColoreLayout(zona.ForeColor));
}

void SalvaPosizioneImmagine() {
    const Immagine& img = formSinottico().Img_Sinottico;
    ScriviChiaveSinottico("IMG.Top", TestoPosizioneLayout(img.Top));
    ScriviChiaveSinottico("IMG.Left", TestoPosizioneLayout(img.Left));
}
