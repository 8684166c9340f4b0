// The administration editor on a desktop, as the service user reads it, in
// Italian and in English, with the station's own face: every control of every
// tab (a programmer and an instrument chosen, the supervision frame open, a
// recipe device chosen) measured with its own font. A finding is
//   - a text wider or taller than the room its control gives it (a check box's
//     and an option's indicator, a button's frame, a list's arrow left out);
//   - a control past its parent's visible area (a frame's title row and border
//     excluded, a scrolled sheet's width past its viewport);
//   - two visible sibling texts that overlap (a control wholly under an opaque
//     sibling above it is not seen, and not counted);
//   - a caption that the editor's model gives with no widget showing it, a
//     check box without a caption, a text of the page that is nowhere shown.
// The main window is given a size of its own and the size of a 1024 x 768
// screen. With SUPERVISORE_FOTO naming a folder, the main window is saved
// there at each tab.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include "admin/finestre/finestra_amministrazione.h"
#include "admin/frm_amministrazione.h"
#include "avvio/finestre/banco_stazione.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "platform/stringhe.h"
#include "shell/mdi_form.h"

namespace {

// The text a button or a frame draws: "&&" is one "&", a single "&" marks the shortcut.
QString Disegnato(const QString& testo) {
    QString d;
    for (int i = 0; i < testo.size(); ++i) {
        if (testo[i] == u'&' && i + 1 < testo.size()) ++i;
        d += testo[i];
    }
    return d;
}

QString Nome(const QWidget* w) {
    QString testo;
    if (auto* l = qobject_cast<const QLabel*>(w)) testo = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w)) testo = Disegnato(b->text());
    else if (auto* g = qobject_cast<const QGroupBox*>(w)) testo = Disegnato(g->title());
    else if (auto* c = qobject_cast<const QComboBox*>(w)) testo = c->currentText();
    return QStringLiteral("%1 \"%2\"").arg(w->metaObject()->className(), testo);
}

QString Rettangolo(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool Contenitore(const QWidget* w) {
    return qobject_cast<const QGroupBox*>(w) || w->metaObject() == &QWidget::staticMetaObject;
}

// The part of a group box where its controls may lie: below its title, within its border.
QRect AreaCornice(const QGroupBox* g) {
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxFrame | (g->title().isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
    o.textAlignment = g->alignment();
    return g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxContents, g);
}

QRect TitoloCornice(const QGroupBox* g) {
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    o.textAlignment = g->alignment();
    return g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
}

QRect Contenuto(const QAbstractButton* b, QStyle::SubElement parte) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    return b->style()->subElementRect(parte, &o, b);
}

// The room a control gives its text (in its own coordinates) and the text's
// size in its font; a text that wraps is measured wrapped at that width.
struct Spazio {
    QString testo;
    QRect posto;
    QSize serve;
};

