// Undo and redo in the window: Ctrl+Z and Ctrl+Y from inside a box reach the "Edition" items,
// which step back across boxes and pages, a locked box included, and keep the store and the
// journal in step; the items are enabled only when they can act; the stored keys stay the same.
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <tuple>

#include "ledger/input_history.h"
#include "tools/journal_check.h"
#include "window_fixture.h"

namespace vardo::app::testing {
namespace {

using UndoTyping = WindowTest;

TEST_F(UndoTyping, CtrlZAndCtrlYStepThroughCommittedBoxesAcrossPages) {
    open();
    QAction* undo = window->findChild<QAction*>(QStringLiteral("AnnulerSaisie"));
    QAction* redo = window->findChild<QAction*>(QStringLiteral("RetablirSaisie"));
    ASSERT_TRUE(undo && redo && !undo->isEnabled());
    EXPECT_EQ(window->menuItem(Menu::Edit)->menu()->actions().back(), redo) << "after the months";
    EXPECT_EQ(QString(undo->text()).remove('&') + " / " + QString(redo->text()).remove('&'),
              QString::fromUtf8("Annuler la saisie / Rétablir la saisie"));
    typeFirstDay("12500", "12510", "12560");
    QTest::keyClick(focus(), Qt::Key_Tab);  // JanvS01 left: locked
    window->showPageCommand(kMarch);
    edit("MarsKMIn")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(focus(), "13000");  // not left yet: the undo commits it first
    using Step = std::tuple<Qt::Key, const char*, const char*, const char*>;  // box, text, TotPro
    for (const auto& [key, box, typed, totPro] :
         {Step{Qt::Key_Z, "MarsKMIn", "0", "50"}, Step{Qt::Key_Z, "JanvS01", "0", "0"},
          Step{Qt::Key_Y, "JanvS01", "12560", "50"}, Step{Qt::Key_Y, "MarsKMIn", "13000", "50"}}) {
        QTest::keyClick(focus(), key, Qt::ControlModifier);
        EXPECT_EQ(focus(), edit(box)) << "shown on its page";
        EXPECT_EQ(text(box), typed);
        EXPECT_EQ(model("TotPro"), totPro) << "recounted";
    }
    // A locked box's menu offers the window's two items, as they stand, and no undo of its own.
    ASSERT_TRUE(readOnly("JanvS01"));
    QList<QAction*> offered;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu) offered = menu->actions();
        if (menu) menu->close();
    });
    QContextMenuEvent ask(QContextMenuEvent::Keyboard, QPoint(2, 2), edit("JanvS01")->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit("JanvS01"), &ask);
    ASSERT_GE(offered.size(), 3);
    EXPECT_TRUE(offered[0] == undo && undo->isEnabled() && offered[1] == redo && !redo->isEnabled());
    window->close();
    const QByteArray stored = readFile("VARDO.INI");
    EXPECT_TRUE(stored.contains("JanvS01=12560\r\n") && stored.contains("MarsKMIn=13000\r\n"));
    EXPECT_EQ(stored.count('\n'), 1 + kFieldCount + kMenuCount) << "no key for the new items";
    EXPECT_EQ(readFile("Vardo.journal").count("\"JanvS01\""), 3) << "typed, undone, redone";
    EXPECT_TRUE(checkJournal(folder()).holds) << "and the journal verifies";
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vardo::app::testing
