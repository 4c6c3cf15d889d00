#include "calc/coil.h"

#include "calc/internal/coil_p.h"

#include <limits>

namespace cievka {

// clang-format off
const std::array<std::uint8_t, kFactorRows * kFactorColumns> CoilFactors = {
    255, 180, 150, 135, 115, 100, 94, 88, 79, 73, 70,
    200, 150, 135, 120, 100,  91, 83, 78, 71, 67, 63,
    150, 133, 118, 100,  90,  81, 76, 70, 66, 61, 59,
    135, 133, 100,  91,  81,  76, 70, 65, 60, 58, 55,
    126, 100,  91,  81,  74,  70, 64, 59, 56, 53, 51,
    100,  90,  82,  75,  69,  64, 59, 55, 52, 49, 47,
     90,  81,  75,  70,  64,  59, 54, 51, 48, 46, 45,
     82,  76,  70,  65,  59,  55, 50, 48, 46, 44, 42,
     76,  70,  65,  60,  55,  50, 48, 45, 43, 41, 39,
     71,  67,  61,  57,  51,  48, 45, 43, 40, 38, 35,
     65,  61,  58,  52,  48,  45, 44, 40, 38, 36, 35,
     63,  58,  54,  50,  47,  44, 40, 38, 36, 35, 33,
     59,  55,  50,  47,  44,  40, 38, 36, 34, 33, 32,
     55,  51,  49,  44,  41,  38, 36, 34, 33, 32, 31,
     53,  50,  45,  42,  39,  36, 34, 33, 31, 30, 29,
     50,  47,  43,  40,  38,  35, 33, 31, 30, 29, 28,
};
// clang-format on

std::int64_t checkedIncrement(std::int64_t value) {
    if (value == std::numeric_limits<std::int64_t>::max())
        throw CalcFault(FaultKind::IntegerOverflow);
    return value + 1;
}

std::int32_t checkedTimesEleven(std::int32_t row) {
    const std::int64_t product = std::int64_t{row} * 11;
    if (product > std::numeric_limits<std::int32_t>::max() ||
        product < std::numeric_limits<std::int32_t>::min())
        throw CalcFault(FaultKind::IntegerOverflow);
    return static_cast<std::int32_t>(product);
}

std::optional<std::uint8_t> TableFactor(std::int64_t row, std::int64_t col) {
    if (row < 0 || row >= kFactorRows || col < 0 || col >= kFactorColumns)
        return std::nullopt;
    return CoilFactors[static_cast<std::size_t>(row * kFactorColumns + col)];
}

std::optional<double> TableInductanceOfWinding(double N, double V, double D, double t) {
    using X = Extended;
    const X ten = X::fromInt(10);
    const X depth = X::fromDouble(t);
    const X ds = X::fromDouble(((X::fromDouble(D) + depth) / X::fromInt(2)).toDouble());
    const std::int64_t col = (depth / ds * ten).roundHalfEven();
    const std::int64_t row = (X::fromDouble(V) / ds * ten).roundHalfEven();
    const std::optional<std::uint8_t> k = TableFactor(row, col);
    if (!k)
        return std::nullopt;
    return inductanceAs<X>(*k, N, D);
}

CoilGeometry EvaluateCoil(double N, double fi, double V, double D) {
    return evaluateCoilAs<Extended>(N, fi, V, D);
}

} // namespace cievka
