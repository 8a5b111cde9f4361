/*
 * Finds and loads the year stored in a program folder without opening a window. The current year
 * is read from the folder's store, and past years come from archivedYears. filesOfYear picks
 * between them by the accounting year. Loading needs the store file to exist, and derived figures
 * use today's year as the fallback and a decimal comma.
 */
#include "tools/stored_year.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "ledger/calendar.h"
#include "ledger/dates.h"
#include "ledger/error.h"
#include "ledger/ledger.h"
#include "persist/form_store.h"
#include "persist/file_names.h"
#include "persist/store_location.h"
#include "persist/year_archive.h"

namespace vardo {
namespace {

constexpr std::size_t kMaxYearDigits = 4;

bool isFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The accounting year of the current store, when the folder holds one that can be read.
std::optional<int> currentYear(const std::string& programFolder) {
    const std::string store = storeIn(programFolder);
    // A missing or unreadable store counts as no current year, so listing and matching go on with
    // the archives alone.
    if (!isFile(store)) return std::nullopt;
    try {
        FormModel form;
        loadValues(form, store);
        return storedCalendarYear(form);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int yearArgument(const std::string& text) {
    const bool digits = !text.empty() && text.size() <= kMaxYearDigits &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    // At most four digits, so std::stoi cannot overflow; "0000" passes and gives 0.
    if (!digits)
        throw Error("L'année « " + text + " » n'est pas une année : donnez-la en chiffres, par "
                    "exemple 2025");
    return std::stoi(text);
}

std::string yearsSentence(const std::vector<int>& years) {
    if (years.empty()) return "aucune année n'y est enregistrée";
    std::string text = "années disponibles : ";
    for (std::size_t i = 0; i < years.size(); ++i)
        text += (i ? ", " : "") + std::to_string(years[i]);
    return text;
}

}  // namespace

YearFiles currentYearFiles(const std::string& programFolder) {
    return {programFolder, storeIn(programFolder), programFolder + std::string(kJournalName),
            false};
}

YearFiles archiveFiles(const std::string& programFolder, const ArchivedYear& archive) {
    return {programFolder, archive.path, journalArchiveName(archive.path), true};
}

YearFiles filesOfYear(const std::string& programFolder, const std::string& year) {
    const int number = yearArgument(year);
    // The current store wins over an archive of the same year.
    if (currentYear(programFolder) == number) return currentYearFiles(programFolder);
    const std::vector<ArchivedYear> archives = archivedYears(programFolder);
    // Sorted by year then rank: the last match is the last rank.
    const auto last = std::find_if(archives.rbegin(), archives.rend(),
                                   [&](const ArchivedYear& a) { return a.number == number; });
    // The message lists the folder's years, gathered again from the archives and the store.
    if (last == archives.rend())
        throw Error("Aucune année " + year + " dans " + programFolder + " ; " +
                    yearsSentence(yearsIn(programFolder)));
    return archiveFiles(programFolder, *last);
}

std::vector<int> yearsIn(const std::string& programFolder) {
    std::vector<int> years;
    for (const ArchivedYear& archive : archivedYears(programFolder)) years.push_back(archive.number);
    if (const std::optional<int> current = currentYear(programFolder)) years.push_back(*current);
    std::sort(years.begin(), years.end());
    // An archive may share its year with the current store, or a year may have several ranks, so
    // sorting then unique keeps each year once.
    years.erase(std::unique(years.begin(), years.end()), years.end());
    return years;
}

void requireStoredYear(const std::string& store) {
    if (!isFile(store))
        throw Error("Aucune année n'est enregistrée : le fichier \"" + store + "\" n'existe pas");
}

void loadStoredYear(FormModel& form, const YearFiles& files) {
    requireStoredYear(files.store);
    loadValues(form, files.store);
}

void loadStoredYear(FormModel& form, const std::string& programFolder) {
    loadStoredYear(form, currentYearFiles(programFolder));
}

int storedCalendarYear(const FormModel& form) {
    // Today's year is the fallback for a header that holds no accounting year.
    return calendarYear(form, yearOf(systemToday()));
}

DerivedYear deriveStoredYear(const FormModel& form) {
    // Figures in the readings are parsed with a comma as the decimal separator.
    constexpr char kDecimalComma = ',';
    return deriveYear(form, storedCalendarYear(form), kDecimalComma);
}

}  // namespace vardo
