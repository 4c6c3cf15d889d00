// The portable extended type must give the bits of the x87 hardware, operation by operation and
// through the whole calculation. Runs wherever long double is the x87 format.

#include "calc/internal/coil_p.h"
#include "calc/internal/number_text_p.h"
#include "calc/internal/turns_search_p.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <variant>

namespace cievka {
namespace {

// An outcome both types can be compared on: a value's bits, a fault or a converted result.
using Outcome = std::variant<ExtendedBits, FaultKind, double, std::int64_t, std::string>;

template <class F> Outcome outcomeOf(F f) {
    try {
        return f();
    } catch (const CalcFault& fault) {
        return fault.kind();
    }
}

std::string describe(const Outcome& o) {
    if (const auto* b = std::get_if<ExtendedBits>(&o))
        return (b->negative ? "-" : "+") + std::to_string(b->significand) + "p" +
               std::to_string(b->exponent);
    if (const auto* f = std::get_if<FaultKind>(&o))
        return "fault " + std::to_string(static_cast<int>(*f));
    if (const auto* d = std::get_if<double>(&o)) {
        char text[64];
        std::snprintf(text, sizeof text, "%a", *d);
        return text;
    }
    if (const auto* i = std::get_if<std::int64_t>(&o))
        return std::to_string(*i);
    return std::get<std::string>(o);
}

bool sameOutcome(const Outcome& a, const Outcome& b) {
    if (const auto* da = std::get_if<double>(&a)) {
        const auto* db = std::get_if<double>(&b);
        return db && std::memcmp(da, db, sizeof(double)) == 0;
    }
    return a == b;
}

#define EXPECT_SAME(hardware, portable, what)                                                      \
    do {                                                                                           \
        const Outcome h_ = (hardware);                                                             \
        const Outcome p_ = (portable);                                                             \
        if (!sameOutcome(h_, p_)) {                                                                \
            ADD_FAILURE() << what << ": hardware " << describe(h_) << ", portable "                \
                          << describe(p_);                                                         \
            if (++failures_ > 20)                                                                  \
                return;                                                                            \
        }                                                                                          \
    } while (0)

// Operands as the calculation meets them: full 64-bit significands, doubles, decimal values
// that lie a hair off a tie, halves, and values at the edges of the integer and double ranges.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    struct Operand {
        bool negative;
        std::uint64_t significand;
        int exponent;
    };

    Operand next() {
        const bool negative = coin(4);
        switch (random_() % 6) {
        case 0: // any extended value of moderate size
            return {negative, random_() | (std::uint64_t{1} << 63), between(-140, 70)};
        case 1: // a double
            return {negative, (random_() | (std::uint64_t{1} << 63)) & ~std::uint64_t{0x7FF},
                    between(-80, 20)};
        case 2: { // a short decimal such as 0.3 or 20.25 read as double
            const double value = static_cast<double>(random_() % 100000) /
                                 std::pow(10.0, static_cast<double>(random_() % 6));
            return fromDouble(negative ? -value : value);
        }
        case 3: // a small integer or an integer and a half
            return fromHalves(negative, random_() % 2000);
        case 4: // near the extremes of the exponent range
            return {negative, random_() | (std::uint64_t{1} << 63),
                    coin(2) ? between(-16381, -16300) : between(16300, 16384)};
        default: // near 2^63, where rounding to an integer runs out of range
            return {negative, ~std::uint64_t{0} - random_() % 4096, 0};
        }
    }

    template <class X> X as(const Operand& o) const {
        const X magnitude = X::fromBinary(o.significand, o.exponent - 64);
        return o.negative ? X::fromInt(0) - magnitude : magnitude;
    }

    bool coin(int oneIn) { return random_() % static_cast<unsigned>(oneIn) == 0; }
    int between(int low, int high) {
        return low + static_cast<int>(random_() % static_cast<unsigned>(high - low + 1));
    }
    std::mt19937_64& engine() { return random_; }

private:
    static Operand fromDouble(double value) {
        if (value == 0)
            return {std::signbit(value), 0, 0};
        int exponent = 0;
        const double fraction = std::frexp(std::fabs(value), &exponent);
        return {value < 0, static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent};
    }
    static Operand fromHalves(bool negative, std::uint64_t halves) {
        return fromDouble((negative ? -0.5 : 0.5) * static_cast<double>(halves));
    }

