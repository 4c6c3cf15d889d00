// The inductance as wound.
//
// L = Σ over turns of the ring's own inductance + Σ over ordered pairs of distinct turns of
// Maxwell's M. Turns come in layers: within a layer they stand one pitch p apart at one radius,
// so the pairs of two layers depend only on the difference s = i − j of their indices, and the
// number c(s) of pairs with that difference is a trapezoid in s (piecewise linear, kinks at the
// ends and where one layer's extent ends within the other's).
//
// Each pair of layers is summed in O(1) evaluations, exact to about 1e-8:
// - Near the turn itself (|s − s*| ≤ W, s* where the two filaments would meet axially) the terms
//   are added one by one: there M has its logarithmic peak. W = 5, or 10 for layers within ten
//   pitches of the axis, where M falls beyond the radius like a dipole's, 1/s³, whose
//   derivatives fall a hundred times slower than a logarithm's.
// - Beyond, f(s) = M(z = δ + s·p) is analytic with its nearest complex singularity at least W
//   away. With Φ a discrete double antiderivative, Φ(s+1) − 2Φ(s) + Φ(s−1) = f(s), summing by
//   parts twice turns Σ c(s) f(s) into Σ Δ²c(s) Φ(s), a handful of terms at the kinks of c and
//   the window's edges. Euler–Maclaurin gives Φ = F − f/12 + f''/240 − f⁽⁴⁾/6048 + … with F the
//   continuous double antiderivative of f, which is the closed form of two current sheets
//   (field_detail::sheetMutual, its part that depends on the distance; at kinks within a tenth
//   of the radii's difference of z = 0, as the shifted rows of far layers have them, F(z) − F(0)
//   by a two-point rule in z², right to 5e-11 of itself); f'' and f⁽⁴⁾ are taken
//   as differences of f, leaving a residual of a few 1e-4 · f⁽⁶⁾ per term. At a distance W + 1
//   = 6 from the peak, f⁽⁶⁾/f ≲ 120/6⁶, so each far term is right to 1e-6 of itself and the
//   layer pair to far better than that: the far terms decay, and the near ones are exact (the
//   tests hold a layer pair to 1e-7 of its pairs added up). Layers five pitches apart or more
//   have no peak within reach and need no window.
// So every layer pair costs a few dozen evaluations of Maxwell's formula at most, whatever its
// turn count: a single layer of ten million turns is as quick as one of fifty.
//
// Up to 8 layers (12 orthocyclic, 24 on a former narrower than eight steps of a class, where the
// three pairs of classes pay off later) every layer pair is summed so. Beyond, the full layers
// form classes (all of them, or the even and the odd ones of an orthocyclic winding) of equal
// rows whose radii step evenly, and a layer pair's sum G is an analytic function of the two radii
// away from where they meet. The sum over a class pair runs along the diagonals y = x + q of the
// layer indices:
// - each diagonal's sum over x is by Euler–Maclaurin about the midpoints: the integral over
//   [a − ½, b + ½] by Gauss–Legendre in the logarithm of the distance from G's nearest singular
//   point, less g'/24 and plus 7g'''/5760 at its ends, both read off the polynomial through the
//   integral's own nodes, so a sum costs no evaluations beyond its integral's; a sum of fewer
//   than 48 terms takes Gauss's rule for sums instead (exact for polynomials of degree 2k − 1 on
//   the points themselves), with as many nodes as the nearest singular point allows;
// - the diagonals within four pitches of the meeting radii, and the next ones up to six
//   diagonals from them, are summed one by one; beyond, the diagonal sums form one smooth family
//   in q (for real q the rule is the sum's smooth extension), summed over q by the same rule;
// - the partly filled last layer is summed against each class by the same rule, the turns' own
//   inductances likewise.
// Every integral is held to 1e-6: a short reach is one five-point panel that converges like
// 3.7^-10; in the logarithm of the distance the integrand is analytic in an ellipse that keeps
// clear of the singular points of M, which lie no higher above the real axis than the winding is
// long, and the rule takes as many points as that ellipse asks, up to thirty, beyond which the
// reach is halved. The end terms come from a polynomial that is right only to about the
// square root of that, but they are a small part of each sum, and the next Euler–Maclaurin term,
// 31g⁽⁵⁾/967680, is below 2e-7 of a logarithm's coefficient 5½ steps from it. So each
// approximated sum is right to a few 1e-6 of itself: a scan of 7000 windings of 6 to 150 layers
// (wire 0.1 to 1 mm, formers half a wire to a hundred wide, both styles) held 4e-6 against every
// layer pair summed, the worst on the thinnest formers, and deep windings of 10⁵ and 10⁷ turns
// agree with the same sums held to 1e-10 within 5e-8. All terms are positive, so L is too.
// The tests hold L to 1e-5 of the layer-pair sum densely across every change in how the layers
// are summed, in deep windings and in every style: ten times inside the 1e-4 promised.
//
// An orthocyclic winding of 24 full layers or more (18 where every layer holds as many turns;
// rows of six turns or more on a former eight layers deep or more) is summed over its layers
// k, l one radial step apart instead, with its two kinds of row pooled. The odd layers' row is
// the even layers' shifted by half a pitch, one turn short or not: at any radius the two
// together are one row of twice the turns at half the pitch, and the sum of two such pooled
// rows is U = Gee + Geo + Goe + Goo, the four kinds' layer-pair sums at once. The layers k and l
// contribute exactly ¼ (U + (−1)^k A + (−1)^l B + (−1)^(k+l) C), with A, B and C the kinds'
// differences (Gee + Geo − Goe − Goo, …) at their radii.
// - Layers within four pitches of each other (up to four layers apart when the turns touch) are
//   the classes' own diagonals, summed as above.
// - Beyond, U is one smooth family over every layer, as a layer-wound winding's is.
// - Along a diagonal A and B alternate, and Boole's summation, Σ_{k=0}^{m} (−1)^k f(k) =
//   ½ f(−½) + (−1)^m ½ f(m + ½) less f''/16 at both and so on, leaves them half a layer beyond
//   the first layer and the last. There they are either smooth along that edge of the winding,
//   summed by the same rule, or alternate again and leave two corners.
// - C alternates from diagonal to diagonal and leaves half of the sum along the first one
//   (a diagonal half a layer inside the band) and a corner.
// What Boole leaves out, f''/16 at half a layer from the ends, is below 1e-3 of the end terms:
// the nearest singular points lie at the axis, eight layers or more below the first, or at the
// band, 4½ layers away. The end terms are small parts of the sum: the kinds differ by one turn
// in n, so A and B come to a part in 2n of U and C to one in 4n²; an edge is one layer in K. So the
// edges are summed to 1e-6·nK (at most 1e-2) of themselves and C to 1e-6·n² (at most 1e-3). A
// scan of 7000 such windings (wire 0.1 to 1.5 mm, formers 13 to 500 wires wide, 19 to 145
// layers, turns per layer 6 to a few hundred) held the pooled sum within 3e-6 of every layer
// pair summed. In that scan the edges came to at most 1.05/(nK) of the sum; beyond nK = 7.5·10⁶
// that is below 2e-7 and they are left out (10⁷ turns of 0.5 mm wire on a 20 mm former move by
// 7e-8). A deep winding costs one family and the band instead of four families: 435 layer-pair
// sums for those 10⁷ turns, not 1038.
//
// The search needs L to rise with every turn added. Within a layer it does by construction: the
// full layers' sums do not change, and the last row's sums against them are a fixed rule (the
// nodes depend on the classes and the last row's radius only) applied to the added turn's
// mutual inductances, a smooth positive function of the radius, so the step in L is computed
// to about 1e-6 of itself. When a layer fills, the classes grow by a layer and their rules move,
// by an amount smooth in the layer count except where a rule's order changes; near the bound a
// turn adds about 2e-7 of L, and there, in deep windings, the error is a few parts in 10⁸. Where
// a pooled orthocyclic sum starts to leave its edges out, at nK = 7.5·10⁶ (n turns per layer),
// L moves once by their share, 1.05/(nK) = 1.4e-7 at most, while a turn there adds about 2/N
// of L, 2.7e-7 or more for the N ≤ 7.5·10⁶ turns. The tests check every turn across the changes
// in how the layers are summed and near the bound, on formers wide and a wire thin
// (tests/calc/wound_search_test.cpp).

#include "calc/as_wound.h"

#include "calc/internal/as_wound_p.h"
#include "calc/internal/elliptic_p.h"
#include "calc/internal/field_inductance_p.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

