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
using testing::ScratchFolder;
using testing::writeBytes;

const std::string kTheirs = "[frmVardo]\r\nJanvM01=555\r\n";

// A file put in place as a sync client does: written aside, then renamed over.
void renameOver(const std::string& path, const std::string& bytes) {
    writeBytes(path + ".sync", bytes);
    ASSERT_EQ(std::rename((path + ".sync").c_str(), path.c_str()), 0);
}

std::vector<std::string> copiesIn(const std::string& folder, std::string_view prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix))
            names.push_back(entry.path().filename().string());
    return names;
}

TEST(StoreOutsideChange, AnotherProgramsVersionIsKeptBesideTheWindowsYear) {
    struct Row {
        const char* name;
        bool storedBefore;  // the window loaded a stored year
        std::function<void(const std::string& store)> outside;
        bool kept;          // their version kept in a copy
    };
    const Row rows[] = {
        {"renamed over by a sync client", true, [](auto& p) { renameOver(p, kTheirs); }, true},
        {"edited in place", true, [](auto& p) { writeBytes(p, kTheirs); }, true},
        {"made where there was none", false, [](auto& p) { writeBytes(p, kTheirs); }, true},
        {"nothing", true, [](auto&) {}, false},
        {"touched, its bytes the same", true, [](auto& p) { ::utimensat(AT_FDCWD, p.c_str(), nullptr, 0); }, false},
        {"renamed over with the same bytes", true, [](auto& p) { renameOver(p, readBytes(p)); }, false},
        {"deleted", true, [](auto& p) { std::remove(p.c_str()); }, false},
    };
    for (const Row& row : rows) {
        ScratchFolder folder;
        FormModel form;
        FormStore store(form);
        store.windowLoaded(folder.path());
        store.clock = [] { return std::time_t{1767338043}; };
        std::vector<OutsideChange> told;
        store.onOutsideChange = [&told](const OutsideChange& change) { told.push_back(change); };
        const std::string path = store.filePath();
        if (row.storedBefore) writeBytes(path, "[frmVardo]\r\nJanvKMIn=10000\r\n");
        store.loadAll();
        form.setText(form.findField("JanvM01"), "10010");
        store.saveAll();
        row.outside(path);
        form.setText(form.findField("JanvS01"), "10100");
        store.saveAll();

        FormModel reread;
        loadValues(reread, path);
        EXPECT_EQ(reread.text(reread.findField("JanvS01")), "10100") << row.name;
        EXPECT_EQ(reread.text(reread.findField("JanvM01")), "10010") << row.name;
        const auto copies = copiesIn(folder.path(), kStoreConflictPrefix);
        ASSERT_EQ(copies.size(), row.kept ? 1u : 0u) << row.name;
        if (!row.kept) {
            EXPECT_TRUE(told.empty()) << row.name;
            continue;
        }
        EXPECT_TRUE(copies[0].ends_with(".INI")) << copies[0];
        EXPECT_EQ(readBytes(folder / copies[0]), kTheirs) << row.name;
        EXPECT_EQ(told, (std::vector<OutsideChange>{{path.substr(folder.path().size()), copies[0],
                                                     sha256Hex(kTheirs)}}))
            << row.name;
    }
}

TEST(JournalOutsideChange, ANewChainStartsRatherThanGoOnInAForeignOrVanishedFile) {
    struct Row {
        const char* name;
        std::function<void(const std::string& journal)> outside;
        bool kept;
    };
    const std::string theirs = "{\"n\":1,\"their\":\"journal\"}\n";
    const Row rows[] = {
        {"renamed over", [&](auto& p) { renameOver(p, theirs); }, true},
        {"deleted", [](auto& p) { std::remove(p.c_str()); }, false},
    };
    for (const Row& row : rows) {
        ScratchFolder folder;
        const std::string path = folder / "Vardo.journal";
        Journal journal(path);
        journal.open();
        std::vector<OutsideChange> told;
        journal.onOutsideChange = [&told](const OutsideChange& change) { told.push_back(change); };
        journal.record(JournalEvent::Opened);
        journal.appendTyped({"JanvM01", "0", "10010"});
        Journal::appendToFile(path, journal.takePending());
        row.outside(path);
        journal.appendTyped({"JanvS01", "0", "10100"});
        const std::string lines = journal.takePending();
        // Lines that go on from a chain never make a file of their own.
        if (!row.kept) {
            EXPECT_TRUE(lines.starts_with("{\"n\":1,")) << row.name;
            std::remove(path.c_str());
            EXPECT_THROW(Journal::appendToFile(path, lines.substr(lines.find('\n') + 1)), Error);
            EXPECT_FALSE(std::filesystem::exists(path)) << row.name;
        }
        Journal::appendToFile(path, lines);

        const JournalReading reading = readJournal(readBytes(path));
        EXPECT_TRUE(reading.breaks.empty()) << row.name;
        ASSERT_EQ(reading.entries.size(), 2u) << row.name;
        const JournalEntry& head = reading.entries[0];
        EXPECT_EQ(head.event, JournalEvent::Conflict);
        EXPECT_EQ(head.changes, (std::vector<JournalChange>{{"JanvM01", "", "10010"}})) << row.name;
        EXPECT_EQ(replayJournal(reading.entries).at("JanvS01"), "10100");
        const auto copies = copiesIn(folder.path(), kJournalConflictPrefix);
        ASSERT_EQ(copies.size(), row.kept ? 1u : 0u) << row.name;
        const OutsideChange expected{"Vardo.journal", row.kept ? copies[0] : "",
                                     row.kept ? sha256Hex(theirs) : ""};
        EXPECT_EQ(told, std::vector<OutsideChange>{expected}) << row.name;
        EXPECT_EQ(head.copy, expected.copy);
        EXPECT_EQ(head.copyFingerprint, expected.fingerprint);
        if (row.kept) {
            EXPECT_EQ(readBytes(folder / copies[0]), theirs);
        }
    }
}

}  // namespace
}  // namespace vardo