    std::mt19937_64 random_;
};

class Differential : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kLongDoubleIsX87)
            GTEST_SKIP() << "long double is not the x87 format here";
    }
    int failures_ = 0;
};

TEST_F(Differential, ArithmeticOnAMillionOperandPairs) {
    OperandSource source(20261214);
    for (int i = 0; i < 1'000'000; ++i) {
        const auto a = source.next();
        const auto b = source.next();
        const auto ha = source.as<HardwareExtended>(a), hb = source.as<HardwareExtended>(b);
        const auto pa = source.as<PortableExtended>(a), pb = source.as<PortableExtended>(b);
        EXPECT_SAME(outcomeOf([&] { return Outcome((ha + hb).bits()); }),
                    outcomeOf([&] { return Outcome((pa + pb).bits()); }), "sum " << i);
        EXPECT_SAME(outcomeOf([&] { return Outcome((ha - hb).bits()); }),
                    outcomeOf([&] { return Outcome((pa - pb).bits()); }), "difference " << i);
        EXPECT_SAME(outcomeOf([&] { return Outcome((ha * hb).bits()); }),
                    outcomeOf([&] { return Outcome((pa * pb).bits()); }), "product " << i);
        EXPECT_SAME(outcomeOf([&] { return Outcome((ha / hb).bits()); }),
                    outcomeOf([&] { return Outcome((pa / pb).bits()); }), "quotient " << i);
    }
}

TEST_F(Differential, RoundingToDoubleAndToIntegers) {
    OperandSource source(7);
    for (int i = 0; i < 1'000'000; ++i) {
        auto o = source.next();
        switch (i % 4) {
        case 0: // around the double subnormals and the top of the double range
            o.exponent = source.coin(2) ? source.between(-1090, -1015) : source.between(1015, 1030);
            break;
        case 1: // a tie at the 53rd bit
            o.significand = (o.significand & ~std::uint64_t{0x7FF}) | 0x400;
            break;
        case 2: // a tie at an integer
            o.exponent = source.between(1, 63);
            break;
        default:
            break;
        }
        const auto h = source.as<HardwareExtended>(o);
        const auto p = source.as<PortableExtended>(o);
        EXPECT_SAME(outcomeOf([&] { return Outcome(h.toDouble()); }),
                    outcomeOf([&] { return Outcome(p.toDouble()); }), "to double " << i);
        EXPECT_SAME(outcomeOf([&] { return Outcome(h.roundHalfEven()); }),
                    outcomeOf([&] { return Outcome(p.roundHalfEven()); }), "to integer " << i);
        // The hardware's own integer store agrees wherever it gives a value.
        if (std::fabs(h.value()) < 0x1p62L) {
            EXPECT_SAME(Outcome(static_cast<std::int64_t>(std::llrint(h.value()))),
                        outcomeOf([&] { return Outcome(h.roundHalfEven()); }), "llrint " << i);
        }
    }
}

TEST_F(Differential, DecimalScalingOverTheWholeExponentRange) {
    OperandSource source(11);
    for (int i = 0; i < 1'000'000; ++i) {
        const auto o = source.next();
        const std::int64_t exponent = source.between(-static_cast<int>(kDecimalExponentLimit) + 1,
                                                     static_cast<int>(kDecimalExponentLimit) - 1) /
                                      (source.coin(2) ? 1 : 100);
        const auto h = source.as<HardwareExtended>(o);
        const auto p = source.as<PortableExtended>(o);
        EXPECT_SAME(outcomeOf([&] { return Outcome((scaleByPowerOfTenAs(h, exponent)).bits()); }),
                    outcomeOf([&] { return Outcome((scaleByPowerOfTenAs(p, exponent)).bits()); }),
                    "scaling " << i << " by 10^" << exponent);
    }
}