namespace cievka::wound_detail {

WoundCost& woundCost() {
    thread_local WoundCost cost;
    return cost;
}

namespace {

// Maxwell's M = µ0 √(ab) ((2/k − k) K − (2/k) E) of parameter m = k² = 4ab / r2², r2 the
// greatest distance of the circles, is µ0 · 2ab/r2 · m · H(m) with H = ((2 − m) K − 2 E)/m²,
// which tends to π/16 for far circles, so that they keep all their digits; its complement
// mc = r1²/r2², r1 the least distance, comes without cancellation. M = scale · H.
struct CirclePair {
    double z2, farthest, root, mc, scale;
};

CirclePair circlePair(double a, double b, double z) {
    const double sum = a + b;
    const double dr = a - b;
    const double z2 = z * z;
    const double farthest = sum * sum + z2;
    const double inverse = 1 / farthest;
    const double ab2 = 2 * a * b;
    const double m = 2 * ab2 * inverse;
    const double root = std::sqrt(farthest);
    return {z2, farthest, root, (dr * dr + z2) * inverse, kMu0 * ab2 * inverse * root * m};
}

} // namespace

double maxwellMutual(double a, double b, double z) {
    ++woundCost().mutuals;
    // M is of degree one in the lengths: circles farther apart than a double can square, or so
    // close that their squares underflow, are taken in another unit.
    // Circles infinitely far apart have none, and anything else infinite is no circle.
    if (const double reach = std::max(std::abs(z), a + b);
        !(reach < 1e150) || (reach < 1e-150 && reach > 0)) {
        if (std::isfinite(reach))
            return reach * maxwellMutual(a / reach, b / reach, z / reach);
        return std::isinf(z) && std::isfinite(a + b) ? 0 : std::numeric_limits<double>::quiet_NaN();
    }
    const CirclePair pair = circlePair(a, b, z);
    return pair.scale * elliptic_detail::maxwellShape(pair.mc);
}

double ringSelf(double r, double rho) {
    return kMu0 * r * (std::log(8 * r / rho) - 1.75);
}

namespace {

// The terms added one by one about the peak: far from the axis M is a logarithm there, whose
// sixth derivative falls as 120/s⁶; a ring within a few pitches of the axis is a dipole beyond
// its radius, 1/s³, whose derivatives fall a hundred times slower, and takes the wider window.
constexpr std::int64_t kWindow = 5;
constexpr std::int64_t kNearAxisWindow = 10;
constexpr double kNearAxisPitches = 10;
// Within this many pitches of the peak, Φ takes f⁽⁴⁾ into account.
constexpr double kCurvedPitches = 3 * kNearAxisWindow;
// Rows farther apart than this many pitches have their nearest complex singularity of f at
// least that far from every real s, so the sums by parts need no window; there f''/240 is less
// than 1/500 of f/12 and left out, and f/12 is itself below 1/(60n) of the pair's sum.
constexpr double kPeakPitches = 5;
// Near rows with fewer pair offsets than the window and this many more are simply added up, and
// so are far rows with fewer than kDirectFarOffsets: there that is cheaper than the sums by parts.
constexpr std::int64_t kDirectBeyondWindow = 24;
constexpr std::int64_t kDirectFarOffsets = 14;
constexpr double kApartRadii = 1e10;

// Values of M at axial distances that are whole multiples of half a pitch, each computed once:
// the turns of the rows in a winding stand at whole or half pitches from each other, and M
// depends only on the distance, not on its sign.
class HalfPitchValues {
public:
    HalfPitchValues(double ra, double rb, double delta, double p)
        : ra_(ra), rb_(rb), delta_(delta), p_(p) {
        const double halves = 2 * delta / p;
        offset_ = std::round(halves);
        whole_ = std::abs(halves - offset_) < 1e-9 && std::abs(offset_) < kSize;
    }

    double operator()(std::int64_t s) {
        if (whole_) {
            const double j = std::abs(2 * static_cast<double>(s) + offset_);
            if (j < kSize) {
                const auto i = static_cast<std::size_t>(j);
                if (!(known_[i / 64] >> (i % 64) & 1)) {
                    values_[i] = maxwellMutual(ra_, rb_, j * p_ / 2);
                    known_[i / 64] |= std::uint64_t{1} << (i % 64);
                }
                return values_[i];
            }
        }
        return maxwellMutual(ra_, rb_, delta_ + static_cast<double>(s) * p_);
    }

    // Whether f(s) is known without evaluating it, and making it so.
    bool known(std::int64_t s) const {
        const std::size_t i = index(s);
        return i < kSize && (known_[i / 64] >> (i % 64) & 1);
    }
    void remember(std::int64_t s, double value) {
        if (const std::size_t i = index(s); i < kSize) {
            values_[i] = value;
            known_[i / 64] |= std::uint64_t{1} << (i % 64);
        }
    }

    // The turn s of the one row abreast of the other's first, when f keeps a slot for it.
    std::optional<std::int64_t> abreast() const {
        if (!whole_ || static_cast<std::int64_t>(offset_) % 2 != 0)
            return std::nullopt;
        return static_cast<std::int64_t>(-offset_ / 2);
    }

private:
    static constexpr std::size_t kSize = 128;

    // The slot of f(s), or kSize when it has none.
    std::size_t index(std::int64_t s) const {
        if (!whole_)
            return kSize;
        const double j = std::abs(2 * static_cast<double>(s) + offset_);
        return j < kSize ? static_cast<std::size_t>(j) : kSize;
    }

