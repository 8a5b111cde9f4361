// The form-state store: file name rules, save and load of the 915 keys, files written by
// Windows, failures that must lose nothing, and the store's attach rules.
#include "persist/form_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "ledger/error.h"
#include "ledger/ledger.h"
#include "persist/atomic_file.h"
#include "persist/cp1252.h"
#include "persist/startup_copy.h"
#include "test_support.h"

namespace vardo {
namespace {

using testing::errorOf;
using testing::readBytes;
using testing::ScratchFolder;
using testing::writeBytes;

// A text per field exercising the code page, blanks and quotes.
std::string sampleText(FieldId id) {
    // Each field takes the shape at its id modulo 10, so ten neighbouring fields cover every
    // shape: id 0 gives "é0", id 1 gives "€ 1", id 13 gives " 13 ", and id 8 stays "" because that
    // shape has no %d.
    static const char* const kShapes[] = {"é%d",  "€ %d",     "œ%dŒ", " %d ", "\"%d\"",
                                          "'%d'", "a\"%d\"b", "%d",   "",     "\t%d"};
    std::string shape = kShapes[id % 10];
    const auto at = shape.find("%d");
    // Only the first %d is replaced; the empty shape is left as it is, so every tenth field stores
    // an empty value.
    if (at != std::string::npos) shape.replace(at, 2, std::to_string(id));
    return shape;
}

void fillSample(FormModel& form) {
    for (FieldId id = 0; id < form.fieldCount(); ++id) form.setText(id, sampleText(id));
    // Menu items whose id is a multiple of three are checked, so the sample holds both states.
    for (MenuId id = 0; id < form.menuCount(); ++id) form.setChecked(id, id % 3 == 0);
}

std::vector<std::string> fileLines(const std::string& path) {
    // The store is written in code page 1252, so lines are decoded to UTF-8 before they are
    // compared with the literals below.
    return splitTextLines(cp1252ToUtf8(readBytes(path)));
}

// The rows pin the name rule: only the last part is upper-cased, blanks and control characters
// around the name are trimmed, and a dot anywhere in the path, even in a folder, keeps .INI from
// being added. Accented letters such as é are not upper-cased.
TEST(ActualFileName, UpperCasesTheNameTrimsAndAddsIni) {
    struct Row {
        const char* name;
        const char* input;
        const char* expected;
    } rows[] = {
        {"plain folder", "/opt/vardo/Vardo", "/opt/vardo/VARDO.INI"},
        {"dot in folder", "/opt/vardo.1/Vardo", "/opt/vardo.1/VARDO"},
        {"own extension", "/opt/x/store.ini", "/opt/x/STORE.INI"},
        {"blanks and controls", "  /opt/x/Vardo \t\n", "/opt/x/VARDO.INI"},
        {"no folder", "vardo", "VARDO.INI"},
        {"accents kept", "/opt/x/vé", "/opt/x/Vé.INI"},
    };
    for (const Row& row : rows) EXPECT_EQ(actualFileName(row.input), row.expected) << row.name;
    // storeFileName adds "Vardo" to the folder and then follows the same rule, so a dotted folder
    // again gives a name without extension.
    EXPECT_EQ(storeFileName("/home/u/Vardo/"), "/home/u/Vardo/VARDO.INI");
    EXPECT_EQ(storeFileName("/home/u.v/app/"), "/home/u.v/app/VARDO");
}

TEST(StoreRoundTrip, EveryKeyComesBackExactly) {
    ScratchFolder folder;
    const std::string file = storeFileName(folder.path());
    FormModel saved;
    fillSample(saved);
    saveValues(saved, file);

    const auto lines = fileLines(file);
    // One section line, then one line per key: the fields in id order, then the menu items, whose
    // first one sits at 1 + kFieldCount.
    ASSERT_EQ(lines.size(), 1u + kStoreKeys);
    EXPECT_EQ(lines[0], "[frmVardo]");
    for (FieldId id = 0; id < saved.fieldCount(); ++id) {
        EXPECT_EQ(lines[1 + id].substr(0, saved.name(id).size() + 1), saved.name(id) + "=");
    }
    EXPECT_EQ(lines[1], "JanvKMIn=é0");
    EXPECT_EQ(lines[1 + kFieldCount], "Fichier1=1");
    EXPECT_EQ(lines.back(), "Aproposde1=0");
    // On disk the euro sign of field 1 is the single byte 0x80, and lines end in CRLF.
    EXPECT_NE(readBytes(file).find("JanvKMFin=\x80 1\r\n"), std::string::npos);

    FormModel loaded;
    loadValues(loaded, file);
    for (FieldId id = 0; id < saved.fieldCount(); ++id) {
        EXPECT_EQ(loaded.text(id), saved.text(id)) << saved.name(id);
    }
    for (MenuId id = 0; id < saved.menuCount(); ++id) {
        EXPECT_EQ(loaded.checked(id), saved.checked(id)) << saved.menuName(id);
    }
    // Saving what was loaded changes nothing.
    const std::string before = readBytes(file);
    saveValues(loaded, file);
    EXPECT_EQ(readBytes(file), before);
}

TEST(StoreLoad, MissingFileKeepsDesignValuesAndSaveWritesAllKeys) {
    ScratchFolder folder;
    const std::string file = storeFileName(folder.path());
    FormModel form;
    // With no file, the load leaves the form's design values: "0" for readings, "" for header
    // fields, and the first navigation item checked.
    loadValues(form, file);
    EXPECT_EQ(form.text(morningField(0, 1)), "0");
    EXPECT_EQ(form.text(headerField(Header::Vehicule)), "");
    EXPECT_TRUE(form.checked(navigationItem(0)));
    saveValues(form, file);
    const auto lines = fileLines(file);
    ASSERT_EQ(lines.size(), 1u + kStoreKeys);
    EXPECT_EQ(lines[1 + headerField(Header::Vehicule)], "aledVehicule=");
    EXPECT_EQ(lines[1 + kFieldCount + navigationItem(0)], "Janvier1=1");
}

TEST(StoreLoad, OneKeyFileRestoresItAndTheSaveAddsTheRest) {
    ScratchFolder folder;
    const std::string file = storeFileName(folder.path());
    // A store holding only one key, as a hand-made file would.
    writeBytes(file, "[frmVardo]\r\nJanvM01=12500\r\n");
    FormModel form;
    loadValues(form, file);
    EXPECT_EQ(form.text(morningField(0, 1)), "12500");
    EXPECT_EQ(form.text(eveningField(0, 1)), "0");
    saveValues(form, file);
    const auto lines = fileLines(file);
    ASSERT_EQ(lines.size(), 1u + kStoreKeys);
    // A key found in the file keeps its place, and the keys it lacked follow it in store order, so
    // field 0 moves to the second line.
    EXPECT_EQ(lines[1], "JanvM01=12500");  // kept where it stood
    EXPECT_EQ(lines[2], "JanvKMIn=0");
}

// A file as Windows leaves it: other sections, upper-case section and key names, blanks around the
// =, quoted values, an empty value, a value longer than 2047 characters, an unknown key, a line
// without =, and menu values that are not 0 or 1.
TEST(StoreLoad, FileWrittenByWindows) {
    ScratchFolder folder;
    const std::string file = storeFileName(folder.path());
    const std::string longValue(3000, 'L');
    const std::string windows =
        "[Autre]\r\n"
        "JanvM01=999\r\n"
        "\r\n"
        "[FRMVARDO]\r\n"
        "janvm01 = 12500 \r\n"
        "JANVS01=12580\r\n"
        "aledVehicule=  \"  Utilitaire \xE9\x80 \"  \r\n"
        "aledAnnee=\r\n"
        "aledChevaux=" +
        longValue +
        "\r\n"
        "Inconnu=1\r\n"
        "aledComptabilite=\r\n"
        "JanvKMIn\r\n"
        "Fichier1=2\r\n"
        "Janvier1=0x0\r\n"
        "Mars1=oui\r\n"
        "Avril1=2\r\n"
        "\r\n"
        "[Fin]\r\n"
        "x=y\r\n";
    writeBytes(file, windows);
    FormModel form;
    // Item 2 is checked first so that the test can see that "oui" leaves it checked.
    form.setChecked(navigationItem(2), true);
    loadValues(form, file);
    EXPECT_EQ(form.text(morningField(0, 1)), "12500");
    EXPECT_EQ(form.text(eveningField(0, 1)), "12580");
    // Blanks outside the quotes are trimmed and those inside are kept; the bytes E9 and 80 decode
    // to é and €.
    EXPECT_EQ(form.text(headerField(Header::Vehicule)), "  Utilitaire é€ ");
    EXPECT_EQ(form.text(headerField(Header::Annee)), "");
    EXPECT_EQ(form.text(headerField(Header::Comptabilite)), "") << "empty, not the default";
    EXPECT_EQ(form.text(balanceField(0, Balance::KMIn)), "0") << "a line without = is no key";
    // A value is cut to its first 2047 characters.
    EXPECT_EQ(form.text(headerField(Header::Chevaux)), longValue.substr(0, 2047));
    EXPECT_TRUE(form.checked(form.findMenuItem("Fichier1")));
    EXPECT_FALSE(form.checked(navigationItem(0)));
    EXPECT_TRUE(form.checked(navigationItem(2))) << "oui leaves the item as it was";
    EXPECT_TRUE(form.checked(navigationItem(3)));

    saveValues(form, file);
    const std::string bytes = readBytes(file);
    // The 36 bytes are the [Autre] section and its blank line, then the section header exactly as
    // spelt.
    EXPECT_EQ(bytes.substr(0, 36), "[Autre]\r\nJanvM01=999\r\n\r\n[FRMVARDO]\r\n");
    // Lines already present keep their own spelling; only their values are rewritten.
    EXPECT_NE(bytes.find("janvm01 = 12500 \r\nJANVS01=12580\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Inconnu=1\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Mars1=1\r\n"), std::string::npos);
    // Keys the file lacked are added at the end of the section, before its blank line, and the
    // sections after it are kept.
    EXPECT_TRUE(bytes.ends_with("Aproposde1=0\r\n\r\n[Fin]\r\nx=y\r\n"));
    FormModel again;
    loadValues(again, file);
    EXPECT_EQ(again.text(headerField(Header::Vehicule)), "  Utilitaire é€ ");
}

TEST(StoreLoad, FailingChangeHandlerDoesNotCutTheRestorationShort) {
    ScratchFolder folder;
    const std::string file = storeFileName(folder.path());
    FormModel saved;
    fillSample(saved);
    saveValues(saved, file);

    FormModel form;
    int failures = 0;
    for (FieldId id : {0, 100, 500}) {
        // Three fields get a handler that throws each time it runs.
        form.setChangeHandler(id, [&failures] {
            ++failures;
            throw Error("Division par zéro en virgule flottante");
        });
    }
    loadValues(form, file);
    // Each failing handler ran once, and the load neither stopped nor passed the error on, since
    // every field still matches.
    EXPECT_EQ(failures, 3);
    for (FieldId id = 0; id < form.fieldCount(); ++id) EXPECT_EQ(form.text(id), saved.text(id));
    EXPECT_EQ(form.checked(0), saved.checked(0));
}

TEST(StoreLoad, LedgerHandlersFailingOnAStoredProTotalStillRestoreEverything) {
    ScratchFolder folder;
    const std::string file = storeFileName(folder.path());
    // January's professional kilometres come back while the year's final reading is still "0".
    writeBytes(file, "[frmVardo]\r\nJanvKMPro=80\r\nDecS31=99\r\naledComptabilite=2004\r\n");
    FormModel form;
    Ledger ledger(form, Regional{});
    loadValues(form, file);
    EXPECT_EQ(form.text(balanceField(0, Balance::KMPro)), "80");
    EXPECT_EQ(form.text(eveningField(11, 31)), "99");
    EXPECT_EQ(form.text(headerField(Header::Comptabilite)), "2004");
}

TEST(StoreLoad, UnreadableFileIsReportedAndNeverOverwritten) {
    ScratchFolder folder;
    const std::string file = storeFileName(folder.path());
    // A folder at the store's path makes both the open and the write fail.
    std::filesystem::create_directory(file);
    FormModel form;
    EXPECT_EQ(errorOf([&] { loadValues(form, file); }),
              "Impossible d'ouvrir le fichier \"" + file + "\". Accès refusé.");
    EXPECT_EQ(errorOf([&] { saveValues(form, file); }),
              "Impossible d'écrire dans " + file + ". Accès refusé.");
    // The failed save leaves the folder in place.
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST(StoreSave, FailureAtAnyPointLeavesTheOldStoreWhole) {
    ScratchFolder folder;
    const std::string file = storeFileName(folder.path());
    FormModel old;
    old.setText(morningField(0, 1), "12500");
    saveValues(old, file);
    const std::string before = readBytes(file);

    FormModel changed;
    fillSample(changed);
    // Each stage of the replacing write is failed in turn, with a full disk.
    for (WriteStage stage :
         {WriteStage::Create, WriteStage::Write, WriteStage::Flush, WriteStage::Rename}) {
        injectWriteFailure(stage, ENOSPC);
        EXPECT_EQ(errorOf([&] { saveValues(changed, file); }),
                  "Impossible d'écrire dans " + file + ". Espace insuffisant sur le disque.");
        EXPECT_EQ(readBytes(file), before);
    }
    // A single entry means no temporary file was left by any of the failed saves.
    EXPECT_EQ(testing::entryCount(folder.path()), 1);
}

TEST(TIniValStore, AttachLoadAndSaveOrder) {
    ScratchFolder folder;
    FormModel form;
    FormStore store(form);
    std::vector<std::string> calls;
    // Not attached: the window's handlers run, the store neither loads nor saves.
    store.fileName = folder / "Vardo";
    store.onWindowCreated([&] { calls.push_back("create"); });
    store.onWindowDestroyed([&] { calls.push_back("destroy"); });
    EXPECT_FALSE(std::filesystem::exists(folder / "VARDO.INI"));

    FormStore attached(form);
    attached.windowLoaded(folder.path());
    // windowLoaded sets the name to "Vardo" in the given folder; filePath applies the name rule to
    // it.
    EXPECT_EQ(attached.fileName, folder / "Vardo");
    EXPECT_EQ(attached.filePath(), folder / "VARDO.INI");
    writeBytes(folder / "VARDO.INI", "[frmVardo]\r\nJanvM01=7\r\n");
    // A failing creation handler does not keep the load from running; its error comes after.
    EXPECT_THROW(attached.onWindowCreated([&] {
        calls.push_back("create2");
        throw Error("Impossible d'ouvrir le fichier \"x\". y");
    }),
                 Error);
    EXPECT_EQ(form.text(morningField(0, 1)), "7");
    form.setText(morningField(0, 1), "8");
    attached.onWindowDestroyed([&] { calls.push_back("destroy2"); });
    // The destroy handler runs and the store is saved, so the reading typed after the load is on
    // disk.
    EXPECT_NE(readBytes(folder / "VARDO.INI").find("JanvM01=8\r\n"), std::string::npos);
    EXPECT_EQ(calls, (std::vector<std::string>{"create", "destroy", "create2", "destroy2"}));

    // automatic off: handlers still called, no load or save.
    FormStore manual(form);
    manual.windowLoaded(folder.path());
    // With automatic off, closing runs the handler but saves nothing, so the file still holds 8,
    // not 9.
    manual.automatic = false;
    form.setText(morningField(0, 1), "9");
    manual.onWindowDestroyed(nullptr);
    EXPECT_NE(readBytes(folder / "VARDO.INI").find("JanvM01=8\r\n"), std::string::npos);
}

TEST(TIniValStore, AfterAnUnreadableLoadTheSaveLeavesTheFileAlone) {
    ScratchFolder folder;
    FormModel form;
    FormStore store(form);
    store.windowLoaded(folder.path());
    std::filesystem::create_directory(folder / "VARDO.INI");
    // The load fails on the folder at the store's path.
    EXPECT_THROW(store.onWindowCreated(nullptr), Error);
    // After a failed load, closing neither throws nor writes over the folder.
    EXPECT_NO_THROW(store.onWindowDestroyed(nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "VARDO.INI"));
}

}  // namespace
}  // namespace vardo
