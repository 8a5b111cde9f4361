#pragma once
// What importing a file would do to the year, worked out before anything changes (the dry run),
// and its doing: the readings set as if typed, in date order, the year derived again.
#include <string>
#include <string_view>
#include <vector>

#include "ledger/form_model.h"
#include "ledger/ledger.h"
#include "tools/import_sheet.h"

namespace vardo {

// One input the import writes: a day's reading, or a month's initial reading.
struct PlannedInput {
    FieldId field = -1;
    std::string text;     // what the file gives
    std::string current;  // what the year holds
    int line = 0;
    int order = 0;  // date order: the month's initial reading, then its days, morning first
};

struct ImportPlan {
    std::string fingerprint;              // SHA-256 of the file's bytes
    std::vector<PlannedInput> added;      // into boxes that hold "0"
    std::vector<PlannedInput> conflicts;  // over another reading
    int unchanged = 0;                    // readings the year holds already
    std::vector<LineNote> ignored;
    std::vector<LineNote> errors;

    // The inputs to write, in date order: the conflicts only when they are to be replaced.
    std::vector<PlannedInput> inputs(bool replace) const;
    bool nothingToDo(bool replace) const { return inputs(replace).empty(); }
};

// The plan of the file's bytes against the year in form, whose days are counted in
// calendarYear. A month whose initial reading is "0" and that no month before hands a reading
// on to gets the file's "Km initial", or from a plain sheet the last evening recorded before it,
// or else its first morning. The year's figures with the inputs written are derived once: a
// sum out of range is an error of the plan.
ImportPlan planImport(const FormModel& form, int calendarYear, std::string_view bytes);

// "le matin du 03/01/2025", "le km initial de Mars".
std::string inputName(FieldId field, int calendarYear);

// The dry run in words: the days added, the conflicts, the rows ignored, the errors, one a line.
std::vector<std::string> importPlanLines(const ImportPlan& plan, int calendarYear);

// Writes the inputs as if typed and left, one after the other, in date order; each evening and
// initial reading recounts the year. Throws Error as typing would (a recount that fails).
void applyImport(const ImportPlan& plan, Ledger& ledger, bool replace);

}  // namespace vardo
