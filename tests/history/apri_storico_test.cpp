// The open-history dialog and the open-order dialog driven through their
// models with scripted answers; the event filter's codes and lines.
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>

#include <optional>
#include <ostream>
#include <vector>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "config/impostazioni_internazionali.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "history/apri_storico.h"
#include "history/carica_storico.h"
#include "history/storico.h"
#include "orders/commessa.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "run/stato.h"
#include "settings/file_tracce.h"
#include "shell/mdi_form.h"
#include "trend/opz_trend.h"
#include "trend/opzioni_trend.h"

namespace apri_storico_test {
namespace {
namespace {

// Each test gets a fixed clock, scripted dialogs, fresh Recording and Orders folders in a
// temporary folder and a loaded history.
class ApriStoricoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed "now" of 1 June 2025 at noon, so that any date the dialogs derive from the clock
        // does not change from run to run.
        ImpostaOrologio([] { return QDateTime(QDate(2025, 6, 1), QTime(12, 0)); });
        // The dialogs object is owned by ImpostaDialoghi after the move; the raw pointer is kept
        // only to set answers and read what was shown.
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        ImpostaPercorsiProgramma();
        // The day, month and year format used in the tNota captions the tests compare.
        ImpostazioniInternazionali().FormatoData = "dd/MM/yyyy";
        ImpostazioniInternazionali().FormatoOra = "HH:mm:ss";
        ImpostazioniInternazionali().SeparatoreElenchi = ";";
        QDir().mkpath(cartella_.percorso("Recording"));
        QDir().mkpath(cartella_.percorso("Orders"));
        storico().Carica();
    }
    // An empty function takes the fixed clock away again for the tests that follow.
    void TearDown() override { ImpostaOrologio({}); }
    // Writes a day file with one channel "A" and one sample of 1.5 at 08:00 on the date the name
    // encodes. A name that encodes no day, such as "backup.trk", gets 1 January 2025.
    void Giorno(const QString& nome) {
        QByteArray b = CodificaIntestazione({"A"});
        const auto g = GiornoDelNome(nome);
        b += CodificaCampione(DataOle(QDateTime(g ? *g : QDate(2025, 1, 1), QTime(8, 0))), {1.5f}, 1);
        cartella_.scrivi("Recording/" + nome, b);
    }
    // The texts of all dialogs shown since the last clear, in the order they were shown.
    QStringList Messaggi() const {
        QStringList m;
        for (const auto& x : dialoghi_->mostrati) m << x.testo;
        return m;
    }

    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
};

}  // namespace

