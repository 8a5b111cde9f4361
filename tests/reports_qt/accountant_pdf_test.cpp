// The accountant's PDF of a full year read back with pdftotext: every figure, the recorded days
// only, each month on one page, the coefficients as percentages, "page i / n" on every page, and
// the words inside the 15 mm margins.
#include "reports/qt/accountant_pdf.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "pdf_text.h"
#include "samples/sample_year.h"

namespace vardo {
namespace {

using testing::withoutBlanks;

TEST(AccountantPdf, EveryFigureOfTheYearOnItsMonthsPageInsideTheMargins) {
    if (!testing::havePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    FormModel form;
    // A sample year with a 120-character vehicle name.
    samples::fillSampleYear(form, "Fourgon " + std::string(120, 'V'));
    form.setText(eveningField(5, 10), "0");  // 10 June left out: no row for it
    const DerivedYear figures = deriveYear(form, 2004, ',');
    QTemporaryDir dir;
    const QString path = dir.filePath("year.pdf");
    writeAccountantPdf(accountantDocument(form, figures, {{"Indemnités : 1 234,56 €"}, "Empreinte : 00ff"}),
                       path.toStdString());
    // Each page is a list of lines whose blanks pdftotext output lacks, which is why every
    // expected line is compared without blanks.
    const testing::Pages pages = testing::pdfPages(path);
    ASSERT_FALSE(pages.empty());
    // Any page index out of range gives false, so a month whose caption is found on no page fails
    // all its checks instead of reading past the end.
    auto onPage = [&](const std::string& line, std::size_t p) {
        return p < pages.size() && std::ranges::find(pages[p], withoutBlanks(line)) != pages[p].end();
    };
    auto pageOf = [&](const std::string& line) {
        std::size_t p = 0;
        while (p < pages.size() && !onPage(line, p)) ++p;
        // Returns the first page that holds the line.
        return p;  // pages.size(): on none
    };

    // Each month's rows and figures must sit on the page that holds its caption, which checks that
    // no month spills onto another page.
    for (int m = 0; m < kMonths; ++m) {
        const MonthFigures& month = figures.months[static_cast<std::size_t>(m)];
        const std::size_t page = pageOf(std::string(monthInfo(m).caption) + " 2004");
        eachCountedDay(form, m, month.initial, month.lastDay, [&](const CountedDay& day) {
            char date[40];
            std::snprintf(date, sizeof date, "%02d/%02d/2004", day.day, m + 1);
            // Date, morning, evening, professional and personal joined with nothing between them,
            // as the row reads once its blanks are removed.
            const std::string row = date + std::to_string(day.morning) + std::to_string(day.evening) +
                                    std::to_string(day.professional) + std::to_string(day.personal);
            EXPECT_TRUE(onPage(row, page)) << row;
        });
        for (const auto& [label, value] :
             {std::pair{"Kilométrage initial", month.initial}, {"Kilométrage final", month.final},
              {"Kilométrage total", month.total}, {"Kilométrage professionnel", month.professional},
              {"Kilométrage personnel", month.personal}})
            EXPECT_TRUE(onPage(std::string(label) + value + "km", page)) << label << " " << m;
    }
    EXPECT_EQ(pageOf("10/06/2004"), pages.size()) << "a day without its evening has no row";
    // Year-wide lines may fall on any page; the coefficient is formatted by the same percentage
    // panel, so its text matches the document's.
    for (const std::string& line :
         {"Kilométragetotal" + figures.total + "km", "Kilométrageàreporter" + figures.carriedOver + "km",
          "Coefficientprofessionnel" + withoutBlanks(percentPanel("", figures.coefPro, ',')),
          std::string("Indemnités:1234,56€"), std::string("Empreinte:00ff")})
        EXPECT_LT(pageOf(line), pages.size()) << line;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string foot = "page" + std::to_string(p + 1) + "/" + std::to_string(pages.size());
        // The foot is checked with ends_with, so other text may come before it on a page's last
        // line.
        EXPECT_TRUE(pages[p].back().ends_with(foot)) << pages[p].back();
        // No line may start with a zero morning reading.
        for (const std::string& line : pages[p]) EXPECT_FALSE(line.starts_with("Matin:0"));
    }

    // A4 in points; 15 mm is 15 / 25.4 × 72 ≈ 42.5 points, kept on all four sides of the first
    // page.
    constexpr double kMargin = 15 / 25.4 * 72, kWidth = 595.3, kHeight = 841.9;
    for (const auto& w : testing::firstPageWords(path)) {
        EXPECT_TRUE(w.xMin >= kMargin && w.yMin >= kMargin && w.xMax <= kWidth - kMargin &&
                    w.yMax <= kHeight - kMargin)
            << w.word << " at " << w.xMin << ", " << w.yMin;
    }
}

}  // namespace
}  // namespace vardo
