// The journal day file of any bytes, read by the history's two loads over a
// day that has one record. The order load lists only lines of the file whose
// stamp reads and lies in the order's window; the period load lists every line
// of the file as it stands. Neither changes the file.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "comune/ambiente.h"
#include "config/inizializza.h"
#include "history/apri_storico.h"
#include "history/carica_storico.h"
#include "history/storico.h"
#include "platform/codepage.h"
#include "run/lettura_tracce.h"
#include "settings/file_tracce.h"
#include "views/giornale.h"

namespace {
const QDate GIORNO(2026, 3, 8);

// The file's lines as the loads take them: CR LF or LF ends a line, the last
// line break ends nothing.
QStringList Righe(const QByteArray& byte) {
    QString testo = DaCp1252(byte);
    testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList righe = testo.split('\n');
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    return righe;
}

bool Scrivi(const QString& percorso, const QByteArray& byte) {
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(byte) == byte.size();
}

QByteArray Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Caselle(frmApriStorico& f) {
    for (auto* c : {&f.txtStartOrder(0), &f.txtStopOrder(0)}) c->setText("8");
    for (auto* c : {&f.txtStartOrder(1), &f.txtStopOrder(1)}) c->setText("3");
    for (auto* c : {&f.txtStartOrder(2), &f.txtStopOrder(2)}) c->setText("26");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 1024 * 1024) return 0;
    Ambiente ambiente;
    ImpostaPercorsiProgramma();
    PercorsiProgramma().CartellaEventi = QStringLiteral("Events\\");
    const QByteArray byte = Byte(dati, n);
    const QString eventi = FileEventi(QDateTime(GIORNO, QTime(0, 0)));
    QDir().mkpath(QFileInfo(eventi).absolutePath());
    PROPRIETA(Scrivi(eventi, byte));
    ambiente.scrivi("Recording/" + NomeGiorno(GIORNO) + ".trk",
                    CodificaIntestazione({"T0"}) + CodificaCampione(DataOle(QDateTime(GIORNO, QTime(12, 0))), {5.0f}, 1));
    ambiente.scrivi("Orders/C1.cms", "[DATI PRINCIPALI]\r\nCommessa=C1\r\nInizio commessa=08/03/26 06:00:00\r\n"
                                     "Fine commessa=08/03/26 18:00:00\r\n[TRACCE]\r\nTk-1=\r\n");
    storico().Carica();
    const QStringList righe = Righe(byte);

    {
        RilascioLetturaTracce rilascio;
        PROPRIETA(ApriStoricoCommessa("C1.cms"));
    }
    for (const QString& r : storico().lstEventi(0).Voci()) PROPRIETA(righe.contains(r));

    frmApriStorico& f = FrmApriStorico();
    f.PrimoGiornoDisponibile = GIORNO;
    f.UltimoGiornoDisponibile = GIORNO;
    Caselle(f);
    {
        RilascioLetturaTracce rilascio;
        PROPRIETA(f.ApriStorico(-1));
    }
    PROPRIETA(storico().lstEventi(0).Voci() == std::vector<QString>(righe.begin(), righe.end()));
    PROPRIETA(Leggi(eventi) == byte);
    return 0;
}
