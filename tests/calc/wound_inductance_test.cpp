// The inductance as wound against the plain turn-by-turn sum, the published reference values,
// Rosa's round-wire corrections of a single layer, and its own layer-pair sum across the change
// to many layers.

#include "calc/as_wound.h"

#include "calc/field_inductance.h"
#include "calc/internal/as_wound_p.h"
#include "tests/support/wound_sum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <variant>

namespace cievka {
namespace {

using testing::WoundRequest;

constexpr auto kLayer = WindingStyle::LayerWound;
constexpr auto kOrtho = WindingStyle::Orthocyclic;

PlacedWinding placed(const WindingRequest& q) {
    const Placement p = PlaceTurns(q);
    EXPECT_TRUE(std::holds_alternative<PlacedWinding>(p));
    return std::get<PlacedWinding>(p);
}

struct Coil {
    const char* name;
    WindingRequest request;
};

void PrintTo(const Coil& c, std::ostream* os) {
    *os << c.name;
}

class AgainstTheTurnByTurnSum : public ::testing::TestWithParam<Coil> {};

TEST_P(AgainstTheTurnByTurnSum, AgreesWellWithinTheStatedAccuracy) {
    const PlacedWinding w = placed(GetParam().request);
    const double L = *InductanceAsWound(w);
    EXPECT_NEAR(L / testing::TurnByTurnInductance(w), 1, kAsWoundAccuracy / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AgainstTheTurnByTurnSum,
    ::testing::Values(
        Coil{"one turn", WoundRequest({0.5, 0.46}, 40, 20, 1)},
        Coil{"a partly filled single layer", WoundRequest({0.5, 0.46}, 40, 53, 25)},
        Coil{"a single layer of 120 turns", WoundRequest({0.3, 0.27}, 10, 40, 120)},
        Coil{"full layers", WoundRequest({1.0, 0.96}, 40, 20, 100)},
        Coil{"start-up coil", WoundRequest({0.5, 0.46}, 40, 20, 194)},
        Coil{"orthocyclic, odd layers one short", WoundRequest({0.5, 0.46}, 40, 20, 194, kOrtho)},
        Coil{"orthocyclic with room for the shifted layer",
             WoundRequest({1.0, 0.9}, 20, 20.7, 150, kOrtho)},
        Coil{"a user's 15 turns per layer",
             WoundRequest({1.0, 0.9}, 20, 20, 150, kLayer, std::int64_t{15})},
        Coil{"a user's count, orthocyclic",
             WoundRequest({1.0, 0.9}, 20, 20, 130, kOrtho, std::int64_t{16})},
        Coil{"one turn per layer on a thin former", WoundRequest({1.0, 0.9}, 1, 1, 40)},
        Coil{"many layers of few turns", WoundRequest({0.5, 0.46}, 10, 2, 150)},
        Coil{"many layers, orthocyclic", WoundRequest({0.5, 0.46}, 5, 3, 200, kOrtho)},
        Coil{"thin copper in thick insulation", WoundRequest({1.0, 0.3}, 40, 10, 60)},
        Coil{"a former thinner than the wire", WoundRequest({1.0, 0.9}, 0.2, 6, 90)}));

TEST(InductanceAsWound, MeetsThePublicReferenceValues) {
    EXPECT_NEAR(*InductanceAsWound(placed(WoundRequest({0.5, 0.46}, 40, 20, 194))), 1608.28, 0.005);
    EXPECT_NEAR(*InductanceAsWound(placed(WoundRequest({1.0, 0.96}, 40, 30, 239))), 2111.61, 0.005);
}

// Rosa 1906 (Grover 1946, ch. 16): a single layer of round wire is the current sheet less
// µ0·a·N·(A + B), A = 5/4 − ln(p/ρ) for the wire's own field, B for its neighbours' (Grover's
// series). Both treat the turns as straight, so the difference from the turn-by-turn value
// shrinks like (p/a)².
TEST(InductanceAsWound, ApproachesRosasSingleLayerValueLikeThePitchOverRadiusSquared) {
    constexpr double kMu0 = 4e-4 * std::numbers::pi;
    const double p = 1;
    const double rho = 0.45;
    for (const int N : {10, 50}) {
        const double n = N;
        const double A = 1.25 - std::log(p / rho);
        const double B = std::log(2 * std::numbers::pi) - 1.5 - std::log(n) / (6 * n) -
                         0.33084 / n - 1 / (120 * n * n * n);
        double before = 0;
        for (const double a : {20.0, 40.0, 80.0, 160.0}) {
            const double sheet = FieldInductance({2 * a, n * p, 0}, n)->microhenries;
            const double rosa = sheet - kMu0 * a * n * (A + B);
            const double wound =
                *InductanceAsWound(placed(WoundRequest({p, 2 * rho}, 2 * a - p, n * p, N)));
            const double difference = std::abs(wound / rosa - 1);
            EXPECT_LT(difference, 0.04 * (p / a) * (p / a)) << N << " turns at radius " << a;
            if (a == 160.0) {
                EXPECT_NEAR(before / difference, 4, 0.6) << N << " turns, radius 80 to 160";
            }
            before = difference;
        }
    }
}

// Beyond a dozen layers the layers are summed as classes: check it against every layer pair
// summed one by one, densely across the change and in every style.
struct ManyLayers {
    const char* name;
    WindingRequest request;
    std::int64_t fromTurns, toTurns, step;
};

void PrintTo(const ManyLayers& c, std::ostream* os) {
    *os << c.name;
}

class AcrossTheChangeToManyLayers : public ::testing::TestWithParam<ManyLayers> {};

TEST_P(AcrossTheChangeToManyLayers, AgreesWithEveryLayerPair) {
    const ManyLayers& c = GetParam();
    for (std::int64_t N = c.fromTurns; N <= c.toTurns; N += c.step) {
        WindingRequest q = c.request;
        q.turns = N;
        const PlacedWinding w = placed(q);
        EXPECT_NEAR(*InductanceAsWound(w) / wound_detail::inductanceByLayerPairs(w), 1,
                    kAsWoundAccuracy / 10)
            << N << " turns in " << w.layers << " layers";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AcrossTheChangeToManyLayers,
    ::testing::Values(
        ManyLayers{"20 turns per layer", WoundRequest({0.5, 0.46}, 40, 10), 200, 900, 17},
        ManyLayers{"orthocyclic, 20 and 19 per layer", WoundRequest({0.5, 0.46}, 40, 10, 0, kOrtho),
                   200, 900, 19},
        ManyLayers{"orthocyclic, 20 in every layer", WoundRequest({0.5, 0.46}, 40, 10.3, 0, kOrtho),
                   200, 900, 23},
        ManyLayers{"one turn per layer", WoundRequest({1.0, 0.9}, 2, 1, 0), 8, 80, 1},
        ManyLayers{"two turns per layer on a thin former", WoundRequest({0.5, 0.46}, 0.1, 1, 0), 16,
                   200, 3},
        ManyLayers{"a user's 13 turns per layer",
                   WoundRequest({0.5, 0.46}, 10, 10, 0, kLayer, std::int64_t{13}), 100, 700, 13},
        ManyLayers{"thin wire spread far apart by a user's count",
                   WoundRequest({0.1, 0.09}, 10, 20, 0, kLayer, std::int64_t{10}), 130, 1000, 87},
        ManyLayers{"a short wide coil", WoundRequest({0.1, 0.09}, 100, 3, 0), 300, 2000, 97},
        ManyLayers{"a long thin coil", WoundRequest({0.2, 0.18}, 2, 60, 0), 3000, 9000, 599},
        // Deeper than the former is wide: the sums over layers reach far from the axis.
        ManyLayers{"a deep winding on a thin former", WoundRequest({0.5, 0.46}, 5, 5, 0), 1000,
                   4000, 137},
        ManyLayers{"a deep orthocyclic winding", WoundRequest({0.5, 0.46}, 20, 5, 0, kOrtho), 1000,
                   5000, 311},
        ManyLayers{"a deep winding of a user's 10 turns per layer",
                   WoundRequest({0.1, 0.09}, 10, 20, 0, kLayer, std::int64_t{10}), 2000, 6000, 501},
        ManyLayers{"a deep long coil", WoundRequest({0.2, 0.18}, 2, 60, 0), 30000, 60000, 7001},
        // Crossover chokes as the designer weighs them, across the short sums over layers and
        // the families of far diagonals; turns in steps that leave the last layer partly filled.
        ManyLayers{"a crossover choke of 1 mm copper, to 40 layers",
                   WoundRequest({1.05, 1.0}, 30, 25, 0), 250, 920, 17},
        ManyLayers{"an orthocyclic crossover choke, to 40 layers",
                   WoundRequest({1.05, 1.0}, 50, 12, 0, kOrtho), 130, 440, 7},
        ManyLayers{"a crossover choke of a user's 12 turns per layer, orthocyclic",
                   WoundRequest({1.05, 1.0}, 40, 16, 0, kOrtho, std::int64_t{12}), 150, 560, 9},
        // Where the layers start to be summed as classes: after 8 layers, after 12 orthocyclic
        // ones, after 24 orthocyclic ones on a thin former.
        ManyLayers{"20 turns per layer, 6 to 11 layers", WoundRequest({0.5, 0.46}, 40, 10), 101,
                   220, 3},
        ManyLayers{"orthocyclic on a thin former, 18 to 32 layers",
                   WoundRequest({0.5, 0.46}, 2, 5, 0, kOrtho), 170, 300, 4},
        ManyLayers{"a former three thousand wires wide, 10 to 40 layers",
                   WoundRequest({0.1, 0.09}, 300, 1, 0), 100, 400, 29},
        // Where an orthocyclic winding's kinds of row are pooled: from 24 full layers (18 when
        // every layer holds as many turns), rows of 6 turns and a former 8 layers deep; 5 turns,
        // or a shallower former, stay in classes.
        ManyLayers{"orthocyclic, 6 in every layer, 12 to 30 layers",
                   WoundRequest({0.5, 0.46}, 10, 3.3, 0, kOrtho), 70, 180, 2},
        ManyLayers{"orthocyclic, 6 and 5 per layer, 20 to 40 layers",
                   WoundRequest({0.5, 0.46}, 10, 3, 0, kOrtho), 110, 220, 3},
        ManyLayers{"orthocyclic, 5 and 4 per layer, 20 to 40 layers",
                   WoundRequest({0.5, 0.46}, 10, 2.5, 0, kOrtho), 90, 180, 3},
        ManyLayers{"orthocyclic on a former just 8 layers deep",
                   WoundRequest({0.5, 0.46}, 6.5, 10, 0, kOrtho), 400, 800, 17},
        ManyLayers{"orthocyclic on a former just under 8 layers deep",
                   WoundRequest({0.5, 0.46}, 6.4, 10, 0, kOrtho), 400, 800, 17},
        // 10 000 and 9999 turns per layer: from 751 full layers on, the pooled sum's edges are
        // left out.
        ManyLayers{"orthocyclic, ten thousand turns per layer, 748 to 753 layers",
                   WoundRequest({0.01, 0.009}, 40, 100, 0, kOrtho), 7'480'000, 7'530'000, 12'500},
        // Classes of about 48 layers, where their short sums change to the longer rule.
        ManyLayers{"45 to 52 layers of 10 turns", WoundRequest({0.5, 0.46}, 20, 5, 0), 441, 520, 7},
        ManyLayers{"orthocyclic, 92 to 100 layers of 10 and 9 turns",
                   WoundRequest({0.5, 0.46}, 20, 5, 0, kOrtho), 870, 950, 11}));

// The sum over every turn pair of two layers, by parts beyond a few turns of the peak, against
// the pairs added one by one: across the change from the plain sum, near the peak and far.
struct TwoLayers {
    const char* name;
    wound_detail::FilamentRow a, b;
    bool same;
};

void PrintTo(const TwoLayers& c, std::ostream* os) {
    *os << c.name;
}

class RowPairSum : public ::testing::TestWithParam<TwoLayers> {};

TEST_P(RowPairSum, AgreesWithEveryPairAddedUp) {
    const TwoLayers& c = GetParam();
    const double p = 1;
    long double plain = 0;
    for (std::int64_t i = 0; i < c.a.turns; ++i)
        for (std::int64_t j = 0; j < c.b.turns; ++j)
            if (!(c.same && i == j))
                plain += testing::TextbookMutual(c.a.radius, c.b.radius,
                                                 c.a.firstCentre - c.b.firstCentre +
                                                     static_cast<long double>(i - j) * p);
    EXPECT_NEAR(wound_detail::rowPairSum(c.a, c.b, p, c.same) / static_cast<double>(plain), 1,
                1e-7);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RowPairSum,
    ::testing::Values(
        TwoLayers{"a layer's own pairs, just summed by parts", {23, 0.5, 20}, {23, 0.5, 20}, true},
        TwoLayers{"a layer's own pairs, 200 turns", {200, 0.5, 20}, {200, 0.5, 20}, true},
        TwoLayers{"a layer's own pairs on a thin former", {300, 0.5, 1.5}, {300, 0.5, 1.5}, true},
        TwoLayers{"neighbouring layers", {120, 0.5, 20}, {120, 0.5, 21}, false},
        TwoLayers{
            "orthocyclic neighbours, one turn short", {120, 0.5, 20}, {119, 1, 20.866}, false},
        TwoLayers{"layers almost five pitches apart", {150, 0.5, 20}, {150, 0.5, 24.9}, false},
        TwoLayers{"a partly filled layer over a full one", {37, 0.5, 25}, {160, 0.5, 24}, false},
        TwoLayers{"layers far apart", {90, 0.5, 10}, {90, 0.5, 40}, false},
        TwoLayers{"orthocyclic layers five pitches apart, half a pitch shifted",
                  {120, 0.5, 20},
                  {119, 1, 25},
                  false},
        TwoLayers{"orthocyclic layers far apart, half a pitch shifted",
                  {90, 0.5, 10},
                  {89, 1, 40},
                  false},
        TwoLayers{
            "a partly filled layer far over a full one", {37, 0.5, 40}, {160, 0.5, 24}, false},
        TwoLayers{"a layer's own pairs just inside ten pitches of the axis",
                  {300, 0.5, 9.9},
                  {300, 0.5, 9.9},
                  true},
        TwoLayers{
            "a layer's own pairs ten pitches from the axis", {300, 0.5, 10}, {300, 0.5, 10}, true},
        TwoLayers{"a layer's own pairs three pitches from the axis",
                  {300, 0.5, 3},
                  {300, 0.5, 3},
                  true}));

// What the last turn adds: the turn-by-turn sum with it less the sum without it, for last turns
// alone in their layer, within a layer, at its end, on the shifted rows of an orthocyclic
// winding, on a thin former and over rows too long to add up term by term.
struct LastTurn {
    const char* name;
    WindingRequest winding;
};

void PrintTo(const LastTurn& c, std::ostream* os) {
    *os << c.name;
}

class TheLastTurnsShare : public ::testing::TestWithParam<LastTurn> {};

TEST_P(TheLastTurnsShare, IsWhatItAddsToTheTurnByTurnSum) {
    WindingRequest q = GetParam().winding;
    const PlacedWinding with = placed(q);
    --q.turns;
    const double added = testing::TurnByTurnInductance(with) -
                         (q.turns > 0 ? testing::TurnByTurnInductance(placed(q)) : 0);
    const wound_detail::LastTurnShare share(with);
    EXPECT_EQ(share.turns(), with.request.turns);
    EXPECT_NEAR(share.value() / added, 1, 1e-6);
}

// Walked along its layer a turn at a time, up to the layer's end and back to its start, the share
// is the one taken afresh for each count of turns.
TEST_P(TheLastTurnsShare, WalksItsLayerAsIfTakenAfresh) {
    WindingRequest q = GetParam().winding;
    wound_detail::LastTurnShare share(placed(q));
    const auto same = [&](const char* way) {
        q.turns = share.turns();
        const PlacedWinding w = placed(q);
        EXPECT_NEAR(share.value() / wound_detail::LastTurnShare(w).value(), 1, 1e-6)
            << way << " to " << q.turns << " turns";
    };
    std::int64_t steps = 0;
    for (; share.canGrow(); ++steps) {
        share.grow();
        same("up");
    }
    const PlacedWinding full = placed(q);
    const bool shifted = full.style == kOrtho && full.layers % 2 == 0;
    EXPECT_EQ(full.lastLayerTurns, shifted ? full.turnsPerOddLayer : full.turnsPerLayer)
        << "stops where its layer is full";
    for (; share.canShrink(); ++steps) {
        share.shrink();
        same("down");
    }
    EXPECT_EQ(placed(q).lastLayerTurns, 1) << "stops at its layer's first turn";
    EXPECT_GT(steps, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TheLastTurnsShare,
    ::testing::Values(
        LastTurn{"the only turn", WoundRequest({0.5, 0.46}, 20, 10, 1)},
        LastTurn{"within a single layer", WoundRequest({0.5, 0.46}, 20, 10, 7)},
        LastTurn{"alone in a new layer", WoundRequest({0.5, 0.46}, 20, 10, 61)},
        LastTurn{"at the end of the third layer", WoundRequest({0.5, 0.46}, 20, 10, 60)},
        LastTurn{"in an odd orthocyclic layer, one turn short",
                 WoundRequest({0.5, 0.46}, 20, 10, 57, kOrtho)},
        LastTurn{"in an even orthocyclic layer", WoundRequest({0.5, 0.46}, 20, 10.3, 95, kOrtho)},
        LastTurn{"on a former a wire wide", WoundRequest({0.5, 0.46}, 0.5, 6, 140)},
        LastTurn{"over rows of sixty turns", WoundRequest({0.25, 0.22}, 10, 15, 400)},
        LastTurn{"deep in an orthocyclic winding", WoundRequest({0.3, 0.27}, 5, 4, 520, kOrtho)}));

TEST(MaxwellMutual, MeetsTheTextbookFormula) {
    struct Pair {
        double a, b, z;
    };
    for (const Pair& c : {Pair{20, 20.5, 0}, Pair{20, 20, 0.5}, Pair{20, 25, 40}, Pair{1, 100, 3},
                          Pair{100, 1, -3}, Pair{5, 5, 1e-4}}) {
        const double textbook = static_cast<double>(testing::TextbookMutual(c.a, c.b, c.z));
        EXPECT_NEAR(wound_detail::maxwellMutual(c.a, c.b, c.z) / textbook, 1, 1e-10)
            << c.a << " " << c.b << " " << c.z;
    }
}

TEST(MaxwellMutual, HasNoneForCirclesInfinitelyFarApart) {
    EXPECT_EQ(wound_detail::maxwellMutual(1, 1, std::numeric_limits<double>::infinity()), 0);
    EXPECT_GT(wound_detail::maxwellMutual(1e200, 1e200, 1e200), 0);
}

TEST(MaxwellMutual, KeepsItsDigitsForFarCircles) {
    // Far apart, two circles are two dipoles: µ0 π a² b² / (2 z³) (1 − 3 (a² + b²) / (2 z²)).
    constexpr double kMu0 = 4e-4 * std::numbers::pi;
    for (const double z : {1e3, 1e5, 1e7}) {
        const double dipoles = kMu0 * std::numbers::pi / (2 * z * z * z) * (1 - 3.0 / (z * z));
        EXPECT_NEAR(wound_detail::maxwellMutual(1, 1, z) / dipoles, 1, 1e-10) << z;
    }
}

TEST(InductanceAsWound, ScalesWithTheWindingAtAnySize) {
    const WindingRequest startUp = WoundRequest({0.5, 0.46}, 40, 20, 194);
    const double L = *InductanceAsWound(placed(startUp));
    for (const double scale : {1e-300, 1e-6, 1e6, 1e250}) {
        const WindingRequest q =
            WoundRequest({0.5 * scale, 0.46 * scale}, 40 * scale, 20 * scale, 194);
        EXPECT_NEAR(*InductanceAsWound(placed(q)) / (L * scale), 1, 1e-12) << "scaled " << scale;
    }
}

TEST(InductanceAsWound, OfTurnsFarBeyondEachOtherIsTheirOwnInductance) {
    // A user's 1000 turns per layer spread over 10²⁰⁰ mm: no distance between two of them can be
    // squared in a double, and each is alone.
    const PlacedWinding w =
        placed(WoundRequest({1, 0.9}, 10, 1e200, 1000, kLayer, std::int64_t{1000}));
    const double own = 1000 * wound_detail::ringSelf(5.5, 0.45);
    EXPECT_NEAR(InductanceAsWound(w).value_or(0) / own, 1, 1e-12);
}

TEST(InductanceAsWound, IsFinitePositiveOrEmptyAtTheEdgesOfThePlacement) {
    for (const WindingRequest& q :
         {WoundRequest({1e-3, 1e-3}, 1970, 1, 10'000'000),  // a former a million wires wide
          WoundRequest({1e-3, 1e-300}, 1, 1e4, 10'000'000), // a hair of copper
          WoundRequest({1, 1e-320}, 1, 1, 10),              // copper below the normal doubles
          WoundRequest({1e300, 1e300}, 1e300, 1e300, 1000), // a value beyond a double
          WoundRequest({1, 1}, 1e-300, 1, 50),              // no former to speak of
          WoundRequest({0.5, 0.46}, 40, 20, 10'000'000, kOrtho)}) {
        const std::optional<double> L = InductanceAsWound(placed(q));
        if (L) {
            EXPECT_TRUE(std::isfinite(*L) && *L > 0) << q.wire.outer << " " << q.turns;
        }
    }
}

} // namespace
} // namespace cievka