std::vector<Spazio> Spazi(const QWidget* w) {
    const QFontMetrics fm(w->font());
    // A caption of a button or a frame may hold line breaks and a shortcut's "&".
    const auto riga = [&fm](const QString& t) { return fm.size(Qt::TextShowMnemonic, t); };
    std::vector<Spazio> m;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || Qt::mightBeRichText(l->text())) return m;
        const QRect posto = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const QSize serve = l->wordWrap()
                                ? fm.boundingRect(QRect(0, 0, posto.width(), 100000), Qt::TextWordWrap, l->text()).size()
                                : fm.boundingRect(QRect(0, 0, 100000, 100000), 0, l->text()).size();
        m.push_back({l->text(), posto, serve});
    } else if (auto* c = qobject_cast<const QCheckBox*>(w)) {
        if (!c->text().isEmpty()) m.push_back({Disegnato(c->text()), Contenuto(c, QStyle::SE_CheckBoxContents), riga(c->text())});
    } else if (auto* r = qobject_cast<const QRadioButton*>(w)) {
        if (!r->text().isEmpty())
            m.push_back({Disegnato(r->text()), Contenuto(r, QStyle::SE_RadioButtonContents), riga(r->text())});
    } else if (auto* p = qobject_cast<const QPushButton*>(w)) {
        if (!p->text().isEmpty()) m.push_back({Disegnato(p->text()), Contenuto(p, QStyle::SE_PushButtonContents), riga(p->text())});
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        // The title within the frame's border, a few pixels in from each side.
        if (!g->title().isEmpty()) {
            const QRect t = TitoloCornice(g);
            m.push_back({Disegnato(g->title()), QRect(t.left(), t.top(), g->width() - 2 * t.left(), t.height()),
                         riga(g->title())});
        }
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        o.frame = c->hasFrame();
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        // The widest entry the user may choose, in the list's own field, whose
        // height is the list's own.
        QString larga;
        for (int i = 0; i < c->count(); ++i)
            if (fm.horizontalAdvance(c->itemText(i)) > fm.horizontalAdvance(larga)) larga = c->itemText(i);
        if (!larga.isEmpty()) m.push_back({larga, campo, QSize(fm.horizontalAdvance(larga), campo.height())});
    }
    // A box or a list no lower than its own text needs.
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QPushButton*>(w))
        if (w->height() < w->minimumSizeHint().height())
            m.push_back({QStringLiteral("its line"), w->rect(), QSize(0, w->minimumSizeHint().height())});
    return m;
}

// Where a control's text lies in its parent: a plain label's text as aligned
// in it, a check box's or option's indicator and text, the whole of any other control.
QRect Ingombro(const QWidget* w) {
    const QRect g = w->geometry();
    if (auto* l = qobject_cast<const QLabel*>(w); l && l->frameShape() == QFrame::NoFrame) {
        if (l->text().isEmpty()) return {};
        const QFontMetrics fm(l->font());
        const QRect cr = l->contentsRect();
        const QRect t = fm.boundingRect(cr, int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), l->text());
        return t.translated(g.topLeft()) & g;
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))) {
        const QFontMetrics fm(b->font());
        const QStyle::SubElement parte =
            qobject_cast<const QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        const QRect testo = Contenuto(b, parte);
        const int fine = b->text().isEmpty() ? testo.left() : testo.left() + fm.size(Qt::TextShowMnemonic, b->text()).width();
        return QRect(g.left(), g.top(), std::min(fine, g.width()), g.height());
    }
    return g;
}

bool Opaco(const QWidget* w) { return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent); }

