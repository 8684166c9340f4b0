#include "cycle/visualizzazione.h"

#include <cmath>

#include "cycle/passata.h"
#include "cycle/riga_passata.h"
#include "platform/numeri.h"
#include "settings/scambio.h"
#include "units/caricatori_unita.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"

namespace {
constexpr int32_t REGISTRO_MINIMO = -32768;
constexpr int32_t REGISTRO_MASSIMO = 32767;
const QString TESTO_ASSENTE = QStringLiteral("----");

// Element i of a control array when it has one (an array never grows here).
Etichetta* ElementoSeEsiste(Matrice<Etichetta>& m, int i) { return i >= 0 && i < m.Count() ? &m(i) : nullptr; }

// The unit's analytic cell arrays; none for a number outside 1..8 and 90..98.
Matrice<Etichetta>* CelleValore(int unita) {
    Analitico& an = analitico();
    if (unita >= 1 && unita <= 8) return &an.LabValAnaliticoStrumento(unita);
    if (unita >= 90 && unita <= 98) return &an.LabValAnaliticoZona(unita - 89);
    return nullptr;
}
Matrice<Etichetta>* CelleNome(int unita) {
    Analitico& an = analitico();
    if (unita >= 1 && unita <= 8) return &an.LabAnaliticoStrumento(unita);
    if (unita >= 90 && unita <= 98) return &an.LabAnaliticoZona(unita - 89);
    return nullptr;
}

// The synoptic label of the row's role: PV, SP of an instrument 1..8; PV_P,
// SP_P, Seg_P of a programmer. None for role 0, an instrument's role 3 or any
// other unit.
Etichetta* EtichettaSinottico(int unita, int ruolo) {
    FormSinottico& si = formSinottico();
    if (unita >= 90 && unita <= 98) {
        const int k = unita - 90;
        if (ruolo == 1) return ElementoSeEsiste(si.PV_P, k);
        if (ruolo == 2) return ElementoSeEsiste(si.SP_P, k);
        if (ruolo == 3) return ElementoSeEsiste(si.Seg_P, k);
        return nullptr;
    }
    if (unita >= 1 && unita <= 8) {
        if (ruolo == 1) return ElementoSeEsiste(si.PV, unita - 1);
        if (ruolo == 2) return ElementoSeEsiste(si.SP, unita - 1);
    }
    return nullptr;
}

// The writes of one display, in their fixed order: the value cell, the name
// cell's log flag (register and text rows only: the value cell's change
// handler judges by the flag that stood before), the synoptic label.
void ScriviEtichetteRiga(const RigaPassata& riga, const QString& testo, bool scriviFlag) {
    const int elemento = riga.indice - 1;
    if (Matrice<Etichetta>* valori = CelleValore(riga.unita))
        if (Etichetta* cella = ElementoSeEsiste(*valori, elemento)) cella->setCaption(testo);
    if (scriviFlag)
        if (Matrice<Etichetta>* nomi = CelleNome(riga.unita))
            if (Etichetta* nome = ElementoSeEsiste(*nomi, elemento)) nome->Tag = QString::number(riga.opzione2);
    if (Etichetta* sinottico = EtichettaSinottico(riga.unita, riga.ruolo)) sinottico->setCaption(testo);
}

// The track slot 1..12 of the row: blank for a value that is absent or at an
// end of the register range; a bit row's state as it stands, without decimals;
// otherwise the value scaled by the row's decimals.
void ScriviTraccia(const RigaPassata& riga, int32_t valore, const QString& formato) {
    if (riga.traccia < 1 || riga.traccia > NUMERO_SLOT_TRACCE) return;
    Etichetta* slot = ElementoSeEsiste(scambio().LabValore, riga.traccia - 1);
    if (!slot) return;
    if (valore >= FUORI_SUPERVISIONE || valore == REGISTRO_MINIMO || valore == REGISTRO_MASSIMO)
        slot->setCaption(QString());
    else if (riga.Bit())
        slot->setCaption(QString::number(valore));
    else
        slot->setCaption(ApplicaFormato(valore / std::pow(10.0, riga.opzione1), formato));
}
}  // namespace

QString FormatoValore(int decimali) {
    const int n = std::clamp(decimali, 0, 5);
    return n > 0 ? QStringLiteral("####0.") + QString(n, '0') : QStringLiteral("####0");
}

QString ApplicaFormato(double valore, const QString& formato) {
    const qsizetype punto = formato.indexOf('.');
    const int decimali = punto < 0 ? 0 : static_cast<int>(formato.mid(punto + 1).count('0'));
    return FormattaValore(valore, decimali);
}

QString TestoValore(int32_t valore, int decimali, const QString& formato) {
    if (valore == REGISTRO_MINIMO) return TESTO_ASSENTE;
    return ApplicaFormato(valore / std::pow(10.0, decimali), formato);
}

void MostraValore(const RigaPassata& riga, int32_t valore, const QString& formato) {
    if (!CediPassata()) return;
    ScriviTraccia(riga, valore, formato);
    if (valore >= FUORI_SUPERVISIONE) {
        ScriviEtichetteRiga(riga, TESTO_ASSENTE, false);
    } else if (riga.Bit()) {
        ScriviEtichetteRiga(riga, TestoBit()[valore == 1 ? 1 : 0], false);
    } else {
        ScriviEtichetteRiga(riga, TestoValore(valore, riga.opzione1, formato), true);
    }
}

void MostraTesto(const RigaPassata& riga, const QString& testo) {
    if (!CediPassata()) return;
    ScriviEtichetteRiga(riga, testo, true);
}
