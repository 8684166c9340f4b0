// A text pasted into a date box, or committed into it by an input method,
// leaves what typing the same text key by key leaves: the keyboard moves on
// to the next box of the date after two digits (from the last box back to the
// first), the box's check runs on the release of the digit that completes it,
// and the key rule leaves out what is not a digit. Each case types its text
// key by key into the open-history dialog's or the classic order window's
// date, then pastes it by every road into the same date made as it was, and
// types the same keys ahead (all of them waiting while the station is busy),
// and compares what the operator sees: the boxes' texts (in the window and in
// the model), the box that has the keyboard, its selection and caret, and the
// messages shown. A message box takes the keys typed while it is shown: the
// typing ends at the first message. A digit key held down acts once, as
// typed once: the releases the keyboard repeats while it is held do nothing,
// a release the window system left unmarked as well, once a press of the same
// key with the same time follows it.
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../../orders/banco_commesse.h"
#include "comune/attesa.h"
#include "comune/cartella_temp.h"
#include "comune/incolla.h"
#include "config/inizializza.h"
#include "history/apri_storico.h"
#include "history/carica_storico.h"
#include "history/finestre/finestra_apri_storico.h"
#include "orders/finestre/finestra_commessa.h"
#include "platform/dialoghi.h"
#include "platform/stringhe.h"
#include "settings/file_tracce.h"

namespace digita_caselle_test {
namespace {

using namespace Qt::StringLiterals;

// What the operator sees of a date's boxes.
struct Stato {
    QStringList caselle;  // the texts in the window
    QStringList membri;   // the texts of the model's boxes
    int fuoco = -1;       // the box that has the keyboard, -1 none of them
    QString selezione;    // selected in that box
    int cursore = -1;     // its caret
    QStringList messaggi;
    bool operator==(const Stato&) const = default;
};

void PrintTo(const Stato& s, std::ostream* os) {
    *os << "boxes [" << s.caselle.join(' ').toStdString() << "], model [" << s.membri.join(' ').toStdString()
        << "], keyboard in box " << s.fuoco << " (selected \"" << s.selezione.toStdString() << "\", caret "
        << s.cursore << "), messages [" << s.messaggi.join(" | ").toStdString() << "]";
}

// One date of a window: its boxes, their model members, the messages shown.
struct Data {
    std::vector<QLineEdit*> caselle;
    std::vector<Etichetta*> membri;
    DialoghiScriptati* dialoghi = nullptr;

    Stato Leggi() const {
        Stato s;
        for (size_t i = 0; i < caselle.size(); ++i) {
            s.caselle << caselle[i]->text();
            s.membri << membri[i]->Text();
            if (caselle[i]->hasFocus()) {
                s.fuoco = static_cast<int>(i);
                s.selezione = caselle[i]->selectedText();
                s.cursore = caselle[i]->cursorPosition();
            }
        }
        for (const auto& m : dialoghi->mostrati) s.messaggi << m.testo;
        return s;
    }

    // The boxes hold `testi` again, box `da` has the keyboard, emptied, and no
    // message has been shown.
    ::testing::AssertionResult Prepara(const QStringList& testi, int da) {
        for (size_t i = 0; i < membri.size(); ++i) membri[i]->setText(testi[static_cast<qsizetype>(i)]);
        const bool mostrati = Attendi([this, &testi] {
            for (size_t i = 0; i < caselle.size(); ++i)
                if (caselle[i]->text() != testi[static_cast<qsizetype>(i)]) return false;
            return true;
        });
        if (!mostrati) return ::testing::AssertionFailure() << "the boxes never showed the date";
        const ::testing::AssertionResult vuota = SvuotaCasella(caselle[static_cast<size_t>(da)]);
        dialoghi->mostrati.clear();
        return vuota;
    }

    // `testo` typed key by key, the window turning its event loop between
    // keys as it does while an operator types; a message box shown takes the
    // keys that follow it. `battuti` counts the keys that went to the boxes.
    // The release of the last digit may still wait for what follows it: the
    // caller waits for the state it expects.
    void Digita(const QString& testo) {
        battuti = 0;
        for (const QChar c : testo) {
            const auto mostrati = dialoghi->mostrati.size();
            DigitaTasti(caselle.front(), QString(c));
            ++battuti;
            QCoreApplication::sendPostedEvents();
            if (dialoghi->mostrati.size() > mostrati) break;
        }
    }
    qsizetype battuti = 0;

