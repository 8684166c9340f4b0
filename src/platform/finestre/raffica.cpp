#include "platform/finestre/raffica.h"

#include <QEvent>
#include <QMouseEvent>

namespace {
// The server's clock counts milliseconds in 32 bits and turns over every
// 49.7 days: the gap from the burst's last event is read as the time after
// it, modulo that. An event given shortly before that last one (handed on
// after it) reads as a gap of nearly the whole turn: up to a minute before
// it, it is taken for what it is, part of the burst.
constexpr uint32_t PRIMA_MASSIMO_MS = 60'000;
// Beyond the server's clock's half turn the station's own clock tells: a
// burst's events are handled within a command of each other, never weeks
// apart.
constexpr auto MEZZO_GIRO = std::chrono::milliseconds(uint64_t{1} << 31);
}  // namespace

void Raffica::Inizia(uint32_t tempo, Orologio::time_point adesso) {
    attiva_ = true;
    ultimo_ = tempo;
    gestito_ = adesso;
}

bool Raffica::Assorbe(uint32_t tempo, Orologio::time_point adesso, bool dellaRaffica) {
    if (!attiva_) return false;
    const uint32_t dopo = tempo - ultimo_;
    const bool prima = dopo > UINT32_MAX - PRIMA_MASSIMO_MS;
    if ((dopo > PAUSA_MS && !prima) || adesso - gestito_ >= MEZZO_GIRO) {
        attiva_ = false;
        return false;
    }
    if (!dellaRaffica) return false;
    if (!prima) {
        ultimo_ = tempo;
        gestito_ = adesso;
    }
    return true;
}

bool DellaRaffica(const QEvent& evento) {
    switch (evento.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: return true;
        case QEvent::MouseMove: return static_cast<const QMouseEvent&>(evento).buttons() != Qt::NoButton;
        default: return false;
    }
}
