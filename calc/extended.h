#pragma once

// The number type every calculation step is carried out in: the x87 extended format, a 64-bit
// significand with every operation rounded to nearest, ties to even. Where the compiler's
// long double is that format it is used directly; everywhere else Boost's software type with
// the same significand and exponent range gives the same bits.

#include "fault.h"

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace cievka {

template <class Rep> class BasicExtended {
public:
    BasicExtended() = default;

    // A double that is not finite never reaches the calculation; treating it as an invalid
    // operand keeps a stray infinity from turning into a silent result.
    static BasicExtended fromDouble(double value) {
        if (!std::isfinite(value))
            throw CalcFault(FaultKind::InvalidOperation);
        return BasicExtended(Rep(value));
    }
    // Exact: every 64-bit integer fits the significand.
    static BasicExtended fromInt(std::int64_t value) { return BasicExtended(Rep(value)); }
    // significand × 2^exponent, exact.
    static BasicExtended fromBinary(std::uint64_t significand, int exponent) {
        using std::ldexp;
        return BasicExtended(ldexp(Rep(significand), exponent));
    }

    friend BasicExtended operator+(const BasicExtended& a, const BasicExtended& b) {
        return checked(a.v_ + b.v_);
    }
    friend BasicExtended operator-(const BasicExtended& a, const BasicExtended& b) {
        return checked(a.v_ - b.v_);
    }
    friend BasicExtended operator*(const BasicExtended& a, const BasicExtended& b) {
        return checked(a.v_ * b.v_);
    }
    friend BasicExtended operator/(const BasicExtended& a, const BasicExtended& b) {
        if (b.v_ == 0)
            throw CalcFault(a.v_ == 0 ? FaultKind::InvalidOperation : FaultKind::DivisionByZero);
        return checked(a.v_ / b.v_);
    }
    friend bool operator==(const BasicExtended& a, const BasicExtended& b) { return a.v_ == b.v_; }
    friend bool operator<(const BasicExtended& a, const BasicExtended& b) { return a.v_ < b.v_; }
    friend bool operator>(const BasicExtended& a, const BasicExtended& b) { return a.v_ > b.v_; }

    bool isZero() const { return v_ == 0; }

    // Rounded to nearest double, ties to even, subnormals included. Done by hand on the
    // significand so that it cannot depend on how a library converts; underflow is silent.
    double toDouble() const {
        using std::frexp;
        using std::ldexp;
        using std::signbit;
        if (v_ == 0)
            return signbit(v_) ? -0.0 : 0.0;
        int exponent = 0;
        Rep fraction = frexp(v_, &exponent); // |fraction| in [0.5, 1)
        const bool negative = fraction < 0;
        if (negative)
            fraction = -fraction;
        const auto significand = static_cast<std::uint64_t>(ldexp(fraction, 64));

        constexpr int kDoubleBits = std::numeric_limits<double>::digits;      // 53
        constexpr int kMinNormalExponent = std::numeric_limits<double>::min_exponent; // -1021
        int kept = kDoubleBits;
        if (exponent < kMinNormalExponent)
            kept -= kMinNormalExponent - exponent;

        std::uint64_t rounded = 0;
        if (kept == 0) {
            rounded = significand > (std::uint64_t{1} << 63) ? 1 : 0;
        } else if (kept > 0) {
            const int dropped = 64 - kept;
            const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
            const std::uint64_t rest = significand & ((half << 1) - 1);
            rounded = significand >> dropped;
            if (rest > half || (rest == half && (rounded & 1) != 0))
                ++rounded;
        }
        const double magnitude = std::ldexp(static_cast<double>(rounded), exponent - kept);
        if (std::isinf(magnitude))
            throw CalcFault(FaultKind::Overflow);
        return negative ? -magnitude : magnitude;
    }

    // Nearest integer, ties to even; a result outside the signed 64-bit range is an invalid
    // operation, as the x87 integer store reports it.
    std::int64_t roundHalfEven() const {
        using std::floor;
        using std::ldexp;
        static const Rep kTwo63 = ldexp(Rep(1), 63);
        static const Rep kHalf = Rep(0.5);
        // 2^63 - 0.5 is representable and rounds up to 2^63, out of range.
        if (!(v_ >= -kTwo63 && v_ < kTwo63 - kHalf))
            throw CalcFault(FaultKind::InvalidOperation);
        const Rep whole = floor(v_);
        const Rep fraction = v_ - whole; // exact
        auto result = static_cast<std::int64_t>(whole);
        if (fraction > kHalf || (fraction == kHalf && (result & 1) != 0))
            ++result;
        return result;
    }

    const Rep& rep() const { return v_; }

private:
    explicit BasicExtended(Rep value) : v_(value) {}

    static BasicExtended checked(Rep value) {
        using std::isfinite;
        if (!isfinite(value))
            throw CalcFault(FaultKind::Overflow);
        return BasicExtended(value);
    }

    Rep v_{};
};

using PortableExtended =
    BasicExtended<boost::multiprecision::cpp_bin_float_double_extended>;

// long double is the x87 format on x86 with GCC and Clang; elsewhere it is double or binary128.
inline constexpr bool kLongDoubleIsX87 = std::numeric_limits<long double>::digits == 64 &&
                                         std::numeric_limits<long double>::max_exponent == 16384;

using HardwareExtended = BasicExtended<long double>;

#ifdef CIEVKA_PORTABLE_EXTENDED
using Extended = PortableExtended;
#else
using Extended = std::conditional_t<kLongDoubleIsX87, HardwareExtended, PortableExtended>;
#endif

} // namespace cievka
