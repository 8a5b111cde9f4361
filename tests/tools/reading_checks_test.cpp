// The check of the readings: each rule on a small planted year, its exact line, calendar order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

#include "ledger/calendar.h"
#include "ledger/dates.h"
#include "ledger/error.h"
#include "ledger/ledger.h"
#include "ledger/year_derivation.h"
#include "tools/field_in_words.h"
#include "tools/reading_checks.h"

namespace vardo {
namespace {

// A today long after every year the tests type: no reading is dated after it.
const double kLongAfter = toDateTime(9999, 12, 31);
// The table's today: a quarter to six in the evening of 13 December 2025.
const double kToday = toDateTime(2025, 12, 13) + 0.75;

// One row of the table: a name reported when the row fails, field texts typed over a base year
// whose accounting year is 2025 and whose January initial reading is 10000, and the exact anomaly
// lines expected.
struct CheckCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> fields;  // planted over a clean year
    // Compared as a whole vector, so both the count of lines and their calendar order must match;
    // a year without anomalies yields the single line "Aucune anomalie.".
    std::vector<std::string> lines;
};
// Every row starts from January's initial reading 10000 in the accounting year 2025.
const CheckCase kCases[] = {
    {"clean_days", {{"JanvM01", "10010"}, {"JanvS01", "10100"}, {"JanvM02", "10130"}, {"JanvS02", "10200"}},
     {"Aucune anomalie."}},
    {"evening_below_morning", {{"JanvM01", "10010"}, {"JanvS01", "10005"}},
     {"1er janvier, soir : le relevé (10005) est inférieur au relevé du matin (10010)"}},
    {"odometer_back_within_month",
     {{"JanvM01", "10010"}, {"JanvS01", "10100"}, {"JanvM02", "10050"}, {"JanvS02", "10120"}},
     {"2 janvier, matin : le compteur recule : le relevé (10050) est inférieur au relevé du 1er "
      "janvier au soir (10100)"}},
    {"odometer_back_by_one_km",
     {{"JanvM01", "10010"}, {"JanvS01", "10100"}, {"JanvM02", "10099"}, {"JanvS02", "10120"}},
     {"2 janvier, matin : le compteur recule : le relevé (10099) est inférieur au relevé du 1er "
      "janvier au soir (10100)"}},
    {"odometer_back_across_month_end",
     {{"JanvM31", "10010"}, {"JanvS31", "10100"}, {"FevKMIn", "10100"}, {"FevM01", "10090"},
      {"FevS01", "10150"}},
     {"1er février, matin : le compteur recule : le relevé (10090) est inférieur au kilométrage "
      "initial du mois (10100)"}},
    {"first_morning_below_initial_reading", {{"JanvM01", "9990"}, {"JanvS01", "10010"}},
     {"1er janvier, matin : le compteur recule : le relevé (9990) est inférieur au kilométrage "
      "initial du mois (10000)"}},
    {"initial_reading_differs", {{"JanvM01", "10010"}, {"JanvS01", "10100"}, {"FevKMIn", "10200"}},
     {"février, kilométrage initial : 10200 diffère du dernier relevé du soir (10100, le 1er "
      "janvier)"}},
    {"initial_reading_after_an_empty_month",
     {{"JanvM01", "10010"}, {"JanvS01", "10100"}, {"MarsKMIn", "10500"}}, {"Aucune anomalie."}},
    {"half_entered_day",
     {{"JanvM01", "10010"}, {"JanvM02", "10100"}, {"JanvS02", "10200"}},
     {"1er janvier, soir : relevé manquant, alors que le matin est saisi et que des jours suivants "
      "sont remplis"}},
    {"half_entered_before_a_later_month",
     {{"JanvM31", "10010"}, {"FevKMIn", "10000"}, {"FevM01", "10100"}, {"FevS01", "10200"}},
     {"31 janvier, soir : relevé manquant, alors que le matin est saisi et que des jours suivants "
      "sont remplis"}},
    {"day_being_entered", {{"JanvM01", "10010"}, {"JanvS01", "10100"}, {"JanvM02", "10130"}},
     {"Aucune anomalie."}},
    {"evening_without_morning", {{"JanvS01", "10100"}},
     {"1er janvier, matin : relevé manquant, alors que le soir est saisi"}},
    {"day_of_2000_km", {{"JanvM01", "10000"}, {"JanvS01", "12000"}}, {"Aucune anomalie."}},
    {"day_of_2001_km", {{"JanvM01", "10000"}, {"JanvS01", "12001"}},
     {"1er janvier, soir : 2 001 km dans la journée, plus de 2 000 km"}},
    {"gap_of_2000_km", {{"JanvM01", "12000"}, {"JanvS01", "12010"}}, {"Aucune anomalie."}},
    {"gap_of_2001_km", {{"JanvM01", "10010"}, {"JanvS01", "10100"}, {"JanvM02", "12101"}, {"JanvS02", "12110"}},
     {"2 janvier, matin : écart de 2 001 km depuis le relevé du 1er janvier au soir (10100), plus "
      "de 2 000 km"}},
    {"reading_not_a_whole_number", {{"JanvM01", "10 010"}, {"JanvS01", "10100"}},
     {"1er janvier, matin : '10 010' n'est pas une valeur entière correcte"}},
    {"initial_reading_not_a_whole_number", {{"JanvKMIn", "1e4"}},
     {"janvier, kilométrage initial : '1e4' n'est pas une valeur entière correcte"}},
    {"february_29_of_a_common_year", {{"FevM29", "10010"}, {"FevS29", "10020"}},
     {"janvier, kilométrage initial : aucun relevé du soir n'est saisi dans l'année : le total de "
      "l'année va de ce relevé à 0 (-10 000 km)",
      "29 février, matin : l'année 2025 n'a pas de 29 février : ce relevé n'est compté nulle part"}},
    // Counted nowhere, so checked for nothing else either.
    {"february_29_of_a_common_year_going_back", {{"FevS29", "9000"}},
     {"janvier, kilométrage initial : aucun relevé du soir n'est saisi dans l'année : le total de "
      "l'année va de ce relevé à 0 (-10 000 km)",
      "29 février, soir : l'année 2025 n'a pas de 29 février : ce relevé n'est compté nulle part"}},
    {"february_29_of_a_leap_year",
     {{"aledComptabilite", "2024"}, {"FevKMIn", "10000"}, {"FevM29", "10010"}, {"FevS29", "10020"}},
     {"Aucune anomalie."}},
    // The readings the year's figures rest on.
    {"december_initial_zero",
     {{"JanvM01", "10010"}, {"JanvS01", "10100"}, {"DecM01", "10200"}, {"DecS01", "10300"}},
     {"décembre, kilométrage initial : non saisi (0) alors que des jours du mois sont remplis, si "
      "bien que tout le compteur compte en kilomètres personnels"}},
    {"january_initial_never_typed", {{"JanvKMIn", "0"}, {"JanvM01", "10010"}, {"JanvS01", "10100"}},
     {"janvier, kilométrage initial : non saisi (0) alors que des jours du mois sont remplis, si "
      "bien que tout le compteur compte en kilomètres personnels"}},
    {"february_initial_retyped_zero",
     {{"JanvM01", "10010"}, {"JanvS01", "10100"}, {"FevKMIn", "0"}, {"FevM01", "10150"},
      {"FevS01", "10200"}},
     {"février, kilométrage initial : non saisi (0) alors que des jours du mois sont remplis, si "
      "bien que tout le compteur compte en kilomètres personnels"}},
    {"chain_break_after_empty_months",
     {{"JanvM01", "10010"}, {"JanvS01", "11000"}, {"AvrilKMIn", "15000"}, {"AvrilM01", "15010"},
      {"AvrilS01", "15100"}},
     {"avril, kilométrage initial : 15000 diffère du dernier relevé du soir (11000, le 1er "
      "janvier) : 4 000 km ne sont comptés ni en professionnel ni en personnel"}},
    {"chain_going_back",
     {{"JanvM01", "10010"}, {"JanvS01", "10100"}, {"FevKMIn", "10050"}, {"FevM01", "10060"},
      {"FevS01", "10080"}},
     {"février, kilométrage initial : 10050 diffère du dernier relevé du soir (10100, le 1er "
      "janvier) : le compteur recule"}},
    {"chain_from_the_years_first_initial_reading",
     {{"FevKMIn", "10300"}, {"FevM01", "10310"}, {"FevS01", "10400"}},
     {"février, kilométrage initial : 10300 diffère du kilométrage initial de l'année (10000, "
      "janvier) : 300 km ne sont comptés ni en professionnel ni en personnel"}},
    {"chain_kept_across_empty_months",
     {{"JanvM01", "10010"}, {"JanvS01", "11000"}, {"AvrilKMIn", "11000"}, {"AvrilM01", "11010"},
      {"AvrilS01", "11100"}},
     {"Aucune anomalie."}},
    {"initial_reading_without_any_evening", {{"JanvM01", "10010"}},
     {"janvier, kilométrage initial : aucun relevé du soir n'est saisi dans l'année : le total de "
      "l'année va de ce relevé à 0 (-10 000 km)"}},
    {"date_after_today",  // today is not, the day after is, once
     {{"DecKMIn", "10000"}, {"DecM13", "10010"}, {"DecS13", "10020"}, {"DecM14", "10030"},
      {"DecS14", "10040"}},
     {"14 décembre, matin : date à venir"}},
    {"calendar_order",
     {{"MarsKMIn", "10005"}, {"MarsM03", "10010"}, {"MarsS03", "10000"}, {"JanvM05", "10010"},
      {"JanvS05", "10005"}},
     {"5 janvier, soir : le relevé (10005) est inférieur au relevé du matin (10010)",
      "3 mars, soir : le relevé (10000) est inférieur au relevé du matin (10010)"}},
};

// Each row is checked on its own fresh form, so no planted field leaks into the next row.
TEST(ReadingChecks, FindsExactlyThePlantedAnomalies) {
    for (const CheckCase& c : kCases) {
        FormModel form;
        // The base year is typed before the planted fields, so a row can override it, as with
        // "JanvKMIn" set to "0" or "1e4", or "aledComptabilite" set to "2024".
        form.setText(form.findField("aledComptabilite"), "2025");
        form.setText(form.findField("JanvKMIn"), "10000");
        for (const auto& [name, text] : c.fields) {
            // A negative id means the row names no field of the form; ASSERT stops here rather
            // than writing to a bad id.
            ASSERT_GE(form.findField(name), 0) << name;
            form.setText(form.findField(name), text);
        }
        // Every row types a header year, so 2026 would only count if the header held none, by the
        // rule stated for the day-29 cases. kToday is the evening of 13 December 2025, so in
        // "date_after_today" only the 14th is flagged.
        EXPECT_EQ(anomalyLines(checkReadings(form, calendarYear(form, 2026), kToday)), c.lines)
            << c.name;
    }
}

// The example users were given: a morning and evening typed with one digit too many or too few.
TEST(ReadingChecks, SaysItInTheUsersWords) {
    // The reported case: 48605 in the morning, then 4873 in the evening with a digit dropped.
    FormModel form;
    form.setText(form.findField("aledComptabilite"), "2025");
    form.setText(form.findField("JanvKMIn"), "48500");
    form.setText(form.findField("JanvM07"), "48605");
    form.setText(form.findField("JanvS07"), "4873");
    // kLongAfter keeps any date rule out, so the only line is the evening below the morning.
    EXPECT_EQ(anomalyLines(checkReadings(form, calendarYear(form, 2026), kLongAfter)),
              (std::vector<std::string>{"7 janvier, soir : le relevé (4873) est inférieur au "
                                        "relevé du matin (48605)"}));
}

// A field's name and the words fieldInWords gives it; the last row shows that a field which is not
// a reading comes back as its own name.
struct WordsCase {
    const char* name;
    const char* field;
    const char* words;
};
// Day 29 of February is named with no year at hand, since fieldInWords receives only the field.
const WordsCase kWords[] = {
    {"first_day", "JanvM01", "1er janvier, matin"},
    {"evening", "JanvS07", "7 janvier, soir"},
    {"leap_day", "FevS29", "29 février, soir"},
    {"accented_month", "AoutM15", "15 août, matin"},
    {"last_day", "DecS31", "31 décembre, soir"},
    {"initial_reading", "FevKMIn", "février, kilométrage initial"},
    {"another_field", "TotPro", "TotPro"},
};

// The form is only used to turn names into ids, so one form serves every row.
TEST(FieldInWords, AsTheUserKnowsIt) {
    FormModel form;
    for (const WordsCase& c : kWords) EXPECT_EQ(fieldInWords(form.findField(c.field)), c.words) << c.name;
}

// Builds the anomaly by hand and checks only the sentence that names the protected field and the
// page whose "Corriger" button opens it.
TEST(ReadingChecks, AProtectedFieldIsOpenedByCorriger) {
    FormModel form;
    // Month 2 is March because months count from 0, as "AvrilS10" giving month 3 shows below; "x"
    // stands for the anomaly's own text and does not appear in the sentence.
    const Anomaly anomaly{2, 5, {form.findField("MarsS05")}, "x"};
    EXPECT_EQ(protectedFieldSentence(anomaly),
              "Le champ « 5 mars, soir » est protégé : le bouton « Corriger » de la page « Mars » "
              "l'ouvre à la saisie.");
}

// Day 29 of February is decided as the ledger decides it: by the accounting year, by today's
// year while the header holds none.
struct LeapDayCase {
    // What is typed into the header: empty, not a number or "0" in some rows.
    const char* name;
    const char* accountingYear;
    // The year of the ledger's clock, which decides when the header holds no usable year.
    int todayYear;
};
// The Gregorian rule decides the century rows: 2100 is common and 2000 is leap. The rows with
// "20a4" and "0" only require the check to agree with the ledger, whatever it decides.
const LeapDayCase kLeapDays[] = {
    {"leap_accounting_year", "2024", 2026},   {"common_accounting_year", "2023", 2024},
    {"no_year_today_leap", "", 2024},          {"no_year_today_common", "", 2026},
    {"not_a_year_today_leap", "20a4", 2028},  {"zero_today_common", "0", 2025},
    {"century_common", "2100", 2024},         {"century_leap", "2000", 2025},
};

TEST(ReadingChecks, Day29DecidedAsTheLedgerDecides) {
    for (const LeapDayCase& c : kLeapDays) {
        FormModel form;
        // The clock returns 1 June of the row's year; it captures the loop's row, which lives for
        // the whole iteration.
        Ledger ledger(form, Regional{','}, [&] { return toDateTime(c.todayYear, 6, 1); });
        form.setText(form.findField("aledComptabilite"), c.accountingYear);
        form.setText(form.findField("FevKMIn"), "10000");
        form.setText(form.findField("FevM29"), "10010");
        form.setText(form.findField("FevS29"), "10020");
        // The year comes from the ledger itself, so the check and the ledger decide day 29 from
        // the same year; kLongAfter keeps the date rule out.
        const std::vector<Anomaly> found = checkReadings(form, ledger.calendarYear(), kLongAfter);
        // February's readings 10000, 10010 and 10020 are otherwise clean, so an anomaly is found
        // exactly when the ledger gives February no 29th day.
        EXPECT_EQ(found.empty(), ledger.februaryHasDay29()) << c.name;
    }
}

// When the evening 19000 falls below the morning 20000, the evening is the field to mend, so it
// comes first in the anomaly's fields.
TEST(ReadingChecksJump, TheFirstFieldIsTheOneToMend) {
    FormModel form;
    form.setText(form.findField("aledComptabilite"), "2025");
    form.setText(form.findField("AvrilKMIn"), "19990");
    form.setText(form.findField("AvrilM10"), "20000");
    form.setText(form.findField("AvrilS10"), "19000");
    // Here the year is passed as a plain number rather than read through calendarYear.
    const std::vector<Anomaly> found = checkReadings(form, 2025, kLongAfter);
    ASSERT_EQ(found.size(), 1u);
    // April is month 3, counted from 0.
    EXPECT_EQ(found[0].month, 3);
    EXPECT_EQ(found[0].day, 10);
    EXPECT_EQ(form.name(found[0].fields.front()), "AvrilS10");
}

}  // namespace
}  // namespace vardo

