// An input box on a desktop of 1024 x 768 pixels, where the window manager
// draws its title: its prompt names no parameter ("New value :"), so its title
// must show whole. The box is at least as wide as the title in the title
// bar's face, bold as most window managers draw it, with room at the left for
// the bar's icon and at the right for its close button (each about as wide as
// the bar is high); never wider than the screen's free area, and wholly on it.
// Its own controls are walked for texts cut (see avvio/finestre/testi_interi.h).
#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "avvio/finestre/testi_interi.h"
#include "comune/attesa.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "platform/finestre/dialoghi_qt.h"

namespace dialoghi_qt_test {
namespace {
namespace {

struct CasoTitolo {
    std::string nome;
    QString richiesta, titolo;
};
std::ostream& operator<<(std::ostream& os, const CasoTitolo& c) { return os << c.nome; }

// The width the title needs in the title bar.
int LarghezzaTitolo(const QString& titolo) {
    QFont font = QApplication::font("QMdiSubWindowTitle");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(titolo) + 2 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

class TitoloInput : public ::testing::TestWithParam<CasoTitolo> {};

TEST_P(TitoloInput, TheBoxIsWideEnoughForItsTitleAndWithinTheScreen) {
    const CasoTitolo& c = GetParam();
    const QRect libero = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(libero.size(), QSize(1024, 768));
    QRect posto;
    QStringList reperti;
    // Measured once the box is up, then cancelled.
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [&, t] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
        t->stop();
        t->deleteLater();
        // The layouts run before the box is measured.
        Gira();
        posto = box->frameGeometry();
        Cammina(box, box->rect(), QString::fromStdString(c.nome), reperti);
        box->reject();
    });
    t->start();
    DialoghiQt d;
    EXPECT_FALSE(d.Input(c.richiesta, c.titolo, "100", false).has_value());
    ASSERT_TRUE(posto.isValid());
    EXPECT_GE(posto.width(), std::min(LarghezzaTitolo(c.titolo), libero.width()))
        << "the box is " << posto.width() << " px wide, its title needs " << LarghezzaTitolo(c.titolo);
    EXPECT_TRUE(libero.contains(posto)) << Rettangolo(posto).toStdString() << " past the screen's free area "
                                        << Rettangolo(libero).toStdString();
    EXPECT_TRUE(reperti.isEmpty()) << reperti.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Titoli, TitoloInput,
    ::testing::Values(
        CasoTitolo{"Inglese", "New value :", "Change parameter Set point - Instrument 1 (Zona 1)"},
        CasoTitolo{"Italiano", "Nuovo valore :", "Modifica parametro Set point - Strumento 1 (Zona 1)"},
        CasoTitolo{"PiuLargoDelloSchermo", "Nuovo valore :",
                   "Modifica parametro " + QString(60, 'W') + " - Strumento 1 (Zona 1)"}),
    NomiCasi());

}  // namespace

}  // namespace
}  // namespace dialoghi_qt_test
