/*
 * Builds the accountant's notes: the allowance lines for the year's vehicle, using the electric
 * flag and vehicle kind stored in the year's folder, and, when the year has a journal, one line
 * with its fingerprint, entry count and date.
 */
#include "tools/accountant_notes.h"

#include "tools/journal_check.h"
#include "tools/mileage_scale.h"
#include "tools/tool_options.h"

namespace vardo {

DocumentNotes accountantNotes(const FormModel& form, const DerivedYear& figures,
                              const std::string& folder) {
    // Resolves the folder to the current year's files, so both overloads build their notes the
    // same way.
    return accountantNotes(form, figures, currentYearFiles(folder));
}

DocumentNotes accountantNotes(const FormModel& form, const DerivedYear& figures,
                              const YearFiles& year) {
    const std::string& folder = year.folder;
    DocumentNotes notes;
    notes.allowance = mileageAllowance(form, figures, readElectric(folder, figures.year),
                                       readYearVehicleKind(folder, figures.year))
                          .lines;
    if (const std::optional<JournalWitness> journal = journalWitness(year)) {
        notes.journal = "Empreinte du journal : " + journal->fingerprint + " (" +
                        typedCount(journal->typed) + ", " + journal->when + ")";
    }
    return notes;
}

}  // namespace vardo
