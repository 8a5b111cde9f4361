// The journal's file is only ever a regular file: a symbolic link or a FIFO at its name is a
// French error at the start and at every save, never followed, never a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "child_process.h"
#include "persist/journal.h"
#include "test_support.h"

namespace vardo {
namespace {

TEST(JournalFile, OnlyARegularFileIsReadOrAppendedTo) {
    const std::string link =
        "\" est un lien symbolique : le programme n'écrit son journal que dans "
        "un fichier ordinaire, jamais à travers un lien";
    const std::string fifo =
        "\" n'est pas un fichier ordinaire (tube, socket ou périphérique) : le "
        "programme n'y lit ni n'y écrit rien";
    struct Row {
        const char* name;
        void (*make)(const std::string& path, const std::string& elsewhere);
        const std::string& message;
    } rows[] = {
        {"a link to a file",
         [](const std::string& path, const std::string& elsewhere) {
             testing::writeBytes(elsewhere, "");
             std::filesystem::create_symlink(elsewhere, path);
         },
         link},
        {"a link leading nowhere",
         [](const std::string& path, const std::string& elsewhere) {
             std::filesystem::create_symlink(elsewhere, path);
         },
         link},
        {"a FIFO",
         [](const std::string& path, const std::string&) { ::mkfifo(path.c_str(), 0600); }, fifo},
    };
    for (const Row& row : rows) {
        for (const bool appending : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (appending ? ", appended to" : ", opened"));
            testing::ScratchFolder scratch;
            const std::string path = scratch / "Vardo.journal";
            row.make(path, scratch / "ailleurs");
            // In a child stopped after 5 s: a FIFO opened the blocking way would hang.
            const testing::ChildOutcome outcome = testing::runInChild(
                [&] {
                    appending ? Journal::appendToFile(path, "{\"n\":1}\n") : Journal(path).open();
                    return std::string("accepted");
                },
                5);
            EXPECT_TRUE(outcome.finished) << "hung or crashed";
            EXPECT_EQ(outcome.output, "Le journal des saisies \"" + path + row.message);
            EXPECT_EQ(testing::readBytes(scratch / "ailleurs"), "") << "written through the link";
        }
    }
}

}  // namespace
}  // namespace vardo