    double ra_, rb_, delta_, p_;
    double offset_ = 0;
    bool whole_ = false;
    std::array<std::uint64_t, kSize / 64> known_{};
    std::array<double, kSize> values_;
};

} // namespace

namespace {

// sheetsAt from its integrals of the first two kinds at mc = ((a − b)² + z²)/A, A = (a + b)² + z².
double sheetsFrom(const elliptic_detail::SheetIntegrals& in, double mc, double a, double b,
                  double z2, double A, double rootA) {
    const double sum = a + b;
    const double diff = a - b;
    const double p = diff * diff / (sum * sum);
    double x = (2.0 / 3 * A * in.cos2 + (4.0 / 3 * z2 - 2.0 / 3 * diff * diff) * in.sin2) / rootA;
    if (p > 0)
        x -= 2 * z2 / rootA * p * field_detail::cel(std::sqrt(mc), p, 0, 1);
    return x;
}

} // namespace

// The double antiderivative in z of M over the axial distance, the closed form of two current
// sheets (field_detail::sheetMutual), is µ0·a·b·(X(z) − X(0)). Only X(z) depends on the distance:
// X(0), the same sheets at no length, is computed once per row pair, and not at all where the
// weights of a sum by parts add up to nothing, as they do over whole rows.
double sheetsAt(double a, double b, double z) {
    // (2 z²/√A) ∫ sin²θ/Δ + (2/3) √A ∫ (cos²θ − kc² sin²θ)/Δ − (2 z²/√A) p ∫ sin²θ/((cos²θ +
    // p sin²θ) Δ), kc² = ((a − b)² + z²)/A the parameter's complement, A = (a + b)² + z²; the
    // first two are cel(kc, 1, …), computed alike, the last, of the third kind, by Bulirsch.
    const double sum = a + b;
    const double diff = a - b;
    const double z2 = z * z;
    const double A = sum * sum + z2;
    const double mc = (diff * diff + z2) / A;
    return sheetsFrom(elliptic_detail::sheetIntegrals(mc), mc, a, b, z2, A, std::sqrt(A));
}

MutualAndSheets mutualAndSheetsAt(double a, double b, double z) {
    // Maxwell's formula takes its lengths in another unit out of a double's range; the two
    // apart then.
    if (const double reach = std::max(std::abs(z), a + b); !(reach < 1e150 && reach > 1e-150))
        return {maxwellMutual(a, b, z), sheetsAt(a, b, z)};
    ++woundCost().mutuals;
    const CirclePair pair = circlePair(a, b, z);
    const elliptic_detail::Shapes shapes = elliptic_detail::maxwellAndSheetShapes(pair.mc);
    return {pair.scale * shapes.maxwell,
            sheetsFrom(shapes.sheets, pair.mc, a, b, pair.z2, pair.farthest, pair.root)};
}

double sheetsOverShortDistance(double a, double b, double h) {
    // With τ = t², ∫₀^h (h − t) M dt = h² ∫₀¹ (1 − √τ)/(2√τ) M(h√τ) dτ, and M(h√τ) is analytic in
    // τ but for its singular point at τ = −((a − b)/h)², a hundred times farther than the interval
    // is long: two-point Gauss in τ for that weight (moments 1/((2k + 1)(2k + 2))) leaves 5e-11
    // of the integral at most (3e-12 away from the axis), and costs two evaluations of M.
    constexpr std::array<double, 2> kNodes{0.26222984265274796383, 0.75092514330444738455};
    constexpr std::array<double, 2> kWeights{0.40113369542012437321, 0.098866304579875626786};
    return h * h *
           (kWeights[0] * maxwellMutual(a, b, kNodes[0] * h) +
            kWeights[1] * maxwellMutual(a, b, kNodes[1] * h));
}

double sheetsAtNoLength(double a, double b) {
    const double sum = a + b;
    const double diff = a - b;
    const double p = diff * diff / (sum * sum);
    if (!(p > 0))
        return 2.0 / 3 * sum; // cel(kc, 1, 1, −kc²) tends to 1 as kc falls to 0
    // cel(√p, 1, 1, −p) = ∫ (cos²θ − p sin²θ)/Δ, whose terms cancel as p nears 1, the radii far
    // apart: there Bulirsch's single pass keeps the digits.
    if (p <= 0.5) {
        const elliptic_detail::SheetIntegrals in = elliptic_detail::sheetIntegrals(p);
        return 2.0 / 3 * sum * (in.cos2 - p * in.sin2);
    }
    return 2.0 / 3 * sum * field_detail::cel(std::sqrt(p), 1, 1, -p);
}

MutualAndSheets mutualAndSheetsAtNoLength(double a, double b) {
    // M at no distance has the sheets' parameter there, mc = ((a − b)/(a + b))²; where
    // sheetsAtNoLength takes Bulirsch's pass instead, or Maxwell's formula another unit, the two
    // apart.
    const double sum = a + b;
    const CirclePair pair = circlePair(a, b, 0);
    if (!(sum < 1e150 && sum > 1e-150) || !(pair.mc > 0 && pair.mc <= 0.5))
        return {maxwellMutual(a, b, 0), sheetsAtNoLength(a, b)};
    ++woundCost().mutuals;
    const elliptic_detail::Shapes shapes = elliptic_detail::maxwellAndSheetShapes(pair.mc);
    return {pair.scale * shapes.maxwell,
            2.0 / 3 * sum * (shapes.sheets.cos2 - pair.mc * shapes.sheets.sin2)};
}

double rowPairSum(const FilamentRow& a, const FilamentRow& b, double p, bool same) {
    ++woundCost().rowPairs;
    const std::int64_t na = a.turns;
    const std::int64_t nb = b.turns;
    const double delta = a.firstCentre - b.firstCentre;
    const double ra = a.radius;
    const double rb = b.radius;
    const std::int64_t smin = -(nb - 1);
    const std::int64_t smax = na - 1;
    const auto count = [&](std::int64_t s) -> double {
        const std::int64_t lo = std::max<std::int64_t>(0, s);
        const std::int64_t hi = std::min(na - 1, nb - 1 + s);
        return hi >= lo ? static_cast<double>(hi - lo + 1) : 0.0;
    };
    HalfPitchValues f(ra, rb, delta, p);
    const auto exact = [&](std::int64_t lo, std::int64_t hi) {
        double sum = 0;
        for (std::int64_t s = lo; s <= hi; ++s)
            if (!(same && s == 0))
                sum += count(s) * f(s);
        return sum;
    };
    // Turns more than 1e10 radii apart add less than (1e-10)³ of a turn's own inductance each:
    // of such rows only the pairs abreast count.
    if (p > kApartRadii * (ra + rb)) {
        const double abreast = std::round(-delta / p);
        return abreast >= static_cast<double>(smin) && abreast <= static_cast<double>(smax)
                   ? exact(static_cast<std::int64_t>(abreast), static_cast<std::int64_t>(abreast))
                   : 0.0;
    }
    const bool near = std::abs(ra - rb) < kPeakPitches * p;
    const std::int64_t window =
        std::min(ra, rb) >= kNearAxisPitches * p ? kWindow : kNearAxisWindow;
    const std::int64_t offsets = smax - smin + 1;
    if (offsets <= (near ? 2 * window + kDirectBeyondWindow : kDirectFarOffsets))
        return exact(smin, smax);

    // Rows whose pair counts are mirror images about the point where their turns would meet,
    // s* = −δ/p (rows abreast, and the shifted rows of an orthocyclic winding): there f and c
    // are even about s*, and so is Φ, which is then computed once per mirrored pair.
    const double twoStar = std::round(-2 * delta / p);
    const bool mirrored =
        std::abs(-2 * delta / p - twoStar) < 1e-9 && static_cast<double>(na - nb) == twoStar;
    // Φ less its part that does not depend on the distance, µ0·a·b·X(0)/p², which the sides
    // add once for the weight `sheets` of their points at a distance.
    struct Phi {
        double value;
        bool sheets;
    };
    // Left uninitialised: clearing it took a tenth of the time spent here.
    struct KnownPhi {
        std::int64_t s;
        Phi value;
    };
    std::array<KnownPhi, 8> known;
    std::size_t nknown = 0;
    const double scale = kMu0 * ra * rb / (p * p);
    const auto phi = [&](std::int64_t s) {
        if (mirrored)
            s = std::max(s, static_cast<std::int64_t>(twoStar) - s);
        for (std::size_t i = 0; i < nknown; ++i)
            if (known[i].s == s)
                return known[i].value;
        const double z = std::abs(delta + static_cast<double>(s) * p);
        if (!near && z != 0 && z * kShortDistance <= std::abs(ra - rb)) {
            // Kinks close beside the peak of far rows (half a pitch, in shifted rows): F(z) −
            // F(0) itself, which needs no sheets at no distance.
            Phi value{-f(s) / 12 + sheetsOverShortDistance(ra, rb, z) / (p * p), false};
            if (nknown < known.size())
                known[nknown++] = {s, value};
            return value;
        }
        double f0;
        double sheets = 0;
        if (z != 0) {
            ++woundCost().sheets;
            if (f.known(s)) {
                f0 = f(s);
                sheets = sheetsAt(ra, rb, z);
            } else {
                const MutualAndSheets both = mutualAndSheetsAt(ra, rb, z);
                f.remember(s, both.mutual);
                f0 = both.mutual;
                sheets = both.sheets;
            }
        } else {
            f0 = f(s);
        }
        Phi value{-f0 / 12 + scale * sheets, z != 0};
        if (near) {
            // Φ = F − f/12 + f''/240 − f⁽⁴⁾/6048 …; with δ²f = f'' + f⁽⁴⁾/12 + … that is
            // F − f/12 + δ²f/240 − 31/60480 δ⁴f, short by a multiple of f⁽⁶⁾. Far from the peak
            // the last term is below 1e-7 of f's scale and left out.
            const double f1 = f(s + 1), f_1 = f(s - 1);
            value.value += (f1 - 2 * f0 + f_1) / 240;
            if (std::abs(static_cast<double>(s) + delta / p) <= kCurvedPitches)
                value.value -= 31 * (f(s + 2) - 4 * (f1 + f_1) + 6 * f0 + f(s - 2)) / 60480;
        }
        if (nknown < known.size())
            known[nknown++] = {s, value};
        return value;
    };
    // The kinks of c: where Δ²c ≠ 0.
    const std::array<std::int64_t, 4> kinks{-nb, 0, na - nb, na};
    // The sheets at no distance, which the sides take, and M there, which the sums take where
    // turns stand abreast (rows of an even offset), from the same integrals when both are due.
    double noLength = std::numeric_limits<double>::quiet_NaN();
    const auto sheetsNoLength = [&] {
        if (std::isnan(noLength))
            noLength = sheetsAtNoLength(ra, rb);
        return noLength;
    };
    if (const std::optional<std::int64_t> abreast = f.abreast();
        !same && abreast && *abreast >= smin && *abreast <= smax && !f.known(*abreast)) {
        const MutualAndSheets both = mutualAndSheetsAtNoLength(ra, rb);
        f.remember(*abreast, both.mutual);
        noLength = both.sheets;
    }

    // Σ over s on one side of `edge` (s ≥ edge for dir 1, s ≤ edge for dir −1) of c(s) f(s).
    const auto side = [&](std::int64_t edge, std::int64_t dir) {
        const auto cut = [&](std::int64_t s) { return dir * (s - edge) >= 0 ? count(s) : 0.0; };
        const auto weight = [&](std::int64_t s) { return cut(s + 1) - 2 * cut(s) + cut(s - 1); };
        std::array<std::int64_t, 6> points{edge - dir, edge};
        std::size_t used = 2;
        for (const std::int64_t k : kinks)
            if (dir * (k - edge) >= 1 &&
                std::find(points.begin(), points.begin() + used, k) == points.begin() + used)
                points[used++] = k;
        double sum = 0;
        double sheets = 0;
        for (std::size_t i = 0; i < used; ++i)
            if (const double w = weight(points[i]); w != 0) {
                const Phi value = phi(points[i]);
                sum += w * value.value;
                if (value.sheets)
                    sheets += w;
            }
        return Phi{sheets == 0 ? sum : sum - sheets * scale * sheetsNoLength(), false};
    };

    if (!near) {
        // No peak within reach, every term far: Σ c f = Σ Δ²c(k) Φ(k) over the kinks of c, +1
        // where it starts to rise and where it ends, −1 where it levels off (0 or na − nb) and
        // where it starts to fall (the other); those two are one for rows of equal turns.
        const double inner = na == nb ? -2.0 : -1.0;
        const std::array<std::pair<std::int64_t, double>, 4> kinks{
            {{-nb, 1.0}, {0, inner}, {na - nb, na == nb ? 0.0 : -1.0}, {na, 1.0}}};
        double sum = 0;
        double sheets = 0;
        for (const auto& [k, w] : kinks) {
            if (w == 0)
                continue;
            const Phi value = phi(k);
            sum += w * value.value;
            if (value.sheets)
                sheets += w;
        }
        return sheets == 0 ? sum : sum - sheets * scale * sheetsNoLength();
    }

    // The window about s*, mirrored when the rows are; then so are its two sides.
    const double star =
        std::clamp(-delta / p, static_cast<double>(smin), static_cast<double>(smax));
    const std::int64_t lo = std::max(smin, static_cast<std::int64_t>(std::floor(star)) - window);
    const std::int64_t hi = std::min(smax, static_cast<std::int64_t>(std::ceil(star)) + window);
    double sum = exact(lo, hi);
    if (hi < smax)
        sum += (mirrored ? 2 : 1) * side(hi + 1, 1).value;
    if (lo > smin && !mirrored)
        sum += side(lo - 1, -1).value;
    return sum;
}

namespace {

FilamentRow rowOf(const PlacedWinding& w, std::int64_t k) {
    const Layer layer = LayerAt(w, k);
    return {layer.turns, layer.firstCentre, layer.radius};
}

// Layers of one kind (all full layers of a layer-wound winding, or the even or the odd full
// layers of an orthocyclic one): equal rows whose radii step evenly. A real index x stands for
// the row at the radius between.
struct LayerClass {
    std::int64_t count = 0;
    double radius0 = 0;
    double step = 0;
    std::int64_t turns = 0;
    double firstCentre = 0;

