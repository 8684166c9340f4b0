// The real program started on a copy of the sample plant, unattended: the
// dialogs answer from a file and log what they showed.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>
#include <QRegularExpression>

#include <sys/stat.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "peers/peer_pty.h"
#include "shell/avvio.h"

namespace programma_test {
namespace {
namespace {

QByteArray Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Scrivi(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

// Every file and folder under a folder with its size and modification time.
QStringList Fotografia(const QString& cartella) {
    QStringList voci;
    QDirIterator it(cartella, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        voci << fi.filePath() + "|" + QString::number(fi.size()) + "|" +
                    QString::number(fi.lastModified().toMSecsSinceEpoch());
    }
    voci.sort();
    return voci;
}

class Programma : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(casa_.isValid() && esterno_.isValid());
        CopiaCartella(SAMPLE_DIR, casa_.path());
        // The sample's configuration, pictures and recipes: what start-up
        // makes in a new folder is not there yet.
        for (const char* cartella : {"Events", "Orders", "Recording"}) QDir(casa_.path() + "/" + cartella).removeRecursively();
        for (const char* file : {"Ordini.txt", "ElencoCommesse.lst", "Elenco_Bon.lst", "Elenco_Par.lst", "Elenco_Rin.lst",
                                 "Elenco_End.lst", "Password.Lst"})
            QFile::remove(casa_.path() + "/" + file);
    }
    // Replaces "chiave=..." in the configuration file's text.
    void Sostituisci(const QByteArray& da, const QByteArray& a) {
        const QString ini = casa_.path() + "/Supervisore.INI";
        QByteArray t = Leggi(ini);
        ASSERT_TRUE(t.contains(da));
        t.replace(da, a);
        Scrivi(ini, t);
    }
    QProcessEnvironment Ambiente(const QString& risposte, int esciDopoMs) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("SUPERVISORE_HOME", casa_.path());
        env.insert("SUPERVISORE_RISPOSTE", risposte);
        env.insert("SUPERVISORE_ESCI_DOPO_MS", QString::number(esciDopoMs));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LANG", "it_IT.UTF-8");
        env.insert("LC_ALL", "it_IT.UTF-8");
        return env;
    }
    // Starts the program on the simulated plant, answering its start-up
    // question "Si", ending `esciDopoMs` after it is idle; `altre` adds to
    // its environment.
    void AvviaSullImpianto(QProcess& p, const PeerPty& impianto, int esciDopoMs,
                           const std::vector<std::pair<QString, QString>>& altre = {}) {
        const QString risposte = esterno_.path() + "/risposte.txt";
        Scrivi(risposte, "Si\n");
        QProcessEnvironment env = Ambiente(risposte, esciDopoMs);
        env.insert("SUPERVISORE_COM1", QString::fromStdString(impianto.NomeStazione()));
        for (const auto& [nome, valore] : altre) env.insert(nome, valore);
        p.setProcessEnvironment(env);
        p.start(SUPERVISORE_BIN, {});
        ASSERT_TRUE(p.waitForStarted(30000));
    }
    // Starts a copy of the program answering "No" from the file `risposte`,
    // and waits until it has asked its start-up question: it is then idle,
    // holding the lock of the running copy.
    void AvviaInAttesa(QProcess& copia, const QString& risposte) {
        Scrivi(risposte, "No\n");
        copia.setProcessEnvironment(Ambiente(risposte, 600000));
        copia.start(SUPERVISORE_BIN, {});
        ASSERT_TRUE(copia.waitForStarted(30000));
        for (int i = 0; i < 600 && !Leggi(risposte + ".log").contains("SiNo"); ++i) QThread::msleep(50);
        ASSERT_TRUE(Leggi(risposte + ".log").contains("SiNo"));
    }
    // Runs the program to its end with these answers; the exit code.
    int Esegui(const QByteArray& risposte, const QString& porta1 = QString()) {
        const QString file = esterno_.path() + "/risposte.txt";
        Scrivi(file, risposte);
        QProcess p;
        QProcessEnvironment env = Ambiente(file, 100);
        if (!porta1.isEmpty()) env.insert("SUPERVISORE_COM1", porta1);
        p.setProcessEnvironment(env);
        p.start(SUPERVISORE_BIN, {});
        EXPECT_TRUE(p.waitForFinished(60000));
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QStringList Registro() {
        const QString t = QString::fromUtf8(Leggi(esterno_.path() + "/risposte.txt.log"));
        return t.split('\n', Qt::SkipEmptyParts);
    }
    QStringList FileEventi() {
        return QDir(casa_.path() + "/Events").entryList(QStringList() << "*.EVN", QDir::Files);
    }

    // The four phase lists of the two-step orders, made at start-up in either order mode.
    void ElenchiFasiCreati() {
        EXPECT_EQ(Leggi(casa_.path() + "/Elenco_Bon.lst"), "[COMMESSE ATTIVE]\r\n");
        EXPECT_EQ(Leggi(casa_.path() + "/Elenco_Par.lst"), "[COMMESSE CHIUSE]\r\n");
        EXPECT_EQ(Leggi(casa_.path() + "/Elenco_Rin.lst"), "[COMMESSE ATTIVE]\r\n");
        EXPECT_EQ(Leggi(casa_.path() + "/Elenco_End.lst"), "[COMMESSE CHIUSE]\r\n");
    }

    QTemporaryDir casa_;
    QTemporaryDir esterno_;
    const QString domanda_ = "MsgBox|Brevant Tolvek|Informazione|SiNo|Se si desidera comunicare con gli strumenti "
                             "selezionare < SI >, se desidera simularne la presenza selezionare < NO >";
    const QString fatale_ = "MsgBox|Errore Fatale|Critico|Ok|Attenzione: Si è verificato un grave errore durante la "
                            "fase di inizializzazione di questo programma.\\nSi prega di contattare l'assistenza tecnica.";
};
}  // namespace

TEST_F(Programma, CartellaNuovaFinoAllaFinestraInattesa) {
    EXPECT_EQ(Esegui("No\n"), 0);
    EXPECT_EQ(Registro(), QStringList({domanda_}));
    for (const char* c : {"Events", "Orders", "Recording", "Ricette", "CSV", "XML", "Pulsanti"})
        EXPECT_TRUE(QFileInfo(casa_.path() + "/" + c).isDir()) << c;
    for (const char* f : {"1V.seq", "2V.seq", "3V.seq", "4V.seq", "1F.seq", "2F.seq", "3F.seq", "4F.seq"})
        EXPECT_EQ(Leggi(casa_.path() + "/" + f), "*\r\n") << f;
    EXPECT_TRUE(QFileInfo::exists(casa_.path() + "/Pulsanti/Start_ON.bmp"));
    EXPECT_EQ(Leggi(casa_.path() + "/Ordini.txt"), "ABCDEFGH IJK LMN\r\n");
    ElenchiFasiCreati();
    const QByteArray elenco = Leggi(casa_.path() + "/ElencoImpianti.lst");
    EXPECT_TRUE(elenco.startsWith("[IMPIANTI]\r\nPl0=Tutto\r\nPl1=Forno di tempra\r\nPl2=Forno di rinvenimento\r\n"))
        << elenco.toStdString();
    EXPECT_TRUE(FileEventi().isEmpty());
}

// The sample's user file copied as files usually are (readable by all): the
// start-up leaves it to its owner alone, every byte kept.
TEST_F(Programma, LAvvioRendeIlFileUtentiLeggibileSoloDalProprietario) {
    const QString utenti = casa_.path() + "/Password.Lst";
    ASSERT_TRUE(QFile::copy(QString(SAMPLE_DIR) + "/Password.Lst", utenti));
    ASSERT_EQ(::chmod(QFile::encodeName(utenti).constData(), 0644), 0);
    const QByteArray prima = Leggi(utenti);
    ASSERT_FALSE(prima.isEmpty());
    EXPECT_EQ(Esegui("No\n"), 0);
    struct stat s {};
    ASSERT_EQ(::stat(QFile::encodeName(utenti).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0600u);
    EXPECT_EQ(Leggi(utenti), prima);
}

TEST_F(Programma, InModalitaDueCreaGliElenchiDelleFasi) {
    Sostituisci("TipoCommessa=0", "TipoCommessa=1");
    EXPECT_EQ(Esegui("No\n"), 0);
    EXPECT_EQ(Registro(), QStringList({domanda_}));
    ElenchiFasiCreati();
}

TEST_F(Programma, CartellaEventiVuotaFinisceNellErroreFatale) {
    Sostituisci("Cartella=\\Events\\", "Cartella=");
    EXPECT_EQ(Esegui("Si\n"), 1);
    EXPECT_EQ(Registro(), QStringList({fatale_}));
    EXPECT_TRUE(FileEventi().isEmpty());
}

TEST_F(Programma, ModalitaUnoScriveLEventoEAvvia) {
    Sostituisci("Modalita=0", "Modalita=1");
    EXPECT_EQ(Esegui("No\n"), 0);
    EXPECT_EQ(Registro(), QStringList({domanda_}));
    const QStringList eventi = FileEventi();
    ASSERT_EQ(eventi.size(), 1);
    const QList<QByteArray> righe = Leggi(casa_.path() + "/Events/" + eventi[0]).split('\n');
    ASSERT_GE(righe.size(), 3);
    EXPECT_TRUE(righe[0].startsWith("100009 - ")) << righe[0].toStdString();
    EXPECT_TRUE(righe[0].endsWith(": Avvio automatico senza LogIn\r"));
    EXPECT_EQ(righe[0].indexOf(": Avvio"), 26);
    EXPECT_TRUE(righe[1].startsWith("100002 - "));
    EXPECT_TRUE(righe[1].endsWith(": Inizio simulazione\r"));
}

// Started in simulation with the export on: Start writes the three files at
// once, an XML parser reads them, and no busy flag or temporary file is left.
TEST_F(Programma, SimulazioneConEsportazioneXml) {
    Sostituisci("Modalita=0", "Modalita=1");
    const QString ini = casa_.path() + "/Supervisore.INI";
    Scrivi(ini, Leggi(ini) + "[NetSend]\r\nXML=SI\r\nXML-Tempo=0\r\n");
    EXPECT_EQ(Esegui("No\n"), 0);
    const QString xml = casa_.path() + "/XML/";
    for (const char* nome : {"generale.xml", "sinottico.xml", "analitico.xml"}) {
        SCOPED_TRACE(nome);
        const QByteArray dati = Leggi(xml + nome);
        EXPECT_TRUE(dati.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n\r\n<"));
        QXmlStreamReader r(dati);
        int elementi = 0;
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement) ++elementi;
        EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
        EXPECT_GT(elementi, 1);
    }
    EXPECT_TRUE(Leggi(xml + "generale.xml").contains("\r\n        <acquisizione>In corso</acquisizione>\r\n"));
    EXPECT_EQ(QDir(xml).entryList(QDir::Files | QDir::Hidden),
              QStringList({"analitico.xml", "generale.xml", "sinottico.xml"}));
}

TEST_F(Programma, UnaSecondaCopiaFinisceSubitoSenzaToccareNulla) {
    QProcess prima;
    AvviaInAttesa(prima, esterno_.path() + "/prima.txt");
    if (HasFatalFailure()) return;
    QThread::msleep(200);
    const QStringList prima_ = Fotografia(casa_.path());

    const QString altre = esterno_.path() + "/seconda.txt";
    Scrivi(altre, "No\n");
    QProcess seconda;
    seconda.setProcessEnvironment(Ambiente(altre, 100));
    seconda.start(SUPERVISORE_BIN, {});
    ASSERT_TRUE(seconda.waitForFinished(30000));
    EXPECT_EQ(seconda.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(seconda.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(altre + ".log"));  // no message at all
    EXPECT_EQ(Fotografia(casa_.path()), prima_);
    EXPECT_EQ(prima.state(), QProcess::Running);
    prima.kill();
    prima.waitForFinished(30000);
}

// The lock of the running copy lies in the test's own temporary folder: a
// copy that ends without letting it go (killed here, or in the fatal stop)
// leaves nothing in the system's temporary folder.
TEST_F(Programma, TheRunningCopysLockLiesInTheTestsOwnFolder) {
    QProcess copia;
    AvviaInAttesa(copia, esterno_.path() + "/risposte.txt");
    if (HasFatalFailure()) return;
    const QString blocco = IstanzaUnica::FileBlocco(casa_.path());
    EXPECT_TRUE(QFileInfo::exists(blocco)) << blocco.toStdString();
    EXPECT_TRUE(blocco.startsWith(CartellaDelTest() + "/")) << blocco.toStdString();
    copia.kill();
    copia.waitForFinished(30000);
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + "/" + QFileInfo(blocco).fileName()));
}

TEST_F(Programma, ComunicaConLImpiantoSullaPortaConfigurata) {
    PeerPty impianto;
    ASSERT_TRUE(impianto.Avvia(std::string(PEERS_BIN_DIR) + "/impianto_simulato",
                               {"--impianto", std::string(FIXTURES_DIR) + "/impianto_sample.txt"}))
        << impianto.Errore();
    EXPECT_EQ(Esegui("Si\n", QString::fromStdString(impianto.NomeStazione())), 0);
    // The port opened: only the start-up question was shown.
    EXPECT_EQ(Registro(), QStringList({domanda_}));
    // A port that is not there: the warning names it, and the station goes on to idle.
    EXPECT_EQ(Esegui("Si\nOk\n", esterno_.path() + "/nessuna-porta"), 0);
    EXPECT_EQ(Registro().last(),
              "MsgBox|Brevant Tolvek|Critico|Ok|Attenzione: La porta seriale COM 1 non è presente su questo computer");
}

// The outside program's part, played by the test: the station runs the sample
// plant in real mode (start mode 1, the external setting on, a pass a second)
// against the simulated plant, and setting files are dropped while the passes
// run. Each is claimed, run and deleted, and its sequence is journalled with
// both outcomes.
TEST_F(Programma, FileDiImpostazioneEsternaInModoReale) {
    Sostituisci("Modalita=0", "Modalita=1");
    Sostituisci("SetEsterno=NO", "SetEsterno=SI");
    Sostituisci("Loop Misura=2000", "Loop Misura=1000");
    // The sample's plant, its programmer (address 10) holding program 5.
    QByteArray descrizione = Leggi(QStringLiteral(FIXTURES_DIR) + "/impianto_sample.txt");
    ASSERT_TRUE(descrizione.contains("unita 10 ero-programmatore codice=41 remoto=1\n"));
    descrizione.replace("unita 10 ero-programmatore codice=41 remoto=1\n",
                        "unita 10 ero-programmatore codice=41 remoto=1 programmi=5\n");
    const QString fileImpianto = esterno_.path() + "/impianto.txt";
    Scrivi(fileImpianto, descrizione);
    PeerPty impianto;
    ASSERT_TRUE(impianto.Avvia(std::string(PEERS_BIN_DIR) + "/impianto_simulato",
                               {"--impianto", fileImpianto.toStdString()}))
        << impianto.Errore();
    Scrivi(casa_.path() + "/1V.seq", "%2,3,6:111\r\n");
    Scrivi(casa_.path() + "/2F.seq", "#SND:fine\r\n%2,3,6:222\r\n");

    QProcess p;
    AvviaSullImpianto(p, impianto, 60000);
    if (HasFatalFailure()) return;

    auto giornale = [this] {
        QString t;
        for (const QString& f : FileEventi()) t += QString::fromLatin1(Leggi(casa_.path() + "/Events/" + f));
        return t;
    };
    auto attendi = [&p](const std::function<bool()>& fatto) {
        QElapsedTimer tempo;
        tempo.start();
        while (!fatto() && tempo.elapsed() < 20000 && p.state() == QProcess::Running) QThread::msleep(20);
        return fatto();
    };
    auto registro = [&impianto](int indirizzo, int numero) {
        std::vector<std::string> righe;
        impianto.Comando("leggi h " + std::to_string(indirizzo) + " " + std::to_string(numero), &righe);
        return righe.empty() ? std::string() : righe.front();
    };
    const QString fileSet = casa_.path() + "/Auto.txt";
    ASSERT_TRUE(attendi([&] { return giornale().contains(": Inizio comunicazioni"); })) << giornale().toStdString();

    Scrivi(fileSet, "//1\r\nP>5\r\n");
    ASSERT_TRUE(attendi([&] {
        return giornale().contains(": Impostazione esterna riuscita. Sequenza di comando fine impostazione 1 riuscita");
    })) << giornale().toStdString();
    EXPECT_TRUE(giornale().contains(": Eseguita attivazione ricetta 5 - programmatore 90 mediante comando esterno"));
    EXPECT_EQ(registro(10, 90), "5");
    EXPECT_EQ(registro(2, 3), "111");

    // A state out of range fails the setting: the "F" file of sequence 2 runs.
    Scrivi(fileSet, "//2\r\nP!9\r\n");
    ASSERT_TRUE(attendi([&] {
        return giornale().contains(": Impostazione esterna fallita. Sequenza di comando fine impostazione 2 riuscita");
    })) << giornale().toStdString();
    EXPECT_EQ(registro(2, 3), "222");
    EXPECT_FALSE(QFileInfo::exists(fileSet));
    EXPECT_FALSE(QFileInfo::exists(fileSet + ".esecuzione"));
    EXPECT_FALSE(QFileInfo::exists(fileSet + ".tmp"));
    EXPECT_EQ(p.state(), QProcess::Running);
    EXPECT_TRUE(Registro() == QStringList({domanda_})) << Registro().join('\n').toStdString();
    p.kill();
    p.waitForFinished(30000);
}

// The timed end of an unattended run that falls while a reading pass is under
// way waits for the pass to end, as a user's "Fine Programma" does. The
// station runs the sample plant in real mode (Start at launch, the first pass
// half a second after it) with its three controllers answering every request
// 200 ms late, so that the first pass lasts seconds; the end is set for one
// second after the idle main window, within that pass. A setting file waits:
// the pass runs it at its end. The program ends by itself, once the pass and
// the file's run are over.
TEST_F(Programma, LUscitaAOrarioAttendeLaFineDellaPassataInCorso) {
    Sostituisci("Modalita=0", "Modalita=1");
    Sostituisci("SetEsterno=NO", "SetEsterno=SI");
    PeerPty impianto;
    ASSERT_TRUE(impianto.Avvia(std::string(PEERS_BIN_DIR) + "/impianto_simulato",
                               {"--impianto", std::string(FIXTURES_DIR) + "/impianto_sample.txt"}))
        << impianto.Errore();
    for (const char* unita : {"1", "2", "3"})
        ASSERT_TRUE(impianto.Comando(std::string("guasto ") + unita + " ritardo ms=200")) << impianto.Errore();
    const QString fileSet = casa_.path() + "/Auto.txt";
    Scrivi(fileSet, "//1\r\n");

    QProcess p;
    AvviaSullImpianto(p, impianto, 1000);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    QString giornale;
    for (const QString& f : FileEventi()) giornale += QString::fromLatin1(Leggi(casa_.path() + "/Events/" + f));
    EXPECT_TRUE(giornale.contains(": Impostazione esterna riuscita")) << giornale.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fileSet));
    EXPECT_EQ(Registro(), QStringList({domanda_}));
}

