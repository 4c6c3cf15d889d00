#pragma once

// What the wire of a winding is: how many turns lie in one layer, how long the wire is, its
// resistance and its copper. Plain double arithmetic: these are measurements, not the table
// method, and need not reproduce any old rounding.

#include <cstdint>

namespace cievka {

// Annealed copper at 20 °C (IEC 60028), in Ω·mm²/m, and its density in g/cm³.
inline constexpr double kCopperResistivity = 1.0 / 58.0;
inline constexpr double kCopperDensity = 8.89;

struct WindingDetails {
    // Whole wires across the length V: 0 when not even one fits (or V / fi is not a number),
    // the largest int64 when the count is beyond it.
    std::int64_t turnsPerLayer = 0;
    double meanTurnLength = 0; // π(D + t), mm
    double wireLength = 0;     // N·π(D + t), m
    double resistance = 0;     // DC at 20 °C, Ω
    double copperMass = 0;     // g
};

// N turns of wire `fi` (its outer diameter) on a winding of length V and inner diameter D whose
// thickness is t, as the coil evaluation gives it. `copperDiameter` is the bare conductor
// (fi for bare wire, less for enamelled wire); resistance and mass follow from it.
WindingDetails DescribeWinding(double N, double fi, double V, double D, double t,
                               double copperDiameter);

} // namespace cievka
