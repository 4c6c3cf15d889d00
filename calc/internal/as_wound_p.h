#pragma once

// The steps of the inductance as wound, open to the tests and the benchmarks: Maxwell's mutual
// inductance of two coaxial filaments and the sum over all turn pairs of two layers.

#include "calc/as_wound.h"

#include <cstdint>
#include <vector>

namespace cievka::wound_detail {

// µ0 in µH/mm.
inline constexpr double kMu0 = 4e-4 * 3.14159265358979323846;

// Mutual inductance of coaxial circles of radii a and b, an axial distance z apart, in µH for
// lengths in mm. Not for coincident circles.
double maxwellMutual(double a, double b, double z);

// One turn's own inductance: a ring of radius r of round wire of radius rho, in µH.
double ringSelf(double r, double rho);

// The part of two current sheets' closed form (field_detail::sheetMutual) that depends on their
// axial distance z: their double antiderivative of M over z is µ0·a·b·(sheetsAt(a, b, z) −
// sheetsAtNoLength(a, b)).
double sheetsAt(double a, double b, double z);
double sheetsAtNoLength(double a, double b);

// The double antiderivative itself over a distance h short beside the radii' difference,
// ∫₀^h (h − t) M(t) dt = µ0·a·b·(sheetsAt(a, b, h) − sheetsAtNoLength(a, b)), for
// h ≤ |a − b| / kShortDistance: from two evaluations of M, without the third kind or the
// cancellation of that difference.
inline constexpr double kShortDistance = 10;
double sheetsOverShortDistance(double a, double b, double h);

// maxwellMutual(a, b, z) and sheetsAt(a, b, z) at once, from the same elliptic integrals.
struct MutualAndSheets {
    double mutual;
    double sheets;
};
MutualAndSheets mutualAndSheetsAt(double a, double b, double z);
// maxwellMutual(a, b, 0) and sheetsAtNoLength(a, b) at once.
MutualAndSheets mutualAndSheetsAtNoLength(double a, double b);

// A layer of `turns` filaments at radius `radius`, the first at `firstCentre`, one pitch apart.
struct FilamentRow {
    std::int64_t turns = 0;
    double firstCentre = 0;
    double radius = 0;
};

// Σ M over every pair (i in a, j in b); for the same row (same), the pairs i ≠ j, each ordered
// pair counted once, so that a row's own share of L is rowPairSum(a, a, pitch, true).
double rowPairSum(const FilamentRow& a, const FilamentRow& b, double pitch, bool same);

// The inductance as wound by the full sum over layer pairs (each pair's axial sum still exact to
// rounding); the reference the faster evaluation of many layers is tested against.
double inductanceByLayerPairs(const PlacedWinding& w);

// The inductance as wound as InductanceAsWound computes it, before its range check.
double inductance(const PlacedWinding& w);

// What the turn-by-turn sum of a winding holds beyond that of the winding without its last turn
// (µH): the last turn's own inductance and twice its M with every other turn, to 1e-6 of itself
// (each row as rowPairSum sums it; a walk along the layer adds its M exactly). An evaluated
// winding plus or less such shares gives the sum for its neighbouring turn counts on the same
// former and length to its own accuracy: a share is some 2/N of the sum.
//
// The first costs a row pair per layer; the next or the previous turn of the same layer then
// costs two M per layer below, since a turn one pitch along a full row sees that row less its
// far end and plus one more turn at its near end.
class LastTurnShare {
public:
    explicit LastTurnShare(const PlacedWinding& w);
    double value() const;                         // µH
    std::int64_t turns() const { return turns_; } // of the winding whose last turn this is
    bool canGrow() const { return index_ + 1 < room_; }
    bool canShrink() const { return index_ > 0; }
    void grow();   // to the share of the next turn, in the same layer
    void shrink(); // to that of the turn before it, in the same layer

private:
    struct Below {
        double radius, first, last; // the row's, its first and last turns' centres
        double sum;                 // Σ M of the turn with the row
    };
    double at(std::int64_t i) const; // the centre of the last layer's turn i
    std::vector<Below> below_;
    double radius_ = 0, first_ = 0, pitch_ = 0, rho_ = 0, scale_ = 0;
    std::int64_t index_ = 0, room_ = 0, turns_ = 0;
    double before_ = 0; // Σ M of the turn with those before it in its layer
};

// SearchWoundTurns, adding to *evaluations (when given) the windings it evaluated.
WoundTurnsSearch searchWoundTurns(double Lw, const WindingRequest& request,
                                  std::int64_t* evaluations);

// The work the inductance as wound has done on the calling thread since the count was last
// reset, for the benchmarks: a figure of the method's cost that the machine's load leaves alone.
struct WoundCost {
    std::int64_t mutuals = 0;  // evaluations of Maxwell's formula
    std::int64_t sheets = 0;   // of the closed form of two current sheets
    std::int64_t rowPairs = 0; // sums over every turn pair of two layers
};
WoundCost& woundCost();

} // namespace cievka::wound_detail
