#include "calc/field_design.h"

#include "calc/internal/field_inductance_p.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace cievka {

namespace {

using field_detail::FieldCoefficient;

// The steps of one turn count as the coil evaluation takes them; a fault of any of them ends
// the field search with CannotCalculate (the table position is not needed, so its faults do not).
std::int64_t layersOf(std::int64_t n, double fi, double V) {
    return layersAs<Extended>(static_cast<double>(n), fi, V);
}

double thicknessOf(std::int64_t layers, double fi) {
    return (Extended::fromInt(layers) * Extended::fromDouble(fi)).toDouble();
}

double outerDiameterOf(double t, double D) {
    return (Extended::fromInt(2) * Extended::fromDouble(t) + Extended::fromDouble(D)).toDouble();
}

struct Inputs {
    double Lw, fi, V, D, copper;
};

FieldTurnsSearch design(const Inputs& in, std::int64_t n, std::int64_t layers, double t,
                        double L) {
    FieldDesign d;
    d.N = n;
    d.layers = layers;
    d.t = t;
    try {
        d.outerDiameter = outerDiameterOf(t, in.D);
    } catch (const CalcFault&) {
        return NoFieldTurns::CannotCalculate;
    }
    d.L = L;
    d.winding = DescribeWinding(static_cast<double>(n), in.fi, in.V, in.D, t, in.copper);
    return d;
}

bool validInputs(double fi, double V, double D) {
    const auto positive = [](double x) { return std::isfinite(x) && x > 0; };
    return positive(fi) && positive(V) && positive(D);
}

// One layer count: its coefficient, known once computed.
struct Stretch {
    std::int64_t layers = 0;
    double t = 0;
    std::optional<FieldCoefficient> c;
};

class FieldSearch {
public:
    explicit FieldSearch(const Inputs& in) : in_(in) {}

    FieldTurnsSearch run();

private:
    Stretch stretchOf(std::int64_t layers) const {
        Stretch s;
        s.layers = layers;
        s.t = thicknessOf(layers, in_.fi);
        s.c = field_detail::fieldCoefficient({in_.D, in_.V, s.t});
        return s;
    }
    // The last turn count, up to end_, with the layer count of n.
    std::int64_t lastOfStretch(std::int64_t n, std::int64_t layers) const {
        return search_detail::lastHolding(
            n, end_, [&](std::int64_t m) { return layersOf(m, in_.fi, in_.V) == layers; });
    }
    // Ψ = c × layers², in µH: with the layer count j and t = j × fi it is µ0 Φ(t) / fi², where
    // Φ(t) is the double integral of the sheets' mutual inductance over the square of radii
    // [D/2, D/2 + t]². The mutual inductance of coaxial sheets is positive, so Φ and Ψ grow
    // with the layer count.
    static double psi(const Stretch& s) {
        const double j = static_cast<double>(s.layers);
        return s.c->perTurnSquared * j * j;
    }

