#pragma once
// The journal as the backstop of the stored year at start: a store that lags behind its journal
// (a full disk, a power cut between the journal's write and the store's) is brought up to the
// journal; one that drops readings the journal holds was changed outside, and the journal's
// year is kept beside it, so that no reading the journal holds is lost.
#include <string>
#include <vector>

#include "ledger/form_model.h"
#include "persist/journal_chain.h"

namespace vardo {

enum class StoreStanding {
    Agrees,   // the store's inputs are the journal's last state
    Behind,   // they are an earlier state the journal went through
    Ahead,    // they add inputs the journal lacks (its writes failed) and drop none of its own
    Outside,  // they drop or change inputs the journal holds: changed outside the program
};

// Where the form's inputs (as loaded from the store) stand against the journal's entries.
StoreStanding storeStanding(const std::vector<JournalEntry>& entries, const FormModel& form);

// The stored year with the journal's inputs in place of its own: the INI bytes of the journal's
// version of the year.
std::string journalYearBytes(const FormModel& form, const JournalValues& values);

}  // namespace vardo