TEST_F(ApriStoricoTest, LoadFromTheDayFilesNames) {
    // Empty folder.
    frmApriStorico& f = FrmApriStorico();
    // With no day files the open buttons and the start boxes are disabled, the start day shows
    // "00" and no first day is set, while the dialog stays on top and disables the main window.
    f.Show();
    EXPECT_FALSE(mdiForm().Abilitata);
    EXPECT_TRUE(f.SempreInPrimoPiano);
    EXPECT_EQ(f.tNota.Caption(), Stringa(3948));
    EXPECT_FALSE(f.cmdTasti(0).Enabled);
    EXPECT_FALSE(f.cmdTasti(2).Enabled);
    EXPECT_TRUE(f.cmdTasti(4).Enabled);
    EXPECT_FALSE(f.txtStartOrder(0).Enabled);
    EXPECT_EQ(f.txtStartOrder(0).Text(), "00");
    EXPECT_FALSE(f.PrimoGiornoDisponibile.isValid());
    // Each showing sends the keyboard to its first enabled control.
    EXPECT_EQ(f.ControlloAttivo, &f.cmdTasti(1));
    // Closing acts like "Annulla": the main window is enabled and brought to the front once.
    f.QueryUnload();  // Esc: as "Annulla"
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(mdiForm().Abilitata);
    EXPECT_EQ(mdiForm().PortataDavanti, 1);

    // One day file among stray names: the period is that day.
    Giorno("250314.trk");
    // None of these is a valid six-digit day name (a stray name, month 13 with day 99, and seven
    // digits), so only 250314.trk is listed.
    Giorno("backup.trk");
    Giorno("251399.trk");
    Giorno("2503140.trk");
    f.Show();
    EXPECT_EQ(f.fFileList.ListCount(), 1);
    EXPECT_EQ(f.tNota.Caption(), StringaCon(3949, "14/03/2025"));
    EXPECT_EQ(f.PrimoGiornoDisponibile, QDate(2025, 3, 14));
    EXPECT_EQ(f.UltimoGiornoDisponibile, QDate(2025, 3, 14));
    // The stop boxes hold the day, month and two-digit year in that order, so 14 March 2025 reads
    // "14" "03" "25".
    EXPECT_EQ(f.txtStopOrder(0).Text() + f.txtStopOrder(1).Text() + f.txtStopOrder(2).Text(), "140325");
    // With a single day there is no start to choose, so the start boxes stay disabled and the
    // focus goes to the enabled open button.
    EXPECT_FALSE(f.txtStartOrder(0).Enabled);
    EXPECT_TRUE(f.cmdTasti(0).Enabled);
    EXPECT_EQ(f.ControlloAttivo, &f.cmdTasti(0));
    f.cmdTasti_Click(3);

    // Three days, the copy of one in upper case loads no extra day.
    Giorno("250312.trk");
    Giorno("250310.TRK");
    // Now there are three days, so the range runs from 10/03 to 14/03 and the start boxes are
    // enabled and take the focus.
    f.Show();
    EXPECT_EQ(f.tNota.Caption(), StringaCon(3947, "10/03/2025", "14/03/2025"));
    EXPECT_EQ(f.txtStartOrder(0).Text() + f.txtStartOrder(1).Text() + f.txtStartOrder(2).Text(), "100325");
    EXPECT_TRUE(f.txtStartOrder(0).Enabled);
    EXPECT_TRUE(f.lblStopOrder.Enabled);
    EXPECT_EQ(f.ControlloAttivo, &f.txtStartOrder(0));
    // The note passes the focus on to cmdTasti(1).
    f.tNota_GotFocus();
    EXPECT_EQ(f.ControlloAttivo, &f.cmdTasti(1));

    // Opening the period loads it, clears the lock and closes.
    f.cmdTasti_Click(0);
    // On failure the streamed text joins every shown message with '|'.
    EXPECT_TRUE(Messaggi().isEmpty()) << Messaggi().join('|').toStdString();
    // Loading must leave LetturaTracceInCorso false again.
    EXPECT_FALSE(StatoEsecuzione().LetturaTracceInCorso);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(mdiForm().Abilitata);
}

// The days are listed, and the first and last taken, in the order of their
// dates under the two-digit-year window (up to 2045 here), not of their names;
// a day of the range then loads from the date boxes.
struct CasoOrdineGiorni {
    // The files to create, the names as the list must show them, and the expected first and last
    // dates as dd/MM/yyyy.
    const char* nome;
    QStringList file;
    std::vector<QString> elenco;  // as listed
    const char* primo;
    const char* ultimo;
    // Gives gtest the case name to print.
    friend std::ostream& operator<<(std::ostream& os, const CasoOrdineGiorni& c) { return os << c.nome; }
};

class OrdineGiorni : public ApriStoricoTest, public ::testing::WithParamInterface<CasoOrdineGiorni> {};

