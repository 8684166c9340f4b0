// The CSV export of recorded history: an order, a phase file and a period,
// written out in full and compared with the expected files; the refusals,
// each with its box and the old target left as it was; the failures that
// leave the old target and no temporary file.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "comune/main_test.h"
#include "momenti.h"
#include "comune/cartella_temp.h"
#include "config/cl_file.h"
#include "config/impostazioni_internazionali.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "history/apri_storico.h"
#include "history/carica_storico.h"
#include "history/esporta_storico.h"
#include "orders/commessa.h"
#include "platform/codepage.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/riscrittura.h"
#include "platform/stringhe.h"
#include "run/lettura_tracce.h"
#include "run/stato.h"
#include "settings/file_tracce.h"

namespace esporta_storico_test {
namespace {
namespace {


class EsportaStoricoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaOrologio([] { return Momento(1, 6, 12); });
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        ImpostaPercorsiProgramma();
        auto& ii = ImpostazioniInternazionali();
        ii.FormatoData = "dd/MM/yyyy";
        ii.FormatoOra = "HH:mm:ss";
        ii.SeparatoreElenchi = ";";
        LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
        // The desktop's trash of these tests lies in their own folder.
        trash_ = qgetenv("XDG_DATA_HOME");
        casa_ = qgetenv("HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(cartella_.percorso("dati")));
        qputenv("HOME", QFile::encodeName(cartella_.percorso()));
        // An empty working folder of their own: an export writes nothing there.
        lavoroPrima_ = QDir::currentPath();
        QDir().mkpath(cartella_.percorso("lavoro"));
        QDir::setCurrent(cartella_.percorso("lavoro"));
        cartella_.scrivi("ElencoImpianti.lst",
                         "[IMPIANTI]\r\nPl0=Tutto\r\nPl1=Forno;A\r\n[Pl0]\r\nTk0=1\r\nTk1=1\r\nTk2=1\r\n"
                         "[Pl1]\r\nTk0=1\r\nTk1=0\r\nTk2=1\r\n");
        cartella_.scrivi("ElencoCommesse.lst", "[COMMESSE ATTIVE]\r\nComm0=No\r\nComm7=attiva.cms\r\n");
        QDir().mkpath(cartella_.percorso("Recording"));
        QDir().mkpath(cartella_.percorso("CSV"));
        FileEsportazione() = cartella_.percorso("CSV/ordine.csv");
        ModoCommesse() = 1;
    }
    void TearDown() override {
        ImpostaOrologio({});
        ImpostaGuastoRiscrittura({});
        EXPECT_TRUE(QDir(cartella_.percorso("lavoro")).isEmpty()) << "the working folder was written";
        QDir::setCurrent(lavoroPrima_);
        qputenv("HOME", casa_);
        if (trash_.isNull()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", trash_);
    }

    // A day file: one record a `passo` minutes from da to a; value of track t
    // t * 100 + minute / 10, except the values given in `speciali`.
    void Giorno(const QDateTime& da, const QDateTime& a, int passo, QStringList etichette, float nan = -1) {
        QByteArray b = CodificaIntestazione(etichette);
        for (QDateTime m = da; m <= a; m = m.addSecs(60 * passo)) {
            std::vector<float> v;
            for (int t = 0; t < etichette.size(); ++t)
                v.push_back(t == 1 && nan >= 0 ? NESSUN_VALORE_TRACCIA : float(t * 100 + m.time().minute() / 10.0));
            b += CodificaCampione(DataOle(m), v, static_cast<int>(etichette.size()));
        }
        cartella_.scrivi("Recording/" + NomeGiorno(da.date()) + ".trk", b);
    }
    void Commessa(const QString& nome, const QString& inizio, const QString& fine, const QString& tk = "Pl1",
                  const QString& note = "[NOTE]\r\nRw0_0=prima;\r\nRw0_1=-riga;due\r\nRw1_0=seconda\r\nRw3_0=persa\r\n") {
        cartella_.scrivi("Orders/" + nome, ACp1252("[DATI PRINCIPALI]\r\nCommessa=C;17\r\nCliente=Rossi; figli\r\n"
                                                   "Inizio commessa=" + inizio + "\r\nFine commessa=" + fine +
                                                   "\r\n[TRACCE]\r\nTk-1=" + tk + "\r\n" + note));
    }
    QByteArray Letto(const QString& relativo) {
        QFile f(cartella_.percorso(relativo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
    }
    static QByteArray Righe(const QStringList& righe) { return ACp1252(righe.join("\r\n") + "\r\n"); }
    QStringList Messaggi() const {
        QStringList m;
        for (const auto& x : dialoghi_->mostrati) m << x.testo;
        return m;
    }
    // The files of the CSV folder (no temporary file may be left).
    QStringList FileCsv() const {
        return QDir(cartella_.percorso("CSV")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
    QByteArray trash_;
    QByteArray casa_;
    QString lavoroPrima_;
};

}  // namespace

TEST_F(EsportaStoricoTest, OrderWritesHeaderMaskedTracksAndItsWindowAcrossDays) {
    // Day 10: 22:00 .. 23:50 with tracks of which the label of track 2 holds
    // the separator; day 11 missing; day 12 with only two tracks (track 2
    // empty) and no value for track 1... of the plant, track 1 is not exported.
    Giorno(Momento(10, 3, 22), Momento(10, 3, 23, 50), 10, {"T0", "T1", "T;2"});
    Giorno(Momento(12, 3, 0), Momento(12, 3, 1, 10), 10, {"X0", "X1"});
    Commessa("C17.cms", "10/03/24 23:30:00", "12/03/24 01:00:00");
    {
        RilascioLetturaTracce rilascio;
        ASSERT_TRUE(EsportaCommessa("C17.cms")) << Messaggi().join('|').toStdString();
        EXPECT_TRUE(StatoEsecuzione().LetturaTracceInCorso);
    }
    EXPECT_TRUE(Messaggi().isEmpty());
    EXPECT_EQ(Letto("CSV/ordine.csv"), Righe({
        "DATI PRINCIPALI:",
        "Commessa: ;C 17",
        "Cliente: ;Rossi  figli",
        "Inizio commessa: ;10/03/2024",
        "Fine commessa: ;12/03/2024",
        "Impianto: ;Forno A",
        "NOTE:",
        ";prima -riga due",
        ";seconda",
        "Data e Ora ;T0;T 2",
        "10/03/2024 23:30:00;3;203",
        "10/03/2024 23:40:00;4;204",
        "10/03/2024 23:50:00;5;205",
        "12/03/2024 00:00:00;0;",
        "12/03/2024 00:10:00;1;",
        "12/03/2024 00:20:00;2;",
        "12/03/2024 00:30:00;3;",
        "12/03/2024 00:40:00;4;",
        "12/03/2024 00:50:00;5;",
        "12/03/2024 01:00:00;0;",
    }));
    EXPECT_EQ(FileCsv(), QStringList{"ordine.csv"});
}

TEST_F(EsportaStoricoTest, PlantMissingUsesPl0AndNoValueIsAnEmptyField) {
    Giorno(Momento(10, 3, 8), Momento(10, 3, 8, 10), 10, {"A", "B", "C", "D"}, 1);
    Commessa("P.cms", "10/03/24 08:00:00", "10/03/24 08:10:00", "Pl9", "");
    ASSERT_TRUE(EsportaCommessa("P.cms"));
    // Pl0 marks tracks 0 to 2; track 3 lies beyond its keys.
    EXPECT_EQ(Letto("CSV/ordine.csv"), Righe({"DATI PRINCIPALI:", "Commessa: ;C 17", "Cliente: ;Rossi  figli",
                                              "Inizio commessa: ;10/03/2024", "Fine commessa: ;10/03/2024",
                                              "Impianto: ;", "NOTE:", "Data e Ora ;A;B;C",
                                              "10/03/2024 08:00:00;0;;200", "10/03/2024 08:10:00;1;;201"}));
}

TEST_F(EsportaStoricoTest, OrderWithoutDayFilesWritesItsHeaderBlockAndAnswersTrue) {
    Commessa("vuota.cms", "01/02/24 08:00:00", "02/02/24 09:00:00", "", "");
    cartella_.scrivi("CSV/ordine.csv", "vecchio");
    ASSERT_TRUE(EsportaCommessa("vuota.cms"));
    EXPECT_EQ(Messaggi(), QStringList{Stringa(3913)});
    EXPECT_EQ(dialoghi_->mostrati[0].stile & 0xF0, Msg::Critico);
    EXPECT_EQ(Letto("CSV/ordine.csv"), Righe({"DATI PRINCIPALI:", "Commessa: ;C 17", "Cliente: ;Rossi  figli",
                                              "Inizio commessa: ;01/02/2024", "Fine commessa: ;02/02/2024",
                                              "Impianto: ;", "NOTE:"}));
    EXPECT_EQ(FileCsv(), QStringList{"ordine.csv"});
}

// The old target of an export goes to the desktop's trash in the data folder,
// made when missing; where no data folder can be made it is removed. Either
// way the working folder stays empty (checked after every test of this file).
TEST_F(EsportaStoricoTest, TheOldTargetGoesToTheTrashOfTheDataFolderNeverUnderTheWorkingFolder) {
    Commessa("vuota.cms", "01/02/24 08:00:00", "02/02/24 09:00:00", "", "");
    cartella_.scrivi("CSV/ordine.csv", "vecchio");
    ASSERT_TRUE(EsportaCommessa("vuota.cms"));
    EXPECT_EQ(FileCsv(), QStringList{"ordine.csv"});
    EXPECT_TRUE(Letto("CSV/ordine.csv").startsWith("DATI PRINCIPALI:\r\n"));
    const QStringList cestino = QDir(cartella_.percorso("dati/Trash/files")).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(cestino.size(), 1);
    EXPECT_EQ(cartella_.leggi("dati/Trash/files/" + cestino[0]), "vecchio");
    EXPECT_TRUE(QFileInfo::exists(cartella_.percorso("dati/Trash/info/" + cestino[0] + ".trashinfo")));

    // A file where the data folder would be made: no trash, the old file goes.
    cartella_.scrivi("blocco", "x");
    qputenv("XDG_DATA_HOME", QFile::encodeName(cartella_.percorso("blocco/dati")));
    qputenv("HOME", QFile::encodeName(cartella_.percorso("blocco")));
    cartella_.scrivi("CSV/ordine.csv", "vecchio 2");
    ASSERT_TRUE(EsportaCommessa("vuota.cms"));
    EXPECT_EQ(FileCsv(), QStringList{"ordine.csv"});
    EXPECT_TRUE(Letto("CSV/ordine.csv").startsWith("DATI PRINCIPALI:\r\n"));
    EXPECT_EQ(QDir(cartella_.percorso("dati/Trash/files")).entryList(QDir::Files | QDir::Hidden), cestino);
}

// A data folder whose trash cannot be made (a plain file in the place of one
// of its folders): the old target is removed and the new file takes its
// place; nothing goes under the working folder, nothing is left in a trash.
TEST_F(EsportaStoricoTest, WhereTheTrashCannotBeMadeTheOldTargetIsRemovedAndNothingGoesUnderTheWorkingFolder) {
    Commessa("vuota.cms", "01/02/24 08:00:00", "02/02/24 09:00:00", "", "");
    for (const QString bloccato : {"Trash", "Trash/files", "Trash/info"}) {
        SCOPED_TRACE(bloccato.toStdString());
        const QString dati = "dati " + QString(bloccato).replace('/', ' ');  // a data folder of its own
        cartella_.scrivi(dati + "/" + bloccato, "x");
        qputenv("XDG_DATA_HOME", QFile::encodeName(cartella_.percorso(dati)));
        cartella_.scrivi("CSV/ordine.csv", "vecchio");
        ASSERT_TRUE(EsportaCommessa("vuota.cms"));
        EXPECT_EQ(FileCsv(), QStringList{"ordine.csv"});
        EXPECT_TRUE(Letto("CSV/ordine.csv").startsWith("DATI PRINCIPALI:\r\n"));
        QStringList nelDati;
        QDirIterator it(cartella_.percorso(dati), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) nelDati << QDir(cartella_.percorso(dati)).relativeFilePath(it.next());
        EXPECT_EQ(nelDati, QStringList{bloccato});
        EXPECT_TRUE(QDir(cartella_.percorso("lavoro")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << "the working folder was written";
    }
}

// The trash on another file system, too full for the old target: the copy
// stops half way. The old target is removed all the same and the new file
// takes its place; nothing of the copy is left in the trash.
TEST_F(EsportaStoricoTest, ATrashTooFullForTheOldTargetKeepsNoPartOfIt) {
    Commessa("vuota.cms", "01/02/24 08:00:00", "02/02/24 09:00:00", "", "");
    cartella_.scrivi("CSV/ordine.csv", QByteArray(20000, 'v'));
    ImpostaCestinoSuAltroDisco(4096);
    ASSERT_TRUE(EsportaCommessa("vuota.cms"));
    ImpostaCestinoSuAltroDisco(-1);
    EXPECT_EQ(FileCsv(), QStringList{"ordine.csv"});
    EXPECT_TRUE(Letto("CSV/ordine.csv").startsWith("DATI PRINCIPALI:\r\n"));
    for (const char* cartella : {"dati/Trash/files", "dati/Trash/info"})
        EXPECT_TRUE(QDir(cartella_.percorso(cartella)).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << cartella;
}

TEST_F(EsportaStoricoTest, RefusedOrdersShowTheirBoxAndLeaveTheOldFile) {
    Giorno(Momento(10, 3, 8), Momento(10, 3, 9), 10, {"A"});
    Commessa("attiva.cms", "10/03/24 08:00:00", "10/03/24 09:00:00");
    Commessa("vuota.cms", "", "10/03/24 09:00:00");
    Commessa("rotta.cms", "1x/03/24 08:00:00", "10/03/24 09:00:00");
    Commessa("lunga.cms", "01/03/24 23:00:00", "12/03/24 01:00:00");
    Commessa("dieci.cms", "01/03/24 23:00:00", "11/03/24 01:00:00");
    Commessa("rovescia.cms", "10/03/24 09:00:00", "10/03/24 08:00:00");
    const QString date = Stringa(3927) + "\r" + Stringa(3912);
    const struct {
        const char* file;
        QString messaggio;
    } casi[] = {
        {"attiva.cms", Stringa(3926)}, {"mancante.cms", date}, {"vuota.cms", date},
        {"rotta.cms", date},           {"lunga.cms", date},    {"rovescia.cms", date},
    };
    for (const auto& c : casi) {
        cartella_.scrivi("CSV/ordine.csv", "vecchio");
        dialoghi_->mostrati.clear();
        EXPECT_FALSE(EsportaCommessa(c.file)) << c.file;
        EXPECT_EQ(Messaggi(), QStringList{c.messaggio}) << c.file;
        EXPECT_EQ(dialoghi_->mostrati.value(0).stile & 0xF0, Msg::Informazione) << c.file;
        EXPECT_EQ(Letto("CSV/ordine.csv"), "vecchio") << c.file;
        EXPECT_EQ(FileCsv(), QStringList{"ordine.csv"}) << c.file;
    }
    // Ten calendar days apart is still an order; the active check compares exactly.
    EXPECT_TRUE(EsportaCommessa("dieci.cms"));
    Commessa("ATTIVA.cms", "10/03/24 08:00:00", "10/03/24 09:00:00");
    EXPECT_TRUE(EsportaCommessa("ATTIVA.cms"));
    // In the two-step mode the active-order list is not looked at.
    ModoCommesse() = 2;
    EXPECT_TRUE(EsportaCommessa("attiva.cms"));
}

TEST_F(EsportaStoricoTest, FailuresRaiseAndLeaveTheOldFileWithoutTemporaryFiles) {
    Giorno(Momento(10, 3, 8), Momento(10, 3, 9), 10, {"A"});
    Commessa("C.cms", "10/03/24 08:00:00", "11/03/24 09:00:00");
    cartella_.scrivi("CSV/ordine.csv", "vecchio");
    // A full disk at the end of the writing.
    ImpostaGuastoRiscrittura([](const QString& fase) { return fase == "scritto"; });
    EXPECT_THROW(EsportaCommessa("C.cms"), ErroreEsportazione);
    ImpostaGuastoRiscrittura([](const QString& fase) { return fase == "rinomina"; });
    EXPECT_THROW(EsportaCommessa("C.cms"), ErroreEsportazione);
    ImpostaGuastoRiscrittura({});
    EXPECT_EQ(FileCsv(), QStringList{"ordine.csv"});
    // A day file that cannot be read.
    QDir().mkpath(cartella_.percorso("Recording/240311.trk"));
    EXPECT_THROW(EsportaCommessa("C.cms"), ErroreEsportazione);
    EXPECT_EQ(Letto("CSV/ordine.csv"), "vecchio");
    EXPECT_EQ(FileCsv(), QStringList{"ordine.csv"});
    // A folder that does not exist.
    QDir(cartella_.percorso("Recording/240311.trk")).removeRecursively();
    FileEsportazione() = cartella_.percorso("manca/ordine.csv");
    EXPECT_THROW(EsportaCommessa("C.cms"), ErroreEsportazione);
    EXPECT_FALSE(QFileInfo::exists(cartella_.percorso("manca")));
}

TEST_F(EsportaStoricoTest, CutDayFileExportsItsWholeRecordsWhateverItsCount) {
    Giorno(Momento(10, 3, 8), Momento(10, 3, 8, 30), 10, {"A"});
    QFile f(cartella_.percorso("Recording/240310.trk"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray tutto = f.readAll();
    // The count says 1000 and the last record is cut half-way.
    QByteArray guasto = tutto.left(tutto.size() - 6);
    guasto[2] = char(0xE8);
    guasto[3] = char(0x03);
    f.resize(0);
    f.write(guasto);
    f.close();
    Commessa("C.cms", "10/03/24 08:00:00", "10/03/24 09:00:00", "");
    ASSERT_TRUE(EsportaCommessa("C.cms"));
    EXPECT_TRUE(Letto("CSV/ordine.csv").endsWith(Righe({"Data e Ora ;A", "10/03/2024 08:00:00;0",
                                                        "10/03/2024 08:10:00;1", "10/03/2024 08:20:00;2"})));
}

TEST_F(EsportaStoricoTest, PeriodOfSelectedFilesTakesEveryRecordUnderTheFirstFilesTitle) {
    Giorno(Momento(10, 3, 8), Momento(10, 3, 8, 10), 10, {"A", "B"});
    Giorno(Momento(11, 3, 8), Momento(11, 3, 8, 0), 10, {"A", "B", "C"});
    Giorno(Momento(12, 3, 9), Momento(12, 3, 9, 0), 10, {"A"});
    ImpostazioniInternazionali().SeparatoreElenchi.clear();  // unknown: ";"
    frmApriStorico& f = FrmApriStorico();
    f.fFileList.FiltroNomi = NomeGiornoTracce;
    f.fFileList.setPattern("*.trk");
    f.fFileList.setPath(PercorsiProgramma().CartellaRegistrazioni);
    ASSERT_EQ(f.fFileList.ListCount(), 3);
    for (int i = 0; i < 3; ++i) f.fFileList.setSelected(i, true);
    const QString file = cartella_.percorso("CSV/periodo.csv");
    cartella_.scrivi("CSV/periodo.csv", "vecchio");
    {
        RilascioLetturaTracce rilascio;
        ASSERT_TRUE(f.EsportaPeriodo(file, 0));
    }
    EXPECT_EQ(Letto("CSV/periodo.csv"), Righe({"Data e Ora ;A;B", "10/03/2024 08:00:00;0;100",
                                               "10/03/2024 08:10:00;1;101", "11/03/2024 08:00:00;0;100",
                                               "12/03/2024 09:00:00;0;"}));
    EXPECT_EQ(FileCsv(), QStringList{"periodo.csv"});
}

// No day file in the recording folder: the export of either tab, and the
// load of the period tab, say there is no data (not a wrong date of the empty
// boxes) and write nothing.
TEST_F(EsportaStoricoTest, AnEmptyRecordingFolderHasNoDataOnEitherTab) {
    frmApriStorico& f = FrmApriStorico();
    f.Show();
    ASSERT_FALSE(f.PrimoGiornoDisponibile.isValid());
    const QString file = cartella_.percorso("CSV/periodo.csv");
    for (const int16_t periodo : {int16_t(-1), int16_t(0)}) {
        SCOPED_TRACE(periodo);
        dialoghi_->mostrati.clear();
        {
            RilascioLetturaTracce rilascio;
            EXPECT_TRUE(f.EsportaPeriodo(file, periodo));
        }
        EXPECT_EQ(Messaggi(), QStringList{Stringa(3913)});
        EXPECT_EQ(FileCsv(), QStringList{});
    }
    dialoghi_->mostrati.clear();
    {
        RilascioLetturaTracce rilascio;
        EXPECT_FALSE(f.ApriStorico(-1));
    }
    EXPECT_EQ(Messaggi(), QStringList{Stringa(3913)});
    f.QueryUnload();
}

TEST_F(EsportaStoricoTest, PeriodRefusalsWriteNothing) {
    Giorno(Momento(10, 3, 8), Momento(10, 3, 8, 10), 10, {"A"});
    Giorno(Momento(25, 3, 8), Momento(25, 3, 8, 10), 10, {"A"});
    frmApriStorico& f = FrmApriStorico();
    f.PrimoGiornoDisponibile = QDate(2024, 3, 10);
    f.UltimoGiornoDisponibile = QDate(2024, 3, 25);
    const QString file = cartella_.percorso("CSV/periodo.csv");
    const struct {
        const char* inizio[3];
        const char* fine[3];
        QString messaggio;
    } casi[] = {
        {{"09", "03", "24"}, {"12", "03", "24"}, StringaCon(3917, "10/03/2024", "25/03/2024")},
        {{"12", "03", "24"}, {"11", "03", "24"}, Stringa(3919)},
        {{"10", "03", "24"}, {"21", "03", "24"}, StringaCon(3920, "10")},
        {{"13", "03", "24"}, {"14", "03", "24"}, Stringa(3913)},
        {{"00", "03", "24"}, {"14", "03", "24"}, Stringa(3921)},
    };
    for (const auto& c : casi) {
        cartella_.scrivi("CSV/periodo.csv", "vecchio");
        dialoghi_->mostrati.clear();
        for (int i = 0; i < 3; ++i) {
            f.txtStartOrder(i).setText(c.inizio[i]);
            f.txtStopOrder(i).setText(c.fine[i]);
        }
        EXPECT_TRUE(f.EsportaPeriodo(file, -1));
        EXPECT_EQ(Messaggi(), QStringList{c.messaggio});
        EXPECT_EQ(Letto("CSV/periodo.csv"), "vecchio");
        EXPECT_EQ(FileCsv(), QStringList{"periodo.csv"});
    }
    // Eleven days are exported, both bounds included.
    for (int i = 0; i < 3; ++i) f.txtStopOrder(i).setText(QStringList{"20", "03", "24"}[i]);
    f.txtStartOrder(0).setText("10");
    EXPECT_TRUE(f.EsportaPeriodo(file, -1));
    EXPECT_EQ(Letto("CSV/periodo.csv"), Righe({"Data e Ora ;A", "10/03/2024 08:00:00;0", "10/03/2024 08:10:00;1"}));
}

}  // namespace
}  // namespace esporta_storico_test
