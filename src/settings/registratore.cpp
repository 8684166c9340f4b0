#include "settings/registratore.h"
#include "platform/stazione.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "config/inizializza.h"
#include "run/stato.h"
#include "orders/commesse_attive.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/pompa.h"
#include "settings/file_tracce.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "trend/trend.h"

namespace {

// How often a waiting record looks whether the readers are done.
constexpr int ATTESA_LETTORI_MS = 100;

// The flag that tells the readers a record is being written: set from before
// the file is opened until after it is closed, with no yield in between.
class ScritturaTracce {
public:
    ScritturaTracce() { StatoEsecuzione().ScritturaTracceInCorso = true; }
    ~ScritturaTracce() { StatoEsecuzione().ScritturaTracceInCorso = false; }
    ScritturaTracce(const ScritturaTracce&) = delete;
    ScritturaTracce& operator=(const ScritturaTracce&) = delete;
};

QString CartellaTracce() {
    const QString cartella = PercorsiProgramma().CartellaRegistrazioni;
    return cartella.isEmpty() ? UnisciPercorso(CartellaProgramma(), "Recording") : cartella;
}

// Writes the tick's record, unless supervision stopped while it waited. A
// failure loses this record only, silently.
void ScriviCampioneRegistratore() {
    if (StatoEsecuzione().SupervisioneFerma) return;
    ScritturaTracce scrittura;
    try {
        StatoRegistratoreDati& r = StatoRegistratore();
        // The day file follows the moment of the record.
        const QDateTime adesso = Adesso();
        if (r.FileTracceCorrente.isEmpty() || adesso.date() != r.GiornoFileTracce) {
            r.GiornoFileTracce = adesso.date();
            r.FileTracceCorrente = UnisciPercorso(CartellaTracce(), NomeFileTracce(r.GiornoFileTracce));
        }
        const int tracce = std::clamp<int>(NumeroTracce(), 0, MASSIMO_TRACCE);
        QStringList etichette;
        std::vector<float> valori;
        valori.reserve(static_cast<size_t>(tracce));
        for (int i = 0; i < tracce; ++i) {
            etichette << scambio().LabEtichetta(i).Caption();
            valori.push_back(ValoreRegistrabileTrend(i));
        }
        AccodaCampioneTracce(r.FileTracceCorrente, etichette, DataOle(adesso), valori);
    } catch (...) {
        // The record of this tick is lost; the next tick tries again.
    }
}

// A tick of tmrAttesaLettori: the waiting record once the readers are done.
void FineAttesaLettori() {
    StatoRegistratoreDati& r = StatoRegistratore();
    const auto& s = StatoEsecuzione();
    if (s.LetturaTracceInCorso && !s.SupervisioneFerma) return;
    r.tmrAttesaLettori.setEnabled(false);
    r.AttesaLettori = false;
    ScriviCampioneRegistratore();
}

}  // namespace

StatoRegistratoreDati::StatoRegistratoreDati() {
    tmrAttesaLettori.setInterval(ATTESA_LETTORI_MS);
    tmrAttesaLettori.AlTick = FineAttesaLettori;
}

StatoRegistratoreDati& StatoRegistratore() { return stazione().Parte<StatoRegistratoreDati>(); }

namespace {
struct ModuloValoriTracce {
    ModuloValoriTracce() { Valori.fill(NESSUN_VALORE_TRACCIA); }
    std::array<float, 12> Valori;
};
}  // namespace

std::array<float, 12>& ValoreInstTrack() { return stazione().Parte<ModuloValoriTracce>().Valori; }

float ValoreRegistrabileTrend(int traccia) {
    if (traccia < 0 || traccia >= 12) return NESSUN_VALORE_TRACCIA;
    return ValoreInstTrack()[static_cast<size_t>(traccia)];
}

float ValoreLetturaTraccia(const QString& lettura) {
    double v = 0;
    if (!NumeroLocale(lettura, v) || std::fabs(v) > std::numeric_limits<float>::max()) return NESSUN_VALORE_TRACCIA;
    return static_cast<float>(v);
}

void RegistraTracce() {
    StatoRegistratoreDati& r = StatoRegistratore();
    auto& s = StatoEsecuzione();
    if (r.AttesaLettori) return;  // an earlier tick's record still waits
    if (s.SupervisioneFerma) {
        strumenti().tmrDataRecording.setEnabled(false);
        return;
    }
    if (r.UnitaRegistrazione == "M") {
        if (r.ContatoreMinutiRegistrazione < r.IntervalloRegistrazione) {
            ++r.ContatoreMinutiRegistrazione;
            return;
        }
        r.ContatoreMinutiRegistrazione = 1;
    }
    try {
        ChiudiCommesseScadute(Adesso());
    } catch (...) {
        // A close that fails leaves the tick as it was.
    }
    // One yield; ticks that come during it are dropped.
    r.AttesaLettori = true;
    try {
        DoEvents();
    } catch (...) {
    }
    if (s.LetturaTracceInCorso) {
        r.tmrAttesaLettori.setEnabled(true);
        return;
    }
    r.AttesaLettori = false;
    ScriviCampioneRegistratore();
}