TEST_P(OrdineGiorni, ListsAndRangesTheDaysByDate) {
    const CasoOrdineGiorni& c = GetParam();
    for (const QString& n : c.file) Giorno(n);
    frmApriStorico& f = FrmApriStorico();
    f.Show();
    // The listed order must follow the dates, not the names.
    EXPECT_EQ(f.fFileList.Voci(), c.elenco);
    EXPECT_EQ(f.tNota.Caption(), StringaCon(3947, c.primo, c.ultimo));
    EXPECT_EQ(QLocale().toString(f.PrimoGiornoDisponibile, "dd/MM/yyyy"), c.primo);
    EXPECT_EQ(QLocale().toString(f.UltimoGiornoDisponibile, "dd/MM/yyyy"), c.ultimo);
    // The start boxes hold the first listed name reversed in pairs: "991231" gives "31" "12" "99".
    const QString& primo = c.elenco.front();
    EXPECT_EQ(f.txtStartOrder(0).Text() + f.txtStartOrder(1).Text() + f.txtStartOrder(2).Text(),
              primo.mid(4, 2) + primo.mid(2, 2) + primo.left(2));
    // The selected files go in the same order.
    for (int i = 0; i < f.fFileList.ListCount(); ++i) f.fFileList.setSelected(i, true);
    // Every name in elenco is a valid day, so dereferencing GiornoDelNome is sound here.
    std::vector<QDate> giorni;
    for (const QString& n : c.elenco) giorni.push_back(*GiornoDelNome(n));
    // With all files selected, GiorniScelti returns their dates in the same date order.
    EXPECT_EQ(f.GiorniScelti(0), std::optional<std::vector<QDate>>(giorni));
    EXPECT_TRUE(Messaggi().isEmpty()) << Messaggi().join('|').toStdString();
    // The last day, typed in both date boxes, loads.
    const QString& ultimo = c.elenco.back();
    // Both groups of date boxes get the last day, for example "250312.trk" as "12" "03" "25", so
    // the chosen range is that single day.
    for (int q = 0; q < 2; ++q) {
        f.Caselle(q)(0).setText(ultimo.mid(4, 2));
        f.Caselle(q)(1).setText(ultimo.mid(2, 2));
        f.Caselle(q)(2).setText(ultimo.left(2));
    }
    f.cmdTasti_Click(0);
    EXPECT_TRUE(Messaggi().isEmpty()) << Messaggi().join('|').toStdString();
    EXPECT_FALSE(f.Visible());
}

// Under the window, "45" is 2045 and "46" is 1946. So 991231.trk comes first although its name
// sorts last, and 460101.trk comes before 451231.trk.
INSTANTIATE_TEST_SUITE_P(
    Finestra2045, OrdineGiorni,
    ::testing::Values(
        CasoOrdineGiorni{"anno_1999_tra_giorni_del_2025",
                         {"250312.trk", "991231.trk", "250310.trk"},
                         {"991231.trk", "250310.trk", "250312.trk"},
                         "31/12/1999",
                         "12/03/2025"},
        CasoOrdineGiorni{"anno_1946_e_anno_2045", {"451231.trk", "460101.trk"}, {"460101.trk", "451231.trk"},
                         "01/01/1946", "31/12/2045"},
        CasoOrdineGiorni{"stesso_secolo", {"250314.trk", "240101.trk"}, {"240101.trk", "250314.trk"}, "01/01/2024",
                         "14/03/2025"}),
    NomiCasi());

