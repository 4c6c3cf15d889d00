// The fast search must return exactly what counting N = 1, 2, 3 … returns: the same N and
// geometry, the same stop, or the same fault.

#include "calc/turns_search.h"

#include "calc/internal/turns_search_p.h"
#include "tests/support/turn_count.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace cievka {
namespace {

// Counting every N is slow, so the count goes this far; beyond it only agreement up to here
// is checked.
constexpr std::int64_t kCountLimit = 20000;

std::string hex(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

std::string describe(const CoilGeometry& g) {
    return std::to_string(g.layers) + " t=" + hex(g.t) + " D'=" + hex(g.outerDiameter) +
           " Ds=" + hex(g.Ds) + " cell " + std::to_string(g.row) + "," + std::to_string(g.col) +
           " k=" + std::to_string(g.k.value_or(0)) + " L=" + hex(g.L.value_or(-1));
}

template <class Search> std::string outcome(Search search) {
    try {
        const TurnsSearch s = search();
        if (const auto* found = std::get_if<FoundTurns>(&s))
            return "N=" + std::to_string(found->N) + " " + describe(found->geometry);
        return std::get<NoTurns>(s) == NoTurns::OutsideTable ? "outside the table" : "bound";
    } catch (const CalcFault& fault) {
        return fault.what();
    }
}

// Compares the search with the count for one input; returns the search's N when found.
void expectSameAsCount(double Lw, double fi, double V, double D) {
    SCOPED_TRACE("Lw=" + hex(Lw) + " fi=" + hex(fi) + " V=" + hex(V) + " D=" + hex(D));
    const std::string fast = outcome([&] { return SearchTurns(Lw, fi, V, D); });
    const std::string counted = outcome(
        [&] { return testing::countTurnsAs<Extended>(Lw, fi, V, D, nullptr, kCountLimit); });
    if (counted != "bound") {
        EXPECT_EQ(fast, counted);
        return;
    }
    // The count ran past its limit: the search must end beyond it too.
    const TurnsSearch s = SearchTurns(Lw, fi, V, D);
    if (const auto* found = std::get_if<FoundTurns>(&s)) {
        EXPECT_GT(found->N, kCountLimit) << fast;
    }
}

struct Example {
    double Lw, fi, V, D;
};

TEST(SearchMatchesCount, OnTheWorkedExamples) {
    for (const Example& e :
         {Example{1000, 0.5, 20, 40}, Example{1000, 0.51, 20, 40}, Example{1008.6448, 0.5, 20, 40},
          Example{0, 0.5, 20, 40}, Example{-3, 0.5, 20, 40}, Example{0.026, 0.5, 20, 40},
          Example{10.4, 0.5, 20, 40}, Example{5000, 0.5, 20, 40}, Example{244, 0.5, 20, 40},
          Example{260, 0.3, 20, 40}, Example{1000, 0.5, 40, 40}, Example{1000, 0.5, 20, -40},
          Example{1000, 0.5, 20, -0.5}, Example{1e300, 0.5, 20, 1e300}})
        expectSameAsCount(e.Lw, e.fi, e.V, e.D);
}

class RandomInputs : public ::testing::Test {
protected:
    std::mt19937_64 random_{1214};
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    // A short decimal as typed, read as the nearest double.
    double decimal(double low, double high, int decimals) {
        const double scale = std::pow(10.0, decimals);
        return std::nearbyint(uniform(low, high) * scale) / scale;
    }
    bool coin(int oneIn) { return random_() % static_cast<unsigned>(oneIn) == 0; }
    double anySign(double v) { return coin(3) ? -v : v; }
    double anyMagnitude() {
        return anySign(std::ldexp(uniform(0.5, 1), static_cast<int>(random_() % 2000) - 1000));
    }
};

TEST_F(RandomInputs, RealisticCoils) {
    for (int i = 0; i < 1500; ++i) {
        const double fi = decimal(0.02, 2.0, 2), V = decimal(2, 200, 1), D = decimal(2, 200, 1);
        // Wanted values up to about the inductance of a few thousand turns.
        const double Lw = decimal(0, 30 * D * std::pow(uniform(1, 2000), 2) / 100000, 3);
        expectSameAsCount(Lw, fi, V, D);
    }
}

TEST_F(RandomInputs, NegativeHugeAndTinyValues) {
    for (int i = 0; i < 1500; ++i) {
        const double fi = coin(2) ? anyMagnitude() : anySign(decimal(0.01, 50, 2));
        const double V = coin(2) ? anyMagnitude() : anySign(decimal(0.01, 500, 2));
        const double D = coin(2) ? anyMagnitude() : anySign(decimal(0.01, 500, 2));
        const double Lw = coin(2) ? anyMagnitude() : anySign(decimal(0, 1e5, 3));
        expectSameAsCount(Lw, fi, V, D);
    }
}

TEST_F(RandomInputs, CoilsOnTableCellBorders) {
    // Wire diameters chosen so that some layer count puts t / Ds or V / Ds × 10 on a half.
    for (int i = 0; i < 1500; ++i) {
        const double D = decimal(5, 100, 1);
        const int layers = 1 + static_cast<int>(random_() % 12);
        const double half = static_cast<int>(random_() % 11) + 0.5;
        const double t = D * half / (20 - half); // 2t / (D + t) = half / 10
        double fi = t / layers;
        if (coin(2))
            fi = std::nearbyint(fi * 1000) / 1000; // as typed with three decimals
        const double Ds = (D + t) / 2;
        const double V =
            coin(2) ? Ds * (static_cast<int>(random_() % 15) + 0.5) / 10 : decimal(1, 1.5 * Ds, 1);
        const double Lw = decimal(0, 200 * D * std::pow(uniform(1, 500), 2) / 100000, 2);
        expectSameAsCount(Lw, fi, V, D);
    }
}

TEST_F(RandomInputs, ObservationsTheSearchReliesOnHold) {
    // Swept over every turn count of random positive coils: the table position moves one way,
    // and with one coefficient the inductance never falls as N grows.
    for (int i = 0; i < 60; ++i) {
        const double fi = decimal(0.01, 3, 2), V = decimal(1, 300, 1), D = decimal(1, 300, 1);
        SCOPED_TRACE("fi=" + hex(fi) + " V=" + hex(V) + " D=" + hex(D));
        CoilGeometry previous = EvaluateCoil(1, fi, V, D);
        for (int n = 2; n <= 3000 && previous.k; ++n) {
            const CoilGeometry g = EvaluateCoil(n, fi, V, D);
            ASSERT_LE(g.row, previous.row) << "N=" << n;
            ASSERT_GE(g.col, previous.col) << "N=" << n;
            if (g.layers == previous.layers) {
                ASSERT_EQ(describe(CoilGeometry{g.layers, g.t, g.outerDiameter, g.Ds, g.row, g.col,
                                                g.k, std::nullopt}),
                          describe(CoilGeometry{previous.layers, previous.t, previous.outerDiameter,
                                                previous.Ds, previous.row, previous.col, previous.k,
                                                std::nullopt}));
            }
            if (g.k && previous.k && *g.k == *previous.k) {
                ASSERT_GE(*g.L, *previous.L) << "N=" << n;
            }
            previous = g;
        }
    }
}

TEST(SearchCost, GrowsLogarithmicallyWithTheTurns) {
    // Thin wire on a wide former: the turns grow with the square root of the wanted value.
    for (double Lw : {1e3, 1e5, 1e7, 1e9, 1e11}) {
        SearchCost cost;
        const TurnsSearch s = searchTurnsAs<Extended>(Lw, 0.05, 200, 300, &cost);
        const std::int64_t N = std::get<FoundTurns>(s).N;
        EXPECT_LE(cost.evaluations, 30 * std::log2(static_cast<double>(N)) + 60)
            << "Lw=" << Lw << " N=" << N;
    }
    SearchCost cost;
    EXPECT_EQ(std::get<NoTurns>(searchTurnsAs<Extended>(1e15, 0.01, 700, 1000, &cost)),
              NoTurns::BoundReached);
    EXPECT_LE(cost.evaluations, 30 * std::log2(1e7) + 60);
}

TEST(SearchCost, EveryInputEndsWithoutCountingEveryTurn) {
    // Inputs that keep the coil inside the table for every turn count and never reach Lw.
    for (const Example& e :
         {Example{1e300, 51.3, 730.4, -9.01e39}, Example{117.8, 6445.7, 0.2, -3.2e216},
          Example{55195, 6970.7, 9.0, -3.07e149}, Example{1e15, 1e-22, 1e-37, 1}}) {
        SearchCost cost;
        try {
            searchTurnsAs<Extended>(e.Lw, e.fi, e.V, e.D, &cost);
        } catch (const CalcFault&) {
        }
        EXPECT_LE(cost.evaluations, 5000) << e.fi << " " << e.V << " " << e.D;
    }
}

TEST(SearchMatchesCount, AtTheBoundAndBeyondTheCountLimit) {
    // Compares the whole count once where it ends at the bound.
    EXPECT_EQ(outcome([] { return SearchTurns(1e15, 0.01, 700, 1000); }),
              outcome([] { return testing::CountTurns(1e15, 0.01, 700, 1000); }));
    // And where the answer lies far out.
    EXPECT_EQ(outcome([] { return SearchTurns(1e9, 0.05, 200, 300); }),
              outcome([] { return testing::CountTurns(1e9, 0.05, 200, 300); }));
}

struct SearchCase {
    std::string name;
    double Lw, fi, V, D;
    std::int64_t N;
    std::int64_t layers;
    double t, outerDiameter, Ds;
};

class Search : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Search, FindsTheFirstTurnCountAboveTheWantedInductance) {
    const SearchCase& c = GetParam();
    for (auto search : {&SearchTurns, &testing::CountTurns}) {
        const TurnsSearch result = search(c.Lw, c.fi, c.V, c.D);
        const auto* found = std::get_if<FoundTurns>(&result);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->N, c.N);
        EXPECT_EQ(found->geometry.layers, c.layers);
        EXPECT_DOUBLE_EQ(found->geometry.t, c.t);
        EXPECT_DOUBLE_EQ(found->geometry.outerDiameter, c.outerDiameter);
        EXPECT_DOUBLE_EQ(found->geometry.Ds, c.Ds);
        EXPECT_GT(*found->geometry.L, c.Lw);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Coils, Search,
    ::testing::Values(SearchCase{"initial_texts", 1000, 0.5, 20, 40, 194, 6, 3.0, 46.0, 21.5},
                      SearchCase{"wire_0_51", 1000, 0.51, 20, 40, 194, 6, 3.06, 46.12, 21.53},
                      // L(194) equals the wanted value, which is not above it.
                      SearchCase{"equal_to_L_194", 1008.6448, 0.5, 20, 40, 195, 6, 3.0, 46.0, 21.5},
                      SearchCase{"equal_to_L_20", 10.4, 0.5, 20, 40, 21, 2, 1.0, 42.0, 20.5},
                      SearchCase{"equal_to_L_1", 0.026, 0.5, 20, 40, 2, 1, 0.5, 41.0, 20.25},
                      SearchCase{"zero_wanted", 0, 0.5, 20, 40, 1, 1, 0.5, 41.0, 20.25},
                      SearchCase{"negative_wanted", -5, 0.5, 20, 40, 1, 1, 0.5, 41.0, 20.25},
                      SearchCase{"five_millihenries", 5000, 0.5, 20, 40, 469, 13, 6.5, 53.0,
                                 23.25}),
    [](const auto& info) { return info.param.name; });

TEST(Search, EqualToL194IsExactlyTheEvaluatedInductance) {
    // The case above relies on 1008.6448 being the stored L(194) itself.
    EXPECT_EQ(*EvaluateCoil(194, 0.5, 20, 40).L, 1008.6448);
}

TEST(Search, StopsWhereTheCoilLeavesTheTable) {
    // Every turn count of a 40 mm long coil on a 40 mm former is beyond the rows.
    EXPECT_EQ(std::get<NoTurns>(SearchTurns(1000, 0.5, 40, 40)), NoTurns::OutsideTable);
    // A negative inner diameter makes every inductance negative; the table ends the count.
    EXPECT_EQ(std::get<NoTurns>(SearchTurns(1000, 0.5, 20, -40)), NoTurns::OutsideTable);
}

TEST(Search, StopsAtTheTurnBound) {
    // Thin wire on a wide former stays inside the table, but needs more turns than allowed.
    EXPECT_EQ(std::get<NoTurns>(SearchTurns(1e15, 0.01, 700, 1000)), NoTurns::BoundReached);
}

} // namespace
} // namespace cievka
