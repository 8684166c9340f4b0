#pragma once
// Recipe totals shared by the tests of the two labels that show one, the
// recipe graph's and the progress diagram's: recipe files whose segments add
// up to a total, and the total as both labels show it. The whole hours are
// rounded down, two digits at least and every digit beyond, then the minutes
// and seconds of the rest. A written file can hold a negative duration
// ("-1:30" hours and minutes lasts -1800 s); its total keeps the sign on the
// hours alone.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct TotaleRicetta {
    const char* segmenti;  // "Durata" and "Tipo_Tempo" of each segment, segments apart by "|"
    double secondi;
    const char* testo;  // as the labels show it
};

inline constexpr TotaleRicetta TOTALI_RICETTA[] = {
    {"-1:30 1", -1800, "-01:30:00"},         {"-1:59 2", -1, "-01:59:59"},
    {"-1:00 1", -3600, "-01:00:00"},         {"-2:30 1", -5400, "-02:30:00"},
    {"01:00 1|-2:30 1", -1800, "-01:30:00"}, {"-1000:00 1", -3600000, "-1000:00:00"},
    {"00:00 1", 0, "00:00:00"},              {"1666:40 2", 100000, "27:46:40"},
    {"99:59 1|99:59 1", 719880, "199:58:00"}, {"5000:00 1", 18000000, "5000:00:00"},
};

// The [Programma] section's segment count and the segments' sections of a
// total, every segment ending at the set point 100.
inline QByteArray SegmentiTotale(const TotaleRicetta& t) {
    const QStringList segmenti = QString(t.segmenti).split('|');
    QByteArray testo = "[Programma]\r\nSegmenti=" + QByteArray::number(segmenti.size() - 1) + "\r\n";
    for (int i = 0; i < segmenti.size(); ++i) {
        const QStringList campi = segmenti[i].split(' ');
        testo += "[Segmento 0" + QByteArray::number(i + 1) + "]\r\nSP_Finale=100\r\nDurata=" + campi[0].toLatin1() +
                 "\r\nTipo_Tempo=" + campi[1].toLatin1() + "\r\n";
    }
    return testo;
}
