// The whole-file writer: all or nothing, the file's permissions kept.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "comune/cartella_temp.h"
#include "platform/riscrittura.h"

namespace riscrittura_test {
namespace {
namespace {
// Returns only the permission bits (st_mode & 0777), or -1 when stat fails, so a missing file
// never matches a mode such as 0640.
int Modo(const QString& percorso) {
    struct stat s {};
    return ::stat(QFile::encodeName(percorso).constData(), &s) == 0 ? static_cast<int>(s.st_mode & 0777) : -1;
}

TEST(Riscrittura, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryOne) {
    CartellaTemp c;
    c.scrivi("f.txt", "vecchio\r\n");
    // Each pass makes the hook fail RiscriviFile at one step; QDir::Hidden makes sure no hidden
    // temporary file is left beside f.txt either.
    for (const char* fase : {"scritto", "rinomina"}) {
        ImpostaGuastoRiscrittura([fase](const QString& f) { return f == fase; });
        EXPECT_FALSE(RiscriviFile(c.percorso("f.txt"), "nuovo\r\n")) << fase;
        EXPECT_EQ(c.leggi("f.txt"), "vecchio\r\n") << fase;
        EXPECT_EQ(QDir(c.percorso()).entryList(QDir::Files | QDir::Hidden), QStringList{"f.txt"}) << fase;
    }
    // With the hook cleared, a target in a missing folder still fails, and a plain rewrite then
    // succeeds.
    ImpostaGuastoRiscrittura(nullptr);
    EXPECT_FALSE(RiscriviFile(c.percorso("manca/f.txt"), "x"));
    ASSERT_TRUE(RiscriviFile(c.percorso("f.txt"), "nuovo\r\n"));
    EXPECT_EQ(c.leggi("f.txt"), "nuovo\r\n");
}

TEST(Riscrittura, KeepsTheOldPermissionsAndGivesANewFileThoseAsked) {
    CartellaTemp c;
    c.scrivi("f.txt", "x");
    ASSERT_EQ(::chmod(QFile::encodeName(c.percorso("f.txt")).constData(), 0640), 0);
    ASSERT_TRUE(RiscriviFile(c.percorso("f.txt"), "y", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The old file's 0640 beats the owner-only permissions asked; only a new file takes them,
    // giving 0600.
    EXPECT_EQ(Modo(c.percorso("f.txt")), 0640);
    ASSERT_TRUE(RiscriviFile(c.percorso("nuovo.txt"), "y", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(Modo(c.percorso("nuovo.txt")), 0600);
}

TEST(Riscrittura, ALinkStaysAndItsFileIsRewritten) {
    CartellaTemp c;
    c.scrivi("vero.txt", "x");
    ASSERT_TRUE(QFile::link(c.percorso("vero.txt"), c.percorso("link.txt")));
    ASSERT_TRUE(RiscriviFile(c.percorso("link.txt"), "y"));
    EXPECT_TRUE(QFileInfo(c.percorso("link.txt")).isSymLink());
    // The write goes through the link to its target, and link.txt is still a symlink afterwards.
    EXPECT_EQ(c.leggi("vero.txt"), "y");
}
}  // namespace

}  // namespace
}  // namespace riscrittura_test
