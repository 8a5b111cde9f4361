// One writer per year: the lock is held by one open window, names it, and outlives no process.
#include "persist/year_lock.h"

#include <gtest/gtest.h>

#include "tests/persist/child_process.h"
#include "tests/persist/test_support.h"

namespace vardo {
namespace {

// A second writer, even in this very process, finds the year taken and who took it; once the
// holder is gone, whether it let go or died holding it, the next one takes it without a question.
TEST(YearLock, OneHolderAtATimeAndADeadOnesLockIsTakenOver) {
    testing::ScratchFolder folder;
    auto holderOnDisk = [&] { return parseLockLine(testing::readBytes(folder / std::string(kLockName))); };
    YearLock first, second;
    ASSERT_EQ(first.take(folder.path()), std::nullopt);
    EXPECT_EQ(holderOnDisk().process, ::getpid());
    const std::optional<LockHolder> holder = second.take(folder.path());
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(*holder, (LockHolder{::getpid(), currentHolder().machine, holder->since}));
    EXPECT_FALSE(second.held());

    first.release();
    const auto child = testing::runInChild([&] {
        YearLock dying;
        return dying.take(folder.path()) ? std::string("refused") : std::to_string(::getpid());
    }, 10);
    ASSERT_TRUE(child.finished) << child.output;
    EXPECT_EQ(parseLockLine("garbage"), LockHolder{});
    EXPECT_EQ(holderOnDisk().process, std::stoi(child.output));
    EXPECT_EQ(second.take(folder.path()), std::nullopt);
    EXPECT_EQ(holderOnDisk().process, ::getpid());
}

}  // namespace
}  // namespace vardo