TEST_F(ApriStoricoTest, DateBoxesKeysAndFocus) {
    Giorno("250310.trk");
    Giorno("250312.trk");
    frmApriStorico& f = FrmApriStorico();
    f.Show();
    // Letters and punctuation are discarded; digits and Backspace kept.
    EXPECT_EQ(f.txtData_KeyPress(0, 0, 'a'), 0);
    EXPECT_EQ(f.txtData_KeyPress(0, 0, '.'), 0);
    EXPECT_EQ(f.txtData_KeyPress(0, 0, 8), 8);
    // For each case: the stop box index, the text put into it, whether the value is rejected with
    // message 3921, and the text the box holds afterwards.
    const struct {
        int indice;
        const char* testo;
        bool sbagliata;
        const char* dopo;
    } casi[] = {
        {0, "45", true, "10"}, {0, "00", true, "10"}, {1, "13", true, "03"}, {1, "00", true, "03"},
        {0, "31", false, "31"}, {1, "12", false, "12"}, {2, "99", false, "99"},
    };
    // Messages and focus are reset for each case, so each check sees only that case's effect.
    for (const auto& c : casi) {
        dialoghi_->mostrati.clear();
        f.ControlloAttivo = nullptr;
        EXPECT_EQ(f.txtData_KeyPress(1, c.indice, '5'), '5');
        f.txtStopOrder(c.indice).setText(c.testo);
        // KeyUp with a digit checks the box once it holds two characters. A day of 45 or 00 and a
        // month of 13 or 00 are rejected; any two-digit year is accepted.
        f.txtData_KeyUp(1, c.indice, '0' + 5);
        EXPECT_EQ(f.txtStopOrder(c.indice).Text(), c.dopo) << c.testo;
        EXPECT_EQ(Messaggi(), c.sbagliata ? QStringList{Stringa(3921)} : QStringList{}) << c.testo;
        // A wrong value keeps the focus; a right one moves it to the next box of that date.
        EXPECT_EQ(f.ControlloAttivo, &f.txtStopOrder(c.sbagliata ? c.indice : (c.indice + 1) % 3)) << c.testo;
    }
    // One character, or a key that is no digit, does nothing.
    f.ControlloAttivo = nullptr;
    // A single character, or a KeyUp of a key that is no digit, triggers no check and moves no
    // focus.
    f.txtStartOrder(0).setText("4");
    f.txtData_KeyUp(0, 0, '4');
    f.txtData_KeyUp(0, 0, 'A');
    EXPECT_EQ(f.ControlloAttivo, nullptr);
    // Losing the focus pads the box to two digits: "4" becomes "04" and an empty box "00".
    f.txtData_LostFocus(0, 0);
    EXPECT_EQ(f.txtStartOrder(0).Text(), "04");
    f.txtStartOrder(1).setText("");
    f.txtData_LostFocus(0, 1);
    EXPECT_EQ(f.txtStartOrder(1).Text(), "00");
    // A failed open keeps the dialog; "Annulla" closes it.
    f.txtStartOrder(0).setText("12");
    f.txtStartOrder(1).setText("03");
    f.txtStopOrder(0).setText("10");
    f.txtStopOrder(1).setText("03");
    f.txtStopOrder(2).setText("25");
    dialoghi_->mostrati.clear();
    f.cmdTasti_Click(0);
    EXPECT_EQ(Messaggi(), QStringList{Stringa(3919)});
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(mdiForm().Abilitata);
    EXPECT_FALSE(StatoEsecuzione().LetturaTracceInCorso);
    // cmdTasti(1) is "Annulla", which closes the dialog and enables the main window.
    f.cmdTasti_Click(1);
    EXPECT_TRUE(mdiForm().Abilitata);
}

TEST_F(ApriStoricoTest, ExportButtonsAskForTheFileAndAlwaysClose) {
    Giorno("250310.trk");
    frmApriStorico& f = FrmApriStorico();
    const QString csv = cartella_.percorso("CSV");
    QDir().mkpath(csv);
    // The file dialog's answer and the file name expected on disk. The extension check is
    // case-sensitive, so "dati.CSV" gets ".csv" added; an empty answer writes nothing.
    const struct {
        QString risposta;
        const char* scritto;
    } casi[] = {
        {csv + "/dati.csv", "dati.csv"},
        {csv + "/dati.CSV", "dati.CSV.csv"},
        {"", nullptr},
    };
    for (const auto& c : casi) {
        dialoghi_->mostrati.clear();
        dialoghi_->risposte = QStringList{c.risposta.isEmpty() ? QStringLiteral("") : c.risposta};
        f.Show();
        // The export closes the dialog and enables the main window whether or not a file was
        // chosen.
        f.cmdTasti_Click(4);
        EXPECT_FALSE(f.Visible());
        EXPECT_TRUE(mdiForm().Abilitata);
        ASSERT_FALSE(dialoghi_->mostrati.isEmpty());
        // The first dialog is the file chooser, offering string 3954 with ".csv" as the name.
        EXPECT_EQ(dialoghi_->mostrati[0].tipo, "File");
        EXPECT_EQ(dialoghi_->mostrati[0].testo, Stringa(3954) + ".csv");
        if (c.scritto) {
            EXPECT_TRUE(QFileInfo::exists(csv + "/" + c.scritto)) << c.scritto;
            // After a write, the chosen folder is stored as the last export folder.
            EXPECT_EQ(LeggiIni("Form FRMFORMATOEXP", "LastDir", "C:\\"), csv);
        }
    }
    // A folder that does not exist: the failure box with the file's name.
    dialoghi_->mostrati.clear();
    dialoghi_->risposte = QStringList{cartella_.percorso("manca/x.csv")};
    f.Show();
    // With nothing selected the other export button has no data to write.
    f.cmdTasti_Click(5);  // nothing selected: an empty selection has no data
    f.Show();
    dialoghi_->mostrati.clear();
    dialoghi_->risposte = QStringList{cartella_.percorso("manca/x.csv")};
    f.cmdTasti_Click(4);
    // The file chooser comes first, then the failure box for the folder that does not exist.
    ASSERT_EQ(dialoghi_->mostrati.size(), 2);
    EXPECT_EQ(dialoghi_->mostrati[1].testo, Stringa(737) + " " + cartella_.percorso("manca/x.csv"));
    // The style bits kept by the 0xF0 mask must equal Msg::Critico.
    EXPECT_EQ(dialoghi_->mostrati[1].stile & 0xF0, Msg::Critico);
    EXPECT_FALSE(StatoEsecuzione().LetturaTracceInCorso);
    EXPECT_FALSE(f.Visible());
}

