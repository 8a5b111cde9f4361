/*
 * Turns the raw bytes of an import file into an ImportSheet of checked day readings, per-line
 * errors and ignored rows. readImportSheet decodes the text to UTF-8 and splits it into rows with
 * the detected separator. It then picks a reader by the first cell: the accountant CSV layout or a
 * plain sheet. Both readers pass each candidate row to SheetReader::dayRow, which checks the date
 * and readings and appends either a SheetDay or a LineNote to the shared ImportSheet.
 * SheetReader::finish must run last: it orders the days, drops repeated dates, flags readings that
 * go backwards and sorts the errors by line.
 */
#include "tools/import_sheet.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "ledger/calendar.h"
#include "tools/sheet_text.h"

namespace vardo {
namespace {

// Exact first cell of the first row that marks a file as the accountant CSV; any other first cell
// sends the file to the plain-sheet reader.
constexpr std::string_view kAccountantFirstCell = "Année comptable";

// A date as written in a cell, before any check that the day exists: dateShape fills it and exists
// checks it.
struct Date {
    int year = 0, month = 0, day = 0;  // month from 1
};

// Digits only, 1 to maxDigits of them.
std::optional<int> digits(std::string_view text, std::size_t maxDigits) {
    // Text longer than maxDigits is refused before parsing, so a two-digit day field refuses
    // "003".
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must consume the whole text: a letter or a leading blank makes it stop short or
    // fail, so "1a" or " 1" gives nullopt.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// jj/mm/aaaa or aaaa-mm-jj, whether or not the day exists.
std::optional<Date> dateShape(std::string_view cell) {
    // Splits the cell at exactly two occurrences of mark into three parts. It returns false when
    // mark appears fewer or more than twice, so both "1/2" and "1/2/3/4" are refused.
    const auto split = [&](char mark, std::string_view parts[3]) {
        const std::size_t first = cell.find(mark);
        const std::size_t second =
            first == std::string_view::npos ? first : cell.find(mark, first + 1);
        if (second == std::string_view::npos ||
            cell.find(mark, second + 1) != std::string_view::npos)
            return false;
        parts[0] = cell.substr(0, first);
        parts[1] = cell.substr(first + 1, second - first - 1);
        parts[2] = cell.substr(second + 1);
        return true;
    };
    std::string_view p[3];
    // Day-first form, whose last part must be four characters: "03/01/2025" gives day 3, month 1,
    // year 2025. A one-digit day or month such as "3/1/2025" also passes.
    if (split('/', p) && p[2].size() == 4) {
        const auto d = digits(p[0], 2), m = digits(p[1], 2), y = digits(p[2], 4);
        if (d && m && y) return Date{*y, *m, *d};
    }
    // Year-first form, tried only when the slash form did not match: "2025-01-03" gives the same
    // date.
    if (split('-', p) && p[0].size() == 4) {
        const auto y = digits(p[0], 4), m = digits(p[1], 2), d = digits(p[2], 2);
        if (d && m && y) return Date{*y, *m, *d};
    }
    return std::nullopt;
}

// The month is checked against 1..kMonths before daysInMonth gets it zero-based, so an
// out-of-range month never reaches that call. A day past the month's length in that year, such as
// 31/04, is refused here.
bool exists(const Date& date) {
    return date.month >= 1 && date.month <= kMonths && date.day >= 1 &&
           date.day <= daysInMonth(date.month - 1, date.year);
}

// A reading as a spreadsheet writes it: digits, maybe grouped by thousands with blanks.
struct Reading {
    // Empty value with empty error means no reading. A non-empty error means the cell was refused,
    // and the value is then always empty.
    std::optional<std::int32_t> value;
    std::string error;
};

// Parses one reading cell. An empty cell or a value of zero gives an empty Reading, with no value
// and no error. A grouped number such as "12 345" gives 12345. Anything else that is not digits,
// or is above the int32 maximum, gives an error naming the cell, with what as its subject.
Reading reading(const std::string& cell, std::string_view what) {
    if (cell.empty()) return {};
    // Quick test for grouping marks. The set holds the plain space and the first byte of each
    // multi-byte mark in kGroupMarks; a cell containing none of them is copied unchanged.
    const bool grouped = cell.find_first_of(" \xC2\xE2") != std::string::npos;
    std::string plain = grouped ? std::string() : cell;
    // Copies every byte except grouping marks; on a match, i skips the rest of the mark's bytes. A
    // lead byte not followed by a full mark is copied, and the cell is then refused as not a
    // number.
    for (std::size_t i = 0; i < cell.size() && grouped; ++i) {
        static constexpr std::string_view kGroupMarks[] = {" ", "\xC2\xA0", "\xE2\x80\xAF",
                                                           "\xE2\x80\x89"};
        const auto mark = std::ranges::find_if(kGroupMarks, [&](std::string_view blank) {
            return std::string_view(cell).substr(i).starts_with(blank);
        });
        if (mark == std::end(kGroupMarks))
            plain += cell[i];
        else
            i += mark->size() - 1;
    }
    const auto refused = [&](std::string_view why) {
        return Reading{std::nullopt, std::string(what) + " « " + cell + " » " + std::string(why)};
    };
    // Once the marks are removed only decimal digits may remain, so signs, decimal commas and
    // letters are refused.
    if (plain.empty() || plain.find_first_not_of("0123456789") != std::string::npos)
        return refused("n'est pas un nombre entier");
    constexpr auto kLargest = std::numeric_limits<std::int32_t>::max();
    // Skips leading zeros but keeps at least the last digit: "0000" parses as 0 and "007" as 7.
    // The length test then counts only significant digits.
    const std::size_t first = std::min(plain.find_first_not_of('0'), plain.size() - 1);
    std::int64_t value = 0;
    // More than ten significant digits is refused without parsing, so the int64 parse cannot
    // overflow. Ten digits are parsed and compared: "3000000000" is refused while "2147483647"
    // passes.
    if (plain.size() - first > 10 ||
        (std::from_chars(plain.data() + first, plain.data() + plain.size(), value),
         value > kLargest))
        return refused("dépasse " + std::to_string(kLargest));
    // "0" is the program's own word for no reading yet.
    if (value == 0) return {};
    return {static_cast<std::int32_t>(value), {}};
}

std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Holds the accounting year and the ImportSheet being filled. Every day row, error and ignored row
// goes through it, and finish closes the sheet.
class SheetReader {
public:
    SheetReader(int year, ImportSheet& sheet) : year_(year), sheet_(sheet) {}

    // A day row: its date, then its morning and evening cells (absent cells are empty).
    void dayRow(const SheetRow& row, std::size_t dateColumn, std::size_t morningColumn,
                std::size_t eveningColumn) {
        static const std::string kAbsent;
        // A column past the row's end reads as an empty cell rather than indexing out of range, so
        // a short row means absent readings.
        const auto cell = [&](std::size_t column) -> const std::string& {
            return column < row.cells.size() ? row.cells[column] : kAbsent;
        };
        const std::string& dateCell = cell(dateColumn);
        const std::optional<Date> date = dateShape(dateCell);
        // Checks run in the order shape, existence, year, readings, so each row gets at most one
        // error: the first that fails.
        if (!date)
            return error(row, "« " + dateCell + " » n'est pas une date jj/mm/aaaa ou aaaa-mm-jj");
        if (!exists(*date)) return error(row, "la date " + dateCell + " n'existe pas");
        if (date->year != year_)
            return error(row, "la date " + dateCell + " n'est pas dans l'année comptable " +
                                  std::to_string(year_));
        const Reading morning = reading(cell(morningColumn), "le matin");
        const Reading evening = reading(cell(eveningColumn), "le soir");
        if (!morning.error.empty()) return error(row, morning.error);
        if (!evening.error.empty()) return error(row, evening.error);
        // Both readings empty is ignored, not an error; an evening needs a morning; an evening
        // below the morning is an error. Every pushed day therefore has a morning, which finish
        // relies on.
        if (!morning.value && !evening.value) return ignore(row, "aucun relevé");
        if (!morning.value) return error(row, "le soir est donné sans le matin");
        if (evening.value && *evening.value < *morning.value)
            return error(row, "le soir (" + std::to_string(*evening.value) +
                                  ") est inférieur au matin (" + std::to_string(*morning.value) +
                                  ")");
        // Month is stored zero-based, the day as written.
        sheet_.days.push_back({row.line, date->month - 1, date->day, morning.value, evening.value});
    }

    void error(const SheetRow& row, std::string reason) {
        sheet_.errors.push_back({row.line, std::move(reason)});
    }
    void ignore(const SheetRow& row, std::string reason) {
        sheet_.ignored.push_back({row.line, std::move(reason)});
    }

    // In date order: a date given twice, and a reading below the one before it.
    void finish() {
        std::vector<SheetDay>& days = sheet_.days;
        // The stable sort by (month, day) keeps file order among equal dates. The first occurrence
        // in the file is therefore kept, and later ones are reported as duplicates.
        std::stable_sort(days.begin(), days.end(), [](const SheetDay& a, const SheetDay& b) {
            return std::pair(a.month, a.day) < std::pair(b.month, b.day);
        });
        const SheetDay* previous = nullptr;
        std::vector<SheetDay> kept;
        kept.reserve(days.size());  // previous points into it
        for (const SheetDay& day : days) {
            const SheetRow row{day.line, {}};
            // A duplicate date is reported and dropped, and previous stays on the day already
            // kept.
            if (previous && previous->month == day.month && previous->day == day.day) {
                error(row, "la date " + importDate(day.month, day.day, year_) +
                               " est déjà donnée ligne " + std::to_string(previous->line));
                continue;
            }
            if (previous) {
                // The base is the previous day's evening when it has one, otherwise its morning.
                // With morning 100 and evening 150 the day before, a morning of 140 is an error.
                const bool fromEvening = previous->evening.has_value();
                const std::int32_t before = fromEvening ? *previous->evening : *previous->morning;
                if (*day.morning < before)
                    error(row, "le matin (" + std::to_string(*day.morning) + ") recule sous le " +
                                   (fromEvening ? "soir" : "matin") + " du " +
                                   importDate(previous->month, previous->day, year_) + " (" +
                                   std::to_string(before) + ", ligne " +
                                   std::to_string(previous->line) + ")");
            }
            // A day whose morning goes backwards is reported but still kept, and it becomes the
            // base for the next day.
            kept.push_back(day);
            previous = &kept.back();
        }
        days = std::move(kept);
        // Merges errors from dayRow and from this pass into line order; the stable sort keeps
        // their relative order on a shared line.
        std::stable_sort(sheet_.errors.begin(), sheet_.errors.end(),
                         [](const LineNote& a, const LineNote& b) { return a.line < b.line; });
    }

private:
    int year_;
    ImportSheet& sheet_;
};

// Vardo's own CSV: the day table after its heading row, up to the empty row that closes it, and
// the month table with each month's initial reading. Its other rows are its own blocks.
void readAccountantCsv(const std::vector<SheetRow>& rows, SheetReader& reader, ImportSheet& sheet) {
    std::size_t i = 0;
    while (i < rows.size() && !(rows[i].cells[0] == "Date" && rows[i].cells.size() >= 3)) ++i;
    for (++i; i < rows.size() && !rows[i].empty(); ++i) reader.dayRow(rows[i], 0, 1, 2);
    while (i < rows.size() && rows[i].cells[0] != "Mois") ++i;
    constexpr std::size_t kInitialColumn = 5;
    const auto initialCell = [&](std::size_t at) {
        return rows[at].cells.size() > kInitialColumn ? rows[at].cells[kInitialColumn]
                                                      : std::string();
    };
    // A file written before the month table had its initial readings.
    if (i >= rows.size() || initialCell(i) != "Km initial") return;
    std::array<std::int32_t, kMonths> initials{};
    // Expects kMonths rows right after the heading, in calendar order, each starting with its
    // month's caption. An empty or zero initial reading is stored as 0.
    for (int m = 0; m < kMonths; ++m) {
        const std::size_t at = i + 1 + static_cast<std::size_t>(m);
        const std::string caption(monthInfo(m).caption);
        if (at >= rows.size() || rows[at].cells[0] != caption) {
            // When the month table ends early, the error points at the line after the file's last
            // row.
            const SheetRow missing{at < rows.size() ? rows[at].line : rows.back().line + 1, {}};
            return reader.error(missing, "le tableau des mois n'a pas la ligne de " + caption);
        }
        const Reading initial = reading(initialCell(at), "le km initial de " + caption);
        if (!initial.error.empty()) return reader.error(rows[at], initial.error);
        initials[static_cast<std::size_t>(m)] = initial.value.value_or(0);
    }
    // Reached only when every month row was read, so a refused or missing month leaves initials
    // unset rather than partial.
    sheet.initials = initials;
}

// A plain sheet: an optional heading row first, then one row a day.
void readPlainSheet(const std::vector<SheetRow>& rows, SheetReader& reader) {
    // Column positions used when the sheet has no heading.
    std::size_t dateColumn = 0, morningColumn = 1, eveningColumn = 2;
    bool headingSeen = false;
    for (const SheetRow& row : rows) {
        if (row.empty()) {
            reader.ignore(row, "ligne vide");
            continue;
        }
        const auto column = [&](std::string_view name) {
            for (std::size_t c = 0; c < row.cells.size(); ++c)
                if (lowered(row.cells[c]) == name) return c;
            return std::string::npos;
        };
        // A heading is taken only before the first day row; after any non-empty row, a later
        // "Date" row is read as a day. Matching ignores ASCII case, so "DATE" or "Matin" match.
        if (!headingSeen && column("date") != std::string::npos) {
            headingSeen = true;
            dateColumn = column("date");
            morningColumn = column("matin");
            eveningColumn = column("soir");
            // A heading that lacks Matin or Soir ends the whole read with this one error, leaving
            // later rows unread.
            if (morningColumn == std::string::npos || eveningColumn == std::string::npos)
                return reader.error(row, "l'en-tête ne nomme pas les colonnes Date, Matin et Soir");
            reader.ignore(row, "en-tête");
            continue;
        }
        headingSeen = true;
        reader.dayRow(row, dateColumn, morningColumn, eveningColumn);
    }
}

}  // namespace

// month is zero-based: importDate(0, 3, 2025) gives "03/01/2025".
std::string importDate(int month, int day, int year) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month + 1, year);
    return text;
}

ImportSheet readImportSheet(std::string_view bytes, int year) {
    const std::string text = sheetTextAsUtf8(bytes);
    const std::vector<SheetRow> rows = sheetRows(text, sheetSeparator(text));
    ImportSheet sheet;
    SheetReader reader(year, sheet);
    sheet.accountantCsv = !rows.empty() && rows.front().cells[0] == kAccountantFirstCell;
    if (sheet.accountantCsv)
        readAccountantCsv(rows, reader, sheet);
    else
        readPlainSheet(rows, reader);
    // finish runs for both layouts, so ordering, duplicate and backward checks apply to both.
    reader.finish();
    return sheet;
}

}  // namespace vardo
