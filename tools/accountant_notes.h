#pragma once
// What the accountant's document states beyond the readings: the allowance, as the
// "Indemnités kilométriques" tool words it, and the fingerprint of the year's journal with
// its date, as the CSV gives it, so that anyone can check later that the journal still passes
// through it.
#include <string>

#include "ledger/form_model.h"
#include "ledger/year_derivation.h"
#include "reports/accountant_document.h"
#include "tools/stored_year.h"

namespace vardo {

DocumentNotes accountantNotes(const FormModel& form, const DerivedYear& figures,
                              const std::string& folder);
// The same for one year's files: an archived year states its archived journal.
DocumentNotes accountantNotes(const FormModel& form, const DerivedYear& figures,
                              const YearFiles& year);

}  // namespace vardo
