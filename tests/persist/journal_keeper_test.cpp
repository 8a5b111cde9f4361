// The journal kept beside the form: what it records of each change, and what it says at start
// when the year loaded is not the one it builds.
#include "persist/journal_keeper.h"

#include <gtest/gtest.h>

#include "ledger/error.h"
#include "persist/journal_inputs.h"
#include "persist/system_reason.h"
#include "tests/persist/test_support.h"

namespace vardo {
namespace {

using testing::readBytes;
using testing::ScratchFolder;

// Starts a keeper on the form, lets act run, writes what it journaled and reads it back.
std::vector<JournalEntry> journaled(FormModel& form, const std::string& path,
                                    const std::function<void(JournalKeeper&)>& act = {}) {
    // The keeper is built on the form itself, so edits made to the form inside act are what it
    // journals.
    JournalKeeper keeper(form, path);
    // A fixed clock makes every entry's time the same on each run.
    keeper.journal().clock = [] { return std::string("2026-05-06T07:08:09+02:00"); };
    // start() queues an Opened entry and, when the form's inputs differ from what the journal
    // replays to, a Loaded entry listing the differences.
    keeper.start();
    if (act) act(keeper);
    // The keeper only queues lines; this call writes them to the file, as a save would, before the
    // file is read back.
    Journal::appendToFile(path, keeper.journal().takePending());
    const JournalReading reading = readJournal(readBytes(path));
    // Every use of the helper also checks that no line breaks the chain.
    EXPECT_TRUE(reading.breaks.empty());
    return reading.entries;
}

TEST(JournalKeeper, FreshJournalRecordsTheYearAsFoundWithoutClaimingWhatCameBefore) {
    ScratchFolder folder;
    FormModel form;
    form.setText(form.findField("JanvKMIn"), "40000");
    form.setText(form.findField("aledVehicule"), "Clio");
    const auto entries = journaled(form, folder / "Vardo.journal");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].event, JournalEvent::Opened);
    EXPECT_EQ(entries[1].event, JournalEvent::Loaded);
    EXPECT_EQ(entries[1].reason,
              "début du journal : ce que l'année enregistrée contenait avant n'est pas prouvé");
    // Before values are empty rather than the form's default, since a fresh journal cannot say
    // what the year held before it.
    const std::vector<JournalChange> expected{{"JanvKMIn", "", "40000"},
                                              {"aledVehicule", "", "Clio"}};
    EXPECT_EQ(entries[1].changes, expected);
}

// An empty form matches an empty journal, so start() adds no Loaded entry.
TEST(JournalKeeper, EmptyYearAndEmptyJournalRecordOnlyTheStart) {
    ScratchFolder folder;
    FormModel form;
    const auto entries = journaled(form, folder / "Vardo.journal");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].event, JournalEvent::Opened);
}

TEST(JournalKeeper, TypedAndProgramWritesOfInputsOnlyComputedFiguresLeftOut) {
    ScratchFolder folder;
    FormModel form;
    const auto entries = journaled(form, folder / "Vardo.journal", [&](JournalKeeper& keeper) {
        form.setText(form.findField("JanvM01"), "100", Origin::Typing);
        form.commitText(form.findField("JanvM01"));
        // Set with the default origin, an input written this way is journaled as Carried, not
        // Typed.
        form.setText(form.findField("FevKMIn"), "150");          // handed on by the program
        form.setText(form.findField("JanvKMFin"), "150");        // computed: not journaled
        form.setText(form.findField("CoefPro"), "0,5");          // computed: not journaled
        // Typing the text the box already holds adds no entry.
        form.setText(form.findField("JanvM01"), "100", Origin::Typing);  // unchanged: nothing
        keeper.recordCorrection(kFebruary, true);
        keeper.recordCorrection(kFebruary, false);
        keeper.recordClose();
    });
    // Opened, Typed, Carried, two correction entries and Closed; the two computed fields and the
    // unchanged retype add nothing.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[1].event, JournalEvent::Typed);
    // The before text is the form's own default "0", unlike the empty before of a Loaded entry in
    // a fresh journal.
    EXPECT_EQ(entries[1].changes, (std::vector<JournalChange>{{"JanvM01", "0", "100"}}));
    EXPECT_EQ(entries[2].event, JournalEvent::Carried);
    EXPECT_EQ(entries[2].changes, (std::vector<JournalChange>{{"FevKMIn", "0", "150"}}));
    EXPECT_EQ(entries[3].event, JournalEvent::CorrectionOpened);
    EXPECT_EQ(entries[3].month, "Fev");
    EXPECT_EQ(entries[4].event, JournalEvent::CorrectionClosed);
    EXPECT_EQ(entries[5].event, JournalEvent::Closed);
}

