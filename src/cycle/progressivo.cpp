#include "cycle/progressivo.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include "config/ini.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "recipes/durate_segmenti.h"
#include "recipes/frm_programmer.h"
#include "recipes/impianti_ricette.h"
#include "recipes/parametri_ricetta.h"
#include "run/misura_iniziale.h"
#include "views/form_progressivo.h"

namespace {
constexpr int ULTIMO_SEGMENTO_MASSIMO = 49;
const QString FINE_NOTE = QStringLiteral("{[(#@#)]}");

// A file as the folder listing saw it: a changed file differs in size or time.
struct ImprontaFile {
    QString nome;
    qint64 dimensione = -1;
    qint64 modificato = 0;
    friend bool operator==(const ImprontaFile&, const ImprontaFile&) = default;
};

namespace fs = std::filesystem;

// Size and time straight from the file system: no time-zone conversion, as
// every poll of an idle programmer looks at every file of its folder.
ImprontaFile ImprontaRicetta(const fs::path& percorso, const QString& nome) {
    struct stat info {};
    if (::stat(percorso.c_str(), &info) != 0) return {nome, -1, 0};
    return {nome, static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

ImprontaFile ImprontaRicetta(const QString& percorso) {
    return ImprontaRicetta(fs::path(percorso.toStdString()), QFileInfo(percorso).fileName());
}

// What a frame's last reading of the active program depended on, and what it drew.
struct LetturaAttiva {
    bool valida = false;
    int32_t programma = 0;
    std::vector<ImprontaFile> file;
    float valoreMisurato = 0;
    QString inizioScala, fondoScala, decimali;
    // The frame as the reading left it: any other drawing changes these.
    quint64 modificheLinee = 0, modificheZero = 0;
    QString tag, nome;
    friend bool operator==(const LetturaAttiva&, const LetturaAttiva&) = default;
};

struct ModuloProgressivo {
    DiagrammaProgressivo diagramma;
    std::array<LetturaAttiva, FormProgressivo::NUMERO_DIAGRAMMI> letture{};
    // The files whose reading failed, as they were then (path to print).
    std::map<QString, ImprontaFile> falliti;
};
ModuloProgressivo& ModuloDiagrammi() { return stazione().Parte<ModuloProgressivo>(); }

QString SezioneProgrammatore(int n) { return "Programmatore " + QString::number(n); }

// A number of the configuration in the system's format; `valore` untouched when it is none.
bool NumeroRegionale(const QString& testo, double& valore) {
    double v = 0;
    if (!NumeroLocale(testo, v)) return false;
    valore = v;
    return true;
}

QString CifreChiave(qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// The frame's reading of a recipe; a failure throws (std::exception).
void LeggiRicetta(int n, const QString& file) {
    const int k = n - 1;
    FormProgressivo& f = formProgressivo();
    f.Lst_Fine.Clear();
    f.Lst_Dura.Clear();
    f.Lst_TipoT.Clear();
    f.Lab_NomePrg(k).setCaption(QString());
    f.Lab_NotePrg(k).setCaption(QString());

    int16_t ultimo = 0;
    if (!ArrotondaInt16(Val(LeggiFileIni(file, "Programma", "Segmenti", "0")), ultimo))
        throw std::overflow_error("Segmenti");
    // A recipe holds 50 segments at most; a negative count draws none.
    int ultimoSegmento = ultimo > ULTIMO_SEGMENTO_MASSIMO ? ULTIMO_SEGMENTO_MASSIMO : ultimo < 0 ? -1 : ultimo;

    const QString nome = LeggiFileIni(file, "Programma", "Nome", QString());
    if (!nome.isEmpty()) {
        f.Lab_Nome(k).setCaption(Stringa(2513));
        f.Lab_NomePrg(k).setCaption(nome);
    } else {
        f.Lab_Nome(k).setCaption(Stringa(2515));
        const int barra = std::max(file.lastIndexOf(QLatin1Char('\\')), file.lastIndexOf(QLatin1Char('/')));
        f.Lab_NomePrg(k).setCaption(file.mid(barra + 1));
    }

    // Every part after a stored line's first starts a displayed line of its own.
    QString note;
    for (int i = 0;; ++i) {
        const QString riga = LeggiFileIni(file, "Note", QString::number(i) + "_0", FINE_NOTE);
        if (riga == FINE_NOTE) break;
        note += riga;
        for (int j = 1;; ++j) {
            const QString parte =
                LeggiFileIni(file, "Note", QString::number(i) + "_" + QString::number(j), FINE_NOTE);
            if (parte == FINE_NOTE) break;
            note += QStringLiteral("\r\n") + parte;
        }
        note += QStringLiteral("\r\n");
    }
    if (note.size() > 2) note.chop(2);
    f.Lab_NotePrg(k).setCaption(note);

    const double inizio = LeggiFileIni(file, "Programma", "SP_Init_1", "0") == QLatin1String("1")
                              ? ValoreDaRicetta(LeggiFileIni(file, "Programma", "SP_Init_2", QString()))
                              : static_cast<double>(ValoreMisuratoIniziale());

    for (int i = 0; i <= ultimoSegmento; ++i) {
        const QString sezione = "Segmento " + CifreChiave(i + 1);
        f.Lst_Fine.AddItem(LeggiFileIni(file, sezione, "SP_Finale", "0"));
        f.Lst_Dura.AddItem(LeggiFileIni(file, sezione, "Durata", "0"));
        f.Lst_TipoT.AddItem(LeggiFileIni(file, sezione, "Tipo_Tempo", "0"));
    }

    // The parameter sets go to the editor's boxes, but never into a recipe
    // open there: its Save or Send would carry them.
    if (!FrmProgrammer().Frm_Programma.Enabled) {
        PannelliRicetta& p = pannelliRicetta();
        for (int i = 0; i < MAX_PARAMETRI_PROGRAMMATORE; ++i)
            p.Txt_ValAltriP(i).setText(LeggiFileIni(file, "Programmatore", "Parametro_" + CifreChiave(i + 1), QString()));
        for (int m = 1; m <= 8; ++m)
            for (int i = 0; i < MAX_PARAMETRI_STRUMENTO; ++i)
                p.Txt_ValAltriS(m)(i).setText(
                    LeggiFileIni(file, "Strumento " + QString::number(m), "Parametro_" + CifreChiave(i + 1), QString()));
    }
    DisegnaDiagramma(n, ultimoSegmento, inizio);
}

LetturaAttiva StatoLettura(int d, int32_t programma, const std::vector<ImprontaFile>& file) {
    LetturaAttiva l;
    l.valida = true;
    l.programma = programma;
    l.file = file;
    l.valoreMisurato = ValoreMisuratoIniziale();
    const QString sezione = SezioneProgrammatore(d + 1);
    l.inizioScala = LeggiIni(sezione, "InitScale", "0");
    l.fondoScala = LeggiIni(sezione, "FullScale", "0");
    l.decimali = LeggiIni(sezione, "Decimals", "0");
    FormProgressivo& f = formProgressivo();
    l.modificheLinee = f.LineeDiagramma(d).Modifiche();
    l.modificheZero = f.LineeDiagramma(d)(0).Modifiche();
    l.tag = f.Pic_Diagramma(d).Tag;
    l.nome = f.Lab_NomePrg(d).Caption();
    return l;
}

// The ordinary, not hidden "*.prj" files of a folder (the extension in any
// case), names sorted without regard to case.
std::vector<ImprontaFile> FileRicette(const QString& cartella) {
    std::vector<ImprontaFile> file;
    if (cartella.isEmpty()) return file;
    std::error_code errore;
    for (fs::directory_iterator it(fs::path(cartella.toStdString()), errore), fine; !errore && it != fine;
         it.increment(errore)) {
        const QString nome = QString::fromStdString(it->path().filename().string());
        if (nome.startsWith(QLatin1Char('.')) || !nome.endsWith(QLatin1String(".prj"), Qt::CaseInsensitive)) continue;
        std::error_code e;
        if (!it->is_regular_file(e) || e) continue;
        file.push_back(ImprontaRicetta(it->path(), nome));
    }
    std::sort(file.begin(), file.end(), [](const ImprontaFile& a, const ImprontaFile& b) {
        const int c = QString::compare(a.nome, b.nome, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.nome < b.nome;
    });
    return file;
}
}  // namespace

DiagrammaProgressivo& diagrammaProgressivo() { return ModuloDiagrammi().diagramma; }

QString ElencaRicetteImpianto(int impianto) {
    FormProgressivo& f = formProgressivo();
    for (Elenco* l : {&f.Lst_PrgEsistenti, &f.Lst_Dura, &f.Lst_Fine, &f.Lst_TipoT}) l->Clear();
    const QString cartella = CartellaRicetteImpianto(impianto);
    for (const ImprontaFile& file : FileRicette(cartella)) f.Lst_PrgEsistenti.AddItem(file.nome);
    return cartella;
}

bool CaricaRicettaProgressivo(const QString& numeroProgrammatore, const QString& fileRicetta, bool dallaPassata) {
    int16_t n = 0;
    if (!ArrotondaInt16(Val(numeroProgrammatore), n)) n = 0;
    const bool impianto = n >= 1 && n <= FormProgressivo::NUMERO_DIAGRAMMI;
    try {
        if (!impianto) throw std::out_of_range("impianto");
        LeggiRicetta(n, fileRicetta);
        ModuloDiagrammi().falliti.erase(fileRicetta);
        return true;
    } catch (const std::exception&) {
    }
    FormProgressivo& f = formProgressivo();
    if (impianto) {
        f.Lab_NomePrg(n - 1).setCaption(QString());
        f.Lab_NotePrg(n - 1).setCaption(QString());
    }
    CreaLineeDiagramma(n, -1);
    // From the reading pass a file that failed before and is as it was then
    // is not announced again at every poll.
    const ImprontaFile ora = ImprontaRicetta(fileRicetta);
    auto& falliti = ModuloDiagrammi().falliti;
    const auto prima = falliti.find(fileRicetta);
    const bool giaDetto = dallaPassata && prima != falliti.end() && prima->second == ora;
    falliti[fileRicetta] = ora;
    if (!giaDetto)
        MsgBox(StringaCon(1918, fileRicetta), Msg::Esclamazione | Msg::PrimoPiano, FrmProgrammer().Caption());
    f.Refresh();
    return false;
}

void DisegnaDiagramma(int numeroProgrammatore, int ultimoSegmento, double setPointIniziale) {
    const int n = numeroProgrammatore;
    const bool impianto = n >= 1 && n <= FormProgressivo::NUMERO_DIAGRAMMI;
    const int k = n - 1;
    FormProgressivo& f = formProgressivo();
    DiagrammaProgressivo& dp = diagrammaProgressivo();
    dp.DurataProgramma = 0;
    for (int i = 0; i < 50; ++i) dp.DurataSegmenti[static_cast<size_t>(i)] = 0;

    // The scale; equal ends would span nothing.
    const QString sezione = SezioneProgrammatore(n);
    double inizioScala = 0, fondoScala = 0;
    NumeroRegionale(LeggiIni(sezione, "InitScale", "0"), inizioScala);
    NumeroRegionale(LeggiIni(sezione, "FullScale", "0"), fondoScala);
    inizioScala = static_cast<float>(inizioScala);
    fondoScala = static_cast<float>(fondoScala);
    if (inizioScala == fondoScala) fondoScala += 1;
    double decimali = 0;
    if (NumeroRegionale(LeggiIni(sezione, "Decimals", "0"), decimali)) {
        int16_t d = 0;
        if (ArrotondaInt16(decimali, d)) dp.DecimaliDiagramma = d;
    }
    if (dp.DecimaliDiagramma < 0 || dp.DecimaliDiagramma > 3) dp.DecimaliDiagramma = 0;

    CreaLineeDiagramma(n, ultimoSegmento);

    // The durations; a type outside 1..3 repeats the segment before.
    std::vector<double> durate;
    int32_t precedente = 0;
    for (int i = 0; i <= ultimoSegmento; ++i) {
        const double fine = ValoreDaRicetta(f.Lst_Fine.List(i));
        const double prima = i == 0 ? setPointIniziale : ValoreDaRicetta(f.Lst_Fine.List(i - 1));
        const int32_t durata =
            DurataSegmento(f.Lst_TipoT.List(i), f.Lst_Dura.List(i), std::fabs(fine - prima), dp.DecimaliDiagramma,
                           precedente);
        precedente = durata;
        // Segments past the 51st have no duration and add nothing.
        const double d = i < FormProgressivo::DURATE_DIAGRAMMA ? durata : 0;
        if (i < FormProgressivo::DURATE_DIAGRAMMA) dp.DurataSegmenti[static_cast<size_t>(i)] = d;
        dp.DurataProgramma += d;
        durate.push_back(d);
    }
    if (impianto) {
        auto& proprie = f.DurateDiagramma[static_cast<size_t>(k)];
        proprie.fill(0);
        for (size_t i = 0; i < durate.size() && i < proprie.size(); ++i) proprie[i] = durate[i];
    }

    if (impianto) {
        f.Lab_Tempo(k).setCaption(TestoDurataTotale(dp.DurataProgramma));

        // X seconds from the start, Y set-point units growing upwards. A
        // program of no length keeps the horizontal scale it had.
        CasellaImmagine& p = f.Pic_Diagramma(k);
        p.ScaleLeft = 0;
        if (dp.DurataProgramma != 0) p.ScaleWidth = dp.DurataProgramma;
        p.ScaleTop = fondoScala;
        p.ScaleHeight = -(std::fabs(fondoScala) + std::fabs(inizioScala));

        MatriceDinamica<Linea>& linee = f.LineeDiagramma(k);
        double x = 0;
        for (int i = 0; i <= ultimoSegmento && i < linee.Count(); ++i) {
            Linea& l = linee(i);
            const double d = durate[static_cast<size_t>(i)];
            l.X1 = static_cast<float>(x);
            l.X2 = static_cast<float>(x + d);
            // A set point that does not convert, or lies beyond single
            // precision, leaves its end where the line was made (parked).
            const auto poni = [](Proprieta<double>& estremo, double valore) {
                if (std::isfinite(static_cast<float>(valore))) estremo = static_cast<float>(valore);
            };
            double y1 = 0, y2 = 0;
            if (i == 0) poni(l.Y1, setPointIniziale);
            else if (NumeroDaRicetta(f.Lst_Fine.List(i - 1), y1)) poni(l.Y1, y1);
            if (NumeroDaRicetta(f.Lst_Fine.List(i), y2)) poni(l.Y2, y2);
            x += d;
        }
        f.Lin_Prog(k).X1 = 0;
        f.Lin_Prog(k).X2 = 0;
        f.Lab_Percent(k).Visible = true;
    }
    f.Refresh();
}

void CaricaRicettaAttiva(int diagramma, int32_t programma) {
    if (programma < 0 || diagramma < 0 || diagramma >= FormProgressivo::NUMERO_DIAGRAMMI) return;
    FormProgressivo& f = formProgressivo();
    const QString impianto = QString::number(diagramma + 1);
    const QString cartella = CartellaRicetteImpianto(diagramma + 1);
    const std::vector<ImprontaFile> file = FileRicette(cartella);
    LetturaAttiva& ultima = ModuloDiagrammi().letture[static_cast<size_t>(diagramma)];
    if (!(ultima.valida && StatoLettura(diagramma, programma, file) == ultima)) {
        ElencaRicetteImpianto(diagramma + 1);
        for (int i = 0; i < f.Lst_PrgEsistenti.ListCount(); ++i) {
            const QString percorso = UnisciPercorso(cartella, f.Lst_PrgEsistenti.List(i));
            if (LeggiFileIni(percorso, "Impianto", "Numero", "*") != impianto) continue;
            if (Val(LeggiFileIni(percorso, "Programma", "Numero", "*")) + 1 != programma) continue;
            const bool letta = CaricaRicettaProgressivo(impianto, percorso, true);
            f.Pic_Diagramma(diagramma).Tag = letta ? QStringLiteral("1") : QStringLiteral("0");
        }
        ultima = StatoLettura(diagramma, programma, file);
    }
    f.LabPrgAttivo(diagramma).setCaption(QString::number(programma));
}
