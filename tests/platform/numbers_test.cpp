/*
 * Compares literal numbers with the exact text each must give, mostly through one table helper,
 * then checks the integer parser and the round trip of a clock instant through its stored integer.
 * The decimal separator outlasts the call that sets it, so the test that changes it puts the point
 * back before it ends.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/clock.h"

namespace tapmoor {
namespace {

using Limits = std::numeric_limits<double>;

void expectTexts(std::initializer_list<std::pair<NumberText, std::string_view>> cases) {
    for (const auto& [text, expected] : cases) EXPECT_EQ(std::string_view(text), expected);
}

TEST(Numbers, HalvesRoundAwayFromZero) {
    // The double nearest 1.005 lies just below it, yet 1.01 is expected: a half is judged by the
    // decimal digits as written, not by the exact binary value. 1.15F is the same case for a
    // float. A negative that rounds to zero loses its sign.
    expectTexts({{fixed(0.5, 0), "1"},
                 {fixed(2.5, 0), "3"},
                 {fixed(-2.5, 0), "-3"},
                 {fixed(0.125, 2), "0.13"},
                 {fixed(1.005, 2), "1.01"},
                 {fixed(1.15F, 1), "1.2"},
                 {fixed(176.256, 2), "176.26"},
                 {fixed(1.0049, 2), "1.00"},
                 {fixed(999.995, 2), "1000.00"},
                 {fixed(7.0, 1), "7.0"},
                 {fixed(-0.004, 2), "0.00"}});
}

TEST(Numbers, PlainIsTheShortestFormOfItsOwnType) {
    expectTexts({{plain(0.005F), "0.005"},
                 {plain(0.1), "0.1"},
                 {plain(640.0F), "640"},
                 {plain(1e7F), "10000000"},
                 {plain(-0.0), "0"},
                 {whole(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"}});
}

TEST(Numbers, ExtremeValuesStillFit) {
    // The largest float is still written out, with 39 digits before the point, while 1e308 changes
    // to the exponent form.
    expectTexts({{fixed(Limits::quiet_NaN(), 2), "NaN"},
                 {fixed(-Limits::infinity(), 2), "-Infinity"},
                 {fixed(1e308, 2), "1e+308"},
                 {fixed(Limits::denorm_min(), 2), "0.00"},
                 {fixed(-std::numeric_limits<float>::max(), 2), "-340282346638528859811704183484516925440.00"},
                 {plain(-1.2345678901234567e-20), "-0.000000000000000000012345678901234567"},
                 {plain(Limits::denorm_min()), "5e-324"}});
}

TEST(Numbers, UseTheChosenSeparator) {
    setDecimalSeparator(',');
    expectTexts({{fixed(1.0, 2), "1,00"}, {plain(12.5F), "12,5"}});
    setDecimalSeparator('.');
}

TEST(Numbers, OnlyAWholeIntegerParses) {
    EXPECT_EQ(parseInteger("-12"), -12);
    EXPECT_EQ(parseInteger("+12"), 12);
    // The last text is one above the largest 64-bit integer and must be refused, not wrapped.
    for (const char* bad : {"", "+", "+-1", "12a", " 12", "1.0", "9223372036854775808"}) {
        EXPECT_EQ(parseInteger(bad), std::nullopt) << bad;
    }
}

TEST(Clock, AnInstantSurvivesStorageAndOtherNumbersAreRefused) {
    const Instant instant = std::chrono::sys_days(std::chrono::year(2031) / 3 / 30) + std::chrono::microseconds(7);
    EXPECT_EQ(fromBinary(toBinary(instant)), instant);
    EXPECT_EQ(fromBinary(std::numeric_limits<std::int64_t>::min()), std::nullopt);
    EXPECT_EQ(fromBinary(std::numeric_limits<std::int64_t>::max()), std::nullopt);
}

}  // namespace
}  // namespace tapmoor
