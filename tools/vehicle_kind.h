#pragma once
// The kind of vehicle a year's allowance is priced for: each has a scale of its own.
#include <optional>
#include <string>
#include <string_view>

namespace vardo {

enum class VehicleKind { Car, Motorcycle, Moped };

// "voiture", "moto", "cyclomoteur": the option file's value and the command line's word.
std::string_view vehicleKindName(VehicleKind kind);
// Nothing for any other word.
std::optional<VehicleKind> vehicleKindNamed(std::string_view name);

}  // namespace vardo
