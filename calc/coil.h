#pragma once

// One evaluation of a multilayer air-core coil, and the search for the number of turns that
// gives a wanted inductance. Every expression is formed in extended precision one operation at
// a time from the stored doubles of its operands and rounded once more when it is stored, so
// that decimal inputs near a tie round the same way every time (0.3 mm wire, 20 mm length and
// 100 turns is just below 1.5 layers, not on it).

#include "extended.h"

#include <array>
#include <cstdint>
#include <optional>
#include <variant>

namespace cievka {

inline constexpr int kFactorRows = 16;    // V / Ds ≈ row / 10
inline constexpr int kFactorColumns = 11; // t / Ds ≈ col / 10
extern const std::array<std::uint8_t, kFactorRows * kFactorColumns> CoilFactors;

struct TableInductance {
    std::uint8_t k; // the coefficient read from the table
    double L;       // µH
};

struct CoilGeometry {
    std::int64_t layers = 0;
    double t = 0;             // winding thickness, mm
    double outerDiameter = 0; // D', mm
    double Ds = 0;            // axis to the middle of the winding, mm
    std::int32_t row = 0;
    std::int32_t col = 0;
    // Absent when the coil lies outside the coefficient table.
    std::optional<TableInductance> inductance;
};

CoilGeometry EvaluateCoil(double N, double fi, double V, double D);

// Beyond this many turns the search gives up.
inline constexpr std::int64_t kMaxSearchTurns = 10'000'000;

struct FoundTurns {
    std::int64_t N;
    CoilGeometry geometry;
};
enum class NoTurns { OutsideTable, BoundReached };
using TurnsSearch = std::variant<FoundTurns, NoTurns>;

// The smallest N = 1, 2, 3 … whose inductance exceeds Lw; no result at the first N whose coil
// is outside the table, or when N would exceed kMaxSearchTurns.
TurnsSearch SearchTurns(double Lw, double fi, double V, double D);

// The search as a plain count over every N, kept as the reference the fast search must match.
TurnsSearch CountTurns(double Lw, double fi, double V, double D);

// ---- The steps of an evaluation, generic over the extended type -------------------------

std::int64_t checkedIncrement(std::int64_t value);
std::int32_t checkedTimesEleven(std::int32_t row);

// RoundHalfEven(N × fi / V) + 1.
template <class X> std::int64_t layersAs(double N, double fi, double V) {
    const X turns = X::fromDouble(N);
    return checkedIncrement((turns * X::fromDouble(fi) / X::fromDouble(V)).roundHalfEven());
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
    // Only the low 32 bits of each rounded ratio are kept.
    g.col = static_cast<std::int32_t>(static_cast<std::uint32_t>((t / ds * ten).roundHalfEven()));
    g.row = static_cast<std::int32_t>(
        static_cast<std::uint32_t>((X::fromDouble(V) / ds * ten).roundHalfEven()));
    checkedTimesEleven(g.row);
    return g;
}

inline std::optional<std::uint8_t> tableFactor(std::int32_t row, std::int32_t col) {
    if (row < 0 || row >= kFactorRows || col < 0 || col >= kFactorColumns)
        return std::nullopt;
    return CoilFactors[static_cast<std::size_t>(row * kFactorColumns + col)];
}

// k × (N × N) × D / 100000, in that order; the multiplier is the inner diameter.
template <class X> double inductanceAs(std::uint8_t k, double N, double D) {
    const X turns = X::fromDouble(N);
    return (X::fromInt(k) * (turns * turns) * X::fromDouble(D) / X::fromInt(100000)).toDouble();
}

template <class X> CoilGeometry evaluateCoilAs(double N, double fi, double V, double D) {
    CoilGeometry g = geometryForLayersAs<X>(layersAs<X>(N, fi, V), fi, V, D);
    if (const auto k = tableFactor(g.row, g.col))
        g.inductance = TableInductance{*k, inductanceAs<X>(*k, N, D)};
    return g;
}

template <class X> TurnsSearch countTurnsAs(double Lw, double fi, double V, double D) {
    for (std::int64_t n = 1; n <= kMaxSearchTurns; ++n) {
        CoilGeometry g = evaluateCoilAs<X>(static_cast<double>(n), fi, V, D);
        if (!g.inductance)
            return NoTurns::OutsideTable;
        if (g.inductance->L > Lw)
            return FoundTurns{n, g};
    }
    return NoTurns::BoundReached;
}

} // namespace cievka
