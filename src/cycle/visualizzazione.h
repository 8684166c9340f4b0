#pragma once
// The value display of the reading pass: the track slot, the analytic value
// cell with its name cell's log flag, and the synoptic label by role.
#include <QString>

#include <cstdint>

struct RigaPassata;

// The number picture of a row: "####0", then a point and one zero per decimal
// (at most five) when there are decimals.
QString FormatoValore(int decimali);
// A number in a picture: at least one integer digit, exactly as many decimals
// as the picture has zeros after its point, a minus sign in front of a
// negative number, the locale's decimal separator, no grouping.
QString ApplicaFormato(double valore, const QString& formato);
// The text of a register row: "----" for -32768, otherwise the value divided
// by 10 to the power of the decimals, in the row's picture.
QString TestoValore(int32_t valore, int decimali, const QString& formato);

// Shows a row of a unit not in supervision (99990) or a due row answered or
// simulated: first the track slot, then "----" for an absent value (99990 or
// more), the bit's word for a bit row (its value already the effective state
// 0 or 1), the formatted number for a register row. Yields once first.
void MostraValore(const RigaPassata& riga, int32_t valore, const QString& formato);
// Shows the text of a text row. Yields once first.
void MostraTesto(const RigaPassata& riga, const QString& testo);
