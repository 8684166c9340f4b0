#pragma once
// For the desktop tests: keys and clicks an operator gives while the station
// is busy (a bus exchange holding the event loop), sent through the test's X
// server to the station's windows as events of the window system, one burst
// of them queued before the station handles the first. The test holds the
// event loop while it sends them (it turns no loop), and Consegna waits until
// the server has handed them all to the station's connection; from there the
// station takes them as it takes the operator's, each when its event loop
// lets input in. Each event bears a time of the server's own clock, later
// than every event given before, as the server stamps the operator's.
#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "comune/attesa.h"
#include "comune/cliente_x.h"

class InputX : public ClienteX {
public:
    // The left button (or `pulsante`: 3 the right one) pressed and released
    // in the middle of w, or at `punto` of it.
    void Click(const QWidget* w, uint8_t pulsante = 1) { Click(w, w->rect().center(), pulsante); }
    void Click(const QWidget* w, QPoint punto, uint8_t pulsante = 1) {
        const std::vector<xcb_timestamp_t> tempi = OrologioX::DelProcesso().Tempi(2);
        Premi(w, punto, pulsante, tempi.data());
    }

    // A double-click of the left button in the middle of w: two clicks a
    // couple of milliseconds apart, well within any double-click interval.
    void DoppioClick(const QWidget* w) {
        const std::vector<xcb_timestamp_t> tempi = OrologioX::DelProcesso().Tempi(4);
        Premi(w, w->rect().center(), 1, tempi.data());
        Premi(w, w->rect().center(), 1, tempi.data() + 2);
    }

    // The left button pressed and released in the middle of w, both stamped
    // with `tempo`, a time given out before (the time of another event).
    void ClickAlTempo(const QWidget* w, xcb_timestamp_t tempo) {
        const xcb_timestamp_t tempi[] = {tempo, tempo};
        Premi(w, w->rect().center(), 1, tempi);
    }

private:
    // One press and release at `punto` of w, stamped with quando[0] and quando[1].
    void Premi(const QWidget* w, QPoint punto, uint8_t pulsante, const xcb_timestamp_t* quando) {
        const QPoint dentro = w->mapTo(w->window(), punto);
        const QPoint schermo = w->mapToGlobal(punto);
        for (const bool premuto : {true, false}) {
            xcb_button_press_event_t e{};
            e.response_type = premuto ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
            e.detail = pulsante;
            e.time = quando[premuto ? 0 : 1];
            e.root = Radice();
            e.event = FinestraX(w);
            e.root_x = static_cast<int16_t>(schermo.x());
            e.root_y = static_cast<int16_t>(schermo.y());
            e.event_x = static_cast<int16_t>(dentro.x());
            e.event_y = static_cast<int16_t>(dentro.y());
            e.state = premuto ? 0 : static_cast<uint16_t>(XCB_BUTTON_MASK_1 << (pulsante - 1));
            e.same_screen = 1;
            Invia(e.event, &e);
        }
    }

public:
    // The left button (or `pulsante`) pressed, or released, with the pointer
    // at `schermo`, a point of the screen, over w's window taken as having
    // the top left corner of its inside at `origine`: the event bears the
    // point in the window so placed, as the X server gives each of the
    // operator's clicks the point in the window where it has it then;
    // stamped with `tempo`, or now.
    void Pulsante(const QWidget* w, QPoint schermo, QPoint origine, bool premuto, uint8_t pulsante = 1,
                  std::optional<xcb_timestamp_t> tempo = {}) {
        xcb_button_press_event_t e{};
        e.response_type = premuto ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
        e.detail = pulsante;
        e.time = tempo ? *tempo : OrologioX::DelProcesso().Tempo();
        Punta(e, FinestraX(w), schermo, origine);
        e.state = premuto ? 0 : static_cast<uint16_t>(XCB_BUTTON_MASK_1 << (pulsante - 1));
        Invia(e.event, &e);
    }
    // The pointer moved so, no button held; stamped with `tempo`, or now.
    xcb_timestamp_t Muovi(const QWidget* w, QPoint schermo, QPoint origine, std::optional<xcb_timestamp_t> tempo = {}) {
        return Mossa(w, schermo, origine, tempo, 0);
    }
    // The same with the left button held: a drag's move.
    xcb_timestamp_t Trascina(const QWidget* w, QPoint schermo, QPoint origine,
                             std::optional<xcb_timestamp_t> tempo = {}) {
        return Mossa(w, schermo, origine, tempo, XCB_BUTTON_MASK_1);
    }

