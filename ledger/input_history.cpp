#include "ledger/input_history.h"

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
    typing_[at] = origin == Origin::Typing;
    if (typing_[at])
        changed();
    else
        committed_[at] = form_.text(id);
}

bool InputHistory::canUndo() const {
    if (!done_.empty()) return true;
    for (FieldId id = 0; id < kFieldCount; ++id) {
        const auto at = static_cast<std::size_t>(id);
        if (typing_[at] && committed_[at] != form_.text(id)) return true;
    }
    return false;
}

void InputHistory::textCommitted(FieldId id) {
    const auto at = static_cast<std::size_t>(id);
    if (!typing_[at]) return;
    typing_[at] = false;
    if (committed_[at] == form_.text(id)) return;
    Change change{id, committed_[at], form_.text(id), {}};
    for (int m = 0; m < kMonths; ++m)
        change.initialsBefore[static_cast<std::size_t>(m)] =
            committed_[static_cast<std::size_t>(balanceField(m, Balance::KMIn))];
    done_.push_back(std::move(change));
    committed_[at] = form_.text(id);
    if (done_.size() > kDepth) done_.pop_front();
    undone_.clear();
    changed();
}

// As leaving the box does, exit included: the step then starts from a year counted as usual.
void InputHistory::commitTyping() {
    for (FieldId id = 0; id < kFieldCount; ++id)
        if (typing_[static_cast<std::size_t>(id)]) ledger_.leaveField(id);
}

FieldId InputHistory::undo() {
    commitTyping();
    if (done_.empty()) return -1;
    Change change = std::move(done_.back());
    done_.pop_back();
    undone_.push_back(change);
    changed();
    for (int m = 0; m < kMonths; ++m) {
        const FieldId initial = balanceField(m, Balance::KMIn);
        if (initial == change.field) continue;
        form_.setText(initial, change.initialsBefore[static_cast<std::size_t>(m)]);
        if (form_.isZero(initial)) form_.setReadOnly(initial, false);
    }
    return apply(change.field, change.before);
}

FieldId InputHistory::redo() {
    commitTyping();
    if (undone_.empty()) return -1;
    Change change = std::move(undone_.back());
    undone_.pop_back();
    done_.push_back(change);
    changed();
    return apply(change.field, change.after);
}

// A box back at "0" takes typing again, as at start-up; the exit then locks what it locks.
FieldId InputHistory::apply(FieldId id, const std::string& text) {
    lastStep_ = id;
    form_.setText(id, text, Origin::Undo);
    if (form_.isZero(id)) form_.setReadOnly(id, false);
    ledger_.leaveField(id);
    ledger_.recount();
    return id;
}

void InputHistory::clear() {
    lastStep_ = -1;
    done_.clear();
    undone_.clear();
    changed();
}

void InputHistory::changed() {
    if (onChanged) onChanged();
}

}  // namespace vardo