// The findings among the children of a container whose controls may lie within `area`.
void Cammina(const QWidget* contenitore, const QRect& area, const QString& dove, QStringList& reperti) {
    std::vector<const QWidget*> figli;
    for (QObject* o : contenitore->children())
        if (auto* w = qobject_cast<const QWidget*>(o); w && !w->isWindow() && w->isVisibleTo(contenitore)) figli.push_back(w);
    // Children are stacked in the order of the list, the last one on top: a
    // control wholly under an opaque sibling above it is not seen.
    std::vector<const QWidget*> visti;
    for (size_t i = 0; i < figli.size(); ++i) {
        bool coperto = false;
        for (size_t j = i + 1; j < figli.size(); ++j)
            if (Opaco(figli[j]) && figli[j]->geometry().contains(figli[i]->geometry())) coperto = true;
        if (!coperto) visti.push_back(figli[i]);
    }
    for (const QWidget* w : visti) {
        if (!area.contains(w->geometry()))
            reperti << QStringLiteral("%1: %2 %3 past its parent's visible area %4")
                           .arg(dove, Nome(w), Rettangolo(w->geometry()), Rettangolo(area));
        for (const Spazio& m : Spazi(w))
            if (m.serve.width() > m.posto.width() || m.serve.height() > m.posto.height())
                reperti << QStringLiteral("%1: %2 text \"%3\" needs %4x%5, has %6x%7")
                               .arg(dove, Nome(w), m.testo)
                               .arg(m.serve.width())
                               .arg(m.serve.height())
                               .arg(m.posto.width())
                               .arg(m.posto.height());
        if (auto* c = qobject_cast<const QCheckBox*>(w); c && c->text().isEmpty())
            reperti << QStringLiteral("%1: a check box without a caption at %2").arg(dove, Rettangolo(w->geometry()));
    }
    for (size_t i = 0; i < visti.size(); ++i)
        for (size_t j = i + 1; j < visti.size(); ++j) {
            const QRect a = Ingombro(visti[i]), b = Ingombro(visti[j]);
            if (!a.isEmpty() && !b.isEmpty() && a.intersects(b))
                reperti << QStringLiteral("%1: %2 %3 overlaps %4 %5")
                               .arg(dove, Nome(visti[i]), Rettangolo(a), Nome(visti[j]), Rettangolo(b));
        }
    for (const QWidget* w : visti) {
        if (auto* g = qobject_cast<const QGroupBox*>(w)) Cammina(g, AreaCornice(g), dove + " > " + Nome(g), reperti);
        else if (Contenitore(w)) Cammina(w, w->rect(), dove, reperti);
        else if (auto* s = qobject_cast<const QScrollArea*>(w); s && s->widget()) {
            // A sheet scrolls up and down only: its width stays within the viewport.
            const QWidget* foglio = s->widget();
            if (foglio->x() < 0 || foglio->geometry().right() > s->viewport()->width() - 1)
                reperti << QStringLiteral("%1: a scrolled sheet %2 wider than its viewport %3")
                               .arg(dove, Rettangolo(foglio->geometry()), Rettangolo(s->viewport()->rect()));
            Cammina(foglio, foglio->rect(), dove, reperti);
        }
    }
}

// Every text shown on the page, drawn as the user reads it.
QStringList TestiMostrati(const QWidget* pagina) {
    QStringList testi;
    for (const QWidget* w : pagina->findChildren<const QWidget*>()) {
        if (!w->isVisibleTo(pagina)) continue;
        if (auto* l = qobject_cast<const QLabel*>(w)) testi << l->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w)) testi << Disegnato(b->text());
        else if (auto* g = qobject_cast<const QGroupBox*>(w)) testi << Disegnato(g->title());
    }
    return testi;
}

struct Caso {
    Lingua lingua;
    QSize finestra;  // the main window's size asked for (it keeps its least size)
};
std::ostream& operator<<(std::ostream& os, const Caso& c) {
    return os << (c.lingua == Lingua::Italiano ? "Italiano_" : "Inglese_") << c.finestra.width() << "x"
              << c.finestra.height();
}

class TestiAmministrazione : public BancoStazione, public ::testing::WithParamInterface<Caso> {
protected:

    // The editor opened by the service user from the "File" menu.
    void Apri() {
        const Caso& c = GetParam();
        LinguaDelTest(c.lingua);
        CarattereDellaStazione();
        Avvia({"No"});
        Principale().resize(c.finestra);
        Accedi("Service", "Tr4ck9x", Utenti());
        ASSERT_TRUE(Diventa([] { return static_cast<int>(LivelloUtente()); }, 50));
        QAction* voce = VoceDelMenu(mdiForm().MenuAmministrazione.Caption);
        ASSERT_NE(voce, nullptr) << "no visible menu entry for the administration";
        voce->trigger();
        ASSERT_TRUE(Attendi([this] { return Vista() && Vista()->isVisible() && Vista()->Linguette()->isVisible(); }));
    }

    // The toolbar button of the users page, in the language of the case.
    QString Utenti() const { return GetParam().lingua == Lingua::Italiano ? "Utenti" : "Users"; }

    FinestraAmministrazione* Vista() { return Principale().findChild<FinestraAmministrazione*>(); }

