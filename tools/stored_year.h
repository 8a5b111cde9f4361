#pragma once
// The year stored in a program folder, read without a window and without writing anything:
// the current year, or a past one from its archive.
#include <string>
#include <vector>

#include "ledger/form_model.h"
#include "ledger/year_derivation.h"
#include "persist/year_archive.h"

namespace vardo {

// The files of one year of a program folder (which ends with '/'): the store and the journal
// of the current year, or an archive and the journal archived with it. Either way the year's
// options are in the folder's options file, in the year's own section.
struct YearFiles {
    std::string folder;
    std::string store;
    std::string journal;
    bool archived = false;
};

// The current year's files of the folder.
YearFiles currentYearFiles(const std::string& programFolder);

// An archive's files: the archive and the journal kept beside it.
YearFiles archiveFiles(const std::string& programFolder, const ArchivedYear& archive);

// The files of year AAAA ("2025"): the current year when its accounting year is that one, else
// the archive of that year, its last rank when there are several. Throws Error with the years
// the folder holds when it holds no such year, or when the text is not a year.
YearFiles filesOfYear(const std::string& programFolder, const std::string& year);

// The years the folder holds, the current one and every archive's, once each, in order.
std::vector<int> yearsIn(const std::string& programFolder);

// Throws Error("Aucune année n'est enregistrée : le fichier \"...\" n'existe pas") when the
// store is not a file.
void requireStoredYear(const std::string& store);

// Fills the form with the stored texts and check marks. Throws Error when the folder holds no
// stored year, or one that cannot be read.
void loadStoredYear(FormModel& form, const std::string& programFolder);
void loadStoredYear(FormModel& form, const YearFiles& files);

// The year whose days are counted: the accounting year, or today's while the header holds none.
int storedCalendarYear(const FormModel& form);

// The figures of a year read without a window, derived from its readings as the window
// derives them: the days by the accounting year, or by today's year while the header holds
// none. Throws Error on a reading that is not a whole number or a sum out of range.
DerivedYear deriveStoredYear(const FormModel& form);

}  // namespace vardo
