// Importing readings: the sheet formats read, every error with its line and French reason, the
// plan against a year, and the accountant CSV imported back into an empty year.
#include <gtest/gtest.h>

#include <random>

#include "ledger/calendar.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/persist/test_support.h"
#include "tools/accountant_csv.h"
#include "tools/import_plan.h"
#include "tools/stored_year.h"
#include "tools/stored_year_import.h"

namespace vardo {

// Found by gtest through argument-dependent lookup in LineNote's namespace, so failure messages
// print a note as "line: reason" instead of raw bytes.
void PrintTo(const LineNote& note, std::ostream* out) {
    *out << note.line << ": " << note.reason;
}

namespace {

// A day as "dd/mm m-s", "-" for no reading: short to compare.
std::vector<std::string> daysOf(const ImportSheet& sheet) {
    // The year passed to importDate only shapes the text; the first five characters keep "dd/mm".
    std::vector<std::string> days;
    // An absent reading prints "-", so "02/01 10500--" is a morning of 10500 with no evening.
    const auto figure = [](const auto& reading) {
        return reading ? std::to_string(*reading) : "-";
    };
    for (const SheetDay& d : sheet.days)
        days.push_back(importDate(d.month, d.day, 2025).substr(0, 5) + " " + figure(d.morning) +
                       "-" + figure(d.evening));
    return days;
}

TEST(ImportSheet, ReadsTheFormatsOfASpreadsheet) {
    // Both days in calendar order; the row that gives them in reverse must read the same, so the
    // sheet holds its days sorted by date.
    const std::vector<std::string> twoDays = {"02/01 10500-10620", "03/01 10700-10800"};
    const struct {
        const char* name;
        // The file's raw bytes, in whatever encoding and line endings the row tests.
        std::string bytes;
        std::vector<std::string> days;
        // The lines set aside with their reason, numbered from 1 including any heading.
        std::vector<LineNote> ignored;
    } rows[] = {
        // clang-format off
        {"semicolons, UTF-8 mark, CRLF, heading", "\xEF\xBB\xBF" "Date;Matin;Soir\r\n02/01/2025;10500;10620\r\n03/01/2025;10700;10800\r\n", twoDays, {{1, "en-tête"}}},
        {"commas, ISO dates, no heading, LF", "2025-01-03,10700,10800\n2025-01-02,10500,10620\n", twoDays, {}},
        {"tabs, heading in capitals, columns in another order", "SOIR\tDATE\tMATIN\n10620\t2/1/2025\t10500\n10800\t03/01/2025\t10700", twoDays, {{1, "en-tête"}}},
        {"Windows-1252, no-break spaces, a remark column", "date;matin;soir;remarque\r\n02/01/2025;10\xA0" "500;10\xA0" "620;d\xE9" "p\xF4t\r\n03/01/2025;10 700;10 800;\r\n", twoDays, {{1, "en-tête"}}},
        {"UTF-8 narrow no-break spaces, quoted cells", "\"02/01/2025\";\"10\xE2\x80\xAF" "500\";10620\n03/01/2025;10700;\"10 800\"\n", twoDays, {}},
        {"empty cells, \"0\", empty rows", "02/01/2025;10500;\n\n03/01/2025;0;\n;;\n", {"02/01 10500--"}, {{2, "ligne vide"}, {3, "aucun relevé"}, {4, "ligne vide"}}},
        // clang-format on
    };
    for (const auto& row : rows) {
        // 2025 is the accounting year the dates must fall in.
        const ImportSheet sheet = readImportSheet(row.bytes, 2025);
        // None of these files is taken for the accountant's CSV.
        EXPECT_FALSE(sheet.accountantCsv) << row.name;
        // Every row must read without any error; ignored lines are not errors.
        EXPECT_EQ(sheet.errors, std::vector<LineNote>{}) << row.name;
        EXPECT_EQ(sheet.ignored, row.ignored) << row.name;
        EXPECT_EQ(daysOf(sheet), row.days) << row.name;
    }
}

TEST(ImportSheet, EachErrorWithItsLineAndReason) {
    const struct {
        const char* name;
        // An empty string selects the two-column heading instead, for the heading case.
        const char* rows;  // after the heading of line 1
        LineNote error;
    } cases[] = {
        // clang-format off
        {"30 days in April", "31/04/2025;1;2", {2, "la date 31/04/2025 n'existe pas"}},
        {"29 February of a common year", "29/02/2025;1;2", {2, "la date 29/02/2025 n'existe pas"}},
        {"no month 13", "2025-13-01;1;2", {2, "la date 2025-13-01 n'existe pas"}},
        {"another year", "2024-12-31;1;2", {2, "la date 2024-12-31 n'est pas dans l'année comptable 2025"}},
        {"not a date", "Total;1;2", {2, "« Total » n'est pas une date jj/mm/aaaa ou aaaa-mm-jj"}},
        {"decimal morning", "02/01/2025;12,5;13", {2, "le matin « 12,5 » n'est pas un nombre entier"}},
        {"negative evening", "02/01/2025;12;-13", {2, "le soir « -13 » n'est pas un nombre entier"}},
        {"too large", "02/01/2025;1;99999999999", {2, "le soir « 99999999999 » dépasse 2147483647"}},
        {"evening below morning", "02/01/2025;500;400", {2, "le soir (400) est inférieur au matin (500)"}},
        {"evening alone", "02/01/2025;;400", {2, "le soir est donné sans le matin"}},
        {"going backwards", "02/01/2025;500;600\n03/01/2025;590;700", {3, "le matin (590) recule sous le soir du 02/01/2025 (600, ligne 2)"}},
        {"backwards after a morning alone", "05/01/2025;500;\n02/01/2025;600;650", {2, "le matin (500) recule sous le soir du 02/01/2025 (650, ligne 3)"}},
        {"a heading without Soir", "", {1, "l'en-tête ne nomme pas les colonnes Date, Matin et Soir"}},
        {"a date twice", "02/01/2025;500;600\n2025-01-02;500;600", {3, "la date 02/01/2025 est déjà donnée ligne 2"}},
        // clang-format on
    };
    for (const auto& c : cases) {
        const std::string heading = *c.rows ? "Date;Matin;Soir\n" : "Date;Matin\n";
        const ImportSheet sheet = readImportSheet(heading + c.rows, 2025);
        // Exactly one error per file, so a bad row reports no second, derived error.
        EXPECT_EQ(sheet.errors, std::vector<LineNote>{c.error}) << c.name;
    }
    // The same date is valid in a leap accounting year, and a file without a heading is read too.
    EXPECT_EQ(readImportSheet("29/02/2024;1;2", 2024).errors, std::vector<LineNote>{});
}

// The fixture supplies the form, its ledger and the helpers set, day and text used below.
class ImportPlanTest : public testing::LedgerTest {};

TEST_F(ImportPlanTest, AddsConflictsAndInitialReadingsInWords) {
    set("aledComptabilite", "2025");
    // January 2 and 3 are already in the year; the file repeats both, the second with another
    // evening.
    day(0, 2, "10500", "10620");
    day(0, 3, "10700", "10800");
    // A blank fourth line closes the file, so one line is ignored.
    const ImportPlan plan = planImport(form, 2025,
                                       "02/01/2025;10500;10620\n03/01/2025;10700;10810\n"
                                       "10/03/2025;11500;11600\n\n");
    // 02/01 morning and evening and 03/01 morning match, hence three already in the year.
    EXPECT_EQ(importPlanLines(plan, 2025),
              (std::vector<std::string>{
                  "4 relevés à ajouter :",
                  "    le km initial de Janvier : 10500",  // its first morning
                  "    le km initial de Mars : 10800",  // January's last evening: February has none
                  "  ligne 3 : le matin du 10/03/2025 : 11500",
                  "  ligne 3 : le soir du 10/03/2025 : 11600",
                  "1 conflit (l'année tient déjà un autre relevé) :",
                  "  ligne 2 : le soir du 03/01/2025 : 10810 dans le fichier, 10800 dans l'année",
                  "3 relevés déjà dans l'année",
                  "1 ligne ignorée :",
                  "  ligne 4 : ligne vide",
              }));
    // Without replace, the additions are written and the conflict is left as it was.
    applyImport(plan, ledger, false);
    EXPECT_EQ(text("MarsKMIn"), "10800");
    EXPECT_EQ(text("JanvS03"), "10800") << "a conflict stays without replace";
    // March's professional kilometres, 11600 − 11500, are derived once the imported readings are
    // in.
    EXPECT_EQ(text("KMProMars"), "100");
    // With replace, the file's 10810 overwrites the year's 10800.
    applyImport(plan, ledger, true);
    EXPECT_EQ(text("JanvS03"), "10810");
    // A year whose figures cannot be counted with the file's readings is refused before any write.
    set("JanvS05", "1O900");
    EXPECT_EQ(
        planImport(form, 2025, "10/03/2025;11500;11600").errors,
        (std::vector<LineNote>{
            {0, "l'année ne se calcule pas : '1O900' n'est pas une valeur entière correcte"}}));
}

// Random years as a user types them, with months left out; exported, then imported into an
// empty stored year of the same accounting year: the same readings and figures in the store.
TEST(ImportRoundTrip, AccountantCsvImportsBackToTheSameYear) {
    // A fixed seed, so every round can be replayed.
    std::mt19937 random(20251213);
    for (int round = 0; round < 12; ++round) {
        FormModel original;
        Ledger typed(original, Regional{','});
        // Years 2023 to 2028, which include the leap years 2024 and 2028.
        const int year = 2023 + round % 6;
        original.setText(headerField(Header::Comptabilite), std::to_string(year));
        // The odometer starts anywhere from 0 to 199999 km.
        std::int32_t odometer = static_cast<std::int32_t>(random() % 200000);
        // True once some day has been typed since the last month without days; an initial reading
        // is only typed when a chain starts.
        bool previousRecorded = false;
        for (int m = 0; m < kMonths; ++m) {
            if (random() % 5 == 0) {  // a month without days
                // A month without days breaks the chain, so the next month with days gets its own
                // initial reading.
                previousRecorded = false;
                continue;
            }
            if (!previousRecorded) {
                odometer += static_cast<std::int32_t>(random() % 1000);
                original.setText(balanceField(m, Balance::KMIn), std::to_string(odometer));
                // The ledger is told of each reading as it is typed, so the original holds what
                // the ledger makes of the typing, not only raw text.
                typed.leaveInitialReading(m);
            }
            // Only the month's real days, so no 29 February in a common year.
            for (int d = 1; d <= daysInMonth(m, year); ++d) {
                // A third of the days stay empty.
                if (random() % 3 == 0) continue;
                const std::int32_t morning = odometer + static_cast<std::int32_t>(random() % 60);
                // The morning is never below the last evening, and the evening never below the
                // morning, so the year holds no anomaly to refuse.
                odometer = morning + static_cast<std::int32_t>(random() % 400);
                original.setText(morningField(m, d), std::to_string(morning));
                original.setText(eveningField(m, d), std::to_string(odometer));
                typed.leaveEvening(m, d);
                previousRecorded = true;
            }
        }
        testing::ScratchFolder folder;
        // The stored year carries the same accounting year as the exported one.
        testing::writeBytes(folder / "VARDO.INI",
                            "[frmVardo]\r\naledComptabilite=" + std::to_string(year) + "\r\n");
        // The accountant CSV written from the original form is the file to import.
        testing::writeBytes(folder / "annee.csv", accountantCsv(original, false));
        // Called twice, once to import and once to check that nothing is left to do.
        const auto import = [&] {
            return importIntoStoredYear(folder.path(), folder / "annee.csv", false, false);
        };
        const StoredYearImport first = import();
        ASSERT_EQ(first.plan.errors, std::vector<LineNote>{}) << round;
        ASSERT_EQ(first.outcome, StoredYearImport::Outcome::Imported) << round;
        FormModel stored;
        // The stored year is read back from the folder the import wrote to.
        loadStoredYear(stored, folder.path());
        const auto expectSame = [&](FieldId id) {
            ASSERT_EQ(stored.text(id), original.text(id)) << round << " " << stored.name(id);
        };
        // Every initial reading and every real day is compared, empty ones included, so nothing
        // extra may appear.
        for (int m = 0; m < kMonths; ++m) {
            expectSame(balanceField(m, Balance::KMIn));
            for (int d = 1; d <= daysInMonth(m, year); ++d)
                expectSame(morningField(m, d)), expectSame(eveningField(m, d));
        }
        // The stored figures must equal those derived from the original, not only its readings.
        deriveYear(original, year, ',').eachField([&](FieldId id, const std::string& figure) {
            EXPECT_EQ(stored.text(id), figure) << round << " " << stored.name(id);
        });
        // Importing the same file again finds every reading already present.
        EXPECT_EQ(import().outcome, StoredYearImport::Outcome::NothingToDo)
            << "a second import changes nothing";
    }
}

}  // namespace
}  // namespace vardo
