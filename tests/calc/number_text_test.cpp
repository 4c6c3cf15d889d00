#include "calc/fault.h"
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace cievka {
namespace {

struct ParseCase {
    std::string text;
    char32_t separator;
    std::optional<double> value;
};

std::string caseName(const std::string& text, char32_t separator) {
    std::string name = separator == U','   ? "comma_"
                       : separator == U'.' ? "point_"
                                           : "u" + std::to_string(separator) + "_";
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else
            name += "_" + std::to_string(static_cast<unsigned char>(c)) + "_";
    }
    return name + (text.empty() ? "empty" : "");
}

class Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parse, ReadsTheValueOrNone) {
    const ParseCase& c = GetParam();
    const std::optional<double> value = ParseFieldNumber(c.text, c.separator);
    ASSERT_EQ(value.has_value(), c.value.has_value()) << "'" << c.text << "'";
    if (c.value) {
        EXPECT_EQ(*value, *c.value) << "'" << c.text << "'";
    }
}

const std::optional<double> kNone;

INSTANTIATE_TEST_SUITE_P(
    Texts, Parse,
    ::testing::Values(ParseCase{"0.5", U'.', 0.5}, ParseCase{"  20", U'.', 20},
                      ParseCase{"+3", U'.', 3}, ParseCase{"1e2", U'.', 100},
                      ParseCase{"2.5E-1", U'.', 0.25}, ParseCase{"5.", U'.', 5},
                      ParseCase{".5", U'.', 0.5}, ParseCase{"-1.25", U'.', -1.25},
                      ParseCase{"1008.6448", U'.', 1008.6448},
                      // Nothing to read is zero, so the pass stays quiet.
                      ParseCase{".", U'.', 0}, ParseCase{"-", U'.', 0}, ParseCase{"", U'.', 0},
                      ParseCase{"   ", U'.', 0}, ParseCase{"e5", U'.', 0},
                      // Blanks after the number are skipped like those before it.
                      ParseCase{"1.5 ", U'.', 1.5}, ParseCase{"20 ", U'.', 20},
                      // Text that breaks the number has no value, never a partial one.
                      ParseCase{"0,5", U'.', kNone}, ParseCase{"20,5", U'.', kNone},
                      ParseCase{"1.5x", U'.', kNone}, ParseCase{"-2x", U'.', kNone},
                      ParseCase{"abc", U'.', kNone}, ParseCase{"1e", U'.', kNone},
                      ParseCase{"2e+", U'.', kNone}, ParseCase{"1.2.3", U'.', kNone},
                      ParseCase{"\t5", U'.', kNone}, ParseCase{"1 000", U'.', kNone},
                      ParseCase{"- 5", U'.', kNone}, ParseCase{"5ž", U'.', kNone},
                      // With a comma separator either point is accepted, but only one of them.
                      ParseCase{"0,5", U',', 0.5}, ParseCase{"1008,645", U',', 1008.645},
                      ParseCase{"0.5", U',', 0.5}, ParseCase{",5", U',', 0.5},
                      ParseCase{"1,2.3", U',', kNone}, ParseCase{"1.2,3", U',', kNone},
                      ParseCase{"1,5e1", U',', 15},
                      // A separator outside ASCII is matched whole.
                      ParseCase{"2\u066B5", U'\u066B', 2.5}, ParseCase{"2\u066B5", U'.', kNone},
                      // Extreme exponents: a zero stays zero, tiny values read as zero.
                      ParseCase{"0e9999", U'.', 0}, ParseCase{"1e-6000", U'.', 0},
                      ParseCase{"1e-99999999999999999999", U'.', 0}, ParseCase{"1e-400", U'.', 0},
                      ParseCase{"4.9e-324", U'.', 4.9e-324},
                      ParseCase{"1.7976931348623157e308", U'.', 1.7976931348623157e308}),
    [](const auto& info) { return caseName(info.param.text, info.param.separator); });

TEST(Parse, NegativeZeroComparesEqualToZero) {
    const double value = *ParseFieldNumber("-0", U'.');
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(std::signbit(value));
}