TEST(JournalKeeper, YearChangedOutsideTheProgramIsRecordedKeyByKeyAtTheNextStart) {
    ScratchFolder folder;
    const std::string path = folder / "Vardo.journal";
    {
        FormModel form;
        // The first session leaves two entries: Opened, then the Typed JanvS07.
        journaled(form, path, [&](JournalKeeper&) {
            form.setText(form.findField("JanvS07"), "48730", Origin::Typing);
            form.commitText(form.findField("JanvS07"));
        });
    }
    FormModel edited;  // the year as another program left it
    edited.setText(edited.findField("JanvS07"), "4873");
    edited.setText(edited.findField("MarsM02"), "5000");
    const auto entries = journaled(edited, path);
    // The two entries of the first session come first, then this start's Opened and Loaded.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[2].event, JournalEvent::Opened);
    EXPECT_EQ(entries[3].event, JournalEvent::Loaded);
    EXPECT_EQ(entries[3].reason,
              "l'année enregistrée diffère du journal : elle a été modifiée hors du programme");
    // Before values come from replaying the journal: JanvS07 was last journaled as 48730, while
    // MarsM02, never journaled, reads as "0".
    const std::vector<JournalChange> expected{{"JanvS07", "48730", "4873"}, {"MarsM02", "0", "5000"}};
    EXPECT_EQ(entries[3].changes, expected);
    // With the Loaded entry added, the replay gives back exactly the edited year, so the next
    // start finds nothing to record.
    EXPECT_TRUE(inputsDifferingFromJournal(replayJournal(entries), edited).empty());
}

TEST(JournalKeeper, NewYearArchivesTheJournalAndTheNewOneGoesOnFromItsLastLine) {
    ScratchFolder folder;
    const std::string path = folder / "Vardo.journal";
    const std::string archive = folder / "VARDO_2026.journal";
    FormModel form;
    JournalKeeper keeper(form, path);
    keeper.start();
    form.setText(form.findField("DecS31"), "52000", Origin::Typing);
    form.commitText(form.findField("DecS31"));
    Journal::appendToFile(path, keeper.journal().takePending());
    const std::string oldJournal = readBytes(path);
    const std::string lastFingerprint = keeper.journal().fingerprint();

    // While paused, the reset of DecS31 and the carried start of JanvKMIn make no entries;
    // recordNewYear states the new year's inputs instead.
    keeper.pause(true);
    form.setText(form.findField("DecS31"), "0");  // the reset
    form.setText(form.findField("JanvKMIn"), "52000");  // what the new year starts from
    keeper.pause(false);
    keeper.recordNewYear(archive);
    Journal::appendToFile(path, keeper.journal().takePending());

    EXPECT_EQ(readBytes(archive), oldJournal) << "the old journal, whole, under its new name";
    const JournalReading fresh = readJournal(readBytes(path));
    EXPECT_TRUE(fresh.breaks.empty());
    ASSERT_EQ(fresh.entries.size(), 1u);
    EXPECT_EQ(fresh.entries[0].event, JournalEvent::NewYear);
    // Sequence numbers restart at 1 in the new file.
    EXPECT_EQ(fresh.entries[0].sequence, 1);
    EXPECT_EQ(fresh.entries[0].archive, "VARDO_2026.journal");
    // The new chain's first line names the old journal's last fingerprint, tying the two files
    // together.
    EXPECT_EQ(fresh.entries[0].previous, lastFingerprint);
    // Only JanvKMIn is listed: DecS31 reset to "0" matches a new chain's default and so is no
    // change.
    EXPECT_EQ(fresh.entries[0].changes,
              (std::vector<JournalChange>{{"JanvKMIn", "0", "52000"}}));
    EXPECT_TRUE(inputsDifferingFromJournal(replayJournal(fresh.entries), form).empty());
}

