// Every plant of the loaders' fixtures, and the sample plant when it is there,
// starts with its tables built and its settings loaded.
#include <QDir>
#include <QFileInfo>

#include "config/caricamento_comune.h"
#include "settings/impostazioni_seriale.h"
#include "units/caricatori_unita.h"

namespace caricamento_impianti_test {
namespace {
namespace {

// Adds nothing to the shared fixture; it only gives this test its own suite name.
class CaricamentoImpianti : public Caricamento {};

TEST_F(CaricamentoImpianti, EveryPlantLoads) {
    QStringList impianti;
    // Collects each .ini of the loaders' fixture folder. The sample plant is appended only when
    // its file exists. The assertion that follows stops the test when nothing was found, so it
    // cannot pass with no plant loaded.
    for (const QString& f : QDir(QStringLiteral(FIXTURES_DIR) + "/caricatori").entryList({"*.ini"}, QDir::Files))
        impianti << QStringLiteral(FIXTURES_DIR) + "/caricatori/" + f;
    const QString esempio = QStringLiteral(SAMPLE_DIR) + "/Supervisore.INI";
    if (QFileInfo::exists(esempio)) impianti << esempio;
    ASSERT_FALSE(impianti.isEmpty());
    for (const QString& percorso : impianti) {
        SCOPED_TRACE(percorso.toStdString());
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        cartella_.scrivi("Supervisore.INI", f.readAll());
        // The loading flag is raised only around the serial settings loader. The later loaders run
        // with it lowered again.
        StatoEsecuzione().CaricamentoImpostazioni = true;
        EXPECT_TRUE(CaricaImpostazioniSeriale());
        StatoEsecuzione().CaricamentoImpostazioni = false;
        EXPECT_TRUE(CaricaStrumenti());
        EXPECT_TRUE(CaricaProgrammatori());
        EXPECT_TRUE(CaricaParametriRicettaStrumenti());
        EXPECT_TRUE(CaricaParametriRicettaProgrammatore());
        EXPECT_TRUE(ColonneAllineate());
        // Any box fails this plant and prints each one as "title|text". The list is cleared next
        // so boxes from this plant do not carry over to the next one.
        EXPECT_TRUE(Mostrati().isEmpty()) << Riquadri().join("\n").toStdString();
        dialoghi_->mostrati.clear();
    }
}

}  // namespace

}  // namespace
}  // namespace caricamento_impianti_test
