// The designer's search, and why its answer is the optimum over the grid.
//
// With the wire, the style and the turns per layer fixed (a class: layer-wound n = floor(V/d);
// orthocyclic n and whether V ≥ (n + ½)d) and N fixed, the placement does not depend on D: each
// turn lies at radius D/2 + ρ_k with ρ_k set by its layer. So
//   (a) the wire length is W(D, N) = π·N·D + C(N): linear in D, rising in N;
//   (b) L rises strictly with D: every pair's √(ab) and modulus k² = 4ab/((a+b)² + z²) grow when
//       both radii grow by the same amount, Maxwell's M grows with both, and so does each turn's
//       own μ0·r·(ln(8r/ρ) − 7/4);
//   (c) L rises strictly with N (as SearchWoundTurns relies on).
// V enters only through its class, and the shortest grid V of a class winds the same coil as the
// others. A coil that fits in one layer is the same coil in every class wide enough for it: the
// single layers form a family of their own, with V the shortest grid V that holds N turns.
//
// So within a family, D*(N), the least grid D whose L exceeds the wanted one, falls as N rises,
// and the least wire for N turns is W(D*(N), N). The search takes N upward and, knowing the best
// wire length Wb so far, allows only D with W(D, N) ≤ Wb (from (a), in closed form), D*(N) ≤
// D*(N − 1) and D' within its limit: at the largest such D, dMax(N), L says whether N turns can
// do (b), and only then is D*(N) sought. When N' turns fall short on dMax(N), so do all of
// N … N' on the narrower formers they may take (b, c): a block of turn counts is settled by one
// evaluation. N stops where even the least D gives W > Wb. What is skipped has W > Wb or L ≤ Lw,
// so nothing better is missed.
//
// Where to evaluate is guessed, never assumed: Wheeler's formula, scaled to the last evaluation,
// guesses the longest block that falls short (with a margin) and the grid index of D*(N), which
// is then bracketed outward from the guess and bisected. A wrong guess costs an evaluation, not
// the answer. By (c), D*(N − 1) with N turns exceeds Lw unevaluated, so the staircase of D*
// is walked with about one evaluation per step.
//
// Bounds that cost no evaluation: |M_ij| ≤ √(L_ii L_jj), so L ≤ (Σ √L_ii)². With
// L_ii = μ0 r_i g(r_i), g(r) = ln(8r/ρ) − 7/4, and g(r)/r largest at r* = max(r_min, ρe^2.75/8),
// √L ≤ √(μ0 g(r*)/r*) · W/2π: a coil on inner diameter D takes at least
// W ≥ 2π √(Lw r*/(μ0 g(r*))), which rises with D and caps D. The same bound with N turns at the
// outermost radius, L ≤ N² μ0 R g(R), skips turn counts too few to reach Lw. Classes go by n
// upward (those round the seed's first, so that Wb is near the optimum early) and stop when a
// second layer's first turn already makes W > Wb; within a class, the turns of each axial slot
// put at the outermost radius (slotsFallShort) skip whole layer counts.
//
// The current sheets' bound (SheetsBound) settles blocks of turn counts in long classes. M(a, b,
// z) of coaxial circles falls with |z| (its modulus does), and a sum of such a function over
// points p apart is at most its integral over their span, divided by p, plus its largest value
// (each point left of the peak is below the function over the pitch to its right, each right of
// it over the pitch to its left, one point is left over). Summed over the turns j of one layer,
// then over the turns i of another (the sum over j, as a function of z_i, is again one that
// rises and then falls), the pairs of two layers of radii a ≤ b give at most the mutual
// inductance of two current sheets over their spans with 1/p turns per unit length, plus
// n·M(a, b, 0) for the layer of fewer turns, plus the largest value of the sum over j, which is
// at most ∫M dz / p over the whole axis, µ0πa²/p (from M = µ0πab ∫ J1(ka) J1(kb) e^(−k|z|) dk).
// Within one layer the same holds without the n·M term, the peak being the turn itself. The
// sheets over two spans come from their closed form over one span (field_detail::sheetMutual),
// as a double antiderivative in x − y at the four distances between the spans' ends; its part at
// no distance cancels among them, and is taken once per pair of layers. The bound is taken at
// dMax(N) for N' turns, so it settles N … N' at once; it is close where layers hold many turns,
// loose in short deep ones, and is tried only where the guess leaves a margin, and where the guess
// times the bound's excess over it when last tried in the class still lies below Lw: in deep
// windings it lies a fifth above L, and a bound that settles nothing costs as much as the
// evaluation after it.
//
// A whole class is skipped when the slots' bound, over every winding of it with no more wire
// than Wb, falls short (ClassBound): for q layers, the first q − 1 of them full and one turn
// beyond take Σr ≥ r0 (n(q − 1) + 1) + h (q − 1)(n(q − 2)/2 + 1) = W/2π, which caps the first
// layer's radius r0 and so the outermost R; and a slot's row of turns p apart sums, beside its
// own turn, to at most ∫M dz / p = µ0πR²/p (as for the sheets above). It settles the thousands of
// long classes that the second layer's first turn alone would leave, cheaper than placing them.
// Where it does not, the same rows are taken layer by layer at their own radii (a turn's row in
// another layer of radius r' sums to at most µ0π min(r, r')²/p + M(r, r', 0)), and the last
// layer's t turns in ranges: Σr ≥ r0 (n(q − 1) + t) + h (q − 1)(n(q − 2)/2 + t), so a range's
// windings lie below its most turns on the widest r0 its fewest leave room for. A long class
// spends its wire on fewer turns on wider formers or more on narrower, its L about the same, and
// the ranges, halved while that overshoot alone is what exceeds Lw, settle the class in a few
// dozen closed forms where the sheets' bound took a block of turn counts per layer count.
//
// One evaluation settles the turn counts beside it (settledFrom). The same turns on a former
// narrower by δ keep at most 1 − δ/2R of the turn-by-turn sum, R the outermost turns' radius:
// scaled by λ = 1 − δ/2R about the centre, the wider winding has λ times its L (L is of degree
// one in the lengths) with every turn at λr ≥ r − δ/2, every axial distance λ times as short and
// a wire λ times as thin, and against the narrower winding each of its terms is the larger. An
// axial distance shrunk raises M; so does a common radial shift (b), and then raising the smaller
// radius a of the pair alone, by dM/da = 2πa·B_z(a, z) of the other ring, whose field inside its
// own radius b points along the axis: B_z ∝ K + (b² − a² − z²)/((b − a)² + z²)·E ≥ K − E > 0. A
// turn's own term grows with r, and with a thinner wire. The sums of the counts next to an
// evaluated N' on D0 = dMax(N) come from its L plus or less the last turns' shares, the sums of
// one turn with every row (wound_detail::LastTurnShare, to 1e-6 of a share); a count whose own
// widest former is D0 − δ keeps at most 1 − δ/2R of its sum there. So the counts from N up are
// settled as far as those shrunken sums lie below Lw, beyond N' and, where the guess overshot,
// below it, without another evaluation; each share costs two M per layer. The sheets' bound
// goes on alike on the former it has summed (sheetStaircase): the counts s … e fall short where
// the bound of e there, times the share e keeps on the widest former of s, does, for each count
// between keeps no more on its own former, no wider, its outermost turns lying no further out.
// Where the bound lies far below Lw, that settles a layer count a step without summing the full
// layers on each count's own former.
//
// Where that bound stops, a chord goes on (settledUp), for L is convex in D. A turn's own term
// µ0 r (ln(8r/ρ) − 7/4) has second derivative µ0/r. M of two turns shifted outward together,
// M(a + t, b + t, z), is convex in t: M = µ0 √(ab) Q(1 + v), Q the Legendre function Q_½ of the
// second kind and v = c/2u, where c = (a − b)² + z² does not change with t and u = ab; so
// M = F(u) = µ0 √(c/2) φ(v) with φ(v) = Q(1 + v)/√v, and d²M/dt² = F''(u)(a + b)² + 2F'(u), where
// F' ≥ 0 (b) and (a + b)² = 4u + (a − b)² ≤ 4u + c. Where F'' < 0 that is at least
// (4u + c)F'' + 2F' = µ0 √(c/2) (v/u) h(v), h = 2v(2 + v)φ'' + (6 + 4v)φ', and h > 0 for every
// v: about 4C/v² as v → ∞ (φ ≈ C/v²), about v^(−3/2) as v → 0 (φ ≈ (½ ln(32/v) − 2)/√v, whose
// logarithms cancel in h), and between, checked from 1e-12 to 1e12 (the tests; turns in a
// winding stay above 1e-9). So on a former between two others the sum of the same turns lies
// below the chord of their sums there. The widest former Dm of a count m further on takes the
// counts k … m from an evaluation of k there plus their shares, and each is settled by the chord
// between D0 and Dm at its own widest former, until one is not: along the edge that the wire so
// far draws in a class, where L lies within a per cent of Lw, one evaluation and two walks of
// shares settle what took an evaluation for every count or two. The current sheets' bound, a sum
// of terms each convex in such a shift (integrals of M over the spans, M at no distance, the
// turns' own terms, µ0πa²/p), is convex in D too: its full layers' share, most of its cost where
// each block of counts takes a former of its own, is summed on formers some steps apart and
// taken between them from their chord.
//
// These bounds hold for the turn-by-turn sum, so they are held against Lw less the evaluation's
// stated accuracy. A Brooks coil (inner diameter 2c, winding c × c) of the same wire on the grid
// seeds Wb.
//
// The families are independent searches tied together only by Wb, so they run on the machine's
// threads, each thread taking the next family in the order above and reading the shared Wb as it
// goes. Wb is always the wire of a winding of the grid that exceeds Lw, never below the optimum's,
// however stale a thread's reading; every pruning by it is strict (W > Wb), so no thread drops
// the optimum or a winding that ties with it, and `better` picks the same one of those in any
// order: the answer is that of one thread. Only the work differs, by what each thread knew.

#include "calc/designer.h"

#include "calc/internal/as_wound_p.h"
#include "calc/internal/designer_p.h"
#include "calc/internal/field_inductance_p.h"
#include "calc/turns_search.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <system_error>
#include <utility>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define CIEVKA_DESIGN_THREADS 1
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#endif

