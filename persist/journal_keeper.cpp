/*
 * Keeps the year's journal in step with the form: start() opens it, records the opening, compares
 * the loaded year with the journal's values and only then registers as the form's observer and
 * sets started_. After that, typing only marks a field in typing_, and the entry is written on
 * commit or undo, while any other origin is written at once as "Carried". The window adds
 * correction, close, conflict and new-year entries; these, and keepCommittedOnly, do nothing
 * before start. Each append ends in entryMade, which calls onEntry.
 */
#include "persist/journal_keeper.h"

#include "persist/file_names.h"
#include "persist/journal_inputs.h"
#include "persist/regular_file.h"
#include "persist/sha256.h"
#include "persist/messages.h"

namespace vardo {

JournalKeeper::JournalKeeper(FormModel& form, std::string path)
    : form_(form), journal_(std::move(path)) {}

JournalKeeper::~JournalKeeper() {
    if (started_) form_.removeObserver(this);
}

void JournalKeeper::start() {
    if (started_) return;
    journal_.open();
    // The line count is read before Opened is recorded, so it counts only lines already in the
    // file.
    const bool fresh = journal_.found().lines == 0;
    journal_.record(JournalEvent::Opened);
    // Inputs whose loaded text is not the text the journal's values give.
    std::vector<JournalChange> differences = inputsDifferingFromJournal(journal_.values(), form_);
    if (!differences.empty()) {
        JournalEntry loaded;
        loaded.event = JournalEvent::Loaded;
        if (fresh) {
            loaded.reason = std::string(kJournalBegins);
            // Before the journal began, nothing was proven: no earlier text is claimed.
            for (JournalChange& change : differences) change.before.clear();
        } else {
            // An existing journal decides the reason from how the store stands against it, and
            // this may rewrite the form or keep a copy.
            loaded.reason = standAgainstJournal(differences, loaded);
        }
        loaded.changes = std::move(differences);
        journal_.append(std::move(loaded));
    }
    // The observer is added only after any restoring setText calls, so those writes produce no
    // Carried entries.
    form_.addObserver(this);
    started_ = true;
    // Called even when no Loaded entry was appended, since Opened was recorded.
    entryMade();
}

// A store that the journal went past is brought up to it; one that drops the journal's readings
// keeps them in a copy of the journal's year beside it. Returns the entry's reason.
std::string JournalKeeper::standAgainstJournal(std::vector<JournalChange>& differences,
                                               JournalEntry& loaded) {
    bool missing = false;
    // The whole file is read again because storeStanding needs every entry, not only the latest
    // values.
    const std::vector<JournalEntry> entries =
        readJournal(readWholeFile(journal_.path(), missing)).entries;
    finding_.standing = storeStanding(entries, form_);
    switch (finding_.standing) {
        case StoreStanding::Agrees:
        case StoreStanding::Ahead:
            return std::string(kJournalMissedLines);
        case StoreStanding::Behind:
            // Recorded as what the store said and what the journal gives back.
            for (JournalChange& change : differences) {
                // After the swap, after holds the journal's text, and that text is written back
                // into the form.
                std::swap(change.before, change.after);
                form_.setText(form_.findField(change.key), change.after);
            }
            finding_.restored = static_cast<int>(differences.size());
            return std::string(kJournalStoreBehind);
        case StoreStanding::Outside:
            break;
    }
    const std::string bytes = journalYearBytes(form_, journal_.values());
    const std::time_t now = journal_.copyClock();
    std::tm when{};
    ::localtime_r(&now, &when);
    const std::string& path = journal_.path();
    // The folder is the path up to its last '/'. With no slash, rfind gives npos and npos + 1
    // wraps to 0, so the folder is empty.
    finding_.copy = keepBeside(path.substr(0, path.rfind('/') + 1), kJournalYearPrefix,
                               kIniExtension, when, bytes);
    loaded.copy = finding_.copy;
    // The fingerprint is taken from the same bytes that were written, so the entry identifies the
    // kept copy.
    loaded.copyFingerprint = sha256Hex(bytes);
    return std::string(kJournalStoreDiffers);
}

void JournalKeeper::textChanged(FieldId id, Origin origin) {
    if (paused_ || !isJournaledInput(id)) return;
    const auto at = static_cast<std::size_t>(id);
    if (origin == Origin::Typing) {
        typing_[at] = true;  // recorded when the box is left
        return;
    }
    // A program write or an undo replaces any pending typed text, so the typing mark is dropped.
    typing_[at] = false;
    // An undo is recorded at once like a commit, as Typed or Imported.
    if (origin == Origin::Undo) return recordTyped(id);
    const std::string& before = journaledText(journal_.values(), id);
    const std::string& after = form_.text(id);
    if (before == after) return;
    JournalEntry entry;
    entry.event = JournalEvent::Carried;
    entry.changes.push_back({form_.name(id), before, after});
    journal_.append(std::move(entry));
    entryMade();
}

void JournalKeeper::textCommitted(FieldId id) {
    const auto at = static_cast<std::size_t>(id);
    // Only a field typed since its last entry is recorded when it is left.
    if (paused_ || !isJournaledInput(id) || !typing_[at]) return;
    typing_[at] = false;
    recordTyped(id);
}

// One line per committed change; a text typed back to what it was makes none.
void JournalKeeper::recordTyped(FieldId id) {
    const std::string& before = journaledText(journal_.values(), id);
    const std::string& after = form_.text(id);
    if (before == after) return;
    JournalEntry entry;
    // While importFile_ is set, a commit is an import of that file.
    entry.event = importFile_.empty() ? JournalEvent::Typed : JournalEvent::Imported;
    entry.changes.push_back({form_.name(id), before, after});
    entry.file = importFile_;
    entry.copyFingerprint = importFingerprint_;
    journal_.append(std::move(entry));
    entryMade();
}

void JournalKeeper::keepCommittedOnly(StoreSnapshot& values) const {
    if (!started_) return;
    // The grid's KMIni cell for each month is reverted too when that month's KMIn balance input is
    // still being typed.
    for (int m = 0; m < kMonths; ++m) {
        const FieldId initial = balanceField(m, Balance::KMIn);
        if (typing_[static_cast<std::size_t>(initial)])
            values.texts[static_cast<std::size_t>(gridField(m, GridColumn::KMIni))] =
                journaledText(journal_.values(), initial);
    }
    for (FieldId id = 0; id < kFieldCount; ++id)
        if (typing_[static_cast<std::size_t>(id)])
            values.texts[static_cast<std::size_t>(id)] = journaledText(journal_.values(), id);
}

void JournalKeeper::recordCorrection(int month, bool opened) {
    if (!started_) return;
    JournalEntry entry;
    entry.event = opened ? JournalEvent::CorrectionOpened : JournalEvent::CorrectionClosed;
    entry.month = std::string(monthInfo(month).code);
    journal_.append(std::move(entry));
    entryMade();
}

void JournalKeeper::recordClose() {
    if (!started_) return;
    journal_.record(JournalEvent::Closed);
    entryMade();
}

void JournalKeeper::recordConflict(const OutsideChange& change) {
    if (!started_) return;
    JournalEntry entry;
    entry.event = JournalEvent::Conflict;
    entry.file = change.file;
    entry.copy = change.copy;
    entry.copyFingerprint = change.fingerprint;
    journal_.append(std::move(entry));
    entryMade();
}

void JournalKeeper::recordNewYear(const std::string& archivePath) {
    if (!started_) return;
    JournalEntry entry;
    entry.event = JournalEvent::NewYear;
    if (!archivePath.empty()) {
        journal_.archiveAs(archivePath);
        // Only the name after the last '/' is kept, so "/x/old.journal" gives "old.journal".
        entry.archive = archivePath.substr(archivePath.rfind('/') + 1);
    }
    // What the reset left differing from the journal's values.
    entry.changes = inputsDifferingFromJournal(journal_.values(), form_);
    journal_.append(std::move(entry));
    entryMade();
}

void JournalKeeper::entryMade() {
    if (onEntry) onEntry();
}

}  // namespace vardo
