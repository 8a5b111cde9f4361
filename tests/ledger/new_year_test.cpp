// The three answers to the new-year question, on one typed year: what each leaves in the form.
#include <map>

#include "ledger_fixture.h"

namespace vardo::testing {
namespace {

enum class Answer { Cancel, FullReset, Continue };

struct NewYearRow {
    const char* name;
    Answer answer;
    const char* accountingYear;                // as typed before the question
    std::map<std::string, std::string> after;  // the fields that differ between the answers
    bool januaryLocked;
};

class NewYear : public LedgerTest, public ::testing::WithParamInterface<NewYearRow> {};

TEST_P(NewYear, LeavesTheFormItsAnswerSays) {
    const NewYearRow& row = GetParam();
    set("aledVehicule", "Clio");
    set("aledAnnee", "2019");
    set("aledChevaux", "5");
    set("aledComptabilite", row.accountingYear);
    set("JanvKMIn", "10000");
    ledger.leaveInitialReading(kJanuary);
    day(kDecember, 30, "12000", "12345");
    ASSERT_EQ(text("KmReporter"), "12345");

    if (row.answer == Answer::FullReset) ledger.resetYear();
    if (row.answer == Answer::Continue) ledger.continueYear(ledger.vehicleToCarry());

    for (const auto& [name, expected] : row.after) EXPECT_EQ(text(name), expected) << name;
    EXPECT_EQ(readOnly("JanvKMIn"), row.januaryLocked);
    if (row.answer == Answer::Cancel) return;
    for (const char* zero : {"DecS30", "KMFinDec", "TotPro", "FinAnnee", "JanvKMFin"})
        EXPECT_EQ(text(zero), "0") << zero;
    EXPECT_FALSE(readOnly("DecS30"));
    EXPECT_EQ(ledger.nextReading(kJanuary), id("JanvM01"));
}

const std::map<std::string, std::string> kTypedYear{
    {"aledVehicule", "Clio"}, {"aledAnnee", "2019"},   {"aledChevaux", "5"},
    {"JanvKMIn", "10000"},    {"DebAnnee", "10000"},   {"KmReporter", "12345"}};
const std::map<std::string, std::string> kNothing{
    {"aledVehicule", "0"}, {"aledAnnee", "0"}, {"aledChevaux", "0"}, {"aledComptabilite", "0"},
    {"JanvKMIn", "0"},     {"DebAnnee", "0"},  {"KmReporter", "0"}};
const std::map<std::string, std::string> kContinued{
    {"aledVehicule", "Clio"}, {"aledAnnee", "2019"},    {"aledChevaux", "5"},
    {"JanvKMIn", "12345"},    {"DebAnnee", "12345"},    {"KmReporter", "0"}};

std::map<std::string, std::string> with(std::map<std::string, std::string> fields,
                                        const char* accountingYear) {
    fields["aledComptabilite"] = accountingYear;
    return fields;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NewYear,
    ::testing::Values(
        NewYearRow{"Cancel", Answer::Cancel, "2025", with(kTypedYear, "2025"), true},
        NewYearRow{"FullReset", Answer::FullReset, "2025", kNothing, false},
        NewYearRow{"Continue", Answer::Continue, "2025", with(kContinued, "2026"), true},
        // No year in the header: the ledger follows today's (2026), so the next one is 2027.
        NewYearRow{"ContinueWithoutAYear", Answer::Continue, "0", with(kContinued, "2027"), true},
        NewYearRow{"ContinueAfterAText", Answer::Continue, "année", with(kContinued, "2027"),
                   true}),
    [](const ::testing::TestParamInfo<NewYearRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vardo::testing
