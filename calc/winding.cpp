#include "calc/winding.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace cievka {

namespace {

// Whole wires across V. A ratio that is not a number or below one gives 0; one beyond the
// 64-bit range saturates at its largest value.
std::int64_t wholeWires(double V, double fi) {
    const double across = std::floor(V / fi);
    if (!(across >= 1))
        return 0;
    if (across >= 0x1p63)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(across);
}

} // namespace

WindingDetails DescribeWinding(double N, double fi, double V, double D, double t,
                               double copperDiameter) {
    WindingDetails w;
    w.turnsPerLayer = wholeWires(V, fi);
    w.meanTurnLength = std::numbers::pi * (D + t);
    const double lengthMm = N * w.meanTurnLength;
    w.wireLength = lengthMm / 1000;
    const double sectionMm2 = std::numbers::pi / 4 * copperDiameter * copperDiameter;
    w.resistance = kCopperResistivity * w.wireLength / sectionMm2;
    w.copperMass = kCopperDensity * sectionMm2 * lengthMm / 1000; // mm³ → cm³
    return w;
}

} // namespace cievka
