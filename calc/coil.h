#pragma once

// One evaluation of a multilayer air-core coil. Every expression is formed in extended precision
// one operation at a time from the stored doubles of its operands and rounded once more when it is
// stored, so that decimal inputs near a tie round the same way every time (0.3 mm wire, 20 mm
// length and 100 turns is just below 1.5 layers, not on it).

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

// The coil of N turns of wire fi on a winding of length V and inner diameter D. Throws CalcFault.
CoilGeometry EvaluateCoil(double N, double fi, double V, double D);

// The table method's inductance of N turns on a winding measured as it stands: inner diameter D,
// length V and depth t in place of layers × fi, by the same steps and roundings as EvaluateCoil.
// Empty outside the table. Throws CalcFault.
std::optional<double> TableInductanceOfWinding(double N, double V, double D, double t);

// The coefficient at a table position, or nothing outside the table.
std::optional<std::uint8_t> TableFactor(std::int64_t row, std::int64_t col);

} // namespace cievka
