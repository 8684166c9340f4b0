// The face the station picks fits the windows laid out for an 8-point face:
// every caption of every page and box of the sample, measured with the
// widget's own font, fits its control's width, at scale 1 and (in a second
// run of this program) at scale 2.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include "banco_stazione.h"
#include "config/inizializza.h"
#include "control/comandi.h"
#include "run/stato.h"
#include "users/livello.h"

namespace carattere_test {
namespace {
namespace {
QString Senza(QString testo) { return testo.remove(QLatin1Char('&')); }

// The width in pixels of a text in the 8-point face the windows were laid out
// for, from its characters' approximate widths: a caption wider than this was
// cut in the design already, and no face is asked to fit it.
int LarghezzaProgetto(const QString& testo) {
    int l = 0;
    for (const QChar c : testo) {
        if (QStringLiteral("ijl.,:;'!|").contains(c)) l += 2;
        else if (QStringLiteral("fIrt()-/ ").contains(c)) l += 4;
        else if (QStringLiteral("mw").contains(c)) l += 9;
        else if (QStringLiteral("MW").contains(c)) l += 10;
        else if (c.isUpper()) l += 7;
        else l += 6;
    }
    return l;
}

// The captions of a window's shown widgets that their control cuts: "name: text (needed > width)".
QStringList Tagliati(QWidget* finestra, const QString& dove) {
    QStringList tagliati;
    // serve: the text's width in the widget's face plus the control's own parts.
    const auto segnala = [&](QWidget* w, const QString& testo, int serve, int ha) {
        const QFontMetrics fm(w->font());
        if (serve > ha && serve - fm.horizontalAdvance(Senza(testo)) + LarghezzaProgetto(Senza(testo)) <= ha)
            tagliati << QStringLiteral("%1 %2 \"%3\": %4 > %5").arg(dove, w->objectName(), testo).arg(serve).arg(ha);
    };
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(finestra) || w->width() <= 1) continue;
        const QFontMetrics fm(w->font());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString t = l->text();
            if (t.isEmpty() || l->wordWrap() || t.contains('\n') || t.contains('\r') || Qt::mightBeRichText(t)) continue;
            segnala(l, t, fm.horizontalAdvance(Senza(t)), l->contentsRect().width() - 2 * l->margin());
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton o;
            o.initFrom(b);
            const int indicatore = b->style()->pixelMetric(QStyle::PM_IndicatorWidth, &o, b) +
                                   b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &o, b);
            if (!b->text().isEmpty()) segnala(b, b->text(), indicatore + fm.horizontalAdvance(Senza(b->text())), b->width());
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton o;
            o.initFrom(r);
            const int indicatore = r->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &o, r) +
                                   r->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &o, r);
            if (!r->text().isEmpty()) segnala(r, r->text(), indicatore + fm.horizontalAdvance(Senza(r->text())), r->width());
        } else if (auto* p = qobject_cast<QPushButton*>(w)) {
            // The text within the button's frame (two pixels each side).
            if (!p->text().isEmpty() && p->icon().isNull() && !p->text().contains('\n'))
                segnala(p, p->text(), fm.horizontalAdvance(Senza(p->text())) + 4, p->width());
        }
    }
    return tagliati;
}
}  // namespace

class Carattere : public BancoStazione {
protected:
    void SetUp() override { precedente_ = QApplication::font(); }
    void TearDown() override {
        BancoStazione::TearDown();
        QApplication::setFont(precedente_);
    }
    QFont precedente_;
};

TEST_F(Carattere, OgniDidascaliaEntraNelSuoControllo) {
    const QString famiglia = InstallaCarattere();
    ASSERT_FALSE(famiglia.isEmpty());
    Avvia({"No"});
    // The service user: every page and every frame of the pages shown.
    LivelloUtente() = 50;
    ApplicaLivelloUtente();
    const NomiComandiDati& c = NomiComandi();
    QStringList tagliati;
    for (const QString& comando : {c.ComandoUtenti, c.ComandoLotto, c.ComandoSinottico, c.ComandoAnalitico,
                                   c.ComandoProgressivo, c.ComandoRicette, c.ComandoTrend, c.ComandoStorico,
                                   c.ComandoComms, c.ComandoAllarmi, c.ComandoAmministrazione}) {
        EseguiComando(comando);
        QMdiSubWindow* attiva = nullptr;
        ASSERT_TRUE(Attendi([&] {
            for (QMdiSubWindow* s : Principale().AreaPagine()->subWindowList())
                if (s->isVisible()) attiva = s;
            return attiva != nullptr;
        })) << comando.toStdString();
        // Its layout settled before it is measured.
        Gira();
        tagliati << Tagliati(attiva, comando);
    }
    tagliati << Tagliati(&Principale(), "principale");
    EXPECT_TRUE(tagliati.isEmpty()) << famiglia.toStdString() << " at scale " << qgetenv("QT_SCALE_FACTOR").toStdString()
                                    << ":\n" << tagliati.join('\n').toStdString();
}

// The same measure in a run of this program at scale 2.
TEST(CarattereScalaDue, OgniDidascaliaEntraNelSuoControllo) {
    if (qgetenv("QT_SCALE_FACTOR") == "2") GTEST_SKIP() << "this is the run at scale 2";
    QProcess figlio;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_SCALE_FACTOR", "2");
    figlio.setProcessEnvironment(ambiente);
    figlio.setProcessChannelMode(QProcess::MergedChannels);
    figlio.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Carattere.OgniDidascaliaEntraNelSuoControllo"});
    ASSERT_TRUE(figlio.waitForFinished(120000));
    EXPECT_EQ(figlio.exitCode(), 0) << figlio.readAll().toStdString();
}

}  // namespace
}  // namespace carattere_test
