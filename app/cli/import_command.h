#pragma once
// "--importer FICHIER [--essai] [--remplacer]": readings from a spreadsheet or the accountant's
// CSV imported into the stored year, as tools/stored_year_import.h does it.
#include <string_view>

#include "app/cli/command_line.h"

namespace vardo::app {

int importCommand(const Invocation& call);

inline constexpr std::string_view kImportOption = "--importer";
inline constexpr std::string_view kDryRunOption = "--essai";
inline constexpr std::string_view kReplaceOption = "--remplacer";

}  // namespace vardo::app
