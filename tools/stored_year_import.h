#pragma once
// A file of readings imported into the year stored in a folder, without a window: the year's
// lock taken as the window takes it, the store brought up to its journal, the readings typed in
// date order and the year saved as the window saves it, the journal's lines first. All or
// nothing: a file with an error, or a conflict not to be replaced, writes nothing.
#include <string>

#include "tools/import_plan.h"

namespace vardo {

struct StoredYearImport {
    enum class Outcome {
        DryRun,       // nothing written, as asked
        Refused,      // errors, or conflicts without replace: nothing written
        NothingToDo,  // the year holds every reading already
        Imported,
    };
    Outcome outcome = Outcome::DryRun;
    int calendarYear = 0;
    ImportPlan plan;
    std::string file;  // the file's absolute path, as the journal names it
};

// The file's bytes; throws Error("Impossible d'ouvrir le fichier ...") when it cannot be read.
std::string importFileBytes(const std::string& path);

// The file's absolute path, as the journal names it.
std::string importFilePath(const std::string& path);

// Throws Error when the file or the stored year cannot be read, when a window holds the year,
// and when the year cannot be saved.
StoredYearImport importIntoStoredYear(const std::string& folder, const std::string& file,
                                      bool dryRun, bool replace);

}  // namespace vardo
