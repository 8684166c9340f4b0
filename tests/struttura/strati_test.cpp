// The floors of the code base, from the ground up:
//
//    1 platform/              stand-ins for the operating system's controls and calls
//    2 config/, bus/          the services
//    3 shell/ window models   the main window and its boxes (calling only 1 and 2)
//   10.. the subsystems       run/, views/, orders/, settings/, units/, recipes/,
//                             publish/, cycle/, trend/, history/, users/, admin/,
//                             control/, one floor each, lowest first
//   30 shell/, */finestre/    start-up, command dispatch and the Qt views
//   40 app/                   main
//
// Every `#include "area/..."` names a file of the same floor or a lower one;
// a header that declares a window model may be included from any floor. Every
// routine or datum an object of the model library takes from another is
// defined on the same floor or a lower one: the objects' symbols are read with
// nm, strong definitions only (weak ones, inline functions and templates, are
// copies every user has). A call into a window model counts on its folder's floor.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace strati_test {
namespace {
namespace {

const QString RADICE = QStringLiteral(SORGENTI_DIR);
const QStringList SOTTOSISTEMI = {"run",     "views",   "orders", "settings", "units", "recipes", "publish",
                                  "cycle",   "trend",   "history", "users",   "admin", "control"};
constexpr int PIANO_MODELLI_SHELL = 3;
constexpr int PIANO_SOTTOSISTEMI = 10;
constexpr int PIANO_SHELL = 30;
constexpr int PIANO_APP = 40;

QString Leggi(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// A header under src/ ("settings/strumenti.h") that declares a window model.
bool ModelloFinestra(const QString& relativo) {
    static QMap<QString, bool> noti;
    if (!noti.contains(relativo)) {
        static const QRegularExpression derivata(QStringLiteral(R"(:\s*public\s+ModelloFinestra\b)"));
        noti[relativo] = relativo.endsWith(".h") && derivata.match(Leggi(RADICE + "/src/" + relativo)).hasMatch();
    }
    return noti[relativo];
}

// The floor of an area's model code; shell/ is the floor of its start-up and
// dispatch, its window models stand lower.
int PianoArea(const QString& area) {
    if (area == "platform") return 1;
    if (area == "config" || area == "bus") return 2;
    if (area == "shell") return PIANO_SHELL;
    const int i = static_cast<int>(SOTTOSISTEMI.indexOf(area));
    return i < 0 ? -1 : PIANO_SOTTOSISTEMI + i;
}

// The floor of a file, by its path under the root ("src/bus/comunicazione.h").
int Piano(const QString& percorso) {
    if (percorso.startsWith("app/")) return PIANO_APP;
    const QString rel = percorso.mid(4);  // without "src/"
    const QString area = rel.section('/', 0, 0);
    if (area == "platform") return 1;
    if (rel.contains("/finestre/")) return PIANO_SHELL;
    if (area == "shell") {
        const QString header = rel.left(rel.lastIndexOf('.')) + ".h";
        return ModelloFinestra(header) ? PIANO_MODELLI_SHELL : PIANO_SHELL;
    }
    return PianoArea(area);
}

// An include is allowed when it names a window model or a file no higher.
bool InclusioneAmmessa(const QString& file, const QString& incluso) {
    return ModelloFinestra(incluso) || Piano("src/" + incluso) <= Piano(file);
}

struct Inclusione {
    QString file;
    int riga;
    QString incluso;
};

std::vector<Inclusione> Inclusioni() {
    std::vector<Inclusione> tutte;
    static const QRegularExpression inclusione(QStringLiteral(R"(^\s*#\s*include\s+"([a-z_]+/[^"]+)\")"));
    for (const QString& cartella : {QStringLiteral("src"), QStringLiteral("app")}) {
        QDirIterator it(RADICE + "/" + cartella, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString percorso = it.next();
            const QString relativo = QDir(RADICE).relativeFilePath(percorso);
            const QStringList righe = Leggi(percorso).split('\n');
            for (int i = 0; i < righe.size(); ++i) {
                const auto m = inclusione.match(righe[i]);
                if (m.hasMatch()) tutte.push_back({relativo, i + 1, m.captured(1)});
            }
        }
    }
    return tutte;
}

// --- The calls, from the objects' symbol tables ---

struct Oggetto {
    QString file;     // the source it was compiled from, as the messages name it
    int piano;
    QString percorso; // the object file
};

QString Leggibile(const QString& simbolo) {
    int stato = 0;
    std::unique_ptr<char, decltype(&std::free)> nome(
        abi::__cxa_demangle(simbolo.toLatin1().constData(), nullptr, nullptr, &stato), &std::free);
    return stato == 0 && nome ? QString::fromLatin1(nome.get()) : simbolo;
}

// Every symbol taken from an object of a higher floor, as
// "user (floor) takes routine from definer (floor)"; an object nm cannot read
// is named as such.
QStringList ChiamateVersoLAlto(const std::vector<Oggetto>& oggetti) {
    QMap<QString, int> definitoDa;  // symbol -> index of its strong definition
    std::vector<QSet<QString>> usati(oggetti.size());
    QStringList errori;
    for (size_t i = 0; i < oggetti.size(); ++i) {
        QProcess nm;
        nm.start(QStringLiteral("nm"), {QStringLiteral("-P"), oggetti[i].percorso});
        if (!nm.waitForFinished(60000) || nm.exitStatus() != QProcess::NormalExit || nm.exitCode() != 0) {
            errori << QStringLiteral("nm cannot read %1 (%2)").arg(oggetti[i].percorso, oggetti[i].file);
            continue;
        }
        for (const QByteArray& riga : nm.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> campi = riga.split(' ');
            if (campi.size() < 2 || campi[1].size() != 1) continue;
            const char tipo = campi[1][0];
            const QString simbolo = QString::fromLatin1(campi[0]);
            if (tipo == 'U') usati[i].insert(simbolo);
            else if (QByteArrayLiteral("TDBR").contains(tipo)) definitoDa.insert(simbolo, static_cast<int>(i));
        }
    }
    for (size_t i = 0; i < oggetti.size(); ++i)
        for (const QString& simbolo : usati[i]) {
            const auto it = definitoDa.constFind(simbolo);
            if (it == definitoDa.constEnd()) continue;
            const Oggetto& da = oggetti[static_cast<size_t>(*it)];
            if (da.piano > oggetti[i].piano)
                errori << QStringLiteral("%1 (floor %2) takes %3 from %4 (floor %5)")
                              .arg(oggetti[i].file).arg(oggetti[i].piano).arg(Leggibile(simbolo), da.file).arg(da.piano);
        }
    errori.sort();
    return errori;
}

// The objects of each area's model code as the build lists them: one line an
// area, its name and its objects separated by tabs.
std::vector<Oggetto> OggettiDelleAree(const QString& area) {
    std::vector<Oggetto> oggetti;
    for (const QString& riga : Leggi(QStringLiteral(OGGETTI_AREE)).split('\n')) {
        const QStringList campi = riga.split('\t', Qt::SkipEmptyParts);
        if (campi.size() < 2 || campi[0] != (area.isEmpty() ? QStringLiteral("prova") : area)) continue;
        for (int k = 1; k < campi.size(); ++k) {
            // ".../area_cycle.dir/src/cycle/passata.cpp.o": the source is the
            // path after the target's folder; units of several files and moc's
            // objects count on their area's floor (in shell/ on its window
            // models', whose meta-objects they hold).
            QString sorgente = campi[k].section(QStringLiteral(".dir/"), 1);
            sorgente.chop(2);
            if (sorgente.startsWith("./")) sorgente.remove(0, 2);
            // A unit of several files, or moc's: named with its target, "area_cycle.dir/Unity/...".
            if (!sorgente.startsWith("src/"))
                sorgente = campi[k].section(QStringLiteral(".dir/"), 0, 0).section('/', -1) + ".dir/" + sorgente;
            const int piano = sorgente.startsWith("src/") ? Piano(sorgente)
                              : campi[0] == "shell"       ? PIANO_MODELLI_SHELL
                                                          : PianoArea(campi[0]);
            oggetti.push_back({sorgente, piano, campi[k]});
        }
    }
    return oggetti;
}

TEST(Strati, EveryIncludeNamesTheSameFloorOrALowerOneOrAWindowModel) {
    const auto inclusioni = Inclusioni();
    ASSERT_GT(inclusioni.size(), 100u) << "sources not found under " << RADICE.toStdString();
    QStringList contro;
    for (const auto& i : inclusioni) {
        if (!QFile::exists(RADICE + "/src/" + i.incluso)) continue;  // not a file of ours
        if (!InclusioneAmmessa(i.file, i.incluso))
            contro << QStringLiteral("%1:%2 (floor %3) includes %4 (floor %5)")
                          .arg(i.file).arg(i.riga).arg(Piano(i.file)).arg(i.incluso).arg(Piano("src/" + i.incluso));
    }
    EXPECT_TRUE(contro.isEmpty()) << contro.join('\n').toStdString();
}

TEST(Strati, NoObjectOfTheModelLibraryTakesARoutineFromAHigherFloor) {
    std::vector<Oggetto> tutti;
    int aree = 0;
    for (const QString& riga : Leggi(QStringLiteral(OGGETTI_AREE)).split('\n')) {
        const QString area = riga.section('\t', 0, 0);
        if (area.isEmpty() || area == "prova") continue;
        ASSERT_GT(PianoArea(area), 0) << "an area without a floor: " << area.toStdString();
        const auto oggetti = OggettiDelleAree(area);
        ASSERT_FALSE(oggetti.empty()) << "no object of " << area.toStdString() << " listed in " << OGGETTI_AREE;
        tutti.insert(tutti.end(), oggetti.begin(), oggetti.end());
        ++aree;
    }
    // Every area of the model code: the build compiles its files several to an object.
    ASSERT_GE(aree, 15) << "areas not listed in " << OGGETTI_AREE;
    const QStringList contro = ChiamateVersoLAlto(tutti);
    EXPECT_TRUE(contro.isEmpty()) << contro.join('\n').toStdString();
}

// The rule itself, on paths whose floor is known.
TEST(Strati, FloorsOfKnownFiles) {
    const struct {
        const char* percorso;
        int piano;
    } casi[] = {{"src/platform/seriale.h", 1},
                {"src/platform/finestre/dialoghi_qt.h", 1},
                {"src/bus/comunicazione.h", 2},
                {"src/config/ini.h", 2},
                {"src/shell/mdi_form.h", PIANO_MODELLI_SHELL},
                {"src/shell/mdi_form.cpp", PIANO_MODELLI_SHELL},
                {"src/run/stato.h", PIANO_SOTTOSISTEMI},
                {"src/views/giornale.cpp", PIANO_SOTTOSISTEMI + 1},
                {"src/settings/strumenti.h", PIANO_SOTTOSISTEMI + 3},
                {"src/cycle/passata.cpp", PIANO_SOTTOSISTEMI + 7},
                {"src/control/comandi.cpp", PIANO_SOTTOSISTEMI + 12},
                {"src/shell/avvio.h", PIANO_SHELL},
                {"src/shell/finestre/finestra_principale.h", PIANO_SHELL},
                {"src/views/finestre/finestra_sinottico.cpp", PIANO_SHELL},
                {"app/main.cpp", PIANO_APP}};
    for (const auto& c : casi) EXPECT_EQ(Piano(c.percorso), c.piano) << c.percorso;
    // A window model's header from any floor; any other header only from its floor or above.
    EXPECT_TRUE(InclusioneAmmessa("src/bus/comunicazione.cpp", "settings/strumenti.h"));
    EXPECT_TRUE(InclusioneAmmessa("src/run/stato.cpp", "shell/mdi_form.h"));
    EXPECT_TRUE(InclusioneAmmessa("src/control/comandi.cpp", "views/giornale.h"));
    EXPECT_FALSE(InclusioneAmmessa("src/views/giornale.cpp", "control/comandi.h"));
    EXPECT_FALSE(InclusioneAmmessa("src/bus/comunicazione.cpp", "shell/avvio.h"));
}

// The call check on two small objects: the lower one takes a routine of the
// higher one, which is named with both files; the higher one's call down passes.
TEST(Strati, TheCallCheckNamesACallUpAndPassesACallDown) {
    std::vector<Oggetto> oggetti = OggettiDelleAree(QString());
    ASSERT_EQ(oggetti.size(), 2u);
    for (Oggetto& o : oggetti) o.piano = o.file.contains("piano_basso") ? 1 : 2;
    const QStringList contro = ChiamateVersoLAlto(oggetti);
    ASSERT_EQ(contro.size(), 1) << contro.join('\n').toStdString();
    EXPECT_TRUE(contro[0].contains("piano_basso.cpp (floor 1) takes RoutineInAlto(int) from")) << contro[0].toStdString();
    EXPECT_TRUE(contro[0].contains("piano_alto.cpp (floor 2)")) << contro[0].toStdString();
    // Both on one floor: nothing to say.
    for (Oggetto& o : oggetti) o.piano = 2;
    EXPECT_TRUE(ChiamateVersoLAlto(oggetti).isEmpty());
    // An object nm cannot read is reported, never passed over.
    oggetti.push_back({QStringLiteral("mancante.cpp"), 1, RADICE + "/non/esiste.o"});
    const QStringList illeggibile = ChiamateVersoLAlto(oggetti);
    ASSERT_EQ(illeggibile.size(), 1);
    EXPECT_TRUE(illeggibile[0].startsWith("nm cannot read")) << illeggibile[0].toStdString();
}

}  // namespace

}  // namespace
}  // namespace strati_test
