// Text pasted into a chart's limit box goes in as the same text typed key by
// key: by Ctrl+V and Shift+Insert, from the X selection by the middle button,
// by a drop and from the box's own menu, on the real-time and on the history
// chart (they share their view code). Typed key by key, "5e1" leaves "51" in
// the highest-Y box, and Enter makes the highest Y shown 51.
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "../banco_grafico.h"
#include "comune/attesa.h"
#include "comune/cartella_temp.h"
#include "comune/incolla.h"
#include "comune/nomi_casi.h"
#include "history/storico.h"
#include "platform/finestre/grafico_trend_qt.h"
#include "trend/trend.h"

namespace caselle_limite_test {
namespace {
namespace {

struct CasoGrafico {
    std::string nome;
    bool storico;
};
std::ostream& operator<<(std::ostream& os, const CasoGrafico& c) { return os << c.nome; }

class IncollaLimite : public ::testing::TestWithParam<CasoGrafico> {
protected:
    void SetUp() override {
        FinestraGraficoProva f = ApriFinestraGrafico(cartella_, GetParam().storico);
        finestra_ = std::move(f.finestra);
        vista_ = f.vista;
        finestra_->activateWindow();
        ASSERT_TRUE(Attendi([this] { return QGuiApplication::focusWindow() == finestra_->windowHandle(); }))
            << "the chart's window never became the active window";
        casella_ = vista_->CasellaLimite(0);
    }
    GraficoTrend& Grafico() const { return GetParam().storico ? storico().grfGrafico : trend().grfGrafico; }
    QWindow* Finestra() const { return finestra_->windowHandle(); }

    // The highest-Y box opened by a click on the top end of the Y axis (the
    // pointer coming from the chart's middle), its text deleted with the keys.
    void ApriVuota() {
        QWidget* grafico = vista_->Grafico();
        const QPoint zona = grafico->mapTo(finestra_.get(), QPoint(30, 20));
        QTest::mouseMove(Finestra(), grafico->mapTo(finestra_.get(), grafico->rect().center()));
        QTest::mouseMove(Finestra(), zona);
        QTest::mouseClick(Finestra(), Qt::LeftButton, Qt::NoModifier, zona);
        ASSERT_TRUE(Attendi([this] { return casella_->isVisible() && casella_->hasFocus(); })) << "no box at the click";
        QTest::keyClick(Finestra(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Finestra(), Qt::Key_Delete);
        ASSERT_TRUE(Diventa([this] { return casella_->text(); }, QString()));
    }
    // Enter in the box: the highest Y shown.
    double Applica() {
        QTest::keyClick(Finestra(), Qt::Key_Return);
        EXPECT_TRUE(Attendi([this] { return !casella_->isVisible(); })) << "Enter left the box open";
        return Grafico().TrackYDisplayMax;
    }

    CartellaTemp cartella_;
    std::unique_ptr<QWidget> finestra_;
    VistaGrafico* vista_ = nullptr;
    QLineEdit* casella_ = nullptr;
};

TEST_P(IncollaLimite, PastedOrDroppedTextGoesInAsTypedKeyByKey) {
    // The same text typed key by key: the model of what a paste must give.
    ApriVuota();
    DigitaTasti(casella_, "5e1");
    ASSERT_TRUE(Diventa([this] { return casella_->text(); }, QString("51")));
    const double battuto = Applica();
    ASSERT_DOUBLE_EQ(battuto, 51.0);

    // Each road but the menu's (below): the keys, the X selection by the
    // middle button, a text dragged in from elsewhere, dropped, and an input
    // method's. Typed, Enter applies the box and Tab leaves it: a text ends at
    // its first line end or TAB, and what follows never joins the number.
    for (const char* incollato : {"5e1", "5e1\r\n9", "5e1\n9", "5e1\t9"}) {
        for (const ViaIncolla via : VIE_INCOLLA) {
            if (via == ViaIncolla::Menu) continue;
            SCOPED_TRACE(::testing::PrintToString(std::string(incollato)));
            Grafico().TrackYDisplayMax = 100;
            ApriVuota();
            ASSERT_TRUE(Incolla(casella_, via, incollato)) << via;
            EXPECT_TRUE(Diventa([this] { return casella_->text(); }, QString("51"))) << via;
            EXPECT_DOUBLE_EQ(Applica(), battuto) << via;
        }
    }
}

// The box's own menu (a right click) pastes the clipboard as typed key by key
// too, and opening it does not close the box.
TEST_P(IncollaLimite, TheMenusPasteGoesInAsTypedKeyByKey) {
    ApriVuota();
    ASSERT_TRUE(Incolla(casella_, ViaIncolla::Menu, "5e1"));
    EXPECT_TRUE(Diventa([this] { return casella_->text(); }, QString("51"))) << "menu paste: " << casella_->text();
    ASSERT_TRUE(Attendi([this] { return casella_->isVisible() && casella_->hasFocus(); })) << "the menu closed the box";
    EXPECT_DOUBLE_EQ(Applica(), 51.0);
}

INSTANTIATE_TEST_SUITE_P(Grafici, IncollaLimite,
                         ::testing::Values(CasoGrafico{"Trend", false}, CasoGrafico{"Storico", true}), NomiCasi());

}  // namespace

}  // namespace
}  // namespace caselle_limite_test
