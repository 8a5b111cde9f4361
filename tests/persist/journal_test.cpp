// The journal of the year's inputs: its lines read back as written, the chain ties each line to
// the one before, the replay gives back the last text of every input, and a line cut short by a
// crash is removed at the next open with an entry that says so.
#include "persist/journal.h"

#include <gtest/gtest.h>

#include <random>

#include "ledger/error.h"
#include "persist/journal_inputs.h"
#include "persist/sha256.h"
#include "persist/system_reason.h"
#include "tests/persist/test_support.h"

namespace vardo {
namespace {

using testing::readBytes;
using testing::ScratchFolder;
using testing::writeBytes;

// A fixed time makes every written line the same on each run.
std::string fixedClock() {
    return "2026-01-02T08:14:03+01:00";
}

JournalEntry typed(std::string key, std::string before, std::string after) {
    JournalEntry entry;
    entry.event = JournalEvent::Typed;
    entry.changes.push_back({std::move(key), std::move(before), std::move(after)});
    return entry;
}

// A journal of the given entries, written to path.
void writeJournal(const std::string& path, const std::vector<JournalEntry>& entries) {
    // open() reads what the file already holds, so calling this twice on one path goes on from the
    // first call's last line.
    Journal journal(path);
    journal.clock = fixedClock;
    journal.open();
    for (const JournalEntry& entry : entries) journal.append(entry);
    Journal::appendToFile(path, journal.takePending());
}

// The two digests are the SHA-256 values of empty input and of "abc"; isSha256Hex rejects a string
// that is too short or holds a non-hex character.
TEST(Sha256, KnownDigests) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(isSha256Hex(sha256Hex("x")));
    EXPECT_FALSE(isSha256Hex("abc"));
    EXPECT_FALSE(isSha256Hex(std::string(63, 'a') + "g"));
}

TEST(JournalLine, EachEventReadsBackAsWritten) {
    struct Row {
        const char* name;
        JournalEntry entry;
    };
    JournalEntry loaded;
    loaded.event = JournalEvent::Loaded;
    loaded.reason = "début";
    loaded.changes = {{"JanvS07", "", "48730"}, {"aledVehicule", "", "Clio \"4\" é"}};
    JournalEntry newYear;
    newYear.event = JournalEvent::NewYear;
    newYear.archive = "VARDO_2025.journal";
    JournalEntry correction;
    correction.event = JournalEvent::CorrectionOpened;
    correction.month = "Fev";
    JournalEntry conflict;
    conflict.event = JournalEvent::Conflict;
    conflict.file = "VARDO.INI";
    conflict.copy = "VARDO-conflit-20260102-081403.INI";
    conflict.copyFingerprint = sha256Hex("their year");
    const Row rows[] = {
        {"typed reading", typed("MarsM03", "0", "12345")},
        {"conflict naming the copy kept", conflict},
        {"typed header with quotes and accents", typed("aledVehicule", "", "Peugeot « 208 »\t\\")},
        {"loaded with two changes", loaded},
        {"new year naming its archive", newYear},
        {"correction of a month", correction},
    };
    // Sequence numbers run from 1 in the order of the rows.
    std::int64_t number = 1;
    for (Row row : rows) {
        row.entry.sequence = number++;
        row.entry.when = fixedClock();
        // Any digest serves as previous here: a single line is parsed alone, with no chain to
        // check.
        row.entry.previous = sha256Hex(row.name);
        const std::string line = journalLine(row.entry);
        // A newline ends each line in the file, so a line made from an entry must never hold one,
        // whatever its text.
        EXPECT_EQ(line.find('\n'), std::string::npos) << row.name;
        // Equality covers every field, so quotes, tabs, backslashes and accents must come back
        // unchanged.
        EXPECT_EQ(parseJournalLine(line), row.entry) << row.name << ": " << line;
    }
}

// The exact bytes: keys in the order n, date, evt, cle, avant, apres, prec, with no spaces.
TEST(JournalLine, TypedEntryIsOneShortLineWithFrenchKeys) {
    JournalEntry entry = typed("JanvS07", "0", "48730");
    entry.sequence = 12;
    entry.when = fixedClock();
    // kNoPreviousLine is what the first line of a chain names as its previous.
    entry.previous = kNoPreviousLine;
    EXPECT_EQ(journalLine(entry),
              "{\"n\":12,\"date\":\"2026-01-02T08:14:03+01:00\",\"evt\":\"saisie\",\"cle\":"
              "\"JanvS07\",\"avant\":\"0\",\"apres\":\"48730\",\"prec\":\"" +
                  kNoPreviousLine + "\"}");
}

TEST(JournalLine, WhatIsNotAnEntryIsRefusedWithItsReason) {
    const struct {
        const char* name;
        const char* line;
        const char* message;
    } rows[] = {
        {"not json", "{\"n\":1,", "entrée du journal invalide : JSON illisible"},
        {"array", "[1,2]", "entrée du journal invalide : pas un objet JSON"},
        {"number missing", "{\"date\":\"d\",\"evt\":\"ouverture\",\"prec\":\"p\"}",
         "entrée du journal invalide : « n » manque"},
        {"unknown event", "{\"n\":1,\"date\":\"d\",\"evt\":\"effacement\",\"prec\":\"p\"}",
         "entrée du journal invalide : événement inconnu « effacement »"},
        {"typed without key", "{\"n\":1,\"date\":\"d\",\"evt\":\"saisie\",\"prec\":\"p\"}",
         "entrée du journal invalide : « cle » manque"},
    };
    for (const auto& row : rows) {
        try {
            parseJournalLine(row.line);
            ADD_FAILURE() << row.name << ": accepted";
        } catch (const JournalLineError& error) {
            // Each refusal carries the reason for the first thing found wrong, compared word for
            // word.
            EXPECT_STREQ(error.what(), row.message) << row.name;
        }
    }
}

TEST(JournalChain, EachLineNamesTheFingerprintOfTheOneBefore) {
    ScratchFolder folder;
    const std::string path = folder / "Vardo.journal";
    writeJournal(path, {typed("JanvM01", "0", "100"), typed("JanvS01", "0", "150"),
                        typed("JanvM01", "100", "110")});
    const std::string bytes = readBytes(path);
    const JournalReading reading = readJournal(bytes);
    ASSERT_EQ(reading.entries.size(), 3u);
    EXPECT_TRUE(reading.breaks.empty());
    EXPECT_FALSE(reading.truncatedTail);
    EXPECT_EQ(reading.entries[0].previous, kNoPreviousLine);
    const std::string firstLine = bytes.substr(0, bytes.find('\n'));
    // A line's fingerprint is the SHA-256 of its bytes without the final newline.
    EXPECT_EQ(reading.entries[1].previous, sha256Hex(firstLine));
    EXPECT_EQ(reading.entries[2].sequence, 3);
    // Searching back from size-2 skips the trailing newline: for "A\nB\n", size 4, rfind finds
    // index 1, lastStart is 2 and the length 4-1-2 is 1, giving "B".
    const std::size_t lastStart = bytes.rfind('\n', bytes.size() - 2) + 1;
    EXPECT_EQ(reading.fingerprint(), sha256Hex(bytes.substr(lastStart, bytes.size() - 1 - lastStart)));
    // Replay keeps the last after text per key: JanvM01 went to 100, then to 110.
    const JournalValues values = replayJournal(reading.entries);
    EXPECT_EQ(values.at("JanvM01"), "110");
    EXPECT_EQ(values.at("JanvS01"), "150");
}

TEST(JournalChain, ReopenedJournalGoesOnFromItsLastLine) {
    ScratchFolder folder;
    const std::string path = folder / "Vardo.journal";
    writeJournal(path, {typed("JanvM01", "0", "100")});
    writeJournal(path, {typed("JanvS01", "0", "150")});
    const JournalReading reading = readJournal(readBytes(path));
    EXPECT_TRUE(reading.breaks.empty());
    ASSERT_EQ(reading.entries.size(), 2u);
    // The second session's entry is numbered 2 and chained to the first, so the file reads as one
    // unbroken chain.
    EXPECT_EQ(reading.entries[1].sequence, 2);
}

TEST(JournalOpen, LineCutShortIsRemovedAndTheRepairRecorded) {
    const struct {
        const char* name;
        std::string tail;
    } rows[] = {
        {"no final line break", "{\"n\":3,\"date\":\"2026-01-0"},
        {"line break but not an entry", "{\"n\":3,\"da\n"},
    };
    for (const auto& row : rows) {
        ScratchFolder folder;
        const std::string path = folder / "Vardo.journal";
        writeJournal(path, {typed("JanvM01", "0", "100"), typed("JanvS01", "0", "150")});
        const std::string whole = readBytes(path);
        // The tail follows a file that ended cleanly, as a crash in the middle of a write would
        // leave it.
        writeBytes(path, whole + row.tail);
        const JournalReading cut = readJournal(readBytes(path));
        // An unreadable last line counts as a cut tail, not as a break in the chain.
        EXPECT_TRUE(cut.truncatedTail) << row.name;
        EXPECT_TRUE(cut.breaks.empty()) << row.name;

        Journal journal(path);
        journal.clock = fixedClock;
        // open() truncates the file back to its last whole line and queues a Loaded entry that
        // says so.
        journal.open();
        EXPECT_EQ(readBytes(path), whole) << row.name << ": the cut line is gone from the file";
        Journal::appendToFile(path, journal.takePending());
        const JournalReading mended = readJournal(readBytes(path));
        EXPECT_TRUE(mended.breaks.empty()) << row.name;
        EXPECT_FALSE(mended.truncatedTail) << row.name;
        ASSERT_EQ(mended.entries.size(), 3u) << row.name;
        EXPECT_EQ(mended.entries[2].event, JournalEvent::Loaded) << row.name;
        // The reason names the removed line by its number, 3.
        EXPECT_NE(mended.entries[2].reason.find("ligne 3 incomplète retirée"), std::string::npos)
            << mended.entries[2].reason;
    }
}

TEST(JournalOpen, UnreadableJournalThrowsItsFrenchMessage) {
    ScratchFolder folder;
    const std::string path = folder / "Vardo.journal";
    // A folder at the journal's path makes open() fail with EISDIR's reason.
    std::filesystem::create_directory(path);
    Journal journal(path);
    try {
        journal.open();
        FAIL() << "a folder read as a journal";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Impossible de lire le journal des saisies \"" + path +
                      "\". " + systemReason(EISDIR));
    }
}

