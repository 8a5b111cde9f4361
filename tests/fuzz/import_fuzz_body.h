#pragma once
// Fuzz inputs as files of readings to import into a year holding a few readings. The plan must
// come without an exception; a plan without errors is applied as typing would apply it, after
// which every planned box holds its text and a second plan of the same bytes has nothing to do.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ledger/ledger.h"
#include "tools/import_plan.h"

namespace vardo {

inline void fuzzImportOnce(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    constexpr int kYear = 2024;  // a leap year: 29 February exists
    FormModel form;
    Ledger ledger(form, Regional{','}, [] { return 45300.0; });
    form.setText(headerField(Header::Comptabilite), std::to_string(kYear));
    form.setText(morningField(1, 10), "5000");
    form.setText(eveningField(1, 10), "5100");
    ledger.leaveEvening(1, 10);
    const ImportPlan plan = planImport(form, kYear, bytes);
    if (!plan.errors.empty()) return;
    applyImport(plan, ledger, true);
    for (const PlannedInput& input : plan.inputs(true))
        if (form.text(input.field) != input.text) std::abort();
    if (!planImport(form, kYear, bytes).nothingToDo(true)) std::abort();
}

}  // namespace vardo
