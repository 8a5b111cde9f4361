#pragma once
// A spreadsheet saved as text, as rows of cells: UTF-8 with or without its byte-order mark, or
// Windows-1252; ";", "," or a tab between cells; cells in double quotes may hold the separator,
// a doubled quote or a line break.
#include <string>
#include <string_view>
#include <vector>

namespace vardo {

struct SheetRow {
    int line = 0;                    // the file's line where the row starts, from 1
    std::vector<std::string> cells;  // UTF-8, quotes undone, blanks around them trimmed

    bool empty() const;
};

// The text as UTF-8: the mark dropped, or read as Windows-1252 when it is not valid UTF-8.
std::string sheetTextAsUtf8(std::string_view bytes);

// The separator of the first line that has one outside quotes: ";" before a tab before ",";
// ";" when none has any.
char sheetSeparator(std::string_view text);

// The rows of a UTF-8 text; CRLF, LF or CR end a row.
std::vector<SheetRow> sheetRows(std::string_view text, char separator);

}  // namespace vardo
