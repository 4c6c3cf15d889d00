#pragma once

// The plain count of N = 1, 2, 3 … that the turns search replaces: the reference the search is
// tested against and benchmarked beside.

#include "calc/internal/coil_p.h"
#include "calc/internal/turns_search_p.h"

#include <cstdint>

namespace cievka::testing {

// Counting stops at `limit` turns, reported as the bound.
template <class X>
TurnsSearch countTurnsAs(double Lw, double fi, double V, double D, SearchCost* cost = nullptr,
                         std::int64_t limit = kMaxSearchTurns) {
    for (std::int64_t n = 1; n <= limit; ++n) {
        if (cost)
            ++cost->evaluations;
        CoilGeometry g = evaluateCoilAs<X>(static_cast<double>(n), fi, V, D);
        if (!g.k)
            return NoTurns::OutsideTable;
        if (*g.L > Lw)
            return FoundTurns{n, g};
    }
    return NoTurns::BoundReached;
}

inline TurnsSearch CountTurns(double Lw, double fi, double V, double D) {
    return countTurnsAs<Extended>(Lw, fi, V, D);
}

} // namespace cievka::testing
