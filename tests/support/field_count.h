#pragma once

// The field search's reference: count N = 1, 2, 3 … with the public functions, each turn count
// evaluated on its own.

#include "calc/field_design.h"

#include <cstdint>

namespace cievka::testing {

// Counting ends at `limit` turns, reported as the bound.
FieldTurnsSearch CountFieldTurns(double Lw, double fi, double V, double D, double copperDiameter,
                                 std::int64_t limit = kMaxSearchTurns);

} // namespace cievka::testing