std::string randomDecimalText(OperandSource& source) {
    auto& random = source.engine();
    std::string text = source.coin(5) ? "-" : "";
    text += std::to_string(random() % (source.coin(3) ? 1000000000000ULL : 1000));
    if (source.coin(2)) {
        text += '.';
        const int decimals = source.between(0, 22);
        for (int d = 0; d < decimals; ++d)
            text += static_cast<char>('0' + random() % 10);
    }
    if (source.coin(4))
        text += "e" + std::to_string(source.between(-330, 330));
    return text;
}

TEST_F(Differential, NumberTexts) {
    OperandSource source(13);
    for (int i = 0; i < 300'000; ++i) {
        const std::string text = randomDecimalText(source);
        const auto read = [&](auto parsed) -> Outcome {
            return parsed ? Outcome(*parsed) : Outcome(std::string("no value"));
        };
        EXPECT_SAME(
            outcomeOf([&] { return read(parseFieldNumberAs<HardwareExtended>(text, U',')); }),
            outcomeOf([&] { return read(parseFieldNumberAs<PortableExtended>(text, U',')); }),
            "reading '" << text << "'");
        const double value = std::strtod(text.c_str(), nullptr);
        const int decimals = i % 5;
        EXPECT_SAME(
            outcomeOf([&] {
                return Outcome(formatFieldNumberAs<HardwareExtended>(value, decimals, U','));
            }),
            outcomeOf([&] {
                return Outcome(formatFieldNumberAs<PortableExtended>(value, decimals, U','));
            }),
            "writing " << text);
    }
}

Outcome geometryOutcome(const CoilGeometry& g) {
    std::string text = std::to_string(g.layers);
    for (double v : {g.t, g.outerDiameter, g.Ds, g.L.value_or(-1.0)}) {
        char hex[64];
        std::snprintf(hex, sizeof hex, " %a", v);
        text += hex;
    }
    return text + " " + std::to_string(g.row) + "," + std::to_string(g.col) + " " +
           std::to_string(g.k.value_or(0));
}

double randomCoilInput(OperandSource& source) {
    auto& random = source.engine();
    const double magnitude = static_cast<double>(random() % 100000 + 1) /
                             std::pow(10.0, static_cast<double>(random() % 5));
    const double value =
        source.coin(20) ? std::ldexp(magnitude, source.between(-1000, 1000)) : magnitude;
    return source.coin(15) ? -value : value;
}

TEST_F(Differential, CoilEvaluationsAndSearches) {
    OperandSource source(17);
    for (int i = 0; i < 200'000; ++i) {
        const double N = static_cast<double>(source.engine()() % 100000);
        const double fi = randomCoilInput(source), V = randomCoilInput(source),
                     D = randomCoilInput(source);
        EXPECT_SAME(outcomeOf([&] {
                        return geometryOutcome(evaluateCoilAs<HardwareExtended>(N, fi, V, D));
                    }),
                    outcomeOf([&] {
                        return geometryOutcome(evaluateCoilAs<PortableExtended>(N, fi, V, D));
                    }),
                    "coil " << N << " " << fi << " " << V << " " << D);
        if (i % 20 == 0) {
            const double Lw = randomCoilInput(source) * 100;
            const auto search = [&](auto tag) {
                return outcomeOf([&]() -> Outcome {
                    const TurnsSearch s = searchTurnsAs<decltype(tag)>(Lw, fi, V, D);
                    if (const auto* found = std::get_if<FoundTurns>(&s))
                        return std::to_string(found->N) + " " +
                               std::get<std::string>(geometryOutcome(found->geometry));
                    return std::string("none ") +
                           std::to_string(static_cast<int>(std::get<NoTurns>(s)));
                });
            };
            EXPECT_SAME(search(HardwareExtended{}), search(PortableExtended{}),
                        "search " << Lw << " " << fi << " " << V << " " << D);
        }
    }
}

} // namespace
} // namespace cievka
