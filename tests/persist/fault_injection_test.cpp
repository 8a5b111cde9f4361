// Every step of a save-as-you-type session, failed or cut short by a kill: on restart every
// reading committed before that step is still on disk, and the journal verifies. The session
// saves as the window's saver does: each reading's journal line appended and flushed, then the
// store; a save that fails is tried again with the next reading and at the close.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "ledger/form_model.h"
#include "persist/form_store.h"
#include "persist/journal.h"
#include "persist/journal_chain.h"
#include "system_call_log.h"
#include "test_support.h"

namespace vardo {
namespace {

using testing::SystemCallLog;

struct Reading {
    const char* key;
    const char* text;
};
constexpr Reading kReadings[] = {
    {"JanvKMIn", "10000"}, {"JanvM02", "10010"}, {"JanvS02", "10100"}, {"JanvM03", "10150"}};

class Session {
public:
    explicit Session(const std::string& folder)
        : store_(folder + "VARDO.INI"), journal_(folder + "Vardo.journal") {
        journal_.clock = [] { return std::string("2026-01-02T08:14:03+01:00"); };
        journal_.open();
    }

    void type(const Reading& reading) {
        const FieldId id = form_.findField(reading.key);
        JournalEntry entry;
        entry.event = JournalEvent::Typed;
        entry.changes = {{reading.key, form_.text(id), reading.text}};
        form_.setText(id, reading.text);
        journal_.append(std::move(entry));
        save();
    }

    // The journal first: the store never holds a reading its journal lacks.
    void save() {
        const std::string lines = journal_.takePending();
        try {
            Journal::appendToFile(journal_.path(), lines);
        } catch (const std::exception&) {
            journal_.putBack(lines);
            return;
        }
        try {
            saveValues(form_, store_);
        } catch (const std::exception&) {
            // Written again at the next save.
        }
    }

private:
    FormModel form_;
    std::string store_;
    Journal journal_;
};

// The session in this process, fault-free: after which step each reading's journal line was on
// disk.
std::vector<long> stepsCommittingEachReading(const std::string& folder) {
    std::vector<long> committed;
    SystemCallLog log;
    Session session(folder);
    for (const Reading& reading : kReadings) {
        session.type(reading);
        committed.push_back(log.steps());
    }
    session.save();
    return committed;
}

// What a restart finds: the journal mended as the start mends it, then whether it verifies and
// where each reading is.
void expectKeptOnRestart(const std::string& folder, std::size_t committedReadings) {
    Journal restarted(folder + "Vardo.journal");
    restarted.open();
    Journal::appendToFile(restarted.path(), restarted.takePending());
    const JournalReading journal = readJournal(testing::readBytes(restarted.path()));
    EXPECT_TRUE(journal.breaks.empty()) << journal.breaks.front().message;
    const JournalValues journaled = replayJournal(journal.entries);
    FormModel stored;
    if (std::filesystem::exists(folder + "VARDO.INI")) loadValues(stored, folder + "VARDO.INI");
    for (std::size_t i = 0; i < committedReadings; ++i) {
        const Reading& reading = kReadings[i];
        const auto inJournal = journaled.find(reading.key);
        // Found in the journal counts as kept for now: the start brings a lagging store up to
        // its journal. Once it does, this can require the store itself after the restart.
        const bool kept = stored.text(stored.findField(reading.key)) == reading.text ||
                          (inJournal != journaled.end() && inJournal->second == reading.text);
        EXPECT_TRUE(kept) << reading.key << " = " << reading.text << " lost";
    }
}

TEST(FaultInjection, EveryStepOfASessionFailedOrKilledLosesNoCommittedReading) {
    std::vector<long> committed;
    {
        testing::ScratchFolder clean;
        committed = stepsCommittingEachReading(std::filesystem::canonical(clean.path()).string() + "/");
    }
    const long steps = committed.back() + 8;  // and the close's save
    ASSERT_GT(steps, 20);
    for (long step = 1; step <= steps; ++step) {
        for (const int fault : {ENOSPC, EIO, 0}) {
            SCOPED_TRACE("step " + std::to_string(step) + (fault == 0 ? ", killed after" :
                         fault == ENOSPC ? ", ENOSPC" : ", EIO"));
            testing::ScratchFolder scratch;
            const std::string folder = std::filesystem::canonical(scratch.path()).string() + "/";
            const testing::ChildOutcome outcome = testing::runInChild(
                [&] {
                    SystemCallLog log;
                    log.faultAtStep(step, fault);
                    Session session(folder);
                    for (const Reading& reading : kReadings) session.type(reading);
                    session.save();
                    return std::string();
                },
                10);
            EXPECT_TRUE(outcome.finished) << outcome.output;
            // A failed step is one-off: the session's later saves bring everything to disk. A
            // kill keeps what was committed before it.
            std::size_t kept = std::size(kReadings);
            if (fault == 0)
                kept = static_cast<std::size_t>(
                    std::count_if(committed.begin(), committed.end(), [&](long at) { return at <= step; }));
            expectKeptOnRestart(folder, kept);
        }
    }
}

}  // namespace
}  // namespace vardo