    // Where the X server has the top left corner of the inside of w's window
    // on the screen.
    QPoint Origine(const QWidget* w) {
        xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
            connessione_, xcb_translate_coordinates(connessione_, FinestraX(w), Radice(), 0, 0), nullptr);
        const QPoint p = r ? QPoint(r->dst_x, r->dst_y) : QPoint();
        std::free(r);
        return p;
    }
    // Where the pointer is on the screen.
    QPoint Puntatore() {
        xcb_query_pointer_reply_t* r =
            xcb_query_pointer_reply(connessione_, xcb_query_pointer(connessione_, Radice()), nullptr);
        const QPoint p = r ? QPoint(r->root_x, r->root_y) : QPoint();
        std::free(r);
        return p;
    }
    // w's window moved so that the inside of it has its top left corner at
    // `origine` on the screen, asked of the window manager as any program
    // asks it (its frame may shift what is asked: asked again, shifted
    // back). True once the X server has it there; the station's event loop
    // need not turn meanwhile.
    bool Sposta(const QWidget* w, QPoint origine) {
        const xcb_window_t finestra = FinestraX(w);
        QPoint chiesto = origine;
        for (int volta = 0; volta < 2; ++volta) {
            const QPoint prima = Origine(w);
            const uint32_t xy[] = {static_cast<uint32_t>(chiesto.x()), static_cast<uint32_t>(chiesto.y())};
            xcb_configure_window(connessione_, finestra, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, xy);
            xcb_flush(connessione_);
            QElapsedTimer t;
            t.start();
            while (Origine(w) == prima && Origine(w) != origine) {
                if (t.elapsed() > ATTESA_MASSIMA_MS) return false;
                QThread::msleep(1);
            }
            if (Origine(w) == origine) return true;
            chiesto -= Origine(w) - origine;
        }
        return false;
    }


    // Each character of testo (printable ASCII, Tab, CR for Enter) by its
    // key, pressed and released, in w's window, with Shift where the
    // keyboard's layout needs it; they go to whatever has the keyboard there
    // when the station handles them.
    void Digita(const QWidget* w, const QString& testo) {
        const xcb_window_t finestra = FinestraX(w);
        // The keys and their times looked up first: the server hands the keys
        // on at once. Each press and release has a time of its own, as a
        // hand's have: a release and a press of one key at one time are the
        // key held down.
        std::vector<Tasto> tasti;
        for (const QChar c : testo) tasti.push_back(TastoDi(c == u'\t' ? 0xFF09 : c == u'\r' ? 0xFF0D : c.unicode()));
        const std::vector<xcb_timestamp_t> tempi = OrologioX::DelProcesso().Tempi(static_cast<int>(2 * tasti.size()));
        auto tempo = tempi.begin();
        for (const Tasto& t : tasti) {
            for (const bool premuto : {true, false}) {
                xcb_key_press_event_t e{};
                e.response_type = premuto ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
                e.detail = t.codice;
                e.time = *tempo++;
                e.root = Radice();
                e.event = finestra;
                e.state = t.maiuscolo ? XCB_MOD_MASK_SHIFT : 0;
                e.same_screen = 1;
                Invia(finestra, &e);
            }
        }
    }

private:
    xcb_timestamp_t Mossa(const QWidget* w, QPoint schermo, QPoint origine, std::optional<xcb_timestamp_t> tempo,
                          uint16_t pulsanti) {
        xcb_motion_notify_event_t e{};
        e.response_type = XCB_MOTION_NOTIFY;
        e.time = tempo ? *tempo : OrologioX::DelProcesso().Tempo();
        Punta(e, FinestraX(w), schermo, origine);
        e.state = pulsanti;
        Invia(e.event, &e);
        return e.time;
    }

    // A pointer's event at a point of the screen over a window.
    template <typename Evento>
    void Punta(Evento& e, xcb_window_t finestra, QPoint schermo, QPoint origine) {
        const QPoint dentro = schermo - origine;
        e.root = Radice();
        e.event = finestra;
        e.root_x = static_cast<int16_t>(schermo.x());
        e.root_y = static_cast<int16_t>(schermo.y());
        e.event_x = static_cast<int16_t>(dentro.x());
        e.event_y = static_cast<int16_t>(dentro.y());
        e.same_screen = 1;
    }

protected:
    struct Tasto {
        xcb_keycode_t codice = 0;
        bool maiuscolo = false;
    };
    // The key of a symbol in the server's layout: the first column holding it
    // (the first without Shift, the second with it).
    Tasto TastoDi(uint32_t simbolo) {
        const xcb_setup_t* s = xcb_get_setup(connessione_);
        const int quanti = s->max_keycode - s->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
            connessione_, xcb_get_keyboard_mapping(connessione_, s->min_keycode, static_cast<uint8_t>(quanti)),
            nullptr);
        Tasto t;
        if (!r) return t;
        const xcb_keysym_t* simboli = xcb_get_keyboard_mapping_keysyms(r);
        const int colonne = r->keysyms_per_keycode;
        for (int k = 0; k < quanti && t.codice == 0; ++k)
            for (int c = 0; c < colonne && c < 2; ++c)
                if (simboli[k * colonne + c] == simbolo) {
                    t = {static_cast<xcb_keycode_t>(s->min_keycode + k), c == 1};
                    break;
                }
        std::free(r);
        return t;
    }

private:
    template <typename Evento>
    void Invia(xcb_window_t finestra, const Evento* e) {
        xcb_send_event(connessione_, 0, finestra, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(e));
    }
};