TEST(JournalAppend, UnwritableFileThrowsItsFrenchMessage) {
    ScratchFolder folder;
    const std::string path = folder / "absent/Vardo.journal";
    try {
        // appendToFile is static and needs no open journal; a missing folder fails with ENOENT's
        // reason.
        Journal::appendToFile(path, "x\n");
        FAIL() << "written into a missing folder";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Impossible d'écrire dans " + path + ". " + systemReason(ENOENT));
    }
}

TEST(JournalAppend, LinesPutBackAfterAFailedWriteKeepTheirChain) {
    ScratchFolder folder;
    const std::string path = folder / "Vardo.journal";
    Journal journal(path);
    journal.open();
    journal.record(JournalEvent::Typed, {{"JanvS07", "0", "487"}});
    // The first line reaches the file; the next two stay pending.
    Journal::appendToFile(path, journal.takePending());  // the saver wrote it
    journal.record(JournalEvent::Typed, {{"JanvS07", "487", "48730"}});
    journal.record(JournalEvent::Typed, {{"JanvM08", "0", "5"}});
    const std::string waiting = journal.takePending();
    journal.putBack(waiting);                                // a failed write puts them back
    Journal::appendToFile(path, journal.takePending());

    const JournalReading reading = readJournal(readBytes(path));
    EXPECT_TRUE(reading.breaks.empty());
    ASSERT_EQ(reading.entries.size(), 3u);
    EXPECT_EQ(reading.entries[0].changes, (std::vector<JournalChange>{{"JanvS07", "0", "487"}}));
    EXPECT_EQ(reading.entries[1].changes,
              (std::vector<JournalChange>{{"JanvS07", "487", "48730"}}));
    EXPECT_EQ(reading.entries[2].changes, (std::vector<JournalChange>{{"JanvM08", "0", "5"}}));
    // The journal's fingerprint follows the last line it recorded, written or not, and here equals
    // the file's.
    EXPECT_EQ(reading.fingerprint(), journal.fingerprint());
    EXPECT_EQ(journal.values().at("JanvS07"), "48730");
}

