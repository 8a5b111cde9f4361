// Undo and redo over random years: boxes typed and left, typed and not left, undone and redone
// in runs (past a hundred deep). After every step, the store (what the saver writes) is the
// derivation of the typed history as undone, and the journal holds the same inputs.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ledger/input_history.h"
#include "ledger/ledger.h"
#include "persist/journal_inputs.h"
#include "persist/journal_keeper.h"
#include "tests/persist/test_support.h"

namespace vardo {
namespace {

class UndoSession {
public:
    explicit UndoSession(unsigned seed) : random_(seed) {
        year_ = std::to_string(2023 + below(6));
        form_.setText(headerField(Header::Comptabilite), year_);
        keeper_.journal().clock = [] { return std::string("2026-05-06T07:08:09+02:00"); };
        keeper_.start();
    }

    // One step; returns what went wrong, empty when the store is what the history says.
    std::string step() {
        const int choice = below(100);
        recounted_ = choice >= 52;
        if (choice < 45) type(true);
        else if (choice < 52) type(false);
        else if (choice < 75) undo(1 + (below(20) == 0 ? below(130) : 0));
        else redo(1 + below(3));
        return compare();
    }
    const std::string& log() const { return log_; }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void type(bool leave) {
        const int m = below(kMonths);
        const FieldId id = below(8) == 0 ? balanceField(m, Balance::KMIn)
                           : below(2)    ? morningField(m, 1 + below(28))
                                         : eveningField(m, 1 + below(28));
        const std::string text = below(6) == 0 ? "0" : std::to_string(40000 + below(20000));
        log_ += "type " + form_.name(id) + "=" + text + (leave ? " and leave; " : "; ");
        if (typing_ >= 0) ledger_.leaveField(typing_);  // typing elsewhere leaves the other box
        commitPending();
        form_.setText(id, text, Origin::Typing);
        typing_ = id;
        typed_ = text;  // the exit's recount may hand a reading on over an initial reading
        if (leave) {
            ledger_.leaveField(id);
            commitPending();
            recounted_ = id != morningField(m, (id - morningField(m, 1)) / 2 + 1);
        }
    }
    std::string committedText(FieldId id) const {
        return reference_ ? reference_->form.text(id) : FormModel().text(id);
    }
    // The reference: the committed changes, and how many of them stand.
    void commitPending() {
        if (typing_ < 0) return;
        if (committedText(typing_) != typed_) {
            changes_.resize(standing_);  // a new change drops what could be redone
            changes_.push_back({typing_, typed_});
            ++standing_;
        }
        typing_ = -1;
    }
    void undo(int times) {
        log_ += "undo x" + std::to_string(times) + "; ";
        recounted_ = history_.canUndo();  // nothing to undo: nothing recounted
        for (int i = 0; i < times; ++i) {
            commitPending();
            history_.undo();
            if (standing_ > 0) --standing_;
        }
    }
    void redo(int times) {
        log_ += "redo x" + std::to_string(times) + "; ";
        recounted_ = history_.canRedo();
        for (int i = 0; i < times; ++i) {
            commitPending();
            history_.redo();
            if (standing_ < changes_.size()) ++standing_;
        }
    }

    // The standing changes typed and left in order, in a year of their own.
    struct Reference {
        FormModel form;
        Ledger ledger{form, Regional{','}, [] { return 46000.0; }};
    };
    std::unique_ptr<Reference> replay() const {
        auto expected = std::make_unique<Reference>();
        expected->form.setText(headerField(Header::Comptabilite), year_);
        for (std::size_t i = 0; i < standing_; ++i) {
            expected->form.setText(changes_[i].first, changes_[i].second, Origin::Typing);
            expected->ledger.leaveField(changes_[i].first);
        }
        return expected;
    }

    // After a step that recounts, every stored text; after another, the typed boxes.
    std::string compare() {
        reference_ = replay();
        FormModel& expected = reference_->form;
        if (recounted_) reference_->ledger.recount();
        StoreSnapshot stored = takeSnapshot(form_);
        keeper_.keepCommittedOnly(stored);
        for (FieldId id = 0; id < kFieldCount; ++id) {
            const bool typed = isJournaledInput(id) && monthPageOf(id) >= 0 &&
                               id != balanceField(monthPageOf(id), Balance::KMIn);
            if ((recounted_ || typed) &&
                stored.texts[static_cast<std::size_t>(id)] != expected.text(id))
                return form_.name(id) + " stored \"" + stored.texts[static_cast<std::size_t>(id)] +
                       "\", derived \"" + expected.text(id) + "\"";
        }
        if (recounted_ && !inputsDifferingFromJournal(keeper_.journal().values(), expected).empty())
            return "the journal differs from the history";
        return {};
    }

    std::mt19937 random_;
    std::string year_;
    FormModel form_;
    Ledger ledger_{form_, Regional{','}, [] { return 46000.0; }};
    InputHistory history_{form_, ledger_};
    testing::ScratchFolder folder_;
    JournalKeeper keeper_{form_, folder_ / "Vardo.journal"};
    FieldId typing_ = -1;
    std::string typed_;
    bool recounted_ = false;
    std::unique_ptr<Reference> reference_;
    std::vector<std::pair<FieldId, std::string>> changes_;
    std::size_t standing_ = 0;
    std::string log_;
};

TEST(UndoHistory, TheStoreIsAlwaysTheDerivationOfTheTypedHistoryAsUndone) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        UndoSession session(seed);
        for (int step = 0; step < 250; ++step) {
            const std::string wrong = session.step();
            ASSERT_EQ(wrong, "") << "seed " << seed << ": " << session.log();
        }
    }
}

}  // namespace
}  // namespace vardo
