// The accountant's CSV read back with a CSV reader: its byte layout, a vehicle name with ";"
// and quotes, and its totals against the ledger's own balance over several months, skipped
// days and a month-end crossing.
#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <numeric>
#include <random>

#include "ledger/numbers.h"
#include "tests/ledger/ledger_fixture.h"
#include "tools/accountant_csv.h"

namespace vardo {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// RFC 4180 with ";" between fields and CRLF between records.
Rows readCsv(std::string_view bytes) {
    // Every record starts as one empty field, so the first byte always has a field to land in; a
    // CRLF likewise opens the next record with one empty field.
    Rows rows(1, std::vector<std::string>(1));
    // A quote switches this on wherever it appears outside quotes, not only at the start of a
    // field, and the bytes either side of the quoted part join the same field.
    bool quoted = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Taken afresh on every byte, because the emplace_back calls below can move the rows and
        // fields and leave an older reference dangling.
        std::string& field = rows.back().back();
        if (quoted) {
            // Inside quotes every byte is kept as it is, ";" and CRLF included; a doubled quote
            // adds one quote and skips the second, and a lone quote ends the quoted part.
            if (c != '"') field += c;
            else if (i + 1 < bytes.size() && bytes[i + 1] == '"') field += bytes[++i];
            else quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';') {
            // A separator outside quotes closes the field and opens an empty one in the same
            // record, so "a;" reads as two fields, the second empty.
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            // The LF of the CRLF is skipped here; a lone CR or LF outside quotes is not a record
            // end and falls to the last branch as an ordinary byte.
            ++i;
            rows.emplace_back(1);
        } else {
            field += c;
        }
    }
    // A file ending in CRLF leaves one last record made of a single empty field, which is dropped.
    // Only that last one goes: a blank row inside the file stays as a one-empty-field record,
    // which the tests below use to find where a table ends. Empty input gives no rows.
    if (rows.back() == std::vector<std::string>(1)) rows.pop_back();
    return rows;
}

// The file's bytes, checked for their framing, read back.
Rows exportedRows(const FormModel& form) {
    const std::string bytes = accountantCsv(form, false);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // The first LF in the file must be the second byte of the first CRLF, so no bare LF comes
    // before the first record ends.
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
    return readCsv(std::string_view(bytes).substr(3));
}

const std::string kVehicle = "Peugeot \"308\"; break";

// Built on the ledger fixture, whose form, ledger, set, day, text and expectError the tests use.
class AccountantCsv : public testing::LedgerTest {
protected:
    // January with a skipped day 2 and its last day handing on to February, a leap February
    // ending on the 29th, March with a skipped day 1.
    void enterYear() {
        set("aledComptabilite", "2024");
        set("aledVehicule", kVehicle);
        set("aledAnnee", "2019");
        set("aledChevaux", "5");
        set("JanvKMIn", "10000");
        // Month 0 is January; this call comes after January's initial reading is typed and before
        // any day is entered.
        ledger.leaveInitialReading(0);
        // Each day is (month, day, morning, evening). Professional km are evening minus morning;
        // personal km are morning minus the previous evening, or the initial reading first. Day 1:
        // 10100−10010 = 90 and 10010−10000 = 10. Day 3: 150 and 10150−10100 = 50. 31 January: 80
        // and 20. 1 February: 50 and 10450−10400 = 50. 29 February: 80 and 20. 2 March: 50 and 50.
        // So January is 320/80, and the year is 500/200, 700 in all.
        day(0, 1, "10010", "10100");
        day(0, 3, "10150", "10300");
        day(0, 31, "10320", "10400");
        day(1, 1, "10450", "10500");
        day(1, 29, "10520", "10600");
        day(2, 2, "10650", "10700");
    }

    // Exports and parses again on each call, so fields set after enterYear show up in the result.
    Rows exported() { return exportedRows(form); }

    // Returns the first row whose first cell equals the given text, or nullptr. The pointer points
    // into rows and is only valid while that vector lives unchanged.
    static const std::vector<std::string>* findRow(const Rows& rows, const std::string& first) {
        for (const auto& row : rows)
            if (!row.empty() && row[0] == first) return &row;
        return nullptr;
    }
};

