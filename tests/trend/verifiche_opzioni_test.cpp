// The input rules of the chart options dialog's boxes, under the Italian
// number format (decimal comma) unless a case says otherwise.
#include <gtest/gtest.h>

#include "platform/stringhe.h"
#include "trend/verifiche_opzioni.h"

namespace verifiche_opzioni_test {
namespace {

TEST(VerificheOpzioni, EachBoxTakesOnlyItsCharactersTypedOrPasted) {
    const struct {
        CasellaOpzioni casella;
        const char* testo;
        char separatore;
        const char* atteso;
    } casi[] = {
        {CasellaOpzioni::Divisioni, "0123456789", ',', "012345"},
        {CasellaOpzioni::Divisioni, "a-3 ", ',', "3"},
        {CasellaOpzioni::Spessore, "01234", ',', "123"},
        {CasellaOpzioni::Intervallo, "1a2-3.4", ',', "1234"},
        {CasellaOpzioni::Limite, "-12.5", ',', "-12,5"},      // "." typed as the separator
        {CasellaOpzioni::Limite, "1,5e3 x", ',', "1,53"},
        {CasellaOpzioni::Limite, "1,5", '.', "15"},           // a comma is not the separator here
        {CasellaOpzioni::Limite, "1.5-", '.', "1.5-"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(FiltraCaratteri(c.casella, c.testo, QChar(c.separatore)), c.atteso) << c.testo;
}

// Enter moves on only from the interval and limit boxes; the width box, one
// digit always selected, takes no Backspace.
TEST(VerificheOpzioni, EnterAndBackspaceByBox) {
    const struct {
        CasellaOpzioni casella;
        bool invio, cancella;
    } casi[] = {{CasellaOpzioni::Divisioni, false, true},
                {CasellaOpzioni::Spessore, false, false},
                {CasellaOpzioni::Intervallo, true, true},
                {CasellaOpzioni::Limite, true, true}};
    for (const auto& c : casi) {
        EXPECT_EQ(PrendeInvio(c.casella), c.invio) << static_cast<int>(c.casella);
        EXPECT_EQ(PrendeCancella(c.casella), c.cancella) << static_cast<int>(c.casella);
    }
}

TEST(VerificheOpzioni, CountBoxesGoToTheNearestBound) {
    const struct {
        const char* testo;
        const char* divisioni;
        const char* spessore;
    } casi[] = {
        {"", "", "1"},      // an emptied division box stays empty (it counts as 0)
        {"-1", "0", "1"},   {"0", "0", "1"}, {"2", "2", "2"},
        {"4", "4", "3"},    {"7", "5", "3"}, {"55", "5", "3"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(CorreggiDivisioni(c.testo), c.divisioni) << c.testo;
        EXPECT_EQ(CorreggiSpessore(c.testo), c.spessore) << c.testo;
    }
    EXPECT_EQ(ValoreConteggio(""), 0);
    EXPECT_EQ(ValoreConteggio("3"), 3);
}

TEST(VerificheOpzioni, IntervalRulesDifferOnLeavingAndOnChoosingSeconds) {
    const struct {
        const char* testo;
        const char* lasciataSecondi;
        const char* lasciataMinuti;
        const char* sceltiSecondi;
    } casi[] = {
        {"5", "10", "5", "20"}, {"0", "10", "1", "20"}, {"", "10", "1", "20"},
        {"15", "15", "15", "20"}, {"25", "25", "25", "25"}, {"75", "60", "60", "75"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(CorreggiIntervallo(c.testo, true), c.lasciataSecondi) << c.testo;
        EXPECT_EQ(CorreggiIntervallo(c.testo, false), c.lasciataMinuti) << c.testo;
        EXPECT_EQ(IntervalloPerSecondi(c.testo), c.sceltiSecondi) << c.testo;
    }
}

TEST(VerificheOpzioni, ScaleBoxesHeldWithinTheFormatAndNotCrossing) {
    const struct {
        const char* formato;
        const char* min;
        const char* max;
        const char* tipo;
        const char* minAtteso;
        const char* maxAtteso;
    } casi[] = {
        {"0.00", "0", "150", "MAX", "0", "99,99"},
        {"0.00", "-50", "10", "MIN", "-19,99", "10"},
        {"0", "500", "400", "MIN", "399", "400"},   // the box under check gives way
        {"0", "400", "300", "MAX", "400", "401"},
        {"0", "100", "100", "MIN", "100", "100"},   // equal limits are accepted
        {"0", "100", "100", "MAX", "100", "100"},
        {"0.0", "-", "50", "MIN", "0,0", "50"},     // a text that does not convert is 0
        {"0", "10", "", "MAX", "10", "11"},
        {"0.0", "-300", "20000", "MIN", "-199,9", "20000"},
    };
    for (const auto& c : casi) {
        LimitiOpzioni l{c.min, c.max, "", "", c.formato};
        VerificaScala(l, c.tipo);
        EXPECT_EQ(l.Min, c.minAtteso) << c.formato << " " << c.min << " " << c.max << " " << c.tipo;
        EXPECT_EQ(l.Max, c.maxAtteso) << c.formato << " " << c.min << " " << c.max << " " << c.tipo;
    }
}

TEST(VerificheOpzioni, ZoomBoxesStayInsideTheScale) {
    const struct {
        const char* nome;
        LimitiOpzioni prima;
        void (*azione)(LimitiOpzioni&);
        const char* minZoom;
        const char* maxZoom;
    } casi[] = {
        {"Enter in the zoom minimum below the scale", {"0", "100", "-5", "80", "0"},
         [](LimitiOpzioni& l) { VerificaZoom(l, "MIN"); }, "0", "80"},
        {"Enter in the zoom maximum above the scale", {"0", "100", "10", "150", "0"},
         [](LimitiOpzioni& l) { VerificaZoom(l, "MAX"); }, "10", "100"},
        {"Enter in the zoom maximum below the zoom minimum", {"0", "100", "40", "30", "0"},
         [](LimitiOpzioni& l) { VerificaZoom(l, "MAX"); }, "40", "41"},
        {"Enter in the zoom minimum writes it with the format", {"0,0", "100,0", "12,34", "80,0", "0.0"},
         [](LimitiOpzioni& l) { VerificaZoom(l, "MIN"); }, "12,3", "80,0"},
        // The scale minimum was raised above the whole zoom range: both zoom
        // limits come back to it, the minimum not above the maximum.
        {"Enter in the zoom maximum below the scale minimum", {"50", "100", "10", "20", "0"},
         [](LimitiOpzioni& l) { VerificaZoom(l, "MAX"); }, "50", "50"},
        {"leaving the zoom minimum below the scale", {"0,0", "100,0", "-5", "80,0", "0.0"},
         [](LimitiOpzioni& l) { LasciaZoom(l, "MIN"); }, "0,0", "80,0"},
        // Left with the mouse, a zoom value inside the scale is not rewritten.
        {"leaving a zoom value inside the scale", {"0", "100", "12,345", "80", "0"},
         [](LimitiOpzioni& l) { LasciaZoom(l, "MIN"); }, "12,345", "80"},
        {"leaving a zoom maximum that does not convert", {"0", "100", "10", "-", "0"},
         [](LimitiOpzioni& l) { LasciaZoom(l, "MAX"); }, "10", "100"},
    };
    for (const auto& c : casi) {
        LimitiOpzioni l = c.prima;
        c.azione(l);
        EXPECT_EQ(l.MinZoom, c.minZoom) << c.nome;
        EXPECT_EQ(l.MaxZoom, c.maxZoom) << c.nome;
    }
}

// A coarser or finer format rewrites the four boxes and brings them within its bounds.
TEST(VerificheOpzioni, FormatChangeRewritesTheFourLimits) {
    LimitiOpzioni l{"0", "1200", "0", "1200", "0"};
    CambiaFormatoLimiti(l, "0.0");
    EXPECT_EQ(l.Min, "0,0");
    EXPECT_EQ(l.Max, "999,9");
    EXPECT_EQ(l.MinZoom, "0,0");
    EXPECT_EQ(l.MaxZoom, "999,9");
    CambiaFormatoLimiti(l, "0");
    EXPECT_EQ(l.Max, "1000");
    EXPECT_EQ(l.MaxZoom, "1000");
    CambiaFormatoLimiti(l, "0.000");
    EXPECT_EQ(l.Min, "0,000");
    EXPECT_EQ(l.Max, "9,999");
    EXPECT_EQ(l.MaxZoom, "9,999");
}

// Before a save every box converts and the zoom range lies within the scale.
TEST(VerificheOpzioni, LimitsToStoreAlwaysConvertAndAgree) {
    const struct {
        LimitiOpzioni prima;
        LimitiOpzioni attesi;
    } casi[] = {
        {{"-", "", "", "-", "0"}, {"0", "0", "0", "0", "0"}},
        {{"0", "100", "80", "20", "0"}, {"0", "100", "20", "20", "0"}},
        {{"50", "100", "10", "20", "0"}, {"50", "100", "50", "50", "0"}},
        {{"0,5", "10", "0,7", "9", "0.0"}, {"0,5", "10,0", "0,7", "9", "0.0"}},
    };
    for (const auto& c : casi) {
        LimitiOpzioni l = c.prima;
        VerificaLimitiDaSalvare(l);
        EXPECT_EQ(l.Min, c.attesi.Min) << c.prima.Min.toStdString();
        EXPECT_EQ(l.Max, c.attesi.Max) << c.prima.Max.toStdString();
        EXPECT_EQ(l.MinZoom, c.attesi.MinZoom) << c.prima.MinZoom.toStdString();
        EXPECT_EQ(l.MaxZoom, c.attesi.MaxZoom) << c.prima.MaxZoom.toStdString();
    }
}

TEST(VerificheOpzioni, FilterBoxesExplainTheirEvents) {
    EXPECT_EQ(SpiegazioneFiltroEventi(4), Stringa(1442));
    EXPECT_TRUE(SpiegazioneFiltroEventi(0).endsWith(", LogIn, Auto start"));
    EXPECT_TRUE(SpiegazioneFiltroEventi(7).isEmpty());
}

}  // namespace
}  // namespace verifiche_opzioni_test
