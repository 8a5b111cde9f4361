/*
 * Turns the bytes of a spreadsheet saved as text into rows of trimmed UTF-8 cells. The steps run
 * in order: sheetTextAsUtf8 drops a leading mark and falls back to Windows-1252 when the text
 * fails the UTF-8 test. sheetSeparator then picks the separator from that text, and sheetRows
 * splits it.
 */
#include "tools/sheet_text.h"

#include "persist/cp1252.h"

namespace vardo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The sequence length comes from the lead byte's high bits, and 0 marks a byte that cannot
        // start one. A lone byte 0xE9 before a space gets length 3 here, then fails the
        // continuation test below, so the whole text is read as Windows-1252.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // Leads below 0xC2 cannot start a two-byte sequence. A sequence cut off by the end of the
        // text is refused too.
        if (length == 0 || (length == 2 && lead < 0xC2) || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += length;
    }
    return true;
}

// Spaces, tabs and the no-break spaces a French spreadsheet writes, at either end.
std::string trimmed(std::string_view cell) {
    const auto plain = [](char c) { return c != ' ' && c != '\t' && c != '\xC2' && c != '\xE2'; };
    if (cell.empty() || (plain(cell.front()) && plain(cell.back()))) return std::string(cell);
    static constexpr std::string_view kBlanks[] = {" ", "\t", "\xC2\xA0", "\xE2\x80\xAF"};
    // The loop goes round again after any cut, since removing one kind of blank can bring another
    // to the edge.
    for (bool cut = true; cut;) {
        cut = false;
        for (std::string_view blank : kBlanks) {
            while (cell.starts_with(blank)) cell.remove_prefix(blank.size()), cut = true;
            while (cell.ends_with(blank)) cell.remove_suffix(blank.size()), cut = true;
        }
    }
    return std::string(cell);
}

}  // namespace

bool SheetRow::empty() const {
    for (const std::string& cell : cells)
        if (!cell.empty()) return false;
    return true;
}

std::string sheetTextAsUtf8(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return isValidUtf8(bytes) ? std::string(bytes) : cp1252ToUtf8(bytes);
}

char sheetSeparator(std::string_view text) {
    bool quoted = false, semicolon = false, tab = false, comma = false;
    for (const char c : text) {
        // Quotes toggle the state, so a doubled quote inside quotes leaves it unchanged.
        // Separators between quotes are never counted.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') {
            if (semicolon || tab || comma) break;
        }
        semicolon |= c == ';';
        tab |= c == '\t';
        comma |= c == ',';
    }
    return semicolon ? ';' : tab ? '\t' : comma ? ',' : ';';
}

std::vector<SheetRow> sheetRows(std::string_view text, char separator) {
    std::vector<SheetRow> rows;
    const std::string stops{'"', separator, '\r', '\n'};  // the characters that mean something
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        SheetRow row{line, {}};
        std::string cell;
        bool quoted = false, ended = false;
        for (; i < text.size() && !ended; ++i) {
            const char c = text[i];
            const bool lineBreak = c == '\n' || c == '\r';
            // A CR, or an LF not right after a CR, starts a file line, so CRLF counts once. Breaks
            // inside quotes count too, while row.line keeps where the row began.
            if (c == '\r' || (c == '\n' && (i == 0 || text[i - 1] != '\r'))) ++line;
            if (quoted) {
                if (c != '"')
                    cell += c;
                else if (i + 1 < text.size() && text[i + 1] == '"')
                    cell += text[++i];
                else
                    quoted = false;
            } else if (c == '"') {
                quoted = true;
            } else if (const std::size_t end = text.find_first_of(stops, i); end != i) {
                // Up to the next character that means something, at once.
                cell.append(text.substr(i, end - i));
                // Land one before the stop so the loop's increment reaches it. With no stop left,
                // the loop ends after this append.
                i = (end == std::string_view::npos ? text.size() : end) - 1;
            } else if (c == separator) {
                row.cells.push_back(trimmed(cell));
                cell.clear();
            } else if (lineBreak) {
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                ended = true;
            } else {
                cell += c;
            }
        }
        // Every row gets at least one cell, so a blank line gives one empty cell, which
        // SheetRow::empty reports. A text ending in a line break yields no extra row.
        row.cells.push_back(trimmed(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace vardo
