// Another program's version of the store or the journal is kept whole beside it, never written
// over nor appended to; the program's own writes and a mere touch are no conflict.
#include "persist/outside_change.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "persist/form_store.h"
#include "persist/journal.h"
#include "persist/sha256.h"
#include "test_support.h"

namespace vardo {
namespace {

using testing::readBytes;
using testing::writeBytes;
using Outside = std::function<void(const std::string& path)>;

// The other program's version of the store; its digest is what a kept copy must be reported with.
const std::string kTheirs = "[frmVardo]\r\nJanvM01=555\r\n";

// As a sync client does: written aside, then renamed over.
void renameOver(const std::string& path, const std::string& bytes) {
    // The new bytes land under a new file at the same name, so the store's file is replaced, not
    // rewritten in place.
    writeBytes(path + ".sync", bytes);
    std::filesystem::rename(path + ".sync", path);
}
const Outside kRenamedOver = [](auto& p) { renameOver(p, kTheirs); };
const Outside kDeleted = [](auto& p) { std::remove(p.c_str()); };

// Lists the names, not paths, of entries directly in folder that start with prefix.
std::vector<std::string> copiesIn(const std::string& folder, std::string_view prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename());
    return names;
}

TEST(StoreOutsideChange, AnotherProgramsVersionIsKeptBesideTheWindowsYear) {
    const struct {
        const char* name;
        bool storedBefore;  // the window loaded a stored year
        Outside outside;
        bool kept;
    } rows[] = {
        {"renamed over by a sync client", true, kRenamedOver, true},
        {"edited in place", true, [](auto& p) { writeBytes(p, kTheirs); }, true},
        {"made where there was none", false, kRenamedOver, true},
        {"nothing", true, [](auto&) {}, false},
        {"touched, same bytes", true, [](auto& p) { ::utimensat(AT_FDCWD, p.c_str(), nullptr, 0); }, false},
        {"renamed over with the same bytes", true, [](auto& p) { renameOver(p, readBytes(p)); }, false},
        {"deleted", true, kDeleted, false},
    };
    for (const auto& row : rows) {
        testing::ScratchFolder folder;
        FormModel form;
        FormStore store(form);
        // windowLoaded sets the folder, and filePath() is the store's file in it.
        store.windowLoaded(folder.path());
        std::vector<OutsideChange> told;
        store.onOutsideChange = [&told](const OutsideChange& change) { told.push_back(change); };
        const std::string path = store.filePath();
        if (row.storedBefore) writeBytes(path, "[frmVardo]\r\nJanvKMIn=10000\r\n");
        store.loadAll();
        form.setText(form.findField("JanvM01"), "10010");
        // The program's own save is the baseline; the next save must not take it for an outside
        // change.
        store.saveAll();
        row.outside(path);
        form.setText(form.findField("JanvS01"), "10100");
        // This save finds what the outside step did, if anything, before writing.
        store.saveAll();

        FormModel reread;
        loadValues(reread, path);
        // In every case the store ends with both of the program's readings, whether or not another
        // version was kept.
        EXPECT_EQ(reread.text(reread.findField("JanvM01")) + reread.text(reread.findField("JanvS01")),
                  "1001010100") << row.name;
        const auto copies = copiesIn(folder.path(), kStoreConflictPrefix);
        // One copy when another program's bytes were found, none for a touch, a rename with the
        // same bytes or a deletion.
        ASSERT_EQ(copies.size(), row.kept ? 1u : 0u) << row.name;
        // The change is reported with the store's name, the copy's name and the digest of the
        // other program's bytes.
        const std::vector<OutsideChange> expected{{"VARDO.INI", row.kept ? copies[0] : "", sha256Hex(kTheirs)}};
        EXPECT_EQ(told, row.kept ? expected : std::vector<OutsideChange>{}) << row.name;
        // The kept copy holds the other program's bytes whole.
        EXPECT_EQ(row.kept ? readBytes(folder / copies[0]) : kTheirs, kTheirs) << row.name;
    }
}

// Replaced or deleted under the open journal: a new chain of its own, opened by a "conflit"
// entry with the inputs it goes on from; lines that go on from a chain never make a file.
TEST(JournalOutsideChange, ANewChainStartsRatherThanGoOnInAForeignOrVanishedFile) {
    for (const bool replaced : {true, false}) {
        testing::ScratchFolder folder;
        const std::string path = folder / "Vardo.journal";
        Journal journal(path);
        journal.open();
        std::vector<OutsideChange> told;
        journal.onOutsideChange = [&told](const OutsideChange& change) { told.push_back(change); };
        journal.record(JournalEvent::Typed, {{"JanvM01", "0", "10010"}});
        Journal::appendToFile(path, journal.takePending());
        (replaced ? kRenamedOver : kDeleted)(path);
        journal.record(JournalEvent::Typed, {{"JanvS01", "0", "10100"}});
        const std::string lines = journal.takePending();
        // The pending lines after the first only go on from the chain, so they may not create a
        // file of their own at a new name.
        EXPECT_THROW(Journal::appendToFile(path + "2", lines.substr(lines.find('\n') + 1)), Error);
        Journal::appendToFile(path, lines);

        const JournalReading reading = readJournal(readBytes(path));
        // The new file holds two entries: the conflit head and the Typed change.
        ASSERT_TRUE(reading.breaks.empty() && reading.entries.size() == 2) << readBytes(path);
        const JournalEntry& head = reading.entries[0];
        // The head restates the inputs the new chain goes on from, with empty before values as in
        // a fresh journal.
        EXPECT_EQ(head.changes, (std::vector<JournalChange>{{"JanvM01", "", "10010"}}));
        const auto copies = copiesIn(folder.path(), kJournalConflictPrefix);
        ASSERT_EQ(copies.size(), replaced ? 1u : 0u);
        // A deleted file leaves no copy and no digest, but it is still reported.
        const OutsideChange expected{"Vardo.journal", replaced ? copies[0] : "", replaced ? sha256Hex(kTheirs) : ""};
        EXPECT_EQ(told, std::vector<OutsideChange>{expected});
        // The head names the same copy and digest as the report.
        EXPECT_EQ((OutsideChange{"Vardo.journal", head.copy, head.copyFingerprint}), expected);
        EXPECT_EQ(replaced ? readBytes(folder / copies[0]) : kTheirs, kTheirs);
    }
}

}  // namespace
}  // namespace vardo
