// One writer per year: a second start is asked, and a window opened read-only shows the year with
// every box locked and leaves every file of the folder as it found it.
#include <QDateTime>
#include <map>

#include "app/cli/year_claim.h"
#include "tests/app/window_fixture.h"

namespace vardo::app::testing {
namespace {

class ReadOnlyWindow : public WindowTest {};

TEST_F(ReadOnlyWindow, ShowsTheYearWithEveryBoxLockedAndWritesNothing) {
    auto folderBytes = [this] {
        std::map<std::string, std::string> files;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            files[name.toStdString()] = readFile(name).toStdString();
        return files;
    };
    open();
    typeFirstDay("10000", "10010", "10100");
    window->close();
    window.reset();
    const auto before = folderBytes();
    readOnlyView = ReadOnlyView{QString::fromUtf8(kHeldElsewhereSuffix)};
    open();
    EXPECT_TRUE(window->windowTitle().endsWith(QString::fromUtf8(" (lecture seule)")));
    EXPECT_EQ(model("JanvS01"), "10100");
    // The ledger unlocks a box; the window keeps it locked, and the year's commands do nothing.
    const FieldId next = window->form().findField("JanvM02");
    window->form().setReadOnly(next, false);
    window->correction(kJanuary);
    window->newYear();
    int editable = 0;
    for (FieldId id = 0; id < window->form().fieldCount(); ++id) editable += !window->field(id)->isReadOnly();
    EXPECT_EQ(editable, 0);
    window->form().setText(next, "10200");  // a change in memory stays there
    window->saveNow();
    window->close();
    window.reset();
    EXPECT_EQ(folderBytes(), before);
    EXPECT_TRUE(errors.empty());
}

// The second start's box names the window that holds the year (the e2e answers it).
TEST(YearClaim, HeldYearIsNamedByProcessMachineAndTime) {
    const auto since = QDateTime(QDate(2026, 12, 9), QTime(9, 5)).toSecsSinceEpoch();
    EXPECT_EQ(heldYearText({4242, "poste-compta", static_cast<std::time_t>(since)}),
              QString::fromUtf8("Cette année est déjà ouverte par Vardo (processus 4242 sur "
                                "poste-compta depuis 09:05)."));
}

}  // namespace
}  // namespace vardo::app::testing
