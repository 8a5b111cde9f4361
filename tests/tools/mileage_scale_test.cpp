// The fiscal mileage scale: every band at the edges of its brackets, the electric 20 %, the
// lines of the dialog and the sentences that replace the amount.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/tools/year_figures.h"
#include "tools/mileage_scale.h"

namespace vardo {
namespace {

// One case: horsepower, professional km and electric or not, priced in euro cents.
struct ScaleCase {
    const char* name;
    int horsepower;
    std::int64_t distance;
    bool electric;
    std::int64_t cents;
};
const ScaleCase kCases[] = {
    {"cv3_5000", 3, 5000, false, 264500},   {"cv3_5001", 3, 5001, false, 264532},
    {"cv3_20000", 3, 20000, false, 738500}, {"cv3_20001", 3, 20001, false, 740037},
    {"cv4_5000", 4, 5000, false, 303000},   {"cv4_5001", 4, 5001, false, 303034},
    {"cv4_20000", 4, 20000, false, 813000}, {"cv4_20001", 4, 20001, false, 814041},
    {"cv5_5000", 5, 5000, false, 318000},   {"cv5_5001", 5, 5001, false, 318036},
    {"cv5_20000", 5, 20000, false, 853500}, {"cv5_20001", 5, 20001, false, 854043},
    {"cv6_5000", 6, 5000, false, 332500},   {"cv6_5001", 6, 5001, false, 332737},
    {"cv6_20000", 6, 20000, false, 893700}, {"cv6_20001", 6, 20001, false, 894045},
    {"cv7_5000", 7, 5000, false, 348500},   {"cv7_5001", 7, 5001, false, 348539},
    {"cv7_20000", 7, 20000, false, 939500}, {"cv7_20001", 7, 20001, false, 940047},
    {"cv1_is_3_and_less", 1, 1000, false, 52900},
    {"cv12_is_7_and_more", 12, 1000, false, 69700},
    {"zero_km", 5, 0, false, 0},
    {"electric_first_bracket", 4, 5000, true, 363600},
    {"electric_middle_bracket", 5, 12000, true, 681480},
    {"electric_rounds_half_up", 3, 5001, true, 317438},
    {"electric_last_bracket", 7, 20001, true, 1128056},
};

TEST(ScaleBrackets, AmountInCents) {
    for (const ScaleCase& c : kCases)
        for (const YearScale& scale : fiscalScales())
            EXPECT_EQ(allowanceCents(scale, horsepowerBand(c.horsepower), c.distance, c.electric),
                      c.cents)
                << c.name << " " << scale.year;
}

using testing::yearFigures;

// Sets the accounting year and horsepower fields and returns the same form, so the call can sit
// inside the mileageAllowance argument list.
FormModel& header(FormModel& form, const char* year, const char* horsepower) {
    form.setText(form.findField("aledComptabilite"), year);
    form.setText(form.findField("aledChevaux"), horsepower);
    return form;
}

// From the typed horsepower to the amount, on both sides of each band edge (3/4, 6/7 CV) and
// each bracket edge, electric or not: a band or a bracket moved by one prices some row wrongly.
TEST(ScaleEdges, TypedHorsepowerAndDistanceToTheAmount) {
    // The two bracket edges of the car scale, each tested on both sides.
    const std::int64_t distances[] = {5000, 5001, 20000, 20001};
    const struct {
        const char* horsepower;
        const char* band;
        std::int64_t cents[4], electricCents[4];
    } rows[] = {
        {"3", "3 CV et moins", {264500, 264532, 738500, 740037}, {317400, 317438, 886200, 888044}},
        {"4", "4 CV", {303000, 303034, 813000, 814041}, {363600, 363641, 975600, 976849}},
        {"6", "6 CV", {332500, 332737, 893700, 894045}, {399000, 399285, 1072440, 1072854}},
        {"7", "7 CV et plus", {348500, 348539, 939500, 940047}, {418200, 418247, 1127400, 1128056}},
    };
    // Four horsepowers, four distances, electric or not: 32 allowances, each worked out on a new
    // form.
    for (const auto& row : rows)
        for (int d = 0; d < 4; ++d)
            for (const bool electric : {false, true}) {
                FormModel form;
                const Allowance allowance = mileageAllowance(
                    header(form, "2025", row.horsepower), yearFigures(distances[d]), electric);
                const std::string name = std::string(row.horsepower) + " CV " +
                                         std::to_string(distances[d]) + (electric ? " km électrique" : " km");
                EXPECT_EQ(allowance.cents, (electric ? row.electricCents : row.cents)[d]) << name;
                // In 2025, which has its own scale, the second line names the band. A horsepower
                // put in the wrong band would show here as well as in the amount.
                EXPECT_EQ(allowance.lines.at(1), std::string("Puissance fiscale : ") + row.band) << name;
            }
}

TEST(FiscalScales, PublishedYearsOldestFirst) {
    std::vector<int> years;
    for (const YearScale& scale : fiscalScales()) years.push_back(scale.year);
    EXPECT_EQ(years, (std::vector<int>{2022, 2023, 2024, 2025}));
    // A missing scale is shown as year 0, so the equality checks stay readable.
    const auto yearOf = [](const YearScale* scale) { return scale ? scale->year : 0; };
    EXPECT_EQ(yearOf(scaleFor(2022)), 2022);
    EXPECT_EQ(yearOf(scaleFor(2024)), 2024);
    // Years after the latest scale, and no year at all, fall back to the latest, 2025; years
    // before 2022 get none.
    EXPECT_EQ(yearOf(scaleFor(2031)), 2025);
    EXPECT_EQ(yearOf(scaleFor(std::nullopt)), 2025);
    EXPECT_EQ(scaleFor(2021), nullptr);
}

// The income years 2022 to 2025 were priced by one and the same scale.
TEST(FiscalScales, IncomeYears2022To2025HaveEqualRates) {
    // Each year's four rates per band are compared as tuples with the oldest year's, so any year
    // that differs is reported with its band.
    const YearScale& first = fiscalScales().front();
    for (const YearScale& scale : fiscalScales())
        for (int band = 0; band < kHorsepowerBands; ++band) {
            const BandRates& a = first.bands[static_cast<std::size_t>(band)];
            const BandRates& b = scale.bands[static_cast<std::size_t>(band)];
            EXPECT_EQ(std::tie(a.upTo5000, a.upTo20000, a.fixedUpTo20000, a.above20000),
                      std::tie(b.upTo5000, b.upTo20000, b.fixedUpTo20000, b.above20000))
                << scale.year << " " << bandCaption(band);
        }
}

// The accounting year at the edges of the scales: 5 CV, 12 000 km.
struct YearCase {
    const char* name;
    const char* year;
    const char* heading;
    const char* sentence;  // second line, or "" when the year has its own scale
    std::optional<std::int64_t> cents;
};
const char* const kBefore =
    "Aucun barème n'est connu pour l'année comptable %s (Vardo a ceux des années 2022 à 2025) : "
    "l'indemnité ne peut pas être calculée.";
// All at 5 CV and 12 000 km: 12000 × 0,357 + 1395 = 5679 €. Years with no scale have no amount and
// a heading without a year; later years are priced with 2025 and get a sentence as their second
// line.
const YearCase kYears[] = {
    {"year_1", "1", "Barème kilométrique des voitures", kBefore, std::nullopt},
    {"year_2021", "2021", "Barème kilométrique des voitures", kBefore, std::nullopt},
    {"year_2022", "2022", "Barème kilométrique 2022 des voitures", "", 567900},
    {"year_2023", "2023", "Barème kilométrique 2023 des voitures", "", 567900},
    {"year_2024", "2024", "Barème kilométrique 2024 des voitures", "", 567900},
    {"year_2025", "2025", "Barème kilométrique 2025 des voitures", "", 567900},
    {"year_2026", "2026", "Barème kilométrique 2025 des voitures",
     "Le barème de l'année comptable 2026 n'est pas encore publié : le plus récent (2025) est "
     "appliqué.",
     567900},
    {"year_9999", "9999", "Barème kilométrique 2025 des voitures",
     "Le barème de l'année comptable 9999 n'est pas encore publié : le plus récent (2025) est "
     "appliqué.",
     567900},
};

TEST(MileageAllowance, ByAccountingYear) {
    for (const YearCase& c : kYears) {
        FormModel form;
        form.setText(form.findField("aledComptabilite"), c.year);
        form.setText(form.findField("aledChevaux"), "5");
        const Allowance allowance = mileageAllowance(form, yearFigures(12000), false);
        EXPECT_EQ(allowance.cents, c.cents) << c.name;
        // At least two lines are needed before reading lines[1] below.
        ASSERT_GE(allowance.lines.size(), 2u) << c.name;
        EXPECT_EQ(allowance.lines.front(), c.heading) << c.name;
        // No amount: the last line is the sentence with the year filled in, and scaleYear is 0.
        if (!c.cents) {
            std::string sentence = c.sentence;
            sentence.replace(sentence.find("%s"), 2, c.year);
            EXPECT_EQ(allowance.lines.back(), sentence) << c.name;
            EXPECT_EQ(allowance.scaleYear, 0) << c.name;
        } else if (*c.sentence) {
            EXPECT_EQ(allowance.lines[1], c.sentence) << c.name;
            EXPECT_EQ(allowance.lines.back(), "Indemnités kilométriques : 5 679,00 €") << c.name;
        } else {
            EXPECT_EQ(allowance.lines[1], "Puissance fiscale : 5 CV") << c.name;
        }
    }
}

TEST(MileageAllowance, AYearBeforeTheScalesHasNoAmountWhateverElseIsMissing) {
    FormModel form;
    // Year 2019, no horsepower, −5 km and electric: the unknown year is reported alone. Neither
    // the horsepower nor the distance adds a line, and no line carries an amount.
    const Allowance allowance = mileageAllowance(header(form, "2019", ""), yearFigures(-5), true);
    EXPECT_EQ(allowance.lines, (std::vector<std::string>{
                                   "Barème kilométrique des voitures",
                                   "Véhicule électrique : oui, +20 %",
                                   "Aucun barème n'est connu pour l'année comptable 2019 (Vardo "
                                   "a ceux des années 2022 à 2025) : l'indemnité ne peut pas être "
                                   "calculée.",
                               }));
}

TEST(MileageAllowance, LinesOfAYearWithItsOwnScale) {
    FormModel form;
    // 12 000 km falls in the 5 001 to 20 000 bracket: 12 000 × 0,357 = 4 284, plus 1 395, gives 5
    // 679,00 €.
    const Allowance allowance = mileageAllowance(header(form, "2025", "5"), yearFigures(12000), false);
    EXPECT_EQ(allowance.lines, (std::vector<std::string>{
                                   "Barème kilométrique 2025 des voitures",
                                   "Puissance fiscale : 5 CV",
                                   "Kilomètres professionnels : 12 000 km",
                                   "Tranche : de 5 001 à 20 000 km",
                                   "Véhicule électrique : non",
                                   "Formule : 12 000 × 0,357 + 1 395 = 5 679,00 €",
                                   "Indemnités kilométriques : 5 679,00 €",
                               }));
    EXPECT_EQ(allowance.cents, 567900);
}

TEST(MileageAllowance, ElectricCarAndAYearWithoutItsOwnScale) {
    FormModel form;
    // Above 20 000 km the bracket has a rate and no fixed term: 25 000 × 0,470 = 11 750, times 1,2
    // for electric, gives 14 100,00 €.
    const Allowance allowance = mileageAllowance(header(form, "2026", "7"), yearFigures(25000), true);
    EXPECT_EQ(allowance.lines, (std::vector<std::string>{
                                   "Barème kilométrique 2025 des voitures",
                                   "Le barème de l'année comptable 2026 n'est pas encore publié : "
                                   "le plus récent (2025) est appliqué.",
                                   "Puissance fiscale : 7 CV et plus",
                                   "Kilomètres professionnels : 25 000 km",
                                   "Tranche : plus de 20 000 km",
                                   "Véhicule électrique : oui, +20 %",
                                   "Formule : 25 000 × 0,470 × 1,2 = 14 100,00 €",
                                   "Indemnités kilométriques : 14 100,00 €",
                               }));
}

struct SentenceCase {
    const char* name;
    const char* horsepower;
    std::int64_t totPro;
    const char* sentence;
};
// Empty and "0" give the same not-filled sentence; a value that is not a number is quoted back;
// negative km are named with their value.
const SentenceCase kSentences[] = {
    {"empty_horsepower", "", 12000,
     "La puissance fiscale (Chevaux) n'est pas renseignée : l'indemnité ne peut pas être calculée."},
    {"zero_horsepower", "0", 12000,
     "La puissance fiscale (Chevaux) n'est pas renseignée : l'indemnité ne peut pas être calculée."},
    {"horsepower_not_a_number", "5a", 12000,
     "La puissance fiscale (Chevaux) « 5a » n'est pas un nombre de chevaux : l'indemnité ne peut "
     "pas être calculée."},
    {"kilometres_negative", "5", -300,
     "Les kilomètres professionnels de l'année (-300) sont négatifs : l'indemnité ne peut pas être "
     "calculée."},
};

TEST(AllowanceSentences, ReplaceTheAmount) {
    for (const SentenceCase& c : kSentences) {
        FormModel form;
        const Allowance allowance =
            mileageAllowance(header(form, "2024", c.horsepower), yearFigures(c.totPro), false);
        // No amount is set, the sentence is the last line, and no line shows a euro sign.
        EXPECT_FALSE(allowance.cents) << c.name;
        ASSERT_FALSE(allowance.lines.empty()) << c.name;
        EXPECT_EQ(allowance.lines.back(), c.sentence) << c.name;
        for (const std::string& line : allowance.lines)
            EXPECT_EQ(line.find("€"), std::string::npos) << c.name << ": " << line;
    }
}

TEST(MileageAllowance, AccountingYearMissing) {
    FormModel form;
    // A missing accounting year does not block the amount: the second line says the latest scale,
    // 2025, is applied.
    const Allowance allowance = mileageAllowance(header(form, "", "4"), yearFigures(100), false);
    EXPECT_EQ(allowance.lines.at(1),
              "L'année comptable n'est pas renseignée : le barème le plus récent (2025) est appliqué.");
}

// Two-wheelers, on both sides of each band edge (2/3 and 5/6 CV) and bracket edge, electric or
// not, from the typed horsepower and kind to the amount; a moped ignores its horsepower.
TEST(TwoWheelerScale, BandsAndBracketsAtEveryEdge) {
    // Two-wheelers have their bracket edges at 3000 and 6000 km, each tested on both sides.
    const std::int64_t distances[] = {3000, 3001, 6000, 6001};
    const struct {
        VehicleKind kind;
        const char* horsepower;
        const char* category;
        std::int64_t cents[4], electricCents[4];
    } rows[] = {
        {VehicleKind::Motorcycle, "2", "moto de 1 ou 2 CV", {118500, 118810, 148500, 148825}, {142200, 142572, 178200, 178590}},
        {VehicleKind::Motorcycle, "3", "moto de 3, 4 ou 5 CV", {140400, 140408, 165000, 165028}, {168480, 168490, 198000, 198033}},
        {VehicleKind::Motorcycle, "5", "moto de 3, 4 ou 5 CV", {140400, 140408, 165000, 165028}, {168480, 168490, 198000, 198033}},
        {VehicleKind::Motorcycle, "6", "moto de plus de 5 CV", {181800, 182008, 205700, 205834}, {218160, 218409, 246840, 247001}},
        {VehicleKind::Moped, "", "cyclomoteur (50 cm³ et moins)", {94500, 94808, 118500, 118820}, {113400, 113769, 142200, 142584}},
    };
    for (const auto& row : rows)
        for (int d = 0; d < 4; ++d)
            for (const bool electric : {false, true}) {
                FormModel form;
                const Allowance allowance = mileageAllowance(
                    header(form, "2024", row.horsepower), yearFigures(distances[d]), electric, row.kind);
                const std::string name = std::string(row.category) + " " +
                                         std::to_string(distances[d]) + (electric ? " km électrique" : " km");
                EXPECT_EQ(allowance.cents, (electric ? row.electricCents : row.cents)[d]) << name;
                // For two-wheelers the second line names the category, not the horsepower.
                EXPECT_EQ(allowance.lines.at(1), std::string("Catégorie : ") + row.category) << name;
            }
}

TEST(TwoWheelerScale, LinesOfAMotorcycleInAYearWithoutItsOwnScale) {
    FormModel form;
    // 4 500 km at 3 to 5 CV: 4 500 × 0,082 + 1 158 = 1 527, times 1,2 for electric, gives 1 832,40
    // €. The whole bracket formula is multiplied, hence the parentheses.
    const Allowance allowance = mileageAllowance(header(form, "2026", "4"), yearFigures(4500),
                                                 true, VehicleKind::Motorcycle);
    EXPECT_EQ(allowance.lines, (std::vector<std::string>{
                                   "Barème kilométrique 2025 des motos",
                                   "Le barème de l'année comptable 2026 n'est pas encore publié : "
                                   "le plus récent (2025) est appliqué.",
                                   "Catégorie : moto de 3, 4 ou 5 CV",
                                   "Kilomètres professionnels : 4 500 km",
                                   "Tranche : de 3 001 à 6 000 km",
                                   "Véhicule électrique : oui, +20 %",
                                   "Formule : (4 500 × 0,082 + 1 158) × 1,2 = 1 832,40 €",
                                   "Indemnités kilométriques : 1 832,40 €",
                               }));
    // The same form is reused, and header overwrites both fields. 2021 has no scale, so the moped
    // gets a heading without a year and no amount.
    const Allowance before = mileageAllowance(header(form, "2021", ""), yearFigures(100), false,
                                              VehicleKind::Moped);
    EXPECT_EQ(before.lines.front(), "Barème kilométrique des cyclomoteurs");
    EXPECT_FALSE(before.cents);
}

}  // namespace
}  // namespace vardo
