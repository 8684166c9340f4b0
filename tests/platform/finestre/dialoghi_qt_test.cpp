#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <map>

#include "platform/finestre/dialoghi_qt.h"
#include "platform/stringhe.h"

namespace dialoghi_qt_test {
namespace {
namespace {

// Runs a step on the modal dialog as soon as it is up.
template <typename W>
void QuandoAperto(std::function<void(W*)> passo) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, passo] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            passo(w);
        }
    });
    t->start();
}

// The format each label has as it is first readied to show (polished), as
// its box set it. The program's windows make every label plain at that moment
// too, once one of them is made: what a box does on its own, with or without
// them, is read before any other handler of the application sees the label.
class FormatoProprio : public QObject {
public:
    // Installed last, it sees each event first.
    FormatoProprio() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Polish)
            if (const auto* l = qobject_cast<QLabel*>(oggetto)) formati_[l] = l->textFormat();
        return false;
    }
    Qt::TextFormat Di(const QLabel* l) const {
        const auto f = formati_.find(l);
        return f == formati_.end() ? Qt::AutoText : f->second;
    }

private:
    std::map<const QLabel*, Qt::TextFormat> formati_;
};

TEST(DialoghiQt, MessaggioMostraTestoIconaEPulsanti) {
    DialoghiQt d;
    QString testo;
    QMessageBox::Icon icona{};
    bool inPrimoPiano = false;
    QuandoAperto<QMessageBox>([&](QMessageBox* box) {
        testo = box->text();
        icona = box->icon();
        inPrimoPiano = box->windowHandle()->flags() & Qt::WindowStaysOnTopHint;
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(d.Messaggio("Comunicare con gli strumenti?", Msg::SiNo | Msg::Domanda, "Titolo"), Msg::No);
    EXPECT_EQ(testo, "Comunicare con gli strumenti?");
    EXPECT_EQ(icona, QMessageBox::Question);
    EXPECT_TRUE(inPrimoPiano);
}

// A message that names what the user typed shows it as typed: its label
// draws plain text, the name's "<b>" and the message's own "< >" with it, for
// a message box as for the about box.
TEST(DialoghiQt, IlTestoDiUnMessaggioSiVedeComeScritto) {
    const QString testo = QStringLiteral("Il nome \"<b>x</b><i>y\" non deve contenere < > |.");
    const std::function<void(DialoghiQt&)> mostra[] = {
        [&testo](DialoghiQt& d) { d.Messaggio(testo, Msg::OkSolo | Msg::Esclamazione, "Titolo"); },
        [&testo](DialoghiQt& d) { d.About("Titolo", testo); },
    };
    for (const auto& m : mostra) {
        QString mostrato;
        Qt::TextFormat formato = Qt::AutoText;
        int larga = 0, serve = -1;
        FormatoProprio proprio;
        QuandoAperto<QMessageBox>([&](QMessageBox* box) {
            if (const auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                mostrato = l->text();
                formato = proprio.Di(l);
                // Drawn plain, the whole text takes its room: no tag is taken away.
                larga = l->sizeHint().width();
                serve = QFontMetrics(l->font()).horizontalAdvance(testo);
            }
            box->done(0);
        });
        DialoghiQt d;
        m(d);
        EXPECT_EQ(mostrato, testo);
        EXPECT_EQ(formato, Qt::PlainText);
        EXPECT_GE(larga, serve);
    }
}

TEST(DialoghiQt, UnaChiusuraSenzaSceltaRispondeComeIDialoghiScriptati) {
    DialoghiQt d;
    DialoghiScriptati s;
    for (int pulsanti : {Msg::OkSolo, Msg::OkAnnulla, Msg::InterrompiRiprovaIgnora, Msg::SiNoAnnulla, Msg::SiNo,
                         Msg::RiprovaAnnulla}) {
        QuandoAperto<QMessageBox>([](QMessageBox* box) { box->done(0); });
        const int risposta = d.Messaggio("Chiusa", pulsanti, "Titolo");
        EXPECT_EQ(risposta, s.Messaggio("Chiusa", pulsanti, "Titolo")) << pulsanti;
        EXPECT_EQ(risposta, RispostaChiusura(pulsanti)) << pulsanti;
    }
    EXPECT_EQ(RispostaChiusura(Msg::InterrompiRiprovaIgnora), Msg::Interrompi);
}

TEST(DialoghiQt, InputMascheratoNonMostraIlTesto) {
    DialoghiQt d;
    QLineEdit::EchoMode modo{};
    QuandoAperto<QInputDialog>([&](QInputDialog* dlg) {
        modo = dlg->textEchoMode();
        dlg->setTextValue("segreta");
        dlg->accept();
    });
    EXPECT_EQ(d.Input("Password", "Titolo", "", true).value_or("<annullato>"), "segreta");
    EXPECT_EQ(modo, QLineEdit::Password);
    QuandoAperto<QInputDialog>([](QInputDialog* dlg) { dlg->reject(); });
    EXPECT_FALSE(d.Input("Nome", "Titolo", "x", false).has_value());
}

// A prompt of several lines, parted by CR (as the station's prompts are), by
// LF or by CR LF, shows each line on a line of its own in the input box.
TEST(DialoghiQt, InputMostraOgniRigaDellaRichiestaSuUnaRigaPropria) {
    const QString valore = QStringLiteral("Valore del setpoint iniziale [\u00B0C]:");
    const QString limiti = QStringLiteral("Valori da 0 a 1200");
    const struct {
        const char* nome;
        QString richiesta;
        QStringList righe;
    } casi[] = {
        {"CR", valore + "\r" + limiti, {valore, limiti}},
        {"LF", valore + "\n" + limiti, {valore, limiti}},
        {"CR LF", valore + "\r\n" + limiti, {valore, limiti}},
        {"three lines", "Uno\rDue\r\nTre", {"Uno", "Due", "Tre"}},
        {"one line", limiti, {limiti}},
        // A unit that looks like markup is drawn as written, on its own line.
        {"markup", "Valore [<b>\u00B0C</b>]:\r" + limiti, {"Valore [<b>\u00B0C</b>]:", limiti}},
    };
    for (const auto& c : casi) {
        QStringList mostrate;
        int alta = 0, riga = 0;
        Qt::TextFormat formato = Qt::AutoText;
        FormatoProprio proprio;
        QuandoAperto<QInputDialog>([&](QInputDialog* dlg) {
            for (const QLabel* l : dlg->findChildren<QLabel*>()) {
                if (l->text().isEmpty()) continue;
                // A plain label breaks its text into lines at LF, and only there.
                mostrate = l->text().split(u'\n');
                alta = l->sizeHint().height();
                riga = l->fontMetrics().lineSpacing();
                formato = proprio.Di(l);
            }
            dlg->reject();
        });
        DialoghiQt().Input(c.richiesta, "Titolo", "", false);
        EXPECT_EQ(mostrate, c.righe) << c.nome;
        EXPECT_EQ(formato, Qt::PlainText) << c.nome;
        EXPECT_GT(alta, (c.righe.size() - 1) * riga) << c.nome << ": the label is not as tall as its lines";
        EXPECT_LT(alta, (c.righe.size() + 1) * riga) << c.nome << ": the label is taller than its lines";
    }
}

// With the Italian language the standard buttons read in Italian; back in
// English, in English.
TEST(DialoghiQt, PulsantiNellaLinguaDelSistema) {
    const struct { Lingua lingua; bool installata; const char* si; const char* annulla; } casi[] = {
        {Lingua::Italiano, true, "S\u00EC", "Annulla"},
        {Lingua::Inglese, false, "Yes", "Cancel"},
    };
    for (const auto& c : casi) {
        ImpostaLingua(c.lingua);
        EXPECT_EQ(InstallaTraduzioniQt(), c.installata);
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), QString::fromUtf8(c.si));
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), c.annulla);
    }
    ImpostaLingua(Lingua::Italiano);
    InstallaTraduzioniQt();
}

}  // namespace

TEST(DialoghiQt, IlColoreHaIlSuoTitoloEParteDalColoreMostrato) {
    DialoghiQt d;
    QString titolo;
    QColor iniziale;
    QuandoAperto<QColorDialog>([&](QColorDialog* w) {
        titolo = w->windowTitle();
        iniziale = w->currentColor();
        w->reject();
    });
    // A system colour opens on the colour the palette shows for it; cancelled: nothing.
    EXPECT_FALSE(d.Colore(0x80000005, "Selezione colori sfondo").has_value());
    EXPECT_EQ(titolo, "Selezione colori sfondo");
    EXPECT_EQ(iniziale, QApplication::palette().color(QPalette::Base));
}

}  // namespace
}  // namespace dialoghi_qt_test