    double radius(double x) const { return radius0 + x * step; }
    FilamentRow row(double x) const { return {turns, firstCentre, radius(x)}; }
};

// Σ g(a), g(a + 1), …, g(b) of a function analytic away from the real point `singular`, which
// lies below a or above b. With whole bounds (b − a whole), terms within kDirectReach of the
// singular point, and sums of a few terms, are added one by one. Otherwise, and beyond,
// Euler–Maclaurin about the midpoints: the integral over [a − ½, b + ½] less the first and third
// derivatives at its ends, taken from the polynomial through the integral's own nodes, so that
// a sum costs its integral's nodes and nothing more. For real bounds that is the sum's smooth
// extension, which agrees with it at whole ones; a family of such sums stays smooth in its
// bounds, so it can be summed over in turn. The integral is by five-point Gauss–Legendre over
// distances from the singular point up to threefold: the panel sees it two half-widths away and
// converges like (2 + √3)^-10 = 2e-6. Over longer reaches it is in u = ln(distance): M is
// singular only where two radii differ, or would be opposite, by ± i z, z the axial distance of
// two turns. So the singular points of the sums here lie at the real one or above and below it,
// no higher than the winding is long, or behind it (Singular, each sum says where); and for a
// layer with a row, and the family of diagonals, also at twice the reach or more beyond the far
// end. In u they lie at |Im u| ≥ π/2, and at Im u = π/2 only as far out as ln of that height.
// Gauss–Legendre over [u0, u1] converges like ρ^-2n for the largest ellipse of foci u0, u1 that
// holds none of them (their imaginary parts taken at kStripShare, which also bounds the summand
// on the ellipse); the order n is chosen to reach kQuadratureAccuracy, and beyond thirty points
// the reach is halved. The polynomial through the n nodes is right to about ρ^-n, the square root
// of that, and its slope at an end to some n² times as much; but the end terms it serves,
// g'/24 and 7g'''/5760 at least 5½ steps from the singular point, are a small part of a sum, so
// their error stays below a few 1e-6 of it (a scan of 7000 windings of 6 to 150 layers, wire
// 0.1 to 1 mm on formers from half a wire to a hundred wide, held 4e-6 against every layer pair
// summed; the worst on the thinnest formers).
constexpr double kNothingBeyond = std::numeric_limits<double>::infinity();
constexpr double kDirectReach = 6;
constexpr double kDirectTerms = 6;
constexpr double kPanelGrowth = 3;
constexpr double kPanelNear = 12;
constexpr double kStripShare = 0.9;
constexpr double kQuadratureAccuracy = 1e-6;
constexpr double kEdgeAccuracy = 1e-2;
constexpr double kAlternatingAccuracy = 1e-3;
constexpr double kEdgeShare = 1.5;
constexpr double kNegligible = 2e-7;
// Gauss–Legendre on [0, 1]: ½(1 ± ξ) and half the weights of the five-point rule on [−1, 1].
constexpr std::array<double, 5> kGaussNodes{0.5, 0.2307653449471585, 0.7692346550528415,
                                            0.0469100770306680, 0.9530899229693320};
constexpr std::array<double, 5> kGaussWeights{0.2844444444444444, 0.2393143352496832,
                                              0.2393143352496832, 0.1184634425280945,
                                              0.1184634425280945};

// Where the complex singular points of a summand may lie, in units of the summation variable,
// with d the distance from the sum's singular point towards the sum: within `height` of the
// real axis at Re d ≤ 0 (about the singular point and behind it), and beyond the sum's far end
// at |d| ≥ `beyond` times its distance. Infinite: nothing known.
struct Singular {
    double height = std::numeric_limits<double>::infinity();
    double beyond = std::numeric_limits<double>::infinity();
};

// The ellipse parameter of the point w for Gauss–Legendre on [u0, u1]: the rule converges like
// ρ^-2n as long as the ellipse of foci u0, u1 through w holds no singular point.
double ellipseThrough(std::complex<double> w, double u0, double u1) {
    const double A = (std::abs(w - u0) + std::abs(w - u1)) / (u1 - u0);
    return A + std::sqrt(std::max(0.0, A * A - 1));
}

// The largest ellipse about [u0, u1] in u = ln(distance) that holds none of the singular points
// (their imaginary parts and the reach beyond taken at kStripShare). Behind the singular point
// they lie at Im u ≥ π/2, and where Im u = π/2 + φ at |d| ≤ height / cos φ: in steps of φ each
// part is a quadrant {Re u ≤ R, Im u ≥ I}, nearest to the interval at (min(R, centre), I). The
// quadrants reach farther as they rise, so once one reaches the centre, those above lie beyond
// it. Every sum asks for this: the ellipses are compared by the sum of their focal distances, the
// logarithms of the cosines are the same for all, and the points' real and imaginary parts are
// a few hundred at most, so their distances need no guard against overflow.
double largestEllipse(double u0, double u1, const Singular& where) {
    constexpr int kSteps = 6;
    static const std::array<double, kSteps> kLnCos = [] {
        std::array<double, kSteps> c{};
        for (int k = 0; k + 1 < kSteps; ++k)
            c[static_cast<std::size_t>(k)] =
                std::log(std::cos((k + 1) * std::numbers::pi / (2 * kSteps)));
        return c;
    }();
    const double centre = (u0 + u1) / 2;
    const auto focalSum = [&](double re, double im) {
        const double a = re - u0, b = re - u1;
        return std::sqrt(a * a + im * im) + std::sqrt(b * b + im * im);
    };
    double least = std::numeric_limits<double>::infinity();
    const double lnHeight = std::log(where.height);
    for (int k = 0; k < kSteps; ++k) {
        const double im =
            kStripShare * (std::numbers::pi / 2 + k * std::numbers::pi / (2 * kSteps));
        const double reach =
            k + 1 == kSteps ? centre : lnHeight - kLnCos[static_cast<std::size_t>(k)];
        least = std::min(least, focalSum(std::min(reach, centre), im));
        if (reach >= centre)
            break;
    }
    double A = least / (u1 - u0);
    if (std::isfinite(where.beyond))
        A = std::min(A, focalSum(u1 + kStripShare * std::log(where.beyond), 0) / (u1 - u0));
    return A + std::sqrt(std::max(0.0, A * A - 1));
}

// A rule's integral of h over the distances [near, far] from a singular point, with h's first and
// third derivatives in the distance at both ends ([0] near, [1] far), read off the polynomial that
// interpolates h at the rule's nodes: Euler–Maclaurin's end terms need no evaluations of their own.
struct RuleSum {
    double integral = 0;
    std::array<double, 2> slope{};
    std::array<double, 2> cubic{};
};

// The weights that give the m-th derivative (m = 1, 2, 3) at t = 0 and t = 1 of the polynomial
// through a Gauss–Legendre rule's values on [0, 1]. The rule integrates the products of that
// polynomial with the Legendre polynomials exactly, so its coefficient of P_j is (2j + 1)
// Σ wᵢ P_j(sᵢ) fᵢ (s = 2t − 1), and P_j⁽ᵐ⁾(±1) = (±1)^(j+m) (j+m)! / ((j−m)! 2ᵐ m!).
struct EndWeights {
    std::array<std::array<std::vector<double>, 3>, 2> at; // [end][m − 1][node]
};

EndWeights endWeights(std::span<const double> nodes, std::span<const double> weights) {
    const std::size_t k = nodes.size();
    EndWeights e;
    for (auto& end : e.at)
        for (auto& m : end)
            m.assign(k, 0);
    for (std::size_t i = 0; i < k; ++i) {
        const long double s = 2 * static_cast<long double>(nodes[i]) - 1;
        long double before = 0, legendre = 1; // P_{j−1}(s), P_j(s)
        for (std::size_t j = 0; j < k; ++j) {
            const long double J = static_cast<long double>(j);
            long double ratio = 1; // (j+m)! / ((j−m)! 2ᵐ m!) for m = 1, 2, 3 in turn
            for (int m = 1; m <= 3 && j >= static_cast<std::size_t>(m); ++m) {
                ratio *= (J + m) * (J - m + 1) / (2 * m);
                const long double common =
                    std::pow(2.0L, m) * weights[i] * (2 * J + 1) * legendre * ratio;
                e.at[1][m - 1][i] += static_cast<double>(common);
                e.at[0][m - 1][i] += static_cast<double>((j + m) % 2 ? -common : common);
            }
            const long double next = ((2 * J + 1) * s * legendre - J * before) / (J + 1);
            before = legendre;
            legendre = next;
        }
    }
    return e;
}

// Gauss–Legendre on [0, 1] with every number of points up to thirty, so that a reach takes the
// points it needs and no more: the nodes by Newton's method on P_n from Chebyshev's guesses.
constexpr int kMinLogOrder = 7;
constexpr int kMaxLogOrder = 30;

struct LegendreRule {
    std::vector<double> nodes;
    std::vector<double> weights; // adding up to one
    EndWeights ends;
};

LegendreRule buildLegendreRule(int n) {
    LegendreRule rule;
    const long double N = n;
    for (int i = 0; i < n; ++i) {
        long double x = std::cos(std::numbers::pi_v<long double> * (i + 0.75L) / (N + 0.5L));
        long double slope = 1;
        for (int step = 0; step < 100; ++step) {
            long double before = 1, p = x; // P_0, P_1
            for (int j = 1; j < n; ++j) {
                const long double next = ((2 * j + 1) * x * p - j * before) / (j + 1);
                before = p;
                p = next;
            }
            slope = N * (x * p - before) / (x * x - 1);
            const long double dx = p / slope;
            x -= dx;
            if (std::abs(dx) < 1e-19L)
                break;
        }
        rule.nodes.push_back(static_cast<double>((1 + x) / 2));
        rule.weights.push_back(static_cast<double>(1 / ((1 - x * x) * slope * slope)));
    }
    rule.ends = endWeights(rule.nodes, rule.weights);
    return rule;
}

const LegendreRule& legendreRuleOf(int n) {
    static const std::vector<LegendreRule> kAll = [] {
        std::vector<LegendreRule> all;
        for (int k = 0; k <= kMaxLogOrder; ++k)
            all.push_back(k < kMinLogOrder ? LegendreRule{} : buildLegendreRule(k));
        return all;
    }();
    return kAll[static_cast<std::size_t>(n)];
}

// By the five-point rule in the distance itself: the reach is at most threefold.
template <class H> RuleSum panelSum(const H& h, double near, double far) {
    static const EndWeights kEnds = endWeights(kGaussNodes, kGaussWeights);
    const double L = far - near;
    RuleSum r;
    std::array<double, 2> d1{}, d3{};
    for (std::size_t i = 0; i < kGaussNodes.size(); ++i) {
        const double f = h(near + kGaussNodes[i] * L);
        r.integral += kGaussWeights[i] * f;
        for (std::size_t e = 0; e < 2; ++e) {
            d1[e] += kEnds.at[e][0][i] * f;
            d3[e] += kEnds.at[e][2][i] * f;
        }
    }
    r.integral *= L;
    for (std::size_t e = 0; e < 2; ++e) {
        r.slope[e] = d1[e] / L;
        r.cubic[e] = d3[e] / (L * L * L);
    }
    return r;
}

// The points Gauss–Legendre in u = ln(distance) needs over [near, far], or none (0) beyond thirty.
int logOrder(double near, double far, double height, double beyondDistance, double accuracy) {
    const double lnRho =
        std::log(largestEllipse(std::log(near), std::log(far), {height, beyondDistance / far}));
    const double wanted = std::log(1 / accuracy) / (2 * lnRho);
    return wanted <= kMaxLogOrder ? std::max(kMinLogOrder, static_cast<int>(std::ceil(wanted))) : 0;
}

// By Gauss–Legendre in u = ln(distance); the summand's other singular points as `where` tells,
// beyond at `beyondDistance`.
template <class H>
RuleSum byLogDistance(const H& h, double near, double far, double height, double beyondDistance,
                      double accuracy) {
    const double U = std::log(far / near);
    const int whole = logOrder(near, far, height, beyondDistance, accuracy);
    const bool split = whole == 0 && U > 1e-3;
    if (split) {
        const double middle = near * std::exp(U / 2);
        const RuleSum inner = byLogDistance(h, near, middle, height, beyondDistance, accuracy);
        const RuleSum outer = byLogDistance(h, middle, far, height, beyondDistance, accuracy);
        return {inner.integral + outer.integral,
                {inner.slope[0], outer.slope[1]},
                {inner.cubic[0], outer.cubic[1]}};
    }
    const LegendreRule& rule = legendreRuleOf(whole == 0 ? kMaxLogOrder : whole);
    const EndWeights& ends = rule.ends;
    RuleSum r;
    std::array<std::array<double, 3>, 2> du{}; // derivatives in t = u / U at each end
    for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
        const double distance = near * std::exp(rule.nodes[i] * U);
        const double f = h(distance);
        r.integral += rule.weights[i] * distance * f;
        for (std::size_t e = 0; e < 2; ++e)
            for (std::size_t m = 0; m < 3; ++m)
                du[e][m] += ends.at[e][m][i] * f;
    }
    r.integral *= U;
    // In the distance d: h' = h_u / d, h''' = (h_uuu − 3 h_uu + 2 h_u) / d³.
    for (std::size_t e = 0; e < 2; ++e) {
        const double d = e == 0 ? near : far;
        const double hu = du[e][0] / U, huu = du[e][1] / (U * U), huuu = du[e][2] / (U * U * U);
        r.slope[e] = hu / d;
        r.cubic[e] = (huuu - 3 * huu + 2 * hu) / (d * d * d);
    }
    return r;
}

// Gauss's rule for a sum over the points 0, 1, …, n − 1 rather than an integral: k nodes, exact
// for every polynomial of degree up to 2k − 1. The nodes are the zeros of the k-th discrete
// Chebyshev polynomial, p_{j+1} = (x − (n − 1)/2) p_j − β_j p_{j−1} with β_j = j² (n² − j²) /
// (4 (4j² − 1)); they lie more than one apart, so a scan in quarter steps brackets each. The
// weights are Christoffel's, 1 / Σ p_j(x)² / ‖p_j‖², ‖p_j‖² = n β_1 ⋯ β_j.
constexpr int kDiscreteUpTo = 48;
constexpr int kDiscretePoints = 8;

struct DiscreteRule {
    std::array<double, kDiscretePoints> nodes{};
    std::array<double, kDiscretePoints> weights{};
};

DiscreteRule buildDiscreteRule(int n, int k) {
    const long double N = n;
    const auto beta = [&](int j) {
        const long double J = j;
        return J * J * (N * N - J * J) / (4 * (4 * J * J - 1));
    };
    // p_k(x), and p_0 … p_{k−1} in `below` when asked.
    const auto poly = [&](long double x, std::array<long double, kDiscretePoints>* below) {
        long double before = 0, p = 1;
        for (int j = 0; j < k; ++j) {
            if (below)
                (*below)[static_cast<std::size_t>(j)] = p;
            const long double next = (x - (N - 1) / 2) * p - (j == 0 ? 0 : beta(j)) * before;
            before = p;
            p = next;
        }
        return p;
    };
    DiscreteRule rule;
    std::size_t found = 0;
    constexpr long double kStep = 0.25L;
    for (long double x = -0.5L; x < N - 0.5L && found < static_cast<std::size_t>(k); x += kStep) {
        long double lo = x, hi = x + kStep;
        const bool negative = poly(lo, nullptr) < 0;
        if ((poly(hi, nullptr) < 0) == negative)
            continue;
        for (int step = 0; step < 70; ++step) {
            const long double middle = (lo + hi) / 2;
            ((poly(middle, nullptr) < 0) == negative ? lo : hi) = middle;
        }
        const long double root = (lo + hi) / 2;
        std::array<long double, kDiscretePoints> p{};
        poly(root, &p);
        long double norm = N, sum = 0;
        for (int j = 0; j < k; ++j) {
            if (j > 0)
                norm *= beta(j);
            sum += p[static_cast<std::size_t>(j)] * p[static_cast<std::size_t>(j)] / norm;
        }
        rule.nodes[found] = static_cast<double>(root);
        rule.weights[found] = static_cast<double>(1 / sum);
        ++found;
    }
    return rule;
}

// Each rule is built when first asked for, a few microseconds, and kept by the thread.
const DiscreteRule& discreteRule(int n, int k) {
    struct Known {
        bool built = false;
        DiscreteRule rule;
    };
    thread_local std::array<Known, (kDiscreteUpTo + 1) * (kDiscretePoints + 1)> known;
    Known& entry = known[static_cast<std::size_t>(n * (kDiscretePoints + 1) + k)];
    if (!entry.built) {
        entry.rule = buildDiscreteRule(n, k);
        entry.built = true;
    }
    return entry.rule;
}

template <class G>
double gregorySum(const G& g, double a, double b, double singular, bool whole,
                  const Singular& where = {}, double accuracy = kQuadratureAccuracy) {
    double total = 0;
    if (whole) {
        if (singular < a) {
            while (a <= b && a - singular < kDirectReach) {
                total += g(a);
                a += 1;
            }
        } else {
            while (a <= b && singular - b < kDirectReach) {
                total += g(b);
                b -= 1;
            }
        }
        if (!(a <= b))
            return total;
        if (b - a < kDirectTerms) {
            for (double x = a; x <= b + 0.5; x += 1)
                total += g(x);
            return total;
        }
        // A short sum by Gauss's rule for sums, with as many nodes as the singular points allow:
        // its error is at most twice the terms times the best polynomial's of degree 2k − 1,
        // 2 max|g| ρ^(1−2k) / (ρ − 1) for ρ the largest ellipse about [a, b] clear of them;
        // max|g| is within a few times the mean term.
        if (b - a < kDiscreteUpTo) {
            const int n = static_cast<int>(b - a) + 1;
            double rho = ellipseThrough({singular, 0}, a, b);
            if (std::isfinite(where.beyond)) {
                const double reach =
                    where.beyond * std::max(std::abs(a - singular), std::abs(b - singular));
                rho = std::min(
                    rho,
                    ellipseThrough({singular < a ? singular + reach : singular - reach, 0}, a, b));
            }
            const double degree = std::log(12 / ((rho - 1) * accuracy)) / std::log(rho);
            // A singular point far beyond the sum's length asks for less than one node: one it
            // gets; where the terms are fewer than the nodes asked for, they are added up.
            const double nodes = std::max(1.0, std::ceil((degree + 1) / 2));
            const int k = nodes < n ? static_cast<int>(nodes) : n;
            if (k >= n) {
                for (double x = a; x <= b + 0.5; x += 1)
                    total += g(x);
                return total;
            }
            if (k <= kDiscretePoints) {
                const DiscreteRule& rule = discreteRule(n, k);
                for (std::size_t i = 0; i < static_cast<std::size_t>(k); ++i)
                    total += rule.weights[i] * g(a + rule.nodes[i]);
                return total;
            }
        }
    }

    // Euler–Maclaurin about the midpoints: Σ_{x=a}^{b} g(x) = ∫ g over [a − ½, b + ½]
    // − (g'(b + ½) − g'(a − ½)) / 24 + 7 (g'''(b + ½) − g'''(a − ½)) / 5760 − …, the next term
    // 31 g⁽⁵⁾ / 967680, below 2e-7 of a logarithm's coefficient 5½ steps from it. In the distance
    // from the singular point the end terms read alike on either side of it. Half a step before
    // the near end is still clear of the singular point: it lies kDirectReach away, or for a
    // far diagonal where its radii would be opposite, half a layer or more before the sum starts.
    const bool below = singular < a;
    const double near = (below ? a - singular : singular - b) - 0.5;
    const double far = (below ? b - singular : singular - a) + 0.5;
    const auto h = [&](double distance) {
        return g(below ? singular + distance : singular - distance);
    };
    const RuleSum r = far <= kPanelGrowth * near && near >= kPanelNear
                          ? panelSum(h, near, far)
                          : byLogDistance(h, near, far, where.height, where.beyond * far, accuracy);
    return total + r.integral - (r.slope[1] - r.slope[0]) / 24 +
           7 * (r.cubic[1] - r.cubic[0]) / 5760;
}

// Layer pairs closer than this many pitches are summed diagonal by diagonal with their exact
// axial sums; farther ones fill a smooth two-dimensional sum.
constexpr double kBandPitches = 4;
// Up to this many far diagonals are summed one by one, not as a family.
constexpr double kFewDiagonals = 5;

class Sums {
public:
    // span: the largest axial distance between two turns of the winding.
    Sums(double pitch, double span) : p_(pitch), reach_(span + 2 * pitch) {}
    // Rows of a finer pitch in the same winding: their reach stays the winding's.
    Sums(double pitch, const Sums& winding) : p_(pitch), reach_(winding.reach_) {}

