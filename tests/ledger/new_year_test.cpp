// The new-year question's answers on one typed year: the fields that differ between them.
#include <map>

#include "ledger_fixture.h"

namespace vardo::testing {
namespace {

// Cancel calls nothing, FullReset calls resetYear, and Continue calls continueYear with
// vehicleToCarry.
enum class Answer { Cancel, FullReset, Continue };
using Fields = std::map<std::string, std::string>;
// The after map lists only the fields whose texts depend on the answer; no other field is checked.
struct NewYearRow { const char* name; Answer answer; const char* year; Fields after; };

class NewYear : public LedgerTest, public ::testing::WithParamInterface<NewYearRow> {};

TEST_P(NewYear, LeavesTheFormItsAnswerSays) {
    const NewYearRow& row = GetParam();
    // The header and January's initial reading of 10000 are typed first. row.year goes into the
    // accounting year and may be "0" or a word.
    for (const auto& [name, typed] : Fields{{"aledVehicule", "Clio"}, {"aledAnnee", "2019"},
                                            {"aledChevaux", "5"}, {"aledComptabilite", row.year},
                                            {"JanvKMIn", "10000"}})
        set(name, typed);
    ledger.leaveInitialReading(kJanuary);
    // 12345 is the last reading of the year, and Continue carries it as next January's initial
    // reading and as DebAnnee.
    day(kDecember, 30, "12000", "12345");
    if (row.answer == Answer::FullReset) ledger.resetYear();
    if (row.answer == Answer::Continue) ledger.continueYear(ledger.vehicleToCarry());
    for (const auto& [name, expected] : row.after) EXPECT_EQ(text(name), expected) << name;
    // The January reading ends up locked exactly when it holds something other than "0": after
    // Cancel and Continue, but not after FullReset.
    EXPECT_EQ(readOnly("JanvKMIn"), text("JanvKMIn") != "0");
    // Only Cancel leaves the December day locked.
    EXPECT_EQ(readOnly("DecS30"), row.answer == Answer::Cancel);
}

// These are the fields both Continue rows expect. with adds the expected accounting year to a copy
// of them.
const Fields kCarried{{"aledVehicule", "Clio"}, {"aledChevaux", "5"}, {"JanvKMIn", "12345"},
                      {"DebAnnee", "12345"}, {"DecS30", "0"}, {"TotPro", "0"}};
Fields with(Fields fields, const char* year) { fields["aledComptabilite"] = year; return fields; }

INSTANTIATE_TEST_SUITE_P(
    Answers, NewYear,
    ::testing::Values(
        NewYearRow{"Cancel", Answer::Cancel, "2025",
                   {{"aledComptabilite", "2025"}, {"JanvKMIn", "10000"}, {"KmReporter", "12345"}}},
        NewYearRow{"FullReset", Answer::FullReset, "2025",
                   {{"aledVehicule", "0"}, {"aledComptabilite", "0"}, {"JanvKMIn", "0"},
                    {"DecS30", "0"}, {"TotPro", "0"}}},
        NewYearRow{"Continue", Answer::Continue, "2025", with(kCarried, "2026")},
        // No year in the header: the ledger follows today's (2026), so the next one is 2027.
        NewYearRow{"ContinueWithoutAYear", Answer::Continue, "0", with(kCarried, "2027")},
        NewYearRow{"ContinueAfterAText", Answer::Continue, "année", with(kCarried, "2027")}),
    [](const ::testing::TestParamInfo<NewYearRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vardo::testing
