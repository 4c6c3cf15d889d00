#pragma once

// The designer's reference coil and its count of work, open to the tests and the benchmarks.

#include "calc/designer.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace cievka::design_detail {

// Brooks's proportions on the request's grid (its other constraints aside): inner diameter 2c,
// length c and a winding no deeper than c, for the smallest grid c whose c × c section, filled,
// exceeds the wanted inductance, wound with only the turns it needs. None when no such c lies
// within kLargestFormer. Adds the windings it evaluated to *evaluations when given.
std::optional<Design> BrooksCoil(const DesignRequest& request, std::int64_t* evaluations = nullptr);

// At most the share of w's turn-by-turn sum that the same turns keep on a narrower former, inner
// diameter `narrower` (mm): 1 − δ/2R, δ the difference in D and R the outermost turns' radius;
// why it holds is atop designer.cpp.
double NarrowedFormerShare(const PlacedWinding& w, double narrower);

// An upper bound of the inductance as wound's turn-by-turn sum (µH) from current sheets over
// each layer's span; why it holds is atop designer.cpp. Close where layers hold many turns, and
// cheap: a closed form per pair of layers.
double SheetsBound(const PlacedWinding& w);

// An upper bound of the inductance as wound's turn-by-turn sum (µH) over every winding of one
// class with at most `wireLength` m of wire, on inner diameters from `leastInner` to `mostInner`
// and within the outer limit; why it holds is atop designer.cpp. `two` is the class's winding of
// one turn into a second layer (its style, wire, pitches and turns per layer). Where the slots'
// bound exceeds `enough`, it is refined layer by layer; it may stop once the bound exceeds
// `enough`. Windings of one layer are not the class's.
double ClassBound(const PlacedWinding& two, double wireLength, double leastInner, double mostInner,
                  std::optional<double> largestOuter,
                  double enough = std::numeric_limits<double>::infinity());

// How much work a design took: the windings whose inductance as wound it computed. The measure
// of the search that does not depend on the machine's load.
struct DesignCost {
    std::int64_t evaluations = 0;
};

// DesignCoil on up to `threads` threads, the caller's among them (one: the caller's alone),
// adding its work to *cost. The design is the same whatever the threads; the work may differ
// where several share it, since each prunes with the best wire that the others have found so far.
DesignOutcome designCoil(const DesignRequest& request, DesignCost* cost, unsigned threads = 1);

// DesignOverWires with a budget of `threads` threads: as many worker threads as there are wires,
// up to the budget, while the caller's thread waits and reports (one or none: the caller's thread
// alone), what a shorter list leaves over shared among its wires' searches, and a worker without
// a wire helping a search still under way. For the tests that hold the parallel list to the
// sequential one.
WireListOutcome designOverWires(const WireListRequest& request, const DesignProgress& progress,
                                unsigned threads);

} // namespace cievka::design_detail
