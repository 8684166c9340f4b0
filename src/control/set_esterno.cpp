#include "control/set_esterno.h"

#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <exception>

#include <fcntl.h>
#include <sys/stat.h>

#include "config/ini.h"
#include "config/inizializza.h"
#include "settings/file_comandi.h"
#include "views/giornale.h"
#include "control/modifica_parametro.h"
#include "control/sequenze.h"
#include "run/stato.h"
#include "cycle/servizi_passata.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "shell/mdi_form.h"
#include "views/analitico.h"

namespace {

struct ModuloSetEsterno {
    bool copiaInAttesa = false;
    // The file whose claim failed and was journalled: its identity, so that
    // the same file is journalled once, a new one again.
    QString firmaNonPresa;
};
ModuloSetEsterno& StatoSetEsterno() { return stazione().Parte<ModuloSetEsterno>(); }

// The wait after every line that did not fail.
constexpr int ATTESA_RIGA_MS = 50;

// Position 1 of a line: what it is aimed at.
struct BersaglioSetEsterno {
    enum Tipo { Strumento, Programmatore, Impianto, Nessuno } tipo = Nessuno;
    int unita = 0;     // 1..8, 90..98
    int impianto = 0;  // the plant number of a recipe line
};

bool LeggiBersaglio(QChar c, BersaglioSetEsterno& b) {
    const char16_t u = c.toUpper().unicode();
    if (u >= '1' && u <= '8') {
        b = {BersaglioSetEsterno::Strumento, u - '0', 0};
    } else if (u >= 'P' && u <= 'X') {
        b = {BersaglioSetEsterno::Programmatore, 90 + (u - 'P'), 0};
    } else if (u >= 'A' && u <= 'D') {
        b = {BersaglioSetEsterno::Impianto, 0, u - 'A'};
    } else if (u == '/' || u == '$') {
        b = {BersaglioSetEsterno::Nessuno, 0, 0};
    } else {
        return false;
    }
    return true;
}

// The run under way: the work copy and whether the lines are being copied.
struct CorsaSetEsterno {
    QString copia;
    bool copiatura = false;
};

// "@": the first configured (shown) name cell of the unit whose caption, in
// upper case, is the name as written; -1 when none.
int TrovaParametro(int unita, const QString& nome) {
    Analitico& an = analitico();
    Matrice<Etichetta>& nomi = unita >= 90 ? an.LabAnaliticoZona(unita - 89) : an.LabAnaliticoStrumento(unita);
    const int righe = unita >= 90 ? Analitico::RIGHE_PROGRAMMATORE : Analitico::RIGHE_STRUMENTO;
    for (int i = 0; i < righe; ++i) {
        Etichetta& cella = nomi(i);
        if (cella.Visible && cella.Caption().toUpper() == nome) return i;
    }
    return -1;
}

// A mailbox of the analytic table: writing it runs its command at once
// (programmi_analitico.h), which clears EsitoSetEsterno when the command fails.
void ScriviCasella(Etichetta& casella, const QString& testo) {
    if (!casella.Caption().isEmpty()) casella.setCaption(QString());
    casella.setCaption(testo);
}

// The parameter lines of one unit's recipe parameters: the configuration
// section of the unit gives their count and labels, the recipe's section
// their values (parameter i under "Parametro_" i, from 01). False when a key is missing or a
// line cannot be appended.
bool RigheParametriRicetta(const QString& sezione, const QString& sezioneRicetta, const QString& prefisso,
                           const QString& ricetta, const QString& copia, int& righe) {
    const double numero = Valore(LeggiIni(sezione, "RICETTA", "*"));
    if (!(numero > 0)) return true;
    const int quanti = static_cast<int>(std::min(numero, 1000.0));
    for (int i = 1; i <= quanti; ++i) {
        const QString descrizione = LeggiIni(sezione, "Ric_" + QString::number(i).rightJustified(2, '0'), "*");
        if (descrizione == QLatin1String("*")) return false;
        const qsizetype dueP = descrizione.indexOf(QLatin1Char(':'));
        if (dueP < 0) return false;
        QString valore =
            LeggiFileIni(ricetta, sezioneRicetta, "Parametro_" + QString::number(i).rightJustified(2, '0'), "*");
        if (valore == QLatin1String("*")) return false;
        valore.replace(QLatin1Char(','), QLatin1Char('.'));
        if (!AggiungiRiga(copia, prefisso + "@" + descrizione.left(dueP) + ":" + valore)) return false;
        ++righe;
    }
    return true;
}

// "?": the recipe of the plant expanded into program and parameter lines in
// the work copy, which then takes every later line of the file.
bool EspandiRicetta(QString nome, const BersaglioSetEsterno& b, CorsaSetEsterno& corsa) {
    if (!EsitoSetEsterno()) return false;  // an earlier action of this run failed
    if (!NomeNellaCartella(nome)) return false;
    if (!nome.contains(QLatin1String(".prj"))) nome += QLatin1String(".prj");
    const QString ricetta = PercorsoLocale(UnisciPercorso(CartellaProgramma(), "Ricette/" + nome));
    if (!FileEsiste(ricetta)) return false;
    const QString impianto = LeggiFileIni(ricetta, "Impianto", "Numero", "-1");
    if (Valore(impianto) != b.impianto) return false;
    const double programma = Valore(LeggiFileIni(ricetta, "Programma", "Numero", "-1")) + 1;
    if (programma < 1 || programma > 90) return false;

    // A work copy left by a run that was cut short is no part of this one.
    EliminaFile(corsa.copia);
    int righe = 0;
    for (int n = 1; n <= 9; ++n) {
        const QString sezione = "Programmatore " + QString::number(n);
        if (LeggiIni(sezione, "IMPIANTO", "*") != impianto) continue;
        const QString zona(QChar(u'P' + (n - 1)));
        if (!AggiungiRiga(corsa.copia, zona + ">" + QString::number(programma))) return false;
        ++righe;
        if (!RigheParametriRicetta(sezione, "Programmatore", zona, ricetta, corsa.copia, righe)) return false;
    }
    for (int n = 1; n <= 8; ++n) {
        const QString sezione = "Strumento " + QString::number(n);
        if (!(Valore(LeggiIni(sezione, "RICETTA", "*")) > 0) || LeggiIni(sezione, "IMPIANTO", "*") != impianto) continue;
        if (!RigheParametriRicetta(sezione, sezione, QString::number(n), ricetta, corsa.copia, righe)) return false;
    }
    // A recipe that commands nothing is no setting.
    if (righe == 0) return false;
    corsa.copiatura = true;
    return true;
}

// One line, trimmed; false when it fails the run.
bool EseguiRigaSetEsterno(const QString& riga, CorsaSetEsterno& corsa) {
    if (corsa.copiatura) return AggiungiRiga(corsa.copia, riga);
    if (riga.isEmpty()) return true;
    BersaglioSetEsterno b;
    if (!LeggiBersaglio(riga[0], b)) return false;
    if (riga.size() < 2) return false;
    const QChar comando = riga[1];
    const QString argomento = riga.mid(2);

    switch (comando.unicode()) {
    case '$': {
        const double attesa = Valore(argomento);
        if (attesa < 0 || attesa > 60000) return false;
        Dormi(static_cast<int>(std::floor(attesa)));
        return true;
    }
    case '/':
        NumeroSequenza() = LeggiNumeroSequenza(riga);
        return NumeroSequenza() != QLatin1String("*");
    case '>':
    case '!': {
        if (b.tipo != BersaglioSetEsterno::Programmatore) return false;
        const bool programma = comando == QLatin1Char('>');
        const double v = Valore(argomento);
        if (v < 1 || v > (programma ? 90 : 3)) return false;
        Analitico& an = analitico();
        ScriviCasella(programma ? an.LabAttivaPrg(b.unita - 90) : an.LabAttivaStato(b.unita - 90), argomento);
        return true;
    }
    case '@': {
        const qsizetype dueP = riga.indexOf(QLatin1Char(':'));
        if (dueP < 0) return false;
        const QString nome = riga.mid(2, dueP - 2);
        const QString valore = riga.mid(dueP + 1);
        if (nome.isEmpty() || !Numerico(valore)) return false;
        if (b.tipo != BersaglioSetEsterno::Strumento && b.tipo != BersaglioSetEsterno::Programmatore) return true;
        const int indice = TrovaParametro(b.unita, nome);
        if (indice < 0) return false;
        analitico().LabAttivaPar.setCaption(valore);
        if (!ModificaParametro(b.unita, indice, 0, true)) EsitoSetEsterno() = false;
        return true;
    }
    case '?':
        return EspandiRicetta(argomento, b, corsa);
    default:
        return false;
    }
}

// The identity of a file on disk: device, inode, size and modification time.
QString FirmaFile(const QString& percorso) {
    struct stat s {};
    if (::stat(QFile::encodeName(percorso).constData(), &s) != 0) return QString();
    return QStringLiteral("%1:%2:%3:%4.%5")
        .arg(s.st_dev)
        .arg(s.st_ino)
        .arg(s.st_size)
        .arg(s.st_mtim.tv_sec)
        .arg(s.st_mtim.tv_nsec);
}

// Takes the file away from its name for this run; false when it cannot,
// journalled once per file.
bool PrendiSetEsterno(const QString& sorgente, const QString& presa) {
    ModuloSetEsterno& m = StatoSetEsterno();
    if (std::rename(QFile::encodeName(sorgente).constData(), QFile::encodeName(presa).constData()) == 0) {
        m.firmaNonPresa.clear();
        return true;
    }
    if (errno == ENOENT) return false;  // taken away meanwhile: nothing to tell
    const QString firma = FirmaFile(sorgente);
    if (firma != m.firmaNonPresa) {
        m.firmaNonPresa = firma;
        RegistraEvento(TestaSistema(0), TestaSistema(0), StringaCon(2970, sorgente));
    }
    return false;
}

// Gives the work copy the setting file's name, never over a file of that name.
bool RinominaSenzaSostituire(const QString& da, const QString& a) {
    const QByteArray daB = QFile::encodeName(da), aB = QFile::encodeName(a);
    if (::renameat2(AT_FDCWD, daB.constData(), AT_FDCWD, aB.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: look first.
    if (QFileInfo::exists(a)) return false;
    return std::rename(daB.constData(), aB.constData()) == 0;
}

}  // namespace

QString PercorsoSetEsterno() { return PercorsoLocale(PercorsiProgramma().FileSetEsterno); }
QString PercorsoCopiaSetEsterno() { return PercorsoLocale(PercorsiProgramma().FileSetEsterno + ".tmp"); }
QString PercorsoSetEsternoPreso() { return PercorsoLocale(PercorsiProgramma().FileSetEsterno + ".esecuzione"); }

bool CopiaSetEsternoInAttesa() { return StatoSetEsterno().copiaInAttesa && FileEsiste(PercorsoCopiaSetEsterno()); }

int EseguiFileSetEsterno() {
    ModuloSetEsterno& m = StatoSetEsterno();
    CorsaSetEsterno corsa;
    corsa.copia = PercorsoCopiaSetEsterno();
    const QString file = PercorsoSetEsterno();
    const QString presa = PercorsoSetEsternoPreso();
    // A work copy that waits runs before a setting file that came after it.
    const bool daCopia = CopiaSetEsternoInAttesa();
    if (!PrendiSetEsterno(daCopia ? corsa.copia : file, presa)) return 2;
    m.copiaInAttesa = false;

    EsitoSetEsterno() = true;
    auto fallimento = [&] {
        EsitoSetEsterno() = false;
        EliminaFile(presa);
        EliminaFile(corsa.copia);
        return 0;
    };
    QStringList righe;
    if (!LeggiRigheFile(presa, righe)) return fallimento();
    try {
        for (const QString& letta : righe) {
            if (!EseguiRigaSetEsterno(TogliSpazi(letta), corsa)) return fallimento();
            Dormi(ATTESA_RIGA_MS);
        }
    } catch (const std::exception&) {
        return fallimento();
    }
    EliminaFile(presa);
    if (!corsa.copiatura) return 1;
    // The expansion takes the setting file's name, unless a new setting file
    // came meanwhile: then it stays the work copy and runs first next time.
    if (!RinominaSenzaSostituire(corsa.copia, file)) m.copiaInAttesa = true;
    return 2;
}

void CollegaComandiEsterni() {
    ServiziPassataDati& s = ServiziPassata();
    s.EseguiSetEsterno = EseguiFileSetEsterno;
    s.EseguiSequenza = [](const QString& lettera) { EseguiFileSequenza(lettera); };
    s.CopiaSetEsternoInAttesa = CopiaSetEsternoInAttesa;
}
