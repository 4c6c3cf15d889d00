#pragma once

// The turns search, generic over the extended type, with a count of its work for the
// benchmarks. Only calc/, the tests and the benchmarks include this.

#include "calc/turns_search.h"

#include <cstdint>

namespace cievka {

// How many layer counts (each the start of an evaluation) a search computed.
struct SearchCost {
    std::int64_t evaluations = 0;
};

// Instantiated for HardwareExtended and PortableExtended.
template <class X>
TurnsSearch searchTurnsAs(double Lw, double fi, double V, double D, SearchCost* cost = nullptr);

} // namespace cievka