    Inputs in_;
    std::int64_t end_ = 0; // the last turn count whose layers and t can be computed
};

FieldTurnsSearch FieldSearch::run() {
    using namespace search_detail;
    if (!validInputs(in_.fi, in_.V, in_.D))
        return NoFieldTurns::CannotCalculate;
    // Faults of the layer count and of t only appear as N grows (N × fi / V and layers × fi
    // only grow), so the counted turns end before the first of them.
    const auto faultsAt = [&](std::int64_t m) {
        return faults([&] { thicknessOf(layersOf(m, in_.fi, in_.V), in_.fi); });
    };
    const std::optional<std::int64_t> firstFault = firstHolding(1, kMaxSearchTurns, faultsAt);
    end_ = firstFault ? *firstFault - 1 : kMaxSearchTurns;
    const auto ending = [&]() -> FieldTurnsSearch {
        return firstFault ? NoFieldTurns::CannotCalculate : NoFieldTurns::BoundReached;
    };
    // A wanted value that no double exceeds: the proofs below then show that no value
    // overflows, which is all the count could stop at.
    const double bound =
        std::isnan(in_.Lw) ? std::numeric_limits<double>::max()
                           : std::min(in_.Lw, std::numeric_limits<double>::max());
    // Slack for the roundings of c × N × N, of t = layers × fi and of fi / V.
    constexpr double kSlack = 1e-12;
    const double g = in_.fi / in_.V;

    std::int64_t n = 1; // every turn count below n has been shown to fail
    while (n <= end_) {
        // The count reaches n: evaluate its layer count exactly as the count does.
        const std::int64_t layers = layersOf(n, in_.fi, in_.V);
        const Stretch s = stretchOf(layers);
        if (!s.c)
            return NoFieldTurns::CannotCalculate;
        const std::int64_t last = lastOfStretch(n, layers);
        // Within the stretch L = c N², monotone in N; it stops at the first value above Lw or
        // beyond the doubles.
        const auto stops = [&](std::int64_t m) {
            const auto L = field_detail::fieldValue(*s.c, static_cast<double>(m));
            return !L || L->microhenries > in_.Lw;
        };
        if (const auto stop = firstHolding(n, last, stops)) {
            const auto L = field_detail::fieldValue(*s.c, static_cast<double>(*stop));
            if (!L)
                return NoFieldTurns::CannotCalculate;
            return design(in_, *stop, layers, s.t, L->microhenries);
        }
        if (last >= end_)
            break;

        // Across layer counts L need not grow (a new layer of a short coil can lower it), but
        // L(N) = Ψ(j) (N / j)² with Ψ growing in the layer count j, and j ≥ N fi/V + 1/2 and
        // j ≤ N fi/V + 3/2. So a computed Ψ(J) bounds every N up to the end of its stretch
        // from above, (N / j)² ≤ (N / (N fi/V + 1/2))², rising in N; and Ψ(j) of this stretch
        // bounds every later N from below. Each computed Ψ is within its stated accuracy ε.
        const double psiHere = psi(s);
        const double accuracyHere = s.c->relativeAccuracy;
        // From below: beyond this turn count the count surely stops.
        std::int64_t sure = end_;
        {
            const double low = psiHere * (1 - field_detail::kWorstFieldAccuracy) /
                               (1 + field_detail::kWorstFieldAccuracy) * (1 - kSlack);
            // N / (N g' + 3/2) > √(Lw / low) ⇔ N (1 − g' r) > 3/2 r, with r = √(Lw / low).
            const double root = std::sqrt(std::max(bound, 0.0) / low);
            const double gHigh = g * (1 + kSlack);
            if (1 - gHigh * root > 0) {
                const double beyond = 1.5 * root / (1 - gHigh * root) + 2;
                if (beyond < static_cast<double>(end_))
                    sure = std::max(last + 1, static_cast<std::int64_t>(beyond));
            }
        }
        // From above: bisect between the stretches shown to fail and an open one, whose
        // stretch may hold the stop.
        std::int64_t shown = last; // every N up to here fails
        double accuracyShown = accuracyHere;
        std::int64_t open = sure;
        std::int64_t openLayers = layersOf(open, in_.fi, in_.V);
        while (layersOf(shown + 1, in_.fi, in_.V) < openLayers) {
            const std::int64_t middle = shown + 1 + (open - shown - 1) / 2;
            const std::int64_t probeLayers = layersOf(middle, in_.fi, in_.V);
            if (probeLayers == openLayers) {
                open = middle;
                continue;
            }
            const Stretch probe = stretchOf(probeLayers);
            const std::int64_t probeLast = lastOfStretch(middle, probeLayers);
            bool fails = false;
            if (probe.c) {
                const double eps = std::max(accuracyShown, probe.c->relativeAccuracy);
                const double m = static_cast<double>(probeLast);
                const double ratio = m / (m * g * (1 - kSlack) + 0.5);
                const double high = psi(probe) * (1 + eps) / (1 - eps) * (1 + kSlack);
                fails = high * ratio * ratio <= bound;
            }
            if (fails) {
                shown = probeLast;
                accuracyShown = probe.c->relativeAccuracy;
            } else {
                open = middle;
                openLayers = probeLayers;
            }
        }
        n = shown + 1;
    }
    return ending();
}

} // namespace

FieldTurnsSearch SearchFieldTurns(double Lw, double fi, double V, double D,
                                  double copperDiameter) {
    return FieldSearch({Lw, fi, V, D, copperDiameter}).run();
}

} // namespace cievka
