// Writes the generated part of the sample plant into a program folder, through
// the station's own writers: the user file (one user of each level the file
// may hold), two more recipes of plant 1 made from the first, job orders of
// both modes, and three days of recordings with their event journal.
//
//   genera_campione FOLDER        (the sample: sample/)
//
// The days are fixed (1 to 3 December 2026), so the sample does not change
// from one run to the next.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdio>

#include "orders/dati_commessa.h"
#include "platform/codepage.h"
#include "platform/profilo.h"
#include "platform/riscrittura.h"
#include "platform/stazione.h"
#include "recipes/file_ricetta.h"
#include "settings/file_tracce.h"
#include "users/file_utenti.h"

namespace {
QString cartella;

bool Scrivi(const QString& nome, const QByteArray& dati) {
    QDir().mkpath(QFileInfo(cartella + "/" + nome).absolutePath());
    if (RiscriviFile(cartella + "/" + nome, dati)) return true;
    std::fprintf(stderr, "genera_campione: %s not written\n", qPrintable(nome));
    return false;
}

struct Utente {
    const char *nome, *password;
    int livello;
};
// The names and passwords stand in the README.
constexpr Utente UTENTI[] = {
    {"Ospite", "ospite", 0}, {"Operatore", "forno10", 10}, {"Capoturno", "turno20", 20}, {"Responsabile", "resp30", 30}};

bool Utenti() {
    CaricaChiavePassword();
    QByteArray file;
    for (const Utente& u : UTENTI) file += RecordUtente(u.nome, u.password, u.livello);
    return Scrivi(NOME_FILE_UTENTI, file);
}

// Two recipes made from the first one: a hardening cycle and a stress relief.
bool Ricette() {
    FileRicetta base;
    if (!base.Apri(cartella + "/Ricette/Rinvenimento 550.prj")) return false;
    struct Passo {
        const char *sp, *durata;
        int tipo;  // 1 ramp, 2 soak
    };
    struct Ricetta {
        const char* nome;
        int numero;
        std::vector<Passo> passi;
        const char* note;
    };
    const Ricetta ricette[] = {
        {"Tempra 860", 3, {{"650", "01:30", 1}, {"650", "00:40", 2}, {"860", "01:00", 1}, {"860", "02:00", 2}, {"200", "00:30", 1}},
         "Preriscaldo a 650 \xB0""C\r\nCarico massimo 1200 kg"},
        {"Distensione 300", 4, {{"300", "01:00", 1}, {"300", "04:00", 2}, {"80", "02:00", 1}}, "Distensione dopo saldatura"},
    };
    for (const Ricetta& r : ricette) {
        DatiRicetta d = base.TuttaLaRicetta();
        d.nome = r.nome;
        d.numero = r.numero;
        d.segmenti = static_cast<int>(r.passi.size()) - 1;  // the list position: one segment is position 0
        d.note = QString::fromLatin1(r.note);
        for (int i = 0; i < 50; ++i) {
            auto& s = d.segmento[static_cast<size_t>(i)];
            if (i < static_cast<int>(r.passi.size())) {
                s = d.segmento[0];
                s.sp = r.passi[static_cast<size_t>(i)].sp;
                s.durata = r.passi[static_cast<size_t>(i)].durata;
                s.tipoSegmento = r.passi[static_cast<size_t>(i)].tipo;
                s.eventi = {};
                s.eventi[0] = true;                                              // gas
                s.eventi[1] = r.passi[static_cast<size_t>(i)].tipo == 2;          // fan while soaking
            } else {
                s = d.segmento[49];
            }
        }
        if (!Scrivi(QString("Ricette/%1.prj").arg(r.nome), ComponiFileRicetta(d))) return false;
    }
    return true;
}

QDateTime Il(int giorno, int ora, int minuto = 0) { return QDateTime(QDate(2026, 12, giorno), QTime(ora, minuto)); }

QString DataOra(const QDateTime& t) { return t.toString("dd/MM/yy hh:mm:ss"); }

bool Ordine(const QString& file, const QString& nome, const QString& cliente, const QDateTime& inizio,
            const QDateTime* fine, const QString& impianto, const QStringList& note) {
    DatiCommessa c;
    c.Commessa = nome;
    c.Cliente = cliente;
    c.ModoInizio = "0";
    c.InizioCommessa = DataOra(inizio);
    c.ModoFine = "0";
    c.FineCommessa = fine ? DataOra(*fine) : QString();
    c.Note = note;
    c.Impianto = impianto;
    DocumentoProfilo doc;
    c.Scrivi(doc);
    QDir().mkpath(cartella + "/Orders");
    return doc.Salva(cartella + "/Orders/" + file);
}

bool Ordini() {
    const QDateTime f1 = Il(1, 14), f2 = Il(2, 14), fb = Il(2, 11);
    bool ok = Ordine("ORD-2612-01.cms", "ORD-2612-01.cms", "Meccanica Rossi", Il(1, 6), &f1, "Pl1",
                     {"Ingranaggi 42CrMo4", "Tempra e rinvenimento"}) &&
              Ordine("ORD-2612-02.cms", "ORD-2612-02.cms", "Officine Bassi", Il(2, 6), &f2, "Pl0", {"Alberi C45"}) &&
              Ordine("ORD-2612-03.cms", "ORD-2612-03.cms", "Meccanica Rossi", Il(3, 6), nullptr, "Pl0",
                     {"Flange 39NiCrMo3"});
    // Two-step batches: L2612A hardened and now tempering, L2612B in hardening.
    ok = ok && Ordine("L2612A_B.cms", "L2612A_B.cms", "Officine Bassi", Il(2, 6), &fb, "Pl1", {"0"}) &&
         Ordine("L2612A_R.cms", "L2612A_R.cms", "Officine Bassi", Il(2, 12), nullptr, "Pl2", {"0"}) &&
         Ordine("L2612B_B.cms", "L2612B_B.cms", "Meccanica Rossi", Il(3, 6), nullptr, "Pl1", {"0"});
    if (!ok) return false;
    const QByteArray ordiniAperti = "L2612C   Meccanica Rossi  Bulloni M16\r\nL2612D   Officine Bassi   Perni\r\n";
    QByteArray elenco = "[COMMESSE ATTIVE]\r\nComm0=No\r\nComm1=No\r\nComm2=ORD-2612-03.cms\r\n";
    return ok && Scrivi("ElencoCommesse.lst", elenco) && Scrivi("Elenco_Bon.lst", "[COMMESSE ATTIVE]\r\nL2612B\r\n") &&
           Scrivi("Elenco_Par.lst", "[COMMESSE CHIUSE]\r\n") &&
           Scrivi("Elenco_Rin.lst", "[COMMESSE ATTIVE]\r\nL2612A\r\n") &&
           Scrivi("Elenco_End.lst", "[COMMESSE CHIUSE]\r\n") &&
           Scrivi("Ordini.txt", ordiniAperti) &&
           // The order office's copy that two-step orders take the open orders from.
           QDir().mkpath(cartella + "/Server") && Scrivi("Server/Ordini.txt", ordiniAperti);
}

// A day's shift, 06:00 to 14:00, one record a minute: the hardening furnace's
// two zones follow the program's set point, the tempering furnace heats to 550,
// the air stays near 25; zone 1 overshoots once (the journal's alarm).
bool Giorno(int giorno) {
    const QStringList etichette = {"Temperatura zona 1", "Temperatura zona 2", "Set point programma",
                                   "Temperatura rinvenimento", "Temperatura aria"};
    QByteArray tracce = CodificaIntestazione(etichette);
    QString eventi;
    const auto evento = [&](const char* testa, const QDateTime& t, const QString& testo) {
        eventi += QString::fromLatin1(testa) + DataOra(t) + ": " + testo + "\r\n";
    };
    evento("100000 - ", Il(giorno, 6), "Avvio supervisione");
    for (int m = 0; m <= 8 * 60; ++m) {
        const double sp = m < 120 ? 20 + 840.0 * m / 120 : m < 360 ? 860 : std::max(200.0, 860 - 660.0 * (m - 360) / 60);
        const double onda = std::sin(m / 7.0 + giorno);
        const double z1 = sp - 6 + 4 * onda + (m >= 150 && m < 158 ? 25 : 0);
        const double z2 = sp - 12 + 3 * std::cos(m / 9.0);
        const double rinv = std::min(550.0, 20 + 530.0 * m / 150) + 2 * onda;
        const double aria = 24 + 2 * std::sin(m / 40.0);
        tracce += CodificaCampione(DataOle(Il(giorno, 6).addSecs(60 * m)),
                                   {float(z1), float(z2), float(sp), float(rinv), float(aria)}, 5);
    }
    evento("101112 - ", Il(giorno, 8, 30), "Attivazione allarme: Sovratemperatura zona 1");
    evento("101113 - ", Il(giorno, 8, 38), "Rientro allarme: Sovratemperatura zona 1");
    evento("103111 - ", Il(giorno, 9, 5), "Inizio evento: Porta forno aperta");
    evento("103112 - ", Il(giorno, 9, 12), "Fine evento: Porta forno aperta");
    evento("101222 - ", Il(giorno, 10), "Set point: da 860 a 865 (Capoturno)");
    evento("100001 - ", Il(giorno, 14), "Arresto supervisione");
    // The header's count of records.
    const qint32 n = 8 * 60 + 1;
    tracce.replace(2, 4, QByteArray(reinterpret_cast<const char*>(&n), 4));
    const QString nome = QString("%1").arg(giorno, 2, 10, QChar('0'));
    return Scrivi("Recording/" + NomeFileTracce(QDate(2026, 12, giorno)), tracce) &&
           Scrivi("Events/2612" + nome + ".EVN", ACp1252(eventi));
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: genera_campione CARTELLA\n");
        return 2;
    }
    Stazione stazione;
    cartella = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const bool ok = Utenti() && Ricette() && Ordini() && Giorno(1) && Giorno(2) && Giorno(3);
    return ok ? 0 : 1;
}
