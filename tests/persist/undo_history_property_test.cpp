// Undo and redo over random years: boxes typed and left or not, undone and redone in runs (past a
// hundred deep). After each step that recounts, the store (what the saver writes) is the
// derivation of the typed history as undone: its standing changes typed and left in a year of
// their own; the journal holds the same inputs.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "ledger/input_history.h"
#include "persist/journal_inputs.h"
#include "persist/journal_keeper.h"
#include "tests/persist/test_support.h"

namespace vardo {
namespace {

struct Year {
    FormModel form;
    Ledger ledger{form, Regional{','}, [] { return 46000.0; }};
};

class UndoSession : Year {
public:
    explicit UndoSession(unsigned seed) : random_(seed) {
        form.setText(headerField(Header::Comptabilite), std::to_string(2023 + below(6)));
        keeper_.start();
        compare();  // the reference year, empty
    }

    std::string step() {  // what went wrong, empty when the store is right
        const int choice = below(100);
        recounted_ = false;
        if (choice < 52) type(choice < 45);
        else if (choice < 75) for (int i = below(20) ? 1 : 1 + below(130); i > 0; --i) walk(true);
        else for (int i = 1 + below(3); i > 0; --i) walk(false);
        return compare();
    }
    std::string log;

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void type(bool leave) {
        const int m = below(kMonths), kind = below(16);
        const FieldId id = kind < 2 ? balanceField(m, Balance::KMIn) : morningField(m, 1 + below(28)) + kind % 2;
        const std::string text = below(6) ? std::to_string(40000 + below(20000)) : "0";
        log += form.name(id) + "=" + text + (leave ? "| " : " ");
        if (typing_ >= 0) ledger.leaveField(typing_);  // typing elsewhere leaves the other box
        commit();
        form.setText(id, text, Origin::Typing);
        typing_ = id;
        typed_ = text;
        if (!leave) return;
        ledger.leaveField(id);
        commit();
        recounted_ = kind < 2 || kind % 2 == 1;  // an initial reading or an evening
    }
    void commit() {  // typed_ as typed: the exit may hand a reading on over an initial reading
        if (typing_ >= 0 && reference_->form.text(typing_) != typed_) {
            changes_.resize(standing_++);  // a new change drops what could be redone
            changes_.emplace_back(typing_, typed_);
            reference_->form.setText(typing_, typed_);  // committed from now on
        }
        typing_ = -1;
    }
    void walk(bool back) {
        log += back ? "undo " : "redo ";
        // A typed change committed first leaves nothing to redo.
        const bool typedChange = typing_ >= 0 && reference_->form.text(typing_) != typed_;
        recounted_ |= back ? history_.canUndo() : history_.canRedo() && !typedChange;
        commit();
        back ? history_.undo() : history_.redo();
        if (back ? standing_ > 0 : standing_ < changes_.size()) back ? --standing_ : ++standing_;
    }

    std::string compare() {
        reference_ = std::make_unique<Year>();
        reference_->form.setText(headerField(Header::Comptabilite), form.text(headerField(Header::Comptabilite)));
        for (std::size_t i = 0; i < standing_; ++i) {
            reference_->form.setText(changes_[i].first, changes_[i].second, Origin::Typing);
            reference_->ledger.leaveField(changes_[i].first);
        }
        if (!recounted_) return {};
        reference_->ledger.recount();
        StoreSnapshot stored = takeSnapshot(form);
        keeper_.keepCommittedOnly(stored);
        for (FieldId id = 0; id < kFieldCount; ++id)
            if (stored.texts[static_cast<std::size_t>(id)] != reference_->form.text(id))
                return form.name(id) + " stored " + stored.texts[static_cast<std::size_t>(id)];
        return inputsDifferingFromJournal(keeper_.journal().values(), reference_->form).empty()
                   ? "" : "the journal differs from the history";
    }

    std::mt19937 random_;
    InputHistory history_{form, ledger};
    testing::ScratchFolder folder_;
    JournalKeeper keeper_{form, folder_ / "Vardo.journal"};
    FieldId typing_ = -1;
    std::string typed_;
    bool recounted_ = false;
    std::vector<std::pair<FieldId, std::string>> changes_;
    std::size_t standing_ = 0;
    std::unique_ptr<Year> reference_;
};

TEST(UndoHistory, TheStoreIsAlwaysTheDerivationOfTheTypedHistoryAsUndone) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        UndoSession session(seed);
        for (int step = 0; step < 250; ++step)
            ASSERT_EQ(session.step(), "") << "seed " << seed << ": " << session.log;
    }
}

}  // namespace
}  // namespace vardo
