#include "settings/strumenti.h"

#include "config/caricatori.h"

Strumenti::Strumenti(QObject* genitore) : ModelloFinestra(genitore) {
    Chk_Strumenti.Dimensiona(NUMERO_STRUMENTI);
    Chk_Programmatore.Dimensiona(NUMERO_PROGRAMMATORI);
}

void Strumenti::Form_Load() { CaricaImpostazioniSeriale(); }

Strumenti& strumenti() {
    static Strumenti* s = new Strumenti();
    return *s;
}
