#include "platform/controlli.h"

#include <QCoreApplication>
#include <QMetaType>

#include <algorithm>

namespace {
// The window models alive on this thread, oldest first.
std::vector<ModelloFinestra*>& Finestre() {
    thread_local std::vector<ModelloFinestra*> finestre;
    return finestre;
}
}  // namespace

Controllo::Controllo() : finestra_(ModelloFinestra::Contenente(reinterpret_cast<quintptr>(this))) {}

// The window is the Controllo of itself through the protected constructor, so it never searches
// the list for itself. It joins the thread's list only after that, which is also what makes
// Contenente able to find it for the members built next.
ModelloFinestra::ModelloFinestra(QObject* genitore) : QObject(genitore), Controllo(this) {
    Finestre().push_back(this);
}

ModelloFinestra::~ModelloFinestra() { std::erase(Finestre(), this); }

ModelloFinestra* ModelloFinestra::Contenente(quintptr a) {
    // The newest first: a window under construction is usually the last one
    // made. While a window's members are being built, its type (and so its
    // size) is the class whose members they are, which holds them.
    auto& finestre = Finestre();
    for (auto it = finestre.rbegin(); it != finestre.rend(); ++it) {
        ModelloFinestra* f = *it;
        // dynamic_cast to void* gives the start of the most-derived object. With the meta-type's
        // size, that start bounds the range of addresses that a member control can have.
        const auto inizio = reinterpret_cast<quintptr>(dynamic_cast<const void*>(f));
        const QMetaType tipo = f->metaObject()->metaType();
        const quintptr dimensione = tipo.isValid() ? quintptr(tipo.sizeOf()) : quintptr(sizeof(ModelloFinestra));
        if (a >= inizio && a < inizio + dimensione) return f;
    }
    return nullptr;
}

void ModelloFinestra::AccodaRidisegno() {
    // With no application object, no event loop exists to run the queued call, so none is queued.
    // The pending flag stays set, and Refresh or RidisegnaInAttesa can still clear it.
    if (!QCoreApplication::instance()) return;  // no event loop to turn: nothing to redraw either
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is checked again because Refresh or RidisegnaInAttesa may already have
            // redrawn during this turn.
            if (ridisegnoInAttesa_) Refresh();
        },
        Qt::QueuedConnection);
}

void ModelloFinestra::Refresh() {
    // The flag is cleared before the signal, so a change made while the view redraws queues a new
    // redraw rather than being lost.
    ridisegnoInAttesa_ = false;
    emit Ridisegnata();
}

void ModelloFinestra::RidisegnaInAttesa() {
    // By position: a redraw may make or destroy a window.
    auto& finestre = Finestre();
    // size() is read again on each pass, so a window made during a redraw is also visited.
    for (size_t i = 0; i < finestre.size(); ++i)
        if (finestre[i]->ridisegnoInAttesa_) finestre[i]->Refresh();
}

void Etichetta::setCaption(const QString& testo) {
    // An equal text returns here, before counting a change or raising Change.
    if (testo == testo_) return;
    testo_ = testo;
    Modificato();
    if (Change) Change();
}

void CasellaSpunta::setValue(int valore) {
    if (valore == valore_) return;
    valore_ = valore;
    Modificato();
    if (Click) Click();
}

void Elenco::setList(int i, const QString& testo) {
    if (i < 0 || i >= ListCount()) return;
    // An index out of range or an equal text changes nothing. Setting an item never raises Click.
    if (voci_[static_cast<size_t>(i)] == testo) return;
    voci_[static_cast<size_t>(i)] = testo;
    Modificato();
}

bool Elenco::PrimaNellOrdine(const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    // Case is ignored first; only an exact tie falls back to the case-sensitive order. For
    // example, "ABC" stands before "abc" because 'A' is below 'a'.
    return c != 0 ? c < 0 : a < b;
}

void Elenco::AddItem(const QString& testo) {
    // Position -1 is ignored in a sorted list, since the sorted place is computed there.
    if (Sorted) return AddItem(testo, -1);
    voci_.push_back(testo);
    Modificato();
}

void Elenco::AddItem(const QString& testo, int posizione) {
    if (Sorted)
        posizione = static_cast<int>(std::upper_bound(voci_.begin(), voci_.end(), testo, PrimaNellOrdine) - voci_.begin());
    if (posizione < 0 || posizione > ListCount()) posizione = ListCount();
    voci_.insert(voci_.begin() + posizione, testo);
    // The selection follows its item. With the index at 2 and an insert at 1, it becomes 3. No
    // Click is raised.
    if (indice_ >= posizione) ++indice_;
    Modificato();
}

void Elenco::ImpostaVoci(std::vector<QString> voci) {
    if (Sorted) std::stable_sort(voci.begin(), voci.end(), PrimaNellOrdine);
    // This returns early only when both the items and the no-selection state are already as
    // requested.
    if (voci == voci_ && indice_ == -1) return;
    voci_ = std::move(voci);
    indice_ = -1;
    Modificato();
}

void Elenco::RemoveItem(int i) {
    if (i < 0 || i >= ListCount()) return;
    voci_.erase(voci_.begin() + i);
    // An index past the new end moves to the last item, or to -1 when the list is now empty.
    if (indice_ >= ListCount()) indice_ = ListCount() - 1;
    Modificato();
}

void Elenco::Clear() {
    if (voci_.empty() && indice_ == -1) return;
    voci_.clear();
    indice_ = -1;
    Modificato();
}

void Elenco::setListIndex(int i) {
    // -1 clears the selection; any index out of range or equal to the current one does nothing and
    // raises no Click.
    if (i < -1 || i >= ListCount() || i == indice_) return;
    indice_ = i;
    Modificato();
    if (Click) Click();
}

void ModelloFinestra::setCaption(const QString& c) {
    if (c == caption_) return;
    caption_ = c;
    Modificato();
    emit CaptionCambiata();
}

void ModelloFinestra::setVisible(bool v) {
    // Carica runs before the equality check, so even hiding a hidden window runs its load handler
    // once.
    Carica();  // showing or hiding a window touches it
    if (v == visibile_) return;
    visibile_ = v;
    emit VisibilitaCambiata(v);
}

void ModelloFinestra::Carica() {
    if (Caricata) return;
    // The flag is set before Form_Load, so a Show or Carica called from inside the handler does
    // not run it again.
    Caricata = true;
    Form_Load();
}

void AllineaColonne(Matrice<Elenco>& colonne) {
    const int numero = colonne.Count();
    for (int c = 0; c < numero; ++c)
        colonne(c).Click = [&colonne, c, numero] {
            for (int k = 0; k < numero; ++k)
                if (k != c) colonne(k).setListIndex(colonne(c).ListIndex());
        };
}

void BarraScorrimento::setValue(int v) {
    // The value is clamped before it is compared. With Min 0 and Max 10, setting 15 stores 10 and
    // raises Change only if the value was not already 10.
    if (v < Min) v = Min;
    if (v > Max) v = Max;
    if (v == valore_) return;
    valore_ = v;
    Modificato();
    if (Change) Change();
}
