/*
 * Keeps the four phase lists of the two-step window in step with their files, and fills the
 * open-orders lists. CaricaElenchiFasi reads the files in STADI_ELENCHI order and records the
 * stage that failed in per-station state. SalvaElenchiFasi refuses to write while that stage is
 * set, so a partial load is never saved over whole files. Saving builds all four files in memory
 * and passes them together to RiscriviFileInsieme. AggiungiOrdineAperto extends the open-orders
 * file one line at a time.
 */
#include "orders/elenchi_fasi.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

#include "orders/commess2.h"
#include "orders/commesse.h"
#include "platform/codepage.h"
#include "platform/dialoghi.h"
#include "platform/percorsi.h"
#include "platform/puntatore.h"
#include "platform/riscrittura.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"

namespace {
constexpr const char* INTESTAZIONE_ATTIVE = "[COMMESSE ATTIVE]";
constexpr const char* INTESTAZIONE_CHIUSE = "[COMMESSE CHIUSE]";

// The four stages of loading and saving.
struct StadioElenco {
    const char* file;
    // This is a member pointer to the stage's Commess2 list, applied to the window with .*.
    Elenco Commess2::*lista;
    const char* intestazione;
    int messaggioLettura;
    int messaggioScrittura;
};
// The row order (Bon, Par, Rin, End) sets the stored failing stage and the index
// RiscriviFileInsieme reports. It differs from the numbering used by CreaElencoFase.
const StadioElenco STADI_ELENCHI[] = {
    {"Elenco_Bon.lst", &Commess2::Lst_Bonifica, INTESTAZIONE_ATTIVE, 2361, 2358},
    {"Elenco_Par.lst", &Commess2::Lst_Parcheggio, INTESTAZIONE_CHIUSE, 2399, 2398},
    {"Elenco_Rin.lst", &Commess2::Lst_Rinvenimento, INTESTAZIONE_ATTIVE, 2362, 2359},
    {"Elenco_End.lst", &Commess2::Lst_Chiuso, INTESTAZIONE_CHIUSE, 2363, 2360},
};

// The stage whose loading failed last (0: the last load was whole).
struct StatoElenchiFasi {
    // The stage is stored as the table index plus one, from 1 to 4.
    int stadioFallito = 0;
};
int& StadioCaricamentoFallito() { return stazione().Parte<StatoElenchiFasi>().stadioFallito; }

QString FileProgramma(const QString& nome) { return PercorsoLocale(UnisciPercorso(CartellaProgramma(), nome)); }

void AvvisoElenchi(int messaggio) { MsgBox(Stringa(messaggio), Msg::OkSolo | Msg::Esclamazione | Msg::PrimoPiano, Stringa(700)); }

// The lines of a text file (CR LF or LF), Windows-1252.
QStringList RigheTesto(const QByteArray& byte) {
    QStringList righe = DaCp1252(byte).split('\n');
    // Only the single empty tail after the last line break is dropped, so "A\r\nB\r\n" gives A and
    // B. Blank lines inside the text stay for the caller to skip.
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    for (QString& r : righe)
        if (r.endsWith('\r')) r.chop(1);
    return righe;
}
}  // namespace

bool NomeFileSemplice(const QString& nome) {
    if (nome.isEmpty()) return false;
    bool soloPunti = true;
    for (const QChar c : nome) {
        if (c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("/\\:*?\"<>|").contains(c)) return false;
        if (c != '.') soloPunti = false;
    }
    return !soloPunti;
}

std::optional<std::vector<QString>> VociElencoFase(const QByteArray& dati, const QString& intestazione) {
    const QStringList righe = RigheTesto(dati);
    // Empty bytes or a wrong header give nothing, which the loader treats as a failed stage. A
    // file with only the header gives an empty list.
    if (righe.isEmpty() || righe.first().trimmed() != intestazione) return std::nullopt;
    std::vector<QString> voci;
    for (qsizetype i = 1; i < righe.size(); ++i)
        if (!righe[i].trimmed().isEmpty()) voci.push_back(righe[i].trimmed());
    return voci;
}

QByteArray ComponiElencoFase(const QString& intestazione, const std::vector<QString>& voci) {
    QByteArray dati = ACp1252(intestazione) + "\r\n";
    for (const QString& voce : voci) dati += ACp1252(voce) + "\r\n";
    return dati;
}

void CreaElencoFase(int fase) {
    static const struct {
        const char* file;
        const char* intestazione;
    } FASI[] = {{"Elenco_Bon.lst", INTESTAZIONE_ATTIVE},
                {"Elenco_Rin.lst", INTESTAZIONE_ATTIVE},
                {"Elenco_End.lst", INTESTAZIONE_CHIUSE},
                {"Elenco_Par.lst", INTESTAZIONE_CHIUSE}};
    if (fase < 1 || fase > 4) return;
    const QString percorso = FileProgramma(FASI[fase - 1].file);
    // NewOnly also refuses a file that appears after this check. The QFile closes when it leaves
    // scope.
    if (QFileInfo::exists(percorso)) return;
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
    f.write(QByteArray(FASI[fase - 1].intestazione) + "\r\n");
}

