// The tools' own section of the options file: kept through the program's options save, and
// never disturbing the page it records.
#include <gtest/gtest.h>

#include "persist/options.h"
#include "tests/persist/test_support.h"
#include "tools/tool_options.h"

namespace vardo {
namespace {

using testing::readBytes;
using testing::ScratchFolder;
using testing::writeBytes;

TEST(ToolOptions, ElectricSurvivesTheOptionsSave) {
    ScratchFolder folder;
    EXPECT_FALSE(readElectric(folder.path(), 2026));
    writeElectric(folder.path(), 2026, true);
    writeExportFolder(folder.path(), "/home/moi/compta 2024");

    FormModel form;
    form.setChecked(navigationItem(0), false);
    form.setChecked(navigationItem(5), true);
    saveOptions(form, folder.path());

    EXPECT_TRUE(readElectric(folder.path(), 2026));
    EXPECT_EQ(readExportFolder(folder.path()), "/home/moi/compta 2024");
    EXPECT_EQ(readBytes(folder / "VardoM.ini"),
              "[Outils 2026]\r\nVehiculeElectrique=1\r\nTypeVehicule=voiture\r\n"
              "[Outils]\r\nDossierExport=/home/moi/compta 2024\r\n"
              "[Default]\r\nMois=0000010000000\r\n");
}

TEST(ToolOptions, WritingLeavesTheRecordedPageAlone) {
    ScratchFolder folder;
    writeBytes(folder / "VardoM.ini", "[Default]\r\nMois=0000000000001\r\nAutre=x\r\n");
    writeElectric(folder.path(), 2026, true);
    writeElectric(folder.path(), 2026, false);
    EXPECT_FALSE(readElectric(folder.path(), 2026));
    EXPECT_EQ(readBytes(folder / "VardoM.ini"),
              "[Default]\r\nMois=0000000000001\r\nAutre=x\r\n"
              "[Outils 2026]\r\nVehiculeElectrique=0\r\nTypeVehicule=voiture\r\n");

    FormModel form;
    loadOptions(form, folder.path());
    EXPECT_TRUE(form.checked(navigationItem(kBilanPage)));
}

TEST(ToolOptions, CostsAreKeptAsTypedAmountsAndCanBeEmptied) {
    ScratchFolder folder;
    EXPECT_FALSE(readCosts(folder.path(), 2026));
    writeCosts(folder.path(), 2026, 450050);
    EXPECT_EQ(readCosts(folder.path(), 2026), 450050);
    EXPECT_EQ(readBytes(folder / "VardoM.ini"),
              "[Outils 2026]\r\nFraisReels=4500,50\r\nTypeVehicule=voiture\r\n");
    writeCosts(folder.path(), 2026, std::nullopt);
    EXPECT_FALSE(readCosts(folder.path(), 2026));
}

TEST(ToolOptions, CostsEditedIntoSomethingElseReadAsNone) {
    ScratchFolder folder;
    writeBytes(folder / "VardoM.ini", "[Outils 2026]\r\nFraisReels=beaucoup\r\n");
    EXPECT_FALSE(readCosts(folder.path(), 2026));
}

// Real costs typed for 2026 never come back for 2027; each year keeps its own vehicle.
TEST(ToolOptions, EachAccountingYearKeepsItsOwn) {
    ScratchFolder folder;
    writeCosts(folder.path(), 2026, 245050);
    writeElectric(folder.path(), 2026, true);
    EXPECT_FALSE(readCosts(folder.path(), 2027) || readElectric(folder.path(), 2027));
    EXPECT_EQ(readVehicleKind(folder.path(), 2027), "voiture");
    writeCosts(folder.path(), 2027, 100000);
    EXPECT_EQ(readCosts(folder.path(), 2026), 245050);
}

// A file of the earlier layout: its values go to the year the window opens with, once, and
// only to it; a value that year already has stays; the export folder stays where it is.
TEST(ToolOptions, TheEarlierLayoutGoesToTheYearItBelongedTo) {
    const struct {
        const char* name;
        const char* before;
        const char* after;
    } rows[] = {
        {"costs and electric",
         "[Outils]\r\nFraisReels=2450,50\r\nDossierExport=/compta\r\nVehiculeElectrique=1\r\n",
         "[Outils 2026]\r\nVehiculeElectrique=1\r\nFraisReels=2450,50\r\nTypeVehicule=voiture\r\n"
         "[Outils]\r\nDossierExport=/compta\r\n"},
        {"the year's own value stays",
         "[Outils 2026]\r\nFraisReels=10\r\n[Outils]\r\nFraisReels=2450,50\r\n",
         "[Outils 2026]\r\nFraisReels=10\r\nTypeVehicule=voiture\r\n"},
    };
    for (const auto& row : rows) {
        ScratchFolder folder;
        writeBytes(folder / "VardoM.ini", row.before);
        FormModel form;
        loadOptions(form, folder.path());  // before the stored year: no year to give them to
        EXPECT_EQ(readBytes(folder / "VardoM.ini"), row.before) << row.name;
        form.setText(headerField(Header::Comptabilite), "2026");
        loadOptions(form, folder.path());
        EXPECT_EQ(readBytes(folder / "VardoM.ini"), row.after) << row.name;
        EXPECT_FALSE(readCosts(folder.path(), 2027)) << row.name;
    }
}

TEST(ToolOptions, AFolderThatCannotBeWrittenGivesTheMessage) {
    ScratchFolder folder;
    const std::string missing = folder / "absent/";
    EXPECT_EQ(testing::errorOf([&] { writeElectric(missing, 2026, true); }),
              "Impossible d'écrire dans " + missing + "VardoM.ini");
}

}  // namespace
}  // namespace vardo
