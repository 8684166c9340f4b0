#include "cycle/servizi_passata.h"

#include <QFile>

#include "platform/percorsi.h"
#include "platform/stazione.h"

namespace {
struct ModuloServiziPassata {
    ServiziPassataDati servizi;
    bool esitoSetEsterno = true;
};
ModuloServiziPassata& ModuloServizi() { return stazione().Parte<ModuloServiziPassata>(); }

template <typename F, typename... A>
void EseguiSeRegistrato(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}
}  // namespace

ServiziPassataDati& ServiziPassata() { return ModuloServizi().servizi; }

void AggiornaProgressivo() { EseguiSeRegistrato(ServiziPassata().AggiornaProgressivo); }
void FermataAutomatica() { EseguiSeRegistrato(ServiziPassata().FermataAutomatica); }
void NotificaCicliProgrammatori() { EseguiSeRegistrato(ServiziPassata().NotificaCicliProgrammatori); }
bool EmailAbilitata() { return ServiziPassata().EmailAbilitata && ServiziPassata().EmailAbilitata(); }
void SegnalaAllarme(const RigaPassata& riga, int32_t& valore) { EseguiSeRegistrato(ServiziPassata().SegnalaAllarme, riga, valore); }
void SegnalaBitGenerico(const RigaPassata& riga, int32_t& valore) {
    EseguiSeRegistrato(ServiziPassata().SegnalaBitGenerico, riga, valore);
}
void SegnalaEvento(const RigaPassata& riga, int32_t& valore) { EseguiSeRegistrato(ServiziPassata().SegnalaEvento, riga, valore); }
void SegnaUnitaInAllarme(int unita) { EseguiSeRegistrato(ServiziPassata().SegnaUnitaInAllarme, unita); }

bool& EsitoSetEsterno() { return ModuloServizi().esitoSetEsterno; }

int EseguiSetEsterno() {
    if (ServiziPassata().EseguiSetEsterno) return ServiziPassata().EseguiSetEsterno();
    EsitoSetEsterno() = true;
    return 1;
}

void EseguiSequenza(const QString& tipo) { EseguiSeRegistrato(ServiziPassata().EseguiSequenza, tipo); }

bool FileEsiste(const QString& percorso) {
    if (percorso.trimmed().isEmpty()) return false;
    QFile f(PercorsoLocale(percorso));
    if (!f.open(QIODevice::ReadOnly)) return false;
    f.close();
    return true;
}