TEST_F(AccountantCsv, HeaderBlockAndDayRows) {
    enterYear();
    const Rows rows = exported();
    // Only the first six rows are guaranteed here; the header block fills rows 0 to 3 and row 5
    // holds the day table's headings.
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Année comptable", "2024"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Véhicule", kVehicle}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"Année du véhicule", "2019"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Chevaux", "5"}));
    EXPECT_EQ(rows[5], (std::vector<std::string>{"Date", "Matin", "Soir", "Km professionnels",
                                                 "Km personnels"}));
    // Day 2 skipped: day 3's personal kilometres count from day 1's evening.
    EXPECT_EQ(rows[6], (std::vector<std::string>{"01/01/2024", "10010", "10100", "90", "10"}));
    EXPECT_EQ(rows[7], (std::vector<std::string>{"03/01/2024", "10150", "10300", "150", "50"}));
    // February's first day counts from the initial reading January handed on.
    EXPECT_EQ(*findRow(rows, "01/02/2024"),
              (std::vector<std::string>{"01/02/2024", "10450", "10500", "50", "50"}));
    // Only 29 February of a leap year must appear; the missing day 2 of January must not show up
    // as an empty row.
    EXPECT_TRUE(findRow(rows, "29/02/2024"));
    EXPECT_FALSE(findRow(rows, "02/01/2024"));
}

// What a spreadsheet's SUM over a whole column gives: every cell of that column that is a number.
std::int64_t columnSum(const Rows& rows, std::size_t column) {
    // A cell counts only if std::from_chars reads all of it as an integer. So "90" adds 90, while
    // "Date", "" and "71,43 %" (the parse stops at the comma) add nothing, and rows too short for
    // the column are skipped. The month table has empty cells in columns 3 and 4, so its figures
    // never join these sums.
    std::int64_t sum = 0;
    for (const auto& row : rows) {
        if (row.size() <= column) continue;
        const std::string& cell = row[column];
        long long value = 0;
        const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
        if (error == std::errc() && end == cell.data() + cell.size() && !cell.empty()) sum += value;
    }
    return sum;
}

bool isNumber(const std::string& cell) {
    // Accepts any mix of digits and "-", wherever the "-" sits, and rejects the empty string.
    return !cell.empty() && cell.find_first_not_of("-0123456789") == std::string::npos;
}

TEST_F(AccountantCsv, TheDayTableHoldsDaysOnly) {
    enterYear();
    const Rows rows = exported();
    // The day table starts at row 6, just below its heading row.
    std::size_t at = 6;
    // The loop stops at the first blank row, the one-empty-field record that closes the day table.
    for (; at < rows.size() && rows[at] != std::vector<std::string>(1); ++at) {
        ASSERT_EQ(rows[at].size(), 5u) << at;
        // Dates are DD/MM/YYYY: ten characters, with the year from the accounting year after the
        // fifth.
        EXPECT_EQ(rows[at][0].size(), 10u) << rows[at][0];
        EXPECT_EQ(rows[at][0].substr(5), "/2024") << rows[at][0];
    }
    // Six days were entered, so the blank row must be at index 12. A row per calendar day or a
    // month subtotal would push it further down.
    EXPECT_EQ(at, 6u + 6u) << "the six days entered, nothing between them";
    // rfind(..., 0) looks only at the start of the cell. row[0] always exists, since readCsv never
    // returns a record without a field.
    for (const auto& row : rows)
        EXPECT_NE(row[0].rfind("Total", 0), 0u) << "no month total among the days: " << row[0];
}

TEST_F(AccountantCsv, ColumnSumsGiveTheYear) {
    enterYear();
    const Rows rows = exported();
    // Column 3 holds professional km and column 4 personal km. Their sums must equal the ledger's
    // own year totals, 500 and 200 as traced in enterYear.
    EXPECT_EQ(std::to_string(columnSum(rows, 3)), text("TotPro"));
    EXPECT_EQ(std::to_string(columnSum(rows, 4)), text("TotPerso"));
    EXPECT_EQ(text("TotPro"), "500");
    EXPECT_EQ(text("TotPerso"), "200");
}

// A reading typed on 29 February of a common year stays in the store and counts nowhere: no
// impossible date in the file, and the columns still add up to the year.
TEST_F(AccountantCsv, NoDayTheYearDoesNotHave) {
    set("aledComptabilite", "2023");
    set("JanvKMIn", "10000");
    // In 2023, 31 January gives 90 professional and 10 personal km. 28 February gives 10250−10150
    // = 100 and 10150−10100 = 50. If the 29 February reading counted, TotPro would be 190 + 290.
    ledger.leaveInitialReading(0);
    day(0, 31, "10010", "10100");
    set("FevM29", "10200");
    set("FevS29", "10490");
    day(1, 28, "10150", "10250");
    const Rows rows = exported();
    EXPECT_FALSE(findRow(rows, "29/02/2023"));
    EXPECT_TRUE(findRow(rows, "28/02/2023"));
    // The reading for a day the year lacks is still stored in its field, yet it appears neither in
    // the file nor in the totals.
    EXPECT_EQ(text("FevS29"), "10490");
    EXPECT_EQ(std::to_string(columnSum(rows, 3)), text("TotPro"));
    EXPECT_EQ(std::to_string(columnSum(rows, 4)), text("TotPerso"));
    EXPECT_EQ(text("TotPro"), "190");
}