// Each reply the station took, from its bus trace, with the request it
// answered: the request last sent, the frame from where the trace says it
// begins, as long as that request's reply is (a read of one value or a
// write's echo). Exceptions end an attempt and are not replies.
struct RispostaPresa {
    QByteArray richiesta, risposta;
};
std::vector<RispostaPresa> RispostePrese(const QString& traccia) {
    std::vector<RispostaPresa> prese;
    QByteArray richiesta;
    static const QRegularExpression riga(QStringLiteral(R"( (TX|RX) ((?:[0-9A-F]{2} ?)+)(.*)$)"));
    static const QRegularExpression prima(QStringLiteral(R"(\((\d+) bytes before it dropped\))"));
    for (const QString& r : traccia.split('\n')) {
        const auto m = riga.match(r);
        if (!m.hasMatch()) continue;
        const QByteArray byte = QByteArray::fromHex(m.captured(2).toLatin1());
        if (m.captured(1) == "TX") {
            richiesta = byte;
            continue;
        }
        if (!m.captured(3).contains("taken") || richiesta.size() < 2) continue;
        const auto p = prima.match(m.captured(3));
        const int inizio = p.hasMatch() ? p.captured(1).toInt() : 0;
        const int fc = static_cast<uint8_t>(richiesta[1]);
        const int lunghezza = fc <= 2 ? 6 : fc <= 4 ? 7 : 8;
        prese.push_back({richiesta, byte.mid(inizio, lunghezza)});
    }
    return prese;
}

