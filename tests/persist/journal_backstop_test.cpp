// Where a stored year stands against its journal at start.
#include "persist/journal_backstop.h"

#include <gtest/gtest.h>

#include <map>

#include "persist/form_store.h"

namespace vardo {
namespace {

JournalEntry typed(std::string key, std::string before, std::string after) {
    JournalEntry entry;
    entry.event = JournalEvent::Typed;
    entry.changes.push_back({std::move(key), std::move(before), std::move(after)});
    return entry;
}

TEST(JournalBackstop, StoreAgreesLagsAddsOrDropsWhatTheJournalHolds) {
    const std::vector<JournalEntry> journal = {typed("JanvM01", "0", "10010"),
                                               typed("JanvS01", "0", "10100"),
                                               typed("JanvS01", "10100", "10110")};
    struct Row {
        const char* name;
        std::map<std::string, std::string> stored;
        StoreStanding standing;
    };
    const Row rows[] = {
        {"the journal's last state", {{"JanvM01", "10010"}, {"JanvS01", "10110"}}, StoreStanding::Agrees},
        {"one write behind", {{"JanvM01", "10010"}, {"JanvS01", "10100"}}, StoreStanding::Behind},
        {"before the first write", {}, StoreStanding::Behind},
        {"a reading changed", {{"JanvM01", "10010"}, {"JanvS01", "10200"}}, StoreStanding::Outside},
        {"a reading dropped", {{"JanvS01", "10110"}}, StoreStanding::Outside},
        {"a reading more", {{"JanvM01", "10010"}, {"JanvS01", "10110"}, {"JanvM02", "10150"}},
         StoreStanding::Ahead},
    };
    for (const Row& row : rows) {
        FormModel form;
        for (const auto& [key, text] : row.stored) form.setText(form.findField(key), text);
        EXPECT_EQ(storeStanding(journal, form), row.standing) << row.name;
    }
    // The journal's year keeps the store's other values and puts the journal's inputs back.
    FormModel form;
    form.setText(form.findField("JanvS01"), "10200");
    form.setText(form.findField("JanvKMTot"), "90");
    FormModel copy;
    loadValues(copy, storeFileFromBytes(journalYearBytes(form, replayJournal(journal))));
    EXPECT_EQ(copy.text(copy.findField("JanvS01")), "10110");
    EXPECT_EQ(copy.text(copy.findField("JanvM01")), "10010");
    EXPECT_EQ(copy.text(copy.findField("JanvKMTot")), "90");
}

}  // namespace
}  // namespace vardo
