// Every step of a save-as-you-type session, failed or cut short by a kill: on restart every
// reading committed before that step is in the year the window shows, or in a copy beside it,
// and the journal verifies. The session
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
#include <functional>
#include <string>

#include "ledger/form_model.h"
#include "persist/form_store.h"
#include "persist/journal.h"
#include "persist/journal_chain.h"
#include "persist/journal_keeper.h"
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
        journal_.record(JournalEvent::Typed, {{reading.key, form_.text(id), reading.text}});
        form_.setText(id, reading.text);
        ++waiting_;
        save();
    }

    // As the saver writes: the journal's lines flushed alongside the store's new file, which takes
    // its name only after them. Lines that did not reach the disk wait for the next save. A
    // reading counts as committed as soon as its line is on disk, before the store is placed.
    void save() {
        const std::string lines = journal_.takePending();
        bool journaled = false;
        const auto append = [&] {
            Journal::appendToFile(journal_.path(), lines);
            journaled = true;
            if (onJournaled) onJournaled(waiting_);
            waiting_ = 0;
        };
        const FormStore::SaveJob job{store_, false, {}, takeSnapshot(form_), append, nullptr};
        try {
            FormStore::runSave(job);
        } catch (const std::exception&) {
            if (!journaled) journal_.putBack(lines);
        }
    }

    std::function<void(std::size_t readings)> onJournaled;

private:
    FormModel form_;
    std::string store_;
    Journal journal_;
    std::size_t waiting_ = 0;  // readings whose lines have not reached the disk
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
        session.onJournaled = [&](std::size_t readings) {
            const char committed = '+';
            for (std::size_t i = 0; i < readings; ++i) ::syscall(SYS_write, ends[1], &committed, 1);
        };
        for (const Reading& reading : kReadings) session.type(reading);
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

// What a restart finds: the store loaded and set against its journal, as the window's start does
// (a store behind its journal is brought up to it, one changed outside has the journal's year
// kept beside it); then whether the journal verifies and whether each reading is in the year the
// window shows, or in that copy.
void expectKeptOnRestart(const std::string& folder, std::size_t committedReadings) {
    FormModel restarted;
    if (std::filesystem::exists(folder + "VARDO.INI")) loadValues(restarted, folder + "VARDO.INI");
    JournalKeeper keeper(restarted, folder + "Vardo.journal");
    keeper.start();
    Journal::appendToFile(keeper.path(), keeper.journal().takePending());
    const JournalReading journal = readJournal(testing::readBytes(keeper.path()));
    EXPECT_TRUE(journal.breaks.empty()) << journal.breaks.front().message;
    FormModel copy;
    if (!keeper.finding().copy.empty()) loadValues(copy, folder + keeper.finding().copy);
    for (std::size_t i = 0; i < committedReadings; ++i) {
        const Reading& reading = kReadings[i];
        const FieldId id = restarted.findField(reading.key);
        const bool kept = restarted.text(id) == reading.text || copy.text(id) == reading.text;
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