    // The tab pressed with the mouse.
    void Scheda(int t) {
        QTabBar* barra = Vista()->Linguette()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(t).center());
        ASSERT_TRUE(Diventa([this] { return Vista()->Linguette()->currentIndex(); }, t));
    }

    // An entry of a list picked as the user picks it.
    void Scegli(const Controllo& lista, int voce) {
        auto* c = qobject_cast<QComboBox*>(Vista()->Widget(lista));
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(Attendi([c, voce] { return c->isVisible() && c->isEnabled() && c->count() > voce; }));
        c->setCurrentIndex(voce);
        emit c->activated(voce);
    }

    void Premi(const Controllo& pulsante) {
        QWidget* b = Vista()->Widget(pulsante);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(Attendi([b] { return b->isVisible() && b->isEnabled(); }));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Waits for a control shown with a text loaded from the file.
    void Caricato(const Controllo& casella) {
        auto* t = qobject_cast<QLineEdit*>(Vista()->Widget(casella));
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(Attendi([t] { return t->isVisible() && !t->text().isEmpty(); }));
    }

    // The findings of the current tab, and the texts it must show.
    void Misura(const QString& stato, const QStringList& attesi = {}) {
        // The model's merged redraw and the layouts run before the page is measured and pictured.
        Gira();
        QTabWidget* schede = Vista()->Linguette();
        QWidget* pagina = schede->currentWidget();
        const QString dove = GetParam().lingua == Lingua::Italiano ? "it " + stato : "en " + stato;
        Cammina(pagina, pagina->rect(), dove, reperti_);
        const QStringList mostrati = TestiMostrati(pagina);
        for (const QString& t : attesi)
            if (!mostrati.contains(t)) reperti_ << QStringLiteral("%1: the text \"%2\" is not shown").arg(dove, t);
        const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
        if (!cartella.isEmpty()) {
            std::ostringstream nome;
            nome << GetParam();
            Principale().grab().save(cartella + "/amministrazione-" + QString::fromStdString(nome.str()) + "-" + stato + ".png");
        }
    }

    QStringList reperti_;
};

TEST_P(TestiAmministrazione, EveryTextIsWholeAndInItsPlace) {
    Apri();
    if (HasFatalFailure()) return;
    Frm_Amministrazione& m = frmAmministrazione();
    FinestraAmministrazione* vista = Vista();
    QTabWidget* schede = vista->Linguette();

    // The tab control whole within the page shown, and every tab's caption whole in the tab row.
    QWidget* finestra = vista;
    for (QWidget* w = schede; w != finestra; w = w->parentWidget())
        if (!w->parentWidget()->rect().contains(w->geometry()))
            reperti_ << QStringLiteral("the tab control's %1 %2 past its parent").arg(Nome(w), Rettangolo(w->geometry()));
    if (QMdiSubWindow* s = Principale().AreaPagine()->activeSubWindow();
        !s || !Principale().AreaPagine()->viewport()->rect().contains(s->geometry()))
        reperti_ << "the editor's page lies past the main window's work area";
    QTabBar* barra = schede->tabBar();
    for (int t = 0; t < barra->count(); ++t)
        if (!barra->rect().contains(barra->tabRect(t)) ||
            barra->tabRect(t).width() < barra->fontMetrics().horizontalAdvance(Disegnato(barra->tabText(t))))
            reperti_ << QStringLiteral("the tab \"%1\" is cut").arg(barra->tabText(t));

    // Every caption the model gives has its widget.
    for (int i = 0; i < m.Lab_Prog.Count(); ++i)
        if (!m.Lab_Prog(i).Caption().isEmpty() && !vista->Widget(m.Lab_Prog(i)))
            reperti_ << QStringLiteral("the caption \"%1\" of the model's label %2 has no widget")
                            .arg(m.Lab_Prog(i).Caption())
                            .arg(i);

    // The page's own fixed texts: the analytic tabs' switches and the
    // progress view's two codes; the panel columns' marks; the note's mark
    // under the line column.
    const QStringList generale{"Tab 1:", "Tab 2:", "Tab 3:", "Tab 4:", "Tab 5:", "T =", "R ="};
    const QStringList pannelliProg{QString::fromUtf8("1°"), QString::fromUtf8("2°"), QString::fromUtf8("3°"), Stringa(2216)};
    const QStringList pannelliStrum{QString::fromUtf8("1°"), QString::fromUtf8("2°"), Stringa(2216)};

    Scheda(0);
    Misura("generale", generale);

    Scheda(1);
    Scegli(m.Cmd_Numero_Prog, 1);
    Caricato(m.Txt_Prog(0));
    Misura("programmatore");
    Premi(m.cmd_VediListaPRG);
    Caricato(m.Txt_ParSup_PRG(0));
    Misura("supervisione_programmatore", pannelliProg);

    Scheda(2);
    Scegli(m.Cmd_Numero_Strum, 1);
    Caricato(m.Txt_Strum(0));
    Misura("strumento", pannelliStrum);

    Scheda(3);
    Misura("canali");

    // On the recipe page, plant 0 (the list's last entry), its first device
    // and a count of its parameters.
    Scheda(4);
    Scegli(m.Cmb_Impianto, 5);
    Scegli(m.Cmb_Strumento_Ricetta, 1);
    Scegli(m.Cmb_Parametri, 3);
    ASSERT_TRUE(Attendi([&] { return vista->Widget(m.Txt_Par_Ric(2))->isEnabled(); }));
    Misura("ricette");

    reperti_.removeDuplicates();
    EXPECT_TRUE(reperti_.isEmpty()) << reperti_.size() << " findings:\n" << reperti_.join('\n').toStdString();
}

