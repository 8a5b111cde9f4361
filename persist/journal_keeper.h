#pragma once
// The journal kept beside the window's form: every change of a stored input becomes an entry
// ("saisie" once the user commits it by leaving the box, or undoes or redoes it; "report" when
// the program wrote it): never a keystroke half-way, never a text left as it was. The start compares the
// year loaded with what the journal builds, and the window adds its own events (start, close,
// correction). The entries wait in memory until the saver writes them, before the store.
#include <functional>
#include <string>

#include "ledger/form_model.h"
#include "persist/form_store.h"
#include "persist/journal.h"
#include "persist/journal_backstop.h"

namespace vardo {

class JournalKeeper : public FormObserver {
public:
    JournalKeeper(FormModel& form, std::string path);
    ~JournalKeeper() override;
    JournalKeeper(const JournalKeeper&) = delete;
    JournalKeeper& operator=(const JournalKeeper&) = delete;

    // After the year is loaded: opens the journal (a cut-short last line mended), records the
    // start, then whatever the loaded year says that the journal does not, and from then on
    // follows the form. Throws Error when the journal cannot be read.
    void start();
    bool started() const { return started_; }
    // What the start found of the store against the journal: brought up to it (how many inputs),
    // or changed outside (the copy of the journal's year kept beside it).
    struct StartFinding {
        StoreStanding standing = StoreStanding::Agrees;
        int restored = 0;
        std::string copy;
    };
    const StartFinding& finding() const { return finding_; }
    void recordCorrection(int month, bool opened);
    void recordClose();
    // Another program's version of the store, kept beside it before the window's year replaced it.
    void recordConflict(const OutsideChange& change);
    // After "Commencer nouvelle année" has reset the form (with the keeper paused): the journal
    // is archived under archivePath, when one is given, and the new one starts with a "nouvelle
    // année" entry that names it and goes on from its last line; that entry holds the inputs the
    // reset left other than their design texts. The journal's lines must have been written.
    void recordNewYear(const std::string& archivePath);
    // While a file of readings is imported, each reading committed is recorded as an "import" of
    // that file (its name and SHA-256); an empty file name ends the import.
    void importing(std::string file, std::string fingerprint = {}) {
        importFile_ = std::move(file);
        importFingerprint_ = std::move(fingerprint);
    }
    // Stops following the form (while the new year resets it, say).
    void pause(bool paused) { paused_ = paused; }

    Journal& journal() { return journal_; }
    const std::string& path() const { return journal_.path(); }

    // Told after each entry: the saver schedules a write.
    std::function<void()> onEntry;

    void textChanged(FieldId id, Origin origin) override;
    void textCommitted(FieldId id) override;

    // The store holds what the journal holds: a text typed but not committed yet is taken at
    // its last committed value (the "Bilan" copy of an initial reading with it).
    void keepCommittedOnly(StoreSnapshot& values) const;

private:
    void entryMade();
    void recordTyped(FieldId id);
    std::string standAgainstJournal(std::vector<JournalChange>& differences, JournalEntry& loaded);

    FormModel& form_;
    Journal journal_;
    bool started_ = false;
    bool paused_ = false;
    std::vector<bool> typing_ = std::vector<bool>(kFieldCount);  // typed, not committed yet
    StartFinding finding_;
    std::string importFile_, importFingerprint_;
};

}  // namespace vardo