    double pair(const FilamentRow& a, const FilamentRow& b, bool same) const {
        return rowPairSum(a, b, p_, same);
    }

    // Σ over layers x of `a` of their pairs with the row b (b not one of them).
    double withRow(const LayerClass& a, const FilamentRow& b) const {
        const double singular = (b.radius - a.radius0) / a.step;
        const auto last = static_cast<double>(a.count - 1);
        // M's singular points lie where the radii differ by ± i z, z the axial distance of two
        // turns; and where the radii would be opposite, beyond the former's axis.
        const double opposite = -(b.radius + a.radius0) / a.step;
        const double farEnd = std::max(std::abs(singular), std::abs(singular - last));
        return gregorySum([&](double x) { return pair(a.row(x), b, false); }, 0, last, singular,
                          true, {reach_ / a.step, std::abs(singular - opposite) / farEnd});
    }

    // Σ over x of pairAt(x, x + q), the layers x of a class whose first radius is ra and the
    // layers x + q of one whose first is rb, both stepping by H; lastA and lastB their last
    // indices. For a far diagonal (q real) the sum's smooth extension.
    template <class P>
    double diagonal(const P& pairAt, double ra, double rb, double H, double lastA, double lastB,
                    double q, bool far, double accuracy = kQuadratureAccuracy) const {
        const double lo = std::max(0.0, -q);
        const double hi = std::min(lastA, lastB - q);
        // A far diagonal's sum is the smooth extension to real bounds, and the family's
        // integral reaches half a diagonal past the last: there it still holds a part of a
        // row, and falls to nothing only a whole row beyond.
        if (!(lo <= hi + (far ? 1 : 0)))
            return 0.0;
        // Near rows: where the smaller radius would reach the axis (their logarithm of r).
        // Far rows are analytic there; theirs is where the radii would be opposite.
        const double singular = far ? -(ra + rb + q * H) / (2 * H) : -std::min(ra, rb + q * H) / H;
        // Along a diagonal the radii differ alike: M's singular points lie where they would
        // be opposite, ± i z / 2 for z the axial distance of two turns, at or behind
        // `singular`.
        return gregorySum([&](double x) { return pairAt(x, x + q); }, lo, hi, singular, !far,
                          {reach_ / (2 * H), kNothingBeyond}, accuracy);
    }

