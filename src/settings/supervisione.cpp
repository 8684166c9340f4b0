#include "settings/supervisione.h"

#include "run/stato.h"
#include "views/giornale.h"
#include "run/stato.h"
#include "platform/stringhe.h"

void RegistraCambioSupervisione(bool strumento, int i, bool spuntata, bool ripristino) {
    if (StatoEsecuzione().SelezioneParzialeInCorso) return;
    const int ordinale = i + 1;
    int messaggio = 0, classe = 0;
    if (!spuntata) {
        messaggio = strumento ? 2144 : 2139;
        classe = 15;
    } else if (ripristino || InRipristino()) {
        messaggio = strumento ? 2153 : 2152;
        classe = 27;
    } else {
        messaggio = strumento ? 2143 : 2138;
        classe = 14;
    }
    // The unit digits of these lines: 100 plus the instrument, or 120 plus the
    // programmer's ordinal (as the history's filters know them).
    const QString testa = TestaUnita(strumento ? 100 + ordinale : 120 + ordinale, '0', classe);
    RegistraEvento(testa, testa, StringaCon(messaggio, QString::number(ordinale)), false);
}
