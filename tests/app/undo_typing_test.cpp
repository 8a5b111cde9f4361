// Undo and redo in the window: Ctrl+Z and Ctrl+Y from inside a box reach the "Edition" items,
// which step back across boxes and pages, a locked box included, and keep the store and the
// journal in step; the items are enabled only when they can act; the stored keys stay the same.
#include <QMenu>

#include "ledger/input_history.h"
#include "window_fixture.h"

namespace vardo::app::testing {
namespace {

using UndoTyping = WindowTest;

TEST_F(UndoTyping, CtrlZAndCtrlYStepThroughCommittedBoxesAcrossPages) {
    open();
    QAction* undo = window->findChild<QAction*>(QStringLiteral("AnnulerSaisie"));
    QAction* redo = window->findChild<QAction*>(QStringLiteral("RetablirSaisie"));
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(undo->text(), QString::fromUtf8("Annu&ler la saisie"));
    EXPECT_EQ(window->menuItem(Menu::Edit)->menu()->actions().value(1), redo);
    EXPECT_FALSE(undo->isEnabled());
    typeFirstDay("12500", "12510", "12560");
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_TRUE(readOnly("JanvS01"));
    window->showPageCommand(kMarch);
    edit("MarsKMIn")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(focus(), "13000");  // MarsKMIn, not left yet: the undo commits it first
    EXPECT_TRUE(undo->isEnabled());

    QTest::keyClick(focus(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text("MarsKMIn"), "0");
    QTest::keyClick(focus(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text("JanvS01"), "0") << "a locked box is undone too";
    EXPECT_FALSE(readOnly("JanvS01"));
    EXPECT_EQ(focus(), edit("JanvS01")) << "on its page";
    EXPECT_EQ(model("TotPro"), "0") << "recounted";
    EXPECT_TRUE(redo->isEnabled());
    QTest::keyClick(focus(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(text("JanvS01"), "12560");
    EXPECT_EQ(model("TotPro"), "50");
    QTest::keyClick(focus(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(text("MarsKMIn"), "13000");
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(errors.empty());

    window->close();
    const QByteArray stored = readFile("VARDO.INI");
    EXPECT_TRUE(stored.contains("JanvS01=12560\r\nJanvM02=") && stored.contains("MarsKMIn=13000\r\n"));
    EXPECT_EQ(stored.count('\n'), 1 + kFieldCount + kMenuCount) << "no key for the new items";
    const QByteArray journal = readFile("Vardo.journal");
    EXPECT_EQ(journal.count("\"JanvS01\""), 3) << journal.toStdString();
}

}  // namespace
}  // namespace vardo::app::testing
