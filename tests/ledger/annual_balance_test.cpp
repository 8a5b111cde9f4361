/*
 * Tests the ledger's yearly totals, its professional coefficient and the status-bar panels that
 * show that coefficient as percentages. Texts are typed with set or day, read back by field name
 * with text, and panels are read by index with form.panel. Panel 1 carries the professional share
 * and panel 2 the personal one; they keep their design texts until CoefPro changes, and a restore
 * only writes them at its end.
 */
#include "ledger_fixture.h"

namespace vardo::testing {
namespace {

// Row one: from 10000, a morning of 12000 and an evening of 13000 give 3000 in total, of which the
// day's 1000 is professional, so the panels show 33,33 % and 66,67 %. The third row's total is
// -10000, so the coefficient is -0,1, which lies outside 0 to 1, and the panels show a dash.
TEST_F(LedgerTest, CoefficientsAndTheirPercentagesInTheStatusBar) {
    struct Row {
        const char *name, *initial, *morning, *evening, *totAnnee, *coefPro, *proPanel,
            *persoPanel;
    };
    for (const Row& row : {Row{"a third, two decimals", "10000", "12000", "13000", "3000",
                               "0,333333333333333", "Coefficient pro : 33,33 %",
                               "Coefficient perso : 66,67 %"},
                           Row{"the bounds themselves", "10000", "10000", "11000", "1000", "1",
                               "Coefficient pro : 100 %", "Coefficient perso : 0 %"},
                           // Beyond the bounds no percentage: the check tells the slip.
                           Row{"final below start, negative", "20000", "9000", "10000", "-10000",
                               "-0,1", "Coefficient pro : —", "Coefficient perso : —"}}) {
        set("JanvKMIn", row.initial);
        day(kJanuary, 1, row.morning, row.evening);
        EXPECT_EQ(text("TotAnnee"), row.totAnnee) << row.name;
        EXPECT_EQ(text("CoefPro"), row.coefPro) << row.name;
        EXPECT_EQ(form.panel(1), row.proPanel) << row.name;
        EXPECT_EQ(form.panel(2), row.persoPanel) << row.name;
    }
}

TEST_F(LedgerTest, StatusPanelsKeepTheirDesignTextsUntilACoefficientChanges) {
    EXPECT_EQ(form.panel(0), "Date :");
    EXPECT_EQ(form.panel(1), "Coefficient pro :");
    EXPECT_EQ(form.panel(2), " Coefficient perso :");
    EXPECT_EQ(form.panel(3), "");
}

// With no day recorded, CoefPro stays "0" and the panels are not rewritten. One day of 23500 to
// 23600 then gives 100 professional out of 144, which is 69,44 %.
TEST_F(LedgerTest, ARecountThatLeavesTheCoefficientsLeavesThePanels) {
    set("JanvKMIn", "23456");
    ledger.leaveInitialReading(kJanuary);
    EXPECT_EQ(text("TotAnnee"), "0") << "no distance before the first recorded day";
    EXPECT_EQ(text("CoefPro"), "0");
    EXPECT_EQ(form.panel(1), "Coefficient pro :") << "as after a restart with the same year";
    EXPECT_EQ(form.panel(2), " Coefficient perso :");
    day(kJanuary, 1, "23500", "23600");
    EXPECT_EQ(form.panel(1), "Coefficient pro : 69,44 %");
}

// The coefficient writes made during a restore leave the panels alone, and endRestore writes both
// panels once. A coefficient that is not a number raises nothing at that point and keeps the
// previous percentage.
TEST_F(LedgerTest, ARestoreWritesThePanelsOnceAtItsEnd) {
    ledger.beginRestore();
    set("CoefPro", "0,8");
    set("CoefPerso", "0,2");
    EXPECT_EQ(form.panel(1), "Coefficient pro :") << "not while the year is loaded";
    ledger.endRestore();
    EXPECT_EQ(form.panel(1), "Coefficient pro : 80 %");
    EXPECT_EQ(form.panel(2), "Coefficient perso : 20 %");
    set("CoefPro", "0,5");
    EXPECT_EQ(form.panel(1), "Coefficient pro : 50 %") << "after it, each change as before";

    ledger.beginRestore();
    set("CoefPro", "n/a");
    EXPECT_NO_THROW(ledger.endRestore());
    EXPECT_EQ(form.panel(1), "Coefficient pro : 50 %") << "a coefficient that is not a number";
}

// A day of 10010 to 10100 from 10000 gives 90 professional and 10 personal out of 100. The checks
// on the carried and personal totals show that those totals were updated before the coefficient
// was recomputed.
TEST_F(LedgerTest, PropagationOrderPutsFinalAndPersonalBeforeTheRecomputation) {
    set("JanvKMIn", "10000");
    ledger.leaveInitialReading(kJanuary);
    day(kJanuary, 1, "10010", "10100");
    EXPECT_EQ(text("KmReporter"), "10100") << "FinAnnee was in place before KMProJanv changed";
    EXPECT_EQ(text("TotPerso"), "10") << "KMPersoJanv was in place too";
    EXPECT_EQ(text("CoefPro"), "0,9");
    EXPECT_EQ(text("CoefPerso"), "0,1");
}

// Only the error is reported, and the panel keeps its design text.
TEST_F(LedgerTest, UnreadableCoefficientFailsTheStatusBarOnly) {
    expectError([&] { set("CoefPro", "n/a"); },
                "'n/a' n'est pas une valeur en virgule flottante correcte");
    EXPECT_EQ(form.panel(1), "Coefficient pro :");
}

// KMProJanv already holds "0", so writing "0" again changes no text anywhere.
TEST_F(LedgerTest, WritingTheSameTextRunsNothing) {
    EXPECT_EQ(textChangesDuring([&] { set("KMProJanv", "0"); }), 0);
    EXPECT_EQ(text("TotAnnee"), "0");
}

// Each intermediate text typed into the field is copied to KMIniAvril at once, not only when the
// field is left.
TEST_F(LedgerTest, EveryKeystrokeOfTheInitialReadingReachesTheGrid) {
    const FieldId kmIn = id("AvrilKMIn");
    for (const char* typed : {"1", "12", "123"}) {
        form.setText(kmIn, typed, Origin::Typing);
        EXPECT_EQ(text("KMIniAvril"), typed);
    }
}

}  // namespace
}  // namespace vardo::testing
