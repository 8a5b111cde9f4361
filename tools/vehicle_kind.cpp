/*
 * A fixed table pairs each vehicle kind with its French word. Both lookups scan that table, one in
 * each direction.
 */
#include "tools/vehicle_kind.h"

#include <array>
#include <utility>

namespace vardo {
namespace {

constexpr std::array<std::pair<VehicleKind, std::string_view>, 3> kNames = {{
    {VehicleKind::Car, "voiture"},
    {VehicleKind::Motorcycle, "moto"},
    {VehicleKind::Moped, "cyclomoteur"},
}};

}  // namespace

std::string_view vehicleKindName(VehicleKind kind) {
    for (const auto& [each, name] : kNames)
        if (each == kind) return name;
    // A kind missing from the table gets the first entry's word, "voiture".
    return kNames.front().second;
}

std::optional<VehicleKind> vehicleKindNamed(std::string_view name) {
    for (const auto& [kind, each] : kNames)
        if (each == name) return kind;
    return std::nullopt;
}

}  // namespace vardo
