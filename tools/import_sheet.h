#pragma once
// A file of readings to import, read and checked on its own, before it meets the year: Vardo's
// own accountant CSV (its day rows and each month's "Km initial"), or a sheet of rows
// Date;Matin;Soir (tools/sheet_text.h for the encodings and separators it takes).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/naming.h"

namespace vardo {

// A line of the file with what is said of it: an error, or why the row is left aside.
struct LineNote {
    int line = 0;
    std::string reason;  // French
    bool operator==(const LineNote&) const = default;
};

// One day of the file; a reading left empty, or "0", is no reading.
struct SheetDay {
    int line = 0;
    int month = 0;  // 0 = January
    int day = 0;    // 1-based
    std::optional<std::int32_t> morning, evening;
};

struct ImportSheet {
    bool accountantCsv = false;
    std::vector<SheetDay> days;  // in date order
    // The accountant CSV's month table, when it has its "Km initial" column.
    std::optional<std::array<std::int32_t, kMonths>> initials;
    std::vector<LineNote> errors;   // in line order
    std::vector<LineNote> ignored;  // rows that hold no reading
};

// Reads the file's bytes for the calendar year the year's days are counted in.
ImportSheet readImportSheet(std::string_view bytes, int year);

// "03/01/2025".
std::string importDate(int month, int day, int year);

}  // namespace vardo
