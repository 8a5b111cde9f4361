/*
 * Imports a file of readings into a folder's stored year in a fixed order. The file is read, the
 * year's lock is taken, the store is loaded and brought up to its journal, the import is planned,
 * and then it is applied and saved. A dry run stops after planning, having taken no lock and
 * started no journal. The journal is given the file and its fingerprint before the readings are
 * applied, and its pending lines are written alongside the save.
 */
#include "tools/stored_year_import.h"

#include <filesystem>

#include "ledger/error.h"
#include "ledger/ledger.h"
#include "persist/file_names.h"
#include "persist/form_store.h"
#include "persist/journal_keeper.h"
#include "persist/messages.h"
#include "persist/regular_file.h"
#include "persist/store_location.h"
#include "persist/year_lock.h"
#include "tools/stored_year.h"

namespace vardo {
std::string importFileBytes(const std::string& path) {
    bool missing = false;
    try {
        std::string bytes = readWholeFile(path, missing);
        if (!missing) return bytes;
    } catch (const FileReadError& failure) {
        throw Error(cannotOpenFile(path, failure.error()));
    }
    // A file that is simply absent is reported with ENOENT.
    throw Error(cannotOpenFile(path, ENOENT));
}

std::string importFilePath(const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

namespace {

void refuseHeldYear(YearLock& lock, const std::string& folder) {
    // A holder is returned when a window already has the year.
    const std::optional<LockHolder> holder = lock.take(folder);
    if (!holder) return;
    throw Error("L'année est ouverte dans une fenêtre de Vardo (" + lockHolderText(*holder) +
                ") : rien n'est importé ; importez depuis cette fenêtre, ou fermez-la");
}

}  // namespace

StoredYearImport importIntoStoredYear(const std::string& folder, const std::string& file,
                                      bool dryRun, bool replace) {
    StoredYearImport result;
    result.file = importFilePath(file);
    const std::string bytes = importFileBytes(file);
    YearLock lock;
    if (!dryRun) refuseHeldYear(lock, folder);

    FormModel form;
    Ledger ledger(form, Regional{','});
    FormStore store(form);
    store.windowLoaded(folder);
    store.relocate(storeIn(folder));
    requireStoredYear(store.filePath());
    ledger.beginRestore();
    store.loadAll();
    ledger.endRestore();
    // As the window starts: the journal goes on from the year, which is brought up to it.
    JournalKeeper keeper(form, folder + std::string(kJournalName));
    if (!dryRun) {
        keeper.start();
        if (keeper.finding().standing == StoreStanding::Behind) ledger.recount();
    }

    result.calendarYear = storedCalendarYear(form);
    result.plan = planImport(form, result.calendarYear, bytes);
    const ImportPlan& plan = result.plan;
    // Any error, or any conflict without replace, stops before anything is written, dry run or
    // not.
    if (!plan.errors.empty() || (!plan.conflicts.empty() && !replace)) {
        result.outcome = StoredYearImport::Outcome::Refused;
        return result;
    }
    // A dry run keeps the default DryRun outcome.
    if (dryRun) return result;
    if (plan.nothingToDo(replace)) {
        result.outcome = StoredYearImport::Outcome::NothingToDo;
        return result;
    }
    keeper.importing(result.file, plan.fingerprint);
    applyImport(plan, ledger, replace);
    keeper.importing({});
    ledger.bringUpToDate();
    keeper.recordClose();
    FormStore::SaveJob job = store.prepareSave();
    const std::string lines = keeper.journal().takePending();
    // The lambda holds lines by reference, and runSave is called below while they are still in
    // scope.
    job.alongside = [&] { Journal::appendToFile(keeper.path(), lines); };
    store.saveDone(FormStore::runSave(job));
    result.outcome = StoredYearImport::Outcome::Imported;
    return result;
}

}  // namespace vardo
