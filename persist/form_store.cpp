/*
 * Moves the main window's field texts and menu check marks between a FormModel and the store's INI
 * file. Loading reads the file's bytes, drops a UTF-8 byte-order mark, and hands each value to the
 * model in creation order. Saving first copies the values into a StoreSnapshot on the window's
 * thread, so the write itself can run on any thread. FormStore drives both from the window's
 * creation and destruction events: prepareSave, runSave and saveDone run in that order, and the
 * first and last belong on the window's thread. A file that could not be read is never
 * overwritten, and a store another program changed since it was last read is copied beside it
 * before being replaced.
 */
#include "persist/form_store.h"

#include <exception>

#include "ledger/error.h"
#include "persist/atomic_file.h"
#include "persist/cp1252.h"
#include "persist/messages.h"
#include "persist/store_location.h"
#include "persist/files_folder.h"
#include "persist/regular_file.h"
#include "persist/sha256.h"
#include "persist/system_reason.h"

namespace vardo {
namespace {

// The highest rank runRecovery tries when naming a recovery file; once rank 99 has been tried
// without a file written, runSave throws.
constexpr int kMaxRecoveryRank = 99;

// The fields' names, built once: the save runs on a thread of its own, away from the model.
const std::vector<std::string>& fieldNames() {
    // The keys come from fieldName for each FieldId, not from a FormModel, so the save thread
    // never touches the window's model; a function-local static is initialised once even when
    // threads race for it.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (FieldId id = 0; id < kFieldCount; ++id) all.push_back(fieldName(id));
        return all;
    }();
    return names;
}

std::string writeFailure(const std::string& fileName) {
    return formatMessage(std::string(kWriteFailure), fileName);
}

}  // namespace

StoreWriteError::StoreWriteError(const std::string& file, const std::string& reason)
    : Error(writeFailure(file) + ". " + reason), file_(file), reason_(reason) {}

// The model gives the counts here, while saveValues indexes the vectors by kFieldCount and
// kMenuCount, so the model must hold at least that many of each.
StoreSnapshot takeSnapshot(const FormModel& form) {
    StoreSnapshot values;
    values.texts.reserve(static_cast<std::size_t>(form.fieldCount()));
    for (FieldId id = 0; id < form.fieldCount(); ++id) values.texts.push_back(form.text(id));
    values.checks.reserve(static_cast<std::size_t>(form.menuCount()));
    for (MenuId id = 0; id < form.menuCount(); ++id) values.checks.push_back(form.checked(id));
    return values;
}

IniFile loadStoreFile(const std::string& fileName) {
    bool missing = false;
    return storeFileFromBytes(readWholeFile(fileName, missing));
}

IniFile storeFileFromBytes(std::string_view bytes) {
    // Only the three bytes of the UTF-8 byte-order mark pick the UTF-8 path: the rest is converted
    // to Windows-1252, the encoding fromBytes expects. Input shorter than three bytes never
    // matches.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(bytes).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        return IniFile::fromBytes(utf8ToCp1252(bytes.substr(kByteOrderMark.size())));
    return IniFile::fromBytes(bytes);
}

void loadValues(FormModel& form, const IniFile& file) {
    for (FieldId id = 0; id < form.fieldCount(); ++id) {
        // The field's current text is the fallback, so a missing key leaves the field as it is.
        const std::string value = file.readString(kStoreSection, form.name(id), form.text(id));
        try {
            form.setText(id, value);
        } catch (const std::exception&) {
            // The text stands; the fields not yet restored must still be, or the save at the
            // end would write their design texts over the stored year.
        }
    }
    for (MenuId id = 0; id < form.menuCount(); ++id) {
        // Any nonzero integer checks the item; a value that is not an integer keeps the current
        // check.
        form.setChecked(id, file.readBool(kStoreSection, form.menuName(id), form.checked(id)));
    }
}

void loadValues(FormModel& form, const std::string& fileName) {
    IniFile file;
    try {
        file = loadStoreFile(fileName);
    } catch (const FileReadError& failure) {
        // Only a FileReadError becomes this message with the system's error; other exceptions pass
        // through unchanged.
        throw Error(cannotOpenFile(fileName, failure.error()));
    }
    loadValues(form, file);
}