namespace vardo {
namespace {

// The typed fields of a year other than "0", for a failure's message.
std::string typedFields(const FormModel& form) {
    // Lists each month's initial reading, then every morning and evening on the month's page, as
    // name=text pairs.
    std::string listed;
    const auto list = [&](FieldId id) {
        // Fields still at zero are left out, so the message shows only what was typed.
        if (!form.isZero(id)) listed += form.name(id) + "=" + form.text(id) + " ";
    };
    for (int m = 0; m < kMonths; ++m) {
        list(balanceField(m, Balance::KMIn));
        // Walks the page's rows rather than the month's real days, so a 29 February typed in a
        // common year is listed too.
        for (int d = 1; d <= monthInfo(m).dayRows; ++d) {
            list(morningField(m, d));
            list(eveningField(m, d));
        }
    }
    return listed;
}

// A random year as a careless user might type it: months left empty or filled, initial readings
// left at "0", carried on or typed off the chain, days with a reading missing or going back, a 29
// February in a common year.
void typeRandomYear(FormModel& form, std::mt19937& random, int year) {
    // random() % 100 gives 0 to 99, so chance(60) is true on 60 of the 100 values.
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    // Writes the value as plain digits, with no thousands separator.
    const auto set = [&](FieldId id, std::int64_t value) { form.setText(id, std::to_string(value)); };
    form.setText(headerField(Header::Comptabilite), std::to_string(year));
    // The year starts somewhere between 10000 and 10999 km.
    std::int64_t odometer = 10000 + random() % 1000;
    // In these years no day is typed at all, only the initial readings.
    const bool initialReadingsOnly = chance(5);  // the year just begun
    for (int m = 0; m < kMonths; ++m) {
        // A jump of -500 to +2499 km between months, so the chain of initial readings can break
        // either way.
        if (chance(15)) odometer += static_cast<std::int64_t>(random() % 3000) - 500;  // a jump
        // In 60% of months the initial reading carries the odometer on. In 12% it is off by -200
        // to +199, and in the remaining 28% it is left at "0".
        if (chance(60)) set(balanceField(m, Balance::KMIn), odometer);
        else if (chance(30)) set(balanceField(m, Balance::KMIn), odometer + random() % 400 - 200);
        // 40% of months, and every month of an initial-readings-only year, get no day.
        if (initialReadingsOnly || chance(40)) continue;  // no day typed
        // From 1 to 4 days, drawn at random, so a day can be drawn twice and overwritten. Days
        // also come in no calendar order, so a later day can hold a lower reading.
        for (int n = 1 + random() % 4; n > 0; --n) {
            // The day is drawn among the page's rows, which is how a 29 February in a common year
            // can be typed.
            const int day = 1 + static_cast<int>(random() % monthInfo(m).dayRows);
            // The morning moves 0 to 59 km on, or 80 km back less that in one case out of ten.
            odometer += static_cast<std::int64_t>(random() % 60) - (chance(10) ? 80 : 0);
            // One morning in ten is left empty, but the odometer still moves, so the readings that
            // follow stay consistent with it.
            if (!chance(10)) set(morningField(m, day), odometer);
            // The evening moves 0 to 199 km on, or back by up to 250 km in one case out of ten.
            odometer += static_cast<std::int64_t>(random() % 200) - (chance(10) ? 250 : 0);
            if (!chance(10)) set(eveningField(m, day), odometer);
        }
    }
}

// Raised by hand to hunt further (100 000 years found one kind of case unreported, a year with
// initial readings and no evening; none since).
constexpr int kRandomYears = 4000;

// Wherever the year's total parts ways with its professional and personal kilometres, some
// reading it rests on is wrong, and the check must name one.
TEST(ReadingChecks, AYearWhoseTotalIsNotItsTwoPartsAlwaysHasAnAnomaly) {
    // A fixed seed makes every failure repeatable.
    std::mt19937 random(20261210);
    int partedWays = 0;
    for (int trial = 0; trial < kRandomYears; ++trial) {
        FormModel form;
        // The years alternate between 2023 (common) and 2024 (leap), so a typed 29 February is met
        // in both kinds of year.
        const int year = 2023 + trial % 2;
        typeRandomYear(form, random, year);
        DerivedYear derived;
        try {
            // An Error here means some typed text cannot be counted; such a year is skipped.
            derived = deriveYear(form, year, ',');
        } catch (const Error&) {
            continue;  // a figure that cannot be counted: the check names it in its own way
        }
        // Only years whose total differs from professional plus personal kilometres are examined
        // further.
        if (derived.totalKm == derived.professionalKm + derived.personalKm) continue;
        ++partedWays;
        // The break is between months: the anomaly names a month's initial reading.
        const std::vector<Anomaly> found = checkReadings(form, year, kLongAfter);
        // The anomaly's first field is the one to mend, as TheFirstFieldIsTheOneToMend shows, so
        // it must be one of the twelve initial readings.
        const bool named = std::any_of(found.begin(), found.end(), [](const Anomaly& anomaly) {
            for (int m = 0; m < kMonths; ++m)
                if (anomaly.fields.front() == balanceField(m, Balance::KMIn)) return true;
            return false;
        });
        // On failure the message prints the three figures and every typed field, enough to replant
        // the year by hand.
        EXPECT_TRUE(named)
            << "total " << derived.totalKm << " = " << derived.professionalKm << " + "
            << derived.personalKm << "? " << typedFields(form);
    }
    // Without this floor the test could pass while almost no random year parted ways at all.
    EXPECT_GT(partedWays, 200) << "the random years must reach the case";
}

}  // namespace
}  // namespace vardo