TEST_F(AccountantCsv, MonthTableBelowTheDays) {
    enterYear();
    const Rows rows = exported();
    const auto* heading = findRow(rows, "Mois");
    ASSERT_TRUE(heading);
    EXPECT_EQ(*heading, (std::vector<std::string>{"Mois", "Km professionnels", "Km personnels", "",
                                                   "", "Km initial"}));
    // The heading's index comes from the pointer's distance to the start of rows, and the twelve
    // month rows follow it.
    const std::size_t first = static_cast<std::size_t>(heading - rows.data()) + 1;
    ASSERT_GE(rows.size(), first + kMonths);
    // Row first−1 is the heading itself; the row before it must be the blank row closing the day
    // table.
    EXPECT_EQ(rows[first - 2], std::vector<std::string>(1)) << "an empty row closes the day table";
    // Each month row repeats that month's caption and its professional, personal and
    // initial-reading fields, with two empty cells keeping columns 3 and 4 free of figures.
    for (int m = 0; m < kMonths; ++m) {
        const std::string code(monthInfo(m).code);
        EXPECT_EQ(rows[first + m], (std::vector<std::string>{std::string(monthInfo(m).caption),
                                                             text(code + "KMPro"),
                                                             text(code + "KMPerso"), "", "",
                                                             text(code + "KMIn")}))
            << code;
    }
    EXPECT_EQ(rows[first], (std::vector<std::string>{"Janvier", "320", "80", "", "", "10000"}));
    // Months without days are still listed, with zeros, including an initial reading of 0.
    EXPECT_EQ(rows[first + 11], (std::vector<std::string>{"Décembre", "0", "0", "", "", "0"}));
    // Another blank row closes the month table.
    EXPECT_EQ(rows[first + kMonths], std::vector<std::string>(1));
}

TEST_F(AccountantCsv, AnnualBlockAsOnTheBilanPage) {
    enterYear();
    const Rows rows = exported();
    EXPECT_EQ(findRow(rows, "Km professionnels")->at(1), text("TotPro"));
    EXPECT_EQ(findRow(rows, "Km personnels")->at(1), text("TotPerso"));
    EXPECT_EQ(findRow(rows, "Km total")->at(1), text("TotAnnee"));
    EXPECT_EQ(text("TotAnnee"), "700");
    // The status bar's percentages, with a decimal comma and two decimals.
    EXPECT_EQ(form.panel(1), "Coefficient pro : 71,43 %");
    EXPECT_EQ(findRow(rows, "Coefficient professionnel")->at(1), "71,43 %");
    EXPECT_EQ(findRow(rows, "Coefficient personnel")->at(1), "28,57 %");
    // 500 professional km at 5 CV fall in the first bracket. The cv5_5000 scale case prices 5000
    // km at 3180,00 €, so 500 km come to 318,00.
    EXPECT_EQ(findRow(rows, "Indemnités kilométriques (€)")->at(1), "318,00");
}

TEST_F(AccountantCsv, LastRowIsTheJournalsFingerprintWhenTheYearKeepsOne) {
    enterYear();
    const std::string fingerprint(64, 'a');
    const struct {
        const char* name;
        std::int64_t typed;
        std::string count;
    } rows[] = {{"thousands grouped", 1284, "1 284 saisies"}, {"one", 1, "1 saisie"},
                {"none", 0, "0 saisie"}};
    for (const auto& row : rows) {
        // The third argument adds the journal's fingerprint, its count of typed readings and its
        // time, which come out as the file's last record.
        const std::string bytes = accountantCsv(form, false,
                                                JournalWitness{fingerprint, row.typed,
                                                               "09/12/2026 18:02"});
        // Parsed directly, skipping the framing checks of exportedRows.
        const Rows read = readCsv(std::string_view(bytes).substr(3));
        EXPECT_EQ(read.back(), (std::vector<std::string>{"Empreinte du journal", fingerprint,
                                                         row.count, "09/12/2026 18:02"}))
            << row.name;
    }
    // Without a journal there is no fingerprint row at all.
    EXPECT_EQ(findRow(exported(), "Empreinte du journal"), nullptr) << "no journal, no row";
}

