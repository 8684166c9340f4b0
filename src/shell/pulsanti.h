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

// Loads the 15 main pictures (CartellaPulsanti + name + ".bmp") into pb(0..14);
// a missing file leaves its box empty.
void DisegnaPulsantiPrincipali();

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
