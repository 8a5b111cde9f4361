// Typing with real keys and clicks: the focus waits where the next reading goes, a "0" gives way
// to the first digit, a slip and a locked box say so in the status bar's last panel.
#include <QPushButton>

#include "window_fixture.h"

namespace vardo::app::testing {
namespace {

using Typing = WindowTest;

std::string notice(const MainWindow& w) {
    return w.statusPanels()->panelText(3).toStdString();
}

TEST_F(Typing, TheFocusWaitsWhereTheNextReadingGoesAtStart) {
    open();
    window->showPageCommand(kDecember);
    for (const char* reading : {"50000", "50010", "50100", "50430"}) typeAndTab(reading);
    window->close();
    window.reset();
    open();  // on December, the page shown at the close
    EXPECT_EQ(focus(), edit("DecS02")) << "day 2's morning is typed: its evening comes next";
}

// However the box got the focus and wherever its caret stands, the first digit replaces "0".
TEST_F(Typing, AZeroGivesWayToTheFirstDigit) {
    open();
    const std::function<void(AlignedEdit*)> reach[] = {
        [](AlignedEdit*) {},  // Tab
        [](AlignedEdit* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, 10)); },
        [](AlignedEdit* box) { QTest::keyClick(box, Qt::Key_Home); }};
    for (int month = 0; month < 3; ++month) {
        window->showPageCommand(month);
        typeAndTab("10000");
        reach[month](window->field(morningField(month, 1)));
        QTest::keyClicks(focus(), "10010");
        EXPECT_EQ(window->field(morningField(month, 1))->text(), "10010") << month;
    }
}

// A locked box says why at the first key it refuses, until the user moves on; a slip stays in
// red until mended, the coefficients show "—" meanwhile, and typing goes on.
TEST_F(Typing, LockedBoxesAndSlipsAreToldInTheStatusBar) {
    open();
    typeFirstDay("10000", "10010", "10100");
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_Backtab);
    ASSERT_TRUE(readOnly("JanvS01"));
    QTest::keyClicks(focus(), "5");
    EXPECT_EQ(notice(*window), "Relevé verrouillé : « Corriger » pour le modifier");
    EXPECT_EQ(text("JanvS01"), "10100");
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(notice(*window), "") << "moved on";

    for (const char* reading : {"10130", "1020", ""}) typeAndTab(reading);  // day 3 left empty
    EXPECT_EQ(notice(*window),
              "2 janvier, soir : le relevé (1020) est inférieur au relevé du matin (10130)");
    EXPECT_EQ(window->statusPanels()->panelText(1), "Coefficient pro : —");
    window->button("btnCorrJanv")->click();
    edit("JanvS02")->setFocus(Qt::TabFocusReason);
    typeAndTab("10200");
    EXPECT_EQ(notice(*window), "") << "mended";

    window->showPageCommand(kDecember);
    edit("DecM15")->setFocus(Qt::TabFocusReason);  // today is 9 December 2026
    typeAndTab("10300");
    EXPECT_EQ(notice(*window), "15 décembre, matin : date à venir");
    window->menuItem("Nouvelleanne1")->trigger();
    EXPECT_EQ(notice(*window), "") << "no slip outlives the year";
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vardo::app::testing