    // `testo` typed ahead: every key waiting before the first is handled.
    void DigitaAvanti(const QString& testo) {
        DigitaInAnticipo(caselle.front(), testo);
        QCoreApplication::sendPostedEvents();
    }

    // The key of digit `cifra` held down: the keyboard repeats it, a release
    // and a press marked as repeated each time, until the key is let go.
    void TieniPremuto(char cifra) {
        QWindow* finestra = FinestraDi(caselle.front());
        const Qt::Key tasto = QTest::asciiToKey(cifra);
        const QString testo(QLatin1Char{cifra});
        QTest::simulateEvent(finestra, true, tasto, Qt::NoModifier, testo, false);
        for (int ripetizione = 0; ripetizione < 20; ++ripetizione) {
            QTest::simulateEvent(finestra, false, tasto, Qt::NoModifier, testo, true);
            QTest::simulateEvent(finestra, true, tasto, Qt::NoModifier, testo, true);
        }
        QTest::simulateEvent(finestra, false, tasto, Qt::NoModifier, testo, false);
        QCoreApplication::sendPostedEvents();
    }

    // The same, as the window system gives it on a busy machine: each repeat
    // a release and a press with the same time, the repeats in `senzaSegno`
    // (counted from 0) without the mark of a repeat; every event waiting
    // before the first is handled.
    void TieniPremutoSenzaSegno(char cifra, std::initializer_list<int> senzaSegno) {
        const Qt::Key tasto = QTest::asciiToKey(cifra);
        const QString testo(QLatin1Char{cifra});
        MettiInCoda(caselle.front(), QEvent::KeyPress, tasto, testo, TempoTasto());
        for (int ripetizione = 0; ripetizione < 20; ++ripetizione) {
            const bool segnato = std::find(senzaSegno.begin(), senzaSegno.end(), ripetizione) == senzaSegno.end();
            const quint64 tempo = TempoTasto();
            MettiInCoda(caselle.front(), QEvent::KeyRelease, tasto, testo, tempo, segnato);
            MettiInCoda(caselle.front(), QEvent::KeyPress, tasto, testo, tempo, segnato);
        }
        MettiInCoda(caselle.front(), QEvent::KeyRelease, tasto, testo, TempoTasto());
        QCoreApplication::sendPostedEvents();
    }
};

// A text for a date, typed and pasted into box `da` emptied, the date holding `prima`.
struct Caso {
    std::string nome;
    QStringList prima;
    int da;
    QString testo;
};

// Typing the case's text leaves `atteso` (the model of the case, checked
// first, as a failure there means the test's typing is wrong); the same keys
// typed ahead, and each road of pasting, leave the same.
void ConfrontaConDigitato(Data& d, const Caso& c, const Stato& atteso) {
    SCOPED_TRACE(c.nome + ": \"" + Visto(c.testo) + "\" into box " + std::to_string(c.da));
    const auto leggi = [&d] { return d.Leggi(); };
    ASSERT_TRUE(d.Prepara(c.prima, c.da));
    d.Digita(c.testo);
    ASSERT_TRUE(Diventa(leggi, atteso)) << "typed";
    const Stato& digitato = atteso;
    const QString battuti = c.testo.left(d.battuti);
    ASSERT_TRUE(d.Prepara(c.prima, c.da)) << "typed ahead";
    d.DigitaAvanti(battuti);
    EXPECT_TRUE(Diventa(leggi, digitato)) << "typed ahead: \"" << battuti.toStdString() << '"';
    for (const ViaIncolla via : VIE_INCOLLA) {
        ASSERT_TRUE(d.Prepara(c.prima, c.da)) << via;
        ASSERT_TRUE(Incolla(d.caselle[static_cast<size_t>(c.da)], via, c.testo)) << via;
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(d.Leggi(), digitato) << via;
    }
}

// The text an input method commits, as the platform's input context sends it
// once a composition ends.
void Commit(const QString& testo) {
    QInputMethodEvent composto;
    composto.setCommitString(testo);
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &composto);
}

// A composition that gives a digit goes on as the digit typed: into the day
// box emptied, "2" typed and then "5", or "5" committed by an input method
// and its key released. The keyboard moves on to the month box, and the
// release that follows the text (there, by then) is not a second release of
// a typed digit: the month holds 00, which a digit's release there refuses.
void ConfrontaCifraComposta(Data& d, const QStringList& mese00, const Stato& atteso) {
    QWindow* finestra = FinestraDi(d.caselle[0]);
    ASSERT_TRUE(d.Prepara(mese00, 0));
    d.Digita("25");
    ASSERT_TRUE(Diventa([&d] { return d.Leggi(); }, atteso)) << "typed";
    const Stato& digitato = atteso;
    ASSERT_TRUE(d.Prepara(mese00, 0));
    QTest::keyClick(finestra, '2');
    Commit(QStringLiteral("5"));
    QTest::keyRelease(finestra, Qt::Key_5);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(d.Leggi(), digitato) << "2, then 5 by an input method";
}

// The open-history dialog on two day files, 10 and 11 March 2025: both dates
// show the first day, 10/03/25, and take typing.
class DigitaCaselleStorico : public ::testing::Test {
protected:
    void SetUp() override {
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        ImpostaPercorsiProgramma();
        CaricaTestiFissi();
        for (const char* n : {"250310.trk", "250311.trk"}) {
            QByteArray b = CodificaIntestazione({"A"});
            b += CodificaCampione(DataOle(QDateTime(*GiornoDelNome(n), QTime(8, 0))), {1.5f}, 1);
            cartella_.scrivi(QString("Recording/") + n, b);
        }
        vista_ = std::make_unique<FinestraApriStorico>();
        FrmApriStorico().Show();
        ASSERT_TRUE(MostraAttiva(vista_.get()));
        ASSERT_TRUE(Attendi([this] { return vista_->Casella(0, 0)->isEnabled(); }));
    }
    void TearDown() override {
        if (vista_) vista_->close();
    }
    // Date 0 the start, 1 the end.
    Data Date(int quadro) {
        Data d;
        for (int i = 0; i < 3; ++i) {
            d.caselle.push_back(vista_->Casella(quadro, i));
            d.membri.push_back(&FrmApriStorico().Caselle(quadro)(i));
        }
        d.dialoghi = dialoghi_;
        return d;
    }
    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
    std::unique_ptr<FinestraApriStorico> vista_;
};

const QStringList PRIMO_GIORNO = {"10", "03", "25"};

TEST_F(DigitaCaselleStorico, PastedAndTypedAheadAsTyped) {
    const QString sbagliata = Stringa(3921);
    const struct {
        Caso caso;
        Stato atteso;
    } casi[] = {
        // Day, month and year in turn, then the day again with its text selected.
        {{"a whole date", PRIMO_GIORNO, 0, "010327"}, {{"01", "03", "27"}, {"01", "03", "27"}, 0, "01", 2, {}}},
        {{"a whole date", PRIMO_GIORNO, 0, "021125"}, {{"02", "11", "25"}, {"02", "11", "25"}, 0, "02", 2, {}}},
        {{"into the month", PRIMO_GIORNO, 1, "0427"}, {{"10", "04", "27"}, {"10", "04", "27"}, 0, "10", 2, {}}},
        {{"into the year", PRIMO_GIORNO, 2, "2611"}, {{"11", "03", "26"}, {"11", "03", "26"}, 1, "03", 2, {}}},
        // Past the year the keyboard goes back to the day, as many times as the digits go on.
        {{"too many digits", PRIMO_GIORNO, 0, "01032715"}, {{"15", "03", "27"}, {"15", "03", "27"}, 1, "03", 2, {}}},
        {{"a long run of digits", PRIMO_GIORNO, 0, QString("311299").repeated(12) + "0102"},
         {{"01", "02", "99"}, {"01", "02", "99"}, 2, "99", 2, {}}},
        {{"signs and letters left out", PRIMO_GIORNO, 0, "1a2/03-27 "},
         {{"12", "03", "27"}, {"12", "03", "27"}, 0, "12", 2, {}}},
        // A zero-width space, a soft hyphen, a byte-order mark.
        {{"format characters left out", PRIMO_GIORNO, 0, u"0\u200B10\u00AD3\uFEFF27"_s},
         {{"01", "03", "27"}, {"01", "03", "27"}, 0, "01", 2, {}}},
        {{"one digit", PRIMO_GIORNO, 0, "7"}, {{"7", "03", "25"}, {"7", "03", "25"}, 0, "", 1, {}}},
        // A day past 31 becomes the first day's; the message box takes what follows.
        {{"a wrong day", PRIMO_GIORNO, 0, "450327"}, {{"10", "03", "25"}, {"10", "03", "25"}, 0, "", 2, {sbagliata}}},
        {{"a wrong month", PRIMO_GIORNO, 0, "011327"}, {{"01", "03", "25"}, {"01", "03", "25"}, 1, "", 2, {sbagliata}}},
        {{"a day of 00", PRIMO_GIORNO, 0, "00"}, {{"10", "03", "25"}, {"10", "03", "25"}, 0, "", 2, {sbagliata}}},
    };
    Data inizio = Date(0);
    for (const auto& [caso, atteso] : casi) ConfrontaConDigitato(inizio, caso, atteso);
    Data fine = Date(1);
    ConfrontaConDigitato(fine, {"the end date", PRIMO_GIORNO, 0, "110325"},
                         {{"11", "03", "25"}, {"11", "03", "25"}, 0, "11", 2, {}});
}

// The text an input method commits at the end of a composition (a dead key
// and a letter or a digit) goes through the key rule as typed; the key that
// ended the composition is then released in the box.
TEST_F(DigitaCaselleStorico, InputMethodTextAsTyped) {
    Data d = Date(0);
    QLineEdit* giorno = d.caselle[0];
    QWindow* finestra = FinestraDi(giorno);
    // Backspace, then a dead acute and "a": "á", a letter, is left out.
    ASSERT_TRUE(d.Prepara(PRIMO_GIORNO, 0));
    Commit(QStringLiteral("á"));
    QTest::keyRelease(finestra, Qt::Key_A);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(d.Leggi(), (Stato{{"", "03", "25"}, {"", "03", "25"}, 0, "", 0, {}})) << "dead acute and a";

    // "2", then a dead circumflex and "5": the superscript five is no digit
    // key's character and is left out; the release of the 5 key finds one digit.
    ASSERT_TRUE(d.Prepara(PRIMO_GIORNO, 0));
    QTest::keyClick(finestra, '2');
    Commit(QStringLiteral("⁵"));
    QTest::keyRelease(finestra, Qt::Key_5);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(d.Leggi(), (Stato{{"2", "03", "25"}, {"2", "03", "25"}, 0, "", 1, {}})) << "2, dead circumflex and 5";

    ConfrontaCifraComposta(d, {"10", "00", "25"}, (Stato{{"25", "00", "25"}, {"25", "00", "25"}, 1, "00", 2, {}}));

    // After a wrong day, the first day's selected in the box: a composed
    // character left out by the key rule leaves the keyboard there, as a
    // letter typed does.
    const auto sbagliato = [&] {
        EXPECT_TRUE(d.Prepara(PRIMO_GIORNO, 0));
        d.Digita("45");
        EXPECT_TRUE(Attendi([this] { return !dialoghi_->mostrati.empty(); })) << "no message for day 45";
        dialoghi_->mostrati.clear();
        giorno->selectAll();
    };
    sbagliato();
    d.Digita("x");
    const Stato lettera = d.Leggi();
    EXPECT_EQ(lettera, (Stato{{"10", "03", "25"}, {"10", "03", "25"}, 0, "10", 2, {}})) << "typed";
    sbagliato();
    Commit(QStringLiteral("⁵"));
    QTest::keyRelease(finestra, Qt::Key_5);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(d.Leggi(), lettera) << "a wrong day, then dead circumflex and 5";
}

// The start day emptied, a digit key held down: it goes in once for each
// press the keyboard repeats, until the box is full, and the keyboard moves on
// once, at the key's own release, to the month. So it does where the window
// system leaves some repeats unmarked: before the box is full, as it fills,
// and once it is full.
TEST_F(DigitaCaselleStorico, HeldDigitKeyActsOnce) {
    Data d = Date(0);
    const auto leggi = [&d] { return d.Leggi(); };
    const Stato atteso{{"11", "03", "25"}, {"11", "03", "25"}, 1, "03", 2, {}};
    ASSERT_TRUE(d.Prepara(PRIMO_GIORNO, 0));
    d.TieniPremuto('1');
    EXPECT_TRUE(Diventa(leggi, atteso)) << "every repeat marked";
    ASSERT_TRUE(d.Prepara(PRIMO_GIORNO, 0));
    d.TieniPremutoSenzaSegno('1', {0, 1, 5, 19});
    EXPECT_TRUE(Diventa(leggi, atteso)) << "repeats 0, 1, 5 and 19 unmarked";
}

// The classic order's editor open on a new order, its start by "Data e ora":
// six boxes, the current date and time, 09/03/26 07:05:30.
class DigitaCaselleCommessa : public BancoCommesse {
protected:
    void SetUp() override {
        BancoCommesse::SetUp();
        commessa().Carica();
        vista_ = std::make_unique<FinestraCommessa>();
        vista_->resize(900, 520);
        ASSERT_TRUE(MostraAttiva(vista_.get()));
        Commessa& c = commessa();
        c.cmdActiveOrder_Click(0);
        c.SelezionaOpzione(Commessa::Avvio, 2);
        c.Refresh();
        for (int i = 0; i < 6; ++i) {
            data_.caselle.push_back(qobject_cast<QLineEdit*>(vista_->Widget(c.txtStartOrder(i))));
            data_.membri.push_back(&c.txtStartOrder(i));
        }
        data_.dialoghi = dialoghi_;
        ASSERT_TRUE(Attendi([this] { return data_.caselle[0]->isEnabled(); }));
    }
    std::unique_ptr<FinestraCommessa> vista_;
    Data data_;
};

TEST_F(DigitaCaselleCommessa, PastedAndTypedAheadAsTyped) {
    const QStringList ora = {"09", "03", "26", "07", "05", "30"};
    const QString data = Stringa(733), orario = Stringa(734);
    const struct {
        Caso caso;
        Stato atteso;
    } casi[] = {
        {{"a date", ora, 0, "010327"},
         {{"01", "03", "27", "07", "05", "30"}, {"01", "03", "27", "07", "05", "30"}, 3, "07", 2, {}}},
        {{"a date and a time", ora, 0, "0103271530"},
         {{"01", "03", "27", "15", "30", "30"}, {"01", "03", "27", "15", "30", "30"}, 5, "30", 2, {}}},
        {{"into the hours", ora, 3, "1530"},
         {{"09", "03", "26", "15", "30", "30"}, {"09", "03", "26", "15", "30", "30"}, 5, "30", 2, {}}},
        // Past the seconds the keyboard goes back to the day.
        {{"too many digits", ora, 0, "01032715304512"},
         {{"12", "03", "27", "15", "30", "45"}, {"12", "03", "27", "15", "30", "45"}, 1, "03", 2, {}}},
        {{"signs and letters left out", ora, 3, "1a5:3"},
         {{"09", "03", "26", "15", "3", "30"}, {"09", "03", "26", "15", "3", "30"}, 4, "", 1, {}}},
        {{"format characters left out", ora, 3, u"1\u200E5\u20603"_s},
         {{"09", "03", "26", "15", "3", "30"}, {"09", "03", "26", "15", "3", "30"}, 4, "", 1, {}}},
        {{"a wrong month", ora, 0, "011327"},
         {{"01", "03", "26", "07", "05", "30"}, {"01", "03", "26", "07", "05", "30"}, 1, "03", 2, {data}}},
        {{"a wrong hour", ora, 0, "0103272530"},
         {{"01", "03", "27", "23", "05", "30"}, {"01", "03", "27", "23", "05", "30"}, 3, "23", 2, {orario}}},
    };
    for (const auto& [caso, atteso] : casi) ConfrontaConDigitato(data_, caso, atteso);
}

TEST_F(DigitaCaselleCommessa, HeldDigitKeyActsOnce) {
    const QStringList ora = {"09", "03", "26", "07", "05", "30"};
    const auto leggi = [this] { return data_.Leggi(); };
    const Stato atteso{{"11", "03", "26", "07", "05", "30"}, {"11", "03", "26", "07", "05", "30"}, 1, "03", 2, {}};
    ASSERT_TRUE(data_.Prepara(ora, 0));
    data_.TieniPremuto('1');
    EXPECT_TRUE(Diventa(leggi, atteso)) << "every repeat marked";
    ASSERT_TRUE(data_.Prepara(ora, 0));
    data_.TieniPremutoSenzaSegno('1', {0, 1, 5, 19});
    EXPECT_TRUE(Diventa(leggi, atteso)) << "repeats 0, 1, 5 and 19 unmarked";
}

TEST_F(DigitaCaselleCommessa, InputMethodDigitAsTyped) {
    const QStringList mese00 = {"09", "00", "26", "07", "05", "30"};
    ConfrontaCifraComposta(data_, mese00,
                           {{"25", "00", "26", "07", "05", "30"}, {"25", "00", "26", "07", "05", "30"}, 1, "00", 2, {}});
}

}  // namespace
}  // namespace digita_caselle_test
