#pragma once

// The inductance a winding really has, from its magnetic field, as an independent check on the
// coefficient table. The table method stays the window's answer; this one follows the geometry.
//
// Model: N turns whose current is spread uniformly over the rectangular cross-section of the
// winding (inner diameter D, length V, radial depth t; t = 0 is a current sheet), at low
// frequency. Plain double arithmetic.

#include <optional>

namespace cievka {

// A winding's cross-section, in millimetres.
struct WindingShape {
    double innerDiameter = 0; // D
    double length = 0;        // V
    double depth = 0;         // t, 0 for a current sheet
};

struct FieldInductanceValue {
    double microhenries = 0;
    // The relative error this value is known to be within: 1e-5 over the shapes a design can
    // reach, 1e-4 beyond them, 1 for a value so small that it is no longer a normal double.
    double relativeAccuracy = 0;
};

// Length over mean diameter, and depth over mean radius, over which the 1e-5 holds.
inline constexpr double kFieldMinAspect = 0.01;
inline constexpr double kFieldMaxAspect = 50;
inline constexpr double kFieldMaxDepthRatio = 2;

// The self-inductance of N turns on `shape`, in µH, with µ0 = 4π × 10⁻⁷ H/m. Empty when it
// cannot be calculated: a dimension or N that is not a finite positive number (the depth may be
// zero), a value beyond the range of a double, or a flat disc shorter than 1e-5 of its mean
// diameter and deeper than 2e-3 of its mean radius. Never NaN, always finishes.
std::optional<FieldInductanceValue> FieldInductance(const WindingShape& shape, double N);

} // namespace cievka
