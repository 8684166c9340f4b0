#pragma once
// The button pictures of the main window and the windows around start-up.
#include <QStringList>

#include <functional>

#include "platform/controlli.h"
#include "platform/timer.h"

// The names of the main pictures, in the order of the drawing window's boxes.
extern const QStringList NomiPulsantiPrincipali;

// The hidden drawing window: 21 picture boxes pb(0..20).
class frmDisegnaPulsanti : public ModelloFinestra {
    Q_OBJECT
public:
    explicit frmDisegnaPulsanti(QObject* genitore = nullptr);
    Matrice<Immagine> pb;
    static constexpr int NUMERO_CASELLE = 21;
};
frmDisegnaPulsanti& FrmDisegnaPulsanti();

// Draws the 15 main pictures from CartellaPulsanti + name + ".bmp" into
// pb(0..14); false at the first file missing or unreadable (the pictures
// before it are drawn).
bool DisegnaPulsantiPrincipali();
// Draws the 8 pictures of a chart series ("VERDE" the green one, any other
// text the blue one) into pb(0..7); the index of the first picture that could
// not be drawn, -1 when all were.
int DisegnaPulsantiGrafico(const QString& serie);
// One picture as the toolbars show it: 32 x 32, the key colour turned into
// the 3-D highlight, pure red into the 3-D dark shadow, pure green into
// magenta (transparent), in that order; a smaller picture is filled with the
// highlight, a larger one cut.
Bitmap DisegnaPulsante(const Bitmap& file, uint32_t chiave, const ColoriTreD& colori);
constexpr uint32_t MAGENTA = RGB_(255, 0, 255);

// The box shown while waiting for the programmers' consent.
class Frm_AttesaProg : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Frm_AttesaProg(QObject* genitore = nullptr);
    Etichetta Label1;  // "IN ATTESA CONSENSO..."
};
Frm_AttesaProg& frmAttesaProg();

// The splash window: product name, version, and the 10 ms timer that shows
// the main window.
class frmSplash : public ModelloFinestra {
    Q_OBJECT
public:
    explicit frmSplash(QObject* genitore = nullptr);
    Etichetta lblProductName;
    Etichetta lblVersion;
    Timer Timer1;  // 10 ms, runs from the start

    // A key pressed anywhere on the window.
    std::function<void()> AlTastoPremuto;
    void TastoPremuto() {
        if (AlTastoPremuto) AlTastoPremuto();
    }
};
frmSplash& FrmSplash();
