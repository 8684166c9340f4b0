// Text pasted into a box with key rules goes in as the same text typed key
// by key, in every box that has them: by Ctrl+V, Shift+Insert, the box's own
// menu, the middle button (the X selection), a drop and an input method's
// commit, each road leaves in the box and in its model member what typing the
// text leaves. A TAB, a line end or another key that moves the keyboard on
// ends a pasted text, or, in the recipe grid, carries it on into the box the
// key reaches, as typing does (where the key keeps the keyboard in its box,
// the text ends there); every line break is a line end; a format character
// typed or pasted goes through the box's rule, which keeps it or leaves it
// out. One case for
// each window: the recipe editor's set point, duration, PID group, tracking
// group, timer and parameter boxes; the login's name and password; the
// open-history date boxes; the classic order's name and date boxes; the
// two-step order's order and box-number boxes. (The chart limit boxes have
// their own test, beside the charts.)
#include <QApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../../orders/banco_commess2.h"
#include "../../trend/banco_opzioni.h"
#include "../../users/banco_utenti.h"
#include "../../views/finestre/banco_finestre.h"
#include "comune/attesa.h"
#include "comune/cartella_temp.h"
#include "comune/incolla.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "control/comandi.h"
#include "history/apri_storico.h"
#include "history/carica_storico.h"
#include "history/finestre/finestra_apri_storico.h"
#include "orders/finestre/finestra_commess2.h"
#include "orders/finestre/finestra_commessa.h"
#include "platform/dialoghi.h"
#include "recipes/finestre/finestra_programmatore.h"
#include "recipes/file_ricetta.h"
#include "recipes/frm_programmer.h"
#include "recipes/parametri_ricetta.h"
#include "settings/file_tracce.h"
#include "trend/finestre/finestra_opz_trend.h"
#include "trend/opz_trend.h"
#include "users/finestre/finestra_login.h"

namespace incolla_casella_test {
namespace {
namespace {

using namespace Qt::StringLiterals;

// A TAB and every line break: each ends a line of a pasted text where
// Enter or Tab typed would end it.
const QString STACCHI[] = {u"\t"_s, u"\r"_s, u"\n"_s, u"\r\n"_s, u"\v"_s, u"\f"_s, u"\u0085"_s, u"\u2028"_s, u"\u2029"_s};

// A text for a box: typed into it first (after emptying it); then pasted,
// or typed key by key (the same text, but where a key of it acts when typed
// rather than going in); and what the typing leaves.
struct Caso {
    std::string casella;  // the box, for the messages
    QString prima;
    QString incollato;
    QString digitato;
    QString atteso;
};

// The box made ready for a text: emptied and its first text typed, or as the
// case needs.
using Prepara = std::function<::testing::AssertionResult()>;

// Typing the case's text key by key into the prepared box leaves `atteso` in
// the box and in its model member; so does pasting it by each road.
void ConfrontaVie(QLineEdit* casella, const std::function<QString()>& modello, const Caso& c,
                  const Prepara& prepara = {}) {
    SCOPED_TRACE(c.casella + ": \"" + Visto(c.prima) + "\" and \"" + Visto(c.incollato) + "\"");
    const Prepara pronta = prepara ? prepara : [casella, &c] {
        const ::testing::AssertionResult vuota = SvuotaCasella(casella);
        if (!vuota || c.prima.isEmpty()) return vuota;
        DigitaTasti(casella, c.prima);
        return Diventa([casella] { return casella->text(); }, c.prima);
    };
    const auto testo = [casella] { return casella->text(); };
    ASSERT_TRUE(pronta());
    DigitaTasti(casella, c.digitato);
    EXPECT_TRUE(Diventa(testo, c.atteso)) << "typed";
    EXPECT_EQ(modello(), c.atteso) << "typed";
    for (const ViaIncolla via : VIE_INCOLLA) {
        ASSERT_TRUE(pronta()) << via;
        ASSERT_TRUE(Incolla(casella, via, c.incollato)) << via;
        EXPECT_TRUE(Diventa(testo, c.atteso)) << via;
        EXPECT_EQ(modello(), c.atteso) << via;
    }
}

// The recipe editor's view on the sample plant (simulated): its box showing
// a model box's text, told apart by a text of its own.
class IncollaRicetta : public BancoFinestre {
protected:
    // The sample plant started and the recipe editor opened on it, its view
    // made for the model the start built.
    FinestraProgrammatore& ApriEditore() {
        AvviaCampione(true);
        vista_ = std::make_unique<FinestraProgrammatore>();
        EseguiComando(NomiComandi().ComandoRicette);
        vista_->resize(760, 700);
        return *vista_;
    }
    void TearDown() override {
        vista_.reset();
        BancoFinestre::TearDown();
    }

