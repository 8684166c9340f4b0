/*
 * Turns pointer positions into control steps: each position is clamped to the client rectangle,
 * and the step since the last clamped position is scaled by the unit.
 */
#include "platform/trascina_controllo.h"

#include <algorithm>

TrascinaControllo::TrascinaControllo(QPoint cursore, QRect cliente, double unita)
    : cliente_(cliente), unita_(unita), ultima_() {
    ultima_ = Confina(cursore);
}

QPoint TrascinaControllo::Confina(QPoint p) const {
    // An empty rectangle clamps nothing.
    if (cliente_.isEmpty()) return p;
    return QPoint(std::clamp(p.x(), cliente_.left(), cliente_.right()),
                  std::clamp(p.y(), cliente_.top(), cliente_.bottom()));
}

std::optional<QPointF> TrascinaControllo::Sposta(QPoint cursore) {
    const QPoint p = Confina(cursore);
    if (p == ultima_) return std::nullopt;
    const QPoint d = p - ultima_;
    ultima_ = p;
    // With unita 15, a move of 3 px right and 1 px up gives (45, -15).
    return QPointF(d.x() * unita_, d.y() * unita_);
}

void Trascina(const Trascinatore& trascinatore, std::function<void(double, double)> muovi, std::function<void()> fine) {
    if (!trascinatore) {
        if (fine) fine();
        return;
    }
    trascinatore(std::move(muovi), std::move(fine));
}
