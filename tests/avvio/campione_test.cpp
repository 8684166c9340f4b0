// The sample plant's files read through the station's own readers: every page
// has real content on the first start.
#include <QDir>

#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "orders/commesse.h"
#include "orders/dati_commessa.h"
#include "platform/dialoghi.h"
#include "recipes/file_ricetta.h"
#include "settings/file_tracce.h"
#include "users/file_utenti.h"

namespace campione_test {
namespace {

// The users of the README: one of each level the file may hold.
TEST(Campione, UnUtentePerOgniLivelloDelFile) {
    CartellaTemp cartella;
    CopiaCartella(SAMPLE_DIR, cartella.percorso());
    CaricaChiavePassword();
    const ContenutoFileUtenti c = LeggiFileUtenti();
    ASSERT_EQ(c.stato, StatoFileUtenti::Letto);
    QStringList utenti;
    for (const UtenteFile& u : c.utenti) utenti << QStringLiteral("%1/%2/%3").arg(u.nome, u.password).arg(u.livello);
    EXPECT_EQ(utenti, QStringList({"Ospite/ospite/0", "Operatore/forno10/10", "Capoturno/turno20/20",
                                   "Responsabile/resp30/30"}));
}

TEST(Campione, RicetteDellImpianto1) {
    const QDir ricette(QStringLiteral(SAMPLE_DIR) + "/Ricette");
    QStringList nomi;
    for (const QString& f : ricette.entryList({"*.prj"}, QDir::Files, QDir::Name)) {
        FileRicetta r;
        ASSERT_TRUE(r.Apri(ricette.filePath(f))) << f.toStdString();
        const DatiRicetta d = r.TuttaLaRicetta();
        EXPECT_EQ(d.impianto, "1") << f.toStdString();
        EXPECT_GT(d.segmenti, 0) << f.toStdString();
        EXPECT_EQ(d.nome + ".prj", f);
        nomi << d.nome;
    }
    EXPECT_EQ(nomi, QStringList({"Distensione 300", "Rinvenimento 550", "Tempra 860"}));
}

// Three days of a shift each: five tracks, a record a minute from 06:00 to 14:00.
TEST(Campione, GiorniDiRegistrazione) {
    for (const QDate giorno : {QDate(2026, 12, 1), QDate(2026, 12, 2), QDate(2026, 12, 3)}) {
        SCOPED_TRACE(giorno.toString(Qt::ISODate).toStdString());
        ContenutoTracce c;
        ASSERT_EQ(LeggiFileTracce(QStringLiteral(SAMPLE_DIR) + "/Recording/" + NomeFileTracce(giorno), c),
                  EsitoLetturaTracce::Letto);
        EXPECT_EQ(c.Intestazione.T, 5);
        EXPECT_EQ(c.Intestazione.N, 481);
        ASSERT_EQ(c.NumeroCampioni(), 481);
        EXPECT_EQ(DaDataOle(c.Data(0)), QDateTime(giorno, QTime(6, 0)));
        EXPECT_EQ(DaDataOle(c.Data(480)), QDateTime(giorno, QTime(14, 0)));
        EXPECT_NEAR(c.Valore(240, 2), 860, 0.01);  // the program's set point at 10:00
        EXPECT_TRUE(QFile::exists(QStringLiteral(SAMPLE_DIR) + "/Events/" + giorno.toString("yyMMdd") + ".EVN"));
    }
}

// Orders of both modes: classic orders (one still open) and two-step batches.
TEST(Campione, CommesseDeiDueModi) {
    const QString ordini = QStringLiteral(SAMPLE_DIR) + "/Orders/";
    const struct {
        const char* file;
        bool chiusa;
    } casi[] = {{"ORD-2612-01.cms", true}, {"ORD-2612-02.cms", true}, {"ORD-2612-03.cms", false},
                {"L2612A_B.cms", true},    {"L2612A_R.cms", false},   {"L2612B_B.cms", false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file);
        const DatiCommessa d = DatiCommessa::Leggi(ordini + c.file);
        EXPECT_EQ(d.Commessa, c.file);
        EXPECT_FALSE(d.Cliente.isEmpty());
        EXPECT_TRUE(LeggiDataOraCommessa(d.InizioCommessa, 2026).has_value());
        EXPECT_EQ(LeggiDataOraCommessa(d.FineCommessa, 2026).has_value(), c.chiusa);
    }
}

// The sample switched to two-step orders takes the open orders from its own
// order office folder: no "connection to the server failed" box.
TEST(Campione, OrdiniInDueFasiDallaCartellaServerDelCampione) {
    CartellaTemp cartella;
    CopiaCartella(SAMPLE_DIR, cartella.percorso());
    QFile::remove(cartella.percorso("Ordini.txt"));
    auto dialoghi = std::make_unique<DialoghiScriptati>();
    DialoghiScriptati* mostrati = dialoghi.get();
    ImpostaDialoghi(std::move(dialoghi));
    CaricaImpostazioniCommesse();
    SincronizzaOrdiniAperti();
    for (const DialoghiScriptati::Mostrato& m : mostrati->mostrati)
        ADD_FAILURE() << m.tipo.toStdString() << ": " << m.testo.toStdString();
    EXPECT_EQ(cartella.leggi("Ordini.txt"), cartella.leggi("Server/Ordini.txt"));
    EXPECT_FALSE(cartella.leggi("Ordini.txt").isEmpty());
}
}  // namespace
}  // namespace campione_test
