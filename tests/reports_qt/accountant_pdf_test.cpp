// The accountant's PDF read back with pdftotext: every figure of a full year, the recorded days
// only, the coefficients as percentages, "page i / n" on every page, each month on one page, and
// the words inside the 15 mm margins.
#include "reports/qt/accountant_pdf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "ledger/error.h"
#include "pdf_text.h"
#include "samples/sample_year.h"

namespace vardo {
namespace {

using testing::pdfPages;
using testing::withoutBlanks;

class AccountantPdf : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::havePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
        samples::fillSampleYear(form, "Fourgon " + std::string(120, 'V'));
        // A day left out in June: no row for it, the next morning counts from the 9th's evening.
        form.setText(eveningField(5, 10), "0");
        figures = deriveYear(form, 2004, ',');
        path = dir.filePath("year.pdf");
        writeAccountantPdf(accountantDocument(form, figures, {{"Indemnités : 1 234,56 €"}, "Empreinte du journal : 00ff"}),
                           path.toStdString());
        pages = pdfPages(path);
    }

    // The page (0-based) holding the collapsed line, or -1.
    int pageOf(const std::string& line) const {
        const std::string wanted = withoutBlanks(line);
        for (std::size_t p = 0; p < pages.size(); ++p)
            if (std::find(pages[p].begin(), pages[p].end(), wanted) != pages[p].end())
                return static_cast<int>(p);
        return -1;
    }

    bool onPage(const std::string& line, int page) const {
        const auto& lines = pages[static_cast<std::size_t>(page)];
        return std::find(lines.begin(), lines.end(), withoutBlanks(line)) != lines.end();
    }

    FormModel form;
    DerivedYear figures;
    QTemporaryDir dir;
    QString path;
    testing::Pages pages;
};

TEST_F(AccountantPdf, EveryFigureOfTheYearIsInItAndEachMonthOnOnePage) {
    for (int m = 0; m < kMonths; ++m) {
        const MonthFigures& month = figures.months[static_cast<std::size_t>(m)];
        const int heading = pageOf(std::string(monthInfo(m).caption) + " 2004");
        ASSERT_GE(heading, 0) << monthInfo(m).caption;
        eachCountedDay(form, m, month.initial, month.lastDay, [&](const CountedDay& day) {
            char date[40];
            std::snprintf(date, sizeof date, "%02d/%02d/2004", day.day, m + 1);
            const std::string row = date + std::to_string(day.morning) + std::to_string(day.evening) +
                                    std::to_string(day.professional) + std::to_string(day.personal);
            EXPECT_EQ(pageOf(row), heading) << row;
        });
        for (const auto& [label, value] :
             {std::pair{"Kilométrage initial", month.initial}, {"Kilométrage final", month.final},
              {"Kilométrage total", month.total}, {"Kilométrage professionnel", month.professional},
              {"Kilométrage personnel", month.personal}})
            EXPECT_TRUE(onPage(std::string(label) + value + "km", heading)) << label << " " << m;
    }
    EXPECT_EQ(pageOf("10/06/2004"), -1) << "a day without its evening has no row";
    for (const std::string& line :
         {"Kilométragetotal" + figures.total + "km", "Kilométrageàreporter" + figures.carriedOver + "km",
          "Coefficientprofessionnel" + withoutBlanks(percentPanel("", figures.coefPro, ',')),
          std::string("Indemnités:1234,56€"), std::string("Empreintedujournal:00ff")})
        EXPECT_GE(pageOf(line), 0) << line;
    for (const auto& page : pages)
        for (const std::string& line : page) EXPECT_EQ(line.find("Matin:0"), std::string::npos);
}

TEST_F(AccountantPdf, EveryPageSaysItsNumberAndTheWordsStayInsideTheMargins) {
    ASSERT_FALSE(pages.empty());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string foot = "page" + std::to_string(p + 1) + "/" + std::to_string(pages.size());
        ASSERT_FALSE(pages[p].empty());
        EXPECT_TRUE(pages[p].back().ends_with(foot)) << pages[p].back();
    }
    constexpr double kMargin = 15 / 25.4 * 72, kWidth = 595.3, kHeight = 841.9;
    const auto words = testing::firstPageWords(path);
    ASSERT_FALSE(words.empty());
    for (const auto& w : words) {
        EXPECT_GE(w.xMin, kMargin) << w.word;
        EXPECT_GE(w.yMin, kMargin) << w.word;
        EXPECT_LE(w.xMax, kWidth - kMargin) << w.word;
        EXPECT_LE(w.yMax, kHeight - kMargin) << w.word;
    }
}

TEST_F(AccountantPdf, AFileThatCannotBeWrittenIsToldAndNothingIsLeft) {
    const std::string where = dir.filePath("absent/year.pdf").toStdString();
    try {
        writeAccountantPdf(accountantDocument(form, figures, {}), where);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Impossible d'écrire dans " + where);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(where)));
}

}  // namespace
}  // namespace vardo
