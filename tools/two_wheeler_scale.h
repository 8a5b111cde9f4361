#pragma once
// The fiscal mileage scale for motorcycles and mopeds: three brackets (3 000 and 6 000 km) in
// four bands, three for motorcycles by horsepower and one for mopeds of 50 cm³ and less.
#include <cstdint>
#include <string>

#include "tools/vehicle_kind.h"

namespace vardo {

inline constexpr std::int64_t kTwoWheelerFirstEnd = 3000;
inline constexpr std::int64_t kTwoWheelerSecondEnd = 6000;
inline constexpr int kTwoWheelerBands = 4;  // moto 1 or 2 CV, 3 to 5 CV, over 5 CV; moped

// d × rate, d × rate + fixed, d × rate; rates in thousandths of a euro, the fixed part in euros.
struct TwoWheelerRates {
    int upTo3000;
    int upTo6000;
    int fixedUpTo6000;
    int above6000;
};

// The rates of the income years 2022 to 2025, also applied after them as the car scale is.
const TwoWheelerRates& twoWheelerRates(int band);

// A moped's band whatever its horsepower; a motorcycle's from its horsepower (1 or more).
int twoWheelerBand(VehicleKind kind, int horsepower);
std::string twoWheelerBandCaption(int band);

// The amount in cents (rounded half up) of d km in a band; d must not be negative. An electric
// vehicle gets 20 % more.
std::int64_t twoWheelerCents(int band, std::int64_t distance, bool electric);

}  // namespace vardo
