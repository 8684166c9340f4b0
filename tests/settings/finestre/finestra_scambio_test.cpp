// The exchange window's view: the tables' columns, a row chosen across its
// columns, the track slots.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "settings/finestre/finestra_scambio.h"
#include "settings/scambio.h"

namespace {
void GiraIlCiclo() { QCoreApplication::processEvents(); }

void RigheDiProva() {
    Scambio& s = scambio();
    for (int r = 0; r < 6; ++r) {
        RigaLettura l;
        for (int c = 0; c < COLONNE_LETTURA; ++c) l.colonna[c] = QString("%1.%2").arg(r).arg(c);
        s.AggiungiRigaLettura(l);
    }
    RigaUnita u;
    for (int c = 0; c < COLONNE_UNITA; ++c) u.colonna[c] = QString::number(c);
    s.AggiungiRigaUnita(u);
}
}  // namespace

TEST(VistaScambio, UnaRigaSceltaInUnaColonnaLoEInTutteQuelleDellaSuaTabella) {
    RigheDiProva();
    FinestraScambio vista;
    scambio().Show();
    GiraIlCiclo();
    ASSERT_TRUE(vista.isVisible());
    EXPECT_EQ(vista.Schede()->currentIndex(), 0);
    EXPECT_EQ(vista.windowTitle(), "Scambio Dati");
    const QList<QListWidget*> liste = vista.findChildren<QListWidget*>();
    ASSERT_EQ(liste.size(), COLONNE_LETTURA + COLONNE_UNITA);
    EXPECT_EQ(liste[LET_NOME]->count(), 6);
    EXPECT_EQ(liste[LET_NOME]->item(4)->text(), "4.3");
    liste[LET_NOME]->setCurrentRow(4);  // the operator's click
    GiraIlCiclo();
    for (int c = 0; c < COLONNE_LETTURA; ++c) EXPECT_EQ(liste[c]->currentRow(), 4) << c;
    EXPECT_EQ(liste[COLONNE_LETTURA]->currentRow(), -1);  // the unit table keeps its own
    const QString foto = qEnvironmentVariable("SUPERVISORE_FOTO");
    if (!foto.isEmpty()) vista.grab().save(foto + "/scambio_richieste.png");
}

TEST(VistaScambio, GliSlotDelleTracce) {
    FinestraScambio vista;
    scambio().LabEtichetta(2).setCaption("Set point programma");
    scambio().LabValore(2).setCaption("860,0");
    scambio().Show();
    GiraIlCiclo();
    vista.Schede()->setCurrentIndex(1);
    QStringList testi;
    for (QLabel* l : vista.Schede()->widget(1)->findChildren<QLabel*>()) testi << l->text();
    EXPECT_TRUE(testi.contains("Traccia 12"));
    EXPECT_TRUE(testi.contains("Set point programma"));
    EXPECT_TRUE(testi.contains("860,0"));
    const QString foto = qEnvironmentVariable("SUPERVISORE_FOTO");
    if (!foto.isEmpty()) vista.grab().save(foto + "/scambio_tracce.png");
    scambio().Hide();
    GiraIlCiclo();
    EXPECT_FALSE(vista.isVisible());
    scambio().Show();  // it opens again on the first tab
    GiraIlCiclo();
    EXPECT_EQ(vista.Schede()->currentIndex(), 0);
}
