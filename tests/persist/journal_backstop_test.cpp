// Where a stored year stands against its journal at start.
#include "persist/journal_backstop.h"

#include <gtest/gtest.h>

#include <map>

namespace vardo {
namespace {

// The three writes leave JanvM01 at 10010 and JanvS01 at 10110; passing JanvS01 through 10100 on
// the way gives the journal an earlier state that a lagging store can match, so "one write behind"
// reads as Behind rather than Outside.
TEST(JournalBackstop, StoreAgreesLagsAddsOrDropsWhatTheJournalHolds) {
    std::vector<JournalEntry> journal;
    for (auto [key, before, after] : {std::tuple{"JanvM01", "0", "10010"}, {"JanvS01", "0", "10100"},
                                      {"JanvS01", "10100", "10110"}})
        journal.emplace_back().changes = {{key, before, after}};  // typed entries: only changes count
    const struct {
        const char* name;
        std::map<std::string, std::string> stored;
        StoreStanding standing;
    } rows[] = {
        {"the journal's last state", {{"JanvM01", "10010"}, {"JanvS01", "10110"}}, StoreStanding::Agrees},
        {"one write behind", {{"JanvM01", "10010"}, {"JanvS01", "10100"}}, StoreStanding::Behind},
        {"before the first write", {}, StoreStanding::Behind},
        {"a reading changed", {{"JanvM01", "10010"}, {"JanvS01", "10200"}}, StoreStanding::Outside},
        {"a reading dropped", {{"JanvS01", "10110"}}, StoreStanding::Outside},
        {"a reading more", {{"JanvM01", "10010"}, {"JanvS01", "10110"}, {"JanvM02", "1"}}, StoreStanding::Ahead},
    };
    for (const auto& row : rows) {
        FormModel form;
        // Only the row's keys are set, so an empty map leaves a fresh form, which must read as
        // Behind: the store stands where the journal stood before its first write.
        for (const auto& [key, text] : row.stored) form.setText(form.findField(key), text);
        EXPECT_EQ(storeStanding(journal, form), row.standing) << row.name;
    }
}

}  // namespace
}  // namespace vardo