// The station starts in real mode on the sample plant (Start at launch) with
// its programmer (unit 10) answering every request late, though within
// (attempts + 1) time-outs of it (1.2 s on the sample's line): the
// recognition finds it, and no reply the station takes, at the recognition
// or in the reading passes after it, is one the plant sent to another
// request. The model is the plant's own list of each request with the reply it
// sent; the station's bus trace says which reply it took for which request.
// Each lateness is a case of its own, so that they run side by side: one
// starts the station on a new folder, the other on a folder it has run in
// before (a start in simulation first), as it starts from day to day.
struct RitardoProgrammatore {
    int ms;
    bool cartellaUsata;
};
std::ostream& operator<<(std::ostream& os, const RitardoProgrammatore& r) {
    return os << r.ms << " ms late" << (r.cartellaUsata ? ", a folder run in before" : "");
}

class ProgrammatoreInRitardo : public Programma, public ::testing::WithParamInterface<RitardoProgrammatore> {};

TEST_P(ProgrammatoreInRitardo, NonDaLeSueRisposteAdAltreRichiesteDallAvvio) {
    Sostituisci("Modalita=0", "Modalita=1");
    const int ritardo = GetParam().ms;
    if (GetParam().cartellaUsata) {
        ASSERT_EQ(Esegui("No\n"), 0);
        for (const char* cartella : {"Events", "Recording"}) QDir(casa_.path() + "/" + cartella).removeRecursively();
    }
    PeerPty impianto;
    ASSERT_TRUE(impianto.Avvia(std::string(PEERS_BIN_DIR) + "/impianto_simulato",
                               {"--impianto", std::string(FIXTURES_DIR) + "/impianto_sample.txt"}))
        << impianto.Errore();
    ASSERT_TRUE(impianto.Comando("guasto 10 ritardo ms=" + std::to_string(ritardo))) << impianto.Errore();
    QProcess p;
    AvviaSullImpianto(p, impianto, 120000,
                      {{"QT_LOGGING_RULES", "supervisore.bus.debug=true"}, {"QT_MESSAGE_PATTERN", "%{category}: %{message}"}});
    if (HasFatalFailure()) return;
    // The plant's exchanges: "REQUEST|REPLY", oldest first.
    const auto scambi = [&impianto] {
        std::vector<std::string> righe;
        EXPECT_TRUE(impianto.Comando("scambi", &righe)) << impianto.Errore();
        return righe;
    };
    // Until the plant has answered 40 requests to the programmer after
    // the recognition's.
    const auto alProgrammatore = [&] {
        int n = 0;
        for (const std::string& r : scambi()) n += r.rfind("0A 03 00 79", 0) != 0 && r.rfind("0A", 0) == 0;
        return n;
    };
    QElapsedTimer tempo;
    tempo.start();
    while (alProgrammatore() < 40 && tempo.elapsed() < 90000 && p.state() == QProcess::Running) QThread::msleep(100);
    EXPECT_GE(alProgrammatore(), 40);
    p.kill();
    p.waitForFinished(30000);
    const QString traccia = QString::fromLatin1(p.readAllStandardError());

    std::set<std::pair<QByteArray, QByteArray>> inviate;
    for (const std::string& r : scambi()) {
        const size_t barra = r.find('|');
        inviate.insert({QByteArray::fromHex(QByteArray::fromStdString(r.substr(0, barra))),
                        QByteArray::fromHex(QByteArray::fromStdString(r.substr(barra + 1)))});
    }
    int alDieci = 0;
    for (const RispostaPresa& presa : RispostePrese(traccia)) {
        alDieci += static_cast<uint8_t>(presa.richiesta[0]) == 10;
        EXPECT_TRUE(inviate.count({presa.richiesta, presa.risposta}))
            << presa.richiesta.toHex(' ').toStdString() << " took " << presa.risposta.toHex(' ').toStdString()
            << ", no reply the plant sent to it";
    }
    // The programmer was recognised and read (a late unit's reads mostly
    // take a retry or two).
    EXPECT_GE(alDieci, 10);
    QString giornale;
    for (const QString& f : FileEventi()) giornale += QString::fromLatin1(Leggi(casa_.path() + "/Events/" + f));
    EXPECT_TRUE(giornale.contains(": Termine riconoscimento strumenti")) << giornale.toStdString();
    EXPECT_FALSE(giornale.contains("rimosso dalla supervisione")) << giornale.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ritardi, ProgrammatoreInRitardo,
                         ::testing::Values(RitardoProgrammatore{650, false}, RitardoProgrammatore{900, true}), NomiCasi());