TEST(Parse, ValuesBeyondTheDoubleRangeOverflow) {
    for (const char* text :
         {"1e400", "1e5000", "1e5119", "1e5120", "-1e99999999999999", "2e308", "0.1e5200"}) {
        try {
            ParseFieldNumber(text, U'.');
            ADD_FAILURE() << text << " read without a fault";
        } catch (const CalcFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::Overflow) << text;
        }
    }
}

TEST(Parse, DecimalTextsUpToFiveDecimalsAreCorrectlyRounded) {
    // Exhaustive over a slice of five-decimal texts, against the C library's correct rounding.
    for (int i = 0; i < 200000; i += 7) {
        const std::string text = std::to_string(i / 100000) + "." +
                                 std::string(5 - std::to_string(i % 100000).size(), '0') +
                                 std::to_string(i % 100000);
        EXPECT_EQ(*ParseFieldNumber(text, U'.'), std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(Parse, SixDecimalsMayMissTheLastBitAsTheScalingDoes) {
    // 2877 / 10^6 rounded twice lands one unit away from the correctly rounded double.
    const double correct = std::strtod("0.002877", nullptr);
    const double read = *ParseFieldNumber("0.002877", U'.');
    EXPECT_NE(read, correct);
    EXPECT_TRUE(read == std::nextafter(correct, 0.0) || read == std::nextafter(correct, 1.0));
}

struct FormatCase {
    double value;
    int decimals;
    std::string text;
};

class Format : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Format, WritesFixedPointWithTheRegionalSeparator) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatFieldNumber(c.value, c.decimals, U','), c.text)
        << c.value << " with " << c.decimals << " decimals";
}

INSTANTIATE_TEST_SUITE_P(
    Values, Format,
    ::testing::Values(FormatCase{21.5, 1, "21,5"}, FormatCase{20.25, 1, "20,2"}, // tie to even
                      FormatCase{20.75, 1, "20,8"}, FormatCase{3, 1, "3,0"},
                      FormatCase{194, 0, "194"}, FormatCase{244, 3, "244,000"},
                      FormatCase{1008.6448, 3, "1008,645"}, FormatCase{0.04, 1, "0,0"},
                      FormatCase{-0.04, 1, "0,0"}, // no sign on a zero
                      FormatCase{-1.25, 1, "-1,2"}, FormatCase{0, 3, "0,000"},
                      // 0.14996 becomes 0.1500 first, then 0.2.
                      FormatCase{0.14996, 1, "0,2"},
                      // Just above 0.00005: four decimals give 0.0001.
                      FormatCase{0.00005, 4, "0,0001"}, FormatCase{2.5, 0, "2"},
                      FormatCase{3.5, 0, "4"}, FormatCase{0.0625, 3, "0,062"},
                      FormatCase{922337203685477.5, 1, "922337203685477,5"},
                      FormatCase{-922337203685477.5, 0, "-922337203685478"}));

TEST(Format, UsesTheGivenSeparator) {
    EXPECT_EQ(FormatFieldNumber(21.5, 1, U'.'), "21.5");
    EXPECT_EQ(FormatFieldNumber(21.5, 1, U'\u066B'), "21\u066B5");
}

TEST(Format, ValuesBeyondFourDecimalsIn64BitsAreInvalid) {
    for (double value : {922337203685477.625, 1e15, -1e300, 1.072e15}) {
        try {
            FormatFieldNumber(value, 3, U',');
            ADD_FAILURE() << value << " formatted without a fault";
        } catch (const CalcFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation) << value;
            EXPECT_STREQ(fault.what(), "Invalid floating point operation");
        }
    }
}

TEST(RoundTrip, WrittenTextsReadBackWithEitherSeparator) {
    for (char32_t separator : {U',', U'.'}) {
        for (double value : {1008.6448, 21.53, 0.026, -46.12, 244.0}) {
            const std::string text = FormatFieldNumber(value, 3, separator);
            const double back = *ParseFieldNumber(text, separator);
            EXPECT_EQ(FormatFieldNumber(back, 3, separator), text);
        }
    }
    EXPECT_EQ(*ParseFieldNumber(FormatFieldNumber(1008.6448, 3, U','), U','), 1008.645);
}

} // namespace
} // namespace cievka
