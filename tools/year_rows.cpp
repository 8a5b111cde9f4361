/*
 * Builds one row per accounting year by loading its stored file into a form, deriving its figures
 * and pricing its allowance. Any failure is kept in the row, so one unreadable year does not stop
 * the table. yearRows merges the current year into the archives in year order. yearTable is the
 * single layout shared by the CSV and text outputs.
 */
#include "tools/year_rows.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>

#include "ledger/year_derivation.h"
#include "persist/year_archive.h"
#include "tools/accountant_csv.h"
#include "tools/french_format.h"
#include "tools/mileage_scale.h"
#include "tools/tool_options.h"

namespace vardo {
namespace {

constexpr char kDecimalComma = ',';

// The caller's year is set first so that a row whose reading fails still carries it.
YearRow readRow(std::string label, int year, const YearFiles& files) {
    YearRow row;
    row.label = std::move(label);
    row.year = year;
    row.files = files;
    try {
        FormModel form;
        loadStoredYear(form, files);
        const DerivedYear figures = deriveStoredYear(form);
        if (!files.archived) row.year = figures.year;  // an archive's is the one it is named by
        row.vehicle = form.text(headerField(Header::Vehicule));
        row.totalKm = figures.totalKm;
        row.professionalKm = figures.professionalKm;
        row.personalKm = figures.personalKm;
        // Scaled by 100 so the field holds a percent.
        row.coefficient = readDecimal(figures.coefPro, kDecimalComma) * 100;
        row.coefficientText = percentPanel("", figures.coefPro, kDecimalComma);
        // The electric and vehicle-kind options are read for the derived year from the year's own
        // folder.
        row.allowanceCents =
            mileageAllowance(form, figures, readElectric(files.folder, figures.year),
                             readYearVehicleKind(files.folder, figures.year))
                .cents;
    } catch (const std::exception& error) {
        // Any std::exception from loading, deriving or reading options ends up here, leaving the
        // later fields at their defaults.
        row.failure = error.what();
    }
    return row;
}

std::string archiveLabel(const ArchivedYear& archive) {
    // Rank 1 shows the bare year; for example, year "2025" with rank 2 gives "2025-2".
    return archive.rank > 1 ? archive.year + "-" + std::to_string(archive.rank) : archive.year;
}

}  // namespace

std::vector<YearRow> archiveRows(const std::string& programFolder) {
    std::vector<YearRow> rows;
    for (const ArchivedYear& archive : archivedYears(programFolder))
        rows.push_back(readRow(archiveLabel(archive), archive.number, archiveFiles(programFolder, archive)));
    return rows;
}

std::vector<YearRow> yearRows(const std::string& programFolder) {
    std::optional<YearRow> current;
    const YearFiles currentFiles = currentYearFiles(programFolder);
    std::error_code missing;
    // The error_code overload turns a missing or unreachable file into false instead of an
    // exception, so there is then no current row.
    if (std::filesystem::is_regular_file(currentFiles.store, missing)) {
        current = readRow("", 0, currentFiles);
        // The label waits for readRow because the year comes from the derivation; a failed
        // derivation leaves year 0, giving "0 (en cours)".
        current->label = std::to_string(current->year) + " (en cours)";
    }
    // Only the archives the table shows are read: of each year its last rank, and none of the
    // year the current one stands for, as "--annee" reads them.
    std::vector<YearRow> rows;
    const std::vector<ArchivedYear> archives = archivedYears(programFolder);
    for (auto archive = archives.begin(); archive != archives.end(); ++archive) {
        // An archive followed by one with the same number is skipped, so with archives 2024,
        // 2024-2 and 2025 only 2024-2 and 2025 remain; this relies on ranks of a year being
        // adjacent.
        const bool laterRank =
            std::next(archive) != archives.end() && std::next(archive)->number == archive->number;
        if (laterRank || (current && current->year == archive->number)) continue;
        rows.push_back(readRow(archiveLabel(*archive), archive->number,
                               archiveFiles(programFolder, *archive)));
    }
    if (current) {
        // The current row goes before the first later year, or at the end. For example, with rows
        // 2023 and 2025, a current 2024 lands between them. This relies on the rows being in
        // ascending order.
        const auto at = std::find_if(rows.begin(), rows.end(),
                                     [&](const YearRow& r) { return r.year > current->year; });
        rows.insert(at, std::move(*current));
    }
    return rows;
}

std::vector<std::vector<std::string>> yearTable(const std::vector<YearRow>& rows) {
    std::vector<std::vector<std::string>> table{
        {"Année", "Véhicule", "Km total", "Km professionnels", "Km personnels",
         "Coefficient professionnel", "Indemnités kilométriques"}};
    for (const YearRow& row : rows) {
        if (!row.failure.empty()) {
            // The reason takes the vehicle column and the figure columns stay empty.
            table.push_back({row.label, row.failure, "", "", "", "", ""});
            continue;
        }
        table.push_back({row.label, row.vehicle, groupedInteger(row.totalKm),
                         groupedInteger(row.professionalKm), groupedInteger(row.personalKm),
                         row.coefficientText,
                         row.allowanceCents ? euros(*row.allowanceCents) : "aucun montant"});
    }
    return table;
}

std::string yearTableCsv(const std::vector<YearRow>& rows) {
    return csvBytes(yearTable(rows));
}

void writeYearTableCsv(const std::vector<YearRow>& rows, const std::string& fileName) {
    writeCsvFile(yearTableCsv(rows), fileName);
}

std::vector<std::string> yearTableLines(const std::vector<YearRow>& rows) {
    std::vector<std::string> lines;
    for (const std::vector<std::string>& cells : yearTable(rows)) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0 && cells[i].empty()) continue;  // a year that cannot be read: its reason
            // The separator goes only between kept cells, so a failed row reads as "2024 ;
            // reason".
            line += (i ? " ; " : "") + cells[i];
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace vardo