// An archive already at the name makes recordNewYear throw with EEXIST's reason; the archive keeps
// its bytes and the journal stays unbroken.
TEST(JournalKeeper, NewYearNeverReplacesAnArchivedJournal) {
    ScratchFolder folder;
    const std::string path = folder / "Vardo.journal";
    const std::string archive = folder / "VARDO_2026.journal";
    testing::writeBytes(archive, "kept\n");
    FormModel form;
    JournalKeeper keeper(form, path);
    keeper.start();
    Journal::appendToFile(path, keeper.journal().takePending());
    try {
        keeper.recordNewYear(archive);
        FAIL() << "an archive replaced";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Impossible d'écrire dans " + archive + ". " + systemReason(EEXIST));
    }
    EXPECT_EQ(readBytes(archive), "kept\n");
    EXPECT_TRUE(readJournal(readBytes(path)).breaks.empty());
}

// What the user commits, never a keystroke on the way nor a text left as it was. Each row's steps
// go to one box: a text typed, "|" the box left, "<text" an undo; then the lines it made.
TEST(JournalKeeper, RecordsWhatTheUserCommitsNotKeystrokes) {
    const struct {
        const char* name;
        std::vector<const char*> steps;
        std::vector<std::pair<const char*, const char*>> lines;
    } rows[] = {
        {"a reading typed key by key, then left", {"4", "48", "48771", "|"}, {{"0", "48771"}}},
        {"typed back to the same text", {"5056", "50561", "|"}, {}},
        {"never left", {"48"}, {}},
        {"left twice: two lines", {"48", "|", "49", "|"}, {{"0", "48"}, {"48", "49"}}},
        {"an undo is a change of its own", {"48", "|", "<0"}, {{"0", "48"}, {"48", "0"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder folder;
        FormModel form;
        const FieldId box = form.findField("OctM08");
        // Rows whose first step starts with "5" begin with the box already holding 50561, so
        // typing back to that text ends unchanged.
        if (row.steps.front()[0] == '5') form.setText(box, "50561");
        const auto entries = journaled(form, folder / "Vardo.journal", [&](JournalKeeper&) {
            // A step starting with "<" is an undo: substr(1) drops the marker and the text is set
            // with Origin::Undo; other steps are typing, and "|" commits the box.
            for (const std::string step : row.steps) {
                if (step == "|") form.commitText(box);
                else form.setText(box, step.substr(step[0] == '<'), step[0] == '<' ? Origin::Undo : Origin::Typing);
            }
        });
        std::vector<JournalChange> expected;
        for (const auto& [before, after] : row.lines) expected.push_back({"OctM08", before, after});
        std::vector<JournalChange> made;
        for (const JournalEntry& entry : entries)
            if (entry.event == JournalEvent::Typed) made.push_back(entry.changes.at(0));
        EXPECT_EQ(made, expected);
    }
}

TEST(JournalKeeper, PausedKeeperRecordsNothing) {
    ScratchFolder folder;
    FormModel form;
    const auto entries = journaled(form, folder / "Vardo.journal", [&](JournalKeeper& keeper) {
        keeper.pause(true);
        form.setText(form.findField("JanvM01"), "100", Origin::Typing);
        keeper.pause(false);
    });
    // Only the Opened entry from start(): the typing done while paused leaves no line.
    EXPECT_EQ(entries.size(), 1u);
}

}  // namespace
}  // namespace vardo
