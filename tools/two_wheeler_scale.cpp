#include "tools/two_wheeler_scale.h"

#include <array>

namespace vardo {
namespace {

constexpr std::array<TwoWheelerRates, kTwoWheelerBands> kTwoWheelerScale2022 = {{
    {395, 99, 891, 248},   // moto 1 ou 2 CV
    {468, 82, 1158, 275},  // moto 3, 4 ou 5 CV
    {606, 79, 1583, 343},  // moto plus de 5 CV
    {315, 79, 711, 198},   // cyclomoteur
}};

constexpr int kMopedBand = 3;

}  // namespace

const TwoWheelerRates& twoWheelerRates(int band) {
    return kTwoWheelerScale2022[static_cast<std::size_t>(band)];
}

int twoWheelerBand(VehicleKind kind, int horsepower) {
    if (kind == VehicleKind::Moped) return kMopedBand;
    return horsepower <= 2 ? 0 : horsepower <= 5 ? 1 : 2;
}

std::string twoWheelerBandCaption(int band) {
    static const char* const captions[] = {"moto de 1 ou 2 CV", "moto de 3, 4 ou 5 CV",
                                           "moto de plus de 5 CV", "cyclomoteur (50 cm³ et moins)"};
    return captions[band];
}

std::int64_t twoWheelerCents(int band, std::int64_t distance, bool electric) {
    const TwoWheelerRates& rates = twoWheelerRates(band);
    std::int64_t thousandths = distance * rates.above6000;
    if (distance <= kTwoWheelerFirstEnd) thousandths = distance * rates.upTo3000;
    else if (distance <= kTwoWheelerSecondEnd)
        thousandths = distance * rates.upTo6000 + rates.fixedUpTo6000 * 1000LL;
    // In ten-thousandths of a euro, so that the 20 % of an electric vehicle stays exact.
    return (thousandths * (electric ? 12 : 10) + 50) / 100;
}

}  // namespace vardo
