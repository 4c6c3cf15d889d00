#pragma once

// Reading and writing field numbers, generic over the extended type so that the tests can
// drive the hardware and the portable type through the same code. Instantiated for
// HardwareExtended and PortableExtended. Only calc/ and its tests include this.

#include "calc/number_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cievka {

// Decimal exponents from this magnitude on are outside what the scaling table covers.
inline constexpr std::int64_t kDecimalExponentLimit = 5120;

// m × 10^exponent, one rounded factor at a time, with |exponent| < kDecimalExponentLimit.
template <class X> X scaleByPowerOfTenAs(X m, std::int64_t exponent);

template <class X>
std::optional<double> parseFieldNumberAs(std::string_view text, char32_t decimalSeparator);

template <class X>
std::string formatFieldNumberAs(double value, int decimals, char32_t decimalSeparator);

} // namespace cievka