// Ticking the remote line or the status register of a programmer puts the
// keyboard into the box it fills, each time, wherever the user moved it since.
TEST_P(TestiAmministrazione, TickingALineOfTheProgrammerPutsTheKeyboardInItsBoxEachTime) {
    Apri();
    if (HasFatalFailure()) return;
    Frm_Amministrazione& m = frmAmministrazione();
    Scheda(1);
    Scegli(m.Cmd_Numero_Prog, 1);
    Caricato(m.Txt_Prog(0));
    QWidget* altrove = Vista()->Widget(m.Txt_Prog(0));
    for (const auto& [casella, testo] : {std::pair{&m.Chk_Pgr_Remoto, &m.Txt_Prog(2)}, std::pair{&m.Chk_Pgr_Status, &m.Txt_Prog(3)}}) {
        QWidget* spunta = Vista()->Widget(*casella);
        QWidget* atteso = Vista()->Widget(*testo);
        ASSERT_TRUE(spunta && atteso);
        for (int volta = 0; volta < 2; ++volta) {
            // Off first, where it was ticked, then the user ticks it.
            if (casella->Value() != 0) QTest::mouseClick(spunta, Qt::LeftButton, {}, QPoint(6, spunta->height() / 2));
            ASSERT_TRUE(Diventa([casella] { return casella->Value(); }, 0));
            QTest::mouseClick(spunta, Qt::LeftButton, {}, QPoint(6, spunta->height() / 2));
            ASSERT_TRUE(Diventa([casella] { return casella->Value(); }, 1));
            EXPECT_TRUE(Attendi([atteso] { return QApplication::focusWidget() == atteso; }))
                << "time " << volta + 1 << ": the keyboard is in "
                << (QApplication::focusWidget() ? Nome(QApplication::focusWidget()).toStdString() : std::string("no widget"));
            // The user clicks into another box.
            QTest::mouseClick(altrove, Qt::LeftButton);
            ASSERT_TRUE(Attendi([altrove] { return QApplication::focusWidget() == altrove; }));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lingue, TestiAmministrazione,
                         ::testing::Values(Caso{Lingua::Italiano, QSize(1280, 860)}, Caso{Lingua::Inglese, QSize(1280, 860)},
                                           Caso{Lingua::Italiano, QSize(1024, 768)}, Caso{Lingua::Inglese, QSize(1024, 768)}),
                         NomiCasi());

}  // namespace