// Random years typed day after day, with skipped days and empty months: the sums of the day
// table's columns are the ledger's year, and its numbers are all the columns hold.
TEST(AccountantCsvRandom, ColumnSumsGiveTheYear) {
    // A fixed seed makes all 200 rounds the same on every run, so a failing round number can be
    // replayed.
    std::mt19937 random(21);
    for (int round = 0; round < 200; ++round) {
        FormModel form;
        Ledger ledger(form, Regional{','}, [] { return toDateTime(2025, 6, 1); });
        form.setText(headerField(Header::Comptabilite), "2025");
        // The starting odometer is between 1000 and 100999.
        std::int64_t odometer = 1000 + random() % 100000;
        form.setText(balanceField(kJanuary, Balance::KMIn), std::to_string(odometer));
        ledger.leaveInitialReading(kJanuary);
        for (int m = 0; m < kMonths; ++m) {
            // About one month in four gets no day at all.
            if (random() % 4 == 0) continue;  // a month without a day
            // Only days 1 to 28 are used, so every generated date exists in every month.
            for (int d = 1; d <= 28; ++d) {
                if (random() % 3 == 0) continue;
                // Each morning is 0 to 59 km above the previous evening, and each evening 0 to 399
                // km above its morning. Readings never go down, so both km columns stay
                // non-negative.
                const std::int64_t morning = odometer + random() % 60;
                odometer = morning + random() % 400;
                form.setText(morningField(m, d), std::to_string(morning));
                form.setText(eveningField(m, d), std::to_string(odometer));
                // Called for each day once both its readings are set, one day after another.
                ledger.leaveEvening(m, d);
            }
        }
        const Rows rows = exportedRows(form);
        // ASSERT stops at the first round that disagrees, and the round number is printed with it.
        ASSERT_EQ(std::to_string(columnSum(rows, 3)), form.text(annualField(Annual::TotPro))) << round;
        ASSERT_EQ(std::to_string(columnSum(rows, 4)), form.text(annualField(Annual::TotPerso)))
            << round;
        for (const auto& row : rows) {
            // Only day rows have exactly five cells: the header and annual rows have two, the
            // month rows six, and the day table's heading is skipped by its first cell.
            if (row.size() != 5 || row[0] == "Date") continue;
            ASSERT_TRUE(isNumber(row[1]) && isNumber(row[2]) && isNumber(row[3]) &&
                        isNumber(row[4]))
                << row[0];
        }
    }
}

// The file counts the typed readings: figures left stale in the window or the stored file
// (a year edited outside the program, a recount that never ran) do not reach it.
TEST_F(AccountantCsv, FiguresComeFromTheReadingsNotFromTheWrittenFigures) {
    enterYear();
    const Rows counted = exported();
    for (const char* stale : {"JanvKMPro", "JanvKMPerso", "FevKMIn", "MarsKMPro", "DebAnnee",
                              "FinAnnee", "TotAnnee", "TotPro", "TotPerso", "CoefPro",
                              "CoefPerso"})
        set(stale, "7");
    // Up to the coefficients: the allowance below is worked out from TotPro by its own tool.
    const auto figures = [&](Rows rows) {
        // The row's distance from the start, plus one, is the number of rows to keep.
        rows.resize(static_cast<std::size_t>(findRow(rows, "Coefficient personnel") - rows.data() + 1));
        return rows;
    };
    EXPECT_EQ(figures(exported()), figures(counted));
    EXPECT_EQ(*findRow(counted, "Janvier"), (std::vector<std::string>{"Janvier", "320", "80", "", "", "10000"}));
    EXPECT_EQ(*findRow(counted, "01/02/2024"),
              (std::vector<std::string>{"01/02/2024", "10450", "10500", "50", "50"}))
        << "February counts from the reading January hands on, not from the text of FevKMIn";
    EXPECT_EQ(*findRow(counted, "Km initial"), (std::vector<std::string>{"Km initial", "10000"}));
    EXPECT_EQ(*findRow(counted, "Km total"), (std::vector<std::string>{"Km total", "700"}));
}

TEST_F(AccountantCsv, FailuresNameTheFigure) {
    enterYear();
    set("MarsM02", "10 650");
    expectError([&] { accountantCsv(form, false); },
                "'10 650' n'est pas une valeur entière correcte");
    set("aledComptabilite", "0");
    expectError([&] { accountantCsv(form, false); },
                "L'année comptable « 0 » n'est pas une année : les dates du fichier ne peuvent pas "
                "être écrites");
}