// The real program in simulation, recording every second, with four active
// orders: the recorder closes exactly those whose set end has passed and whose
// stop mode closes at the end ("2", or no number); one stopped by hand and one
// not yet at its end stay listed.
TEST_F(Programma, LaRegistrazioneChiudeLeCommesseScadute) {
    Sostituisci("Modalita=0", "Modalita=1");
    Sostituisci("SplTime=10", "SplTime=1");
    const QDateTime adesso = QDateTime::currentDateTime();
    const struct {
        const char* nome;
        const char* modoFine;
        QDateTime fine;
        bool chiusa;
    } commesse[] = {{"Scaduta.cms", "2", adesso.addSecs(-3600), true},
                    {"Futura.cms", "2", adesso.addDays(1), false},
                    {"AMano.cms", "0", adesso.addSecs(-3600), false},
                    {"SenzaModo.cms", "", adesso.addSecs(-60), true}};
    ASSERT_TRUE(QDir(casa_.path()).mkpath("Orders"));
    QByteArray elenco = "[COMMESSE ATTIVE]\r\n";
    for (size_t i = 0; i < std::size(commesse); ++i) {
        const auto& c = commesse[i];
        elenco += "Comm" + QByteArray::number(int(i)) + "=" + c.nome + "\r\n";
        Scrivi(casa_.path() + "/Orders/" + c.nome,
               QByteArray("[DATI PRINCIPALI]\r\nCommessa=") + c.nome + "\r\nCliente=Prova\r\nMIC=0\r\nInizio commessa=" +
                   adesso.addDays(-1).toString("dd/MM/yy HH:mm:ss").toLatin1() + "\r\nMFC=" + c.modoFine +
                   "\r\nFine commessa=" + c.fine.toString("dd/MM/yy HH:mm:ss").toLatin1() +
                   "\r\n[TRACCE]\r\nTk-1=Pl0\r\n");
    }
    Scrivi(casa_.path() + "/ElencoCommesse.lst", elenco);

    const QString risposte = esterno_.path() + "/risposte.txt";
    Scrivi(risposte, "No\n");
    QProcess p;
    p.setProcessEnvironment(Ambiente(risposte, 4000));
    p.start(SUPERVISORE_BIN, {});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    // Records were appended while it ran.
    EXPECT_FALSE(QDir(casa_.path() + "/Recording").entryList({"*.trk"}, QDir::Files).isEmpty());
    const QString lista = QString::fromLatin1(Leggi(casa_.path() + "/ElencoCommesse.lst"));
    for (size_t i = 0; i < std::size(commesse); ++i) {
        const auto& c = commesse[i];
        const QString riga = QStringLiteral("Comm%1=%2\r\n").arg(i).arg(c.chiusa ? QStringLiteral("No") : c.nome);
        EXPECT_TRUE(lista.contains(riga)) << c.nome << "\n" << lista.toStdString();
    }
}

}  // namespace
}  // namespace programma_test
