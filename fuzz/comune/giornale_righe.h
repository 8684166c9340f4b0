#pragma once
// What both journal harnesses expect of a day file, worked out from the file's
// layout alone: its lines, and the stamp each line must give.
//
// A day file is Windows-1252 text, one byte a character; a line ends at LF, a
// CR just before that LF belongs to the line end, and the last line break ends
// nothing. In a line the code stands in characters 1 to 6, " - " in 7 to 9 and
// the stamp "dd/mm/yy hh:mm:ss" in 10 to 26: day, month and two-digit year in
// characters 10-11, 13-14 and 16-17, hours, minutes and seconds in 19-20,
// 22-23 and 25-26. The characters between the fields are not examined. A stamp
// reads when all twelve are decimal digits and make a day of the calendar and a
// time of day; its two-digit year is the year of the hundred that end 20 years
// after the current one.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QTime>

#include <optional>

struct StampaAttesa {
    int anno, mese, giorno, ore, minuti, secondi;
};

// The lines of a day file's bytes, each without its line end.
inline QList<QByteArray> RigheAttese(const QByteArray& byte) {
    QList<QByteArray> righe;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < byte.size(); ++i) {
        if (byte[i] != '\n') continue;
        const qsizetype fine = i > inizio && byte[i - 1] == '\r' ? i - 1 : i;
        righe.append(byte.mid(inizio, fine - inizio));
        inizio = i + 1;
    }
    if (inizio < byte.size()) righe.append(byte.mid(inizio));
    return righe;
}

namespace giornale_modello {
// The number of the two characters from position p (1-based); -1 when one is
// not a decimal digit or the line is shorter.
inline int Campo(const QByteArray& riga, int p) {
    if (riga.size() < p + 1) return -1;
    const char a = riga[p - 1], b = riga[p];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
}

inline bool Bisestile(int anno) { return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0; }

inline int GiorniDelMese(int mese, int anno) {
    static const int giorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mese == 2 && Bisestile(anno) ? 29 : giorni[mese - 1];
}
}  // namespace giornale_modello

// The year a two-digit year stands for in the year `annoCorrente`: the one
// ending in those two digits among the hundred up to annoCorrente + 20.
inline int AnnoDueCifreModello(int dueCifre, int annoCorrente) {
    int anno = annoCorrente + 20;
    while (anno % 100 != dueCifre) --anno;
    return anno;
}

// The stamp a line must give in the year `annoCorrente`; none when the line
// holds no stamp that reads.
inline std::optional<StampaAttesa> StampaDellaRiga(const QByteArray& riga, int annoCorrente) {
    using namespace giornale_modello;
    if (riga.size() < 26) return std::nullopt;
    const int g = Campo(riga, 10), m = Campo(riga, 13), a = Campo(riga, 16);
    const int hh = Campo(riga, 19), mm = Campo(riga, 22), ss = Campo(riga, 25);
    if (g < 0 || m < 0 || a < 0 || hh < 0 || mm < 0 || ss < 0) return std::nullopt;
    const int anno = AnnoDueCifreModello(a, annoCorrente);
    if (m < 1 || m > 12 || g < 1 || g > GiorniDelMese(m, anno)) return std::nullopt;
    if (hh > 23 || mm > 59 || ss > 59) return std::nullopt;
    return StampaAttesa{anno, m, g, hh, mm, ss};
}

// Whether a date and time read is the stamp expected (or both are none).
template <typename Letta>
bool StessaStampa(const Letta& letta, const std::optional<StampaAttesa>& attesa) {
    if (!letta || !attesa) return !letta && !attesa;
    const QDate d = letta->date();
    const QTime t = letta->time();
    return letta->isValid() && d.year() == attesa->anno && d.month() == attesa->mese && d.day() == attesa->giorno &&
           t.hour() == attesa->ore && t.minute() == attesa->minuti && t.second() == attesa->secondi && t.msec() == 0;
}
