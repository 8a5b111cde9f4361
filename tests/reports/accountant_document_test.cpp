// The accountant's document as lines: the recorded days only, the figures of the derivation,
// the coefficients as percentages, the month's document without the year's balance.
#include "reports/accountant_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ledger/error.h"

namespace vardo {
namespace {

// January: the 1st and 3rd driven, the 2nd left at "0"; February: the 5th. Nothing else.
void fillSmallYear(FormModel& form) {
    // Accountancy year 2025, 4 horsepower (printed "4 CV") and January's opening reading of 10000
    // km: that opening reading is what the first day's personal distance is measured from.
    form.setText(headerField(Header::Comptabilite), "2025");
    form.setText(headerField(Header::Vehicule), "Clio");
    form.setText(headerField(Header::Chevaux), "4");
    form.setText(balanceField(0, Balance::KMIn), "10000");
    const struct { int month, day; const char *morning, *evening; } days[] = {
        {0, 1, "10010", "10100"}, {0, 3, "10150", "10300"}, {1, 5, "10320", "10400"}};
    // Every row figure below follows from these readings: professional is evening minus morning
    // (10100 − 10010 = 90), personal is morning minus the previous evening (10010 − 10000 = 10,
    // then 10150 − 10100 = 50, then 10320 − 10300 = 20).
    for (const auto& d : days) {
        form.setText(morningField(d.month, d.day), d.morning);
        form.setText(eveningField(d.month, d.day), d.evening);
    }
}

// Cells of every line of one style, across the blocks in document order, so comparing the result
// with a list checks both order and that no extra line is present.
std::vector<std::vector<std::string>> linesOf(const AccountantDocument& document, LineStyle style) {
    std::vector<std::vector<std::string>> found;
    for (const DocumentBlock& block : document.blocks)
        for (const DocumentLine& line : block.lines)
            if (line.style == style) found.push_back(line.cells);
    return found;
}

// Only membership: position and the other lines are ignored.
bool hasLine(const AccountantDocument& document, LineStyle style,
             const std::vector<std::string>& cells) {
    for (const auto& found : linesOf(document, style))
        if (found == cells) return true;
    return false;
}

TEST(AccountantDocument, YearAndMonthHoldTheRecordedDaysAndTheirFigures) {
    FormModel form;
    fillSmallYear(form);
    // Derived once with a comma as decimal separator and shared by both cases, so the month
    // document is built from the year's figures.
    const DerivedYear figures = deriveYear(form, 2025, ',');
    const DocumentNotes notes{{"Indemnités kilométriques : 215,18 €"}, "Empreinte du journal : ab"};
    using Cells = std::vector<std::string>;
    const struct {
        const char* name;
        std::optional<int> month;
        std::vector<Cells> rows;  // every day row, in order
        std::vector<Cells> figureLines;
        std::vector<Cells> absentFigures;
        bool allowance;
    } cases[] = {
        {"the year", std::nullopt,
         {{"01/01/2025", "10010", "10100", "90", "10"},
          {"03/01/2025", "10150", "10300", "150", "50"},
          {"05/02/2025", "10320", "10400", "80", "20"}},
         {{"Véhicule", "Clio"}, {"Puissance fiscale", "4 CV"}, {"Kilométrage total", "300 km"},
          {"Coefficient professionnel", "80 %"}, {"Kilométrage à reporter", "10400 km"},
          {"Kilométrage professionnel", "320 km"}, {"Coefficient personnel", "20 %"}},
         {},
         true},
        {"February alone", 1,
         {{"05/02/2025", "10320", "10400", "80", "20"}},
         {{"Kilométrage initial", "10300 km"}, {"Kilométrage professionnel", "80 km"}},
         {{"Kilométrage à reporter", "10400 km"}},
         false},
    };
    // No month builds the whole year's document, which holds the allowance note; a month's does
    // not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AccountantDocument document = accountantDocument(form, figures, notes, c.month);
        // Exact equality: the 2nd of January, never set, must have no row.
        EXPECT_EQ(linesOf(document, LineStyle::Row), c.rows);
        // For the year, professional 90 + 150 + 80 = 320 km and personal 10 + 50 + 20 = 80 km give
        // 320 / 400 = 80 %. February's initial 10300 km is January's last evening.
        for (const Cells& cells : c.figureLines)
            EXPECT_TRUE(hasLine(document, LineStyle::Figure, cells)) << cells[0] << " " << cells[1];
        for (const Cells& cells : c.absentFigures)
            EXPECT_FALSE(hasLine(document, LineStyle::Figure, cells)) << cells[0];
        EXPECT_EQ(hasLine(document, LineStyle::Text, notes.allowance), c.allowance);
        // The journal note appears in every document, month or year.
        EXPECT_TRUE(hasLine(document, LineStyle::Text, {notes.journal}));
    }
}

TEST(AccountantDocument, AMonthWithoutReadingsSaysSoAndAReadingNotANumberStopsIt) {
    FormModel form;
    fillSmallYear(form);
    // Month 2 is March, which has no reading: its only text line is the notice.
    const auto text = linesOf(accountantDocument(form, deriveYear(form, 2025, ','), {}, 2),
                              LineStyle::Text);
    EXPECT_EQ(text, (std::vector<std::vector<std::string>>{{"Aucun jour relevé ce mois-ci."}}));
    // The figures are derived before the reading is spoiled with a letter, so the document builder
    // itself must throw rather than rely on the derivation.
    const DerivedYear figures = deriveYear(form, 2025, ',');
    form.setText(morningField(0, 3), "1O150");
    EXPECT_THROW(accountantDocument(form, figures, {}), Error);
}

TEST(AccountantDocument, PageFootAndFileName) {
    EXPECT_EQ(pageFoot(1, 3), "page 1 / 3");
    FormModel form;
    fillSmallYear(form);
    EXPECT_EQ(accountantPdfName(form), "vardo_2025.pdf");
    // The month index is zero-based and printed one-based with two digits: 2 gives "03".
    EXPECT_EQ(accountantPdfName(form, 2), "vardo_2025_03.pdf");
}

}  // namespace
}  // namespace vardo
