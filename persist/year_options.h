#pragma once
// The options that belong to one accounting year, each year in a section of its own of the
// options file ("Outils 2026"), so that the real costs typed for 2026 never come back for 2027.
// An earlier version kept them in section "Outils" for whichever year was open: such a file
// still gives its values to the year it belonged to.
#include <string>
#include <string_view>

namespace vardo {

inline constexpr std::string_view kToolsSection = "Outils";
inline constexpr std::string_view kElectricKey = "VehiculeElectrique";
inline constexpr std::string_view kCostsKey = "FraisReels";
inline constexpr std::string_view kVehicleKindKey = "TypeVehicule";
inline constexpr std::string_view kCarKind = "voiture";

// "Outils 2026".
std::string yearOptionsSection(int year);

// The year's value of the key; while the file keeps the earlier layout, its value there (the
// year it belonged to is the one open now); empty when missing or unreadable.
std::string readYearOption(const std::string& programFolder, int year, std::string_view key);

// Adds the vehicle kind "voiture" to the year's section when it has none. Throws
// Error("Impossible d'écrire dans %s") with the options file's name.
void writeYearOption(const std::string& programFolder, int year, std::string_view key,
                     const std::string& value);

// The earlier layout's year options go to this year's section (a value the year has already
// stays), and leave section "Outils". Nothing to do: nothing written. Throws as above.
void adoptEarlierYearOptions(const std::string& programFolder, int year);

}  // namespace vardo
