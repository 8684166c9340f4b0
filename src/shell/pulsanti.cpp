/*
 * Turns bitmap files into 32 x 32 toolbar pictures and stores them in the boxes of a hidden
 * drawing window. That window, like the start-up waiting and splash windows, has one instance
 * reached through the station. A series is drawn by painting every box as a plain highlight
 * square, then loading each named file in order and passing it through DisegnaPulsante, which
 * recolours it in three chained copies.
 */
#include "shell/pulsanti.h"
#include "platform/stazione.h"

#include <QFileInfo>

#include <algorithm>

#include "config/inizializza.h"
#include "platform/percorsi.h"
#include "platform/stringhe.h"

const QStringList NomiPulsantiPrincipali = {
    "Punto_Verde",     "Punto_Rosso",     "Punto_Grigio", "Quadrato_Verde", "Quadrato_Rosso",
    "Quadrato_Grigio", "Quadrato_Bianco", "Quadrato_Blu", "Utenti_ON",      "Utenti_OFF",
    "Start_ON",        "Start_OFF",       "Stop_ON",      "Stop_OFF",       "Orologio"};

frmDisegnaPulsanti::frmDisegnaPulsanti(QObject* genitore) : ModelloFinestra(genitore) { pb.Dimensiona(NUMERO_CASELLE); }

frmDisegnaPulsanti& FrmDisegnaPulsanti() { return stazione().Parte<frmDisegnaPulsanti>(); }

namespace {
constexpr int LATO_PULSANTE = 32;
}

Bitmap DisegnaPulsante(const Bitmap& file, uint32_t chiave, const ColoriTreD& colori) {
    constexpr int LATO = LATO_PULSANTE;
    constexpr uint32_t ROSSO = RGB_(255, 0, 0), VERDE = RGB_(0, 255, 0);
    // Each copy leaves out one colour, where the canvas keeps its background.
    const auto copia = [](const Bitmap& da, int larghezza, int altezza, uint32_t escluso, uint32_t sfondo) {
        // The canvas starts in the background colour and takes every pixel except the excluded
        // one, so excluded pixels show the background. The passes chain: a colour produced earlier
        // is subject to the later passes, so a highlight that is pure green ends as magenta.
        Bitmap a(LATO_PULSANTE, LATO_PULSANTE, sfondo);
        for (int y = 0; y < std::min(altezza, LATO_PULSANTE); ++y)
            for (int x = 0; x < std::min(larghezza, LATO_PULSANTE); ++x)
                if (da.At(x, y) != escluso) a.At(x, y) = da.At(x, y);
        return a;
    };
    const Bitmap primo = copia(file, file.larghezza, file.altezza, chiave, colori.evidenza);
    const Bitmap secondo = copia(primo, LATO, LATO, ROSSO, colori.ombraScura);
    return copia(secondo, LATO, LATO, VERDE, MAGENTA);
}

namespace {
const QStringList NOMI_GRAFICO = {"Stampa", "Play", "Pausa", "Stop", "Cancella", "Impianto", "Opzioni", "Apri"};

// Draws the files of a series into pb(0..); the index of the first that failed, -1 none.
int DisegnaSerie(const QStringList& nomi, uint32_t chiave) {
    frmDisegnaPulsanti& d = FrmDisegnaPulsanti();
    // The colours are read once per series. All 21 boxes are then reset, not only those of the
    // series, so pictures of an earlier, longer series do not stay behind.
    const ColoriTreD colori = ColoriDelSistema();
    // A box not drawn is a plain square of the highlight colour.
    for (int i = 0; i < frmDisegnaPulsanti::NUMERO_CASELLE; ++i) d.pb(i).Disegno = Bitmap(32, 32, colori.evidenza);
    for (int i = 0; i < nomi.size(); ++i) {
        Bitmap file;
        if (!CaricaBitmap(RisolviMaiuscole(PercorsiProgramma().CartellaPulsanti + nomi[i] + ".bmp"), file)) return i;
        d.pb(i).Disegno = DisegnaPulsante(file, chiave, colori);
    }
    return -1;
}
}  // namespace

// The main pictures use black as the key colour; the chart pictures use white.
bool DisegnaPulsantiPrincipali() { return DisegnaSerie(NomiPulsantiPrincipali, RGB_(0, 0, 0)) < 0; }

int DisegnaPulsantiGrafico(const QString& serie) {
    // Only exactly "VERDE" chooses the green set: "Play" becomes "Play_V", while "verde" gives
    // "Play_B".
    const QString suffisso = serie == QLatin1String("VERDE") ? "_V" : "_B";
    QStringList nomi;
    for (const QString& n : NOMI_GRAFICO) nomi << n + suffisso;
    return DisegnaSerie(nomi, RGB_(255, 255, 255));
}

Frm_AttesaProg::Frm_AttesaProg(QObject* genitore) : ModelloFinestra(genitore) { Label1.setCaption(Stringa(1100)); }

Frm_AttesaProg& frmAttesaProg() { return stazione().Parte<Frm_AttesaProg>(); }

frmSplash::frmSplash(QObject* genitore) : ModelloFinestra(genitore) { Timer1.setInterval(10); }

frmSplash& FrmSplash() { return stazione().Parte<frmSplash>(); }
