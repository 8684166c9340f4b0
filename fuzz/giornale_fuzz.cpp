// The journal day file of any bytes, read by the history's two loads over a
// day that has one record, against the lines and stamps the file's layout
// gives (comune/giornale_righe.h), the clock in a current year of the input
// and the day in a year of that year's two-digit-year window. The order load
// lists, in file order, every line whose stamp reads and lies in the order's
// window (8 March of that year from 06:00:00 to 18:00:00, both included), and
// spans that window; the open-history dialog finds that day from the name of
// its track file and proposes it, and the period load of it lists every line
// of the file as it stands. Neither changes the file. The day is written in
// the date format the station's start-up read, whatever the locale's own:
// the dialog's note on the days it holds, the order's window in its notes
// and the period's first and last sample (12:00:00) in its caption.
//
// Input: byte 0 the current year (1990 to 2245); byte 1 the day's year, that
// many years (modulo 100) before the window's last year, the current one plus
// 20, and (divided by 100) the start-up: 0 none (the Italian locale's own
// format, day/month/two-digit year), 1 on a system without a configured
// locale (its dates read as British: day/month/four-digit year), 2 a read
// year-month-day format on the Italian locale; the rest the day file's bytes.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "comune/ambiente.h"
#include "comune/anni_correnti.h"
#include "comune/giornale_righe.h"
#include "config/impostazioni_internazionali.h"
#include "config/inizializza.h"
#include "history/apri_storico.h"
#include "history/carica_storico.h"
#include "history/storico.h"
#include "platform/codepage.h"
#include "platform/orologio.h"
#include "run/lettura_tracce.h"
#include "settings/file_tracce.h"
#include "views/giornale.h"

namespace {
// Whether a stamp lies in the order's window on `giorno`.
bool NellaFinestra(const StampaAttesa& s, const QDate& giorno) {
    const int secondi = (s.ore * 60 + s.minuti) * 60 + s.secondi;
    return s.anno == giorno.year() && s.mese == giorno.month() && s.giorno == giorno.day() && secondi >= 6 * 3600 &&
           secondi <= 18 * 3600;
}

bool Scrivi(const QString& percorso, const QByteArray& byte) {
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(byte) == byte.size();
}

QByteArray Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The start-up the input chooses, and the day as its date format writes it.
QString AvvioConFormato(int avvio, const QDate& giorno) {
    const QString gg = QString::number(giorno.day()).rightJustified(2, u'0');
    const QString mm = QString::number(giorno.month()).rightJustified(2, u'0');
    const QString aaaa = QString::number(giorno.year());
    switch (avvio) {
    case 0: return gg + '/' + mm + '/' + aaaa.right(2);
    case 1:
        QLocale::setDefault(QLocale::c());
        PROPRIETA(LeggiImpostazioniInternazionali());
        return gg + '/' + mm + '/' + aaaa;
    default:
        ImpostazioniInternazionali() = {"HH:mm:ss", ":", "yyyy-MM-dd", "-", ";", ","};
        return aaaa + '-' + mm + '-' + gg;
    }
}

bool Caselle(frmApriStorico& f, const QStringList& attese) {
    for (int i = 0; i < 3; ++i)
        if (f.txtStartOrder(i).Text() != attese[i] || f.txtStopOrder(i).Text() != attese[i]) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n < 2 || n > 1024 * 1024) return 0;
    Ambiente ambiente;
    const int anno = AnnoCorrenteDa(dati[0]);
    ImpostaOrologio([anno] { return QDateTime(QDate(anno, 3, 9), QTime(7, 5, 30)); });
    const QDate giorno(anno + 20 - dati[1] % 100, 3, 8);
    const QString aa = QString::number(giorno.year() % 100).rightJustified(2, u'0');
    const QString data = AvvioConFormato(dati[1] / 100, giorno);
    ImpostaPercorsiProgramma();
    PercorsiProgramma().CartellaEventi = QStringLiteral("Events\\");
    const QByteArray byte = Byte(dati + 2, n - 2);
    const QString eventi = FileEventi(QDateTime(giorno, QTime(0, 0)));
    QDir().mkpath(QFileInfo(eventi).absolutePath());
    PROPRIETA(Scrivi(eventi, byte));
    ambiente.scrivi("Recording/" + NomeGiorno(giorno) + ".trk",
                    CodificaIntestazione({"T0"}) + CodificaCampione(DataOle(QDateTime(giorno, QTime(12, 0))), {5.0f}, 1));
    ambiente.scrivi("Orders/C1.cms", ("[DATI PRINCIPALI]\r\nCommessa=C1\r\nInizio commessa=08/03/" + aa +
                                      " 06:00:00\r\nFine commessa=08/03/" + aa + " 18:00:00\r\n[TRACCE]\r\nTk-1=\r\n")
                                         .toLatin1());
    storico().Carica();
    std::vector<QString> righe, nellaCommessa;
    for (const QByteArray& r : RigheAttese(byte)) {
        righe.push_back(DaCp1252(r));
        const auto stampa = StampaDellaRiga(r, anno);
        if (stampa && NellaFinestra(*stampa, giorno)) nellaCommessa.push_back(righe.back());
    }

    {
        RilascioLetturaTracce rilascio;
        PROPRIETA(ApriStoricoCommessa("C1.cms"));
    }
    PROPRIETA(storico().lstEventi(0).Voci() == nellaCommessa);
    PROPRIETA(FinestraStorico().InizioStorico == DataOle(QDateTime(giorno, QTime(6, 0))));
    PROPRIETA(FinestraStorico().FineStorico == DataOle(QDateTime(giorno, QTime(18, 0))));
    PROPRIETA(storico().txtNote.Text().contains(data + " 06:00:00") &&
              storico().txtNote.Text().contains(data + " 18:00:00"));

    frmApriStorico& f = FrmApriStorico();
    f.Show();
    PROPRIETA(f.PrimoGiornoDisponibile == giorno && f.UltimoGiornoDisponibile == giorno);
    PROPRIETA(Caselle(f, {"08", "03", aa}));
    PROPRIETA(f.tNota.Caption().contains(data));
    {
        RilascioLetturaTracce rilascio;
        PROPRIETA(f.ApriStorico(-1));
    }
    PROPRIETA(storico().lstEventi(0).Voci() == righe);
    PROPRIETA(storico().lblDati(0).Caption().count(data + " 12:00:00") == 2);
    PROPRIETA(Leggi(eventi) == byte);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    return 0;
}
