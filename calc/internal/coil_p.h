#pragma once

// The steps of a coil evaluation, generic over the extended type so that the tests can drive
// the hardware and the portable type through the same code. Only calc/ and its tests include
// this.

#include "calc/coil.h"
#include "calc/extended.h"

#include <cstdint>
#include <optional>

namespace cievka {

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
    const std::int64_t col = (t / ds * ten).roundHalfEven();
    const std::int64_t row = (X::fromDouble(V) / ds * ten).roundHalfEven();
    g.col = static_cast<std::int32_t>(static_cast<std::uint32_t>(col));
    g.row = static_cast<std::int32_t>(static_cast<std::uint32_t>(row));
    checkedTimesEleven(g.row);
    // The position is judged on the whole rounded ratios: a ratio of 2^32 + 5 is no row 5.
    g.k = TableFactor(row, col);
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
