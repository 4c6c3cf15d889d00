// The field inductance against published values, against Wheeler's formula, and against a much
// finer version of its own quadrature over the whole design range.

#include "calc/field_inductance.h"
#include "calc/internal/field_inductance_p.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace cievka {
namespace {

struct Reference {
    double D, V, t, N, L;
    const char* source;
};

class PublishedValue : public ::testing::TestWithParam<Reference> {};

TEST_P(PublishedValue, IsMetWithinTheStatedAccuracy) {
    const Reference& r = GetParam();
    const auto L = FieldInductance({r.D, r.V, r.t}, r.N);
    ASSERT_TRUE(L.has_value());
    EXPECT_EQ(L->relativeAccuracy, 1e-5);
    // The Brooks constant 0.025491 is given to five digits, that is to ±2e-5; every other value
    // to 1e-5 or better.
    const double tolerance = std::string(r.source) == "Brooks" ? 2e-5 : 1e-5;
    EXPECT_NEAR(L->microhenries / r.L, 1, tolerance) << r.source;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PublishedValue,
    ::testing::Values(
        // Lyle, Phil. Trans. R. Soc. A 213 (1914): current sheets, L / (µ0 a N²).
        Reference{2000, 2000, 0, 1, 1.35889, "Lyle 1.08137"},
        Reference{2000, 1000, 0, 1, 2.07463, "Lyle"}, Reference{2000, 500, 0, 1, 2.885335, "Lyle"},
        // Brooks & Turner 1912, Grover ch. 13: 0.025491 c N² µH, c in cm.
        Reference{40, 20, 20, 100, 509.82, "Brooks"},
        // Filament integration and the Bessel–Struve integral, agreeing to 2e-7.
        Reference{97.5, 10, 2.5, 100, 1865.061, "two methods"},
        Reference{14, 4, 26, 300, 2878.718, "two methods"},
        Reference{42, 20, 18, 400, 8438.599, "two methods"},
        Reference{10, 10, 10, 200, 506.6013, "two methods"}));

// Wheeler 1928, inches: 0.8 a² N² / (6a + 9b + 10c), a the mean radius.
double wheeler(double D, double V, double t, double N) {
    const double a = (D + t) / 2 / 25.4;
    const double b = V / 25.4;
    const double c = t / 25.4;
    return 0.8 * a * a * N * N / (6 * a + 9 * b + 10 * c);
}

TEST(FieldInductance, AgreesLooselyWithWheeler) {
    struct Coil {
        double D, V, t, N, tolerance;
    };
    // Near equal denominator terms within about 1 %, at the extremes up to about 9 %.
    for (const Coil& c :
         {Coil{40, 20, 3.0, 194, 0.03}, Coil{40, 30, 9.0, 239, 0.02}, Coil{40, 20, 20, 100, 0.02},
          Coil{100, 10, 30, 500, 0.09}, Coil{20, 100, 2, 300, 0.09}}) {
        const auto L = FieldInductance({c.D, c.V, c.t}, c.N);
        ASSERT_TRUE(L.has_value());
        EXPECT_NEAR(L->microhenries / wheeler(c.D, c.V, c.t, c.N), 1, c.tolerance)
            << c.D << " " << c.V << " " << c.t;
    }
}

TEST(FieldInductance, StartUpCoilAndCrossoverChoke) {
    EXPECT_NEAR(FieldInductance({40, 20, 3.0}, 194)->microhenries, 1601.1, 0.1);
    EXPECT_NEAR(FieldInductance({40, 30, 9.0}, 239)->microhenries, 2138.9, 0.1);
}

// Sheets integrated over the depth with a rule far finer than the design one: 30 points per
// stretch, stretches a quarter of the length long at the diagonal, each twice the last.
const field_detail::Quadrature kFine{30, 30, 0.25, 2};

TEST(FieldInductance, DesignRuleMatchesAFinerRuleOverTheDesignRange) {
    double worst = 0;
    std::string where;
    for (int i = 0; i <= 30; ++i) {
        const double aspect = 0.01 * std::pow(50 / 0.01, i / 30.0);
        for (const double depth :
             {0.0, 1e-6, 1e-3, 0.02, 0.1, 0.3, 0.6, 1.0, 1.4, 1.8, 1.95, 1.99, 1.999}) {
            const double a = 1 - depth / 2;
            const double l = 2 * aspect;
            const double design =
                field_detail::shapeFactor(a, depth, l, field_detail::kDesignQuadrature);
            const double fine = field_detail::shapeFactor(a, depth, l, kFine);
            const double error = std::abs(design / fine - 1);
            if (error > worst) {
                worst = error;
                where = std::to_string(aspect) + " " + std::to_string(depth);
            }
        }
    }
    // A fifth of the stated 1e-5, so that the finer rule's own error cannot hide a fault.
    EXPECT_LT(worst, 2e-6) << where;
}

TEST(FieldInductance, BeyondTheDesignRangeKeepsItsStatedAccuracy) {
    for (const double aspect : {1e-5, 1e-4, 1e-3, 0.005, 60.0, 1e3, 1e5, 1e6}) {
        for (const double depth : {0.0, 1e-3, 0.5, 1.5, 1.99}) {
            const double D = 2 - depth;
            const double V = 2 * aspect;
            const auto L = FieldInductance({D, V, depth}, 1);
            ASSERT_TRUE(L.has_value()) << aspect << " " << depth;
            EXPECT_EQ(L->relativeAccuracy, 1e-4);
            const double fine =
                4e-4 * M_PI * field_detail::shapeFactor(1 - depth / 2, depth, V, kFine);
            EXPECT_NEAR(L->microhenries / fine, 1, 1e-4) << aspect << " " << depth;
        }
    }
}

TEST(FieldInductance, ThinRingsFollowMaxwellsFormulaBeyondTheQuadrature) {
    // Just beyond the quadrature's reach the ring formula takes over; the fine rule still
    // reaches there.
    for (const double depth : {0.0, 1e-4, 1e-3}) {
        const double V = 1.99e-5 * 2;
        const auto ring = FieldInductance({2 - depth, V, depth}, 1);
        ASSERT_TRUE(ring.has_value());
        const double fine = 4e-4 * M_PI * field_detail::shapeFactor(1 - depth / 2, depth, V, kFine);
        EXPECT_NEAR(ring->microhenries / fine, 1, ring->relativeAccuracy) << depth;
    }
}

TEST(FieldInductance, LongCoilsApproachTheInfiniteSolenoid) {
    // µ0 π a² N² / l for a sheet, less 8a / (3πl) of it at the ends.
    const double a = 1, l = 1e8;
    const auto L = FieldInductance({2 * a, l, 0}, 1);
    ASSERT_TRUE(L.has_value());
    const double infinite = 4e-4 * M_PI * M_PI * a * a / l;
    EXPECT_NEAR(L->microhenries / infinite, 1 - 8 * a / (3 * M_PI * l), 1e-9);
}

TEST(FieldInductance, ScalesAsNSquaredAndIsMonotoneInN) {
    const WindingShape shape{40, 20, 3.0};
    const double one = FieldInductance(shape, 1)->microhenries;
    double previous = 0;
    for (double N = 1; N < 1e7; N = std::floor(N * 1.7) + 1) {
        const double L = FieldInductance(shape, N)->microhenries;
        EXPECT_GT(L, previous);
        EXPECT_NEAR(L / (one * N * N), 1, 1e-15);
        previous = L;
    }
}

TEST(FieldInductance, AWindingFarThinnerThanItsLengthIsASheet) {
    for (const WindingShape& s : {WindingShape{40, 20, 1e-300}, WindingShape{1, 5.5e9, 2.4e-159},
                                  WindingShape{40, 20, 1e-12}}) {
        const auto thin = FieldInductance(s, 1e4);
        const auto sheet = FieldInductance({s.innerDiameter + s.depth, s.length, 0}, 1e4);
        ASSERT_TRUE(thin && sheet) << s.length << " " << s.depth;
        EXPECT_NEAR(thin->microhenries / sheet->microhenries, 1, 1e-9);
    }
}

TEST(FieldInductance, ArbitraryInputsGiveAFiniteValueOrNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Not a winding: nothing.
    for (const WindingShape& s :
         {WindingShape{0, 20, 3}, WindingShape{40, 0, 3}, WindingShape{40, 20, -1},
          WindingShape{-40, 20, 3}, WindingShape{nan, 20, 3}, WindingShape{40, inf, 3},
          WindingShape{40, 20, nan}})
        EXPECT_FALSE(FieldInductance(s, 100).has_value());
    EXPECT_FALSE(FieldInductance({40, 20, 3}, 0).has_value());
    EXPECT_FALSE(FieldInductance({40, 20, 3}, inf).has_value());
    // Beyond the doubles: nothing.
    EXPECT_FALSE(FieldInductance({1e300, 1e300, 1e300}, 1e300).has_value());

    // Every combination of extreme dimensions: finite and positive, or nothing.
    std::mt19937_64 random(9);
    const double scales[] = {1e-300, 1e-100, 1e-8, 1e-3, 1, 40, 1e5, 1e100, 1e300};
    for (double D : scales)
        for (double V : scales)
            for (double t : {0.0, 1e-300, 1e-6, 1.0, 3e4, 1e300})
                for (double N : {1.0, 194.0, 1e7, 1e150}) {
                    const auto L = FieldInductance({D, V, t}, N);
                    if (L) {
                        EXPECT_TRUE(std::isfinite(L->microhenries) && L->microhenries >= 0)
                            << D << " " << V << " " << t << " " << N;
                        EXPECT_GE(L->relativeAccuracy, 1e-5);
                    }
                }
}

TEST(Cel, GivesTheStandardCompleteIntegrals) {
    for (const double k : {1e-4, 0.1, 0.5, 0.9, 0.999, 0.999999}) {
        const double kc = std::sqrt(1 - k * k);
        EXPECT_NEAR(field_detail::cel(kc, 1, 1, 1) / std::comp_ellint_1(k), 1, 1e-14) << k;
        EXPECT_NEAR(field_detail::cel(kc, 1, 1, kc * kc) / std::comp_ellint_2(k), 1, 1e-13) << k;
        for (const double nu : {0.0, 0.3, 0.9, 0.999999})
            EXPECT_NEAR(field_detail::cel(kc, 1 - nu, 1, 1) / std::comp_ellint_3(k, nu), 1, 1e-13)
                << k << " " << nu;
    }
}

} // namespace
} // namespace cievka
