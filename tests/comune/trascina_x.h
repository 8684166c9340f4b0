#pragma once
// For the desktop tests: text dragged from another program onto a window of
// the station and dropped there, as the window system's drag protocol (XDND)
// carries it: the drag enters the window and moves to a point, its drop
// comes, and the station asks the dragging program for the text and tells it
// whether it took the drop. This client is that program; the drag's times
// (the selection taken, each move, the drop) are the server's own, as the
// pointer's events that drive a real drag bear. Its answers to the
// station's requests come from a thread of its own, since the station waits
// for the text inside its handling of the drop, the test's thread with it.
#include <QByteArray>
#include <QString>
#include <QWidget>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <utility>

#include "comune/cliente_x.h"

class TrascinaX : public ClienteX {
public:
    TrascinaX() {
        for (auto& [a, nome] : {std::pair{&selezione_, "XdndSelection"}, {&entra_, "XdndEnter"},
                                {&posizione_, "XdndPosition"}, {&stato_, "XdndStatus"}, {&rilascio_, "XdndDrop"},
                                {&finito_, "XdndFinished"}, {&copia_, "XdndActionCopy"}, {&utf8_, "UTF8_STRING"},
                                {&testoUtf8_, "text/plain;charset=utf-8"}, {&testoSemplice_, "text/plain"},
                                {&sposta_, "XdndActionMove"}, {&elencoAzioni_, "XdndActionList"},
                                {&fine_, "_SUPERVISORE_TEST_FINE"}})
            *a = Atomo(nome);
        sorgente_ = xcb_generate_id(connessione_);
        xcb_create_window(connessione_, XCB_COPY_FROM_PARENT, sorgente_, Radice(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(connessione_);
        servizio_ = std::thread([this] { Servi(); });
    }
    ~TrascinaX() {
        Messaggio(sorgente_, fine_, {});
        xcb_flush(connessione_);
        servizio_.join();
    }
    TrascinaX(const TrascinaX&) = delete;
    TrascinaX& operator=(const TrascinaX&) = delete;

    // The action the dragging program proposes: a copy, or a move with a
    // copy as the other action it allows (as a file manager's drag does).
    enum class Azione { Copia, Sposta };

    // The drag of `testo` enters w's window and moves to the middle of w.
    void Entra(const QWidget* w, const QString& testo, Azione azione = Azione::Copia) {
        {
            const std::lock_guard<std::mutex> l(mutex_);
            testo_ = testo.toUtf8();
        }
        finestra_ = FinestraX(w);
        xcb_set_selection_owner(connessione_, sorgente_, selezione_, OrologioX::DelProcesso().Tempo());
        // The actions it allows, in its order of preference.
        const uint32_t azioni[] = {sposta_, copia_};
        const bool sposta = azione == Azione::Sposta;
        xcb_change_property(connessione_, XCB_PROP_MODE_REPLACE, sorgente_, elencoAzioni_, XCB_ATOM_ATOM, 32,
                            sposta ? 2 : 1, sposta ? azioni : azioni + 1);
        Messaggio(finestra_, entra_, {sorgente_, 5u << 24, utf8_, testoUtf8_, testoSemplice_});
        proposta_ = sposta ? sposta_ : copia_;
        Muovi(w);
    }
    // The drag moves (again) to the middle of w, in the window it entered.
    void Muovi(const QWidget* w) {
        const QPoint schermo = w->mapToGlobal(w->rect().center());
        const auto x = static_cast<uint32_t>(schermo.x()), y = static_cast<uint32_t>(schermo.y());
        Messaggio(finestra_, posizione_, {sorgente_, 0, (x << 16) | y, OrologioX::DelProcesso().Tempo(), proposta_});
    }
    // The button let go where the drag has moved.
    void Rilascia() { Messaggio(finestra_, rilascio_, {sorgente_, 0, OrologioX::DelProcesso().Tempo(), 0, 0}); }

    // The station's answers: to the drag's move (whether a drop there would
    // be taken) and to the drop (whether it was taken, as a copy).
    bool Risposto() const { return risposto_; }
    bool Finito() const { return finitoRicevuto_; }
    bool PresoInCopia() const { return preso_ && azionePresa_ == copia_; }

private:
    void Messaggio(xcb_window_t a, xcb_atom_t tipo, std::initializer_list<uint32_t> dati) {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = a;
        e.type = tipo;
        int i = 0;
        for (const uint32_t d : dati) e.data.data32[i++] = d;
        xcb_send_event(connessione_, 0, a, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        xcb_flush(connessione_);
    }

    // Answers the station: the text in the form it asks for, and records
    // its answers to the drag, until the destructor's message comes.
    void Servi() {
        while (xcb_generic_event_t* e = xcb_wait_for_event(connessione_)) {
            const uint8_t tipo = e->response_type & 0x7F;
            bool fine = false;
            if (tipo == XCB_SELECTION_REQUEST) {
                Fornisci(*reinterpret_cast<xcb_selection_request_event_t*>(e));
            } else if (tipo == XCB_CLIENT_MESSAGE) {
                const auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
                if (m->type == stato_) risposto_ = true;
                if (m->type == finito_) {
                    preso_ = (m->data.data32[1] & 1) != 0;
                    azionePresa_ = m->data.data32[2];
                    finitoRicevuto_ = true;
                }
                fine = m->type == fine_;
            }
            std::free(e);
            if (fine) break;
        }
    }

    void Fornisci(const xcb_selection_request_event_t& r) {
        xcb_selection_notify_event_t n{};
        n.response_type = XCB_SELECTION_NOTIFY;
        n.time = r.time;
        n.requestor = r.requestor;
        n.selection = r.selection;
        n.target = r.target;
        n.property = XCB_NONE;
        if (r.selection == selezione_ && (r.target == utf8_ || r.target == testoUtf8_ || r.target == testoSemplice_)) {
            const std::lock_guard<std::mutex> l(mutex_);
            xcb_change_property(connessione_, XCB_PROP_MODE_REPLACE, r.requestor, r.property, r.target, 8,
                                static_cast<uint32_t>(testo_.size()), testo_.constData());
            n.property = r.property;
        }
        xcb_send_event(connessione_, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&n));
        xcb_flush(connessione_);
    }

    xcb_atom_t selezione_ = 0, entra_ = 0, posizione_ = 0, stato_ = 0, rilascio_ = 0, finito_ = 0, copia_ = 0,
               utf8_ = 0, testoUtf8_ = 0, testoSemplice_ = 0, fine_ = 0, sposta_ = 0, elencoAzioni_ = 0;
    xcb_atom_t proposta_ = 0;
    xcb_window_t sorgente_ = 0;
    xcb_window_t finestra_ = 0;
    std::mutex mutex_;
    QByteArray testo_;
    std::atomic<bool> risposto_{false}, finitoRicevuto_{false}, preso_{false};
    std::atomic<uint32_t> azionePresa_{0};
    std::thread servizio_;
};
