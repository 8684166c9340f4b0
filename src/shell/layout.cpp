/*
 * Reads layout and picture settings from the ini file into the window models. These are the
 * synoptic view's panel positions and colours, its picture and alarm pictures, the main window's
 * background, the print option and the recipe editor's frame positions. Each value goes through a
 * setter that keeps the model's old value when the number is out of range or the file does not
 * exist.
 */
#include "shell/layout.h"
#include "platform/stazione.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

#include "config/ini.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "recipes/frm_programmer.h"
#include "shell/mdi_form.h"
#include "views/form_sinottico.h"

namespace {
// One letter for each lettered panel: index k of Frm_Sinottico_P reads the keys Frame_P to
// Frame_X.
const char ZONE[] = "PQRSTUVWX";

// A position: the leading number of the text, single precision. A number
// beyond single precision cannot be converted: the position stays as it was.
void ImpostaPosizione(const QString& testo, Proprieta<double>& posizione) {
    const double v = Val(testo);
    // The value is stored through float, so it is rounded to single precision: 0.1 becomes about
    // 0.10000000149.
    if (std::abs(v) <= std::numeric_limits<float>::max()) posizione = static_cast<float>(v);
}

// A colour: the leading number rounded to 32 bits; outside that range the
// colour is left as it was.
void ImpostaColore(const QString& testo, Proprieta<quint32>& colore) {
    int32_t v = 0;
    // The cast keeps the 32-bit pattern, so -1 becomes 0xFFFFFFFF.
    if (ArrotondaInt32(Val(testo), v)) colore = static_cast<quint32>(v);
}

// A picture file: loaded only when it exists; otherwise the picture stays.
void CaricaImmagine(const QString& percorso, Proprieta<QString>& picture) {
    if (QFileInfo(percorso).isFile()) picture = percorso;
}

void ApplicaPannello(const QString& nome, Cornice& frame, Etichetta& zona) {
    const QString k = "Frame_" + nome;
    ImpostaPosizione(LeggiIni("Sinottico", k + ".Top", QString()), frame.Top);
    ImpostaPosizione(LeggiIni("Sinottico", k + ".Left", QString()), frame.Left);
    ImpostaColore(LeggiIni("Sinottico", k + ".Color", QString()), frame.BackColor);
    ImpostaColore(LeggiIni("Sinottico", k + ".BColor", QString()), zona.BackColor);
    ImpostaColore(LeggiIni("Sinottico", k + ".FColor", QString()), zona.ForeColor);
}
}  // namespace

void CaricaLayoutSinottico() {
    FormSinottico& s = formSinottico();
    // The same background text colours both the events list and the synoptic shape.
    const QString fondo = LeggiIni("Sinottico", "Eventi.BColour", "16777215");
    ImpostaColore(fondo, s.Lst_Eventi.BackColor);
    ImpostaColore(fondo, s.Shp_Sinottico.BackColor);
    // A missing text colour takes black, so the journal stays readable on
    // the default white background.
    ImpostaColore(LeggiIni("Sinottico", "Eventi.FColour", "0"), s.Lst_Eventi.ForeColor);
    // The keys number the panels from 1 and the arrays from 0, so Frame_3 sets index 2.
    for (int n = 1; n <= 8; ++n) ApplicaPannello(QString::number(n), s.Frm_Sinottico(n - 1), s.Lab_Funzione(n - 1));
    for (int k = 0; k < 9; ++k) ApplicaPannello(QString(QLatin1Char(ZONE[k])), s.Frm_Sinottico_P(k), s.Lab_Funzione_P(k));
}

void CaricaImmaginiSinottico() {
    FormSinottico& s = formSinottico();
    const QString cartella = CartellaProgramma() + "/";
    const QString immagine = LeggiIni("Sinottico", "IMG.Immagine", QString());
    if (!immagine.isEmpty()) CaricaImmagine(PercorsoLocale(cartella + immagine), s.Img_Sinottico.Picture);
    const QString allarme = LeggiIni("Sinottico", "IMG.Allarme", QString());
    if (!allarme.isEmpty()) {
        const QString file = PercorsoLocale(cartella + allarme);
        // A single alarm file serves all seventeen alarm pictures.
        for (int i = 0; i < 8; ++i) CaricaImmagine(file, s.AllarmeS(i).Picture);
        for (int i = 0; i < 9; ++i) CaricaImmagine(file, s.AllarmeS_P(i).Picture);
    }
    ImpostaPosizione(LeggiIni("Sinottico", "IMG.Top", QString()), s.Img_Sinottico.Top);
    const QString sinistra = LeggiIni("Sinottico", "IMG.Left", QString());
    ImpostaPosizione(sinistra, s.Img_Sinottico.Left);
    // IMG.Left also moves the events list, so its left edge lines up with the picture's.
    ImpostaPosizione(sinistra, s.Lst_Eventi.Left);
}

void CaricaSfondo() {
    const QString percorso = LeggiIni("Shell", "Picture", QString()).trimmed();
    if (percorso.isEmpty()) return;
    // Unlike the synoptic pictures, this path is not joined to the program folder.
    CaricaImmagine(PercorsoLocale(percorso), mdiForm().Picture);
}

// Only the exact upper-case text SI, after trimming, turns printing on. A missing key counts as
// SI, while si or NO turn it off.
void LeggiOpzioneStampa() { StampaForm() = LeggiIni("Print", "Form", "SI").trimmed() == "SI"; }

void CaricaLayoutProgrammatore() {
    frmProgrammer& editor = FrmProgrammer();
    for (int n = 1; n <= 8; ++n) {
        const QString k = "Frame_" + QString::number(n);
        ImpostaPosizione(LeggiIni("Form Programmer", k + ".Top", QString()), editor.Frm_AltroStrumento(n - 1).Top);
        ImpostaPosizione(LeggiIni("Form Programmer", k + ".Left", QString()), editor.Frm_AltroStrumento(n - 1).Left);
    }
}
