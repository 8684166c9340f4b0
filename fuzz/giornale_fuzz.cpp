// The journal day file of any bytes, read by the history's two loads over a
// day that has one record, against the lines and stamps the file's layout
// gives (comune/giornale_righe.h). The order load lists, in file order, every
// line whose stamp reads and lies in the order's window (8 March 2026 from
// 06:00:00 to 18:00:00, both included); the period load lists every line of
// the file as it stands. Neither changes the file.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "comune/ambiente.h"
#include "comune/giornale_righe.h"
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

// Whether a stamp lies in the order's window.
bool NellaFinestra(const StampaAttesa& s) {
    const int secondi = (s.ore * 60 + s.minuti) * 60 + s.secondi;
    return s.anno == 2026 && s.mese == 3 && s.giorno == 8 && secondi >= 6 * 3600 && secondi <= 18 * 3600;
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
    std::vector<QString> righe, nellaCommessa;
    for (const QByteArray& r : RigheAttese(byte)) {
        righe.push_back(DaCp1252(r));
        const auto stampa = StampaDellaRiga(r, 2026);
        if (stampa && NellaFinestra(*stampa)) nellaCommessa.push_back(righe.back());
    }

    {
        RilascioLetturaTracce rilascio;
        PROPRIETA(ApriStoricoCommessa("C1.cms"));
    }
    PROPRIETA(storico().lstEventi(0).Voci() == nellaCommessa);

    frmApriStorico& f = FrmApriStorico();
    f.PrimoGiornoDisponibile = GIORNO;
    f.UltimoGiornoDisponibile = GIORNO;
    Caselle(f);
    {
        RilascioLetturaTracce rilascio;
        PROPRIETA(f.ApriStorico(-1));
    }
    PROPRIETA(storico().lstEventi(0).Voci() == righe);
    PROPRIETA(Leggi(eventi) == byte);
    return 0;
}
