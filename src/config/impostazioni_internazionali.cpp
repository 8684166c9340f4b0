/*
 * Reads the user's locale settings into the station's shared record. It also gives the date and
 * time formats the station shows. Wherever a stored format is empty, the current locale's own
 * format is used instead.
 */
#include "config/impostazioni_internazionali.h"
#include "platform/stazione.h"

#include "config/cl_system.h"
#include "platform/dialoghi.h"
#include "platform/percorsi.h"
#include "platform/stringhe.h"

#include <QLocale>

ImpostazioniInternazionaliDati& ImpostazioniInternazionali() { return stazione().Parte<ImpostazioniInternazionaliDati>(); }

bool LeggiImpostazioniInternazionali() {
    const Cl_System sistema;
    auto& ii = ImpostazioniInternazionali();
    // The && chain stops at the first item that fails, so later fields keep their earlier values.
    // The box then shows string 400, titled with the program folder.
    const bool ok = sistema.Leggi_FormatoOra(ii.FormatoOra) && sistema.Leggi_SeparatoreOra(ii.SeparatoreOra) &&
                    sistema.Leggi_FormatoData(ii.FormatoData) && sistema.Leggi_SeparatoreData(ii.SeparatoreData) &&
                    sistema.Leggi_SeparatoreElenchi(ii.SeparatoreElenchi) &&
                    sistema.Leggi_SeparatoreDecimale(ii.SeparatoreDecimale);
    if (!ok) MsgBox(Stringa(400), Msg::Critico, CartellaProgramma());
    return ok;
}

QString FormatoDataStazione() {
    const QString& letto = ImpostazioniInternazionali().FormatoData;
    return letto.isEmpty() ? QLocale().dateFormat(QLocale::ShortFormat) : letto;
}

QString DataStazione(const QDate& data) { return QLocale().toString(data, FormatoDataStazione()); }

QString FormatoOraStazione() {
    const QString& letto = ImpostazioniInternazionali().FormatoOra;
    return letto.isEmpty() ? FormatoOraLocale(QLocale()) : letto;
}

QString FormatoDataOraStazione() { return FormatoDataStazione() + ' ' + FormatoOraStazione(); }

// ":ss" must be removed before ":s", so "HH:mm:ss" becomes "HH:mm". Removing ":s" first would
// leave "HH:mms".
QString FormatoOreMinuti(const QString& formatoOra) {
    QString oreMinuti = formatoOra;
    for (const QString& s : {QStringLiteral(":ss"), QStringLiteral(".ss"), QStringLiteral(":s")}) oreMinuti.remove(s);
    return oreMinuti;
}
