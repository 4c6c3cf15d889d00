// The designer: the optimum against trying every former of a small grid, against Brooks's
// proportions, each constraint binding and not; the resistance limit over a list of wires; the
// trim after measuring; and the answers to bad input.

#include "calc/designer.h"

#include "calc/internal/designer_p.h"
#include "calc/turns_search.h"

#include "tests/support/wound_sum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <variant>
#include <vector>

namespace cievka {
namespace {

constexpr auto kLayer = WindingStyle::LayerWound;
constexpr auto kOrtho = WindingStyle::Orthocyclic;
constexpr Wire kWire050{0.544, 0.5}; // IEC grade 1, 0.50 mm
constexpr Wire kWire025{0.281, 0.25};
constexpr Wire kWire020{0.226, 0.2};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

DesignRequest designFor(double Lw, Wire wire, WindingStyle style, DesignConstraints c = {}) {
    DesignRequest q;
    q.inductance = Lw;
    q.wire = wire;
    q.style = style;
    q.constraints = c;
    return q;
}

Design designed(const DesignRequest& q) {
    const DesignOutcome o = DesignCoil(q);
    if (const auto* no = std::get_if<NoDesign>(&o)) {
        ADD_FAILURE() << "no design, reason " << static_cast<int>(*no);
        return {};
    }
    return std::get<Design>(o);
}

double inductanceOf(WindingRequest q) {
    return *InductanceAsWound(std::get<PlacedWinding>(PlaceTurns(q)));
}

// Every former of the grid tried: each grid D and V within the limits (or the fixed values), the
// least turns that exceed Lw there, the least wire of all; ties go to the shorter, then the
// narrower former, as the designer breaks them.
std::optional<Design> everyFormer(const DesignRequest& q) {
    const auto& c = q.constraints;
    const double s = c.step;
    std::optional<Design> best;
    const auto each = [](std::optional<double> fixed, double limit, double s, auto&& f) {
        if (fixed)
            return f(*fixed);
        for (double k = 1; k * s <= limit + 1e-9; ++k)
            f(k * s);
    };
    each(c.innerDiameter, *c.largestOuterDiameter, s, [&](double D) {
        each(c.length, c.largestLength.value_or(0), s, [&](double V) {
            WindingRequest r;
            r.wire = q.wire;
            r.innerDiameter = D;
            r.length = V;
            r.style = q.style;
            const WoundTurnsSearch found = SearchWoundTurns(q.inductance, r);
            const auto* d = std::get_if<WoundDesign>(&found);
            if (!d ||
                (c.largestOuterDiameter && d->winding.outerDiameter > *c.largestOuterDiameter))
                return;
            const Design here{d->winding, WireOf(d->winding), d->inductance};
            const auto key = [](const Design& x) {
                return std::tuple(x.wire.length, x.winding.request.length,
                                  x.winding.request.innerDiameter);
            };
            if (!best || key(here) < key(*best))
                best = here;
        });
    });
    return best;
}

struct Grid {
    const char* name;
    DesignRequest request;
};

void PrintTo(const Grid& g, std::ostream* os) {
    *os << g.name;
}

// Constraints with one or two members set, such as limits(kFixedV, 12).
using Member = std::optional<double> DesignConstraints::*;
constexpr Member kFixedD = &DesignConstraints::innerDiameter;
constexpr Member kFixedV = &DesignConstraints::length;
constexpr Member kMaxOuter = &DesignConstraints::largestOuterDiameter;
constexpr Member kMaxV = &DesignConstraints::largestLength;

DesignConstraints limits(Member a, double x) {
    DesignConstraints c;
    c.*a = x;
    return c;
}

DesignConstraints limits(Member a, double x, Member b, double y) {
    DesignConstraints c = limits(a, x);
    c.*b = y;
    return c;
}

DesignConstraints onStep(double step) {
    DesignConstraints c;
    c.step = step;
    return c;
}

DesignConstraints within(double outer, double length, double step = kDefaultFormerStep) {
    DesignConstraints c;
    c.largestOuterDiameter = outer;
    c.largestLength = length;
    c.step = step;
    return c;
}

class DesigningOnASmallGrid : public ::testing::TestWithParam<Grid> {};

TEST_P(DesigningOnASmallGrid, FindsWhatTryingEveryFormerFinds) {
    const DesignRequest& q = GetParam().request;
    const std::optional<Design> expected = everyFormer(q);
    ASSERT_TRUE(expected) << "the case has a design";
    const Design d = designed(q);
    EXPECT_EQ(d.wire.length, expected->wire.length);
    EXPECT_EQ(d.winding.request.innerDiameter, expected->winding.request.innerDiameter);
    EXPECT_EQ(d.winding.request.length, expected->winding.request.length);
    EXPECT_EQ(d.winding.request.turns, expected->winding.request.turns);
    EXPECT_GT(d.inductance, q.inductance);
    EXPECT_EQ(d.inductance, inductanceOf(d.winding.request));
    EXPECT_EQ(d.wire.resistance, WireOf(d.winding).resistance);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesigningOnASmallGrid,
    ::testing::Values(
        Grid{"a 10 µH choke of 0.50 mm wire, layer-wound",
             designFor(10, kWire050, kLayer, within(20, 8))},
        Grid{"a 10 µH choke of 0.50 mm wire, orthocyclic",
             designFor(10, kWire050, kOrtho, within(20, 8))},
        Grid{"a 3 µH choke on a 1 mm grid", designFor(3, kWire025, kLayer, within(14, 6, 1.0))},
        Grid{"a 3 µH orthocyclic choke on a 1 mm grid",
             designFor(3, kWire025, kOrtho, within(14, 6, 1.0))},
        Grid{"a choke squeezed into a short former",
             designFor(20, kWire050, kLayer, within(30, 2))},
        Grid{"a choke squeezed into a narrow outline",
             designFor(20, kWire050, kOrtho, within(13, 10))},
        Grid{"a single turn is enough", designFor(0.05, kWire050, kLayer, within(30, 4))},
        // Deep windings, where the bounds settle whole layer counts, and beyond a dozen layers,
        // where the evaluation sums classes of layers.
        Grid{"a 100 µH choke of 0.20 mm wire in many layers",
             designFor(100, kWire020, kLayer, within(14, 6))},
        Grid{"a 300 µH choke of 0.20 mm wire in fourteen layers",
             designFor(300, kWire020, kLayer, within(16, 5))},
        Grid{"a 100 µH orthocyclic choke in many layers",
             designFor(100, kWire020, kOrtho, within(14, 6))},
        Grid{"a deep choke squeezed into a narrow outline",
             designFor(100, kWire020, kOrtho, within(9, 6))},
        // Long formers, where the current sheets' bound settles blocks of turn counts.
        Grid{"a choke on a long former of fixed length",
             designFor(30, kWire025, kLayer, limits(kFixedV, 40, kMaxOuter, 16))},
        Grid{"an orthocyclic choke on long formers",
             designFor(20, kWire025, kOrtho, within(12, 30, 1.0))},
        // Thin tubes, where the optimum lies among long classes of few layers and the classes
        // beside it are skipped by their bound.
        Grid{"a choke in a thin tube", designFor(1, kWire025, kLayer, within(2.5, 30))},
        Grid{"an orthocyclic choke in a thin tube",
             designFor(2, kWire025, kOrtho, within(2.5, 30))}));

// One wire's search spread over threads: each prunes with the best wire the others have found so
// far, and the design must be the one a single thread finds, to the last bit and the tie-break.
class DesigningOnThreads : public ::testing::TestWithParam<std::tuple<Grid, unsigned>> {
protected:
    static DesignOutcome onThreads(const DesignRequest& q, unsigned threads) {
        return design_detail::designCoil(q, nullptr, threads);
    }
};

TEST_P(DesigningOnThreads, FindsTheDesignOfOneThread) {
    const auto& [grid, threads] = GetParam();
    const DesignOutcome one = onThreads(grid.request, 1);
    // Several times: the threads meet differently each time.
    for (int run = 0; run < 3; ++run) {
        const DesignOutcome got = onThreads(grid.request, threads);
        ASSERT_EQ(got.index(), one.index()) << "run " << run;
        if (const auto* no = std::get_if<NoDesign>(&one)) {
            EXPECT_EQ(std::get<NoDesign>(got), *no) << "run " << run;
            continue;
        }
        const Design& d = std::get<Design>(got);
        const Design& e = std::get<Design>(one);
        EXPECT_EQ(d.winding.request.innerDiameter, e.winding.request.innerDiameter)
            << "run " << run;
        EXPECT_EQ(d.winding.request.length, e.winding.request.length) << "run " << run;
        EXPECT_EQ(d.winding.request.turns, e.winding.request.turns) << "run " << run;
        EXPECT_EQ(d.wire.length, e.wire.length) << "run " << run;
        EXPECT_EQ(d.inductance, e.inductance) << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesigningOnThreads,
    ::testing::Combine(
        ::testing::Values(
            Grid{"a 100 µH choke of 0.50 mm wire, free", designFor(100, kWire050, kLayer)},
            Grid{"a 30 µH orthocyclic choke of 0.25 mm wire, free",
                 designFor(30, kWire025, kOrtho)},
            Grid{"a choke squeezed into a narrow outline",
                 designFor(60, kWire025, kOrtho, limits(kMaxOuter, 16))},
            Grid{"a choke on a short former", designFor(60, kWire025, kLayer, limits(kMaxV, 4))},
            Grid{"a choke on the user's former",
                 designFor(60, kWire025, kLayer, limits(kFixedD, 12))},
            Grid{"a choke on a former of fixed length",
                 designFor(60, kWire025, kOrtho, limits(kFixedV, 15))},
            Grid{"a tiny choke on a 1 mm grid", designFor(0.5, kWire050, kLayer, onStep(1.0))},
            Grid{"a choke in one layer, the only one the outline leaves room for",
                 designFor(3, kWire050, kOrtho, limits(kFixedD, 10, kMaxOuter, 11.5))},
            Grid{"a choke that no former within the outline reaches",
                 designFor(1000, kWire050, kLayer, within(10, 5))}),
        ::testing::Values(2u, 3u, 16u)));

// The current sheets' bound settles turn counts without evaluating them: it must lie above the
// turn-by-turn sum for every kind of winding, and close enough to settle long ones.
struct Bounded {
    const char* name;
    WindingRequest winding;
    std::optional<double> within; // a long winding: the bound lies within this factor of the sum
};

void PrintTo(const Bounded& b, std::ostream* os) {
    *os << b.name;
}

class BoundingByCurrentSheets : public ::testing::TestWithParam<Bounded> {};

TEST_P(BoundingByCurrentSheets, LiesAboveTheSumOfEveryTurnPair) {
    const auto w = std::get<PlacedWinding>(PlaceTurns(GetParam().winding));
    const double sum = testing::TurnByTurnInductance(w);
    const double bound = design_detail::SheetsBound(w);
    EXPECT_GE(bound, sum);
    if (GetParam().within) {
        EXPECT_LE(bound, *GetParam().within * sum) << "too loose to settle a long winding";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoundingByCurrentSheets,
    ::testing::Values(
        Bounded{"a single layer", testing::WoundRequest(kWire050, 20, 30, 50), 1.15},
        Bounded{"a long single layer", testing::WoundRequest(kWire025, 10, 120, 400), 1.15},
        Bounded{"two layers, the second begun", testing::WoundRequest(kWire050, 20, 30, 60), 1.2},
        Bounded{"a long coil of three layers", testing::WoundRequest(kWire025, 8, 37, 380), 1.15},
        Bounded{"a deep coil with its last layer half full",
                testing::WoundRequest(kWire050, 20, 10, 190), std::nullopt},
        Bounded{"an orthocyclic coil, odd layers one turn short",
                testing::WoundRequest(kWire050, 20, 10.6, 150, kOrtho), std::nullopt},
        Bounded{"an orthocyclic coil, odd layers full",
                testing::WoundRequest(kWire050, 20, 10.9, 150, kOrtho), std::nullopt},
        Bounded{"a long orthocyclic coil", testing::WoundRequest(kWire025, 8, 37, 500, kOrtho),
                1.2},
        Bounded{"one turn per layer", testing::WoundRequest(kWire050, 20, 0.6, 12), std::nullopt},
        Bounded{"a single turn", testing::WoundRequest(kWire050, 20, 5, 1), std::nullopt},
        Bounded{"the user's turns spread over the layer",
                testing::WoundRequest(kWire050, 20, 30, 100, kLayer, 20), std::nullopt}));

// The same turns on a narrower former keep at most 1 − δ/2R of their sum, R the outermost
// turns' radius: the designer settles turn counts by it. The deep windings on thin formers are
// where a smaller radius in place of the outermost would claim too much.
struct Narrowed {
    const char* name;
    WindingRequest wide;
    double narrower; // D, mm
};

void PrintTo(const Narrowed& n, std::ostream* os) {
    *os << n.name;
}

class NarrowingTheFormer : public ::testing::TestWithParam<Narrowed> {};

TEST_P(NarrowingTheFormer, KeepsNoMoreThanItsShareOfTheSum) {
    const Narrowed& c = GetParam();
    const auto wide = std::get<PlacedWinding>(PlaceTurns(c.wide));
    WindingRequest q = c.wide;
    q.innerDiameter = c.narrower;
    const auto narrow = std::get<PlacedWinding>(PlaceTurns(q));
    EXPECT_LE(testing::TurnByTurnInductance(narrow),
              design_detail::NarrowedFormerShare(wide, c.narrower) *
                  testing::TurnByTurnInductance(wide));
}

INSTANTIATE_TEST_SUITE_P(
    Table, NarrowingTheFormer,
    ::testing::Values(
        Narrowed{"one turn", testing::WoundRequest(kWire050, 20, 5, 1), 19.5},
        Narrowed{"a long single layer", testing::WoundRequest(kWire025, 10, 60, 200), 9},
        Narrowed{"a Brooks section by one step", testing::WoundRequest(kWire050, 12, 6, 60), 11.5},
        Narrowed{"a Brooks section to half its former",
                 testing::WoundRequest(kWire050, 12, 6, 60, kOrtho), 6},
        Narrowed{"a deep winding on a thin former", testing::WoundRequest(kWire050, 2, 4, 150), 1},
        Narrowed{"a deep orthocyclic winding to no former at all",
                 testing::WoundRequest(kWire050, 3, 4, 150, kOrtho), 0.05}));

// On a former between two others the same turns sum to no more than the chord of their sums on
// those two: L is convex in D, and the designer settles turn counts by that chord.
struct Between {
    const char* name;
    WindingRequest wide;
    double middle, narrow; // D, mm
};

void PrintTo(const Between& b, std::ostream* os) {
    *os << b.name;
}

class FormerBetweenTwo : public ::testing::TestWithParam<Between> {};

TEST_P(FormerBetweenTwo, HoldsNoMoreThanTheChord) {
    const Between& c = GetParam();
    const auto placed = [&](double D) {
        WindingRequest q = c.wide;
        q.innerDiameter = D;
        return std::get<PlacedWinding>(PlaceTurns(q));
    };
    const auto on = [&](double D) { return testing::TurnByTurnInductance(placed(D)); };
    const double t = (c.middle - c.narrow) / (c.wide.innerDiameter - c.narrow);
    EXPECT_LE(on(c.middle), (1 - t) * on(c.narrow) + t * on(c.wide.innerDiameter));
    // The current sheets' bound, a sum of terms each convex in a common shift of their radii, is
    // convex too: the search takes its full layers on a former between two from their chord.
    const auto sheets = [&](double D) { return design_detail::SheetsBound(placed(D)); };
    EXPECT_LE(sheets(c.middle), (1 - t) * sheets(c.narrow) + t * sheets(c.wide.innerDiameter))
        << "the current sheets' bound";
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormerBetweenTwo,
    ::testing::Values(Between{"two turns", testing::WoundRequest(kWire050, 20, 5, 2), 19.5, 0.5},
                      Between{"a long single layer", testing::WoundRequest(kWire025, 20, 60, 200),
                              12, 2},
                      Between{"a Brooks section", testing::WoundRequest(kWire050, 12, 6, 60), 9, 6},
                      Between{"an orthocyclic section by one step",
                              testing::WoundRequest(kWire050, 30, 10, 120, kOrtho), 29.5, 29},
                      Between{"a deep winding from no former at all",
                              testing::WoundRequest(kWire050, 4, 4, 150), 1, 0.05}));

// Why the chord holds: M of two rings shifted outward together is convex in the shift where
// h(v) = 2v(2 + v)φ'' + (6 + 4v)φ' > 0, φ(v) = Q(1 + v)/√v, Q the Legendre function Q_½ and
// v = ((a − b)² + z²)/2ab. Checked over every v two rings of a winding can have, and beyond.
long double legendreQHalf(long double v) {
    const long double m = 2 / (2 + v); // the rings' k²
    // (1 − m/2)K − E, by its series where the closed form would cancel.
    long double g = 0;
    if (m > 0.3L) {
        const long double k = std::sqrt(m);
        g = (1 - m / 2) * std::comp_ellint_1(k) - std::comp_ellint_2(k);
    } else {
        long double a = 1, power = 1; // the series' ((2n)!/(4ⁿ n!²))², and mⁿ
        for (int n = 1; power > 1e-40L; ++n) {
            const long double before = a;
            a *= (2.0L * n - 1) * (2.0L * n - 1) / (4.0L * n * n);
            power *= m;
            g += (a - before / 2 - a / (1 - 2.0L * n)) * power;
        }
        g *= std::numbers::pi_v<long double> / 2;
    }
    return 2 / std::sqrt(m) * g;
}

TEST(ShiftingTwoRingsOutward, RaisesTheirMutualInductanceConvexly) {
    const auto phi = [](long double v) { return legendreQHalf(v) / std::sqrt(v); };
    for (long double e = -12; e <= 12; e += 0.01L) {
        const long double v = std::pow(10.0L, e), dv = 1e-3L * v;
        const long double d1 = (phi(v + dv) - phi(v - dv)) / (2 * dv);
        const long double d2 = (phi(v + dv) - 2 * phi(v) + phi(v - dv)) / (dv * dv);
        ASSERT_LT(d1, 0) << "v = " << static_cast<double>(v);
        ASSERT_GT(2 * v * (2 + v) * d2 + (6 + 4 * v) * d1, 0) << "v = " << static_cast<double>(v);
    }
}

// A whole class of turns per layer is skipped when no winding of it within the best wire so far
// can reach the wanted L: the bound must lie above the turn-by-turn sum of every such winding,
// however its wire is spent (deep or long, narrow or wide), and within an outer limit that binds.
struct ClassMember {
    const char* name;
    WindingRequest winding;
    // A long winding: the bound with the winding's own wire and former lies within this factor of
    // the sum, close enough to skip the long classes.
    std::optional<double> within;
    // The same, refined layer by layer, on any former.
    std::optional<double> refinedWithin = std::nullopt;
};

void PrintTo(const ClassMember& c, std::ostream* os) {
    *os << c.name;
}

class BoundingAClass : public ::testing::TestWithParam<ClassMember> {};

TEST_P(BoundingAClass, LiesAboveEveryWindingOfTheClassWithAsMuchWire) {
    const auto w = std::get<PlacedWinding>(PlaceTurns(GetParam().winding));
    ASSERT_GT(w.layers, 1) << "a winding of the class has two layers or more";
    const double sum = testing::TurnByTurnInductance(w);
    const double wire = WireOf(w).length;
    const double D = w.request.innerDiameter;
    // The class on the narrowest former allowed: one turn into its second layer.
    WindingRequest first = w.request;
    first.innerDiameter = kDefaultFormerStep;
    first.turns = w.turnsPerLayer + 1;
    const auto two = std::get<PlacedWinding>(PlaceTurns(first));
    ASSERT_EQ(two.turnsPerLayer, w.turnsPerLayer);

    EXPECT_GE(design_detail::ClassBound(two, wire, kDefaultFormerStep, kLargestFormer, {}), sum)
        << "any former";
    EXPECT_GE(design_detail::ClassBound(two, wire, D, D, {}), sum) << "the winding's own former";
    EXPECT_GE(
        design_detail::ClassBound(two, wire, kDefaultFormerStep, kLargestFormer, w.outerDiameter),
        sum)
        << "an outer limit that the winding just meets";
    if (GetParam().within) {
        EXPECT_LE(design_detail::ClassBound(two, wire, D, D, w.outerDiameter),
                  *GetParam().within * sum)
            << "too loose to skip a class";
    }
    // Asked whether the class reaches the winding's own sum, the bound refined layer by layer,
    // over ranges of the last layer's turns, never says no.
    const double justBelow = sum * (1 - 1e-9);
    EXPECT_GT(
        design_detail::ClassBound(two, wire, kDefaultFormerStep, kLargestFormer, {}, justBelow),
        justBelow)
        << "any former, refined";
    EXPECT_GT(design_detail::ClassBound(two, wire, D, D, w.outerDiameter, justBelow), justBelow)
        << "the winding's own former and outer limit, refined";
    if (GetParam().refinedWithin) {
        const double enough = *GetParam().refinedWithin * sum;
        EXPECT_LE(
            design_detail::ClassBound(two, wire, kDefaultFormerStep, kLargestFormer, {}, enough),
            enough)
            << "refined, too loose to skip a long class";
    }
    // Less wire than the winding's can still be enough for a winding of fewer turns.
    EXPECT_GT(design_detail::ClassBound(two, wire * 0.999, kDefaultFormerStep, kLargestFormer, {}),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoundingAClass,
    ::testing::Values(
        ClassMember{"two long layers", testing::WoundRequest(kWire025, 8, 37, 200), 3, 1.5},
        ClassMember{"a long coil of three layers", testing::WoundRequest(kWire025, 8, 37, 380), 3,
                    1.5},
        ClassMember{"a deep coil, its last layer begun",
                    testing::WoundRequest(kWire050, 20, 10, 190), std::nullopt},
        ClassMember{"a coil as deep as it is long", testing::WoundRequest(kWire050, 10, 5, 90),
                    std::nullopt},
        ClassMember{"an orthocyclic coil, odd layers one turn short",
                    testing::WoundRequest(kWire050, 20, 10.6, 150, kOrtho), std::nullopt},
        ClassMember{"an orthocyclic coil, odd layers full",
                    testing::WoundRequest(kWire050, 20, 10.9, 150, kOrtho), std::nullopt},
        ClassMember{"a long orthocyclic coil", testing::WoundRequest(kWire025, 8, 37, 500, kOrtho),
                    3, 1.5},
        ClassMember{"one turn per layer", testing::WoundRequest(kWire050, 20, 0.6, 12),
                    std::nullopt},
        ClassMember{"two turns into the second layer of a wide former",
                    testing::WoundRequest(kWire050, 60, 5, 11), std::nullopt}));

struct Brooks {
    const char* name;
    DesignRequest request;
};

void PrintTo(const Brooks& b, std::ostream* os) {
    *os << b.name;
}

class DesigningAgainstBrooks : public ::testing::TestWithParam<Brooks> {};

TEST_P(DesigningAgainstBrooks, TakesNoMoreWireThanBrooksCoil) {
    const DesignRequest& q = GetParam().request;
    const std::optional<Design> brooks = design_detail::BrooksCoil(q);
    ASSERT_TRUE(brooks);
    EXPECT_LE(brooks->winding.depth, brooks->winding.request.length) << "a square section";
    EXPECT_EQ(brooks->winding.request.innerDiameter, 2 * brooks->winding.request.length);
    const Design d = designed(q);
    EXPECT_LE(d.wire.length, brooks->wire.length);
    EXPECT_LE(d.wire.resistance, brooks->wire.resistance);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesigningAgainstBrooks,
    ::testing::Values(Brooks{"1 µH of 0.20 mm wire", designFor(1, {0.226, 0.2}, kLayer)},
                      Brooks{"10 µH of 0.50 mm wire", designFor(10, kWire050, kLayer)},
                      Brooks{"10 µH of 0.50 mm wire, orthocyclic", designFor(10, kWire050, kOrtho)},
                      Brooks{"30 µH of 0.25 mm wire on a 1 mm grid",
                             designFor(30, kWire025, kLayer, onStep(1.0))}));

// One constraint at a time, against the free optimum of a 10 µH choke of 0.50 mm wire.
class DesigningWithAConstraint : public ::testing::Test {
protected:
    static void SetUpTestSuite() { free_ = designed(designFor(10, kWire050, kLayer)); }
    static Design with(DesignConstraints c) { return designed(designFor(10, kWire050, kLayer, c)); }
    static void expectFree(const Design& d) {
        EXPECT_EQ(d.winding.request.innerDiameter, free_.winding.request.innerDiameter);
        EXPECT_EQ(d.winding.request.length, free_.winding.request.length);
        EXPECT_EQ(d.winding.request.turns, free_.winding.request.turns);
        EXPECT_EQ(d.wire.length, free_.wire.length);
    }
    static Design free_;
};
Design DesigningWithAConstraint::free_;

TEST_F(DesigningWithAConstraint, ThatTheOptimumMeetsLeavesItAlone) {
    const PlacedWinding& w = free_.winding;
    expectFree(with(limits(kFixedD, w.request.innerDiameter)));
    expectFree(with(limits(kFixedV, w.request.length)));
    expectFree(with(limits(kMaxOuter, w.outerDiameter)));
    expectFree(with(limits(kMaxV, w.request.length)));
}

TEST_F(DesigningWithAConstraint, ThatBindsIsKeptAndCostsWire) {
    const PlacedWinding& w = free_.winding;
    const double Lw = 10;

    const Design fixedD = with(limits(kFixedD, 20.3));
    EXPECT_EQ(fixedD.winding.request.innerDiameter, 20.3) << "the user's former, off the grid";
    const Design fixedV = with(limits(kFixedV, 12));
    EXPECT_EQ(fixedV.winding.request.length, 12);
    const Design narrow = with(limits(kMaxOuter, w.outerDiameter - 1));
    EXPECT_LE(narrow.winding.outerDiameter, w.outerDiameter - 1);
    const Design shortV = with(limits(kMaxV, w.request.length - 1));
    EXPECT_LE(shortV.winding.request.length, w.request.length - 1);

    for (const Design* d : {&fixedD, &fixedV, &narrow, &shortV}) {
        EXPECT_GT(d->wire.length, free_.wire.length);
        EXPECT_GT(d->inductance, Lw);
    }
    // A fixed former: the fewest turns that reach Lw on it.
    WindingRequest r = fixedD.winding.request;
    r.turns -= 1;
    EXPECT_LE(inductanceOf(r), Lw) << "one turn fewer on the user's former";
}

TEST_F(DesigningWithAConstraint, ThatNothingCanMeetSaysSo) {
    EXPECT_EQ(std::get<NoDesign>(
                  DesignCoil(designFor(1e4, kWire050, kLayer, limits(kFixedD, 5, kMaxOuter, 8)))),
              NoDesign::NoFormerReaches);
    EXPECT_EQ(std::get<NoDesign>(DesignCoil(designFor(10, kWire050, kLayer, limits(kMaxV, 0.5)))),
              NoDesign::WireTooThick);
}

struct BadDesign {
    const char* name;
    DesignRequest request;
    NoDesign expected;
};

void PrintTo(const BadDesign& b, std::ostream* os) {
    *os << b.name;
}

class DesigningFromBadInput : public ::testing::TestWithParam<BadDesign> {};

TEST_P(DesigningFromBadInput, SaysWhichInput) {
    const DesignOutcome o = DesignCoil(GetParam().request);
    ASSERT_TRUE(std::holds_alternative<NoDesign>(o));
    EXPECT_EQ(std::get<NoDesign>(o), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesigningFromBadInput,
    ::testing::Values(
        BadDesign{"no inductance", designFor(0, kWire050, kLayer), NoDesign::InvalidInductance},
        BadDesign{"an inductance that is not a number", designFor(kNaN, kWire050, kLayer),
                  NoDesign::InvalidInductance},
        BadDesign{"an infinite inductance", designFor(kInf, kWire050, kLayer),
                  NoDesign::InvalidInductance},
        BadDesign{"copper thicker than the wire", designFor(10, {0.5, 0.6}, kLayer),
                  NoDesign::InvalidWire},
        BadDesign{"a wire of no thickness", designFor(10, {0, 0}, kLayer), NoDesign::InvalidWire},
        BadDesign{"a step of zero", designFor(10, kWire050, kLayer, onStep(0)),
                  NoDesign::InvalidStep},
        BadDesign{"a step below a micrometre", designFor(10, kWire050, kLayer, onStep(1e-4)),
                  NoDesign::InvalidStep},
        BadDesign{"a negative former", designFor(10, kWire050, kLayer, limits(kFixedD, -3)),
                  NoDesign::InvalidInnerDiameter},
        BadDesign{"a length that is not a number",
                  designFor(10, kWire050, kLayer, limits(kFixedV, kNaN)), NoDesign::InvalidLength},
        BadDesign{"an outer limit of zero", designFor(10, kWire050, kLayer, limits(kMaxOuter, 0)),
                  NoDesign::InvalidOuterDiameterLimit},
        BadDesign{"an infinite length limit", designFor(10, kWire050, kLayer, limits(kMaxV, kInf)),
                  NoDesign::InvalidLengthLimit},
        BadDesign{"a former wider than its outer limit",
                  designFor(10, kWire050, kLayer, limits(kFixedD, 30, kMaxOuter, 20)),
                  NoDesign::ConflictingConstraints},
        BadDesign{"a length beyond its limit",
                  designFor(10, kWire050, kLayer, limits(kFixedV, 30, kMaxV, 20)),
                  NoDesign::ConflictingConstraints},
        BadDesign{"a fixed length thinner than the wire",
                  designFor(10, kWire050, kLayer, limits(kFixedV, 0.3)), NoDesign::WireTooThick},
        BadDesign{"more turns than the bound on a tiny former",
                  designFor(1e20, kWire050, kLayer, limits(kFixedD, 1, kFixedV, 1)),
                  NoDesign::BeyondTurnBound}));

// The limit over a list of small wires, on a small outline so that each design is quick.
class DesigningOverWires : public ::testing::Test {
protected:
    static WireListRequest listFor(std::optional<double> limit) {
        WireListRequest q;
        q.inductance = 10;
        q.largestResistance = limit;
        q.wires = {{0.226, 0.2}, kWire025, {0.334, 0.3}};
        q.constraints = within(24, 12);
        return q;
    }
    static WireList listed(std::optional<double> limit) {
        const WireListOutcome o = DesignOverWires(listFor(limit));
        EXPECT_TRUE(std::holds_alternative<WireList>(o));
        return std::holds_alternative<WireList>(o) ? std::get<WireList>(o) : WireList{};
    }
    static double resistance(const WireDesign& row) {
        return std::get<Design>(row.outcome).wire.resistance;
    }
    static double mass(const WireDesign& row) { return std::get<Design>(row.outcome).wire.mass; }
};

TEST_F(DesigningOverWires, NamesTheLightestThatMeetsTheLimit) {
    const WireList all = listed(std::nullopt);
    ASSERT_EQ(all.rows.size(), 3u);
    // Thicker wire, less resistance: a limit between the thinnest and the others.
    const double limit = (resistance(all.rows[0]) + resistance(all.rows[1])) / 2;
    const WireList some = listed(limit);
    EXPECT_FALSE(some.rows[0].meetsLimit) << "the 0.20 mm wire is over the limit";
    EXPECT_TRUE(some.rows[1].meetsLimit);
    EXPECT_TRUE(some.rows[2].meetsLimit);
    ASSERT_TRUE(some.lightest);
    EXPECT_EQ(*some.lightest, mass(some.rows[1]) < mass(some.rows[2]) ? 1u : 2u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(resistance(some.rows[i]), resistance(all.rows[i])) << "the same designs";
}

TEST_F(DesigningOverWires, MetByAllOrByNone) {
    const WireList all = listed(std::nullopt);
    ASSERT_TRUE(all.lightest) << "without a limit every design meets it";
    for (const WireDesign& row : all.rows) {
        EXPECT_TRUE(row.meetsLimit);
        EXPECT_LE(mass(all.rows[*all.lightest]), mass(row));
    }
    const WireList generous = listed(1e3);
    EXPECT_EQ(generous.lightest, all.lightest);
    const WireList none = listed(1e-6);
    EXPECT_FALSE(none.lightest) << "a limit no wire meets is an answer";
    for (const WireDesign& row : none.rows)
        EXPECT_FALSE(row.meetsLimit);
}

TEST_F(DesigningOverWires, ReportsProgressAndStopsWhenTold) {
    std::vector<std::size_t> seen;
    const WireListOutcome o =
        DesignOverWires(listFor(std::nullopt), [&](std::size_t done, std::size_t total) {
            EXPECT_EQ(total, 3u);
            seen.push_back(done);
            return done < 2;
        });
    const WireList& list = std::get<WireList>(o);
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
    EXPECT_TRUE(list.stopped);
    EXPECT_EQ(list.rows.size(), 2u);
}

TEST_F(DesigningOverWires, KeepsAWireThatCannotBeWound) {
    WireListRequest q = listFor(std::nullopt);
    q.wires.push_back({20, 19}); // thicker than the largest length
    const WireList list = std::get<WireList>(DesignOverWires(q));
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_EQ(std::get<NoDesign>(list.rows[3].outcome), NoDesign::WireTooThick);
    EXPECT_FALSE(list.rows[3].meetsLimit);
}

TEST_F(DesigningOverWires, RejectsABadLimitOrNoWires) {
    for (const double limit : {0.0, -1.0, kNaN, kInf})
        EXPECT_EQ(std::get<NoWireList>(DesignOverWires(listFor(limit))),
                  NoWireList::InvalidResistanceLimit)
            << "limit " << limit;
    WireListRequest empty = listFor(std::nullopt);
    empty.wires.clear();
    EXPECT_EQ(std::get<NoWireList>(DesignOverWires(empty)), NoWireList::NoWires);
}

// The list spread over threads: the same rows, lightest and progress as one wire after another.
// Wires of neighbouring sizes, one that cannot be wound among them, and a limit that some meet.
class DesigningOverWiresOnThreads : public ::testing::TestWithParam<unsigned> {
protected:
    static WireListRequest neighbours() {
        WireListRequest q;
        q.inductance = 30;
        q.largestResistance = 0.7;
        q.wires = {{0.226, 0.2}, {0.252, 0.224}, kWire025, {20, 19}, {0.312, 0.28}, {0.334, 0.3}};
        q.constraints = within(26, 12);
        return q;
    }
    static WireList listed(unsigned threads, const DesignProgress& progress = {}) {
        const WireListOutcome o = design_detail::designOverWires(neighbours(), progress, threads);
        EXPECT_TRUE(std::holds_alternative<WireList>(o));
        return std::holds_alternative<WireList>(o) ? std::get<WireList>(o) : WireList{};
    }
    static void expectSameRows(const WireList& got, const WireList& one, std::size_t rows) {
        ASSERT_EQ(got.rows.size(), rows);
        for (std::size_t i = 0; i < rows; ++i) {
            const WireDesign& a = got.rows[i];
            const WireDesign& b = one.rows[i];
            EXPECT_EQ(a.wire.outer, b.wire.outer) << "row " << i << " in the request's order";
            EXPECT_EQ(a.meetsLimit, b.meetsLimit) << "row " << i;
            ASSERT_EQ(a.outcome.index(), b.outcome.index()) << "row " << i;
            if (const auto* d = std::get_if<Design>(&a.outcome)) {
                const Design& e = std::get<Design>(b.outcome);
                EXPECT_EQ(d->winding.request.innerDiameter, e.winding.request.innerDiameter);
                EXPECT_EQ(d->winding.request.length, e.winding.request.length);
                EXPECT_EQ(d->winding.request.turns, e.winding.request.turns);
                EXPECT_EQ(d->wire.length, e.wire.length) << "row " << i;
                EXPECT_EQ(d->inductance, e.inductance) << "row " << i;
            } else {
                EXPECT_EQ(std::get<NoDesign>(a.outcome), std::get<NoDesign>(b.outcome));
            }
        }
    }
    static const WireList& oneByOne() {
        static const WireList list = listed(1);
        return list;
    }
};

TEST_P(DesigningOverWiresOnThreads, GivesTheRowsOfOneWireAfterAnother) {
    const WireList& one = oneByOne();
    ASSERT_EQ(one.rows.size(), 6u);
    EXPECT_EQ(std::get<NoDesign>(one.rows[3].outcome), NoDesign::WireTooThick);
    ASSERT_TRUE(one.lightest);
    EXPECT_FALSE(one.rows[0].meetsLimit) << "the thinnest wire is over the limit";

    const WireList got = listed(GetParam());
    expectSameRows(got, one, one.rows.size());
    EXPECT_EQ(got.lightest, one.lightest);
    EXPECT_FALSE(got.stopped);
}

TEST_P(DesigningOverWiresOnThreads, ReportsEachWireInOrderOnTheCallersThread) {
    const std::thread::id caller = std::this_thread::get_id();
    for (const std::size_t stopAt : {std::size_t{1}, std::size_t{4}, std::size_t{6}}) {
        std::vector<std::size_t> seen;
        const WireList got = listed(GetParam(), [&](std::size_t done, std::size_t total) {
            EXPECT_EQ(std::this_thread::get_id(), caller) << "wire " << done;
            EXPECT_EQ(total, 6u);
            seen.push_back(done);
            return done < stopAt;
        });
        std::vector<std::size_t> expected(stopAt);
        std::iota(expected.begin(), expected.end(), std::size_t{1});
        EXPECT_EQ(seen, expected) << "stopped after wire " << stopAt;
        EXPECT_EQ(got.stopped, stopAt < 6) << "stopped after wire " << stopAt;
        expectSameRows(got, oneByOne(), stopAt);
        const auto lightestSoFar = [&]() -> std::optional<std::size_t> {
            WireList prefix;
            prefix.rows.assign(oneByOne().rows.begin(), oneByOne().rows.begin() + stopAt);
            std::optional<std::size_t> best;
            for (std::size_t i = 0; i < stopAt; ++i)
                if (prefix.rows[i].meetsLimit &&
                    (!best || std::get<Design>(prefix.rows[i].outcome).wire.mass <
                                  std::get<Design>(prefix.rows[*best].outcome).wire.mass))
                    best = i;
            return best;
        };
        EXPECT_EQ(got.lightest, lightestSoFar()) << "stopped after wire " << stopAt;
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, DesigningOverWiresOnThreads, ::testing::Values(2u, 3u, 16u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return std::to_string(info.param) + "_threads";
                         });

// Trim of the start-up coil: 194 turns of 0.50 mm wire on D 40, V 20 (layer-wound).
class TrimmingTheStartUpCoil : public ::testing::Test {
protected:
    static WindingRequest wound() { return testing::WoundRequest({0.5, 0.46}, 40, 20, 194); }
    static double at(std::int64_t N) {
        WindingRequest q = wound();
        q.turns = N;
        return inductanceOf(q);
    }
    static Trim trimmed(double wanted, double measured) {
        const TrimOutcome o = TrimTurns({wanted, measured, wound()});
        EXPECT_TRUE(std::holds_alternative<Trim>(o));
        return std::holds_alternative<Trim>(o) ? std::get<Trim>(o) : Trim{};
    }
};

TEST_F(TrimmingTheStartUpCoil, IsExactWhenTheModelIs) {
    // The meter reads the model's value: the turns are those the model needs.
    for (const std::int64_t N : {150, 170, 193}) {
        const Trim t = trimmed((at(N - 1) + at(N)) / 2, at(194));
        EXPECT_EQ(t.winding.request.turns, N);
        EXPECT_EQ(t.change, N - 194);
        EXPECT_NEAR(t.expectedInductance, at(N), 1e-9 * at(N));
        EXPECT_DOUBLE_EQ(t.ratio, 1);
        EXPECT_TRUE(t.plausible);
        EXPECT_EQ(t.wire.resistance, WireOf(t.winding).resistance);
    }
}

TEST_F(TrimmingTheStartUpCoil, KeepsTheTurnsOfACoilThatReadsTheWantedValue) {
    // Whatever the model says: the meter reads what was wanted, so nothing is to change.
    for (const double reading : {20.0, 999.99, 1000.0, 1608.28, at(194), 2.5e5}) {
        const Trim t = trimmed(reading, reading);
        EXPECT_EQ(t.change, 0) << "reading " << reading;
        EXPECT_EQ(t.expectedInductance, reading) << "reading " << reading;
    }
}

TEST_F(TrimmingTheStartUpCoil, LandsAtOrAboveTheWantedValueWhereverItLies) {
    // Wanted values a rounding away from each turn's expected L: the first turn count that
    // reaches the wanted value, never one short of it or one beyond.
    const double measured = 1.07 * at(194);
    for (const std::int64_t N : {120, 177, 193, 194, 195, 230}) {
        const double reached = at(N) / at(194) * measured;
        for (const double wanted :
             {reached, std::nextafter(reached, 0.0), std::nextafter(reached, 1e300)}) {
            const Trim t = trimmed(wanted, measured);
            EXPECT_GE(t.expectedInductance, wanted) << N << " turns";
            const std::int64_t first = wanted <= reached ? N : N + 1;
            EXPECT_EQ(t.winding.request.turns, first) << N << " turns, wanted " << wanted;
        }
    }
}

TEST_F(TrimmingTheStartUpCoil, AddsTurnsWhenTheCoilReadsLow) {
    const double model = at(194);
    const Trim t = trimmed(model, 0.9 * model);
    EXPECT_GT(t.change, 0);
    EXPECT_GT(t.expectedInductance, model);
    WindingRequest fewer = wound();
    fewer.turns = t.winding.request.turns - 1;
    EXPECT_LE(inductanceOf(fewer) * 0.9, model) << "one turn fewer falls short";
    EXPECT_GT(t.wire.resistance, WireOf(std::get<PlacedWinding>(PlaceTurns(wound()))).resistance);
}

TEST_F(TrimmingTheStartUpCoil, WarnsWhenTheMeterAndTheModelDisagree) {
    const double model = at(194);
    const struct {
        double ratio;
        bool plausible;
    } cases[] = {{0.79, false}, {0.8, true}, {1.25, true}, {1.26, false}};
    for (const auto& c : cases)
        EXPECT_EQ(trimmed(1000, c.ratio * model).plausible, c.plausible) << "ratio " << c.ratio;
}

TEST_F(TrimmingTheStartUpCoil, SaysWhichInputIsWrong) {
    EXPECT_EQ(std::get<NoTrim>(TrimTurns({kNaN, 1000, wound()})), NoTrim::InvalidWanted);
    EXPECT_EQ(std::get<NoTrim>(TrimTurns({-1, 1000, wound()})), NoTrim::InvalidWanted);
    EXPECT_EQ(std::get<NoTrim>(TrimTurns({1000, 0, wound()})), NoTrim::InvalidMeasured);
    EXPECT_EQ(std::get<NoTrim>(TrimTurns({1000, kInf, wound()})), NoTrim::InvalidMeasured);
    WindingRequest none = wound();
    none.turns = 0;
    EXPECT_EQ(std::get<NoTrim>(TrimTurns({1000, 1000, none})), NoTrim::InvalidWinding);
    EXPECT_EQ(std::get<NoTrim>(TrimTurns({1e20, 1000, wound()})), NoTrim::BeyondTurnBound);
}

} // namespace
} // namespace cievka
