// The annual report laid out and drawn on a PDF printer, against the floor of drawing the same
// runs at fixed, already known positions with no layout; the accountant's PDF of the same year
// (derivation, document and layout included), to be within twice the printed report. Without Qt, only the report text and
// the layout on a surface that draws nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "ledger/form_model.h"
#include "reports/report_text.h"
#include "reports/text_printer.h"
#include "samples/sample_year.h"

#ifdef VARDO_REPORTS_BENCH_QT
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>

#include "reports/accountant_document.h"
#include "reports/qt/accountant_pdf.h"
#include "reports/qt/print_document.h"
#endif

using namespace vardo;

namespace {

// Built on the first call and kept, so the layout and printing benchmarks share one copy of the
// sample year's report lines and never time the report text itself.
const std::vector<std::string>& yearLines() {
    static const std::vector<std::string> lines = [] {
        FormModel form;
        samples::fillSampleYear(form, "Fourgon");
        return annualReportLines(form, 2024);
    }();
    return lines;
}

// Fixed metrics, nothing drawn: the cost of the layout rules alone.
class CountingSurface : public PrintSurface {
public:
    // Fixed metrics: a run's width is 30 per byte of its text, so a 10-byte run measures 300 of
    // the page's 4800.
    int pageWidth() const override { return 4800; }
    int pageHeight() const override { return 6800; }
    int textWidth(std::string_view text) const override {
        return 30 * static_cast<int>(text.size());
    }
    int textHeight(std::string_view) const override { return 50; }
    int cellHeight() const override { return 50; }
    // Drawing only counts runs and pages; the count is passed to DoNotOptimize so the layout work
    // is not dropped.
    void drawText(int, int, std::string_view) override { ++runs; }
    void newPage() override { ++pages; }
    int runs = 0;
    int pages = 0;
};

// The form is filled once, outside the loop, so each iteration times only the building of the
// report lines.
void BM_AnnualReportText(benchmark::State& state) {
    FormModel form;
    samples::fillSampleYear(form, "Fourgon");
    for (auto _ : state) benchmark::DoNotOptimize(annualReportLines(form, 2024));
}
BENCHMARK(BM_AnnualReportText);

void BM_AnnualReportLayoutOnly(benchmark::State& state) {
    const auto& lines = yearLines();
    for (auto _ : state) {
        // A fresh surface each iteration, so the counters start at zero and no state carries from
        // one layout to the next.
        CountingSurface surface;
        printLines(surface, lines);
        benchmark::DoNotOptimize(surface.runs);
    }
}
BENCHMARK(BM_AnnualReportLayoutOnly);

#ifdef VARDO_REPORTS_BENCH_QT

// Qt requires argc and argv to outlive the application, hence the statics; the offscreen platform
// is set only when the variable is empty, and before the single application is built on the first
// call.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "reports_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

// Every printer writes the same temporary file; with zero margins the page's width and height are
// the whole A4 sheet.
void usePdf(QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::temp().filePath("vardo_reports_bench.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

const QFont& windowFont() {
    static const QFont font("Liberation Sans", 8);
    return font;
}

struct PlacedRun {
    int page;
    int x;
    int y;
    QString text;
};

// Where the layout puts every run on the PDF printer, found once.
class PlacingSurface : public PrintSurface {
public:
    // Metrics are taken with the printer as paint device, so widths and heights are in the
    // high-resolution printer's units.
    PlacingSurface(QPrinter& printer, const QFont& font)
        : metrics_(font, &printer), width_(printer.width()), height_(printer.height()) {}
    int pageWidth() const override { return width_; }
    int pageHeight() const override { return height_; }
    int textWidth(std::string_view text) const override {
        return metrics_.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    int textHeight(std::string_view) const override { return metrics_.height(); }
    int cellHeight() const override { return metrics_.height(); }
    // The y is moved down by the font's ascent because QPainter::drawText at a point takes y as
    // the baseline; the floor then draws each run at the stored y.
    void drawText(int x, int y, std::string_view text) override {
        runs.push_back({page, x, y + metrics_.ascent(),
                        QString::fromUtf8(text.data(), qsizetype(text.size()))});
    }
    void newPage() override { ++page; }
    std::vector<PlacedRun> runs;
    int page = 0;

private:
    QFontMetrics metrics_;
    int width_;
    int height_;
};

void BM_AnnualReportPrintedOnPdf(benchmark::State& state) {
    ensureApplication();
    const auto& lines = yearLines();
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        usePdf(printer);
        printDocument(printer, lines, windowFont());
    }
}
BENCHMARK(BM_AnnualReportPrintedOnPdf)->Unit(benchmark::kMillisecond);

// The positions are found once, before timing, so that each timed iteration only opens a printer,
// draws the stored runs and turns pages, with no layout at all.
void BM_AnnualReportFixedPositionsFloor(benchmark::State& state) {
    ensureApplication();
    std::vector<PlacedRun> runs;
    int pages = 0;
    {
        QPrinter printer(QPrinter::HighResolution);
        usePdf(printer);
        PlacingSurface placing(printer, reportFont(windowFont()));
        printLines(placing, yearLines());
        runs = std::move(placing.runs);
        pages = placing.page;
    }
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        usePdf(printer);
        QPainter painter(&printer);
        painter.setFont(reportFont(windowFont()));
        painter.setPen(Qt::black);
        int page = 0;
        for (const PlacedRun& run : runs) {
            // Pages are turned until the run's page is reached; the loop after the runs adds any
            // pages left at the end so the page count matches the layout's.
            for (; page < run.page; ++page) printer.newPage();
            painter.drawText(run.x, run.y, run.text);
        }
        for (; page < pages; ++page) printer.newPage();
        painter.end();
    }
}
BENCHMARK(BM_AnnualReportFixedPositionsFloor)->Unit(benchmark::kMillisecond);

// The notes are fixed outside the loop; each iteration derives the year, builds the document and
// renders the PDF, so all three are timed.
void BM_AccountantPdfOfTheYear(benchmark::State& state) {
    ensureApplication();
    FormModel form;
    samples::fillSampleYear(form, "Fourgon");
    const DocumentNotes notes{{"Barème kilométrique 2024 des voitures",
                               "Indemnités kilométriques : 5 825,73 €"},
                              "Empreinte du journal : " + std::string(64, 'a')};
    for (auto _ : state) {
        const DerivedYear figures = deriveYear(form, 2024, ',');
        benchmark::DoNotOptimize(accountantPdf(accountantDocument(form, figures, notes)));
    }
}
BENCHMARK(BM_AccountantPdfOfTheYear)->Unit(benchmark::kMillisecond);

#endif

}  // namespace
