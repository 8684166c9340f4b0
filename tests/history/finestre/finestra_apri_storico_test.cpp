// The views of the open-history and open-order dialogs: their controls at
// their places, the date boxes' keys through the model, Esc as "Annulla".
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QKeyEvent>

#include "comune/attesa.h"
#include "comune/foto.h"
#include "comune/cartella_temp.h"
#include "config/inizializza.h"
#include "history/apri_storico.h"
#include "history/carica_storico.h"
#include "history/finestre/finestra_apri_storico.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "settings/file_tracce.h"
#include "shell/mdi_form.h"

namespace finestra_apri_storico_test {
namespace {
namespace {
// Writes a one-track day file named `nome` under Recording, with a single sample of 1.5 at 08:00
// on the day GiornoDelNome reads from the name; the result is dereferenced, so only names it can
// read are passed.
void Giorno(const CartellaTemp& c, const QString& nome) {
    QByteArray b = CodificaIntestazione({"A"});
    b += CodificaCampione(DataOle(QDateTime(*GiornoDelNome(nome), QTime(8, 0))), {1.5f}, 1);
    c.scrivi("Recording/" + nome, b);
}
// The press and the release both go through sendEvent, so the widget has handled each before the
// call returns; testo is the typed character, left empty for keys such as Esc.
void Tasto(QWidget* w, int tasto, const QString& testo = QString()) {
    QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &su);
}
}  // namespace

TEST(FinestraApriStorico, BothTabsWithAndWithoutDayFiles) {
    CartellaTemp cartella;
    auto d = std::make_unique<DialoghiScriptati>();
    DialoghiScriptati* dialoghi = d.get();
    ImpostaDialoghi(std::move(d));
    ImpostaPercorsiProgramma();
    // Recording exists but holds no day file, so the first showing has nothing to offer and the
    // start-day box is expected disabled.
    QDir().mkpath(cartella.percorso("Recording"));
    FinestraApriStorico vista;
    frmApriStorico& m = FrmApriStorico();
    m.Show();
    EXPECT_TRUE(Attendi([&] { return vista.isVisible(); }));
    EXPECT_TRUE(Diventa([&] { return vista.size(); }, QSize(428, 315)));
    EXPECT_TRUE(Attendi([&] { return !vista.Casella(0, 0)->isEnabled(); }));
    Foto(&vista, "apri_storico_vuoto");
    // Esc acts as "Annulla": the model and the view are both hidden and the main form is enabled
    // again.
    Tasto(&vista, Qt::Key_Escape);
    EXPECT_TRUE(Attendi([&] { return !m.Visible(); }));
    EXPECT_TRUE(Attendi([&] { return !vista.isVisible(); }));
    EXPECT_TRUE(mdiForm().Abilitata);

    // The start-day box must then read "10", the day of the first of these three names.
    for (const char* n : {"250310.trk", "250311.trk", "250312.trk"}) Giorno(cartella, n);
    m.Show();
    EXPECT_TRUE(Diventa([&] { return vista.Casella(0, 0)->text(); }, QString("10")));
    EXPECT_TRUE(Attendi([&] { return vista.Casella(0, 0)->isEnabled(); }));
    Foto(&vista, "apri_storico_periodo");
    // Typing into the start day: a letter changes nothing, 4 and 5 are refused.
    QLineEdit* giorno = vista.Casella(0, 0);
    // Selecting all makes each typed key replace the whole current text rather than add to it.
    giorno->setFocus();
    giorno->selectAll();
    Tasto(giorno, Qt::Key_A, "a");
    EXPECT_EQ(m.txtStartOrder(0).Text(), "10");
    Tasto(giorno, Qt::Key_4, "4");
    Tasto(giorno, Qt::Key_5, "5");
    // Asserted rather than expected, so that last() below is never read on an empty list.
    ASSERT_TRUE(Attendi([&] { return !dialoghi->mostrati.isEmpty(); }));
    EXPECT_EQ(dialoghi->mostrati.last().testo, "Data sbagliata");
    // After the refusal the model still holds the old day.
    EXPECT_EQ(m.txtStartOrder(0).Text(), "10");
    // The tab is switched through the model, and Gira runs before the picture is taken.
    m.t1.Tab = 1;
    Gira();
    Foto(&vista, "apri_storico_file");
    // Closing the view itself also hides the model.
    vista.close();
    EXPECT_TRUE(Attendi([&] { return !m.Visible(); }));
}

TEST(FinestraApriCommessa, ListOptionsAndButtons) {
    CartellaTemp cartella;
    ImpostaDialoghi(std::make_unique<DialoghiScriptati>());
    ImpostaPercorsiProgramma();
    // Four empty order files, with and without a numeric prefix; all four are expected in the
    // list.
    for (const char* n : {"A.cms", "7_B.cms", "7_R.cms", "8_B.cms"}) cartella.scrivi(QString("Orders/") + n, "");
    FinestraApriCommessa vista;
    frmApriCommessa& m = FrmApriCommessa();
    m.Show();
    EXPECT_TRUE(Attendi([&] { return vista.isVisible(); }));
    EXPECT_TRUE(Diventa([&] { return vista.size(); }, QSize(384, 308)));
    EXPECT_EQ(m.filOrders.ListCount(), 4);
    Foto(&vista, "apri_commessa");
    Tasto(&vista, Qt::Key_Escape);
    EXPECT_TRUE(Attendi([&] { return !m.Visible(); }));
    EXPECT_TRUE(mdiForm().Abilitata);
}

}  // namespace
}  // namespace finestra_apri_storico_test
