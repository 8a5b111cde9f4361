#pragma once
// The user's committed changes of the boxes, to undo and redo one at a time, across boxes and
// pages. A change is committed when its box is left (or counted as left); an undo or a redo
// writes the box's other text as a change of its own (Origin::Undo), locked box or not, and
// recounts the year as leaving that box would. Program writes (recounts, carries, loads) are no
// changes of the user's: they only move the committed texts along.
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ledger/form_model.h"
#include "ledger/ledger.h"

namespace vardo {

class InputHistory : public FormObserver {
public:
    static constexpr std::size_t kDepth = 1000;

    InputHistory(FormModel& form, Ledger& ledger);
    ~InputHistory() override;
    InputHistory(const InputHistory&) = delete;
    InputHistory& operator=(const InputHistory&) = delete;

    // A box typed into and not committed yet counts: its commit is undone at once.
    bool canUndo() const;
    bool canRedo() const { return !undone_.empty(); }
    // The box typed into is committed first (its exit run); then the last change is put back, or the last
    // undone one made again. Returns the box changed (-1 when there was nothing to do). A
    // recount that fails throws Error; the box keeps its new text, as after typing.
    FieldId undo();
    FieldId redo();
    // The box of the last undo or redo, even when its recount failed (-1 before any).
    FieldId lastStep() const { return lastStep_; }
    // Forgets every change (a new year begins).
    void clear();
    // Between these two, every box committed makes one step with the others (an import): one
    // undo puts them all back, one redo makes them all again.
    void beginStep();
    void endStep();

    // Told when what can be undone or redone may have changed (at every keystroke too).
    std::function<void()> onChanged;

    void textChanged(FieldId id, Origin origin) override;
    void textCommitted(FieldId id) override;

private:
    struct Edit {
        FieldId field;
        std::string before;
        std::string after;
    };
    struct Change {
        std::vector<Edit> edits;  // one, but for a step of many boxes
        // The months' initial readings before it: the recount that follows a change hands the
        // readings on into them, and an undo takes those back too.
        std::array<std::string, kMonths> initialsBefore;
    };
    void commitTyping();
    FieldId apply(FieldId id, const std::string& text);
    bool grouping_ = false;   // between beginStep and endStep
    bool groupOpen_ = false;  // and its step is done_.back()
    void changed();

    FormModel& form_;
    Ledger& ledger_;
    std::vector<std::string> committed_;  // each box's text as the user last committed it
    std::vector<bool> typing_;            // typed since
    std::deque<Change> done_;
    std::vector<Change> undone_;
    FieldId lastStep_ = -1;
};

}  // namespace vardo
