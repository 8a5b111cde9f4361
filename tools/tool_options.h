#pragma once
// What the tools remember between runs, in sections of their own of the options file: the
// export folder in "Outils", what belongs to an accounting year in that year's section
// (persist/year_options.h). The other sections, "Default" among them, are left as they are.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persist/year_options.h"
#include "tools/vehicle_kind.h"

namespace vardo {

inline constexpr std::string_view kExportFolderKey = "DossierExport";

// Missing or unreadable: not electric, no folder, a car.
bool readElectric(const std::string& programFolder, int year);
std::string readExportFolder(const std::string& programFolder);
std::string readVehicleKind(const std::string& programFolder, int year);
// The kind that prices the year's allowance: a car too for a word it does not know.
VehicleKind readYearVehicleKind(const std::string& programFolder, int year);

// The year's vehicle costs in cents; nothing when missing or not an amount.
std::optional<std::int64_t> readCosts(const std::string& programFolder, int year);

// Throw Error("Impossible d'écrire dans %s") with the options file's name.
void writeElectric(const std::string& programFolder, int year, bool electric);
void writeVehicleKind(const std::string& programFolder, int year, VehicleKind kind);
void writeExportFolder(const std::string& programFolder, const std::string& folder);
// Nothing empties the key.
void writeCosts(const std::string& programFolder, int year, std::optional<std::int64_t> cents);

}  // namespace vardo
