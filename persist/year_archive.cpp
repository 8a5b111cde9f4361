/*
 * Names, finds and writes the archives that keep a year beside the program. archiveFileName builds
 * VARDO_<year>[-rank].INI. nextArchiveFileName probes ranks with lstat, while archiveYear tries
 * the ranks by creating a new file, so an existing archive is never replaced. archivedYears reads
 * names back through archiveNamed, which parses the same pattern, and sorts what it finds.
 * journalArchiveName swaps the extension for the journal's.
 */
#include "persist/year_archive.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <tuple>

#include "ledger/error.h"
#include "persist/atomic_file.h"
#include "persist/file_names.h"
#include "persist/form_store.h"
#include "persist/ini_file.h"
#include "persist/year_text.h"

namespace vardo {
namespace {

// The highest rank tried: past it archiveYear gives up, and nextArchiveFileName returns this
// rank's name whether it is taken or not.
constexpr int kMaxRank = 9999;
constexpr std::size_t kMaxYearDigits = 4;

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
}

// "VARDO_2025-2.INI" -> 2025, rank 2; any other name -> nothing. Ranks are written from 2 up,
// without leading zeros.
std::optional<ArchivedYear> archiveNamed(std::string_view name) {
    if (!name.starts_with(kArchivePrefix) || !name.ends_with(kIniExtension)) return std::nullopt;
    name.remove_prefix(kArchivePrefix.size());
    name.remove_suffix(kIniExtension.size());
    ArchivedYear archive;
    const std::size_t dash = name.find('-');
    archive.year = std::string(name.substr(0, dash));
    // The year is the part before the first dash, one to four digits. Leading zeros pass, so
    // "0025" gives number 25 while the year text stays "0025".
    if (!allDigits(archive.year) || archive.year.size() > kMaxYearDigits) return std::nullopt;
    archive.number = std::stoi(archive.year);
    if (dash != std::string_view::npos) {
        const std::string_view rank = name.substr(dash + 1);
        // A rank with a leading zero or more than four digits is refused, so each rank has one
        // spelling: "VARDO_2025-02.INI" is not an archive.
        if (!allDigits(rank) || rank.front() == '0' || rank.size() > 4) return std::nullopt;
        archive.rank = std::stoi(std::string(rank));
        // Rank 1 is written without a suffix, so "-1" never names an archive.
        if (archive.rank < 2) return std::nullopt;
    }
    return archive;
}

}  // namespace

std::vector<ArchivedYear> archivedYears(const std::string& programFolder) {
    std::vector<ArchivedYear> found;
    std::error_code error;
    // A folder that cannot be opened or read sets error, which stops the loop and returns whatever
    // was found so far (nothing when opening failed).
    for (std::filesystem::directory_iterator it(programFolder, error), end; !error && it != end;
         it.increment(error)) {
        // Only regular files count; a folder named like an archive is skipped.
        if (!it->is_regular_file(error)) continue;
        std::optional<ArchivedYear> archive = archiveNamed(it->path().filename().string());
        if (!archive) continue;
        // The path joins the folder exactly as given with the bare name, which is why the folder
        // must end with '/'.
        archive->path = programFolder + it->path().filename().string();
        found.push_back(std::move(*archive));
    }
    std::sort(found.begin(), found.end(), [](const ArchivedYear& a, const ArchivedYear& b) {
        // Sorted by number before the year text, so "0025" and "25" sort together as 25; the text
        // only breaks ties.
        return std::tie(a.number, a.rank, a.year) < std::tie(b.number, b.rank, b.year);
    });
    return found;
}

bool holdsAYear(const FormModel& form) {
    for (FieldId id = 0; id < form.fieldCount(); ++id) {
        // The accounting year is skipped, and a field that reads as zero never counts.
        if (id == headerField(Header::Comptabilite) || form.isZero(id)) continue;
        // Fields after the accounting year start empty, so an empty one there holds nothing.
        // Before it, any field that is not zero counts, empty or not.
        const bool startsEmpty = id > headerField(Header::Comptabilite);
        if (!(startsEmpty && form.text(id).empty())) return true;
    }
    return false;
}

std::string archiveFileName(const std::string& programFolder, const std::string& comptabilite,
                            int rank) {
    std::string name = programFolder + std::string(kArchivePrefix) + yearForFileName(comptabilite);
    // Rank 1 gets no suffix: rank 1 gives VARDO_2004.INI, rank 3 gives VARDO_2004-3.INI.
    if (rank > 1) name.append("-").append(std::to_string(rank));
    return name.append(kIniExtension);
}

std::string nextArchiveFileName(const std::string& programFolder, const std::string& comptabilite) {
    for (int rank = 1; rank < kMaxRank; ++rank) {
        std::string name = archiveFileName(programFolder, comptabilite, rank);
        struct stat info {};
        // lstat fails only when nothing has the name, not even a dangling link, and that first
        // free rank is returned. The name can still be taken between this check and a later write.
        if (::lstat(name.c_str(), &info) != 0) return name;
    }
    return archiveFileName(programFolder, comptabilite, kMaxRank);
}

std::string archiveYear(const FormModel& form, const std::string& programFolder) {
    IniFile file;
    saveValues(form, file);
    const std::string bytes = file.toBytes();
    const std::string& year = form.text(headerField(Header::Comptabilite));
    std::string name;
    // Each rank is tried by creating the file only when it is absent. A false return means the
    // name is taken, so the next rank is tried; a write error ends the search at once.
    for (int rank = 1; rank <= kMaxRank; ++rank) {
        name = archiveFileName(programFolder, year, rank);
        try {
            if (writeNewFileAtomically(name, bytes)) return name;
        } catch (const FileWriteError&) {
            throw Error(formatMessage(std::string(kWriteFailure), name));
        }
    }
    throw Error(formatMessage(std::string(kWriteFailure), name));
}

std::string journalArchiveName(const std::string& yearArchive) {
    std::string name = yearArchive;
    if (name.size() >= kIniExtension.size() &&
        name.compare(name.size() - kIniExtension.size(), kIniExtension.size(), kIniExtension) == 0)
        name.resize(name.size() - kIniExtension.size());
    // Only an exact, case-sensitive match of the extension is cut. "VARDO_2004.ini" therefore
    // keeps ".ini" before the journal extension.
    return name + std::string(kJournalExtension);
}

}  // namespace vardo