TEST_F(ApriStoricoTest, OpenOrderDialogListsByPhaseAndOpensTheOrder) {
    // Empty order files and a non-.cms file; x.txt is never listed.
    for (const char* n : {"A.cms", "7_B.cms", "7_R.cms", "x.txt"}) cartella_.scrivi(QString("Orders/") + n, "");
    cartella_.scrivi("Orders/buona.cms", "[DATI PRINCIPALI]\r\nInizio commessa=10/03/25 08:00:00\r\n"
                                         "Fine commessa=10/03/25 09:00:00\r\n");
    Giorno("250310.trk");
    int mostrata = 0;
    frmApriCommessa& f = FrmApriCommessa();
    // Counts the showings of the history page, which only a successful open triggers.
    f.MostraPaginaStorico = [&mostrata] { ++mostrata; };
    f.Show();
    EXPECT_FALSE(mdiForm().Abilitata);
    // Option 0 lists every .cms file sorted by name, so the names starting with digits come first.
    EXPECT_EQ(f.filOrders.Voci(), (std::vector<QString>{"7_B.cms", "7_R.cms", "A.cms", "buona.cms"}));
    // Choosing an option clears the others; options 1 and 2 keep only the _B and _R orders.
    f.Opt_ArchivioComm(1).setValue(1);
    EXPECT_EQ(f.Opt_ArchivioComm(0).Value(), 0);
    EXPECT_EQ(f.filOrders.Voci(), (std::vector<QString>{"7_B.cms"}));
    f.Opt_ArchivioComm(2).setValue(1);
    EXPECT_EQ(f.filOrders.Voci(), (std::vector<QString>{"7_R.cms"}));
    f.Opt_ArchivioComm(0).setValue(1);
    // No selection.
    f.Cmd_Apri_Click();
    EXPECT_EQ(Messaggi(), QStringList{Stringa(726)});
    // A failed open stays; a good one hides the dialog and shows the page.
    dialoghi_->mostrati.clear();
    // Index 2 is the empty A.cms, which fails with one message and leaves the dialog open.
    f.filOrders.setListIndex(2);
    f.Cmd_Apri_Click();
    EXPECT_EQ(Messaggi().size(), 1);
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(mdiForm().Abilitata);
    EXPECT_EQ(mostrata, 0);
    // buona.cms has start and end times, so it opens, hides the dialog and shows the page once.
    f.filOrders.setListIndex(3);
    f.Cmd_Apri_Click();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(mdiForm().Abilitata);
    EXPECT_EQ(mostrata, 1);
    EXPECT_FALSE(StatoEsecuzione().LetturaTracceInCorso);
    // Shown again it keeps its option and list; "Annulla" enables the main window.
    f.Show();
    f.Form_Activate();
    EXPECT_FALSE(mdiForm().Abilitata);
    f.QueryUnload();
    EXPECT_TRUE(mdiForm().Abilitata);
    // The window system's activation of the box, come late (a loaded
    // machine) after the box was closed, leaves the main window enabled.
    f.Form_Activate();
    EXPECT_TRUE(mdiForm().Abilitata) << "the main window disabled with no box shown";
}

