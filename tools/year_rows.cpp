#include "tools/year_rows.h"

#include <algorithm>
#include <filesystem>

#include "ledger/year_derivation.h"
#include "ledger/error.h"
#include "persist/atomic_file.h"
#include "persist/messages.h"
#include "persist/year_archive.h"
#include "tools/accountant_csv.h"
#include "tools/french_format.h"
#include "tools/mileage_scale.h"
#include "tools/tool_options.h"

namespace vardo {
namespace {

constexpr char kDecimalComma = ',';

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
        row.coefficient = readDecimal(figures.coefPro, kDecimalComma) * 100;
        row.coefficientText = percentPanel("", figures.coefPro, kDecimalComma);
        row.allowanceCents =
            mileageAllowance(form, figures, readElectric(files.folder, figures.year),
                             readYearVehicleKind(files.folder, figures.year))
                .cents;
    } catch (const std::exception& error) {
        row.failure = error.what();
    }
    return row;
}

std::string archiveLabel(const ArchivedYear& archive) {
    return archive.rank > 1 ? archive.year + "-" + std::to_string(archive.rank) : archive.year;
}

}  // namespace

std::vector<YearRow> archiveRows(const std::string& programFolder) {
    std::vector<YearRow> rows;
    for (const ArchivedYear& archive : archivedYears(programFolder))
        rows.push_back(readRow(archiveLabel(archive), archive.number,
                               {programFolder, archive.path, journalArchiveName(archive.path), true}));
    return rows;
}

std::vector<YearRow> yearRows(const std::string& programFolder) {
    std::vector<YearRow> rows;
    for (const YearRow& archive : archiveRows(programFolder)) {
        // Sorted by year then rank: a later rank of the same year takes the row.
        if (!rows.empty() && rows.back().files.archived && rows.back().year == archive.year)
            rows.back() = archive;
        else
            rows.push_back(archive);
    }
    const YearFiles current = currentYearFiles(programFolder);
    std::error_code missing;
    if (std::filesystem::is_regular_file(current.store, missing)) {
        YearRow row = readRow("", 0, current);
        row.label = std::to_string(row.year) + " (en cours)";
        // The current year stands for its year, as "--annee" reads it.
        std::erase_if(rows, [&](const YearRow& r) { return r.year == row.year; });
        const auto at = std::find_if(rows.begin(), rows.end(),
                                     [&](const YearRow& r) { return r.year > row.year; });
        rows.insert(at, std::move(row));
    }
    return rows;
}

std::vector<std::vector<std::string>> yearTable(const std::vector<YearRow>& rows) {
    std::vector<std::vector<std::string>> table{
        {"Année", "Véhicule", "Km total", "Km professionnels", "Km personnels",
         "Coefficient professionnel", "Indemnités kilométriques"}};
    for (const YearRow& row : rows) {
        if (!row.failure.empty()) {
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
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::vector<std::string>& line : yearTable(rows)) {
        for (std::size_t i = 0; i < line.size(); ++i)
            bytes += (i ? ";" : "") + csvField(spreadsheetText(line[i]));
        bytes += "\r\n";
    }
    return bytes;
}

void writeYearTableCsv(const std::vector<YearRow>& rows, const std::string& fileName) {
    try {
        writeFileAtomically(fileName, yearTableCsv(rows));
    } catch (const std::system_error&) {
        throw Error(formatMessage(std::string(kWriteFailure), fileName));
    }
}

std::vector<std::string> yearTableLines(const std::vector<YearRow>& rows) {
    std::vector<std::string> lines;
    for (const std::vector<std::string>& cells : yearTable(rows)) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0 && cells[i].empty()) continue;  // a year that cannot be read: its reason
            line += (i ? " ; " : "") + cells[i];
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace vardo
