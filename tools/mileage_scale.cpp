/*
 * Computes the year's mileage allowance from the form and the year's derived figures. The
 * accounting year picks a car scale from kScales, or the latest one. The fiscal horsepower picks a
 * car band or a two-wheeler band, and the professional kilometres pick one of three brackets
 * within it. mileageAllowance writes French lines for each step. When scale, band and distance are
 * all known, it fills the amount in cents with a formula line; otherwise it ends with the first
 * reason found.
 */
#include "tools/mileage_scale.h"

#include "ledger/error.h"
#include "ledger/numbers.h"
#include "ledger/calendar.h"
#include "tools/french_format.h"
#include "tools/two_wheeler_scale.h"

namespace vardo {
namespace {

// The car scale of the income years 2022 to 2025, published from 2023 to 2026 unchanged.
constexpr std::array<BandRates, kHorsepowerBands> kCarScale2022 = {{
    {529, 316, 1065, 370},  // 3 CV et moins
    {606, 340, 1330, 407},  // 4 CV
    {636, 357, 1395, 427},  // 5 CV
    {665, 374, 1457, 447},  // 6 CV
    {697, 394, 1515, 470},  // 7 CV et plus
}};

// By income year. A new year's scale is one more line here.
constexpr YearScale kScales[] = {
    {2022, kCarScale2022},
    {2023, kCarScale2022},
    {2024, kCarScale2022},
    {2025, kCarScale2022},
};

// Appended to whichever reason was found first, as the last line when no amount can be computed.
constexpr const char* kCannotCompute = " : l'indemnité ne peut pas être calculée.";

// Rates are thousandths of a euro per km: 357 gives "0,357", and 1065 gives "1,065".
std::string rateText(int thousandths) {
    char text[16];
    std::snprintf(text, sizeof text, "%d,%03d", thousandths / 1000, thousandths % 1000);
    return text;
}

// One band of either scale: its two bracket ends and its rates.
struct Tariff {
    // Lets car and two-wheeler bands share bracketOf, bracketCaption and formula. first, second
    // and third are thousandths of a euro per km; fixed is in whole euros.
    std::int64_t firstEnd, secondEnd;
    int first, second, fixed, third;
};

Tariff carTariff(const BandRates& r) {
    return {kFirstBracketEnd, kSecondBracketEnd, r.upTo5000, r.upTo20000, r.fixedUpTo20000,
            r.above20000};
}

Tariff twoWheelerTariff(int band) {
    const TwoWheelerRates& r = twoWheelerRates(band);
    return {kTwoWheelerFirstEnd, kTwoWheelerSecondEnd, r.upTo3000, r.upTo6000, r.fixedUpTo6000,
            r.above6000};
}

int bracketOf(const Tariff& tariff, std::int64_t distance) {
    // Bracket 0 runs up to firstEnd inclusive, bracket 1 up to secondEnd inclusive, and bracket 2
    // beyond.
    return distance <= tariff.firstEnd ? 0 : distance <= tariff.secondEnd ? 1 : 2;
}

std::string bracketCaption(const Tariff& tariff, int bracket) {
    if (bracket == 0) return "jusqu'à " + groupedInteger(tariff.firstEnd) + " km";
    if (bracket == 1)
        return "de " + groupedInteger(tariff.firstEnd + 1) + " à " +
               groupedInteger(tariff.secondEnd) + " km";
    return "plus de " + groupedInteger(tariff.secondEnd) + " km";
}

// "12 000 × 0,357 + 1 395", in brackets and "× 1,2" for an electric vehicle.
std::string formula(const Tariff& tariff, std::int64_t distance, bool electric) {
    const int bracket = bracketOf(tariff, distance);
    const int rate = bracket == 0 ? tariff.first : bracket == 1 ? tariff.second : tariff.third;
    std::string text = groupedInteger(distance) + " × " + rateText(rate);
    if (bracket == 1) text += " + " + groupedInteger(tariff.fixed);
    // The middle bracket gets brackets before "× 1,2", because the increase applies to its fixed
    // part as well.
    if (electric) text = (bracket == 1 ? "(" + text + ")" : text) + " × 1,2";
    return text;
}

const char* kindNoun(VehicleKind kind) {
    return kind == VehicleKind::Car ? "voitures" : kind == VehicleKind::Motorcycle ? "motos" : "cyclomoteurs";
}

// The horsepower of aledChevaux, or the sentence that says why there is none.
std::optional<int> horsepowerOf(const FormModel& form, std::string& sentence) {
    const std::string& text = form.text(headerField(Header::Chevaux));
    // An empty field or "0" counts as not given. Text that readFigure refuses, or a value below 1,
    // is not a horsepower.
    if (text.empty() || text == "0") {
        sentence = "La puissance fiscale (Chevaux) n'est pas renseignée";
        return std::nullopt;
    }
    try {
        const std::int32_t horsepower = readFigure(text);
        if (horsepower >= 1) return horsepower;
    } catch (const Error&) {
    }
    sentence = "La puissance fiscale (Chevaux) « " + text + " » n'est pas un nombre de chevaux";
    return std::nullopt;
}

// The professional kilometres of the year, or the sentence that says why they cannot be used.
std::optional<std::int64_t> distanceOf(const DerivedYear& figures, std::string& sentence) {
    // Zero kilometres is accepted and falls in the first bracket; only a negative total is
    // refused.
    if (figures.professionalKm >= 0) return figures.professionalKm;
    sentence = "Les kilomètres professionnels de l'année (" + figures.professional +
               ") sont négatifs";
    return std::nullopt;
}

// The heading, and the sentence saying which scale applies when it is not the year's own.
// Returns why there is no amount when no scale applies, or nothing.
std::string describeScale(std::optional<int> year, const YearScale* scale, VehicleKind kind,
                          std::vector<std::string>& lines) {
    const std::string latest = std::to_string(fiscalScales().back().year);
    // scale is null only for a given year before the first scale, so *year is set here.
    if (!scale) {
        lines.push_back(std::string("Barème kilométrique des ") + kindNoun(kind));
        return "Aucun barème n'est connu pour l'année comptable " + std::to_string(*year) +
               " (Vardo a ceux des années " + std::to_string(fiscalScales().front().year) +
               " à " + latest + ")";
    }
    lines.push_back("Barème kilométrique " + std::to_string(scale->year) + " des " + kindNoun(kind));
    if (!year) {
        lines.push_back("L'année comptable n'est pas renseignée : le barème le plus récent (" +
                        latest + ") est appliqué.");
    } else if (*year != scale->year) {
        lines.push_back("Le barème de l'année comptable " + std::to_string(*year) +
                        " n'est pas encore publié : le plus récent (" + latest +
                        ") est appliqué.");
    }
    return {};
}

}  // namespace

std::span<const YearScale> fiscalScales() {
    // kScales is in ascending year order, so front is the earliest scale and back the latest.
    return kScales;
}

int horsepowerBand(int horsepower) {
    // 3 CV or less gives band 0 and 7 or more gives band 4; 4, 5 and 6 give 1, 2 and 3.
    return horsepower <= 3 ? 0 : horsepower >= 7 ? 4 : horsepower - 3;
}

std::string bandCaption(int band) {
    if (band == 0) return "3 CV et moins";
    if (band == 4) return "7 CV et plus";
    return std::to_string(band + 3) + " CV";
}

const YearScale* scaleFor(std::optional<int> year) {
    // A year before the first scale gets none and a listed year gets its own; no year, or a later
    // one, gets the latest.
    if (year && *year < fiscalScales().front().year) return nullptr;
    for (const YearScale& scale : fiscalScales())
        if (year && scale.year == *year) return &scale;
    return &fiscalScales().back();
}

std::int64_t allowanceCents(const YearScale& scale, int band, std::int64_t distance,
                            bool electric) {
    const Tariff tariff = carTariff(scale.bands[static_cast<std::size_t>(band)]);
    const int bracket = bracketOf(tariff, distance);
    // For 5 CV (band 2) at 12 000 km in the middle bracket: 12 000 × 357 + 1 395 × 1000 = 5 679
    // 000 thousandths. Times 10 gives 56 790 000; adding 50 and dividing by 100 gives 567 900
    // cents. An electric car uses times 12 and gives 681 480 cents.
    std::int64_t thousandths = 0;
    if (bracket == 0) thousandths = distance * tariff.first;
    if (bracket == 1) thousandths = distance * tariff.second + tariff.fixed * 1000LL;
    if (bracket == 2) thousandths = distance * tariff.third;
    // In ten-thousandths of a euro, so that the 20 % of an electric car stays exact.
    const std::int64_t tenThousandths = thousandths * (electric ? 12 : 10);
    // Adding 50 before dividing by 100 rounds to the nearest cent, halves upward.
    return (tenThousandths + 50) / 100;
}

Allowance mileageAllowance(const FormModel& form, const DerivedYear& figures, bool electric,
                           VehicleKind kind) {
    Allowance result;
    const std::optional<int> year = accountingYear(form);
    const YearScale* scale = scaleFor(year);
    result.scaleYear = scale ? scale->year : 0;
    result.electric = electric;
    auto& lines = result.lines;
    // sentence keeps the first reason found, checked in the order scale, horsepower, distance; a
    // later reason fills it only while it is still empty.
    std::string sentence = describeScale(year, scale, kind, lines);
    std::string bandSentence;
    // A moped's scale has one band: its horsepower is not asked for.
    const std::optional<int> horsepower =
        kind == VehicleKind::Moped ? std::optional<int>(0) : horsepowerOf(form, bandSentence);
    if (sentence.empty()) sentence = bandSentence;
    std::optional<int> band;
    std::optional<Tariff> tariff;
    if (horsepower && kind == VehicleKind::Car) {
        band = horsepowerBand(*horsepower);
        lines.push_back("Puissance fiscale : " + bandCaption(*band));
        // Every car scale has the same brackets: the latest names them when none applies.
        tariff = carTariff((scale ? *scale : fiscalScales().back()).bands[static_cast<std::size_t>(*band)]);
    } else if (horsepower) {
        // A moped reaches this with horsepower 0.
        band = twoWheelerBand(kind, *horsepower);
        lines.push_back("Catégorie : " + twoWheelerBandCaption(*band));
        tariff = twoWheelerTariff(*band);
    }
    std::string distanceSentence;
    const std::optional<std::int64_t> distance = distanceOf(figures, distanceSentence);
    if (sentence.empty()) sentence = distanceSentence;
    if (distance) {
        lines.push_back("Kilomètres professionnels : " + groupedInteger(*distance) + " km");
        if (tariff)
            lines.push_back("Tranche : " + bracketCaption(*tariff, bracketOf(*tariff, *distance)));
    }
    lines.push_back(std::string("Véhicule électrique : ") + (electric ? "oui, +20 %" : "non"));
    // band is empty exactly when no horsepower was found. The lines written so far are kept, so
    // the known parts still show.
    if (!scale || !band || !distance) {
        lines.push_back(sentence + kCannotCompute);
        return result;
    }
    // Cars use allowanceCents with the chosen scale; two-wheelers use twoWheelerCents, which takes
    // no scale year.
    result.cents = kind == VehicleKind::Car ? allowanceCents(*scale, *band, *distance, electric)
                                            : twoWheelerCents(*band, *distance, electric);
    lines.push_back("Formule : " + formula(*tariff, *distance, electric) + " = " +
                    euros(*result.cents));
    lines.push_back("Indemnités kilométriques : " + euros(*result.cents));
    return result;
}

}  // namespace vardo