// Readings, initial mileages and header fields are journaled; computed figures are not.
TEST(JournalInputs, ReadingsInitialReadingsAndHeaderOnly) {
    FormModel form;
    const struct {
        const char* name;
        bool journaled;
    } rows[] = {{"JanvM01", true}, {"DecS31", true}, {"FevS29", true}, {"MarsKMIn", true},
                {"aledAnnee", true}, {"aledChevaux", true}, {"MarsKMFin", false},
                {"CoefPro", false}, {"KMIniJanv", false}, {"JanvCoPro", false}};
    for (const auto& row : rows) {
        const FieldId id = form.findField(row.name);
        // Each name must exist in the form before its journaling can be checked.
        ASSERT_GE(id, 0) << row.name;
        EXPECT_EQ(isJournaledInput(id), row.journaled) << row.name;
    }
}

// Random typing: whatever is typed, in whatever order, the journal written and read back
// replays to the form's final inputs, and every line reads back as the entry it was made from.
TEST(JournalProperty, RandomTypingReplaysToTheFinalInputs) {
    // A fixed seed makes all 40 sessions repeat exactly on each run.
    std::mt19937 random(22);
    std::vector<FieldId> inputs;
    {
        FormModel form;
        // The ids of journaled inputs are gathered once, from a fresh form.
        for (FieldId id = 0; id < form.fieldCount(); ++id)
            if (isJournaledInput(id)) inputs.push_back(id);
    }
    for (int session = 0; session < 40; ++session) {
        ScratchFolder folder;
        const std::string path = folder / "Vardo.journal";
        FormModel form;
        Journal journal(path);
        journal.open();
        std::vector<JournalEntry> made;
        // Each session makes from 1 to 300 changes.
        const int changes = 1 + static_cast<int>(random() % 300);
        for (int i = 0; i < changes; ++i) {
            const FieldId id = inputs[random() % inputs.size()];
            std::string text = std::to_string(random() % 200000);
            // About one text in ten has accents and guillemets, to test escaping.
            if (random() % 10 == 0) text = "Véhicule « " + std::to_string(random()) + " »";
            // A change to the text already held is skipped, so every entry made records a real
            // change.
            if (text == form.text(id)) continue;
            JournalEntry entry = typed(form.name(id), form.text(id), text);
            // The form is updated so the next change to this id gets the right before, and so it
            // can be compared with the replay at the end.
            form.setText(id, text, Origin::Typing);
            // append fills in the sequence, time and previous fingerprint.
            journal.append(entry);
            made.push_back(entry);
            // Written in several batches, as the saves go.
            if (random() % 20 == 0) Journal::appendToFile(path, journal.takePending());
        }
        Journal::appendToFile(path, journal.takePending());
        const JournalReading reading = readJournal(readBytes(path));
        ASSERT_TRUE(reading.breaks.empty()) << "session " << session;
        ASSERT_EQ(reading.entries.size(), made.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(reading.entries[i].changes, made[i].changes);
            // Sequence numbers run 1 to n with no gap, however many batches the lines were written
            // in.
            EXPECT_EQ(reading.entries[i].sequence, static_cast<std::int64_t>(i + 1));
        }
        EXPECT_TRUE(inputsDifferingFromJournal(replayJournal(reading.entries), form).empty())
            << "session " << session;
        EXPECT_EQ(reading.fingerprint(), journal.fingerprint());
    }
}

TEST(JournalTime, LocalTimeWithItsOffset) {
    const std::string now = journalTimeNow();
    // 25 characters: a 10-character date, 'T', the time to index 18, the offset's sign at 19 and
    // the colon between its hours and minutes at 22.
    ASSERT_EQ(now.size(), 25u) << now;
    EXPECT_EQ(now[10], 'T');
    EXPECT_TRUE(now[19] == '+' || now[19] == '-') << now;
    EXPECT_EQ(now[22], ':') << now;
}

}  // namespace
}  // namespace vardo
