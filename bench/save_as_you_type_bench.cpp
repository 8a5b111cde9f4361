// A save as the user types (one reading: its journal line appended and flushed, then the whole
// store written beside itself, flushed, renamed into place and its folder flushed), against the
// floor of writing and flushing the same bytes with plain file calls: the line appended to a
// file, the store's bytes written over a file of the same length, each flushed. Goal: within 1.5
// times the floor. The two alternate, one of each per iteration, and their medians are compared: on
// a disk that others share, a slow moment then costs both alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ledger/form_model.h"
#include "persist/form_store.h"
#include "persist/ini_file.h"
#include "persist/journal.h"

namespace {

// A fresh folder beside the working directory (not /tmp, which may live in memory: the flushes
// must reach the disk).
std::string benchFolder(const char* name) {
    const auto path = std::filesystem::current_path() / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string() + "/";
}

struct TypedYear {
    TypedYear() {
        for (vardo::FieldId id = 0; id < form.fieldCount(); ++id)
            form.setText(id, std::to_string(10000 + id * 7));
    }
    // The next reading typed: its journal entry and the year changed.
    vardo::JournalEntry type() {
        const vardo::FieldId id = vardo::morningField(0, 1);
        vardo::JournalEntry entry;
        entry.event = vardo::JournalEvent::Typed;
        const std::string after = (odd = !odd) ? "48731" : "48732";
        entry.changes = {{"JanvM01", form.text(id), after}};
        form.setText(id, after);
        return entry;
    }
    vardo::FormModel form;
    bool odd = false;
};

// The same bytes with plain calls, each file written where it stands and flushed.
void writeAndFlush(const std::string& path, const std::string& bytes, int flags) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | flags, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work>
double microseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

void SaveAsYouTypeAgainstTheFloor(benchmark::State& state) {
    const std::string folder = benchFolder("save_as_you_type_data");
    TypedYear year;
    vardo::Journal journal(folder + "Vardo.journal");
    journal.open();
    std::vector<double> saves;
    std::vector<double> floors;
    const auto save = [&] {
        journal.append(year.type());
        vardo::FormStore::SaveJob job;
        job.fileName = folder + "VARDO.INI";
        job.values = vardo::takeSnapshot(year.form);
        const std::string lines = journal.takePending();
        job.alongside = [&] { vardo::Journal::appendToFile(journal.path(), lines); };
        vardo::FormStore::runSave(job);
    };
    const auto floor = [&] {
        journal.append(year.type());
        const std::string line = journal.takePending();
        vardo::IniFile file;
        vardo::saveValues(year.form, file);
        writeAndFlush(folder + "floor.journal", line, O_APPEND);
        writeAndFlush(folder + "floor.store", file.toBytes(), 0);
    };
    // Each goes first every other time: what one leaves the disk to do costs the other alike.
    bool saveFirst = true;
    for (auto _ : state) {
        if (saveFirst) saves.push_back(microseconds(save));
        floors.push_back(microseconds(floor));
        if (!saveFirst) saves.push_back(microseconds(save));
        saveFirst = !saveFirst;
    }
    state.counters["save_us"] = median(saves);
    state.counters["floor_us"] = median(floors);
    state.counters["ratio"] = median(saves) / median(floors);
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveAsYouTypeAgainstTheFloor)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
