// Importing a sheet of readings, against the floor of reading the same file into memory and
// splitting its cells. The sheet: about 2,200 rows Date;Matin;Soir over three years, planned into
// the year in the middle (its days added, the other two years' rows refused line by line); and
// that year's own rows planned and typed into an empty year, every evening recounting it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ledger/calendar.h"
#include "tools/import_plan.h"

using namespace vardo;

namespace {

constexpr int kYear = 2025;
constexpr int kRows = 2200;

// kRows consecutive days from 1 January of the year before, or only the days of onlyYear.
std::string sheet(int onlyYear = 0) {
    std::string text = "Date;Matin;Soir\r\n";
    int reading = 10000, year = kYear - 1, month = 0, day = 1;
    for (int row = 0; row < kRows; ++row) {
        char line[64];
        std::snprintf(line, sizeof line, "%02d/%02d/%04d;%d;%d\r\n", day, month + 1, year,
                      reading + 7, reading + 45);
        reading += 45;
        if (onlyYear == 0 || year == onlyYear) text += line;
        if (++day > daysInMonth(month, year))
            day = 1, month = (month + 1) % kMonths, year += month == 0;
    }
    return text;
}

std::string writtenFile(const std::string& name, const std::string& bytes) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void yearHeader(FormModel& form) {
    form.setText(headerField(Header::Comptabilite), std::to_string(kYear));
}

// The floor: the file into memory, split into rows of cells at ";" and line ends.
void BM_ReadAndSplitCells(benchmark::State& state) {
    const std::string path = writtenFile("vardo_import_bench.csv", sheet());
    for (auto _ : state) {
        const std::string bytes = readFile(path);
        std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
        for (const char c : bytes) {
            if (c == ';')
                rows.back().emplace_back();
            else if (c == '\n')
                rows.emplace_back(1);
            else if (c != '\r')
                rows.back().back() += c;
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ReadAndSplitCells)->Unit(benchmark::kMillisecond);

// The dry run of the three years' sheet: read, every row checked, planned against the year.
void BM_PlanThreeYears(benchmark::State& state) {
    const std::string path = writtenFile("vardo_import_bench.csv", sheet());
    FormModel form;
    yearHeader(form);
    for (auto _ : state) benchmark::DoNotOptimize(planImport(form, kYear, readFile(path)));
}
BENCHMARK(BM_PlanThreeYears)->Unit(benchmark::kMillisecond);

// The year's own rows read, planned and typed into an empty year, as the window imports them.
void BM_ImportOneYear(benchmark::State& state) {
    const std::string path = writtenFile("vardo_import_bench_year.csv", sheet(kYear));
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<FormModel>();
        auto ledger = std::make_unique<Ledger>(*form, Regional{','});
        yearHeader(*form);
        state.ResumeTiming();
        const ImportPlan plan = planImport(*form, kYear, readFile(path));
        applyImport(plan, *ledger, false);
        benchmark::DoNotOptimize(form->text(annualField(Annual::TotPro)));
    }
}
BENCHMARK(BM_ImportOneYear)->Unit(benchmark::kMillisecond);

}  // namespace
