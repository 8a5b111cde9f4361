#include "app/window/year_saver.h"

#include <QMetaObject>
#include <exception>

#include "ledger/error.h"

namespace vardo::app {

YearSaver::YearSaver(FormModel& form, FormStore& store, QObject* parent)
    : QObject(parent), form_(form), store_(store) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDefaultIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &YearSaver::saveInBackground);
}

YearSaver::~YearSaver() {
    if (watching_) form_.removeObserver(this);
    if (journal_) journal_->onEntry = nullptr;
    if (write_.valid()) finishedBefore(write_, std::chrono::steady_clock::now() + diskLimit_);
}

void YearSaver::watch() {
    if (watching_ || !store_.saves()) return;
    watching_ = true;
    form_.addObserver(this);
}

void YearSaver::keepJournal(JournalKeeper* keeper) {
    journal_ = keeper;
    if (journal_) journal_->onEntry = [this] { journalChanged(); };
}

void YearSaver::journalWriteFailed() {
    if (!journalWritten_ && !journalLines_.empty())
        journal_->journal().putBack(std::move(journalLines_));
    journalLines_.clear();
}

void YearSaver::flushJournal() {
    flushJournal(std::chrono::steady_clock::now() + diskLimit_);
}

void YearSaver::flushJournal(Deadline deadline) {
    timer_.stop();
    if (write_.valid()) {
        if (!finishedBefore(write_, deadline)) {
            throw Error(diskNotResponding(
                "l'année n'a pas pu être enregistrée dans " + store_.filePath(), diskLimit_));
        }
        try {
            const std::string written = write_.get();
            if (storeInFlight_) store_.saveDone(written);
        } catch (const std::exception&) {
            journalWriteFailed();
        }
        journalLines_.clear();
    }
    journalDirty_ = false;
    if (!journaling()) return;
    const std::string lines = journal_->journal().takePending();
    auto append = std::async(std::launch::async, [path = journal_->path(), lines] {
        Journal::appendToFile(path, lines);
    });
    if (!finishedBefore(append, deadline))
        throw Error(diskNotResponding(
            "le journal des saisies " + journal_->path() + " n'a pas pu être écrit", diskLimit_));
    try {
        append.get();
    } catch (...) {
        journal_->journal().putBack(lines);
        throw;
    }
}

// An entry that changed no stored value (a start, a correction) is written on its own.
void YearSaver::journalChanged() {
    journalDirty_ = true;
    if (!timer_.isActive() && !write_.valid()) timer_.start();
}

void YearSaver::changed() {
    dirty_ = true;
    // Not restarted by later changes: a user who keeps typing still gets a save per interval.
    if (!timer_.isActive() && !write_.valid()) timer_.start();
}

void YearSaver::saveInBackground() {
    if ((!dirty_ && !journalDirty_) || write_.valid()) return;
    storeInFlight_ = dirty_;
    FormStore::SaveJob job = storeInFlight_ ? store_.prepareSave() : FormStore::SaveJob{};
    if (storeInFlight_ && journaling()) journal_->keepCommittedOnly(job.values);
    journalLines_ = journaling() ? journal_->journal().takePending() : std::string{};
    journalWritten_ = false;
    const std::string journalPath = journaling() ? journal_->path() : std::string{};
    dirty_ = journalDirty_ = false;
    if (storeInFlight_ && onValuesTaken) onValuesTaken();
    write_ = std::async(std::launch::async, [this, job = std::move(job), journalPath,
                                             storeToo = storeInFlight_]() mutable {
        // Tells the window's thread, whichever way the write ends.
        struct Notify {
            YearSaver* saver;
            ~Notify() {
                QMetaObject::invokeMethod(saver, [s = saver] { s->collect(); },
                                          Qt::QueuedConnection);
            }
        } notify{this};
        // The journal flushed before the store takes its name: the store never holds a change the
        // journal lacks. Both are written and flushed together, the store's rename waiting.
        const auto appendJournal = [this, &journalPath] {
            Journal::appendToFile(journalPath, journalLines_);
            journalWritten_ = true;
        };
        if (!storeToo) {
            appendJournal();
            return std::string{};
        }
        job.alongside = appendJournal;
        return FormStore::runSave(job);
    });
}

void YearSaver::collect() {
    if (!write_.valid()) return;
    try {
        const std::string written = write_.get();
        journalLines_.clear();
        if (storeInFlight_) {
            store_.saveDone(written);
            if (onSaved) onSaved();
        }
        writeSucceeded();
    } catch (const std::exception& failure) {
        journalWriteFailed();
        (storeInFlight_ ? dirty_ : journalDirty_) = true;
        writeFailed(failure);
    }
    // Tried again an interval later, whether or not the user types on.
    if ((dirty_ || journalDirty_) && !timer_.isActive()) timer_.start();
}

void YearSaver::writeFailed(const std::exception& failure) {
    if (unsaved_ && unsavedReason_ == failure.what()) return;
    if (!unsaved_) unsavedSince_ = clock();
    unsaved_ = true;
    unsavedReason_ = failure.what();
    const auto* store = dynamic_cast<const StoreWriteError*>(&failure);
    unsavedCause_ = store ? store->reason() : std::string{};
    unsavedFile_ = store ? store->file() : std::string{};
    emit unsavedChanged();
}

void YearSaver::writeSucceeded() {
    if (!unsaved_) return;
    unsaved_ = false;
    unsavedReason_.clear();
    emit unsavedChanged();
}

void YearSaver::finishWrites() {
    collect();
}

void YearSaver::flush() {
    // The write in flight is waited for; when it failed, the save below writes the same values
    // again and reports its own failure. A journal that cannot be written does not cost the
    // year: the store is saved all the same, and the next start records what the journal lacks.
    const Deadline deadline = std::chrono::steady_clock::now() + diskLimit_;
    std::exception_ptr journalFailure;
    try {
        flushJournal(deadline);
    } catch (...) {
        journalFailure = std::current_exception();
    }
    if (!store_.saves()) {
        if (journalFailure) std::rethrow_exception(journalFailure);
        return;
    }
    dirty_ = false;
    try {
        auto save = std::async(std::launch::async,
                               [job = store_.prepareSave()] { return FormStore::runSave(job); });
        if (!finishedBefore(save, deadline))
            throw Error(diskNotResponding(
                "l'année n'a pas pu être enregistrée dans " + store_.filePath(), diskLimit_));
        store_.saveDone(save.get());
    } catch (const std::exception& failure) {
        dirty_ = true;
        writeFailed(failure);
        timer_.start();  // retried in the background while the window stays open
        throw;
    }
    if (onSaved) onSaved();
    if (journalFailure) std::rethrow_exception(journalFailure);
    writeSucceeded();
}

}  // namespace vardo::app
