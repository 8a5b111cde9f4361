#pragma once
// The years of a program folder side by side, each read from its file without writing
// anything: its figures from the one derivation, its allowance by its own scale and options.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/stored_year.h"

namespace vardo {

struct YearRow {
    std::string label;  // "2025", "2025-2" for a second archive of 2025, "2026 (en cours)"
    int year = 0;       // the accounting year
    YearFiles files;
    std::string vehicle;
    std::int64_t totalKm = 0, professionalKm = 0, personalKm = 0;
    long double coefficient = 0;  // the professional coefficient, in percent
    std::string coefficientText;  // "82,25 %"
    std::optional<std::int64_t> allowanceCents;
    std::string failure;  // not empty: the year cannot be read, this says why
};

// Every archive of the folder, ranks included, by year then rank.
std::vector<YearRow> archiveRows(const std::string& programFolder);

// A row per year: the current year, and for every other year its last archive, by year.
std::vector<YearRow> yearRows(const std::string& programFolder);

// The rows as the years table shows them: Année;Véhicule;Km total;Km professionnels;Km
// personnels;Coefficient professionnel;Indemnités kilométriques, a header line first.
std::vector<std::vector<std::string>> yearTable(const std::vector<YearRow>& rows);

// The table as a CSV file's bytes (UTF-8 with its mark, ";", CRLF), as the accountant's CSV.
std::string yearTableCsv(const std::vector<YearRow>& rows);

// Writes the CSV, whole or not at all; throws Error("Impossible d'écrire dans %s").
void writeYearTableCsv(const std::vector<YearRow>& rows, const std::string& fileName);

// The table as text, one line a year, its cells separated by " ; ".
std::vector<std::string> yearTableLines(const std::vector<YearRow>& rows);

}  // namespace vardo
