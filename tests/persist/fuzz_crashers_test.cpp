// Replays every input the fuzzer ever found troublesome, and the hand-made seeds.
#include <gtest/gtest.h>

#include <filesystem>

#include "../fuzz/journal_fuzz_body.h"
#include "../fuzz/persist_fuzz_body.h"
#include "test_support.h"

namespace vardo {
namespace {

using FuzzBody = void (*)(const std::uint8_t*, std::size_t);

void replayFolder(const std::filesystem::path& folder, std::initializer_list<FuzzBody> bodies) {
    // A folder gone missing would replay nothing and pass: it is a failure.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
        const std::string bytes = testing::readBytes(entry.path().string());
        SCOPED_TRACE(entry.path().string());
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        for (const FuzzBody body : bodies) body(data, bytes.size());
    }
}

TEST(FuzzReplay, CrashersAndSeedsRunCleanly) {
    for (const char* folder : {"crashers", "seeds"})
        replayFolder(std::filesystem::path(VARDO_TEST_DATA) / "persist" / folder,
                     {fuzzIniOnce, fuzzStoreOnce});
}

TEST(FuzzReplay, JournalCrashersAndSeedsRunCleanly) {
    for (const char* folder : {"crashers", "seeds"})
        replayFolder(std::filesystem::path(VARDO_TEST_DATA) / "journal" / folder,
                     {fuzzJournalOnce});
}

}  // namespace
}  // namespace vardo
