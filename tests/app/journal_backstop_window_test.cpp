// The journal as the backstop at start: a store left behind is brought up to it and a store
// changed outside gets the journal's year beside it, each said once in the status bar.
#include <QDir>

#include "app/window/status_bar.h"
#include "persist/journal_chain.h"
#include "tests/app/window_fixture.h"
#include "tools/journal_check.h"

namespace vardo::app::testing {
namespace {

class JournalBackstop : public WindowTest {};

TEST_F(JournalBackstop, StoreBehindIsCaughtUpAndStoreChangedOutsideKeepsTheJournalsYearBeside) {
    struct Row {
        const char* name;
        const char* storedEvening;  // what the store says of JanvS01 at the next start; none: an
                                    // earlier save, before the evening was typed
        const char* windowShows;
        const char* reason;
        bool copyBeside;
    };
    const Row rows[] = {
        {"a write lost by the store", nullptr, "10100",
         "l'année enregistrée était en retard sur le journal : ses dernières saisies en sont reprises",
         false},
        {"a reading changed outside", "JanvS01=10200", "10200",
         "l'année enregistrée diffère du journal : elle a été modifiée hors du programme", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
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
        QByteArray stored = readFile("VARDO.INI");
        if (row.storedEvening) stored.replace("JanvS01=10100", row.storedEvening);
        writeFile("VARDO.INI", row.storedEvening ? stored : earlier);

        open();
        EXPECT_EQ(model("JanvS01"), row.windowShows);
        const QStringList copies =
            QDir(dir.path()).entryList({QStringLiteral("VARDO-journal-*.INI")}, QDir::Files);
        ASSERT_EQ(copies.size(), row.copyBeside ? 1 : 0);
        const std::string notice = window->statusPanels()->notice(Notice::Information).toStdString();
        if (row.copyBeside) {
            EXPECT_TRUE(readFile(copies[0]).contains("JanvS01=10100"));
            EXPECT_EQ(notice, "L'année enregistrée a été modifiée hors du programme : la version du "
                              "journal des saisies est gardée dans " + copies[0].toStdString() + ".");
        } else {
            // The evening, and the next month's initial reading that it carried.
            EXPECT_EQ(notice, "L'année enregistrée était en retard sur le journal des saisies : "
                              "2 saisies en ont été reprises.");
        }
        window->close();
        window.reset();
        const JournalReading journal = readJournal(readFile("Vardo.journal").toStdString());
        ASSERT_FALSE(journal.entries.empty());
        EXPECT_EQ(std::count_if(journal.entries.begin(), journal.entries.end(),
                                [&](const JournalEntry& e) { return e.reason == row.reason; }), 1);
        EXPECT_TRUE(readFile("VARDO.INI").contains(QByteArray("JanvS01=") + row.windowShows));
        EXPECT_TRUE(checkJournal(folder()).holds);
        EXPECT_TRUE(errors.empty());
    }
}

}  // namespace
}  // namespace vardo::app::testing
