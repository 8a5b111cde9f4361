/*
 * Compares the form's stored inputs with the states the journal's entries pass through, and
 * renders the journal's version of the year as INI bytes. storeStanding keeps a running count of
 * journaled inputs whose form text differs from the replayed state, so each entry costs only its
 * own changes. journalYearBytes lays the journaled texts over a snapshot of the form before saving
 * it.
 */
#include "persist/journal_backstop.h"

#include "persist/form_store.h"
#include "persist/journal_inputs.h"

namespace vardo {

StoreStanding storeStanding(const std::vector<JournalEntry>& entries, const FormModel& form) {
    // The inputs that differ from the journal's state, counted as the entries are replayed one by
    // one: a count of zero after some entry is a state the journal went through.
    JournalValues state;
    int differing = 0;
    for (FieldId id = 0; id < form.fieldCount(); ++id)
        if (isJournaledInput(id) && form.text(id) != journaledText(state, id)) ++differing;
    bool matchedEarlier = differing == 0;
    for (const JournalEntry& entry : entries) {
        for (const JournalChange& change : entry.changes) {
            const FieldId id = form.findField(change.key);
            if (id < 0 || !isJournaledInput(id)) continue;
            const bool was = form.text(id) == journaledText(state, id);
            state[change.key] = change.after;
            const bool is = form.text(id) == change.after;
            // Each change moves the count by at most one. For example, an input that matched
            // before and no longer matches adds one, and one that did not match and now does takes
            // one away.
            differing += (was ? 1 : 0) - (is ? 1 : 0);
        }
        if (differing == 0) matchedEarlier = true;
    }
    if (differing == 0) return StoreStanding::Agrees;
    if (matchedEarlier) return StoreStanding::Behind;
    static const FormModel design;
    for (const JournalChange& difference : inputsDifferingFromJournal(state, form))
        if (difference.before != design.text(design.findField(difference.key)))
            return StoreStanding::Outside;
    return StoreStanding::Ahead;
}

std::string journalYearBytes(const FormModel& form, const JournalValues& values) {
    StoreSnapshot snapshot = takeSnapshot(form);
    for (FieldId id = 0; id < form.fieldCount(); ++id)
        if (isJournaledInput(id)) snapshot.texts[static_cast<std::size_t>(id)] = journaledText(values, id);
    IniFile file;
    saveValues(snapshot, file);
    return file.toBytes();
}

}  // namespace vardo
