#include "tools/accountant_csv.h"

#include <cstdio>

#include "ledger/error.h"
#include "ledger/numbers.h"
#include "persist/atomic_file.h"
#include "persist/form_store.h"
#include "ledger/calendar.h"
#include "ledger/year_derivation.h"
#include "tools/french_format.h"

namespace vardo {
namespace {

using Row = std::vector<std::string>;

// The figures are those of the year's derivation, written with a decimal comma.
constexpr char kCsvDecimalSeparator = ',';

// A reading as typed ("012500") as a plain number.
std::string number(const std::string& reading) { return writeFigure(readFigure(reading)); }

// A coefficient as a percentage, rounded as the status bar rounds it.
std::string percentage(const std::string& coefficient) {
    return twoDecimals(roundTwoDecimals(readDecimal(coefficient, kCsvDecimalSeparator) * 100)) +
           " %";
}

std::string dateText(int month, int day, int year) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month + 1, year);
    return text;
}

// The month's recorded days, as its figures count them: a day whose evening holds "0", or that
// the year does not have, is skipped, and the next morning counts its personal kilometres from
// the evening before.
void addDays(const FormModel& form, const DerivedYear& derived, int m, std::vector<Row>& rows) {
    const MonthFigures& month = derived.months[static_cast<std::size_t>(m)];
    eachCountedDay(form, m, month.initial, month.lastDay, [&](const CountedDay& day) {
        rows.push_back({dateText(m, day.day, derived.year), writeFigure(day.morning),
                        writeFigure(day.evening), writeFigure(day.professional),
                        writeFigure(day.personal)});
    });
}

// Each month's balance, in columns of its own: the day table's columns hold days only. The
// initial reading comes last, so that what read the table before it still reads it, and past
// the day table's columns, so that their sums stay the year's; with it the file holds every
// reading the figures rest on, and imports back to the same year.
void addMonthTotals(const DerivedYear& derived, std::vector<Row>& rows) {
    rows.push_back({"Mois", "Km professionnels", "Km personnels", "", "", "Km initial"});
    for (int m = 0; m < kMonths; ++m) {
        const MonthFigures& month = derived.months[static_cast<std::size_t>(m)];
        rows.push_back({std::string(monthInfo(m).caption), month.professional, month.personal,
                        "", "", number(month.initial)});
    }
}

}  // namespace

std::string accountantCsvName(const FormModel& form) {
    return "vardo_" + form.text(headerField(Header::Comptabilite)) + ".csv";
}

std::vector<Row> accountantCsvRows(const FormModel& form, bool electric,
                                   const std::optional<JournalWitness>& journal, VehicleKind kind) {
    const std::optional<int> year = accountingYear(form);
    if (!year) {
        throw Error("L'année comptable « " + form.text(headerField(Header::Comptabilite)) +
                    " » n'est pas une année : les dates du fichier ne peuvent pas être écrites");
    }
    std::vector<Row> rows = {
        {"Année comptable", std::to_string(*year)},
        {"Véhicule", form.text(headerField(Header::Vehicule))},
        {"Année du véhicule", form.text(headerField(Header::Annee))},
        {"Chevaux", form.text(headerField(Header::Chevaux))},
        {},
    };
    const DerivedYear derived = deriveYear(form, *year, kCsvDecimalSeparator);
    rows.push_back({"Date", "Matin", "Soir", "Km professionnels", "Km personnels"});
    for (int m = 0; m < kMonths; ++m) addDays(form, derived, m, rows);
    rows.push_back({});
    addMonthTotals(derived, rows);
    rows.push_back({});
    rows.push_back({"Km initial", number(derived.start)});
    rows.push_back({"Km final", number(derived.end)});
    rows.push_back({"Km total", derived.total});
    rows.push_back({"Km professionnels", derived.professional});
    rows.push_back({"Km personnels", derived.personal});
    rows.push_back({"Coefficient professionnel", percentage(derived.coefPro)});
    rows.push_back({"Coefficient personnel", percentage(derived.coefPerso)});
    const Allowance allowance = mileageAllowance(form, derived, electric, kind);
    if (allowance.cents) {
        rows.push_back({});
        rows.push_back({"Barème kilométrique", std::to_string(allowance.scaleYear)});
        // Named for a two-wheeler only: a car's file stays as it always was.
        if (kind != VehicleKind::Car)
            rows.push_back({"Type de véhicule", std::string(vehicleKindName(kind))});
        rows.push_back({"Véhicule électrique", allowance.electric ? "oui" : "non"});
        rows.push_back({"Indemnités kilométriques (€)",
                        twoDecimals(static_cast<long double>(*allowance.cents) / 100)});
    }
    if (journal) {
        rows.push_back({});
        rows.push_back({"Empreinte du journal", journal->fingerprint, typedCount(journal->typed),
                        journal->when});
    }
    return rows;
}

namespace {

// "-12", "318,00", "71,43 %": a spreadsheet reads these as numbers, never as formulas.
bool isPlainNumber(std::string_view text) {
    if (text.ends_with(" %")) text.remove_suffix(2);
    if (text.starts_with('-')) text.remove_prefix(1);
    const std::size_t comma = text.find(',');
    const std::string_view whole = text.substr(0, comma);
    const std::string_view fraction =
        comma == std::string_view::npos ? std::string_view("0") : text.substr(comma + 1);
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return digits(whole) && digits(fraction);
}

}  // namespace

std::string spreadsheetText(std::string_view text) {
    if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos ||
        isPlainNumber(text))
        return std::string(text);
    return "'" + std::string(text);
}

std::string csvField(std::string_view text) {
    if (text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string csvBytes(const std::vector<std::vector<std::string>>& rows) {
    std::string bytes = "\xEF\xBB\xBF";
    for (const Row& row : rows) {
        // Every cell, whatever its source (the header, the journal's dates), as text or number.
        for (std::size_t i = 0; i < row.size(); ++i)
            bytes += (i ? ";" : "") + csvField(spreadsheetText(row[i]));
        bytes += "\r\n";
    }
    return bytes;
}

void writeCsvFile(const std::string& bytes, const std::string& fileName) {
    try {
        writeFileAtomically(fileName, bytes);
    } catch (const std::system_error&) {
        throw Error(formatMessage(std::string(kWriteFailure), fileName));
    }
}

std::string accountantCsv(const FormModel& form, bool electric,
                          const std::optional<JournalWitness>& journal, VehicleKind kind) {
    return csvBytes(accountantCsvRows(form, electric, journal, kind));
}

void writeAccountantCsv(const FormModel& form, bool electric, const std::string& fileName,
                        const std::optional<JournalWitness>& journal, VehicleKind kind) {
    writeCsvFile(accountantCsv(form, electric, journal, kind), fileName);
}

}  // namespace vardo
