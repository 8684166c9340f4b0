#include "platform/finestre/note_attesa.h"

#include <algorithm>
#include <optional>

#include "platform/finestre/ordine_x.h"

void NoteDellAttesa::Inizio(const std::function<Vista()>& vista) {
    // What a start or a paint shows, the user sees once it is painted, after
    // the mark: the mark goes out with the paint's requests.
    const std::optional<uint32_t> numero = SegnoX();
    if (numero) segni_.push_back({*numero, vista()});
}

void NoteDellAttesa::Fine() {
    // A wait's end is sharp: the input given once the command is over bears
    // its number or a later one, so its mark goes out now.
    // The input handed on after a wait clears its notes away (Sfoltisci);
    // where none comes, every so many waits the end's mark comes back as
    // well, and clears away the notes before it (Tornata): the notes stay
    // few whatever the station does, however long no input comes, and
    // nothing comes back from the server at every wait's end.
    constexpr int FINI_PER_RITORNO = 16;
    const bool ritorno = ++finiSenzaRitorno_ >= FINI_PER_RITORNO;
    if (ritorno) finiSenzaRitorno_ = 0;
    const std::optional<uint32_t> numero = ritorno ? FineX() : SegnoX(true);
    if (numero) segni_.push_back({*numero, nullptr});
}

std::deque<NoteDellAttesa::Segno>::const_iterator NoteDellAttesa::PrimaDopo(uint32_t numero) const {
    return std::find_if(segni_.begin(), segni_.end(), [numero](const Segno& s) { return Dopo(s.numero, numero); });
}

NoteDellAttesa::Vista NoteDellAttesa::Allora(uint32_t numero) const {
    // The last note given before the event.
    const auto dopo = PrimaDopo(numero);
    if (dopo != segni_.begin() && (dopo - 1)->vista) return (dopo - 1)->vista;
    // Given before the notes kept (those of the waits before it have gone
    // once their end came back), or after a wait's end: held by the next
    // wait, if one has started; else given at once.
    return dopo == segni_.end() ? nullptr : dopo->vista;
}

void NoteDellAttesa::Sfoltisci(uint32_t numero) {
    const auto dopo = PrimaDopo(numero);
    if (dopo == segni_.begin()) return;
    // The events still to come were given after this one.
    if (dopo == segni_.end() && !segni_.back().vista) {
        segni_.clear();
        return;
    }
    segni_.erase(segni_.begin(), dopo - 1);
}

void NoteDellAttesa::Tornata(uint32_t fine) {
    // Every input event given before that end has been handed on: the
    // notes up to it are needed by nothing still to come.
    segni_.erase(segni_.begin(), PrimaDopo(fine));
}