TEST(FiltroEventi, CodesAndLinesOfTheCategoriesAndUnits) {
    // Thirteen unit slots, of which only the first four are set; with these units the codes come
    // only from 2 and 93, and the 0 and the 5 after it add none.
    const std::array<int16_t, 13> unita{2, 93, 0, 5};
    const std::array<int16_t, 13> nessuna{};
    // Lines are matched by their leading code; "10200" and "1000" are short lines with no text.
    const std::vector<QString> righe{"100012 - a", "100213 - b", "102009 - c", "193109 - d", "105009 - e",
                                     "102008 - f", "10200",      "102211 - g", "1000",       "102000 - h"};
    const struct {
        std::array<int16_t, 7> filtro;
        const std::array<int16_t, 13>* strumenti;
        std::vector<QString> passano;
    } casi[] = {
        {{0, 0, 0, 0, 0, 0, 0}, &unita, {}},
        {{1, 0, 0, 0, 0, 0, 0}, &unita, {"100012 - a", "1000"}},
        {{2, 2, 2, 2, 2, 2, 2}, &unita, {}},
        {{0, 0, 0, 0, 0, 1, 0}, &unita, {"102009 - c", "193109 - d"}},
        {{1, 1, 1, 1, 1, 1, 1}, &nessuna, {"100012 - a", "1000"}},
        {{0, 1, 0, 1, 0, 0, 1}, &unita, {"102211 - g", "102000 - h"}},
    };
    // Only a filter value of 1 enables a category, so all 2s pass nothing. With no units, category
    // 0's code "1000" still passes "100012 - a" and "1000".
    for (const auto& c : casi) {
        const auto codici = CodiciFiltroEventi(c.filtro, *c.strumenti);
        std::vector<QString> passano;
        for (const QString& r : righe)
            if (RigaNelFiltro(r, codici)) passano.push_back(r);
        EXPECT_EQ(passano, c.passano);
    }
    // Order: category, then unit, then code.
    EXPECT_EQ(CodiciFiltroEventi({1, 0, 0, 0, 0, 1, 1}, unita),
              (std::vector<QString>{"1000", "102009", "102109", "193009", "193109", "102211", "102212", "102213",
                                    "193211", "193212", "193213"}));
    std::array<int16_t, 13> dodici{};
    for (int i = 0; i < 12; ++i) dodici[static_cast<size_t>(i)] = static_cast<int16_t>(i + 1);
    // Every category enabled with the twelve units 1 to 12 gives 217 codes.
    EXPECT_EQ(CodiciFiltroEventi({1, 1, 1, 1, 1, 1, 1}, dodici).size(), 217u);
}

TEST_F(ApriStoricoTest, EventFilterStoresEachBoxAsItStands) {
    frmOpzTrend& o = FrmOpzTrend();
    o.Carica();
    // Box 0 on, box 2 set to 2, the rest off.
    const int valori[7] = {1, 0, 2, 0, 0, 0, 0};
    for (int i = 0; i < 7; ++i) o.chkFiltroEventi(i).setValue(valori[i]);
    Storico& s = storico();
    s.lstEventi(0).Clear();
    for (const char* r : {"101009 - x", "100001 - y", "101002 - z"}) s.lstEventi(0).AddItem(r);
    // With -1 the filter is read from the boxes: each box is stored as it stands, both in
    // FiltroEventi and in the ini, and only "100001 - y" passes the code "1000".
    FiltraEventi(-1);
    EXPECT_EQ(FiltroEventi()[2], 2);
    EXPECT_EQ(LeggiIni("Form STORICO", "FiltroEventi2", ""), "2");
    EXPECT_EQ(LeggiIni("Form STORICO", "FiltroEventi0", ""), "1");
    EXPECT_EQ(s.lstEventi(1).Voci(), (std::vector<QString>{"100001 - y"}));
    EXPECT_EQ(s.ListaFiltri.Voci(), (std::vector<QString>{"1000"}));
    // With 0 the held categories, not the boxes.
    o.chkFiltroEventi(0).setValue(0);
    // With 0 the categories already held are used, so clearing box 0 changes neither the filtered
    // list nor the stored "1".
    FiltraEventi(0);
    EXPECT_EQ(s.lstEventi(1).ListCount(), 1);
    EXPECT_EQ(LeggiIni("Form STORICO", "FiltroEventi0", ""), "1");
}

}  // namespace
}  // namespace apri_storico_test
