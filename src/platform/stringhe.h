#pragma once
// The string table: every message and caption of the station by id, in Italian
// and English. The tables live in the files src/**/stringhe/*.tsv, one line per
// id: id, TAB, Italian text, TAB, English text (the English text may be left
// out: the Italian one is used). In a text, \r \n \t and \\ stand for CR, LF,
// TAB and a backslash. Lines starting with '#' are comments.
#include <QString>

enum class Lingua { Italiano, Inglese };

// The language of the system: Italian when the system language is Italian.
Lingua LinguaDiSistema();
Lingua LinguaCorrente();
void ImpostaLingua(Lingua lingua);

// The text of an id in the current language; an unknown id gives the empty text.
QString Stringa(int id);
bool EsisteStringa(int id);

// Replaces the placeholders "|1|", "|2|", "|3|" by the given values.
QString Sostituisci(QString testo, const QString& v1, const QString& v2 = QString(), const QString& v3 = QString());
// Stringa(id) with its placeholders replaced.
QString StringaCon(int id, const QString& v1, const QString& v2 = QString(), const QString& v3 = QString());
