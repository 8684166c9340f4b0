#include "settings/strumenti.h"

Strumenti::Strumenti(QObject* genitore) : ModelloFinestra(genitore) {
    Chk_Strumenti.Dimensiona(NUMERO_STRUMENTI);
    Chk_Programmatore.Dimensiona(NUMERO_PROGRAMMATORI);
}

Strumenti& strumenti() {
    static Strumenti* s = new Strumenti();
    return *s;
}