void saveValues(const StoreSnapshot& values, IniFile& file) {
    // Each text goes through protectValue, so leading or trailing blanks survive the strip on
    // reading: " 12" is written as "\" 12\"" and reads back as " 12".
    for (FieldId id = 0; id < kFieldCount; ++id) {
        file.writeString(kStoreSection, fieldNames()[static_cast<std::size_t>(id)],
                         protectValue(values.texts[static_cast<std::size_t>(id)]));
    }
    for (MenuId id = 0; id < kMenuCount; ++id) {
        file.writeString(kStoreSection, kMenuTable[static_cast<std::size_t>(id)].name,
                         values.checks[static_cast<std::size_t>(id)] ? "1" : "0");
    }
}

void saveValues(const FormModel& form, IniFile& file) {
    saveValues(takeSnapshot(form), file);
}

void saveValues(const StoreSnapshot& values, const std::string& fileName) {
    saveValues(values, fileName, nullptr);
}

void saveValues(const StoreSnapshot& values, const std::string& fileName,
                const std::function<void()>& alongside) {
    // once marks that alongside has started, so the catch blocks run it only when the failure came
    // before it; a failing save still runs the work it was given.
    bool ran = false;
    const auto once = [&] {
        ran = true;
        if (alongside) alongside();
    };
    try {
        // The other sections of the file are kept, so a file that can't be read isn't replaced.
        IniFile file = loadStoreFile(fileName);
        saveValues(values, file);
        // With no value changed the file is not rewritten at all, and alongside runs by itself.
        if (file.changed())
            file.save(fileName, once);
        else
            once();
    } catch (const std::system_error& failure) {
        if (!ran) once();
        // The system's reason tells the user what to mend: a full disk, a folder refused.
        throw StoreWriteError(fileName, systemReason(failure.code().value()));
    } catch (...) {
        if (!ran) once();
        throw;
    }
}

void saveValues(const FormModel& form, const std::string& fileName) {
    saveValues(takeSnapshot(form), fileName);
}

void FormStore::windowLoaded(const std::string& programFolder, const std::string& programPath) {
    // A name already set is kept; an empty one becomes the program folder joined with
    // kStoreComponent. located_ is looked up only then, and only when the program's path is given.
    if (fileName.empty()) {
        fileName = programFolder + std::string(kStoreComponent);
        if (!programPath.empty()) located_ = locateStore(programFolder, programPath);
    }
    if (automatic) attached_ = true;
}

std::string FormStore::filePath() const {
    // A located or relocated path wins over fileName.
    return located_.empty() ? actualFileName(fileName) : located_;
}

void FormStore::onWindowCreated(const std::function<void()>& ownHandler) {
    // The handler's failure is held so that the load still runs; if the load also throws, its
    // exception propagates and the handler's is lost.
    std::exception_ptr ownFailure;
    if (ownHandler) {
        try {
            ownHandler();
        } catch (...) {
            ownFailure = std::current_exception();
        }
    }
    if (loads()) loadAll();
    if (ownFailure) std::rethrow_exception(ownFailure);
}

void FormStore::onWindowDestroyed(const std::function<void()>& ownHandler) {
    // A failing save throws before the window's own handler runs.
    if (saves()) saveAll();
    if (ownHandler) ownHandler();
}

void FormStore::loadAll() {
    // Cleared on every load, so a later successful load ends recovery mode.
    unreadable_ = false;
    const std::string path = filePath();
    bool missing = false;
    std::string bytes;
    try {
        bytes = readWholeFile(path, missing);
    } catch (const FileReadError& failure) {
        // Set before throwing: later saves then go to a recovery file instead of over this one.
        unreadable_ = true;
        throw Error(cannotOpenFile(path, failure.error()));
    }
    // The bytes read are remembered, so a later save can tell whether another program has changed
    // the file since.
    watch_->remember(path, bytes);
    loadValues(owner_, storeFileFromBytes(bytes));
}

