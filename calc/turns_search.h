#pragma once

// The search for the number of turns: the smallest N = 1, 2, 3 … whose inductance exceeds the
// wanted Lw. It ends without a result at the first N whose coil is outside the coefficient
// table, or when N would exceed kMaxSearchTurns, and it raises the first fault the count meets.
//
// It returns exactly what counting N = 1, 2, 3 … would, in a few hundred evaluations at most.

#include "calc/coil.h"

#include <cstdint>
#include <optional>
#include <variant>

namespace cievka {

// Beyond this many turns the search gives up.
inline constexpr std::int64_t kMaxSearchTurns = 10'000'000;

struct FoundTurns {
    std::int64_t N;
    CoilGeometry geometry;
};
enum class NoTurns { OutsideTable, BoundReached };
using TurnsSearch = std::variant<FoundTurns, NoTurns>;

// Throws the first CalcFault the count would meet.
TurnsSearch SearchTurns(double Lw, double fi, double V, double D);

} // namespace cievka