void CaricaElenchiFasi() {
    Commess2& c = commess2();
    Clessidra clessidra;
    for (int s = 0; s < 4; ++s) {
        const StadioElenco& stadio = STADI_ELENCHI[s];
        Elenco& lista = c.*stadio.lista;
        // Each list is emptied before its file is read, so the stage that fails ends with an empty
        // list.
        lista.Clear();
        QFile f(FileProgramma(stadio.file));
        std::optional<std::vector<QString>> voci;
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray dati = f.readAll();
            // A read error after opening counts as a failure, not as a shorter list.
            if (f.error() == QFile::NoError) voci = VociElencoFase(dati, stadio.intestazione);
        }
        if (!voci) {
            // Refresh runs before the message, so the window shows the lists as they now stand.
            StadioCaricamentoFallito() = s + 1;
            c.Refresh();
            AvvisoElenchi(stadio.messaggioLettura);
            return;
        }
        lista.ImpostaVoci(std::move(*voci));
    }
    StadioCaricamentoFallito() = 0;
    c.Refresh();
}

bool ElenchiFasiSalvabili() {
    const int s = StadioCaricamentoFallito();
    if (s == 0) return true;
    AvvisoElenchi(STADI_ELENCHI[s - 1].messaggioLettura);
    return false;
}

bool SalvaElenchiFasi() {
    if (!ElenchiFasiSalvabili()) return false;
    Commess2& c = commess2();
    QList<QPair<QString, QByteArray>> file;
    for (const StadioElenco& stadio : STADI_ELENCHI) {
        file << qMakePair(FileProgramma(stadio.file), ComponiElencoFase(stadio.intestazione, (c.*stadio.lista).Voci()));
    }
    // The file list follows STADI_ELENCHI order, so the failing index selects that stage's saving
    // message. The index is negative when all four files are written.
    const int fallito = RiscriviFileInsieme(file);
    c.Refresh();
    if (fallito < 0) return true;
    AvvisoElenchi(STADI_ELENCHI[fallito].messaggioScrittura);
    return false;
}

QString NomeOrdineAperto(const QString& riga, int lunghezza) {
    // With length 6, "ORD123 extra" becomes "ORD123".
    if (lunghezza < 1 || riga.size() <= lunghezza) return riga;
    return riga.left(lunghezza).trimmed();
}

void CaricaOrdiniAperti(QString cartella, const QString& file) {
    Commess2& c = commess2();
    Clessidra clessidra;
    c.Lst_CDF.Clear();
    c.Lst_Mirror.Clear();
    c.Lab_NoteComm.setCaption(QString());
    const bool elimina = c.Chk_Elimina_CDF.Value() == 1;
    const QString percorso = PercorsoLocale(UnisciPercorso(cartella, file));
    // A missing file lists nothing, without a message.
    if (!QFileInfo::exists(percorso)) return c.Refresh();
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly) || QFileInfo(percorso).isDir()) {
        c.Refresh();
        MsgBox(Stringa(2356) + " " + UnisciPercorso(cartella, file) + " " + Stringa(2357),
               Msg::OkSolo | Msg::Esclamazione | Msg::PrimoPiano, Stringa(700));
        return;
    }
    const QByteArray byte = f.readAll();
    const int lunghezza = ImpostazioniCommessa2().LunghezzaCommessa;
    const Elenco* fasi[] = {&c.Lst_Bonifica, &c.Lst_Parcheggio, &c.Lst_Rinvenimento, &c.Lst_Chiuso};
    std::vector<QString> ordini, righe;
    for (const QString& r : RigheTesto(byte)) {
        const QString riga = r.trimmed();
        const QString nome = NomeOrdineAperto(riga, lunghezza);
        righe.push_back(riga);
        bool inLavorazione = false;
        if (elimina) {
            bool fine = false;
            // A match in any phase ends the search. A too-short entry ends it across all four
            // phases, not only in its own phase.
            for (const Elenco* fase : fasi) {
                for (const QString& voce : fase->Voci()) {
                    // An entry too short to hold a box number ends the comparison.
                    if (voce.size() < 3) {
                        fine = true;
                        break;
                    }
                    // "ABC1_07" matches the name "ABC1".
                    if (voce.left(voce.size() - 3) == nome) {
                        inLavorazione = true;
                        fine = true;
                        break;
                    }
                }
                if (fine) break;
            }
        }
        // When orders are dropped, Lst_CDF and Lst_Mirror no longer line up by index. A blank line
        // gives an empty entry in both lists.
        if (!inLavorazione) ordini.push_back(nome);
    }
    c.Lst_Mirror.ImpostaVoci(std::move(righe));
    c.Lst_CDF.ImpostaVoci(std::move(ordini));
    c.Refresh();
}

bool AggiungiOrdineAperto(const QString& riga) {
    const ImpostazioniCommessa2Dati& imp = ImpostazioniCommessa2();
    // The configured name must be a plain name, so the line cannot be written outside the local
    // order folder.
    if (!NomeFileSemplice(imp.FileOrdiniAperti)) return false;
    QFile f(PercorsoLocale(UnisciPercorso(imp.CartellaOrdiniLocale, imp.FileOrdiniAperti)));
    // ReadWrite creates a missing file. That file has size 0, so no line break is put before the
    // first line.
    if (!f.open(QIODevice::ReadWrite)) return false;
    QByteArray dati;
    // A last line without its line break is ended first, so the new line
    // never joins it.
    if (f.size() > 0 && f.seek(f.size() - 1) && f.read(1) != "\n") dati += "\r\n";
    dati += ACp1252(riga) + "\r\n";
    if (!f.seek(f.size())) return false;
    // Success needs every byte written and flushed. A file ending in "X" gets "\r\n", then the
    // line, then "\r\n".
    return f.write(dati) == dati.size() && f.flush();
}
