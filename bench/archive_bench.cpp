// Past years. Goals: the years of a folder holding 10 archived years listed (each read and
// derived) in at most 50 ms; a window opened on an archived year costs at most 1.1× a window
// started on the current year, both timed the same way (made, started, shown, closed).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/window/main_window.h"
#include "bench/offscreen_application.h"
#include "ledger/ledger.h"
#include "persist/form_store.h"
#include "persist/store_location.h"
#include "persist/year_archive.h"
#include "samples/sample_year.h"
#include "tools/year_rows.h"

namespace {

constexpr int kArchivedYears = 10;

// A full sample year archived for 2016 to 2025, and the same year current for 2026.
struct TenYears {
    TenYears() {
        vardo::FormModel form;
        vardo::samples::fillSampleYear(form, "Fourgon");
        for (int year = 2026 - kArchivedYears; year < 2026; ++year) {
            form.setText(vardo::headerField(vardo::Header::Comptabilite), std::to_string(year));
            archives.push_back(vardo::archiveYear(form, folder()));
        }
        form.setText(vardo::headerField(vardo::Header::Comptabilite), "2026");
        vardo::saveValues(form, folder() + "VARDO.INI");
    }
    std::string folder() const { return dir.path().toStdString() + "/"; }
    QTemporaryDir dir;
    std::vector<std::string> archives;
};

void ListTenArchivedYears(benchmark::State& state) {
    TenYears years;
    for (auto _ : state) {
        const std::vector<vardo::YearRow> rows = vardo::yearRows(years.folder());
        if (rows.size() != kArchivedYears + 1) state.SkipWithError("not every year listed");
        benchmark::DoNotOptimize(rows);
    }
    state.counters["goal_ms"] = 50;
}
BENCHMARK(ListTenArchivedYears)->Unit(benchmark::kMillisecond);

// One window made, started and closed: on the current year, or (archived) on 2025's archive.
void openWindow(benchmark::State& state, bool archived) {
    vardo::bench::offscreenApplication();
    TenYears years;
    vardo::app::WindowSetup setup;
    setup.filesFolder = years.folder();
    setup.programPath = setup.filesFolder + "vardo";
    setup.locale = QLocale(QLocale::French, QLocale::France);
    if (archived) setup.readOnly = vardo::app::archiveView(years.archives.back(), "2025");
    for (auto _ : state) {
        vardo::app::MainWindow window(setup);
        window.start();
        QApplication::processEvents();
        window.close();
    }
}

void StartOnTheCurrentYear(benchmark::State& state) {
    openWindow(state, false);
}
BENCHMARK(StartOnTheCurrentYear)->Unit(benchmark::kMillisecond);

void OpenAnArchivedYear(benchmark::State& state) {
    openWindow(state, true);
    state.counters["goal_ratio_to_current"] = 1.1;
}
BENCHMARK(OpenAnArchivedYear)->Unit(benchmark::kMillisecond);

}  // namespace
