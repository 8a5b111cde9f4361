// The journal's file is only ever a regular file: a symbolic link or a FIFO at its name is a
// French error at the start and at every save, never followed, never a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "child_process.h"
#include "ledger/error.h"
#include "persist/journal.h"
#include "test_support.h"

namespace vardo {
namespace {

using testing::readBytes;
using testing::ScratchFolder;

std::string linkMessage(const std::string& path) {
    return "Le journal des saisies \"" + path + "\" est un lien symbolique : le programme n'écrit "
           "son journal que dans un fichier ordinaire, jamais à travers un lien";
}
std::string notRegularMessage(const std::string& path) {
    return "Le journal des saisies \"" + path + "\" n'est pas un fichier ordinaire (tube, socket "
           "ou périphérique) : le programme n'y lit ni n'y écrit rien";
}

TEST(JournalFile, OnlyARegularFileIsReadOrAppendedTo) {
    struct Row {
        const char* name;
        std::function<void(const std::string& path, const std::string& elsewhere)> make;
        std::string (*message)(const std::string&);
    } rows[] = {
        {"a link to a file",
         [](const std::string& path, const std::string& elsewhere) {
             testing::writeBytes(elsewhere, "");
             std::filesystem::create_symlink(elsewhere, path);
         },
         linkMessage},
        {"a link leading nowhere",
         [](const std::string& path, const std::string& elsewhere) {
             std::filesystem::create_symlink(elsewhere, path);
         },
         linkMessage},
        {"a FIFO", [](const std::string& path, const std::string&) { ::mkfifo(path.c_str(), 0600); },
         notRegularMessage},
    };
    const std::string line = "{\"n\":1}\n";
    for (const Row& row : rows) {
        for (const bool appending : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (appending ? ", appended to" : ", opened"));
            ScratchFolder scratch;
            const std::string path = scratch / "Vardo.journal";
            const std::string elsewhere = scratch / "ailleurs";
            row.make(path, elsewhere);
            // In a child stopped after 5 s: a FIFO opened the blocking way would hang.
            const testing::ChildOutcome outcome = testing::runInChild(
                [&] {
                    if (appending) {
                        Journal::appendToFile(path, line);
                    } else {
                        Journal(path).open();
                    }
                    return std::string("accepted");
                },
                5);
            EXPECT_TRUE(outcome.finished) << "hung or crashed";
            EXPECT_EQ(outcome.output, row.message(path));
            EXPECT_EQ(readBytes(elsewhere), "") << "written through the link";
        }
    }
}

}  // namespace
}  // namespace vardo
