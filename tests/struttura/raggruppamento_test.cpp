// The test files of a folder compile four to a unit (tests/CMakeLists.txt), so
// whatever one file declares at file scope, or in an unnamed namespace there,
// the other files of its unit see: a helper of the same name and other
// parameters becomes an overload that another file's call can bind to, and the
// classes TEST_F and TEST_P make derive from types of an unnamed namespace of a
// file that is not the unit's own (GCC's -Wsubobject-linkage).
//
// So a test file keeps its body in a namespace named after the file with an
// unnamed namespace inside, the whole of it:
//
//   namespace ini_test {
//   namespace {
//   ...
//   }  // namespace
//   }  // namespace ini_test
//
// Outside it stand only preprocessor lines and the printers (PrintTo,
// operator<<) of types the file does not declare: GoogleTest and NomiCasi find
// a printer in its type's own namespace. A macro the file defines is
// undefined in it, before the next file of the unit starts.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "comune/nomi_casi.h"

namespace raggruppamento_test {
namespace {

const QString RADICE = QStringLiteral(SORGENTI_DIR);

// The text with comments and the insides of literals blanked; line breaks stay,
// so positions keep their line.
std::string Codice(const std::string& s) {
    std::string out = s;
    const size_t n = s.size();
    auto vuota = [&](size_t da, size_t a) {
        for (size_t k = da; k < a && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    size_t i = 0;
    while (i < n) {
        if (s.compare(i, 2, "//") == 0) {
            const size_t j = std::min(s.find('\n', i), n);
            vuota(i, j);
            i = j;
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t j = std::min(s.find("*/", i + 2), n - 2) + 2;
            vuota(i, j);
            i = j;
        } else if (s[i] == '"' && i > 0 && s[i - 1] == 'R') {
            const size_t aperta = s.find('(', i);
            const std::string fine = ")" + s.substr(i + 1, aperta - i - 1) + "\"";
            const size_t j = std::min(s.find(fine, aperta), n - fine.size()) + fine.size();
            vuota(i + 1, j - 1);
            i = j;
        } else if (s[i] == '"' || s[i] == '\'') {
            // A quote between digits separates them (1'000).
            size_t k = i;
            while (k > 0 && (std::isalnum(static_cast<unsigned char>(s[k - 1])) || s[k - 1] == '_')) --k;
            if (s[i] == '\'' && k < i && std::isdigit(static_cast<unsigned char>(s[k]))) {
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j < n && s[j] != s[i] && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
            vuota(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

int Riga(const std::string& s, size_t pos) { return 1 + static_cast<int>(std::count(s.begin(), s.begin() + pos, '\n')); }

// The brace closing the one at pos, or npos.
size_t Chiusa(const std::string& c, size_t pos) {
    int livello = 0;
    for (size_t k = pos; k < c.size(); ++k) {
        if (c[k] == '{') ++livello;
        else if (c[k] == '}' && --livello == 0) return k;
    }
    return std::string::npos;
}

bool Identificatore(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether the file declares the type itself (struct, class, enum, union, using).
bool Dichiarato(const std::string& codice, const std::string& tipo) {
    for (const char* chiave : {"struct ", "class ", "enum ", "union ", "using "})
        for (size_t k = codice.find(chiave + tipo); k != std::string::npos; k = codice.find(chiave + tipo, k + 1)) {
            const size_t dopo = k + std::strlen(chiave) + tipo.size();
            if ((k == 0 || !Identificatore(codice[k - 1])) && (dopo == codice.size() || !Identificatore(codice[dopo])))
                return true;
        }
    return false;
}

// A printer of a type the file does not declare: it must stand in the type's
// namespace for GoogleTest to find it.
bool StampaDiUnTipoAltrui(const std::string& voce, const std::string& codice) {
    static const std::regex stampa(
        R"(^[\w:&\s]*\b(?:PrintTo\s*\(\s*(?:const\s+)?([\w:]+)|operator\s*<<\s*\(\s*std::ostream\s*&\s*\w*\s*,\s*(?:const\s+)?([\w:]+)))");
    std::smatch m;
    if (!std::regex_search(voce, m, stampa)) return false;
    std::string tipo = m[1].matched ? m[1].str() : m[2].str();
    tipo = tipo.substr(tipo.rfind(':') == std::string::npos ? 0 : tipo.rfind(':') + 1);
    return !Dichiarato(codice, tipo);
}

// What in a test file's text breaks the rule above, as "line N: what"; nome is
// the file's name without ".cpp".
std::vector<std::string> Violazioni(const std::string& testo, const std::string& nome) {
    std::vector<std::string> contro;
    const std::string c = Codice(testo);
    const std::regex nominato(R"(^namespace\s+(\w+)\s*\{)");
    const std::regex anonimo(R"(^namespace\s*\{)");
    bool proprio = false;
    size_t i = 0;
    while (i < c.size()) {
        if (std::isspace(static_cast<unsigned char>(c[i]))) {
            ++i;
            continue;
        }
        if (c[i] == '#') {  // a preprocessor line, with its continuations
            while (i < c.size() && c[i] != '\n') i += c[i] == '\\' ? 2 : 1;
            continue;
        }
        const std::string resto = c.substr(i, 200);
        std::smatch m;
        if (std::regex_search(resto, m, nominato) || std::regex_search(resto, m, anonimo)) {
            const size_t aperta = i + static_cast<size_t>(m.length(0)) - 1;
            const size_t chiusa = Chiusa(c, aperta);
            if (chiusa == std::string::npos) {
                contro.push_back("line " + std::to_string(Riga(c, i)) + ": a namespace left open");
                break;
            }
            const std::string ns = m.size() > 1 && m[1].matched ? m[1].str() : std::string();
            if (ns != nome) {
                contro.push_back("line " + std::to_string(Riga(c, i)) + ": namespace " + (ns.empty() ? "{" : ns + " {") +
                                 " at file scope, not the file's own namespace " + nome);
            } else {
                // The whole body is one unnamed namespace.
                const size_t dentro = c.find_first_not_of(" \t\r\n", aperta + 1);
                std::smatch a;
                const std::string inizio = c.substr(dentro, 50);
                const bool intero = dentro < chiusa && std::regex_search(inizio, a, anonimo) &&
                                    Chiusa(c, dentro + static_cast<size_t>(a.length(0)) - 1) ==
                                        c.find_last_not_of(" \t\r\n", chiusa - 1);
                if (!intero)
                    contro.push_back("line " + std::to_string(Riga(c, i)) + ": namespace " + nome +
                                     " holds more than one unnamed namespace");
                proprio = true;
            }
            i = chiusa + 1;
            continue;
        }
        // Any other item: up to its ';' or its closing brace at file scope.
        size_t j = i;
        int livello = 0, parentesi = 0;
        for (; j < c.size(); ++j) {
            if (c[j] == '(') ++parentesi;
            else if (c[j] == ')') --parentesi;
            else if (c[j] == '{') ++livello;
            else if (c[j] == '}' && --livello == 0 && parentesi == 0) break;
            else if (c[j] == ';' && livello == 0 && parentesi == 0) break;
        }
        if (j < c.size() && c[j] == '}') {  // a class's closing ';'
            const size_t dopo = c.find_first_not_of(" \t\r\n", j + 1);
            if (dopo != std::string::npos && c[dopo] == ';') j = dopo;
        }
        const std::string voce = c.substr(i, j + 1 - i);
        if (!StampaDiUnTipoAltrui(voce, c)) {
            std::string inizio = voce.substr(0, voce.find('\n'));
            contro.push_back("line " + std::to_string(Riga(c, i)) + ": outside namespace " + nome + ": " + inizio);
        }
        i = j + 1;
    }
    if (!proprio) contro.push_back("no namespace " + nome + " { namespace { ... } }");
    // Every macro defined is undefined further on.
    static const std::regex definita(R"(^\s*#\s*define\s+(\w+))");
    static const std::regex tolta(R"(^\s*#\s*undef\s+(\w+))");
    std::vector<std::pair<std::string, int>> macro;
    int riga = 0;
    for (size_t da = 0; da <= c.size(); ++riga) {
        const size_t a = std::min(c.find('\n', da), c.size());
        const std::string linea = c.substr(da, a - da);
        da = a + 1;
        std::smatch m;
        if (linea.find('#') == std::string::npos) continue;
        if (std::regex_search(linea, m, definita)) macro.emplace_back(m[1].str(), riga + 1);
        else if (std::regex_search(linea, m, tolta))
            std::erase_if(macro, [&](const auto& d) { return d.first == m[1].str(); });
    }
    for (const auto& [nome_macro, r] : macro)
        contro.push_back("line " + std::to_string(r) + ": macro " + nome_macro + " is not undefined in the file");
    return contro;
}

// Every test file of the test programs, as its path under tests/.
QStringList FileDiTest() {
    QStringList file;
    QDirIterator it(RADICE + "/tests", {"*_test.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relativo = QDir(RADICE + "/tests").relativeFilePath(it.next());
        const QString cartella = relativo.section('/', 0, 0);
        if (cartella != "peers" && cartella != "fixtures" && cartella != "comune") file << relativo;
    }
    file.sort();
    return file;
}

TEST(Raggruppamento, EveryTestFileKeepsItsNamesInANamespaceOfItsOwn) {
    const QStringList file = FileDiTest();
    ASSERT_GT(file.size(), 100);
    std::string contro;
    for (const QString& relativo : file) {
        QFile f(RADICE + "/tests/" + relativo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << relativo.toStdString();
        const std::string nome = relativo.section('/', -1).chopped(4).toStdString();
        for (const std::string& v : Violazioni(f.readAll().toStdString(), nome))
            contro += "tests/" + relativo.toStdString() + " " + v + "\n";
    }
    EXPECT_TRUE(contro.empty()) << contro << "(see the top of tests/CMakeLists.txt)";
}

// The check itself, on small files: what would reach another file of the unit
// is named with its line, the rule's exceptions pass.
struct CasoFile {
    const char* nome;
    const char* testo;
    std::vector<std::string> attese;  // the start of each violation named
    friend std::ostream& operator<<(std::ostream& os, const CasoFile& c) { return os << c.nome; }
};

class RegolaFile : public ::testing::TestWithParam<CasoFile> {};

TEST_P(RegolaFile, NamesWhatReachesOtherFilesOfTheUnit) {
    const std::vector<std::string> trovate = Violazioni(GetParam().testo, "prova_test");
    ASSERT_EQ(trovate.size(), GetParam().attese.size()) << ::testing::PrintToString(trovate);
    for (size_t k = 0; k < trovate.size(); ++k)
        EXPECT_EQ(trovate[k].substr(0, GetParam().attese[k].size()), GetParam().attese[k]) << trovate[k];
}

INSTANTIATE_TEST_SUITE_P(
    Raggruppamento, RegolaFile,
    ::testing::Values(
        CasoFile{"Avvolto",
                 "#include <gtest/gtest.h>\n"
                 "// A helper.\n"
                 "namespace prova_test {\nnamespace {\n"
                 "int Minuti(int s) { return s / 60; }  // }\n"
                 "const char* graffa = \"}\";\n"
                 "namespace {\nstruct Caso {};\n}  // namespace\n"
                 "TEST(Prova, Uno) { EXPECT_EQ(Minuti(120), 2); }\n"
                 "}  // namespace\n}  // namespace prova_test\n"
                 "#include \"prova_test.moc\"\n",
                 {}},
        CasoFile{"SenzaNamespaceProprio",
                 "#include <gtest/gtest.h>\n"
                 "namespace {\nint Minuti(int s) { return s / 60; }\n}  // namespace\n"
                 "TEST(Prova, Uno) {\n  EXPECT_EQ(Minuti(120), 2);\n}\n",
                 {"line 2: namespace { at file scope", "line 5: outside namespace prova_test: TEST(Prova, Uno)",
                  "no namespace prova_test"}},
        CasoFile{"AiutoPrimaDelNamespace",
                 "#include <gtest/gtest.h>\n"
                 "static int Minuti(int s) { return s / 60; }\n"
                 "namespace prova_test {\nnamespace {\nTEST(Prova, Uno) {}\n}  // namespace\n}  // namespace prova_test\n",
                 {"line 2: outside namespace prova_test: static int Minuti"}},
        CasoFile{"TestDopoIlNamespace",
                 "namespace prova_test {\nnamespace {\n}  // namespace\n}  // namespace prova_test\n"
                 "TEST(Prova, Uno) {}\n",
                 {"line 5: outside namespace prova_test: TEST(Prova, Uno)"}},
        CasoFile{"NamespaceDiUnAltroFile",
                 "namespace altro_test {\nnamespace {\nTEST(Prova, Uno) {}\n}  // namespace\n}  // namespace altro_test\n",
                 {"line 1: namespace altro_test { at file scope", "no namespace prova_test"}},
        CasoFile{"FuoriDalSuoNamespaceSenzaNome",
                 "namespace prova_test {\nnamespace {\n}  // namespace\nTEST(Prova, Uno) {}\n}  // namespace prova_test\n",
                 {"line 1: namespace prova_test holds more than one unnamed namespace"}},
        CasoFile{"StampaDiUnTipoAltrui",
                 "void PrintTo(ErrorePorta e, std::ostream* os) { *os << 1; }\n"
                 "std::ostream& operator<<(std::ostream& os, Lingua l) { return os; }\n"
                 "namespace prova_test {\nnamespace {\nTEST(Prova, Uno) {}\n}  // namespace\n}  // namespace prova_test\n",
                 {}},
        CasoFile{"StampaDiUnTipoProprio",
                 "namespace prova_test {\nnamespace {\nstruct CasoX {};\n}  // namespace\n}  // namespace prova_test\n"
                 "std::ostream& operator<<(std::ostream& os, const CasoX& c) { return os; }\n",
                 {"line 6: outside namespace prova_test: std::ostream& operator<<"}},
        CasoFile{"MacroRimasta",
                 "namespace prova_test {\nnamespace {\n#define TRE 1, 2, 3\n#define DUE 1, 2\n"
                 "int v[] = {TRE};\n#undef DUE\n}  // namespace\n}  // namespace prova_test\n",
                 {"line 3: macro TRE is not undefined"}}),
    NomiCasi());

}  // namespace
}  // namespace raggruppamento_test
