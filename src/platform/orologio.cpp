#include "platform/orologio.h"

#include <QRegularExpression>
#include <QThread>

#include <vector>

#include "platform/stazione.h"

namespace {
// The clock and the sleep in use; empty: the system's.
struct Tempo {
    std::function<QDateTime()> orologio;
    std::function<void(int)> sonno;
};
std::function<QDateTime()>& Orologio() { return stazione().Parte<Tempo>().orologio; }
std::function<void(int)>& Sonno() { return stazione().Parte<Tempo>().sonno; }
}  // namespace

QDateTime Adesso() { return Orologio() ? Orologio()() : QDateTime::currentDateTime(); }
void ImpostaOrologio(std::function<QDateTime()> orologio) { Orologio() = std::move(orologio); }

int AnnoDueCifre(int dueCifre) { return AnnoDueCifre(dueCifre, Adesso().date().year()); }

int AnnoDueCifre(int dueCifre, int annoCorrente) {
    const int ultimo = annoCorrente + 20;
    // Back from the window's last year to the first with the same last two digits.
    return ultimo - ((ultimo - dueCifre) % 100 + 100) % 100;
}

namespace {
// One section of a Qt date-time format: a run of one pattern letter (the
// morning/afternoon marker "AP" counts as one), or literal text.
struct SezioneFormato {
    int inizio = 0, fine = 0;  // its place in the format
    QChar lettera;             // null for literal text
    QString testo;             // the literal text, quotes taken off
};

std::vector<SezioneFormato> SezioniFormato(const QString& formato) {
    static const QString lettere = QStringLiteral("dMyhHmszaAt");
    std::vector<SezioneFormato> sezioni;
    const int n = static_cast<int>(formato.size());
    for (int i = 0; i < n;) {
        SezioneFormato s;
        s.inizio = i;
        const QChar c = formato.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted text, in which '' stands for one quote; '' alone is a quote too.
            int j = i + 1;
            if (j < n && formato.at(j) == QLatin1Char('\'')) {
                s.testo = QStringLiteral("'");
                ++j;
            } else {
                for (; j < n; ++j) {
                    if (formato.at(j) != QLatin1Char('\'')) {
                        s.testo += formato.at(j);
                    } else if (j + 1 < n && formato.at(j + 1) == QLatin1Char('\'')) {
                        s.testo += QLatin1Char('\'');
                        ++j;
                    } else {
                        ++j;
                        break;
                    }
                }
            }
            i = j;
        } else if (lettere.contains(c)) {
            s.lettera = c;
            int j = i + 1;
            if ((c == 'a' || c == 'A') && j < n && (formato.at(j) == 'p' || formato.at(j) == 'P')) ++j;
            else
                while (j < n && formato.at(j) == c) ++j;
            i = j;
        } else {
            s.testo = QString(c);
            ++i;
        }
        s.fine = i;
        sezioni.push_back(s);
    }
    return sezioni;
}

// What the text of a section looks like, as a pattern: numbers by their
// digits, names and markers as any text.
QString SchemaSezione(const SezioneFormato& s) {
    if (s.lettera.isNull()) return QRegularExpression::escape(s.testo);
    const int lunghezza = s.fine - s.inizio;
    switch (s.lettera.unicode()) {
        case 'd':
        case 'M':
            if (lunghezza > 2) return QStringLiteral(".+?");
            [[fallthrough]];
        case 'h':
        case 'H':
        case 'm':
        case 's': return lunghezza == 1 ? QStringLiteral("\\d{1,2}") : QStringLiteral("\\d{2}");
        case 'z': return lunghezza == 3 ? QStringLiteral("\\d{3}") : QStringLiteral("\\d{1,3}");
        case 'y': return lunghezza == 2 ? QStringLiteral("\\d{2}") : QStringLiteral("[-+]?\\d{4}");
        default: return QStringLiteral(".+?");
    }
}
}  // namespace

QDateTime LeggiDataOra(const QString& testo, const QString& formato, const QLocale& locale) {
    // Qt reads a two-digit year as one of 1900 to 1999, where 29 February
    // 1900 does not exist. So each two-digit year is found in the text by the
    // sections before it, written whole as the window gives it, and the text
    // read with a four-digit year in its place.
    QString t = testo, f = formato;
    for (;;) {
        const std::vector<SezioneFormato> sezioni = SezioniFormato(f);
        QString schema = QStringLiteral("^");
        const SezioneFormato* anno = nullptr;
        for (const SezioneFormato& s : sezioni) {
            if (s.lettera == 'y' && s.fine - s.inizio == 2) {
                anno = &s;
                break;
            }
            schema += SchemaSezione(s);
        }
        if (!anno) break;
        const QRegularExpressionMatch m = QRegularExpression(schema + QStringLiteral("(\\d{2})")).match(t);
        if (!m.hasMatch()) return QDateTime();
        t.replace(m.capturedStart(1), 2, QString::number(AnnoDueCifre(m.captured(1).toInt())));
        f.replace(anno->inizio, 2, QStringLiteral("yyyy"));
    }
    return locale.toDateTime(t, f);
}

void Dormi(int millisecondi) {
    if (Sonno()) {
        Sonno()(millisecondi);
        return;
    }
    if (millisecondi > 0) QThread::msleep(static_cast<unsigned long>(millisecondi));
}
void ImpostaDormi(std::function<void(int)> dormi) { Sonno() = std::move(dormi); }
