// The layers of the code base: every `#include "area/..."` of src/ and app/
// names a file of the same layer or of a layer below.
//
//   1 platform/             stand-ins for the operating system's controls and calls
//   2 window models         a header declaring a class derived from ModelloFinestra
//   3 config/, bus/         configuration-file services and the bus
//   4 the subsystems        units/, control/, cycle/, settings/, views/, trend/, ...
//   5 shell/, */finestre/   start-up, command dispatch and the Qt views
//   6 app/                  main
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString RADICE = QStringLiteral(SORGENTI_DIR);

QString Leggi(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

bool ModelloFinestra(const QString& relativo) {
    static QMap<QString, bool> noti;
    if (!noti.contains(relativo)) {
        static const QRegularExpression derivata(QStringLiteral(R"(:\s*public\s+ModelloFinestra\b)"));
        noti[relativo] = relativo.endsWith(".h") && derivata.match(Leggi(RADICE + "/src/" + relativo)).hasMatch();
    }
    return noti[relativo];
}

// The layer of a file, by its path under the root ("src/bus/comunicazione.h").
int Strato(const QString& percorso) {
    if (percorso.startsWith("app/")) return 6;
    const QString rel = percorso.mid(4);  // without "src/"
    const QString area = rel.section('/', 0, 0);
    if (area == "platform") return 1;
    if (ModelloFinestra(rel)) return 2;
    if (rel.contains("/finestre/")) return 5;
    if (area == "config" || area == "bus") return 3;
    if (area == "shell") return 5;
    return 4;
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

TEST(Strati, EveryIncludeNamesTheSameLayerOrALowerOne) {
    const auto inclusioni = Inclusioni();
    ASSERT_GT(inclusioni.size(), 100u) << "sources not found under " << RADICE.toStdString();
    QStringList contro;
    for (const auto& i : inclusioni) {
        if (!QFile::exists(RADICE + "/src/" + i.incluso)) continue;  // not a file of ours
        const int da = Strato(i.file), a = Strato("src/" + i.incluso);
        if (a > da)
            contro << QStringLiteral("%1:%2 (layer %3) includes %4 (layer %5)")
                          .arg(i.file).arg(i.riga).arg(da).arg(i.incluso).arg(a);
    }
    EXPECT_TRUE(contro.isEmpty()) << contro.join('\n').toStdString();
}

// The rule itself, on paths whose layer is known.
TEST(Strati, LayersOfKnownFiles) {
    const struct { const char* percorso; int strato; } casi[] = {
        {"src/platform/seriale.h", 1},         {"src/platform/finestre/dialoghi_qt.h", 1},
        {"src/settings/strumenti.h", 2},       {"src/shell/mdi_form.h", 2},
        {"src/bus/comunicazione.h", 3},        {"src/config/ini.h", 3},
        {"src/units/caricatori_unita.h", 4},   {"src/settings/strumenti.cpp", 4},
        {"src/shell/avvio.h", 5},              {"src/shell/finestre/finestra_principale.h", 5},
        {"app/main.cpp", 6}};
    for (const auto& c : casi) EXPECT_EQ(Strato(c.percorso), c.strato) << c.percorso;
}

}  // namespace
