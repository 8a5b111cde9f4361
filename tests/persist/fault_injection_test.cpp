// Every step of a save-as-you-type session, failed or cut short by a kill: on restart every
// reading committed before that step is still on disk, and the journal verifies. The session
// saves as the window's saver does: each reading's journal line flushed alongside the store's new
// file, which takes its name after it; a save that fails is tried again with the next reading and
// at the close.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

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

    // True once the reading's journal line is on disk.
    bool type(const Reading& reading) {
        const FieldId id = form_.findField(reading.key);
        journal_.record(JournalEvent::Typed, {{reading.key, form_.text(id), reading.text}});
        form_.setText(id, reading.text);
        return save();
    }

    // As the saver writes: the journal's lines flushed alongside the store's new file, which takes
    // its name only after them. Lines that did not reach the disk wait for the next save.
    bool save() {
        const std::string lines = journal_.takePending();
        bool journaled = false;
        const auto append = [&] {
            Journal::appendToFile(journal_.path(), lines);
            journaled = true;
        };
        const FormStore::SaveJob job{store_, false, {}, takeSnapshot(form_), append, nullptr};
        try {
            FormStore::runSave(job);
        } catch (const std::exception&) {
            if (!journaled) journal_.putBack(lines);
        }
        return journaled;
    }

private:
    FormModel form_;
    std::string store_;
    Journal journal_;
};

// Runs the session in a child process with the fault armed; returns how many readings it saw
// reach the journal before it ended. The child tells it by a pipe written past the recorder, so
// that telling is no step of its own.
std::size_t sessionWithFault(const std::string& folder, long step, int fault) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ::alarm(10);
        SystemCallLog log;
        log.faultAtStep(step, fault);
        Session session(folder);
        const char committed = '+';
        for (const Reading& reading : kReadings)
            if (session.type(reading)) ::syscall(SYS_write, ends[1], &committed, 1);
        session.save();
        ::_exit(0);
    }
    ::close(ends[1]);
    std::size_t committed = 0;
    char buffer[16];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        committed += static_cast<std::size_t>(got);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the session crashed or hung";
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
    FormModel stored;  // the start's load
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
    long steps = 0;
    {
        testing::ScratchFolder clean;
        SystemCallLog log;
        Session session(std::filesystem::canonical(clean.path()).string() + "/");
        for (const Reading& reading : kReadings) session.type(reading);
        steps = log.steps();
    }
    ASSERT_GT(steps, 20);
    for (long step = 1; step <= steps + 4; ++step) {
        for (const int fault : {ENOSPC, EIO, 0}) {
            SCOPED_TRACE("step " + std::to_string(step) + ", fault " + std::to_string(fault));
            testing::ScratchFolder scratch;
            const std::string folder = std::filesystem::canonical(scratch.path()).string() + "/";
            const std::size_t committed = sessionWithFault(folder, step, fault);
            // A failed step is one-off: later saves bring everything to disk. A kill (fault 0)
            // keeps what reached the journal before it.
            expectKeptOnRestart(folder, fault == 0 ? committed : std::size(kReadings));
        }
    }
}

}  // namespace
}  // namespace vardo
