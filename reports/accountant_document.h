#pragma once
// The accountant's document: the year, or one month, as lines made to be read and filed. Only
// the recorded days appear, with their readings and their professional and personal kilometres;
// each month closes with its totals, the year with its figures and both coefficients as
// percentages. Every figure is taken from the year's derivation; reports/qt/ lays the lines out
// on pages.
#include <optional>
#include <string>
#include <vector>

#include "ledger/form_model.h"
#include "ledger/year_derivation.h"

namespace vardo {

enum class LineStyle {
    Title,      // the document's title
    Heading,    // a month's or the balance's name
    Text,       // one sentence
    TableHead,  // the day table's column names
    Row,        // a day: date, morning, evening, professional km, personal km
    Figure,     // a label and its figure
};

struct DocumentLine {
    LineStyle style = LineStyle::Text;
    std::vector<std::string> cells;  // one for Title, Heading and Text; two for Figure
};

// Lines that stay on one page where they fit: the header, a month, the balance.
struct DocumentBlock {
    std::vector<DocumentLine> lines;
};

// What the document states beyond the readings, as the year's tools word it.
struct DocumentNotes {
    std::vector<std::string> allowance;  // the allowance's lines; none: left out
    std::string journal;                 // the journal's fingerprint line; empty: left out
};

struct AccountantDocument {
    std::string title;  // the file's title, also on each page's foot
    std::vector<DocumentBlock> blocks;
};

// The year (month = nothing) or month m (0 = January) of the form, whose figures are `figures`
// (derived with a decimal comma). Throws Error on a reading that is not a whole number.
AccountantDocument accountantDocument(const FormModel& form, const DerivedYear& figures,
                                      const DocumentNotes& notes,
                                      std::optional<int> month = std::nullopt);

// The text of the foot of page `page` (1-based) of `pages`: "page 1 / 3".
std::string pageFoot(int page, int pages);

// The default file name: vardo_2026.pdf, vardo_2026_03.pdf for March.
std::string accountantPdfName(const FormModel& form, std::optional<int> month = std::nullopt);

}  // namespace vardo
