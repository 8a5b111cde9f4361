// A sync client renames its copy over the stored year while the window types: both versions stay
// on disk, the user is told without a box, and the journal's check names the conflict as such.
#include <QDir>
#include <cstdio>

#include "app/window/status_bar.h"
#include "persist/sha256.h"
#include "tests/app/window_fixture.h"
#include "tools/journal_check.h"

namespace vardo::app::testing {
namespace {

class OutsideChangeWindow : public WindowTest {};

// The test types and saves, then std::rename swaps another file in over the store, as a sync
// client does. The next save must notice that the store isn't the one it wrote.
TEST_F(OutsideChangeWindow, AStoreReplacedWhileTypingIsKeptAsideToldAndRecorded) {
    open();
    typeFirstDay("10000", "10010", "10100");
    window->saveNow();
    const QByteArray theirs = "[frmVardo]\r\nJanvKMIn=9000\r\nFevM01=777\r\n";
    writeFile(QStringLiteral("synced.tmp"), theirs);
    const std::string store = window->store().filePath();
    ASSERT_EQ(std::rename(dir.filePath(QStringLiteral("synced.tmp")).toLocal8Bit().constData(),
                          store.c_str()), 0);
    // Tab leaves the evening box, so the window has a change to save.
    QTest::keyClick(focus(), Qt::Key_Tab);
    window->saveNow();

    const QStringList copies =
        QDir(dir.path()).entryList({QStringLiteral("VARDO-conflit-*.INI")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    // The conflict copy holds the other program's bytes exactly as written.
    EXPECT_EQ(readFile(copies[0]), theirs);
    EXPECT_EQ(window->statusPanels()->notice(Notice::Information),
              QString::fromUtf8("VARDO.INI a été modifié par un autre programme : sa version est "
                                "gardée dans %1 ; la fenêtre garde votre année.").arg(copies[0]));
    window->close();
    window.reset();
    // After closing, the store holds the window's year again, with January's evening 10100.
    EXPECT_TRUE(readFile(QStringLiteral("VARDO.INI")).contains("JanvS01=10100"));

    const JournalVerdict verdict = checkJournal(folder());
    EXPECT_TRUE(verdict.holds);
    // The check names the copy and the SHA-256 of its bytes. Exactly one line must end this way.
    const std::string told = " : VARDO.INI modifié par un autre programme, sa version est gardée dans " +
                             copies[0].toStdString() + " (empreinte " +
                             sha256Hex(theirs.toStdString()) + ")";
    EXPECT_EQ(std::count_if(verdict.lines.begin(), verdict.lines.end(), [&](const std::string& line) {
                  return line.find("conflit enregistré le ") != std::string::npos && line.ends_with(told);
              }), 1) << ::testing::PrintToString(verdict.lines);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vardo::app::testing
