#include "platform/finestre/tempo_x.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QInputEvent>

#include <xcb/sync.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {
// The counter of the server's time, looked up once; none where the server
// has none. The reply lists the system counters one after the other, each
// a fixed head of 14 bytes (counter, resolution, name's length), its name,
// and padding to 4 bytes.
xcb_sync_counter_t ContatoreTempo(xcb_connection_t* c) {
    std::free(xcb_sync_initialize_reply(c, xcb_sync_initialize(c, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION),
                                        nullptr));
    xcb_sync_list_system_counters_reply_t* r =
        xcb_sync_list_system_counters_reply(c, xcb_sync_list_system_counters(c), nullptr);
    if (!r) return XCB_NONE;
    xcb_sync_counter_t trovato = XCB_NONE;
    const auto* p = reinterpret_cast<const uint8_t*>(r + 1);
    const uint8_t* fine = p + 4 * static_cast<size_t>(r->length);
    constexpr size_t TESTA = 14;
    constexpr char NOME[] = "SERVERTIME";
    for (uint32_t i = 0; i < r->counters_len && p + TESTA <= fine; ++i) {
        xcb_sync_counter_t contatore;
        uint16_t lunghezza;
        std::memcpy(&contatore, p, sizeof contatore);
        std::memcpy(&lunghezza, p + 12, sizeof lunghezza);
        if (p + TESTA + lunghezza > fine) break;
        if (lunghezza == sizeof NOME - 1 && std::memcmp(p + TESTA, NOME, lunghezza) == 0) trovato = contatore;
        p += (TESTA + lunghezza + 3) & ~size_t{3};
    }
    std::free(r);
    return trovato;
}

struct Orologio {
    xcb_connection_t* connessione = nullptr;
    xcb_sync_counter_t contatore = XCB_NONE;
    bool cercato = false;
    QElapsedTimer letto;
    uint32_t tempo = 0;
};
}  // namespace

std::optional<uint32_t> TempoServerX() {
    // The connection and its counter looked up once: the station keeps its
    // connection to the display for its whole run.
    static Orologio o;
    if (!o.cercato) {
        if (!qGuiApp) return std::nullopt;
        o.cercato = true;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        o.connessione = x11 ? x11->connection() : nullptr;
        if (o.connessione) o.contatore = ContatoreTempo(o.connessione);
    }
    if (o.contatore == XCB_NONE) return std::nullopt;
    xcb_connection_t* c = o.connessione;
    // Read within the last millisecond, the server's clock has moved on by
    // one at the most since.
    if (!o.letto.isValid() || o.letto.elapsed() >= 1) {
        xcb_sync_query_counter_reply_t* r =
            xcb_sync_query_counter_reply(c, xcb_sync_query_counter(c, o.contatore), nullptr);
        if (!r) return std::nullopt;
        o.tempo = r->counter_value.lo;
        std::free(r);
        o.letto.start();
    }
    return o.tempo + 1;
}

namespace {
// The times of the last input events the X server gave the station: a key,
// a button or a move of the pointer, as the core protocol gives them (the
// time after the event's sequence number) or the input extension (after
// its type and device). Qt takes a batch of the server's events before it
// hands the first on: the record holds many more than a batch.
class InputX : public QAbstractNativeEventFilter {
public:
    explicit InputX(xcb_connection_t* c) {
        constexpr char NOME[] = "XInputExtension";
        xcb_query_extension_reply_t* r =
            xcb_query_extension_reply(c, xcb_query_extension(c, sizeof NOME - 1, NOME), nullptr);
        if (r && r->present) estensione_ = r->major_opcode;
        std::free(r);
    }

    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override {
        if (tipo != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const uint8_t*>(messaggio);
        const uint8_t genere = e[0] & 0x7f;
        size_t dove = 0;
        if (genere >= XCB_KEY_PRESS && genere <= XCB_MOTION_NOTIFY) {
            dove = 4;
        } else if (genere == XCB_GE_GENERIC && estensione_ != 0 && e[1] == estensione_) {
            uint16_t evento;
            std::memcpy(&evento, e + 8, sizeof evento);
            // XI_KeyPress (2) to XI_Motion (6).
            if (evento >= 2 && evento <= 6) dove = 12;
        }
        if (dove == 0) return false;
        uint32_t tempo;
        std::memcpy(&tempo, e + dove, sizeof tempo);
        tempi_[prossimo_] = tempo;
        prossimo_ = (prossimo_ + 1) % tempi_.size();
        if (presi_ < tempi_.size()) ++presi_;
        return false;
    }

    bool Dato(uint32_t tempo) const {
        for (size_t i = 0; i < presi_; ++i)
            if (tempi_[i] == tempo) return true;
        return false;
    }

private:
    uint8_t estensione_ = 0;
    std::array<uint32_t, 1024> tempi_{};
    size_t prossimo_ = 0, presi_ = 0;
};

InputX*& Seguito() {
    static InputX* seguito = nullptr;
    return seguito;
}
}  // namespace

void SeguiInputX() {
    static bool provato = false;
    if (provato || !qGuiApp) return;
    provato = true;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    // Lives as long as the program: the application holds it to its end.
    Seguito() = new InputX(x11->connection());
    qGuiApp->installNativeEventFilter(Seguito());
}

bool DalServerX(const QEvent& evento) {
    if (!Seguito() || !evento.isInputEvent()) return false;
    const auto tempo = static_cast<uint32_t>(static_cast<const QInputEvent&>(evento).timestamp());
    return tempo != 0 && Seguito()->Dato(tempo);
}