    double diagonal(const LayerClass& a, const LayerClass& b, double q, bool far, bool own) const {
        return diagonal([&](double x, double y) { return pair(a.row(x), b.row(y), own); },
                        a.radius0, b.radius0, a.step, static_cast<double>(a.count - 1),
                        static_cast<double>(b.count - 1), q, far);
    }

    // Σ of the diagonals lo … hi of a and b, all beyond the band about where their radii meet.
    // Beyond the band the diagonal sums vary smoothly with q; their ends (where one class's
    // extent starts or stops cutting the diagonal) lie within the band or at it. A few of them
    // are summed one by one, each as the exact sum it is.
    double beyond(const LayerClass& a, const LayerClass& b, double lo, double hi) const {
        const double H = a.step; // both classes step alike
        if (hi - lo < kFewDiagonals) {
            double sum = 0;
            for (double q = lo; q <= hi; q += 1)
                sum += diagonal(a, b, q, false, false);
            return sum;
        }
        // Every singular point of a diagonal's sum as a function of q lies where the radii meet
        // (the peaks of M at Δr = ±i·s·p for the pairs s apart), so past kDirectReach diagonals
        // the family is smooth however thin the layers are against the pitch.
        // In q, the singular points lie where the radii differ by ± i z; and where a pair's
        // radii would be opposite, behind `meet`, or at twice the reach or more beyond the far
        // end. A former narrower than the winding is long leaves them nowhere in particular.
        const double meet = (a.radius0 - b.radius0) / H;
        const Singular family =
            a.radius0 + b.radius0 > reach_ ? Singular{reach_ / H, 2} : Singular{};
        return gregorySum([&](double q) { return diagonal(a, b, q, true, false); }, lo, hi, meet,
                          true, family);
    }