TEST_F(AccountantCsv, NoAllowanceRowsWhenItCannotBeComputed) {
    enterYear();
    set("aledChevaux", "");
    const Rows rows = exported();
    EXPECT_FALSE(findRow(rows, "Indemnités kilométriques (€)"));
    // The file then ends at the personal coefficient: neither the allowance row nor a journal row
    // follows.
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"Coefficient personnel", "28,57 %"}));
}

struct TextCase {
    const char* name;
    const char* typed;
    const char* written;
};
// A first character of "=", "+", "@", tab or CR gets an apostrophe in front. So does "-", unless
// the text reads as a figure: "-435" and "-71,43 %" stay, while "-Clio" and "-1+2" are guarded.
// Those signs anywhere but first, a leading space or apostrophe, and the empty string are left as
// they are.
const TextCase kTexts[] = {
    {"formula", "=1+1", "'=1+1"},
    {"plus", "+33 6 12", "'+33 6 12"},
    {"minus", "-Clio", "'-Clio"},
    {"at", "@SOMME(A1)", "'@SOMME(A1)"},
    {"tab", "\t=1+1", "'\t=1+1"},
    {"carriage_return", "\r=1+1", "'\r=1+1"},
    {"plain_name", "Clio", "Clio"},
    {"sign_inside", "Clio=1+1", "Clio=1+1"},
    {"space_first", " =1", " =1"},
    {"apostrophe_first", "'Clio", "'Clio"},
    {"digits", "2019", "2019"},
    {"negative_figure", "-435", "-435"},
    {"percentage", "-71,43 %", "-71,43 %"},
    {"minus_then_digits_and_more", "-1+2", "'-1+2"},
    {"empty", "", ""},
};

TEST(SpreadsheetText, FormulaStartsAreWrittenAsText) {
    for (const TextCase& c : kTexts) EXPECT_EQ(spreadsheetText(c.typed), c.written) << c.name;
}

// Every text cell, whatever its source, reaches the spreadsheet as text: the formula planted in
// it comes out once, guarded, and no cell starts a formula.
TEST_F(AccountantCsv, NoTextCellBecomesAFormula) {
    // Contains quotes, so the cell is also quoted and its quotes doubled in the file, which
    // readCsv undoes.
    const std::string formula = "=HYPERLINK(\"x\")";
    const struct {
        const char* source;
        // Each case plants the formula either in a form field through set or in the journal passed
        // to the export.
        std::function<void(JournalWitness&)> plant;
    } rows[] = {
        {"vehicle", [&](JournalWitness&) { set("aledVehicule", formula); }},
        {"vehicle year", [&](JournalWitness&) { set("aledAnnee", formula); }},
        {"horsepower", [&](JournalWitness&) { set("aledChevaux", formula); }},
        {"journal date", [&](JournalWitness& journal) { journal.when = formula; }},
        {"journal fingerprint", [&](JournalWitness& journal) { journal.fingerprint = formula; }},
    };
    for (const auto& row : rows) {
        // Run again for each case so the form fields planted by the previous case are typed back
        // over.
        enterYear();
        JournalWitness journal{std::string(64, 'a'), 3, "09/12/2026 18:02"};
        row.plant(journal);
        int guarded = 0;
        for (const auto& cells : readCsv(std::string_view(accountantCsv(form, false, journal)).substr(3)))
            for (const std::string& cell : cells) {
                // The bool adds 1 for each cell that holds the formula with its guard apostrophe.
                guarded += cell == "'" + formula;
                // No cell of any record may start with "=", "+", "@", tab or CR.
                EXPECT_TRUE(cell.empty() || std::string_view("=+@\t\r").find(cell[0]) == std::string::npos)
                    << row.source << ": " << cell;
                // A cell may start with "-" only if isNumber accepts it, which rules out "-"
                // followed by text.
                EXPECT_TRUE(!cell.starts_with('-') || isNumber(cell)) << row.source << ": " << cell;
            }
        // Exactly one guarded copy: the planted text is written once, and nowhere else unguarded.
        EXPECT_EQ(guarded, 1) << row.source;
    }
}

TEST(CsvField, QuotedOnlyWhenNeeded) {
    // Plain text is written as it is, with no quotes.
    EXPECT_EQ(csvField("Clio"), "Clio");
    EXPECT_EQ(csvField("a;b"), "\"a;b\"");
    // A field holding a quote is quoted and each inner quote doubled: dit "X" becomes "dit ""X""".
    EXPECT_EQ(csvField("dit \"X\""), "\"dit \"\"X\"\"\"");
    // A CRLF inside a field also needs quotes, or it would end the record.
    EXPECT_EQ(csvField("deux\r\nlignes"), "\"deux\r\nlignes\"");
}

}  // namespace
}  // namespace vardo
