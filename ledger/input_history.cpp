/*
 * Keeps the user's undo and redo for the form as an observer, holding for each field its last
 * committed text and whether its latest write came from typing. A typed text becomes an Edit only
 * when its box is committed and its text differs from the committed one. Edits form a Change, or
 * join the open Change between beginStep and endStep, and at most kDepth changes are kept. undo
 * and redo first commit pending typing through the ledger, then write the edits back with
 * Origin::Undo. undo also restores each month's KMIn field to what it held when the change was
 * recorded.
 */
#include "ledger/input_history.h"

#include <algorithm>

namespace vardo {

InputHistory::InputHistory(FormModel& form, Ledger& ledger)
    : form_(form), ledger_(ledger), typing_(static_cast<std::size_t>(kFieldCount)) {
    for (FieldId id = 0; id < kFieldCount; ++id) committed_.push_back(form_.text(id));
    form_.addObserver(this);
}

InputHistory::~InputHistory() {
    form_.removeObserver(this);
}

void InputHistory::textChanged(FieldId id, Origin origin) {
    const auto at = static_cast<std::size_t>(id);
    // A program or undo write clears the typing flag and becomes the committed text, so it never
    // becomes an edit of its own.
    typing_[at] = origin == Origin::Typing;
    if (typing_[at])
        changed();
    else
        committed_[at] = form_.text(id);
}

bool InputHistory::canUndo() const {
    // Typing that has not been committed still counts as undoable when it differs from the
    // committed text.
    if (!done_.empty()) return true;
    for (FieldId id = 0; id < kFieldCount; ++id) {
        const auto at = static_cast<std::size_t>(id);
        if (typing_[at] && committed_[at] != form_.text(id)) return true;
    }
    return false;
}

void InputHistory::textCommitted(FieldId id) {
    const auto at = static_cast<std::size_t>(id);
    // A box committed without typing since its last program or undo write records nothing.
    if (!typing_[at]) return;
    typing_[at] = false;
    // Text typed back to the committed value makes no edit.
    if (committed_[at] == form_.text(id)) return;
    Edit edit{id, committed_[at], form_.text(id)};
    committed_[at] = form_.text(id);
    // Any new edit empties the redo list.
    undone_.clear();
    // Inside a step, later edits join the change opened by the step's first edit, whose
    // initialsBefore stays as first taken.
    if (grouping_ && groupOpen_) {
        done_.back().edits.push_back(std::move(edit));
        return;
    }
    Change change{{std::move(edit)}, {}};
    // Each month's KMIn is taken as committed before this edit. committed_ already holds the new
    // text for the edited field, so for it the edit's before is used: typing January KMIn from
    // "48000" to "49000" stores "48000".
    for (int m = 0; m < kMonths; ++m) {
        const auto initial = static_cast<std::size_t>(balanceField(m, Balance::KMIn));
        change.initialsBefore[static_cast<std::size_t>(m)] =
            initial == at ? change.edits.front().before : committed_[initial];
    }
    done_.push_back(std::move(change));
    groupOpen_ = grouping_;
    // Past kDepth the oldest change is dropped.
    if (done_.size() > kDepth) done_.pop_front();
    changed();
}

void InputHistory::beginStep() {
    // Pending typing is committed before grouping begins, so it stays out of the step's change.
    commitTyping();
    grouping_ = true;
    groupOpen_ = false;
}

void InputHistory::endStep() {
    grouping_ = groupOpen_ = false;
    changed();
}

// As leaving the box does, exit included: the step then starts from a year counted as usual.
void InputHistory::commitTyping() {
    for (FieldId id = 0; id < kFieldCount; ++id)
        if (typing_[static_cast<std::size_t>(id)]) ledger_.leaveField(id);
}

FieldId InputHistory::undo() {
    commitTyping();
    // Returns -1 when there is nothing to undo.
    if (done_.empty()) return -1;
    Change change = std::move(done_.back());
    done_.pop_back();
    undone_.push_back(change);
    changed();
    for (int m = 0; m < kMonths; ++m) {
        const FieldId initial = balanceField(m, Balance::KMIn);
        const auto edited = [&](const Edit& edit) { return edit.field == initial; };
        // A month whose KMIn is among the edits is restored by the edit loop below instead.
        if (std::ranges::any_of(change.edits, edited)) continue;
        // A Program write, so textChanged updates committed_ and records no edit.
        form_.setText(initial, change.initialsBefore[static_cast<std::size_t>(m)]);
        if (form_.isZero(initial)) form_.setReadOnly(initial, false);
    }
    // Latest first, so that each box gets back the text it had before the step.
    FieldId shown = -1;
    for (auto edit = change.edits.rbegin(); edit != change.edits.rend(); ++edit)
        shown = apply(edit->field, edit->before);
    // The last edit applied is the change's first, so its field is the one returned.
    return shown;
}

FieldId InputHistory::redo() {
    commitTyping();
    if (undone_.empty()) return -1;
    Change change = std::move(undone_.back());
    undone_.pop_back();
    done_.push_back(change);
    changed();
    FieldId shown = -1;
    // Forward order, returning the field of the change's last edit.
    for (const Edit& edit : change.edits) shown = apply(edit.field, edit.after);
    return shown;
}

// A box back at "0" takes typing again, as at start-up; the exit then locks what it locks.
FieldId InputHistory::apply(FieldId id, const std::string& text) {
    lastStep_ = id;
    // Origin::Undo makes textChanged take this as committed text, so the write is not recorded as
    // a new edit.
    form_.setText(id, text, Origin::Undo);
    if (form_.isZero(id)) form_.setReadOnly(id, false);
    ledger_.leaveField(id);
    ledger_.recount();
    return id;
}

void InputHistory::clear() {
    // lastStep_ returns to -1 along with both lists.
    lastStep_ = -1;
    done_.clear();
    undone_.clear();
    changed();
}

void InputHistory::changed() {
    // Does nothing when no onChanged handler is set.
    if (onChanged) onChanged();
}

}  // namespace vardo