    // The diagonals of a and b within this many of where their radii meet are summed one by one.
    double bandReach(const LayerClass& a) const {
        return std::min(kBandPitches * p_ / a.step, kDirectReach);
    }

    // Σ over all layers x of a and y of b of their pairs; for a class with itself (same),
    // the layer's own pairs on the diagonal.
    double classes(const LayerClass& a, const LayerClass& b, bool same) const {
        // Along the diagonal y = x + q; far diagonals as one smooth family in q.
        // Where the two radii meet, and the band of exact diagonals around it.
        const double meet = (a.radius0 - b.radius0) / a.step;
        const double reach = bandReach(a);
        const double qMin = same ? 0 : -static_cast<double>(a.count - 1);
        const auto qMax = static_cast<double>(b.count - 1);
        const double bandLo = std::max(qMin, std::ceil(meet - reach));
        const double bandHi = std::min(qMax, std::floor(meet + reach));
        double total = 0;
        for (double q = bandLo; q <= bandHi; q += 1)
            total += (same && q > 0 ? 2 : 1) * diagonal(a, b, q, false, same && q == 0);
        if (bandHi < qMax)
            total += (same ? 2 : 1) * beyond(a, b, std::max(bandHi + 1, qMin), qMax);
        if (!same && bandLo > qMin)
            total += beyond(a, b, qMin, std::min(bandLo - 1, qMax));
        return total;
    }

    // Σ over every pair of the K full layers of an orthocyclic winding, its even layers `even`
    // and its odd ones `odd` (as classes stepping by two layers), both kinds of row pooled at
    // every radius into `pooled` (pitch half the winding's, in `fine`); see inductanceByClasses.
    double orthocyclic(const LayerClass& even, const LayerClass& odd, const LayerClass& pooled,
                       const Sums& fine) const {
        const std::int64_t K = pooled.count;
        const double h = pooled.step;
        const double r0 = pooled.radius0;
        const auto lastLayer = static_cast<double>(K - 1);
        // The layer offsets 0 … a − 1 by the classes' own diagonals, exactly: the band.
        const auto a = static_cast<std::int64_t>(std::floor(2 * bandReach(even))) + 1;
        double total = 0;
        for (std::int64_t q = 0; q < std::min(a, K); ++q) {
            const auto Q = static_cast<double>(q / 2);
            if (q % 2 == 0)
                total += (q == 0 ? 1 : 2) * (diagonal(even, even, Q, false, q == 0) +
                                             diagonal(odd, odd, Q, false, q == 0));
            else
                total += 2 * (diagonal(even, odd, Q, false, false) +
                              diagonal(even, odd, -Q - 1, false, false));
        }
        if (a >= K)
            return total;

        // Beyond, offset q = l − k ≥ a (and as much again below): the term of layers k and l is
        // ¼ (U + (−1)^k A + (−1)^l B + (−1)^(k+l) C) of the four rows' sums at their radii.
        const auto row = [&](bool odd_, double x) {
            const LayerClass& c = odd_ ? odd : even;
            return FilamentRow{c.turns, c.firstCentre, r0 + x * h};
        };
        struct Four {
            double ee, eo, oe, oo;
        };
        const auto four = [&](double x, double y) {
            return Four{
                pair(row(false, x), row(false, y), false), pair(row(false, x), row(true, y), false),
                pair(row(true, x), row(false, y), false), pair(row(true, x), row(true, y), false)};
        };
        const auto A = [&](double x, double y) {
            const Four g = four(x, y);
            return g.ee + g.eo - g.oe - g.oo;
        };
        const auto B = [&](double x, double y) {
            const Four g = four(x, y);
            return g.ee - g.eo + g.oe - g.oo;
        };
        const auto C = [&](double x, double y) {
            const Four g = four(x, y);
            return g.ee - g.eo - g.oe + g.oo;
        };
        const double qMax = lastLayer;
        const double sa = a % 2 ? -1 : 1;
        const double sK = (K - 1) % 2 ? -1 : 1;
        // U: every row pooled, one family.
        double far = fine.beyond(pooled, pooled, static_cast<double>(a), qMax) / 4;
        // A and B alternate along each diagonal: Boole leaves ½ of them half a layer beyond its
        // ends, below the first layer and above the last; along those edges one of them is
        // smooth in q and summed, the other alternates again and leaves its ends. Layers of
        // equal rows, but for the shift, have none: each kind sees the other alike. The kinds
        // differ by a part in 2n, and an edge is one layer in K: the edges' share of the far sum
        // is about 1/(nK) (at most 1.05/(nK) in a scan of windings of 25 to 145 layers, and of
        // 2500 and 250 000), and below kNegligible it is left out.
        const double nK = static_cast<double>(even.turns) * static_cast<double>(K);
        if (even.turns != odd.turns && kEdgeShare / nK >= kNegligible) {
            const double edges =
                std::clamp(kQuadratureAccuracy * nK, kQuadratureAccuracy, kEdgeAccuracy);
            far += gregorySum([&](double q) { return A(-0.5, q - 0.5); }, static_cast<double>(a),
                              qMax, 0, true, {reach_ / h, kNothingBeyond}, edges) /
                   8;
            far += sK *
                   gregorySum([&](double q) { return B(lastLayer + 0.5 - q, lastLayer + 0.5); },
                              static_cast<double>(a), qMax, 0, true,
                              {reach_ / h, (2 * r0 / h + 2 * lastLayer + 1) / qMax}, edges) /
                   8;
            far += (sa * B(-0.5, static_cast<double>(a) - 1) + sK * B(-0.5, lastLayer)) / 16;
            far += sK *
                   (sa * A(lastLayer + 1 - static_cast<double>(a), lastLayer + 0.5) +
                    sK * A(-0.5, lastLayer + 0.5)) /
                   16;
        }
        // C alternates from diagonal to diagonal.
        const double n = static_cast<double>(even.turns);
        const double cAccuracy = std::min(kQuadratureAccuracy * n * n, kAlternatingAccuracy);
        const auto cDiagonal = [&](double q) {
            return diagonal(C, r0, r0, h, lastLayer, lastLayer, q, true, cAccuracy);
        };
        far +=
            (sa * cDiagonal(static_cast<double>(a) - 0.5) + sK * C(-0.25, lastLayer + 0.25) / 2) /
            8;
        return total + 2 * far;
    }

private:
    double p_;
    double reach_;
};

// Up to this many layers every layer pair is summed; beyond, the layers are summed as classes.
// An orthocyclic winding's three pairs of classes pay off later, and later still on a former
// narrower than eight steps of a class, where their short sums near the axis are added up.
constexpr std::int64_t kLayerPairsUpTo = 8;
constexpr std::int64_t kOrthocyclicLayerPairsUpTo = 12;
constexpr std::int64_t kOrthocyclicNearAxisLayerPairsUpTo = 24;
constexpr double kNearAxisClassSteps = 8;

std::int64_t layerPairsUpTo(const PlacedWinding& w) {
    if (w.style != WindingStyle::Orthocyclic)
        return kLayerPairsUpTo;
    const double former = LayerAt(w, 0).radius / (2 * w.radialPitch);
    return former >= kNearAxisClassSteps ? kOrthocyclicLayerPairsUpTo
                                         : kOrthocyclicNearAxisLayerPairsUpTo;
}

// An orthocyclic winding's layers are summed with both kinds of row pooled from this many full
// layers on (below, the sums along its edges and of C cost more than the families they save),
// or from the second many where the kinds hold equal rows and have no edges to sum; and where
// Boole's end terms, left at half a layer beyond the first and last layers, are right to a small
// part of themselves: with the axis at least this many layers below the first (the nearest
// singular point along a diagonal) and rows of at least this many turns, whose kinds differ by
// a part in 2n.
constexpr std::int64_t kPooledLayers = 24;
constexpr std::int64_t kPooledEqualRowsLayers = 18;
constexpr double kPooledFormerLayers = 8;
constexpr std::int64_t kPooledTurns = 6;

bool pooledOrthocyclic(const PlacedWinding& w) {
    const std::int64_t from =
        w.turnsPerOddLayer == w.turnsPerLayer ? kPooledEqualRowsLayers : kPooledLayers;
    return w.style == WindingStyle::Orthocyclic && w.layers - 1 >= from &&
           w.turnsPerLayer >= kPooledTurns &&
           LayerAt(w, 0).radius >= kPooledFormerLayers * w.radialPitch;
}

double inductanceByClasses(const PlacedWinding& w) {
    const double rho = w.request.wire.copper / 2;
    const Layer top = LayerAt(w, std::min<std::int64_t>(1, w.layers - 1));
    const double span = std::max({static_cast<double>(w.turnsPerLayer - 1) * w.axialPitch,
                                  top.firstCentre - LayerAt(w, 0).firstCentre +
                                      static_cast<double>(w.turnsPerOddLayer - 1) * w.axialPitch});
    const Sums sums(w.axialPitch, span);
    const FilamentRow last = rowOf(w, w.layers - 1);
    const std::int64_t full = w.layers - 1;
    const bool ortho = w.style == WindingStyle::Orthocyclic;
    const Layer first = LayerAt(w, 0);
    const double h = w.radialPitch;

    LayerClass even{ortho ? (full + 1) / 2 : full, first.radius, ortho ? 2 * h : h, w.turnsPerLayer,
                    first.firstCentre};
    LayerClass odd{ortho ? full / 2 : 0, first.radius + h, 2 * h, w.turnsPerOddLayer,
                   LayerAt(w, 1).firstCentre};

    const auto selfOf = [&](const LayerClass& c) {
        return gregorySum(
            [&](double x) { return static_cast<double>(c.turns) * ringSelf(c.radius(x), rho); }, 0,
            static_cast<double>(c.count - 1), -c.radius0 / c.step, true, {0, kNothingBeyond});
    };
    double total =
        static_cast<double>(last.turns) * ringSelf(last.radius, rho) + sums.pair(last, last, true);
    if (pooledOrthocyclic(w)) {
        const LayerClass pooled{full, first.radius, h, w.turnsPerLayer + w.turnsPerOddLayer,
                                first.firstCentre};
        const Sums fine(w.axialPitch / 2, sums);
        return total + selfOf(even) + selfOf(odd) + 2 * sums.withRow(even, last) +
               2 * sums.withRow(odd, last) + sums.orthocyclic(even, odd, pooled, fine);
    }
    total += selfOf(even) + sums.classes(even, even, true) + 2 * sums.withRow(even, last);
    if (odd.count > 0) {
        total += selfOf(odd) + sums.classes(odd, odd, true) + 2 * sums.withRow(odd, last) +
                 2 * sums.classes(even, odd, false);
    }
    return total;
}

} // namespace

