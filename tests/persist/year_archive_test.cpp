// The archive of the year that a new year is about to wipe.
#include "persist/year_archive.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "ledger/error.h"
#include "persist/atomic_file.h"
#include "persist/form_store.h"
#include "test_support.h"

namespace vardo {
namespace {

using testing::readBytes;
using testing::ScratchFolder;
using testing::writeBytes;

// Archives one year three times: the first call takes the plain name, the next two take the ranks
// -2 and -3 rather than replacing it, and the first file still loads back as a store.
TEST(ArchiveYear, NamedAfterTheYearNeverReplacingAndLoadableAsAStore) {
    ScratchFolder folder;
    FormModel form;
    form.setText(headerField(Header::Comptabilite), "2004");
    form.setText(morningField(0, 1), "12500");
    form.setText(headerField(Header::Vehicule), " Clio \"é\" ");

    // folder.path() ends with its separator, since the expected error texts below join it straight
    // to the file name; archiveYear returns the path it wrote.
    EXPECT_EQ(archiveYear(form, folder.path()), folder / "VARDO_2004.INI");
    const std::string first = readBytes(folder / "VARDO_2004.INI");
    // Twelve bytes: the ten of "[frmVardo]" and then CR and LF.
    EXPECT_EQ(first.substr(0, 12), "[frmVardo]\r\n");

    form.setText(morningField(0, 1), "13000");
    // Only the reading changed. The name follows the year alone, so the rank rises to 2 and then
    // to 3.
    EXPECT_EQ(archiveYear(form, folder.path()), folder / "VARDO_2004-2.INI");
    EXPECT_EQ(archiveYear(form, folder.path()), folder / "VARDO_2004-3.INI");
    // The later archives leave the first one byte for byte as it was.
    EXPECT_EQ(readBytes(folder / "VARDO_2004.INI"), first);

    FormModel restored;
    loadValues(restored, folder / "VARDO_2004.INI");
    EXPECT_EQ(restored.text(morningField(0, 1)), "12500");
    // The vehicle text's spaces and quotes round-trip through the file.
    EXPECT_EQ(restored.text(headerField(Header::Vehicule)), " Clio \"é\" ");
    EXPECT_EQ(restored.text(headerField(Header::Comptabilite)), "2004");
}

// A year with only "0" header texts, or with only its accounting year filled in, holds nothing. A
// vehicle, horse power or any reading counts, even a reading emptied to "".
TEST(ArchiveYear, OnlyAYearHoldingSomethingIsKept) {
    struct Row {
        const char* name;
        FieldId field;
        const char* text;
        bool holds;
    };
    const FieldId comptabilite = headerField(Header::Comptabilite);
    const FieldId vehicule = headerField(Header::Vehicule);
    for (const Row& row : {Row{"design texts", comptabilite, "0", false},
                           Row{"accounting year filled in", comptabilite, "2026", false},
                           Row{"header reset to 0", vehicule, "0", false},
                           Row{"vehicle", vehicule, "Clio", true},
                           Row{"horse power", headerField(Header::Chevaux), "5", true},
                           Row{"one reading", morningField(5, 3), "7", true},
                           Row{"an emptied reading", eveningField(0, 1), "", true}}) {
        // A fresh form for each row, so only the row's own field differs from the design texts.
        FormModel form;
        form.setText(row.field, row.text);
        EXPECT_EQ(holdsAYear(form), row.holds) << row.name;
    }
}

// Rank 1 adds no suffix, and rank 2 adds "-2". Each bad year text (empty, a separator, a parent
// step, spaces, wildcards, five digits) is refused with the integer message.
TEST(ArchiveYear, YearTextsThatCannotNameAFileStopBeforeAnythingIsWritten) {
    EXPECT_EQ(archiveFileName("/p/", "0", 1), "/p/VARDO_0.INI");
    EXPECT_EQ(archiveFileName("/p/", "2004", 2), "/p/VARDO_2004-2.INI");
    ScratchFolder folder;
    for (const char* year : {"", "20/04", "../x", " 04 ", "a*b?", "20045"}) {
        FormModel form;
        form.setText(headerField(Header::Comptabilite), year);
        EXPECT_EQ(testing::errorOf([&] { archiveYear(form, folder.path()); }),
                  std::string("'") + year + "' n'est pas une valeur entière correcte");
    }
    // No refused year leaves even a partial file behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(ArchiveYear, FailureNamesTheArchive) {
    ScratchFolder folder;
    FormModel form;
    form.setText(headerField(Header::Comptabilite), "2004");
    // The write stage fails with ENOSPC, and the message must still name the archive's full path.
    injectWriteFailure(WriteStage::Write, ENOSPC);
    EXPECT_EQ(testing::errorOf([&] { archiveYear(form, folder.path()); }),
              "Impossible d'écrire dans " + folder.path() + "VARDO_2004.INI");
    // A folder that does not exist fails the same way, naming the path that was attempted.
    EXPECT_EQ(testing::errorOf([&] { archiveYear(form, folder / "absent/"); }),
              "Impossible d'écrire dans " + folder.path() + "absent/VARDO_2004.INI");
}

}  // namespace
}  // namespace vardo

namespace vardo {
namespace {

// Every archive, ranks included, by year then rank; look-alikes are left out.
TEST(ArchivedYears, ListsEveryArchiveByYearThenRank) {
    testing::ScratchFolder folder;
    // Real archives are mixed with look-alikes: lower case, another extension, a temporary suffix,
    // a zero-padded rank, rank -1, a five-digit year, a year with a letter, and the plain store.
    for (const char* name : {"VARDO_2025-2.INI", "VARDO_2024.INI", "VARDO_2025-10.INI",
                             "VARDO_2025.INI", "VARDO_0.INI", "VARDO.INI", "VARDO_2025.journal",
                             "VARDO_2025-02.INI", "VARDO_2025-1.INI", "VARDO_12345.INI",
                             "VARDO_20x5.INI", "vardo_2023.ini", "VARDO_2023.INI.tmp1-ab"})
        testing::writeBytes(folder / name, "[frmVardo]\r\n");
    // A folder bearing an archive's name must not be listed.
    std::filesystem::create_directory(folder / "VARDO_2022.INI");

    std::vector<std::string> listed;
    for (const ArchivedYear& archive : archivedYears(folder.path()))
        listed.push_back(archive.year + "/" + std::to_string(archive.number) + "/" +
                         std::to_string(archive.rank) + " " +
                         archive.path.substr(folder.path().size()));
    // Each entry is year/number/rank. Ranks sort as numbers, so 10 follows 2, and year 0 comes
    // first.
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "0/0/1 VARDO_0.INI", "2024/2024/1 VARDO_2024.INI",
                          "2025/2025/1 VARDO_2025.INI", "2025/2025/2 VARDO_2025-2.INI",
                          "2025/2025/10 VARDO_2025-10.INI"}));
    // A missing folder gives an empty list.
    EXPECT_TRUE(archivedYears(folder / "absent/").empty());
}

}  // namespace
}  // namespace vardo
