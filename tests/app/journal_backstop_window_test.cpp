// The journal as the backstop at start: a store left behind is brought up to it and a store
// changed outside gets the journal's year beside it, each said once in the status bar.
#include "persist/journal_chain.h"
#include "tests/app/window_fixture.h"
#include "tools/journal_check.h"

namespace vardo::app::testing {
namespace {

class JournalBackstop : public WindowTest {};

TEST_F(JournalBackstop, StoreBehindIsCaughtUpAndStoreChangedOutsideKeepsTheJournalsYearBeside) {
    const struct {
        const char* storedEvening;  // JanvS01 in the store at the next start; none: an earlier save
        const char* shown;
        const char* reason;
        const char* notice;
    } rows[] = {
        {nullptr, "10100", "l'année enregistrée était en retard sur le journal : ses dernières saisies en sont reprises",
         // the evening, and the next month's initial reading it carried
         "L'année enregistrée était en retard sur le journal des saisies : 2 saisies en ont été reprises."},
        {"JanvS01=10200", "10200", "l'année enregistrée diffère du journal : elle a été modifiée hors du programme",
         "L'année enregistrée a été modifiée hors du programme : la version du journal des saisies est gardée dans "},
    };
    for (const auto& row : rows) {
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(dir.filePath(name));
        open();
        edit("JanvKMIn")->setFocus(Qt::TabFocusReason);
        typeAndTab(QStringLiteral("10000"));
        typeAndTab(QStringLiteral("10010"));
        window->saveNow();
        const QByteArray earlier = readFile("VARDO.INI");
        typeAndTab(QStringLiteral("10100"));
        window->close();
        window.reset();
        writeFile("VARDO.INI", row.storedEvening ? readFile("VARDO.INI").replace("JanvS01=10100", row.storedEvening)
                                                 : earlier);
        open();
        EXPECT_EQ(model("JanvS01"), row.shown);
        const QStringList copies = QDir(dir.path()).entryList({QStringLiteral("VARDO-journal-*.INI")});
        ASSERT_EQ(copies.size(), row.storedEvening ? 1 : 0);
        const QString copy = copies.isEmpty() ? QString() : copies[0] + '.';
        EXPECT_EQ(window->statusPanels()->notice(Notice::Information), QString::fromUtf8(row.notice) + copy);
        EXPECT_TRUE(copy.isEmpty() || readFile(copies[0]).contains("JanvS01=10100"));
        window->close();
        window.reset();
        const auto entries = readJournal(readFile("Vardo.journal").toStdString()).entries;
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [&](auto& e) { return e.reason == row.reason; }), 1);
        EXPECT_TRUE(readFile("VARDO.INI").contains(QByteArray("JanvS01=") + row.shown));
        EXPECT_TRUE(checkJournal(folder()).holds);
        EXPECT_TRUE(errors.empty());
    }
}

}  // namespace
}  // namespace vardo::app::testing
