// The warning at start-up when port 1 cannot be opened: the program started on
// a copy of the sample plant, unattended, asked to talk to the plant.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "platform/seriale.h"

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace avviso_porta_test {
namespace {
namespace {

const QString AVVISO = "MsgBox|Brevant Tolvek|Critico|Ok|Attenzione: La porta seriale COM 1 non è presente su questo computer";

class AvvisoPorta : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(casa_.isValid() && esterno_.isValid());
        CopiaCartella(SAMPLE_DIR, casa_.path());
    }
    void TearDown() override { unsetenv("SUPERVISORE_COM9"); }
    // Runs the program to its end with port 1 on the device given; the last
    // box it showed.
    QString UltimoRiquadro(const QString& porta1) {
        const QString risposte = esterno_.path() + "/risposte.txt";
        QFile f(risposte);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return "no answers file";
        f.write("Si\nOk\n");
        f.close();
        QFile::remove(risposte + ".log");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("SUPERVISORE_HOME", casa_.path());
        env.insert("SUPERVISORE_RISPOSTE", risposte);
        env.insert("SUPERVISORE_ESCI_DOPO_MS", "100");
        env.insert("SUPERVISORE_COM1", porta1);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LANG", "it_IT.UTF-8");
        env.insert("LC_ALL", "it_IT.UTF-8");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(SUPERVISORE_BIN, {});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return "the program did not end normally";
        QFile log(risposte + ".log");
        if (!log.open(QIODevice::ReadOnly)) return "no log";
        const QStringList righe = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        return righe.isEmpty() ? QString() : righe.last();
    }
    QTemporaryDir casa_;
    QTemporaryDir esterno_;
};

}  // namespace

// A name that is no serial device gets the warning of a missing port.
TEST_F(AvvisoPorta, NomeCheNonESeriale) {
    QFile file(esterno_.path() + "/COM1.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString& nome : {file.fileName(), esterno_.path()})
        EXPECT_EQ(UltimoRiquadro(nome), AVVISO) << nome.toStdString();
}

// A port another program holds: named as a missing one, and why on a second line.
TEST_F(AvvisoPorta, PortaInUsoDaUnAltroProgramma) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave = ptsname(master);
    setenv("SUPERVISORE_COM9", slave.c_str(), 1);
    PortaSeriale altro;
    ASSERT_TRUE(altro.setCommPort(9));
    ASSERT_TRUE(altro.setPortOpen(true));
    EXPECT_EQ(UltimoRiquadro(QString::fromStdString(slave)), AVVISO + "\\nLa porta è già in uso da un altro programma.");
    altro.setPortOpen(false);
    ::close(master);
}

}  // namespace
}  // namespace avviso_porta_test
