#pragma once

// Conversions between the texts of the window's fields and numbers.
//
// Reading accepts an optional sign, digits with at most one decimal point (the full stop or the
// regional separator), an optional exponent, and blanks before and after. A text that breaks
// these rules has no value; an empty text, blanks, a lone sign or a lone point read as 0.
// Writing gives fixed-point text with the regional separator, rounded first to four decimals
// and then to the shown ones, ties to even both times.

#include "extended.h"
#include "powers_of_ten.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cievka {

// The UTF-8 form of one character.
std::string encodeUtf8(char32_t character);

std::optional<double> ParseFieldNumber(std::string_view text, char32_t decimalSeparator);
std::string FormatFieldNumber(double value, int decimals, char32_t decimalSeparator);

// Decimal exponents from this magnitude on are outside what the scaling table covers.
inline constexpr std::int64_t kDecimalExponentLimit = 5120;

template <class X> X nearestPowerOfTenAs(int power) {
    const BinaryValue p = nearestExtendedPowerOfTen(power);
    return X::fromBinary(p.significand, p.exponent);
}

// m × 10^exponent, one rounded factor at a time, with |exponent| < kDecimalExponentLimit.
template <class X> X scaleByPowerOfTenAs(X m, std::int64_t exponent) {
    const int magnitude = static_cast<int>(exponent < 0 ? -exponent : exponent);
    for (int power : decimalScaleSteps(magnitude).powers) {
        if (power == 0)
            continue;
        const X factor = nearestPowerOfTenAs<X>(power);
        m = exponent > 0 ? m * factor : m / factor;
    }
    return m;
}

template <class X>
std::optional<double> parseFieldNumberAs(std::string_view text, char32_t decimalSeparator) {
    const std::string separator = encodeUtf8(decimalSeparator);
    std::size_t at = 0;
    const auto isDigit = [&] { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    const auto skipBlanks = [&] {
        while (at < text.size() && text[at] == ' ')
            ++at;
    };
    const X ten = X::fromInt(10);

    skipBlanks();
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';

    X m;
    while (isDigit())
        m = m * ten + X::fromInt(text[at++] - '0');

    bool hasPoint = false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        hasPoint = true;
    } else if (text.substr(at).starts_with(separator)) {
        at += separator.size();
        hasPoint = true;
    }
    std::int64_t decimals = 0;
    while (hasPoint && isDigit()) {
        m = m * ten + X::fromInt(text[at++] - '0');
        ++decimals;
    }

    std::int64_t exponentPart = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool exponentNegative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            exponentNegative = text[at++] == '-';
        if (!isDigit())
            return std::nullopt;
        // Saturates far beyond the limit, so a long run of exponent digits cannot wrap.
        constexpr std::int64_t kSaturation = std::int64_t{1} << 40;
        while (isDigit()) {
            exponentPart = exponentPart * 10 + (text[at++] - '0');
            if (exponentPart > kSaturation)
                exponentPart = kSaturation;
        }
        if (exponentNegative)
            exponentPart = -exponentPart;
    }

    skipBlanks();
    if (at != text.size())
        return std::nullopt;

    const double zero = negative ? -0.0 : 0.0;
    const std::int64_t exponent = exponentPart - decimals;
    if (m.isZero() || exponent <= -kDecimalExponentLimit)
        return zero;
    if (exponent >= kDecimalExponentLimit)
        throw CalcFault(FaultKind::Overflow);
    const double magnitude = scaleByPowerOfTenAs(m, exponent).toDouble();
    return negative ? -magnitude : magnitude;
}

template <class X>
std::string formatFieldNumberAs(double value, int decimals, char32_t decimalSeparator) {
    static constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000};
    // Four decimals first, formed in extended precision where the product is exact.
    const std::int64_t scaled = (X::fromDouble(value) * X::fromInt(10000)).roundHalfEven();
    const std::uint64_t magnitude = scaled < 0
                                        ? std::uint64_t{0} - static_cast<std::uint64_t>(scaled)
                                        : static_cast<std::uint64_t>(scaled);
    const std::uint64_t divisor = kPowersOfTen[4 - decimals];
    std::uint64_t shown = magnitude / divisor;
    const std::uint64_t rest = magnitude % divisor;
    if (2 * rest > divisor || (2 * rest == divisor && (shown & 1) != 0))
        ++shown;

    std::string text;
    if (scaled < 0 && shown != 0)
        text += '-';
    const std::uint64_t unit = kPowersOfTen[decimals];
    text += std::to_string(shown / unit);
    if (decimals > 0) {
        const std::string fraction = std::to_string(shown % unit);
        text += encodeUtf8(decimalSeparator);
        text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

} // namespace cievka
