#pragma once

#include <cstdint>

namespace cievka {

// A binary value significand × 2^exponent with a 64-bit significand.
struct BinaryValue {
    std::uint64_t significand;
    int exponent;
};

// The extended value nearest to 10^power (ties to even), for 0 <= power < 5120.
BinaryValue nearestExtendedPowerOfTen(int power);

// The decimal scaling applies 10^|e| as up to three factors, each one the extended value
// nearest to that power: 10^(|e| mod 32), 10^(32 × ((|e| div 32) mod 16)) and
// 10^(512 × (|e| div 512)). Lists those powers in that order, zero where the factor is 1.
struct DecimalScaleSteps {
    int powers[3];
};
constexpr DecimalScaleSteps decimalScaleSteps(int magnitude) {
    return {{magnitude % 32, 32 * ((magnitude / 32) % 16), 512 * (magnitude / 512)}};
}

} // namespace cievka
