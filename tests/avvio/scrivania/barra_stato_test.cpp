// The main window's status bar on a desktop, as the operator reads it, in
// Italian and in English, with the station's own face, the station's clock at
// the date and the time of day whose texts are the widest the panels' font
// draws: after start-up, then with the service user logged in and supervision
// running. Every panel is walked for a text cut or out of place (see avvio/finestre/testi_interi.h),
// with the main window at a size of its own and at the size of a 1024 x 768
// screen. With SUPERVISORE_FOTO naming a folder, the main window is saved there.
#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>

#include <gtest/gtest.h>

#include "avvio/finestre/banco_stazione.h"
#include "avvio/finestre/testi_interi.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "config/inizializza.h"
#include "platform/orologio.h"
#include "shell/mdi_form.h"

namespace barra_stato_test {
namespace {
namespace {

// The moment whose short date and short time, in the language's locale, are
// the widest `font` draws: of every day of a year, of every minute of a day.
QDateTime MomentoPiuLargo(const QFont& font) {
    const QLocale l;
    const QFontMetrics fm(font);
    const auto larghezza = [&](const auto& valore) { return fm.horizontalAdvance(l.toString(valore, QLocale::ShortFormat)); };
    QDate data(2025, 1, 1);
    for (QDate d = data; d.year() == 2025; d = d.addDays(1))
        if (larghezza(d) > larghezza(data)) data = d;
    QTime ora(0, 0);
    for (QTime t = ora.addSecs(60); t != QTime(0, 0); t = t.addSecs(60))
        if (larghezza(t) > larghezza(ora)) ora = t;
    return QDateTime(data, ora);
}

class TestiBarraStato : public BancoStazione, public ::testing::WithParamInterface<LinguaEFinestra> {
protected:
    QList<QLabel*> Pannelli() { return Principale().statusBar()->findChildren<QLabel*>(); }

    // The panels' findings, once they show the texts `attesi`.
    void Misura(const QString& stato, const QStringList& attesi) {
        const auto testi = [this] {
            QStringList t;
            for (const QLabel* l : Pannelli()) t << l->text();
            return t;
        };
        ASSERT_TRUE(Attendi([&] {
            for (const QString& a : attesi)
                if (!testi().contains(a)) return false;
            return true;
        })) << "the panels read " << testi().join(" | ").toStdString() << ", not all of "
            << attesi.join(" | ").toStdString();
        // The layouts run before the bar is measured and pictured.
        Gira();
        Cammina(Principale().statusBar(), Principale().statusBar()->rect(), NomeCaso(GetParam()) + " " + stato, reperti_);
        FotoPrincipale("barra-stato-" + NomeCaso(GetParam()) + "-" + stato);
    }

    QStringList reperti_;
};

TEST_P(TestiBarraStato, EveryPanelShowsItsTextWholeAtTheWidestHour) {
    const LinguaEFinestra& c = GetParam();
    LinguaDelTest(c.lingua);
    CarattereDellaStazione();
    Avvia({"No"});
    if (HasFatalFailure()) return;
    Principale().resize(c.finestra);
    ASSERT_FALSE(Pannelli().isEmpty());
    const QDateTime momento = MomentoPiuLargo(Pannelli().first()->font());
    ImpostaOrologio([momento] { return momento; });
    const QStringList dataOra{QLocale().toString(momento.date(), QLocale::ShortFormat),
                              QLocale().toString(momento.time(), QLocale::ShortFormat)};
    // No user logged in, supervision stopped.
    Misura("avvio", dataOra + QStringList{mdiForm().StatusBar.Panels(1).Text, TestiFissi().TestoSupervisoreFermo});

    // The service user logged in, supervision running.
    Accedi("Service", "Tr4ck9x", NomiComandi().ComandoUtenti);
    dialoghi_->risposte = {"No"};
    Premi(NomiComandi().ComandoStart);
    ASSERT_TRUE(AttendiUnaPassata());
    Misura("supervisione", dataOra + QStringList{mdiForm().StatusBar.Panels(1).Text, mdiForm().StatusBar.Panels(2).Text});
    EXPECT_TRUE(reperti_.isEmpty()) << reperti_.size() << " findings:\n" << reperti_.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lingue, TestiBarraStato, OgniLinguaEFinestra(), NomiCasi());

}  // namespace

}  // namespace
}  // namespace barra_stato_test
