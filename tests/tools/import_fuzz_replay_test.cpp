// Replays every file of readings the import's fuzzer found troublesome, and its seeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../fuzz/import_fuzz_body.h"

namespace vardo {
namespace {

TEST(FuzzReplay, ImportCrashersAndSeedsRunCleanly) {
    for (const char* folder : {"crashers", "seeds"}) {
        const auto path = std::filesystem::path(VARDO_TEST_DATA) / "import" / folder;
        // A folder gone missing would replay nothing and pass: it is a failure.
        ASSERT_TRUE(std::filesystem::is_directory(path)) << path;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (entry.path().filename().string().starts_with(".")) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            SCOPED_TRACE(entry.path().string());
            const std::string input = bytes.str();
            fuzzImportOnce(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        }
    }
}

}  // namespace
}  // namespace vardo
