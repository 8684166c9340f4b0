#include "platform/finestre/ordine_x.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QInputEvent>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <deque>

namespace {
xcb_connection_t* Connessione() {
    if (!qGuiApp) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The kinds of the server's input events (the core protocol's and the input
// extension's share them): a key pressed or released, a button pressed or
// released, the pointer moved.
enum Genere : uint8_t { TASTO_GIU = 2, TASTO_SU = 3, PREMUTO = 4, RILASCIATO = 5, MOSSO = 6 };

// The Qt events one server event may be made into, each once: a press and
// the double click it makes, a move Qt gives before a press or a release
// that comes at a new place, the wheel (a press of its button or, where
// the input extension gives a wheel's button without scroll axes, its
// release, whose time Qt gives the wheel; or a move of the extension's
// scroll axes).
uint8_t Bit(QEvent::Type tipo) {
    switch (tipo) {
        case QEvent::MouseButtonPress: return 1;
        case QEvent::MouseButtonDblClick: return 2;
        case QEvent::MouseButtonRelease: return 4;
        case QEvent::MouseMove: return 8;
        case QEvent::Wheel: return 16;
        case QEvent::KeyPress: return 32;
        case QEvent::KeyRelease: return 64;
        case QEvent::ShortcutOverride: return 128;
        default: return 0;
    }
}

bool Compatibile(QEvent::Type tipo, uint8_t genere) {
    switch (tipo) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return genere == PREMUTO;
        case QEvent::MouseButtonRelease: return genere == RILASCIATO;
        case QEvent::MouseMove: return genere == MOSSO || genere == PREMUTO || genere == RILASCIATO;
        case QEvent::Wheel: return genere == PREMUTO || genere == RILASCIATO || genere == MOSSO;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: return genere == TASTO_GIU;
        case QEvent::KeyRelease: return genere == TASTO_SU;
        default: return false;
    }
}

// The server's input events the station has taken and Qt has not handed on
// all it makes of them yet, in the order taken: their time (which the Qt
// event made of one bears), their number and kind, and the Qt events already
// made of each. Qt takes a batch of the server's events before it hands the
// first on; an event handed on ends those before it, which made all they
// make.
class InputX : public QAbstractNativeEventFilter {
public:
    explicit InputX(xcb_connection_t* c) {
        constexpr char NOME[] = "XInputExtension";
        xcb_query_extension_reply_t* r =
            xcb_query_extension_reply(c, xcb_query_extension(c, sizeof NOME - 1, NOME), nullptr);
        if (r && r->present) estensione_ = r->major_opcode;
        std::free(r);
    }

    // Each event as the station's connection has it: the core protocol's
    // time after its sequence number, the input extension's after its type
    // and device; the number the connection widened from the one on the
    // wire, after the first 32 bytes.
    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override {
        if (tipo != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const uint8_t*>(messaggio);
        const uint8_t genere = e[0] & 0x7f;
        if (genere == XCB_CLIENT_MESSAGE) {
            Tornata(*static_cast<const xcb_client_message_event_t*>(messaggio));
            return false;
        }
        size_t dove = 0;
        uint8_t g = 0;
        if (genere >= XCB_KEY_PRESS && genere <= XCB_MOTION_NOTIFY) {
            dove = 4;
            g = genere;
        } else if (genere == XCB_GE_GENERIC && estensione_ != 0 && e[1] == estensione_) {
            uint16_t evento;
            std::memcpy(&evento, e + 8, sizeof evento);
            // XI_KeyPress (2) to XI_Motion (6).
            if (evento >= 2 && evento <= 6) {
                dove = 12;
                g = static_cast<uint8_t>(evento);
            }
        }
        if (dove == 0) return false;
        Dato d;
        std::memcpy(&d.tempo, e + dove, sizeof d.tempo);
        std::memcpy(&d.numero, e + offsetof(xcb_generic_event_t, full_sequence), sizeof d.numero);
        d.genere = g;
        dati_.push_back(d);
        // Those Qt makes nothing of (a move it folds into the next) are
        // forgotten in time.
        if (dati_.size() > 256) dati_.pop_front();
        return false;
    }

    std::optional<uint32_t> Numero(const QEvent& evento) {
        const uint8_t bit = Bit(evento.type());
        if (bit == 0) return std::nullopt;
        const auto tempo = static_cast<uint32_t>(static_cast<const QInputEvent&>(evento).timestamp());
        for (auto d = dati_.begin(); d != dati_.end(); ++d) {
            if (d->tempo != tempo || (d->fatti & bit) || !Compatibile(evento.type(), d->genere)) continue;
            d->fatti |= bit;
            const uint32_t numero = d->numero;
            dati_.erase(dati_.begin(), d);
            return numero;
        }
        return std::nullopt;
    }

    // The end marks sent (see FineX): the window they come back to, as a
    // window manager's request to close it (which the window system holds
    // with the user's input, in order), and the numbers of those the
    // station has taken and Qt has not handed on yet, in order.
    static constexpr uint32_t FIRMA = 0x53555045;  // "SUPE"
    QPointer<QWindow> finestraFine;
    xcb_atom_t protocolli = 0, chiudi = 0;
    std::deque<uint32_t> tornate;

    // The mark's number is the request that sent it, which the event bears.
    void Tornata(const xcb_client_message_event_t& m) {
        if (!finestraFine || m.format != 32 || m.window != finestraFine->winId() || m.type != protocolli ||
            m.data.data32[0] != chiudi || m.data.data32[2] != FIRMA)
            return;
        uint32_t numero;
        std::memcpy(&numero, reinterpret_cast<const uint8_t*>(&m) + offsetof(xcb_generic_event_t, full_sequence),
                    sizeof numero);
        tornate.push_back(numero);
    }

private:
    struct Dato {
        uint32_t tempo = 0, numero = 0;
        uint8_t genere = 0, fatti = 0;
    };
    uint8_t estensione_ = 0;
    std::deque<Dato> dati_;
};

InputX*& Seguito() {
    static InputX* seguito = nullptr;
    return seguito;
}
}  // namespace

namespace {
// Looked up once: the station keeps its connection to the display for its
// whole run.
xcb_connection_t* ConnessioneDellaStazione() {
    static xcb_connection_t* c = nullptr;
    static bool cercata = false;
    if (!cercata && qGuiApp) {
        cercata = true;
        c = Connessione();
    }
    return c;
}

xcb_atom_t Atomo(xcb_connection_t* c, const char* nome) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nome)), nome), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}
}  // namespace