void FormStore::saveAll() {
    if (readOnly) return;
    saveDone(runSave(prepareSave()));
}

FormStore::SaveJob FormStore::prepareSave() const {
    SaveJob job;
    // Recovery only until a recovery file exists: the first save after an unreadable load names
    // one from the store's path; later saves rewrite that recovery file through plain saveValues.
    // No watch is given while unreadable.
    job.recovery = unreadable_ && recoveryFile_.empty();
    job.fileName = unreadable_ ? (job.recovery ? filePath() : recoveryFile_)
                               : filePath();
    // The clock is read once per save; the same time names a recovery file or a conflict copy.
    const std::time_t now = clock();
    localtime_r(&now, &job.when);
    job.values = takeSnapshot(owner_);
    if (!unreadable_) job.watch = watch_;
    return job;
}

std::string FormStore::runSave(const SaveJob& job) {
    if (job.watch) {
        saveWatched(job);
        return job.fileName;
    }
    if (!job.recovery) {
        saveValues(job.values, job.fileName, job.alongside);
        return job.fileName;
    }
    // Here alongside runs to its end before any write, and the file is built from scratch, since
    // the old one could not be read.
    if (job.alongside) job.alongside();
    IniFile file;
    saveValues(job.values, file);
    const std::string bytes = file.toBytes();
    std::string name;
    // A false result from writeNewFileAtomically moves on to the next rank, so with ranks 1 and 2
    // refused the file gets rank 3; a FileWriteError stops the search, and the last name tried
    // goes into the message.
    for (int rank = 1; rank <= kMaxRecoveryRank; ++rank) {
        name = recoveryFileName(job.fileName, job.when, rank);
        try {
            if (writeNewFileAtomically(name, bytes)) return name;
        } catch (const FileWriteError&) {
            break;
        }
    }
    throw Error(writeFailure(name));
}

void FormStore::saveDone(const std::string& fileWritten) {
    // Keeps the name written, so that the next prepareSave targets that recovery file.
    if (unreadable_) recoveryFile_ = fileWritten;
    for (const OutsideChange& change : watch_->take())
        if (onOutsideChange) onOutsideChange(change);
}

// Another program's version is kept whole beside the store before the window's year replaces
// it; one that already holds the window's values is simply taken as the store.
void FormStore::saveWatched(const SaveJob& job) {
    bool ran = false;
    const auto once = [&] {
        ran = true;
        if (job.alongside) job.alongside();
    };
    try {
        // look gives the file's bytes now and whether they differ from those remembered; the
        // values are merged into those current bytes.
        StoreWatch::Now now = job.watch->look(job.fileName);
        IniFile file = storeFileFromBytes(now.bytes);
        saveValues(job.values, file);
        // The copy is kept only when another program changed the file and the window's values
        // differ from its version; the note holds the path after the folder, the copy and the hash
        // of the bytes kept.
        if (now.outside && file.changed()) {
            const std::string folder = folderOf(job.fileName);
            const std::string copy = keepBeside(folder, kStoreConflictPrefix, kIniExtension,
                                                job.when, now.bytes);
            job.watch->note({job.fileName.substr(folder.size()), copy, sha256Hex(now.bytes)});
        }
        if (!file.changed()) {
            once();
            // Another program's file that already holds the window's values becomes the remembered
            // version, so it is not taken as an outside change again.
            if (now.outside) job.watch->remember(job.fileName, std::move(now.bytes));
            return;
        }
        std::string bytes = file.toBytes();
        writeFileAtomically(job.fileName, bytes, once);
        // The bytes just written become the reference for the next save's comparison.
        job.watch->remember(job.fileName, std::move(bytes));
    } catch (const std::system_error& failure) {
        if (!ran) once();
        // The system's reason tells the user what to mend: a full disk, a folder refused.
        throw StoreWriteError(job.fileName, systemReason(failure.code().value()));
    } catch (...) {
        if (!ran) once();
        throw;
    }
}

}  // namespace vardo
