/*
 * Turns a row of the read table into a RigaPassata, tells whether a row is due in a pass from its
 * period, and tells whether a unit's supervision box is ticked. The reading pass calls
 * LeggiRigaPassata first and skips the row for that pass when it answers false.
 */
#include "cycle/riga_passata.h"

#include <cstdlib>
#include <limits>

#include "platform/numeri.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"

namespace {
bool ColonnaInt16(const QString& testo, int16_t& valore) { return ArrotondaInt16(Val(testo), valore); }

// A register or an address goes to the bus as written: one beyond 32 bits
// becomes the nearest end, which the bus refuses just the same.
int32_t ColonnaPerIlBus(const QString& testo) {
    const double v = Val(testo);
    int32_t r = 0;
    if (ArrotondaInt32(v, r)) return r;
    // A value beyond 32 bits is clamped to the end on its side: "1e10" gives the largest int32_t
    // and "-1e10" the smallest.
    return v < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}
}  // namespace

bool LeggiRigaPassata(int r, RigaPassata& riga) {
    // Each row starts from a fresh record, so no value of the previous row stays behind.
    riga = RigaPassata{};
    Scambio& s = scambio();
    auto colonna = [&s, r](int c) { return s.Lst_Mbus(c).List(r); };
    riga.registro = ColonnaPerIlBus(colonna(LET_REGISTRO));
    riga.indirizzo = ColonnaPerIlBus(colonna(LET_INDIRIZZO));
    riga.nome = colonna(LET_NOME);
    // The && chain stops at the first column that does not fit. The register, address and name are
    // already set by then, and every later field stays 0.
    return ColonnaInt16(colonna(LET_FCODE), riga.fc) && ColonnaInt16(colonna(LET_TRACCIA), riga.traccia) &&
           ColonnaInt16(colonna(LET_FREQUENZA), riga.frequenza) && ColonnaInt16(colonna(LET_UNITA), riga.unita) &&
           ColonnaInt16(colonna(LET_INDICE), riga.indice) && ColonnaInt16(colonna(LET_SINOTTICO), riga.ruolo) &&
           ColonnaInt16(colonna(LET_OPZIONE1), riga.opzione1) && ColonnaInt16(colonna(LET_OPZIONE2), riga.opzione2);
}

bool RigaDovuta(int contatoreCicli, int frequenza) {
    // A period of 5 or -5 is due at counters 0, 5, 10 and so on. The zero case is tested first,
    // which also avoids a modulo by zero.
    const int periodo = std::abs(frequenza);
    return periodo == 0 || contatoreCicli % periodo == 0;
}

bool UnitaInSupervisione(int unita) {
    Strumenti& st = strumenti();
    // Instrument n reads box n-1 and programmer unit 90+k reads box k. Only the value 1 counts as
    // ticked.
    if (unita >= 1 && unita <= NUMERO_STRUMENTI) return st.Chk_Strumenti(unita - 1).Value() == 1;
    if (unita >= 90 && unita < 90 + NUMERO_PROGRAMMATORI) return st.Chk_Programmatore(unita - 90).Value() == 1;
    return false;
}