namespace cievka {
namespace {

bool positive(double x) {
    return std::isfinite(x) && x > 0;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A point of the search: the winding with its wire length, inductance when evaluated.
struct Candidate {
    PlacedWinding winding;
    double wireLength = kInfinity; // m
    std::optional<double> inductance;
};

// How far below Lw a guessed inductance must lie for a block of turn counts to be tried at once:
// Wheeler's ratios between neighbouring windings are rarely that far off, and a block that fails
// costs one evaluation.
constexpr double kGuessMargin = 0.005;

// Beyond this many layers the current sheets' bound costs as much as an evaluation.
constexpr std::int64_t kSheetBoundLayers = 40;
// How far below Lw a guess must lie for that bound to be tried: it lies a few per cent above L.
constexpr double kSheetMargin = 0.05;
// The most layer pairs' values at no distance a search keeps: a megabyte.
constexpr std::size_t kNoLengthPairs = std::size_t{1} << 16;
// The classes either side of the seed's that are searched first.
constexpr std::int64_t kNearClasses = 2;
// Bisections for the last turn count the bound settles: each costs about as much as the others
// save.
constexpr int kBisections = 3;
// A block the sheets' bound settles at once may reach this many layers' turns beyond its own
// layer count, and at most this many turns: each count of layers beyond costs that layer's pairs
// with those below.
constexpr std::int64_t kSheetBlockLayers = 3;
constexpr std::int64_t kSheetBlockTurns = 48;
// The most turns settled one by one from an evaluation by the narrower former's bound alone: the
// first share costs a row pair per layer, a tenth to a third of an evaluation, each next one two M
// per layer.
constexpr int kShareSteps = 12;
// Beyond this many layers a share costs as much as an evaluation, which sums the layers by
// classes.
constexpr std::int64_t kShareLayers = 40;
// How far above Lw a count's guessed L may lie and its share still be worth computing.
constexpr double kShareGuessMargin = 0.003;
// The most turn counts one chord spans: its foot costs an evaluation, and it lies above L by
// about the square of how far the former narrows along it. After a chord that broke off, the next
// spans twice what this one settled, and at least the second many.
constexpr std::int64_t kChordTurns = 64;
constexpr std::int64_t kLeastChordTurns = 16;
// The grid steps between the two formers whose full layers the sheets' bound keeps.
constexpr std::int64_t kSheetChordSteps = 8;

// Better: less wire, then the shorter former, then the narrower.
bool better(const Candidate& a, const Candidate& b) {
    if (a.wireLength != b.wireLength)
        return a.wireLength < b.wireLength;
    if (a.winding.request.length != b.winding.request.length)
        return a.winding.request.length < b.winding.request.length;
    return a.winding.request.innerDiameter < b.winding.request.innerDiameter;
}

// The current sheets' bound (see the top): its share of one layer of turns p apart,
// and of two layers, `one` the inner.
double sheetSquare(double a, double b, double u) {
    // ∫∫ M(x − y) over [0, u]², from the two sheets' mutual inductance.
    return u > 0 ? wound_detail::kMu0 * u * u * field_detail::sheetMutual(a, b, u) : 0.0;
}

double sheetRow(const Layer& one, double p, double rho) {
    const double a = one.radius;
    const double span = static_cast<double>(one.turns - 1) * p;
    return static_cast<double>(one.turns) * wound_detail::ringSelf(a, rho) +
           sheetSquare(a, a, span) / (p * p) + wound_detail::kMu0 * std::numbers::pi * a * a / p;
}

// Half of sheetSquare, from the part of the sheets' closed form that depends on the distance and
// that at no distance, `noLength`, which a pair of layers needs once for all its spans.
double halfSquare(double a, double b, double u, double noLength) {
    if (!(u > 0))
        return 0.0;
    if (u * wound_detail::kShortDistance <= std::abs(a - b))
        return wound_detail::sheetsOverShortDistance(a, b, u);
    return wound_detail::kMu0 * a * b * (wound_detail::sheetsAt(a, b, u) - noLength);
}

// The share of two layers, `one` the inner, that does not depend on how many turns `other`
// holds: its spans over [a1, a2] × [b1, b2] come from the double antiderivative at the four
// distances between their ends, and those from b1 are the same for every count of turns.
struct PairStart {
    double mutual;    // M(a, b, 0)
    double noLength;  // the sheets' closed form at no distance
    double fromStart; // the double antiderivative's share from b1
};

PairStart pairStart(const Layer& one, const Layer& other, double p,
                    const wound_detail::MutualAndSheets& atNoLength) {
    const double a = one.radius, b = other.radius;
    const double a1 = one.firstCentre, a2 = a1 + static_cast<double>(one.turns - 1) * p;
    const double b1 = other.firstCentre;
    return {atNoLength.mutual, atNoLength.sheets,
            halfSquare(a, b, std::abs(a2 - b1), atNoLength.sheets) -
                halfSquare(a, b, std::abs(a1 - b1), atNoLength.sheets)};
}

double pairTotal(const Layer& one, const Layer& other, double p, double sheets, double mutual) {
    return 2 * (sheets / (p * p) + static_cast<double>(std::min(one.turns, other.turns)) * mutual +
                wound_detail::kMu0 * std::numbers::pi * one.radius * one.radius / p);
}

// The pair's bound from its share at the start of `other`.
double sheetPairFrom(const PairStart& start, const Layer& one, const Layer& other, double p) {
    const double a = one.radius, b = other.radius;
    const double a1 = one.firstCentre, a2 = a1 + static_cast<double>(one.turns - 1) * p;
    const double b2 = other.firstCentre + static_cast<double>(other.turns - 1) * p;
    const double sheets = start.fromStart + halfSquare(a, b, std::abs(a1 - b2), start.noLength) -
                          halfSquare(a, b, std::abs(a2 - b2), start.noLength);
    return pairTotal(one, other, p, sheets, start.mutual);
}

// Close enough to take one distance for both: rows shifted by half a pitch, of equal spans.
bool sameDistance(double u, double v) {
    return std::abs(u - v) <= 1e-12 * std::max(u, v);
}

// `atNoLength`: M(a, b, 0) and the sheets' closed form at no distance.
double sheetPair(const Layer& one, const Layer& other, double p,
                 const wound_detail::MutualAndSheets& atNoLength) {
    const double a = one.radius, b = other.radius;
    const double a1 = one.firstCentre, a2 = a1 + static_cast<double>(one.turns - 1) * p;
    const double b1 = other.firstCentre, b2 = b1 + static_cast<double>(other.turns - 1) * p;
    const auto half = [&](double u) { return halfSquare(a, b, u, atNoLength.sheets); };
    const auto both = [&](double u, double v) {
        return sameDistance(u, v) ? 2 * half(u) : half(u) + half(v);
    };
    // Over [a1, a2] × [b1, b2], from its double antiderivative in x − y: rows of equal spans
    // meet at the same distances at both ends.
    const double sheets =
        both(std::abs(a2 - b1), std::abs(a1 - b2)) - both(std::abs(a1 - b1), std::abs(a2 - b2));
    return pairTotal(one, other, p, sheets, atNoLength.mutual);
}

#ifdef CIEVKA_DESIGN_THREADS
using Mutex = std::mutex;
#else
struct Mutex {
    void lock() {}
    void unlock() {}
};
#endif

class Hold {
public:
    explicit Hold(Mutex& m) : m_(m) { m_.lock(); }
    ~Hold() { m_.unlock(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    Mutex& m_;
};

// A family of windings: one class of turns per layer (its shortest grid V), or the single layers.
struct Family {
    double length;           // V, or 0 for the single layers
    std::int64_t leastTurns; // the first N that is this family's own
    bool singleLayer;
};

// What the searches of one design share, whichever thread each runs on. The best so far is only
// ever a design the grid holds, so its wire length, however stale a thread's reading of it, never
// lies below the optimum's: every pruning against it (strict: W > Wb) keeps the optimum and its
// ties, and `better` picks among those the same winding in any order.
struct SharedSearch {
    Mutex mutex; // over best, the schedule and fault
    Candidate best;
    std::atomic<double> bestWire{kInfinity};
    std::atomic<bool> beyondBound{false};
    std::atomic<std::int64_t> evaluations{0};

    // The families in the order one thread takes them: the classes round the seed's, the single
    // layers, then every other class by n upward.
    enum class Phase { Near, Rest, Done } phase = Phase::Near;
    std::int64_t near = 0; // the seed's turns per layer; none when 0
    std::int64_t n = 0;    // the class last listed
    std::vector<double> lengths;
    std::size_t taken = 0; // of lengths
#ifdef CIEVKA_DESIGN_THREADS
    std::exception_ptr fault; // the first a helper thread met
    // Threads of a list of wires that have nothing else to do may join, from when the families
    // are listed (open) until the last is taken; the design waits for those that joined.
    bool open = false;
    int joined = 0;
    std::condition_variable left;

    bool join() {
        const Hold hold(mutex);
        if (!open || phase == Phase::Done)
            return false;
        ++joined;
        return true;
    }
    // Told under the lock: once the design sees none joined, it may go at once.
    void leave() {
        const Hold hold(mutex);
        --joined;
        left.notify_all();
    }
    // What a helper threw, for the design's own thread to throw again; no family is taken after.
    void failed(std::exception_ptr e) {
        const Hold hold(mutex);
        if (!fault)
            fault = e;
        phase = Phase::Done;
        lengths.clear();
    }
#endif

    double wire() const {
        return bestWire.load(std::memory_order_relaxed);
    }

    void consider(const Candidate& c) {
        const Hold hold(mutex);
        if (better(c, best)) {
            best = c;
            bestWire.store(c.wireLength, std::memory_order_relaxed);
        }
    }
};

class Search {
public:
    Search(const DesignRequest& q, SharedSearch& shared)
        : q_(q), s_(q.constraints.step), shared_(shared) {
        const auto& c = q.constraints;
        const double d = q.wire.outer;
        dLo_ = c.innerDiameter ? *c.innerDiameter : s_;
        dHi_ = c.innerDiameter ? *c.innerDiameter : gridFloor(kLargestFormer);
        if (c.largestOuterDiameter && !c.innerDiameter)
            dHi_ = std::min(dHi_, gridFloor(*c.largestOuterDiameter - 2 * d));
        vHi_ = c.length ? *c.length : gridFloor(kLargestFormer);
        if (c.largestLength && !c.length)
            vHi_ = std::min(vHi_, gridFloor(*c.largestLength));
        rho_ = q.wire.copper / 2;
        // The bounds hold for the turn-by-turn sum; the evaluation may lie above it by its
        // accuracy, so they are held against a slightly smaller Lw.
        boundLw_ = q.inductance / (1 + 4 * kAsWoundAccuracy);
    }

    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    // Called once the families are listed, when other threads may join the search.
    void onOpen(std::function<void()> f) { onOpen_ = std::move(f); }

    // A thread that joined the search takes families until none is left.
    void help() { searchFamilies(); }
    ~Search() { shared_.evaluations += evaluations_; }

    // The optimum, with the families searched on up to `threads` threads (this one among them).
    std::variant<Candidate, NoDesign> run(unsigned threads) {
        const auto& c = q_.constraints;
        if (vHi_ < q_.wire.outer)
            return NoDesign::WireTooThick;
        if (dHi_ < dLo_ ||
            (c.largestOuterDiameter && dLo_ + 2 * q_.wire.outer > *c.largestOuterDiameter))
            return NoDesign::NoFormerReaches;
        if (c.length) {
            family(Family{*c.length, 1, false});
        } else {
            seed();
            // The classes round the seed's first, so that the best so far is near the optimum
            // before the others are searched: every bound then settles more.
            if (shared_.best.wireLength < kInfinity && shared_.best.winding.layers > 1)
                shared_.near = shared_.best.winding.turnsPerLayer;
            shared_.n = std::max<std::int64_t>(1, shared_.near - kNearClasses) - 1;
            searchFamilies(threads);
        }
        if (shared_.best.wireLength < kInfinity)
            return shared_.best;
        return shared_.beyondBound ? NoDesign::BeyondTurnBound : NoDesign::NoFormerReaches;
    }

private:
    bool isNear(std::int64_t n) const {
        return shared_.near > 0 && n >= shared_.near - kNearClasses &&
               n <= shared_.near + kNearClasses;
    }

    // The next family to search, none when the rest cannot hold a design with less wire than
    // the best so far.
    std::optional<Family> nextFamily() {
        SharedSearch& s = shared_;
        const Hold hold(s.mutex);
        const double d = q_.wire.outer;
        for (;;) {
            if (s.taken < s.lengths.size())
                return Family{s.lengths[s.taken++], s.n + 1, false};
            switch (s.phase) {
            case SharedSearch::Phase::Near:
                ++s.n;
                if (isNear(s.n) && static_cast<double>(s.n) * d <= vHi_) {
                    s.lengths = classLengths(s.n);
                    s.taken = 0;
                } else {
                    s.phase = SharedSearch::Phase::Rest;
                    s.n = 0;
                    return Family{0, 1, true};
                }
                break;
            case SharedSearch::Phase::Rest: {
                ++s.n;
                // The first turn of a second layer on the least D: no class of n or more turns
                // per layer winds two layers with less wire.
                const double r0 = dLo_ / 2 + d / 2;
                const double least =
                    2 * std::numbers::pi * (static_cast<double>(s.n) * r0 + r0 + d * 0.8) / 1000;
                if (least > s.wire() || static_cast<double>(s.n) * d > vHi_ ||
                    s.n > kMaxSearchTurns) {
                    s.phase = SharedSearch::Phase::Done;
                    return std::nullopt;
                }
                if (!isNear(s.n)) {
                    s.lengths = classLengths(s.n);
                    s.taken = 0;
                }
                break;
            }
            case SharedSearch::Phase::Done:
                return std::nullopt;
            }
        }
    }

    void searchFamilies() {
        while (const auto f = nextFamily())
            family(*f);
    }

    // This thread and up to threads − 1 more, each with its own search (its own caches) over the
    // families still to search.
    void searchFamilies(unsigned threads) {
#ifdef CIEVKA_DESIGN_THREADS
        std::vector<std::jthread> helpers;
        const auto help = [this] {
            try {
                Search other(q_, shared_);
                other.searchFamilies();
            } catch (...) {
                shared_.failed(std::current_exception());
            }
        };
        try {
            for (unsigned t = 1; t < threads; ++t)
                helpers.emplace_back(help);
        } catch (const std::system_error&) {
            // Fewer threads than asked for: those started and this one do the work.
        }
        // Whichever way this thread leaves, no helper takes a further family, and those of a
        // list have left before the shared state goes.
        struct StopOnLeaving {
            SharedSearch& shared;
            ~StopOnLeaving() {
                std::unique_lock lock(shared.mutex);
                shared.phase = SharedSearch::Phase::Done;
                shared.lengths.clear();
                shared.left.wait(lock, [&] { return shared.joined == 0; });
            }
        };
        {
            const StopOnLeaving guard{shared_};
            {
                const Hold hold(shared_.mutex);
                shared_.open = true;
            }
            if (onOpen_)
                onOpen_();
            searchFamilies();
        }
        for (std::jthread& h : helpers)
            h.join();
        if (shared_.fault)
            std::rethrow_exception(shared_.fault);
#else
        (void)threads;
        searchFamilies();
#endif
    }

    // The largest grid value k·s (k ≥ 0) not above x, exactly as the products come out.
    double gridFloor(double x) const {
        double k = std::floor(x / s_);
        while ((k + 1) * s_ <= x)
            k += 1;
        while (k > 0 && k * s_ > x)
            k -= 1;
        return k * s_;
    }

    // The shortest grid V of the class with n turns per layer (and, orthocyclic, whether its odd
    // layers keep their last turn): V in [lo, hi) times the wire.
    std::optional<double> gridLengthIn(double lo, double hi) const {
        const double d = q_.wire.outer;
        double k = std::ceil(lo * d / s_ - 1e-9);
        k = std::max(k, 1.0);
        // Against rounding, as PlaceTurns will read it.
        while (k > 1 && (k - 1) * s_ >= lo * d)
            k -= 1;
        while (k * s_ < lo * d)
            k += 1;
        const double V = k * s_;
        if (V >= hi * d || V > vHi_)
            return std::nullopt;
        return V;
    }

    std::vector<double> classLengths(std::int64_t n) const {
        std::vector<double> lengths;
        const double x = static_cast<double>(n);
        if (q_.style == WindingStyle::LayerWound) {
            if (const auto V = gridLengthIn(x, x + 1))
                lengths.push_back(*V);
        } else {
            if (const auto V = gridLengthIn(x, x + 0.5))
                lengths.push_back(*V);
            if (const auto V = gridLengthIn(x + 0.5, x + 1))
                lengths.push_back(*V);
        }
        return lengths;
    }

    // The shortest grid V that holds N turns in one layer.
    std::optional<double> singleLayerLength(std::int64_t N) const {
        const double d = q_.wire.outer;
        double k = std::ceil(static_cast<double>(N) * d / s_ - 1e-9);
        k = std::max(k, 1.0);
        while (k > 1 && std::floor((k - 1) * s_ / d) >= static_cast<double>(N))
            k -= 1;
        while (std::floor(k * s_ / d) < static_cast<double>(N))
            k += 1;
        const double V = k * s_;
        if (V > vHi_)
            return std::nullopt;
        return V;
    }

    std::optional<PlacedWinding> place(double V, double D, std::int64_t N) const {
        WindingRequest r;
        r.wire = q_.wire;
        r.innerDiameter = D;
        r.length = V;
        r.turns = N;
        r.style = q_.style;
        const Placement p = PlaceTurns(r);
        if (const auto* w = std::get_if<PlacedWinding>(&p))
            return *w;
        return std::nullopt;
    }

    // Zero when L is beyond a double: such a winding is no design.
    double inductance(const PlacedWinding& w) {
        ++evaluations_;
        return InductanceAsWound(w).value_or(0);
    }

    bool withinOuter(const PlacedWinding& w) const {
        const auto& c = q_.constraints;
        return !c.largestOuterDiameter || w.outerDiameter <= *c.largestOuterDiameter;
    }

    // The least wire any coil on inner diameter D can reach Lw with (see the top).
    double leastWire(double D) const {
        const double r0 = rho_ * std::exp(2.75) / 8;
        const double r = std::max((D + q_.wire.outer) / 2, r0);
        const double g = std::log(8 * r / rho_) - 1.75;
        return 2 * std::numbers::pi * std::sqrt(boundLw_ * r / (wound_detail::kMu0 * g)) / 1000;
    }

    // No N turns reach Lw when all of them at the outermost radius, perfectly coupled, do not.
    bool tooFew(const PlacedWinding& w) const {
        const double R = w.outerDiameter / 2 - q_.wire.outer / 2;
        const double N = static_cast<double>(w.request.turns);
        return N * N * wound_detail::ringSelf(R, rho_) <= boundLw_;
    }

    // No coil of the family with `layers` layers and D at most `D` reaches Lw when this bound
    // does not: every pair of turns at most as far apart axially, at the outermost radius R, is
    // coupled more (√(ab) and the modulus both grow), and turns of one axial slot (and each
    // turn's own term) at most as much as one turn's own inductance at R. The slots are the
    // axial places a layer's turns take: n of them a pitch apart, or for orthocyclic windings
    // 2n + 1 of them half a pitch apart, each holding at most one turn of every layer (of every
    // other layer, orthocyclic).
    bool slotsFallShort(const PlacedWinding& w, double D) const {
        return slotsFallShortAt(w, D / 2 + q_.wire.outer / 2 +
                                       static_cast<double>(w.layers - 1) * w.radialPitch);
    }
    bool slotsFallShortAt(const PlacedWinding& w, double R) const {
        const bool ortho = w.style == WindingStyle::Orthocyclic;
        const std::int64_t perSlot = ortho ? (w.layers + 1) / 2 : w.layers;
        wound_detail::FilamentRow slots;
        slots.turns = ortho ? 2 * w.turnsPerLayer + 1 : w.turnsPerLayer;
        slots.firstCentre = 0;
        slots.radius = R;
        const double pitch = ortho ? w.axialPitch / 2 : w.axialPitch;
        const double row = static_cast<double>(slots.turns) * wound_detail::ringSelf(R, rho_) +
                           wound_detail::rowPairSum(slots, slots, pitch, true);
        const double q = static_cast<double>(perSlot);
        return q * q * row <= boundLw_;
    }

    // No winding of the class (`two`: its winding of one turn into a second layer) with wire wb
    // or less reaches Lw.
    bool classFallsShort(const PlacedWinding& two, double wb) const {
        std::optional<double> outer;
        if (q_.constraints.largestOuterDiameter)
            outer = *q_.constraints.largestOuterDiameter;
        return design_detail::ClassBound(two, wb, dLo_, dHi_, outer, boundLw_) <= boundLw_;
    }

    // The current sheets' bound (see the top): no N turns on D, or on a narrower former that
    // keeps at most `share` of their sum, reach Lw when that share of it does not.
    bool sheetsFallShort(const PlacedWinding& w, double share = 1) {
        return share * sheetBound(w, boundLw_ / share) <= boundLw_;
    }

    // The bound, or infinity where it costs too much; it may stop once it exceeds `enough`, and
    // is then no bound. The searches ask about many turn counts on one former, and about formers
    // a step or two apart: the full layers' share is kept on two formers some steps apart, and
    // taken on a former between them from its chord (the share is convex in D, as L is).
    double sheetBound(const PlacedWinding& w, double enough) {
        if (w.layers > kSheetBoundLayers)
            return kInfinity;
        const double p = w.axialPitch;
        const double full = fullLayers(w, w.layers - 1, enough);
        if (!(full <= enough))
            return full;
        const Layer last = LayerAt(w, w.layers - 1);
        if (startsD_ != w.request.innerDiameter || startsV_ != w.request.length ||
            startsLayers_ != w.layers) {
            // Their shares from the last layer's start hold for every count of turns in it.
            startsD_ = w.request.innerDiameter;
            startsV_ = w.request.length;
            startsLayers_ = w.layers;
            starts_.clear();
            for (std::int64_t k = 0; k + 1 < w.layers; ++k) {
                const Layer one = LayerAt(w, k);
                starts_.push_back(
                    pairStart(one, last, p,
                              wound_detail::mutualAndSheetsAtNoLength(one.radius, last.radius)));
            }
        }
        double sum = full + sheetRow(last, p, rho_);
        for (std::int64_t k = 0; k + 1 < w.layers; ++k)
            sum += sheetPairFrom(starts_[static_cast<std::size_t>(k)], LayerAt(w, k), last, p);
        return sum;
    }

    // The sheets' bound of the first `count` layers of windings of one length, all full, on one
    // former.
    struct FullLayers {
        double D = -1, V = -1;
        std::vector<double> sums{0.0}; // of the first k layers
    };

    // The bound of w's first `count` layers, all full, or a sum above `enough`: on a former
    // kept, or below the chord of two kept formers either side, the next one down taken
    // kSheetChordSteps below the last.
    double fullLayers(const PlacedWinding& w, std::int64_t count, double enough) {
        const double D = w.request.innerDiameter;
        const double V = w.request.length;
        bool afresh = upper_.V != V || D > upper_.D;
        if (!afresh && D < upper_.D && (lower_.D < 0 || D < lower_.D)) {
            const double below = lower_.D < 0 ? upper_.D : lower_.D;
            const double next = std::max(dLo_, below - static_cast<double>(kSheetChordSteps) * s_);
            afresh = D < next; // beyond the next chord too
            if (!afresh) {
                if (lower_.D >= 0)
                    upper_ = std::move(lower_);
                lower_ = FullLayers{next, V};
            }
        }
        if (afresh) {
            upper_ = FullLayers{D, V};
            lower_ = FullLayers{};
        }
        if (D == upper_.D)
            return sumFull(upper_, w, count, enough);
        if (D == lower_.D)
            return sumFull(lower_, w, count, enough);
        const double high = sumFull(upper_, w, count, kInfinity);
        const double low = sumFull(lower_, w, count, kInfinity);
        return low + (high - low) * (D - lower_.D) / (upper_.D - lower_.D);
    }

    double sumFull(FullLayers& f, const PlacedWinding& like, std::int64_t count, double enough) {
        PlacedWinding w = like;
        w.request.innerDiameter = f.D;
        const double p = w.axialPitch;
        const auto m = static_cast<std::size_t>(count) + 1;
        while (f.sums.size() < m && f.sums.back() <= enough) {
            const auto j = static_cast<std::int64_t>(f.sums.size() - 1);
            const Layer row = LayerAt(w, j); // below w's last layer: full
            double sum = f.sums.back() + sheetRow(row, p, rho_);
            const wound_detail::MutualAndSheets* noLength = atNoLength(w, j);
            for (std::int64_t k = 0; k < j; ++k)
                sum += sheetPair(LayerAt(w, k), row, p, noLength[k]);
            f.sums.push_back(sum);
        }
        return f.sums.size() < m ? f.sums.back() : f.sums[m - 1];
    }

    // M and the sheets at no distance between layer j and each layer below it, on the winding's
    // former. They depend on the layers' radii alone, so they are kept per former and radial
    // pitch: the classes round the optimum come back to the same formers.
    const wound_detail::MutualAndSheets* atNoLength(const PlacedWinding& w, std::int64_t j) {
        const std::pair key{w.request.innerDiameter, w.radialPitch};
        auto found = noLength_.find(key);
        if (found == noLength_.end()) {
            if (noLengthPairs_ > kNoLengthPairs) {
                noLength_.clear();
                noLengthPairs_ = 0;
            }
            found = noLength_.emplace(key, Rows{}).first;
        }
        // Row r's pairs start at r(r − 1)/2, the rows kept in order from the innermost.
        Rows& rows = found->second;
        const auto row = [](std::int64_t r) { return static_cast<std::size_t>(r * (r - 1) / 2); };
        for (; rows.kept <= j; ++rows.kept) {
            const double b = LayerAt(w, rows.kept).radius;
            for (std::int64_t k = 0; k < rows.kept; ++k)
                rows.pairs.push_back(
                    wound_detail::mutualAndSheetsAtNoLength(LayerAt(w, k).radius, b));
            noLengthPairs_ += static_cast<std::size_t>(rows.kept);
        }
        return rows.pairs.data() + row(j);
    }

    // The most turns the winding's layers hold.
    static std::int64_t lastOfLayers(const PlacedWinding& w) {
        if (w.style == WindingStyle::LayerWound)
            return w.layers * w.turnsPerLayer;
        const std::int64_t pair = w.turnsPerLayer + w.turnsPerOddLayer;
        return w.layers / 2 * pair + (w.layers % 2) * w.turnsPerLayer;
    }

    void consider(const Candidate& c) {
        shared_.consider(c);
    }

    void seed() {
        if (q_.constraints.innerDiameter)
            return;
        if (const auto brooks = design_detail::BrooksCoil(q_, &evaluations_))
            if (withinOuter(brooks->winding) && brooks->winding.request.innerDiameter <= dHi_ &&
                brooks->winding.request.length <= vHi_)
                consider(Candidate{brooks->winding, brooks->wire.length, brooks->inductance});
    }

    // The family's first turn count worth trying. With nothing found yet: below N*(D) on the
    // widest former allowed, no former of the family reaches Lw (L rises with D and with N), and
    // that search gives a design to start from. None when no turn count within the bound
    // reaches Lw at all.
    std::optional<std::int64_t> firstTurns(const Family& f) {
        if (shared_.wire() < kInfinity)
            return f.leastTurns; // the scan's own bounds skip the short counts more cheaply
        if (!f.singleLayer && q_.constraints.largestOuterDiameter) {
            // As many whole layers as the outer limit leaves room for on the narrowest former,
            // all at the outermost radius it allows.
            const auto one = place(f.length, dLo_, 1);
            if (!one)
                return std::nullopt;
            const double room = (*q_.constraints.largestOuterDiameter - one->outerDiameter) / 2;
            const double layers = std::floor(room / one->radialPitch) + 1;
            if (!(layers >= 1))
                return std::nullopt;
            PlacedWinding most = *one;
            most.layers = static_cast<std::int64_t>(std::min(layers, 1e15));
            if (slotsFallShortAt(most,
                                 *q_.constraints.largestOuterDiameter / 2 - q_.wire.outer / 2))
                return std::nullopt;
        }
        WindingRequest r;
        r.wire = q_.wire;
        r.innerDiameter = dHi_;
        r.length = f.singleLayer ? vHi_ : f.length;
        r.style = q_.style;
        const WoundTurnsSearch found =
            wound_detail::searchWoundTurns(q_.inductance, r, &evaluations_);
        const auto* d = std::get_if<WoundDesign>(&found);
        if (!d) {
            if (const NoWinding no = std::get<NoWinding>(found);
                no == NoWinding::BeyondTurnBound || no == NoWinding::BeyondRange)
                shared_.beyondBound = true;
            return std::nullopt;
        }
        if (withinOuter(d->winding))
            consider(Candidate{d->winding, WireOf(d->winding).length, d->inductance});
        if (f.singleLayer && d->winding.layers > 1)
            return std::nullopt; // the single layers that fit within the longest V all fall short
        return std::max(f.leastTurns, d->winding.request.turns);
    }

    // The widest D whose least wire (see the top) is within wb.
    double boundCap(double wb) {
        if (!(wb < kInfinity))
            return dHi_;
        if (cappedAt_ != wb) {
            cappedAt_ = wb;
            std::int64_t lo = 0; // index from dLo_; leastWire rises with D
            std::int64_t hi = std::llround((dHi_ - dLo_) / s_) + 1;
            if (leastWire(dLo_) > cappedAt_) {
                cap_ = dLo_ - s_;
            } else {
                while (hi - lo > 1) {
                    const std::int64_t mid = lo + (hi - lo) / 2;
                    (leastWire(dLo_ + static_cast<double>(mid) * s_) <= cappedAt_ ? lo : hi) = mid;
                }
                cap_ = dLo_ + static_cast<double>(lo) * s_;
            }
        }
        return cap_;
    }

    // The family's winding of N turns on D.
    std::optional<PlacedWinding> placeIn(const Family& f, double D, std::int64_t N) const {
        if (N > kMaxSearchTurns)
            return std::nullopt;
        if (!f.singleLayer)
            return place(f.length, D, N);
        const auto V = singleLayerLength(N);
        return V ? place(*V, D, N) : std::nullopt;
    }

    // Wheeler's multilayer formula without its constant: only its ratios between nearby
    // windings are used, to guess where to evaluate next. A wrong guess costs an evaluation, never
    // the answer.
    static double wheeler(const PlacedWinding& w, double D) {
        const double a = (D + w.depth) / 2;
        const double b = static_cast<double>(w.turnsPerLayer) * w.axialPitch;
        const double N = static_cast<double>(w.request.turns);
        return N * N * a * a / (6 * a + 9 * b + 10 * w.depth);
    }

    // An evaluated winding of the family: what the guesses scale from.
    struct Known {
        PlacedWinding winding;
        double inductance = 0;
        double guess(const PlacedWinding& w, double D) const {
            return inductance * wheeler(w, D) / wheeler(winding, winding.request.innerDiameter);
        }
    };

    // The last N ≥ N0, up to `last`, whose winding on D is guessed to fall short of Lw by a
    // margin, or N0 when none is.
    std::int64_t guessedBlockEnd(const Family& f, const Known& known, double D, std::int64_t N0,
                                 std::int64_t last, double margin, double Lw) const {
        const double target = Lw * (1 - margin);
        const auto short_ = [&](std::int64_t N) {
            const auto w = placeIn(f, D, N);
            return w && known.guess(*w, D) <= target;
        };
        if (last <= N0 || !short_(N0 + 1))
            return N0;
        std::int64_t lo = N0 + 1, step = 1;
        while (lo < last) {
            const std::int64_t probe = std::min(last, lo + step);
            if (!short_(probe))
                break;
            lo = probe;
            step *= 2;
        }
        std::int64_t hi = std::min(last, lo + step) + 1; // guessed not short, or beyond last
        if (lo == last)
            return last;
        while (hi - lo > 1) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            (short_(mid) ? lo : hi) = mid;
        }
        return lo;
    }

    // The widest D that N turns on a former of length V may take: W within wb, D' within its
    // limit and D no wider than `cap`; a grid D, or below dLo_ when none is left. None where the
    // family ends: N turns do not fit, or take more wire than wb or a wider D' than allowed on
    // the narrowest former, as every later N does (W and D' rise with N).
    std::optional<double> widestFor(double V, std::int64_t N, double cap, double wb) {
        const auto least = place(V, dLo_, N);
        if (!least || !withinOuter(*least))
            return std::nullopt;
        const double wLeast = WireOf(*least).length;
        if (wLeast > wb)
            return std::nullopt;
        double D = cap;
        if (wb < kInfinity) {
            const double perDiameter = std::numbers::pi * static_cast<double>(N) / 1000;
            const double steps = std::floor((wb - wLeast) / perDiameter / s_ + 1e-9);
            D = std::min({D, dLo_ + steps * s_, boundCap(wb)});
        }
        if (q_.constraints.largestOuterDiameter)
            D = std::min(
                D, dLo_ + std::floor((*q_.constraints.largestOuterDiameter - least->outerDiameter) /
                                         s_ +
                                     1e-9) *
                              s_);
        return D;
    }

    // The turn-by-turn sums of successive turn counts of a family on one former, from a count
    // whose sum is known, each next one by its last turn's share (LastTurnShare), kept for the
    // walk's winding and taken afresh only where a turn starts or leaves a layer.
    class SumWalk {
    public:
        SumWalk(const PlacedWinding& w, double sum) : w_(w), sum_(sum) {}
        const PlacedWinding& winding() const { return w_; }
        std::int64_t turns() const { return w_.request.turns; }
        double sum() const { return sum_; }
        // To `more`, the winding of one turn more on the same former.
        void up(const PlacedWinding& more) {
            if (share_ && share_->canGrow() && more.layers == w_.layers)
                share_->grow();
            else
                share_.emplace(more);
            sum_ += share_->value();
            w_ = more;
        }
        // To `fewer`, the winding of one turn fewer on the same former.
        void down(const PlacedWinding& fewer) {
            if (!share_)
                share_.emplace(w_);
            sum_ -= share_->value();
            if (share_->canShrink())
                share_->shrink();
            else
                share_.reset();
            w_ = fewer;
        }

    private:
        PlacedWinding w_;
        double sum_;
        std::optional<wound_detail::LastTurnShare> share_; // of w_'s last turn
    };

    // Settles the turn counts from N up by one evaluation, L of `w` (N' turns on D0, the widest
    // D that N may take): the last turn count from N up that falls short on every D it may take,
    // or none when N itself is not shown to. The counts next to N' on D0 have their turn-by-turn
    // sums from L plus or less the last turns' shares (LastTurnShare), right to the evaluation's
    // accuracy and so held against the bounds' Lw. A count n whose widest D is D0 − δ has at
    // most (1 − δ / 2R) of its L on D0, R its outermost radius there (see the top).
    std::optional<std::int64_t> settledFrom(const Family& f, std::int64_t N, double D0,
                                            PlacedWinding w, double L, std::optional<Known>& known,
                                            double wb) {
        const bool all = !(L > q_.inductance);
        if (w.layers > kShareLayers)
            return all ? std::optional{w.request.turns} : std::nullopt;
        if (all)
            return settledUp(f, D0, SumWalk(w, L), known, wb);
        // Down from N' to a count that falls short on D0, each count above it checked as it
        // goes: those may fall short only on their narrower formers.
        std::int64_t settled = w.request.turns;
        SumWalk down(w, L);
        for (int step = 0;; ++step) {
            const PlacedWinding at = down.winding();
            if (step == kShareSteps || at.request.turns <= N)
                return std::nullopt;
            // A count past the family's end has no design to find.
            const auto widest = widestFor(f.length, at.request.turns, D0, wb);
            if (widest &&
                !(design_detail::NarrowedFormerShare(at, *widest) * down.sum() <= boundLw_))
                settled = at.request.turns - 1;
            const auto fewer = placeIn(f, D0, at.request.turns - 1);
            if (!fewer)
                return std::nullopt;
            down.down(*fewer);
            if (down.sum() <= boundLw_)
                break;
        }
        if (settled == down.turns())
            known = Known{down.winding(), down.sum()};
        if (settled < w.request.turns)
            return settled;
        return settledUp(f, D0, SumWalk(w, L), known, wb);
    }

    // The counts from the walk's up, each on its own widest former, settled by their sums on the
    // walk's former shrunk to it, and where that does not do, by the chord to their sums on the
    // widest former of a count further on, from an evaluation of the first of them there (L is
    // convex in D; see the top).
    std::int64_t settledUp(const Family& f, double D0, SumWalk high, std::optional<Known>& known,
                           double wb) {
        std::int64_t settled = high.turns();
        for (int step = 0;; ++step) {
            if (step == kShareSteps)
                return settled;
            const std::int64_t k = settled + 1;
            const auto next = placeIn(f, D0, k);
            const auto widest = next ? widestFor(f.length, k, D0, wb) : std::nullopt;
            if (!widest)
                return settled; // the search ends there
            const double keeps = design_detail::NarrowedFormerShare(*next, *widest);
            if (keeps * known->guess(*next, D0) <= boundLw_ * (1 + kShareGuessMargin)) {
                high.up(*next);
                if (keeps * high.sum() <= boundLw_) {
                    settled = k;
                    known = Known{*next, high.sum()};
                    continue;
                }
            }
            if (!(*widest < D0))
                return settled;
            // The chord from D0 to the widest former of a count further on.
            std::int64_t m = k + chordTurns_ - 1;
            std::optional<double> low;
            while (m > k && !((low = widestFor(f.length, m, D0, wb)) && *low >= dLo_))
                m = k + (m - k) / 2;
            if (m == k)
                return settled;
            // The chord's foot: k on that former, evaluated, and walked up beside the counts on D0.
            const auto foot = placeIn(f, *low, k);
            if (!foot)
                return settled;
            const double footL = inductance(*foot);
            known = Known{*foot, footL};
            SumWalk lowWalk(*foot, footL);
            for (std::int64_t j = k; j <= m; ++j) {
                if (high.turns() < j) {
                    const auto more = placeIn(f, D0, j);
                    if (!more)
                        return settled;
                    high.up(*more);
                }
                if (lowWalk.turns() < j) {
                    const auto more = placeIn(f, *low, j);
                    if (!more)
                        return settled;
                    lowWalk.up(*more);
                }
                // Between the chord's ends: a count before m takes no narrower former.
                const auto d = widestFor(f.length, j, D0, wb);
                if (!d)
                    return settled;
                const double lo = lowWalk.sum();
                const double chord = lo + (high.sum() - lo) * (*d - *low) / (D0 - *low);
                const double shrunk =
                    design_detail::NarrowedFormerShare(high.winding(), *d) * high.sum();
                if (!(std::min(chord, shrunk) <= boundLw_)) {
                    chordTurns_ = std::max(kLeastChordTurns, 2 * (j - k));
                    return settled;
                }
                settled = j;
            }
            chordTurns_ = std::min(kChordTurns, 2 * chordTurns_);
            D0 = *low;
            high = lowWalk;
            step = -1;
        }
    }

    // The last count a block of the sheets' bound from w's may reach: the rest of its layer
    // count, or where rows are short, up to three layers' turns.
    static std::int64_t sheetBlockLimit(const PlacedWinding& w) {
        return std::max(lastOfLayers(w),
                        w.request.turns +
                            std::min(kSheetBlockLayers * w.turnsPerLayer, kSheetBlockTurns));
    }

    // The last count of a block from w's (on D, its bound `here` within `lw`, as fallShort says
    // of a count and every one before it): as far as that bound, scaled by Wheeler's ratio, is
    // guessed to stay within lw, up to `limit`, then by bisection back towards w's where it does
    // not.
    template <class FallShort>
    std::int64_t sheetBlockEnd(const Family& f, const PlacedWinding& w, double D, double here,
                               double lw, std::int64_t limit, const FallShort& fallShort) const {
        const std::int64_t N = w.request.turns;
        std::int64_t lo = N;
        std::int64_t hi = guessedBlockEnd(f, Known{w, here}, D, N, limit, kGuessMargin, lw);
        if (hi > lo && fallShort(hi))
            return hi;
        for (int tries = 0; tries < kBisections && hi - lo > 1; ++tries) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            (fallShort(mid) ? lo : hi) = mid;
        }
        return lo;
    }

    // The counts after `settled`, each shrunk from the former the sheets' bound has summed, D, to
    // its own widest: the counts from s to e fall short where the bound of e on D, times the
    // share that e keeps on the widest former of s, does. Every count between keeps no more on
    // its own, no wider, former: its outermost turns lie no further out than those of e.
    std::int64_t sheetStaircase(const Family& f, double D, std::int64_t settled, double wb) {
        for (;;) {
            const std::int64_t s = settled + 1;
            const auto first = placeIn(f, D, s);
            const auto widest = first ? widestFor(f.length, s, D, wb) : std::nullopt;
            if (!widest || *widest >= D)
                return settled;
            const double keeps = design_detail::NarrowedFormerShare(*first, *widest);
            const double here = sheetBound(*first, boundLw_ / keeps);
            if (!(keeps * here <= boundLw_))
                return settled;
            const auto fallShort = [&](std::int64_t end) {
                const auto far = placeIn(f, D, end);
                return far &&
                       sheetsFallShort(*far, design_detail::NarrowedFormerShare(*far, *widest));
            };
            const std::int64_t limit = sheetBlockLimit(*first);
            settled = sheetBlockEnd(f, *first, D, here, boundLw_ / keeps, limit, fallShort);
            if (settled < limit)
                return settled; // near Lw: the counts' own formers do better from here
        }
    }

    void family(const Family& f) {
        chordTurns_ = kChordTurns;
        if (const double wb = shared_.wire(); !f.singleLayer && wb < kInfinity) {
            const auto two = place(f.length, dLo_, f.leastTurns);
            if (!two || classFallsShort(*two, wb))
                return;
        }
        const std::optional<std::int64_t> first = firstTurns(f);
        if (!first)
            return;
        double dCap = dHi_; // D*(N) falls as N rises
        // Known to exceed Lw: capTurns turns on dCap, and so one turn more (c).
        bool capReaches = false;
        std::int64_t capTurns = 0;
        std::optional<Known> known;
        std::int64_t blockLimit = kMaxSearchTurns; // after a guess that failed
        // How far the sheets' bound lay above the guess when last tried: where it will not
        // settle, it costs as much as the evaluation that follows it.
        double looseness = 1;
        for (std::int64_t N = *first;; ++N) {
            if (N > kMaxSearchTurns) {
                shared_.beyondBound = true;
                return;
            }
            double V = f.length;
            if (f.singleLayer) {
                const auto one = singleLayerLength(N);
                if (!one)
                    return;
                V = *one;
            }
            // The best wire so far, as this thread reads it now (see SharedSearch).
            const double wb = shared_.wire();
            // The largest D this N may take, no larger than the last N needed.
            const std::optional<double> widest = widestFor(V, N, dCap, wb);
            if (!widest)
                return;
            double dMax = *widest;
            if (dMax < dLo_)
                continue;
            // Rounding: step back until the far end really has W ≤ Wb and D' within its limit.
            std::optional<PlacedWinding> top = place(V, dMax, N);
            while (top && dMax > dLo_ && (WireOf(*top).length > wb || !withinOuter(*top))) {
                dMax -= s_;
                top = place(V, dMax, N);
            }
            if (!top || WireOf(*top).length > wb || !withinOuter(*top))
                continue;
            if (tooFew(*top))
                continue;
            if (!f.singleLayer && slotsFallShort(*top, dMax)) {
                // So do all later N of the same layer count: their D can only be smaller.
                N = std::max(N, lastOfLayers(*top));
                continue;
            }

            std::optional<double> topL;
            if (!(capReaches && capTurns == N - 1 && dMax == dCap)) {
                // N … N' all fall short when N' does on this D: the others have fewer turns and
                // may take no wider former. N' is guessed from the last evaluation, as far as
                // it is likely to hold.
                const double guessed = known ? known->guess(*top, dMax) : 0;
                if (!f.singleLayer && (!known || (guessed <= q_.inductance * (1 - kSheetMargin) &&
                                                  guessed * looseness <= boundLw_))) {
                    // Where the guess leaves room, the sheets' bound may settle a block of turn
                    // counts without an evaluation.
                    std::optional<std::int64_t> settled;
                    const auto fallShort = [&](std::int64_t end) {
                        const auto far = end == N ? top : placeIn(f, dMax, end);
                        return far && sheetsFallShort(*far);
                    };
                    const double here = sheetBound(*top, boundLw_);
                    if (known)
                        looseness = here / guessed;
                    if (here <= boundLw_)
                        settled = sheetStaircase(f, dMax,
                                                 sheetBlockEnd(f, *top, dMax, here, boundLw_,
                                                               sheetBlockLimit(*top), fallShort),
                                                 wb);
                    if (settled) {
                        N = *settled;
                        capReaches = false;
                        continue;
                    }
                }
                const std::int64_t end = known ? guessedBlockEnd(f, *known, dMax, N, blockLimit,
                                                                 kGuessMargin, q_.inductance)
                                               : N;
                const auto far = end == N ? top : placeIn(f, dMax, end);
                const double L = far ? inductance(*far) : 0;
                if (far)
                    known = Known{*far, L};
                if (const auto settled = far && !f.singleLayer
                                             ? settledFrom(f, N, dMax, *far, L, known, wb)
                                         : !(L > q_.inductance) ? std::optional{end}
                                                                : std::nullopt) {
                    N = *settled;
                    blockLimit = kMaxSearchTurns;
                    capReaches = false;
                    continue;
                }
                if (end > N) {
                    blockLimit = end - 1;
                    --N; // the same N again, with a guess from nearer
                    continue;
                }
                topL = L;
            }
            blockLimit = kMaxSearchTurns;

            // The least grid D whose L exceeds Lw: guessed from the last evaluation, then
            // bracketed outward from the guess and bisected.
            std::int64_t lo = -1; // index below dLo_: L there is taken as not enough
            std::int64_t hi = std::llround((dMax - dLo_) / s_);
            PlacedWinding at = *top;
            std::optional<double> atL = topL;
            const auto tryAt = [&](std::int64_t index) {
                const auto w = place(V, dLo_ + static_cast<double>(index) * s_, N);
                const double L = w ? inductance(*w) : 0;
                if (w)
                    known = Known{*w, L};
                if (!(L > q_.inductance))
                    return false;
                at = *w;
                atL = L;
                return true;
            };
            std::int64_t guess = hi - 1;
            if (known) {
                // The first index guessed to exceed Lw; the widest D known to exceed it is
                // guessed as the first only by trying the next narrower one.
                std::int64_t gLo = lo, gHi = hi;
                while (gHi - gLo > 1) {
                    const std::int64_t mid = gLo + (gHi - gLo) / 2;
                    (known->guess(*top, dLo_ + static_cast<double>(mid) * s_) > q_.inductance
                         ? gHi
                         : gLo) = mid;
                }
                guess = std::min(gHi, hi - 1);
            }
            if (guess > lo && guess < hi) {
                if (tryAt(guess)) {
                    hi = guess;
                    for (std::int64_t step = 1; hi - lo > 1; step *= 2) {
                        const std::int64_t probe = std::max(hi - step, lo + 1);
                        if (!tryAt(probe)) {
                            lo = probe;
                            break;
                        }
                        hi = probe;
                    }
                } else {
                    lo = guess;
                    for (std::int64_t step = 1; hi - lo > 1; step *= 2) {
                        const std::int64_t probe = std::min(lo + step, hi - 1);
                        if (tryAt(probe)) {
                            hi = probe;
                            break;
                        }
                        lo = probe;
                    }
                }
            }
            while (hi - lo > 1) {
                const std::int64_t mid = lo + (hi - lo) / 2;
                (tryAt(mid) ? hi : lo) = mid;
            }
            dCap = at.request.innerDiameter;
            capReaches = true;
            capTurns = N;
            consider(Candidate{at, WireOf(at).length, atL});
        }
    }

    const DesignRequest& q_;
    double s_;
    SharedSearch& shared_;
    std::int64_t evaluations_ = 0; // this thread's, added to the shared count at the end
    std::function<void()> onOpen_;
    double dLo_ = 0, dHi_ = 0, vHi_ = 0;
    double rho_ = 0;
    double cappedAt_ = kInfinity, cap_ = 0;
    std::int64_t chordTurns_ = kChordTurns; // the family's next chord's, from how far the last held
    FullLayers upper_, lower_; // the formers whose full layers' share is kept, upper_ the wider
    double startsD_ = -1, startsV_ = -1;
    std::int64_t startsLayers_ = 0; // the windings starts_ is for
    std::vector<PairStart> starts_; // each full layer's share with the last, from its start
    struct Rows {
        std::int64_t kept = 0; // rows 0 … kept − 1
        std::vector<wound_detail::MutualAndSheets> pairs;
    };
    std::map<std::pair<double, double>, Rows> noLength_;
    std::size_t noLengthPairs_ = 0; // kept in noLength_
    double boundLw_ = 0;
};

std::optional<NoDesign> invalid(const DesignRequest& q) {
    const auto& c = q.constraints;
    if (!positive(q.inductance))
        return NoDesign::InvalidInductance;
    if (!positive(q.wire.outer) || !positive(q.wire.copper) || q.wire.copper > q.wire.outer)
        return NoDesign::InvalidWire;
    if (!std::isfinite(c.step) || !(c.step >= kSmallestFormerStep))
        return NoDesign::InvalidStep;
    if (c.innerDiameter && !positive(*c.innerDiameter))
        return NoDesign::InvalidInnerDiameter;
    if (c.length && !positive(*c.length))
        return NoDesign::InvalidLength;
    if (c.largestOuterDiameter && !positive(*c.largestOuterDiameter))
        return NoDesign::InvalidOuterDiameterLimit;
    if (c.largestLength && !positive(*c.largestLength))
        return NoDesign::InvalidLengthLimit;
    if ((c.innerDiameter && *c.innerDiameter > kLargestFormer) ||
        (c.length && *c.length > kLargestFormer) ||
        (c.length && c.largestLength && *c.length > *c.largestLength) ||
        (c.innerDiameter && c.largestOuterDiameter &&
         *c.innerDiameter >= *c.largestOuterDiameter) ||
        c.step > kLargestFormer)
        return NoDesign::ConflictingConstraints;
    if (c.length && *c.length < q.wire.outer)
        return NoDesign::WireTooThick;
    return std::nullopt;
}

} // namespace

namespace design_detail {

double NarrowedFormerShare(const PlacedWinding& w, double narrower) {
    const double outermost = w.outerDiameter / 2 - w.request.wire.outer / 2;
    return 1 - (w.request.innerDiameter - narrower) / (2 * outermost);
}

double SheetsBound(const PlacedWinding& w) {
    const double p = w.axialPitch;
    const double rho = w.request.wire.copper / 2;
    double sum = 0;
    for (std::int64_t k = 0; k < w.layers; ++k) {
        const Layer one = LayerAt(w, k);
        sum += sheetRow(one, p, rho);
        for (std::int64_t l = k + 1; l + 1 < w.layers; ++l) {
            const Layer other = LayerAt(w, l);
            sum += sheetPair(one, other, p,
                             wound_detail::mutualAndSheetsAtNoLength(one.radius, other.radius));
        }
        // With the last layer as the search takes it, from its start.
        if (const Layer last = LayerAt(w, w.layers - 1); k + 1 < w.layers)
            sum += sheetPairFrom(
                pairStart(one, last, p,
                          wound_detail::mutualAndSheetsAtNoLength(one.radius, last.radius)),
                one, last, p);
    }
    return sum;
}

namespace {

// The bound of q layers, the last of them holding `last` turns, with the outermost at R, layer by
// layer: a turn's row in its own layer sums to at most µ0πr²/p beside it, and in another layer to
// at most µ0π min(r, r')²/p plus M(r, r', 0), no more than that of the outermost pair as far
// apart (b).
double layersBound(const PlacedWinding& two, std::int64_t q, double last, double R) {
    const double h = two.radialPitch;
    const double rho = two.request.wire.copper / 2;
    const auto turns = [&](std::int64_t k) {
        if (k == q - 1)
            return last;
        return static_cast<double>(k % 2 == 1 && two.style == WindingStyle::Orthocyclic
                                       ? two.turnsPerOddLayer
                                       : two.turnsPerLayer);
    };
    const auto radius = [&](std::int64_t k) { return R - static_cast<double>(q - 1 - k) * h; };
    double self = 0, areas = 0, peaks = 0;
    for (std::int64_t k = 0; k < q; ++k) {
        const double r = radius(k);
        self += turns(k) * wound_detail::ringSelf(r, rho);
        double beside = turns(k);
        for (std::int64_t l = k + 1; l < q; ++l)
            beside += 2 * std::min(turns(k), turns(l));
        areas += beside * r * r;
    }
    for (std::int64_t gap = 1; gap < q; ++gap) {
        double pairs = 0;
        for (std::int64_t k = 0; k + gap < q; ++k)
            pairs += std::min(turns(k), turns(k + gap));
        peaks += 2 * pairs * wound_detail::maxwellMutual(radius(q - 1 - gap), R, 0);
    }
    return self + wound_detail::kMu0 * std::numbers::pi * areas / two.axialPitch + peaks;
}

} // namespace

double ClassBound(const PlacedWinding& two, double wireLength, double leastInner, double mostInner,
                  std::optional<double> largestOuter, double enough) {
    const bool ortho = two.style == WindingStyle::Orthocyclic;
    const double d = two.request.wire.outer;
    const double rho = two.request.wire.copper / 2;
    const double h = two.radialPitch;
    const double full = static_cast<double>(std::min(two.turnsPerLayer, two.turnsPerOddLayer));
    const double slots = ortho ? 2 * static_cast<double>(two.turnsPerLayer) + 1
                               : static_cast<double>(two.turnsPerLayer);
    const double pitch = ortho ? two.axialPitch / 2 : two.axialPitch;
    const double r0Least = leastInner / 2 + d / 2;
    const double r0Most = mostInner / 2 + d / 2;
    const double outermost = largestOuter ? *largestOuter / 2 - d / 2 : kInfinity;
    // W/2π, the sum of the turns' radii, a hair above against rounding in W.
    const double radii = wireLength * 1000 / (2 * std::numbers::pi) * (1 + 1e-9);
    double most = 0;
    for (double q = 2; most <= enough; ++q) {
        // q − 1 full layers and t turns beyond hold Σr = r0 (full (q − 1) + t)
        // + h (q − 1) (full (q − 2) / 2 + t): the widest first layer the wire leaves room for.
        const auto widest = [&](double t) {
            return std::min(r0Most, (radii - h * (q - 1) * (full * (q - 2) / 2 + t)) /
                                        (full * (q - 1) + t));
        };
        const double r0 = widest(1);
        if (!(r0 >= r0Least))
            break; // more layers take more wire still
        const double R = std::min(r0 + (q - 1) * h, outermost);
        const double perSlot = ortho ? std::floor((q + 1) / 2) : q;
        const double slotsBound = perSlot * perSlot * slots *
                                  (wound_detail::ringSelf(R, rho) +
                                   wound_detail::kMu0 * std::numbers::pi * R * R / pitch);
        if (slotsBound <= enough) {
            most = std::max(most, slotsBound);
            continue;
        }
        // Layer by layer, the last layer's turns t in ranges, each bound with its most turns at
        // the widest r0 its fewest leave room for, the ranges halved (in turns of the winding)
        // while that overshoot, not the windings, is what exceeds enough.
        const double lastTurns = static_cast<double>(ortho && static_cast<std::int64_t>(q) % 2 == 0
                                                         ? two.turnsPerOddLayer
                                                         : two.turnsPerLayer);
        const double before = full * (q - 1);
        std::vector<std::pair<double, double>> ranges{{1, lastTurns}};
        while (!ranges.empty() && most <= enough) {
            const auto [first, last] = ranges.back();
            ranges.pop_back();
            const double r = widest(first);
            if (!(r >= r0Least))
                continue; // the wire holds no winding of the range
            const double bound = layersBound(two, static_cast<std::int64_t>(q), last,
                                             std::min(r + (q - 1) * h, outermost));
            const double overshoot = (before + last) / (before + first);
            if (bound > enough && last > first && bound <= enough * overshoot * overshoot) {
                const double middle =
                    std::floor(std::sqrt((before + first) * (before + last))) - before;
                const double split = std::clamp(middle, first, last - 1);
                ranges.emplace_back(split + 1, last);
                ranges.emplace_back(first, split);
                continue;
            }
            most = std::max(most, bound);
        }
    }
    return most;
}

namespace {

// The c × c section of the coil on D = 2c, V = c, filled with whole layers.
std::optional<PlacedWinding> filledSection(const DesignRequest& q, double c) {
    const double d = q.wire.outer;
    if (c < d)
        return std::nullopt;
    const double pitch = q.style == WindingStyle::Orthocyclic ? d * std::sqrt(3.0) / 2 : d;
    const auto layers = static_cast<std::int64_t>(std::floor((c - d) / pitch + 1e-9)) + 1;
    WindingRequest r;
    r.wire = q.wire;
    r.innerDiameter = 2 * c;
    r.length = c;
    r.style = q.style;
    r.turns = 1;
    const Placement one = PlaceTurns(r);
    const auto* w = std::get_if<PlacedWinding>(&one);
    if (!w)
        return std::nullopt;
    const std::int64_t perPair = w->turnsPerLayer + w->turnsPerOddLayer;
    if (w->style == WindingStyle::LayerWound)
        r.turns = layers * w->turnsPerLayer;
    else
        r.turns = layers / 2 * perPair + layers % 2 * w->turnsPerLayer;
    if (r.turns > kMaxSearchTurns)
        return std::nullopt;
    const Placement full = PlaceTurns(r);
    if (const auto* f = std::get_if<PlacedWinding>(&full))
        return *f;
    return std::nullopt;
}

bool reaches(const DesignRequest& q, double c, std::int64_t* evaluations) {
    const auto w = filledSection(q, c);
    if (!w)
        return false;
    if (evaluations)
        ++*evaluations;
    return InductanceAsWound(*w).value_or(0) > q.inductance;
}

} // namespace

std::optional<Design> BrooksCoil(const DesignRequest& q, std::int64_t* evaluations) {
    const double s = q.constraints.step;
    const auto last = static_cast<std::int64_t>(std::floor(kLargestFormer / 2 / s));
    // The filled section grows with c in every direction, and so does its L: double, then bisect.
    std::int64_t hi = 1;
    while (hi <= last && !reaches(q, static_cast<double>(hi) * s, evaluations))
        hi *= 2;
    if (hi > last) {
        hi = last;
        if (!reaches(q, static_cast<double>(hi) * s, evaluations))
            return std::nullopt;
    }
    std::int64_t lo = hi / 2;
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        (reaches(q, static_cast<double>(mid) * s, evaluations) ? hi : lo) = mid;
    }
    const double c = static_cast<double>(hi) * s;
    WindingRequest r;
    r.wire = q.wire;
    r.innerDiameter = 2 * c;
    r.length = c;
    r.style = q.style;
    const WoundTurnsSearch found = wound_detail::searchWoundTurns(q.inductance, r, evaluations);
    const auto* d = std::get_if<WoundDesign>(&found);
    if (!d)
        return std::nullopt;
    return Design{d->winding, WireOf(d->winding), d->inductance};
}

} // namespace design_detail

namespace {

// As many threads as the machine runs at once; one where the platform has none.
unsigned machineThreads() {
#ifdef CIEVKA_DESIGN_THREADS
    return std::max(1u, std::thread::hardware_concurrency());
#else
    return 1;
#endif
}

} // namespace

namespace {

// Told when a design's families are listed, and then when it is done, so that a list's threads
// with nothing else to do can help it meanwhile.
struct Openings {
    std::function<void(const DesignRequest&, SharedSearch&)> opened;
    std::function<void(SharedSearch&)> closed;
};

DesignOutcome designWith(const DesignRequest& request, design_detail::DesignCost* cost,
                         unsigned threads, const Openings* openings) {
    if (const auto no = invalid(request))
        return *no;
    SharedSearch shared;
    std::variant<Candidate, NoDesign> found;
    {
        // Out of the list's sight before the shared state goes, whichever way the search ends.
        struct Close {
            const Openings* openings;
            SharedSearch& shared;
            bool open = false;
            ~Close() {
                if (open)
                    openings->closed(shared);
            }
        } close{openings, shared};
        Search search(request, shared);
        if (openings)
            search.onOpen([&] {
                openings->opened(request, shared);
                close.open = true;
            });
        found = search.run(threads);
    }
    if (cost)
        cost->evaluations += shared.evaluations;
    if (const auto* no = std::get_if<NoDesign>(&found))
        return *no;
    const Candidate& c = std::get<Candidate>(found);
    if (c.inductance)
        return Design{c.winding, WireOf(c.winding), *c.inductance};
    // Known to exceed Lw without being evaluated (it follows from a winding with fewer turns).
    if (cost)
        ++cost->evaluations;
    return Design{c.winding, WireOf(c.winding), InductanceAsWound(c.winding).value_or(0)};
}

} // namespace

DesignOutcome design_detail::designCoil(const DesignRequest& request, DesignCost* cost,
                                        unsigned threads) {
    return designWith(request, cost, threads, nullptr);
}

DesignOutcome DesignCoil(const DesignRequest& request) {
    return design_detail::designCoil(request, nullptr, machineThreads());
}

namespace {

WireDesign designRow(const WireListRequest& request, const Wire& wire, unsigned threads,
                     const Openings* openings = nullptr) {
    DesignRequest one;
    one.inductance = request.inductance;
    one.wire = wire;
    one.style = request.style;
    one.constraints = request.constraints;
    WireDesign row{wire, designWith(one, nullptr, threads, openings), false};
    if (const auto* d = std::get_if<Design>(&row.outcome))
        row.meetsLimit =
            !request.largestResistance || d->wire.resistance <= *request.largestResistance;
    return row;
}

void addRow(WireList& list, WireDesign row) {
    if (const auto* d = std::get_if<Design>(&row.outcome);
        d && row.meetsLimit &&
        (!list.lightest ||
         d->wire.mass < std::get<Design>(list.rows[*list.lightest].outcome).wire.mass))
        list.lightest = list.rows.size();
    list.rows.push_back(std::move(row));
}

// Whether the caller goes on after the row just added; the list is stopped otherwise.
bool goOn(WireList& list, const DesignProgress& progress, std::size_t total) {
    if (progress && !progress(list.rows.size(), total) && list.rows.size() < total) {
        list.stopped = true;
        return false;
    }
    return true;
}

WireList sequentially(const WireListRequest& request, const DesignProgress& progress,
                      unsigned threadsPerWire) {
    WireList list;
    const std::size_t total = request.wires.size();
    for (const Wire& wire : request.wires) {
        addRow(list, designRow(request, wire, threadsPerWire));
        if (!goOn(list, progress, total))
            break;
    }
    return list;
}

#ifdef CIEVKA_DESIGN_THREADS

// The wires are taken in their order by the workers; the caller waits for each in turn, so that
// it adds the rows and reports the progress just as the sequential list does, while the workers
// run ahead.
WireList inParallel(const WireListRequest& request, const DesignProgress& progress,
                    unsigned threads, unsigned threadsPerWire) {
    const std::size_t total = request.wires.size();
    struct Shared {
        std::mutex mutex;
        std::condition_variable finished;
        std::vector<std::optional<WireDesign>> rows;
        // What a design threw, thrown again in the caller's thread when its row's turn comes.
        std::vector<std::exception_ptr> faults;
        std::size_t next = 0;
        bool stop = false;
        // Once every wire is taken, a worker without one helps a design still under way, so
        // that the list's last wires do not leave threads idle: the designs whose families are
        // listed, and how many wires are still being designed.
        std::condition_variable changed;
        std::vector<std::pair<const DesignRequest*, SharedSearch*>> underWay;
        std::size_t running = 0;
    } shared;
    shared.rows.resize(total);
    shared.faults.resize(total);
    const Openings openings{[&](const DesignRequest& r, SharedSearch& s) {
                                {
                                    const std::lock_guard lock(shared.mutex);
                                    shared.underWay.emplace_back(&r, &s);
                                }
                                shared.changed.notify_all();
                            },
                            [&](SharedSearch& s) {
                                const std::lock_guard lock(shared.mutex);
                                std::erase_if(shared.underWay,
                                              [&](const auto& u) { return u.second == &s; });
                            }};
    // Joins a design under way, or says that there is none left to join.
    const auto helpOne = [&] {
        std::unique_lock lock(shared.mutex);
        std::pair<const DesignRequest*, SharedSearch*> joined{};
        shared.changed.wait(lock, [&] {
            if (shared.stop || shared.running == 0)
                return true;
            for (const auto& u : shared.underWay)
                if (u.second->join()) {
                    joined = u;
                    return true;
                }
            return false;
        });
        lock.unlock();
        if (!joined.second)
            return false;
        try {
            Search helper(*joined.first, *joined.second);
            helper.help();
        } catch (...) {
            joined.second->failed(std::current_exception());
        }
        joined.second->leave();
        return true;
    };
    const auto work = [&] {
        for (;;) {
            std::size_t i = 0;
            {
                const std::lock_guard lock(shared.mutex);
                if (shared.stop)
                    return;
                if (shared.next == total)
                    break;
                i = shared.next++;
                ++shared.running;
            }
            std::optional<WireDesign> row;
            std::exception_ptr fault;
            try {
                row = designRow(request, request.wires[i], threadsPerWire, &openings);
            } catch (...) {
                fault = std::current_exception();
            }
            {
                const std::lock_guard lock(shared.mutex);
                shared.rows[i] = std::move(row);
                shared.faults[i] = fault;
                --shared.running;
            }
            shared.finished.notify_all();
            shared.changed.notify_all();
        }
        while (helpOne()) {
        }
    };
    std::vector<std::jthread> workers;
    // Before the workers are joined, whichever way the caller leaves (a callback that throws
    // among them), no worker takes another wire.
    struct StopOnLeaving {
        Shared& shared;
        ~StopOnLeaving() {
            {
                const std::lock_guard lock(shared.mutex);
                shared.stop = true;
            }
            shared.changed.notify_all();
        }
    };
    try {
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads than asked for: those started do the work, or the caller alone.
        if (workers.empty())
            return sequentially(request, progress, threadsPerWire);
    }
    const StopOnLeaving guard{shared};
    WireList list;
    for (std::size_t i = 0; i < total; ++i) {
        std::unique_lock lock(shared.mutex);
        shared.finished.wait(lock, [&] { return shared.rows[i] || shared.faults[i]; });
        if (shared.faults[i])
            std::rethrow_exception(shared.faults[i]);
        WireDesign row = std::move(*shared.rows[i]);
        lock.unlock();
        addRow(list, std::move(row));
        if (!goOn(list, progress, total))
            break;
    }
    return list;
}

#endif

} // namespace

WireListOutcome design_detail::designOverWires(const WireListRequest& request,
                                               const DesignProgress& progress, unsigned threads) {
    if (request.largestResistance && !positive(*request.largestResistance))
        return NoWireList::InvalidResistanceLimit;
    if (request.wires.empty())
        return NoWireList::NoWires;
    // One budget of threads: over the wires first, and what a short list leaves over goes to
    // each wire's own search.
    const auto workers =
        static_cast<unsigned>(std::min<std::size_t>(std::max(threads, 1u), request.wires.size()));
    const unsigned perWire = std::max(threads, 1u) / workers;
#ifdef CIEVKA_DESIGN_THREADS
    if (workers > 1)
        return inParallel(request, progress, workers, perWire);
#endif
    return sequentially(request, progress, perWire);
}

WireListOutcome DesignOverWires(const WireListRequest& request, const DesignProgress& progress) {
    return design_detail::designOverWires(request, progress, machineThreads());
}

TrimOutcome TrimTurns(const TrimRequest& request) {
    if (!positive(request.wanted))
        return NoTrim::InvalidWanted;
    if (!positive(request.measured))
        return NoTrim::InvalidMeasured;
    const Placement wound = PlaceTurns(request.winding);
    const auto* w = std::get_if<PlacedWinding>(&wound);
    if (!w)
        return NoTrim::InvalidWinding;
    const std::optional<double> model = InductanceAsWound(*w);
    if (!model || !positive(*model))
        return NoTrim::InvalidWinding;
    const double ratio = request.measured / *model;
    if (!positive(ratio))
        return NoTrim::InvalidMeasured;
    // L_wound(N') × ratio ≥ Lw ⟺ L_wound(N') ≥ Lw / ratio: the turns search answers it, asked a
    // hair below, so that rounding in the quotient never skips the first N' that reaches Lw; a
    // coil that reads exactly the wanted L keeps its turns.
    const double target = request.wanted / ratio * (1 - 8 * std::numeric_limits<double>::epsilon());
    if (!std::isfinite(target))
        return NoTrim::BeyondTurnBound;
    const WoundTurnsSearch found = SearchWoundTurns(target, request.winding);
    if (const auto* no = std::get_if<NoWinding>(&found))
        return *no == NoWinding::BeyondTurnBound || *no == NoWinding::BeyondRange
                   ? NoTrim::BeyondTurnBound
                   : NoTrim::InvalidWinding;
    PlacedWinding winding = std::get<WoundDesign>(found).winding;
    double inductance = std::get<WoundDesign>(found).inductance;
    // Lm scaled by L_wound(N') / L_wound(N), so that N' = N gives Lm to the last bit.
    const auto expected = [&] { return inductance / *model * request.measured; };
    // L rises with every turn, and the hair is far smaller than one turn's share of L: at most
    // one more turn, when the search stopped within the hair.
    while (expected() < request.wanted) {
        WindingRequest more = winding.request;
        if (++more.turns > kMaxSearchTurns)
            return NoTrim::BeyondTurnBound;
        const Placement placed = PlaceTurns(more);
        const auto* next = std::get_if<PlacedWinding>(&placed);
        const std::optional<double> l = next ? InductanceAsWound(*next) : std::nullopt;
        if (!l)
            return NoTrim::BeyondTurnBound;
        winding = *next;
        inductance = *l;
    }
    Trim t;
    t.winding = winding;
    t.change = winding.request.turns - request.winding.turns;
    t.expectedInductance = expected();
    t.wire = WireOf(winding);
    t.ratio = ratio;
    t.plausible = ratio >= kPlausibleRatioLow && ratio <= kPlausibleRatioHigh;
    return t;
}

} // namespace cievka