    QLineEdit* Casella(QWidget* vista, Etichetta& e) {
        const QString prima = e.Text();
        e.setText("#casella");
        QLineEdit* trovata = nullptr;
        Attendi([&] {
            for (QLineEdit* t : vista->findChildren<QLineEdit*>())
                if (t->text() == "#casella") trovata = t;
            return trovata != nullptr;
        });
        e.setText(prima);
        // The box shows its own text again before another box is looked for.
        if (trovata) Attendi([trovata, &prima] { return trovata->text() == prima; });
        return trovata;
    }

    std::unique_ptr<FinestraProgrammatore> vista_;
};

TEST_F(IncollaRicetta, EveryInputBoxOfTheEditor) {
    PrimaDellAvvio = [] {
        ScriviIni("Programmatore 1", "RICETTA", "1");
        ScriviIni("Programmatore 1", "Ric_01", "Mantenimento:WRW,120,1");
    };
    FinestraProgrammatore& vista = ApriEditore();
    frmProgrammer& ed = FrmProgrammer();
    ASSERT_TRUE(MostraAttiva(&vista));
    // A new recipe of plant 1, of three segments.
    dialoghi->risposte.clear();
    MenuNuovaR_Click(1);
    ed.Cmb_Spezzate.setListIndex(2);
    // Row 1 a segment with its set point: its duration takes a time.
    ed.txtSP(1).setText("1200");
    ed.txtSP_LostFocus(1);
    // A timer event switched on.
    int timer = -1;
    for (int k = 0; k < NUMERO_EVENTI && timer < 0; ++k)
        if (ed.TipoEvento[k] == 2) timer = k;
    ASSERT_GE(timer, 0) << "the sample plant's programmer has no timer event";
    ed.Chk_EnEV(timer).setValue(1);
    // The programmer's last parameter shown: Enter keeps the keyboard there.
    int parametro = -1;
    for (int i = 0; i < MAX_PARAMETRI_PROGRAMMATORE; ++i)
        if (pannelliRicetta().Txt_ValAltriP(i).Visible) parametro = i;
    ASSERT_GE(parametro, 0) << "the sample plant's programmer shows no parameter";

    struct Riquadro {
        Etichetta& modello;
        int scheda;
        std::vector<Caso> casi;
    };
    const Riquadro riquadri[] = {
        {ed.txtSP(0), 3, {{"set point", "", "1e39", "1e39", "139"}, {"set point", "", "12345678", "12345678", "12345"},
                          {"set point", "", "abc", "abc", ""},
                          // Format characters: a soft hyphen, a zero-width space.
                          {"set point", "", u"1\u00AD2"_s, u"1\u00AD2"_s, "12"},
                          {"set point", "", u"1\u200B2"_s, u"1\u200B2"_s, "12"}}},
        {ed.txtTime(1), 3, {{"duration", "", ":5", ":5", "00:5"}, {"duration", "", "1234", "1234", "12"}}},
        {ed.txtPID(0), 3, {{"PID group", "", "7a3", "7a3", "3"}}},
        {ed.txtTrkg(0), 3, {{"tracking group", "", "x123", "x123", "12"}}},
        // The last row's Enter keeps the keyboard in its box: a pasted text
        // ends at its line end there.
        {ed.txtTrkg(2), 3, {{"last row's tracking group", "", "5\r6", "5\r", "5"},
                            {"last row's tracking group", "", "5\r\n6", "5\r", "5"},
                            {"last row's tracking group", "", u"5\u20286"_s, "5\r", "5"}}},
        {ed.Txt_EvTimer1(timer), 1, {{"timer", "", "5:3", "5:3", "05:3"}}},
        {pannelliRicetta().Txt_ValAltriP(0), 4, {{"parameter", "", "1e3-9.5", "1e3-9.5", "139.5"}}},
        {pannelliRicetta().Txt_ValAltriP(parametro), 4,
         {{"last parameter", "", "1,5\r2", "1,5\r", "1,5"}, {"last parameter", "", "1,5\v2", "1,5\r", "1,5"}}},
    };
    for (const Riquadro& r : riquadri) {
        ed.SSTab1.setTab(r.scheda);
        QLineEdit* casella = Casella(&vista, r.modello);
        ASSERT_NE(casella, nullptr) << r.casi.front().casella;
        ASSERT_TRUE(Attendi([casella] { return casella->isVisible() && casella->isEnabled(); }))
            << r.casi.front().casella << " cannot be typed into";
        for (const Caso& c : r.casi) ConfrontaVie(casella, [&r] { return r.modello.Text(); }, c);
    }
}

// A spreadsheet's rows pasted into a set point of the segment grid, their
// cells parted by TABs and each row ended by a line end (CR LF, or LF alone):
// typed key by key, Tab and Enter move the keyboard on through the grid and
// each cell goes into the box they reach. A paste, by every road, leaves the
// grid's boxes and the box that has the keyboard as typing the same text
// does. A TAB that would take the keyboard out of the input boxes (to the
// row's first event box) ends the text there, and so does a line end where
// Enter keeps the keyboard in its box (the last row's tracking box). Every
// line break of the text is a line end.
TEST_F(IncollaRicetta, SpreadsheetRowsGoOnThroughTheGridAsTyped) {
    FinestraProgrammatore& vista = ApriEditore();
    frmProgrammer& ed = FrmProgrammer();
    ASSERT_TRUE(MostraAttiva(&vista));
    // A new recipe of plant 1, of three segments, on the segment tab.
    const auto nuova = [this, &ed] {
        dialoghi->risposte.clear();
        MenuNuovaR_Click(1);
        ed.Cmb_Spezzate.setListIndex(2);
        ed.SSTab1.setTab(3);
    };
    nuova();
    struct Riquadro {
        std::string nome;
        Etichetta* modello;
        QLineEdit* casella;
    };
    std::vector<Riquadro> griglia;
    for (int r = 0; r < 3; ++r) {
        const std::pair<const char*, Etichetta*> colonne[] = {
            {"set point", &ed.txtSP(r)}, {"duration", &ed.txtTime(r)}, {"PID", &ed.txtPID(r)}, {"tracking", &ed.txtTrkg(r)}};
        for (const auto& [nome, modello] : colonne) {
            QLineEdit* casella = Casella(&vista, *modello);
            ASSERT_NE(casella, nullptr) << nome << " " << r + 1;
            griglia.push_back({std::string(nome) + " " + std::to_string(r + 1), modello, casella});
        }
    }
    // The grid's texts and the box that has the keyboard, as the boxes show
    // them or as the editor holds them.
    const auto stato = [&griglia, &ed](bool mostrato) {
        std::string s;
        std::string fuoco = "none of the grid's boxes";
        for (const Riquadro& r : griglia) {
            s += r.nome + " \"" + Visto(mostrato ? r.casella->text() : r.modello->Text()) + "\", ";
            if (mostrato ? QApplication::focusWidget() == r.casella : ed.Fuoco == r.modello) fuoco = r.nome;
        }
        return s + "the keyboard in " + fuoco;
    };
    QLineEdit* primo = griglia.front().casella;
    const auto pronta = [&] {
        nuova();
        return SvuotaCasella(primo);
    };
    struct Testi {
        QString incollato, digitato;
    };
    const Testi casi[] = {
        {"860\t02:00\t1\t1\r\n", "860\t02:00\t1\t1\r"},
        {"860\t02:00\t1\t1\n", "860\t02:00\t1\t1\r"},
        {"860\t02:00\t1\t1\r\n870\t01:30\t2\t3\r\n", "860\t02:00\t1\t1\r870\t01:30\t2\t3\r"},
        {"860\t02:00\t1\t1\t0\t1", "860\t02:00\t1\t1"},
        {"860\t\t\t7\r", "860\t\t\t7\r"},
        // Every line break is a line end, Enter: from the set point on to the duration.
        {"860\v02", "860\r02"},
        {"860\f02", "860\r02"},
        {u"860\u008502"_s, "860\r02"},
        {u"860\u202802"_s, "860\r02"},
        {u"860\u202902"_s, "860\r02"},
        // Four rows into three segments: the last row's Enter keeps the
        // keyboard in its tracking box, and the text ends there.
        {"860\t02:00\t1\t1\r\n870\t01:30\t2\t3\r\n880\t01:00\t1\t5\r\n890\t00:30\t1\t8\r\n",
         "860\t02:00\t1\t1\r870\t01:30\t2\t3\r880\t01:00\t1\t5\r"},
    };
    for (const Testi& c : casi) {
        SCOPED_TRACE("\"" + Visto(c.incollato) + "\"");
        ASSERT_TRUE(pronta());
        DigitaTasti(primo, c.digitato);
        // What typing leaves, once the boxes show what the editor holds.
        ASSERT_TRUE(Attendi([&stato] { return stato(true) == stato(false); })) << stato(true) << "\n" << stato(false);
        const std::string digitato = stato(false);
        for (const ViaIncolla via : VIE_INCOLLA) {
            ASSERT_TRUE(pronta()) << via;
            ASSERT_TRUE(Incolla(primo, via, c.incollato)) << via;
            EXPECT_TRUE(Diventa([&stato] { return stato(true); }, digitato)) << via;
            EXPECT_EQ(stato(false), digitato) << via;
        }
    }
}

// "$" acts in the login's boxes, typed: in the name it moves on to the
// password, in the password it logs in; pasted, it ends the text, as a TAB and
// a line end do, so that what follows never joins what came before.
class IncollaLogin : public BancoUtenti {};

TEST_F(IncollaLogin, NameAndPassword) {
    FinestraLogin vista;
    Attiva(0);
    ASSERT_TRUE(MostraAttiva(&vista));
    frmLogin& f = FrmLogin();
    // Typed into the name, TAB and "$" move on to the password, which takes
    // what follows; in the password "$" and Enter log in, so that what
    // follows them is typed nowhere (and is not typed here).
    const std::pair<Etichetta*, Caso> casi[] = {
        {&f.txtUserName, {"name", "", "ab$", "ab$", "ab"}},
        {&f.txtUserName, {"name", "", "Anna 1", "Anna 1", "Anna 1"}},
        {&f.txtUserName, {"name", "", "a$b", "a$b", "a"}},
        {&f.txtUserName, {"name", "", "ab\tcd", "ab\tcd", "ab"}},
        {&f.txtUserName, {"name", "", "ab\r\ncd", "ab\rcd", "ab"}},
        // The name's rule keeps a format character, as it keeps a letter.
        {&f.txtUserName, {"name", "", u"An\u200Bna"_s, u"An\u200Bna"_s, u"An\u200Bna"_s}},
        {&f.txtPassword, {"password", "", "p$w", "p", "p"}},
        {&f.txtPassword, {"password", "", "p\nw", "p", "p"}},
    };
    for (const auto& [modello, c] : casi)
        ConfrontaVie(vista.Casella(*modello), [m = modello] { return m->Text(); }, c);
}

// An input method shows what it is composing at the caret, in the box; once
// it commits its text, that text goes in through the box's rules and the
// composition no longer shows: the caret stands where typing the same
// characters key by key leaves it.
TEST_F(IncollaLogin, ACommittedCompositionNoLongerShows) {
    FinestraLogin vista;
    Attiva(0);
    ASSERT_TRUE(MostraAttiva(&vista));
    QLineEdit* nome = vista.Casella(FrmLogin().txtUserName);
    // Where the caret shows in the box, left to right.
    const auto cursore = [nome] { return nome->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(); };
    ASSERT_TRUE(SvuotaCasella(nome));
    DigitaTasti(nome, "ab");
    ASSERT_TRUE(Diventa([nome] { return nome->text(); }, QString("ab")));
    const int digitato = cursore();

    ASSERT_TRUE(SvuotaCasella(nome));
    DigitaTasti(nome, "a");
    ASSERT_TRUE(Diventa([nome] { return nome->text(); }, QString("a")));
    const int prima = cursore();
    QInputMethodEvent composizione(QStringLiteral("ww"), {});
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &composizione);
    ASSERT_NE(cursore(), prima) << "the composition never showed at the caret";
    ASSERT_TRUE(Incolla(nome, ViaIncolla::MetodoIngresso, "b"));
    EXPECT_TRUE(Diventa([nome] { return nome->text(); }, QString("ab")));
    EXPECT_EQ(cursore(), digitato);
}

// Two digits are checked as the second is typed: a day past 31 becomes the
// first day's with "Data sbagliata".
TEST(IncollaApriStorico, DateBoxes) {
    CartellaTemp cartella;
    ImpostaDialoghi(std::make_unique<DialoghiScriptati>());
    ImpostaPercorsiProgramma();
    for (const char* n : {"250310.trk", "250311.trk"}) {
        QByteArray b = CodificaIntestazione({"A"});
        b += CodificaCampione(DataOle(QDateTime(*GiornoDelNome(n), QTime(8, 0))), {1.5f}, 1);
        cartella.scrivi(QString("Recording/") + n, b);
    }
    FinestraApriStorico vista;
    frmApriStorico& m = FrmApriStorico();
    m.Show();
    ASSERT_TRUE(MostraAttiva(&vista));
    ASSERT_TRUE(Attendi([&vista] { return vista.Casella(0, 0)->isEnabled(); }));
    // Date 0 the start, 1 the end; box 0 the day, 1 the month.
    const std::tuple<int, int, Caso> casi[] = {
        {0, 0, {"start day", "", "45", "45", "10"}},
        {0, 0, {"start day", "", "1a", "1a", "1"}},
        // Format characters: a zero-width space, a byte-order mark.
        {0, 0, {"start day", "", u"1\u200B2"_s, u"1\u200B2"_s, "12"}},
        {1, 0, {"end day", "", u"\uFEFF7"_s, u"\uFEFF7"_s, "7"}},
        {0, 1, {"start month", "1", "2", "2", "12"}},
        {1, 1, {"end month", "", "x1", "x1", "1"}},
    };
    for (const auto& [data, casella, c] : casi)
        ConfrontaVie(vista.Casella(data, casella), [&m, data, casella] { return m.Caselle(data)(casella).Text(); }, c);
    vista.close();
}

// The classic order's editor open on a new order, its start and its stop by
// "Data e ora".
class IncollaCommessa : public BancoCommesse {};

TEST_F(IncollaCommessa, NameAndDateBoxes) {
    commessa().Carica();
    FinestraCommessa vista;
    vista.resize(900, 520);
    ASSERT_TRUE(MostraAttiva(&vista));
    Commessa& c = commessa();
    c.cmdActiveOrder_Click(0);
    c.SelezionaOpzione(Commessa::Avvio, 2);
    c.SelezionaOpzione(Commessa::Chiusura, 2);
    c.Refresh();
    const std::pair<Etichetta*, Caso> casi[] = {
        {&c.txtCommessa, {"order name", "", "A/B:C?1", "A/B:C?1", "ABC1"}},
        // Format characters: a left-to-right mark, a soft hyphen.
        {&c.txtCommessa, {"order name", "", u"A\u200EB\u00AD1"_s, u"A\u200EB\u00AD1"_s, "AB1"}},
        {&c.txtStartOrder(0), {"start day", "", u"\u200B1"_s, u"\u200B1"_s, "1"}},
        {&c.txtStartOrder(0), {"start day", "", "45", "45", "09"}},
        {&c.txtStartOrder(0), {"start day", "", "1a", "1a", "1"}},
        {&c.txtStopOrder(1), {"stop month", "1", "2", "2", "12"}},
    };
    for (const auto& [modello, caso] : casi) {
        auto* casella = qobject_cast<QLineEdit*>(vista.Widget(*modello));
        ASSERT_TRUE(Attendi([casella] { return casella->isEnabled(); })) << caso.casella;
        ConfrontaVie(casella, [m = modello] { return m->Text(); }, caso);
    }
}

// The two-step order window with box numbers in use: a full box refuses a
// character even over its selection, until Backspace; in the order box a line
// end is Enter, which looks the order up when typed.
class IncollaCommess2 : public BancoCommess2 {};

TEST_F(IncollaCommess2, OrderAndBoxNumber) {
    LivelloUtente() = 30;
    FinestraCommess2 vista;
    vista.resize(1040, 600);
    c.Show();
    Prepara();
    ASSERT_TRUE(MostraAttiva(&vista));
    c.Chk_UsaCassone.setValue(1);
    auto* cassone = qobject_cast<QLineEdit*>(vista.Widget(c.txt_cassone));
    auto* ordine = qobject_cast<QLineEdit*>(vista.Widget(c.Txt_Commessa));
    ASSERT_TRUE(Attendi([&] { return cassone->isVisible() && cassone->isEnabled() && ordine->isEnabled(); }));
    const auto numero = [this] { return c.txt_cassone.Text(); };
    ConfrontaVie(cassone, numero, {"box number", "", "a-7x", "a-7x", "A7"});
    ConfrontaVie(cassone, numero, {"box number", "7", "a", "a", "7A"});
    ConfrontaVie(cassone, numero, {"box number", "", u"a\u200B7"_s, u"a\u200B7"_s, "A7"});
    ConfrontaVie(cassone, numero, {"full box number", "", "5", "5", "AB"}, [cassone] {
        const ::testing::AssertionResult vuota = SvuotaCasella(cassone);
        if (!vuota) return vuota;
        DigitaTasti(cassone, "ab");
        QTest::keyClick(FinestraDi(cassone), Qt::Key_Home);
        QTest::keyClick(FinestraDi(cassone), Qt::Key_End, Qt::ShiftModifier);
        return Diventa([cassone] { return cassone->selectedText(); }, QString("AB"));
    });
    // Enter typed looks the order up; the line end ends a pasted text.
    ConfrontaVie(ordine, [this] { return c.Txt_Commessa.Text(); }, {"order", "", "AB1\r\n2", "AB1", "AB1"});
    ConfrontaVie(ordine, [this] { return c.Txt_Commessa.Text(); }, {"order", "", "AB1\t2", "AB1", "AB1"});
}

// The chart options dialog's boxes with key rules: the axis limits, the zoom
// limits, the acquisition interval, a division box and a track's width. A
// text pasted over a box's whole text, or dropped at its end, goes in by the
// box's rule and ends at its first TAB or line break: what follows never
// joins what came before, as Tab or Enter typed moves the keyboard on.
class IncollaOpzioni : public BancoOpzioni {};

TEST_F(IncollaOpzioni, EveryBoxEndsAPasteAtATabOrALineBreak) {
    Ini("[Form TREND]\r\nTrackEnable0=1\r\n");
    CaricaTrend();
    FinestraOpzTrend vista;
    frmOpzTrend& d = Apri("Trend");
    ASSERT_TRUE(MostraAttiva(&vista));
    struct Riquadro {
        std::string nome;
        Etichetta& modello;
        int scheda;
        QString prima;       // the box's text before
        QString a, b;        // the text pasted: a, a TAB or a line break, b
        QString incollato;   // pasted over the whole text
        QString rilasciato;  // dropped at its end
    };
    const Riquadro riquadri[] = {
        {"Scala Massimo", d.txtTrackMax, 0, "1000,0", "5", "6", "5", "1000,05"},
        {"Scala Minimo", d.txtTrackMin, 0, "-10,0", "7", "5", "7", "-10,07"},
        {"Zoom Massimo", d.txtTrackMax_Zoom, 0, "100,0", "5", "6", "5", "100,05"},
        {"Zoom Minimo", d.txtTrackMin_Zoom, 0, "-1,0", "7", "5", "7", "-1,07"},
        {"acquisition interval", d.txtTempo, 0, "1", "5", "6", "5", "15"},
        {"vertical divisions", d.txtNrTic(0), 0, "", "2", "3", "2", "2"},
        {"track 1's width", d.txtTrackTick(0), 1, "1", "2", "3", "2", "2"},
    };
    for (const Riquadro& r : riquadri) {
        d.SSTab1.Tab = r.scheda;
        d.Refresh();
        QLineEdit* casella = vista.Casella(r.modello);
        ASSERT_NE(casella, nullptr) << r.nome;
        ASSERT_TRUE(Attendi([casella] { return casella->isVisible() && casella->isEnabled(); })) << r.nome;
        for (const QString& stacco : STACCHI) {
            for (const ViaIncolla via : {ViaIncolla::CtrlV, ViaIncolla::Rilascio}) {
                SCOPED_TRACE(r.nome + ": \"" + Visto(r.a + stacco + r.b) + "\" by " + ::testing::PrintToString(via));
                // The box holds its text before, all of it selected, and has the keyboard.
                r.modello.setText(r.prima);
                d.Refresh();
                ASSERT_TRUE(Diventa([casella] { return casella->text(); }, r.prima));
                ASSERT_TRUE(Attendi([casella] {
                    if (!casella->hasFocus()) QTest::mouseClick(FinestraDi(casella), Qt::LeftButton, Qt::NoModifier, MezzoInFinestra(casella));
                    else if (casella->selectedText() != casella->text()) casella->selectAll();
                    return casella->hasFocus() && casella->selectedText() == casella->text();
                }));
                ASSERT_TRUE(Incolla(casella, via, r.a + stacco + r.b));
                const QString atteso = via == ViaIncolla::Rilascio ? r.rilasciato : r.incollato;
                EXPECT_TRUE(Diventa([casella] { return casella->text(); }, atteso));
                EXPECT_EQ(r.modello.Text(), atteso);
            }
        }
    }
    d.cmdUscita_Click(2);
}

// The classic order's notes: a pasted or dropped text keeps each line break
// as a line end of the box, and the order file then stores each line under a
// key of its own; a TAB ends the text. No byte below 0x20 but the lines' own
// CR LF gets into the file.
TEST_F(IncollaCommessa, NotesKeepEveryLineBreakAsALineEnd) {
    commessa().Carica();
    FinestraCommessa vista;
    vista.resize(900, 520);
    ASSERT_TRUE(MostraAttiva(&vista));
    Commessa& c = commessa();
    auto* note = qobject_cast<QPlainTextEdit*>(vista.Widget(c.txtNote));
    ASSERT_NE(note, nullptr);
    int n = 0;
    for (const QString& stacco : STACCHI) {
        for (const ViaIncolla via : {ViaIncolla::CtrlV, ViaIncolla::Rilascio}) {
            const QString testo = "uno" + stacco + "due";
            SCOPED_TRACE("\"" + Visto(testo) + "\" by " + ::testing::PrintToString(via));
            const bool tab = stacco == u"\t"_s;
            // A new order, its notes emptied and with the keyboard.
            c.cmdActiveOrder_Click(0);
            const QString nome = "N" + QString::number(++n);
            c.txtCommessa.setText(nome);
            c.Refresh();
            ASSERT_TRUE(Attendi([note] { return !note->isReadOnly(); }));
            note->clear();
            ASSERT_TRUE(Attendi([note] {
                note->setFocus();
                return note->hasFocus();
            }));
            if (via == ViaIncolla::CtrlV) {
                QGuiApplication::clipboard()->setText(testo);
                ASSERT_TRUE(Attendi([&testo] { return QGuiApplication::clipboard()->text() == testo; }));
                QTest::keyClick(FinestraDi(note), Qt::Key_V, Qt::ControlModifier);
            } else {
                QMimeData trascinato;
                trascinato.setText(testo);
                const QPoint dove = note->viewport()->rect().center();
                const Qt::DropActions azioni = Qt::CopyAction | Qt::MoveAction;
                QDragEnterEvent entra(dove, azioni, &trascinato, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(note->viewport(), &entra);
                ASSERT_TRUE(entra.isAccepted()) << "the notes refused the drag";
                QDragMoveEvent muove(dove, azioni, &trascinato, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(note->viewport(), &muove);
                QDropEvent rilascio(QPointF(dove), azioni, &trascinato, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(note->viewport(), &rilascio);
            }
            EXPECT_TRUE(Diventa([note] { return note->toPlainText(); }, tab ? u"uno"_s : u"uno\ndue"_s));
            c.cmdCommessa_Click(0);
            const QByteArray file = LeggiOrdine(nome + ".cms");
            const QByteArray righe = tab ? "[NOTE]\r\nRw0_0=uno\r\n\r\n" : "[NOTE]\r\nRw0_0=uno\r\nRw1_0=due\r\n\r\n";
            EXPECT_TRUE(file.contains(righe)) << file.toStdString();
            for (qsizetype i = 0; i < file.size(); ++i) {
                const bool fineRiga = (file[i] == '\r' && file.mid(i, 2) == "\r\n") || (file[i] == '\n' && i > 0 && file[i - 1] == '\r');
                EXPECT_TRUE(static_cast<unsigned char>(file[i]) >= 0x20 || fineRiga) << "byte " << int(file[i]) << " at " << i;
            }
        }
    }
}

}  // namespace

}  // namespace
}  // namespace incolla_casella_test
