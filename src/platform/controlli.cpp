#include "platform/controlli.h"

void Etichetta::setCaption(const QString& testo) {
    if (testo == testo_) return;
    testo_ = testo;
    if (Change) Change();
    emit Cambiato();
}

void CasellaSpunta::setValue(int valore) {
    if (valore == valore_) return;
    valore_ = valore;
    if (Click) Click();
    emit Cambiato();
}

void Elenco::setList(int i, const QString& testo) {
    if (i < 0 || i >= ListCount()) return;
    voci_[static_cast<size_t>(i)] = testo;
    emit Cambiato();
}

void Elenco::AddItem(const QString& testo) {
    voci_.push_back(testo);
    emit Cambiato();
}

void Elenco::AddItem(const QString& testo, int posizione) {
    if (posizione < 0 || posizione > ListCount()) posizione = ListCount();
    voci_.insert(voci_.begin() + posizione, testo);
    if (indice_ >= posizione) ++indice_;
    emit Cambiato();
}

void Elenco::RemoveItem(int i) {
    if (i < 0 || i >= ListCount()) return;
    voci_.erase(voci_.begin() + i);
    if (indice_ >= ListCount()) indice_ = ListCount() - 1;
    emit Cambiato();
}

void Elenco::Clear() {
    voci_.clear();
    indice_ = -1;
    emit Cambiato();
}

void Elenco::setListIndex(int i) {
    if (i < -1 || i >= ListCount() || i == indice_) return;
    indice_ = i;
    if (Click) Click();
    emit Cambiato();
}

void ModelloFinestra::setCaption(const QString& c) {
    if (c == caption_) return;
    caption_ = c;
    emit CaptionCambiata();
}

void ModelloFinestra::setVisible(bool v) {
    Carica();  // showing or hiding a window touches it
    if (v == visibile_) return;
    visibile_ = v;
    emit VisibilitaCambiata(v);
}

void ModelloFinestra::Carica() {
    if (Caricata) return;
    Caricata = true;
    Form_Load();
}