std::optional<uint32_t> SegnoX(bool subito) {
    xcb_connection_t* c = ConnessioneDellaStazione();
    if (!c) return std::nullopt;
    const uint32_t numero = xcb_no_operation(c).sequence;
    if (subito) xcb_flush(c);
    return numero;
}

std::optional<uint32_t> FineX() {
    xcb_connection_t* c = ConnessioneDellaStazione();
    InputX* seguito = Seguito();
    if (!c || !seguito) return SegnoX(true);
    // The window the marks come back to: one of the station's own, never
    // shown, of a kind no box blocks (a box that blocks a window drops the
    // close the window system hands it).
    if (!seguito->finestraFine) {
        seguito->protocolli = Atomo(c, "WM_PROTOCOLS");
        seguito->chiudi = Atomo(c, "WM_DELETE_WINDOW");
        auto* finestra = new QWindow;
        finestra->setFlags(Qt::ToolTip);
        finestra->create();
        seguito->finestraFine = finestra;
    }
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = static_cast<xcb_window_t>(seguito->finestraFine->winId());
    m.type = seguito->protocolli;
    m.data.data32[0] = seguito->chiudi;
    m.data.data32[1] = XCB_CURRENT_TIME;
    m.data.data32[2] = InputX::FIRMA;
    // The mark is the request that sends it: the event it comes back as
    // follows every input event given before the server handled it, and
    // every one given after bears its number or a later one.
    const uint32_t numero = xcb_send_event(c, 0, m.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m)).sequence;
    xcb_flush(c);
    return numero;
}

bool FineTornata(const QObject* destinatario, const QEvent& evento, std::optional<uint32_t>& numero) {
    // Asked of every event the station hands out: its kind first.
    if (evento.type() != QEvent::Close) return false;
    InputX* seguito = Seguito();
    if (!seguito || !seguito->finestraFine || destinatario != seguito->finestraFine) return false;
    numero.reset();
    if (!seguito->tornate.empty()) {
        numero = seguito->tornate.front();
        seguito->tornate.pop_front();
    }
    return true;
}

void FineXChiusa() {
    if (InputX* seguito = Seguito()) delete seguito->finestraFine.data();
}

void SeguiInputX() {
    static bool provato = false;
    if (provato || !qGuiApp) return;
    provato = true;
    xcb_connection_t* c = Connessione();
    if (!c) return;
    // Lives as long as the program: the application holds it to its end.
    Seguito() = new InputX(c);
    qGuiApp->installNativeEventFilter(Seguito());
}

std::optional<uint32_t> NumeroX(const QEvent& evento) {
    if (!Seguito() || !evento.isInputEvent() || !evento.spontaneous()) return std::nullopt;
    return Seguito()->Numero(evento);
}
