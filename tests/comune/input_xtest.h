#pragma once
// For the desktop tests: the operator's pointer and keyboard as the X server
// has them (its test extension, XTest): a move of the pointer, a press of a
// button or a key goes through the server's own pointer and keyboard as a
// hand's does, to the window the server has at the pointer, with the
// grabs a press makes and the window manager's click-to-focus on the way,
// stamped by the server's clock as it handles it. Input sent straight to a
// window (InputX) skips all of that.
#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdint>
#include <cstdlib>

#include "comune/attesa.h"
#include "comune/input_x.h"

class InputXTest : public InputX {
public:
    // Input sent straight to a window too.
    using InputX::Click;
    using InputX::Digita;
    using InputX::Pulsante;

    // The pointer moved to a point of the screen.
    void SpostaPuntatore(QPoint schermo) {
        xcb_test_fake_input(connessione_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, Radice(),
                            static_cast<int16_t>(schermo.x()), static_cast<int16_t>(schermo.y()), 0);
    }
    // The left button (or `pulsante`) pressed, or released, where the pointer is.
    void Pulsante(bool premuto, uint8_t pulsante = 1) {
        xcb_test_fake_input(connessione_, premuto ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, pulsante,
                            XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    // The pointer moved to a point of the screen, and the left button pressed
    // and released there. A window manager that focuses and raises the
    // window a press comes to holds the pointer's input meanwhile, and hands
    // the press on once done; a window gone by then takes nothing. The
    // release comes once the press has been handed on, as a hand's comes
    // after the press reached its window: a move of a pixel given after the
    // press shows where the server has taken the pointer's input again.
    // False if the server never did.
    bool Click(QPoint schermo) {
        SpostaPuntatore(schermo);
        Pulsante(true);
        const QPoint accanto = schermo + QPoint(1, 0);
        SpostaPuntatore(accanto);
        xcb_flush(connessione_);
        QElapsedTimer t;
        t.start();
        while (Puntatore() != accanto) {
            if (t.elapsed() > ATTESA_MASSIMA_MS) return false;
            QThread::msleep(1);
        }
        Pulsante(false);
        return true;
    }
    // Each character of testo (printable ASCII, Tab, CR for Enter) by its
    // key, pressed and released, with Shift where the layout needs it; to
    // whatever window has the keyboard on the server.
    void Digita(const QString& testo) {
        const Tasto maiuscole = TastoDi(0xFFE1);
        for (const QChar c : testo) {
            const Tasto t = TastoDi(c == u'\t' ? 0xFF09 : c == u'\r' ? 0xFF0D : c.unicode());
            if (t.maiuscolo) Chiave(maiuscole.codice, true);
            Chiave(t.codice, true);
            Chiave(t.codice, false);
            if (t.maiuscolo) Chiave(maiuscole.codice, false);
        }
    }
    // The keys of testo, as Digita gives them, with the left Alt held down
    // from before the first to after the last: a menu's or a button's
    // underlined letter ("?" gives Alt+?, with Shift too where the layout
    // puts "?" on a shifted key).
    void DigitaConAlt(const QString& testo) {
        const Tasto alt = TastoDi(0xFFE9);
        Chiave(alt.codice, true);
        Digita(testo);
        Chiave(alt.codice, false);
    }
    // Shift pressed and released alone: a key of the operator's that types
    // nothing and answers no shortcut. Returns once the server has handled
    // both.
    void Maiuscole() {
        const Tasto maiuscole = TastoDi(0xFFE1);
        Chiave(maiuscole.codice, true);
        Chiave(maiuscole.codice, false);
        std::free(xcb_get_input_focus_reply(connessione_, xcb_get_input_focus(connessione_), nullptr));
    }

private:
    void Chiave(xcb_keycode_t codice, bool premuto) {
        xcb_test_fake_input(connessione_, premuto ? XCB_KEY_PRESS : XCB_KEY_RELEASE, codice, XCB_CURRENT_TIME,
                            XCB_NONE, 0, 0, 0);
    }
};
