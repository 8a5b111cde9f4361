// One writer per year: a second start is asked, and a window opened read-only shows the year with
// every box locked and leaves every file of the folder as it found it.
#include <QDateTime>
#include <map>

#include "app/cli/year_claim.h"
#include "tests/app/window_fixture.h"

namespace vardo::app::testing {
namespace {

class ReadOnlyWindow : public WindowTest {
protected:
    std::map<std::string, std::string> folderBytes() {
        std::map<std::string, std::string> files;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            files[name.toStdString()] = readFile(name).toStdString();
        return files;
    }
};

TEST_F(ReadOnlyWindow, ShowsTheYearWithEveryBoxLockedAndWritesNothing) {
    open();
    typeFirstDay("10000", "10010", "10100");
    window->close();
    window.reset();
    const auto before = folderBytes();

    readOnlyView = ReadOnlyView{QString::fromUtf8(kHeldElsewhereSuffix)};
    open();
    EXPECT_TRUE(window->windowTitle().endsWith(QString::fromUtf8(" (lecture seule)")));
    EXPECT_EQ(model("JanvS01"), "10100");
    // The ledger unlocks the boxes still at "0"; the window keeps every one locked all the same,
    // and the commands that would change the year do nothing.
    const FieldId next = window->form().findField("JanvM02");
    window->form().setReadOnly(next, false);
    window->correction(kJanuary);
    window->newYear();
    int editable = 0;
    for (FieldId id = 0; id < window->form().fieldCount(); ++id)
        editable += window->field(id)->isReadOnly() ? 0 : 1;
    EXPECT_EQ(editable, 0);
    EXPECT_FALSE(window->menuItem(Menu::NewYear)->isEnabled());
    window->form().setText(next, "10200");  // whatever changes in memory stays there
    window->saveNow();
    window->close();
    window.reset();
    EXPECT_EQ(folderBytes(), before);
    EXPECT_TRUE(errors.empty());
}

TEST(YearClaim, HeldYearIsNamedByProcessMachineAndTime) {
    const auto since = QDateTime(QDate(2026, 12, 9), QTime(9, 5)).toSecsSinceEpoch();
    EXPECT_EQ(heldYearText({4242, "poste-compta", static_cast<std::time_t>(since)}),
              QString::fromUtf8("Cette année est déjà ouverte par Vardo (processus 4242 sur "
                                "poste-compta depuis 09:05)."));
}

// A free year is taken without a word; a held one asks, and the answer decides.
TEST(YearClaim, ASecondStartIsAskedAndItsAnswerDecides) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    std::vector<QString> asked;
    auto answering = [&asked](bool readOnly) {
        return [&asked, readOnly](const QString& text) {
            asked.push_back(text);
            return readOnly;
        };
    };
    YearLock first;
    EXPECT_EQ(claimYear(first, folder, answering(true)), YearClaim::Write);
    EXPECT_TRUE(asked.empty());
    YearLock second;
    EXPECT_EQ(claimYear(second, folder, answering(true)), YearClaim::ReadOnly);
    EXPECT_EQ(claimYear(second, folder, answering(false)), YearClaim::Quit);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0].startsWith(QString::fromUtf8("Cette année est déjà ouverte par Vardo "
                                                      "(processus %1 sur ")
                                        .arg(QCoreApplication::applicationPid())))
        << asked[0].toStdString();
    EXPECT_FALSE(second.held());
}

}  // namespace
}  // namespace vardo::app::testing
