// One writer per year: the lock is held by one open window, names it, and outlives no process.
#include "persist/year_lock.h"

#include <gtest/gtest.h>

#include "tests/persist/child_process.h"
#include "tests/persist/test_support.h"

namespace vardo {
namespace {

using testing::ScratchFolder;
using testing::readBytes;
using testing::runInChild;

TEST(YearLock, LineNamesTheHolderAndAnUnreadableOneNamesNobody) {
    struct Row {
        const char* name;
        std::string line;
        LockHolder holder;
    } rows[] = {
        {"written", lockLine({4242, "poste", 1765000000}), {4242, "poste", 1765000000}},
        {"empty, caught between truncation and write", "", {}},
        {"not numbers", "abc poste xyz\n", {}},
        {"no process", "0 poste 1765000000\n", {}},
        {"negative process", "-5 poste 1765000000\n", {}},
        {"huge process", "99999999999 poste 1765000000\n", {}},
    };
    for (const Row& row : rows) EXPECT_EQ(parseLockLine(row.line), row.holder) << row.name;
}

// A second writer, even in this very process, finds the year taken, and who took it; once the
// holder is gone, whether it let go or died, the next one takes it without a question.
TEST(YearLock, OneHolderAtATimeAndADeadOnesLockIsTakenOver) {
    ScratchFolder folder;
    YearLock first;
    ASSERT_EQ(first.take(folder.path()), std::nullopt);
    EXPECT_EQ(parseLockLine(readBytes(folder / std::string(kLockName))).process, ::getpid());

    YearLock second;
    const std::optional<LockHolder> holder = second.take(folder.path());
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->process, ::getpid());
    EXPECT_EQ(holder->machine, currentHolder().machine);
    EXPECT_FALSE(second.held());

    first.release();
    const auto child = runInChild([&] {
        YearLock dying;
        // The child ends holding it, without a release: the kernel lets go for it.
        return dying.take(folder.path()) ? std::string("refused") : std::to_string(::getpid());
    }, 10);
    ASSERT_TRUE(child.finished) << child.output;
    EXPECT_EQ(parseLockLine(readBytes(folder / std::string(kLockName))).process,
              std::stoi(child.output));

    EXPECT_EQ(second.take(folder.path()), std::nullopt);
    EXPECT_EQ(parseLockLine(readBytes(folder / std::string(kLockName))).process, ::getpid());
}

TEST(YearLock, AFolderThatCannotHoldTheLockSaysWhy) {
    ScratchFolder folder;
    YearLock lock;
    EXPECT_EQ(testing::errorOf([&] { lock.take(folder / "absent/"); }),
              "Impossible de créer le fichier \"" + folder / "absent/Vardo.lock" +
                  "\". Le fichier spécifié est introuvable.");
}

}  // namespace
}  // namespace vardo
