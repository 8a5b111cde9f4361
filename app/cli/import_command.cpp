/*
 * Runs the import into the stored year in the files folder. The dry-run and replace flags come
 * from the modifiers, and an archived year named by the year modifier is refused before anything
 * is read. The import's plan is printed first, then its outcome is worded. The exit is 0 when the
 * import was tried, done or not needed, kToolFound when it was refused, and kToolFailed for any
 * exception, worded as the error box would word it.
 */
#include "app/cli/import_command.h"

#include "app/cli/program_places.h"
#include "app/cli/tool_commands.h"
#include "ledger/error.h"
#include "tools/stored_year.h"
#include "tools/stored_year_import.h"

namespace vardo::app {
namespace {

// "--annee AAAA" names the year to import into: the current one, since an archive is a closed
// year that is never written; a year the folder does not hold is told with the years it holds.
void checkYearToImportInto(const Invocation& call) {
    const auto year = call.line.modifiers.find(kYearOption);
    if (year == call.line.modifiers.end()) return;
    // A throw from filesOfYear or from here reaches importCommand's catch and ends in kToolFailed.
    if (filesOfYear(call.places.files.path, year->second).archived)
        throw Error("L'année " + year->second +
                    " est archivée : une archive ne change plus, --importer n'importe que dans "
                    "l'année en cours.");
}

}  // namespace

int importCommand(const Invocation& call) {
    const bool dryRun = call.line.modifiers.contains(kDryRunOption);
    const bool replace = call.line.modifiers.contains(kReplaceOption);
    try {
        if (!call.places.failure.empty()) throw Error(call.places.failure);
        checkYearToImportInto(call);
        const StoredYearImport result =
            importIntoStoredYear(call.places.files.path, *call.line.argument, dryRun, replace);
        const ImportPlan& plan = result.plan;
        for (const std::string& line : importPlanLines(plan, result.calendarYear))
            call.out << line << '\n';
        switch (result.outcome) {
            case StoredYearImport::Outcome::DryRun:
                call.out << "Essai : rien n'est écrit.\n";
                return 0;
            case StoredYearImport::Outcome::NothingToDo:
                call.out << "Rien à importer : l'année tient déjà les relevés du fichier.\n";
                return 0;
            case StoredYearImport::Outcome::Imported: {
                // Counted from the plan with the same replace flag the import was given; a count
                // of 0 or 1 reads as singular.
                const std::size_t count = plan.inputs(replace).size();
                call.out << count << (count > 1 ? " relevés importés de " : " relevé importé de ")
                         << result.file << ".\n";
                return 0;
            }
            case StoredYearImport::Outcome::Refused:
                break;
        }
        // A refusal still has its plan lines above on the output; errors in the file take
        // precedence over conflicts in the message.
        if (!plan.errors.empty())
            call.err << "Rien n'est importé : corrigez d'abord les erreurs du fichier.\n";
        else
            call.err << "Rien n'est importé : l'année tient déjà d'autres relevés à ces dates ; "
                        "--remplacer les remplace par ceux du fichier.\n";
        return kToolFound;
    } catch (const std::exception& error) {
        call.err << errorBoxText(error.what()) << '\n';
        return kToolFailed;
    }
}

}  // namespace vardo::app
