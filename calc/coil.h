#pragma once

// One evaluation of a multilayer air-core coil. Every expression is formed in extended precision
// one operation at a time from the stored doubles of its operands and rounded once more when it is
// stored, so that decimal inputs near a tie round the same way every time (0.3 mm wire, 20 mm
// length and 100 turns is just below 1.5 layers, not on it).

#include "extended.h"

#include <array>
#include <cstdint>
#include <optional>

namespace cievka {

inline constexpr int kFactorRows = 16;    // V / Ds ≈ row / 10
inline constexpr int kFactorColumns = 11; // t / Ds ≈ col / 10
extern const std::array<std::uint8_t, kFactorRows * kFactorColumns> CoilFactors;

struct CoilGeometry {
    std::int64_t layers = 0;
    double t = 0;             // winding thickness, mm
    double outerDiameter = 0; // D', mm
    double Ds = 0;            // axis to the middle of the winding, mm
    std::int32_t row = 0;     // low 32 bits of the rounded V / Ds × 10
    std::int32_t col = 0;     // low 32 bits of the rounded t / Ds × 10
    // Both absent when the coil lies outside the coefficient table.
    std::optional<std::uint8_t> k;
    std::optional<double> L; // µH
};

CoilGeometry EvaluateCoil(double N, double fi, double V, double D);

// ---- The steps of an evaluation, generic over the extended type -------------------------

std::int64_t checkedIncrement(std::int64_t value);
std::int32_t checkedTimesEleven(std::int32_t row);

// RoundHalfEven(N × fi / V) + 1.
template <class X> std::int64_t layersAs(double N, double fi, double V) {
    const X turns = X::fromDouble(N);
    return checkedIncrement((turns * X::fromDouble(fi) / X::fromDouble(V)).roundHalfEven());
}

inline std::optional<std::uint8_t> tableFactor(std::int64_t row, std::int64_t col) {
    if (row < 0 || row >= kFactorRows || col < 0 || col >= kFactorColumns)
        return std::nullopt;
    return CoilFactors[static_cast<std::size_t>(row * kFactorColumns + col)];
}

// Everything of the coil but its inductance follows from the layer count alone.
template <class X>
CoilGeometry geometryForLayersAs(std::int64_t layers, double fi, double V, double D) {
    const X d = X::fromDouble(D);
    const X two = X::fromInt(2);
    const X ten = X::fromInt(10);
    CoilGeometry g;
    g.layers = layers;
    g.t = (X::fromInt(layers) * X::fromDouble(fi)).toDouble();
    const X t = X::fromDouble(g.t);
    g.outerDiameter = (two * t + d).toDouble();
    g.Ds = ((d + t) / two).toDouble();
    const X ds = X::fromDouble(g.Ds);
    const std::int64_t col = (t / ds * ten).roundHalfEven();
    const std::int64_t row = (X::fromDouble(V) / ds * ten).roundHalfEven();
    g.col = static_cast<std::int32_t>(static_cast<std::uint32_t>(col));
    g.row = static_cast<std::int32_t>(static_cast<std::uint32_t>(row));
    checkedTimesEleven(g.row);
    // The position is judged on the whole rounded ratios: a ratio of 2^32 + 5 is no row 5.
    g.k = tableFactor(row, col);
    return g;
}

// k × (N × N) × D / 100000, in that order; the multiplier is the inner diameter.
template <class X> double inductanceAs(std::uint8_t k, double N, double D) {
    const X turns = X::fromDouble(N);
    return (X::fromInt(k) * (turns * turns) * X::fromDouble(D) / X::fromInt(100000)).toDouble();
}

template <class X> CoilGeometry evaluateCoilAs(double N, double fi, double V, double D) {
    CoilGeometry g = geometryForLayersAs<X>(layersAs<X>(N, fi, V), fi, V, D);
    if (g.k)
        g.L = inductanceAs<X>(*g.k, N, D);
    return g;
}

} // namespace cievka
