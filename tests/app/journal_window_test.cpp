// The journal the window keeps: what a session leaves in it, what the next start says of a year
// changed behind its back, the correction button and the new year; after each, the check finds
// the journal whole and the stored year the one it builds.
#include <QPushButton>
#include <map>

#include "app/window/year_saver.h"
#include "persist/journal_chain.h"
#include "tools/journal_check.h"
#include "tools/tool_options.h"
#include "window_fixture.h"

namespace vardo::app::testing {
namespace {

// Helpers shared by the journal tests: entries and expectTheCheckHolds turn a broken journal or a
// failed folder check into a test failure that carries the reader's or checker's own message.
class JournalWindow : public WindowTest {
protected:
    // Parses the named journal and returns its entries. The default is the live journal, and
    // another name reads an archive such as VARDO_2026.journal. Any break or a cut-off last entry
    // fails the calling test.
    std::vector<JournalEntry> entries(const char* name = "Vardo.journal") {
        const JournalReading reading = readJournal(readFile(name).toStdString());
        // gtest streams this message only when the expectation fails, so front() is reached only
        // when breaks is non-empty.
        EXPECT_TRUE(reading.breaks.empty()) << reading.breaks.front().message;
        EXPECT_FALSE(reading.truncatedTail);
        return reading.entries;
    }
    // Turns each entry into its event's name, so a whole session compares as one list of strings.
    std::vector<std::string> events(const std::vector<JournalEntry>& list) {
        std::vector<std::string> names;
        for (const JournalEntry& entry : list) names.emplace_back(journalEventName(entry.event));
        return names;
    }
    // On failure the verdict's last line is printed as the reason.
    void expectTheCheckHolds() {
        const JournalVerdict verdict = checkJournal(folder());
        EXPECT_TRUE(verdict.holds) << verdict.lines.back();
    }
};

TEST_F(JournalWindow, ASessionFromOpeningToCloseAndItsCheck) {
    open();
    // The saver's interval is raised to 600000 ms so that no timed save falls inside the session.
    // The expected event list below can then stay exact.
    window->saver().setInterval(600000);
    typeFirstDay("10000", "10010", "10100");
    window->close();
    const auto list = entries();
    // Entries 2 to 4 are the three typed boxes, in typing order: initial reading, morning, then
    // evening. Entry 5 is the report made from the evening.
    EXPECT_EQ(events(list), (std::vector<std::string>{"ouverture", "chargement", "saisie", "saisie",
                                                      "saisie", "report", "fermeture"}));
    // The first start of a year: the accounting year the start-up filled in, nothing claimed
    // about what came before.
    EXPECT_EQ(list[1].changes, (std::vector<JournalChange>{{"aledComptabilite", "", "2026"}}));
    // Each change reads key, value before, value after. An untouched box reads "0" before.
    EXPECT_EQ(list[2].changes, (std::vector<JournalChange>{{"JanvKMIn", "0", "10000"}}));
    EXPECT_EQ(list[4].changes, (std::vector<JournalChange>{{"JanvS01", "0", "10100"}}));
    // Typing January's evening 10100 makes it February's initial reading, with the program as its
    // author rather than the keyboard.
    EXPECT_EQ(list[5].changes, (std::vector<JournalChange>{{"FevKMIn", "0", "10100"}}))
        << "January's last evening handed on by the program";
    expectTheCheckHolds();
}

TEST_F(JournalWindow, AYearChangedBehindTheProgramsBackIsRecordedAtTheNextStart) {
    open();
    typeFirstDay("10000", "10010", "10100");
    window->close();
    window.reset();
    QByteArray stored = readFile("VARDO.INI");
    stored.replace("JanvS01=10100", "JanvS01=10200");
    writeFile("VARDO.INI", stored);
    // Before the restart, the store no longer matches what the journal builds, so the check must
    // fail here.
    EXPECT_FALSE(checkJournal(folder()).holds);

    open();
    window->close();
    const auto list = entries();
    // The search runs from the end because the first session has its own loading entry; the last
    // one belongs to the second start.
    const auto loaded = std::find_if(list.rbegin(), list.rend(), [](const JournalEntry& e) {
        return e.event == JournalEvent::Loaded;
    });
    ASSERT_NE(loaded, list.rend());
    EXPECT_EQ(loaded->reason,
              "l'année enregistrée diffère du journal : elle a été modifiée hors du programme");
    EXPECT_EQ(loaded->changes, (std::vector<JournalChange>{{"JanvS01", "10100", "10200"}}));
    // Once the start has recorded 10100 → 10200, the journal builds the edited store again and the
    // check holds.
    expectTheCheckHolds();
}

// Two clicks open and then close March's correction. Only entries that name a month are kept, so
// opening, loading and closing drop out.
TEST_F(JournalWindow, CorrectionOpenedAndClosed) {
    open();
    window->button("btnCorrMars")->click();
    window->button("btnCorrMars")->click();
    window->close();
    const auto list = entries();
    std::vector<std::string> corrections;
    for (const JournalEntry& entry : list)
        if (!entry.month.empty()) corrections.push_back(std::string(journalEventName(entry.event)) + " " + entry.month);
    EXPECT_EQ(corrections, (std::vector<std::string>{"correction Mars", "fin de correction Mars"}));
}

TEST_F(JournalWindow, NewYearArchivesTheJournalBesideTheYear) {
    open();
    typeFirstDay("10000", "10010", "10100");
    window->menuItem("Nouvelleanne1")->trigger();
    settle();
    window->close();
    const auto archived = entries("VARDO_2026.journal");
    ASSERT_FALSE(archived.empty());
    // The archived journal ends with January's report, so the new-year command leaves nothing
    // after it in the old file.
    EXPECT_EQ(archived.back().changes, (std::vector<JournalChange>{{"FevKMIn", "0", "10100"}}));
    const auto fresh = entries();
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(fresh.front().event, JournalEvent::NewYear);
    EXPECT_EQ(fresh.front().archive, "VARDO_2026.journal");
    EXPECT_EQ(fresh.front().sequence, 1);
    const JournalReading old = readJournal(readFile("VARDO_2026.journal").toStdString());
    // The fresh journal's first entry chains to the archive by holding its fingerprint. The check
    // can then follow the year across both files.
    EXPECT_EQ(fresh.front().previous, old.fingerprint());
    expectTheCheckHolds();
    // errors.front() is only read when errors is non-empty, since the message is streamed on
    // failure alone.
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
}


// "Oui, en reprenant le véhicule": the next start finds the vehicle, the next accounting year and
// last year's final reading stored, the new journal's first entry carrying them, the check whole.
TEST_F(JournalWindow, NewYearContinuingTheVehicle) {
    // The stored year names the vehicle Clio and accounting year 2025, and writeElectric gives
    // 2025 its own options.
    writeFile("VARDO.INI", "[frmVardo]\r\naledVehicule=Clio\r\naledComptabilite=2025\r\n");
    writeElectric(folder(), 2025, true);
    // The new-year question is stubbed to answer ContinueVehicle without showing a dialog.
    adjustSetup = [](WindowSetup& setup) {
        setup.newYearQuestion = [](QWidget*, const QString&) {
            return NewYearAnswer::ContinueVehicle;
        };
    };
    open();
    typeFirstDay("10000", "10010", "10100");
    window->menuItem("Nouvelleanne1")->trigger();
    EXPECT_EQ(focus(), edit("JanvM01"));
    // With last year's reading carried in, January's initial reading is already locked, and the
    // focus starts on day 1's morning.
    EXPECT_TRUE(readOnly("JanvKMIn"));
    window->close();
    window.reset();
    open();
    // Each value is expected both in the reopened window and in the new journal's first entry. The
    // before values are empty because the new year starts from an empty store.
    const std::vector<JournalChange> carried{
        {"JanvKMIn", "", "10100"}, {"aledComptabilite", "", "2026"}, {"aledVehicule", "", "Clio"}};
    for (const JournalChange& change : carried) EXPECT_EQ(model(change.key.c_str()), change.after);
    EXPECT_FALSE(readElectric(folder(), 2026)) << "2025's options stay with it";
    window->close();
    const auto fresh = entries();
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(fresh.front().archive, "VARDO_2025.journal");
    std::map<std::string, std::string> recorded;
    // Changes are collected by key so their order in the entry doesn't matter. A missing key reads
    // "" and fails the comparison.
    for (const JournalChange& change : fresh.front().changes) recorded[change.key] = change.after;
    for (const JournalChange& change : carried) EXPECT_EQ(recorded[change.key], change.after);
    expectTheCheckHolds();
}

}  // namespace
}  // namespace vardo::app::testing