double inductanceByLayerPairs(const PlacedWinding& w) {
    const double rho = w.request.wire.copper / 2;
    const double p = w.axialPitch;
    double total = 0;
    for (std::int64_t k = 0; k < w.layers; ++k) {
        const FilamentRow a = rowOf(w, k);
        total += static_cast<double>(a.turns) * ringSelf(a.radius, rho) + rowPairSum(a, a, p, true);
        for (std::int64_t l = k + 1; l < w.layers; ++l)
            total += 2 * rowPairSum(a, rowOf(w, l), p, false);
    }
    return total;
}

double inductance(const PlacedWinding& w) {
    return w.layers <= layerPairsUpTo(w) ? inductanceByLayerPairs(w) : inductanceByClasses(w);
}

namespace {

// L is of degree one in the lengths: computed in units of the wire, no square of a pitch
// underflows or overflows.
PlacedWinding inWireUnits(const PlacedWinding& w) {
    const double d = w.request.wire.outer;
    PlacedWinding unit = w;
    unit.request.wire = {1, w.request.wire.copper / d};
    unit.request.innerDiameter = w.request.innerDiameter / d;
    unit.request.length = w.request.length / d;
    unit.axialPitch = w.axialPitch / d;
    unit.radialPitch = w.radialPitch / d;
    unit.depth = w.depth / d;
    unit.outerDiameter = w.outerDiameter / d;
    return unit;
}

} // namespace

LastTurnShare::LastTurnShare(const PlacedWinding& w) {
    const PlacedWinding unit = inWireUnits(w);
    pitch_ = unit.axialPitch;
    rho_ = unit.request.wire.copper / 2;
    scale_ = w.request.wire.outer;
    turns_ = unit.request.turns;
    const std::int64_t top = unit.layers - 1;
    FilamentRow row = rowOf(unit, top);
    index_ = row.turns - 1;
    room_ = unit.style == WindingStyle::Orthocyclic && top % 2 == 1 ? unit.turnsPerOddLayer
                                                                    : unit.turnsPerLayer;
    radius_ = row.radius;
    first_ = row.firstCentre;
    const FilamentRow turn{1, at(index_), radius_};
    row.turns = index_;
    before_ = index_ > 0 ? rowPairSum(turn, row, pitch_, false) : 0.0;
    below_.reserve(static_cast<std::size_t>(top));
    for (std::int64_t k = 0; k < top; ++k) {
        const FilamentRow r = rowOf(unit, k);
        below_.push_back({r.radius, r.firstCentre,
                          r.firstCentre + static_cast<double>(r.turns - 1) * pitch_,
                          rowPairSum(turn, r, pitch_, false)});
    }
}

double LastTurnShare::at(std::int64_t i) const {
    return first_ + static_cast<double>(i) * pitch_;
}

double LastTurnShare::value() const {
    double sum = before_;
    for (const Below& b : below_)
        sum += b.sum;
    return (ringSelf(radius_, rho_) + 2 * sum) * scale_;
}

void LastTurnShare::grow() {
    const double x = at(index_);
    for (Below& b : below_)
        b.sum += maxwellMutual(radius_, b.radius, x + pitch_ - b.first) -
                 maxwellMutual(radius_, b.radius, x - b.last);
    ++index_;
    ++turns_;
    before_ += maxwellMutual(radius_, radius_, static_cast<double>(index_) * pitch_);
}

void LastTurnShare::shrink() {
    before_ -= maxwellMutual(radius_, radius_, static_cast<double>(index_) * pitch_);
    --index_;
    --turns_;
    const double x = at(index_);
    for (Below& b : below_)
        b.sum -= maxwellMutual(radius_, b.radius, x + pitch_ - b.first) -
                 maxwellMutual(radius_, b.radius, x - b.last);
}

} // namespace cievka::wound_detail

namespace cievka {

std::optional<double> InductanceAsWound(const PlacedWinding& w) {
    const double L = wound_detail::inductance(wound_detail::inWireUnits(w)) * w.request.wire.outer;
    if (!std::isfinite(L))
        return std::nullopt;
    return L;
}

} // namespace cievka
