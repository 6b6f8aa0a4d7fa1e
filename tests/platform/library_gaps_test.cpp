// The browser build's stand-ins for the standard library, built here against the standard's own: the same result types
// for the calls the game makes, the same answers, and the same digits.

// platform/compat.h's list, taken from the gaps here whatever the library has: a name that they lack fails this build.
#define TAPMOOR_COMPAT_GAPS
#include "platform/compat.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tapmoor {
namespace {

namespace gaps = compat::gaps;

// Shows that the define above took effect: compat's find is the gaps' own and not the library's.
static_assert(std::is_same_v<decltype(compat::ranges::find), decltype(gaps::ranges::find)>);
static_assert(compat::bit_cast<std::uint32_t>(1.0F) == 0x3F80'0000);

/// A result of the standard's, in the gaps' own result templates, so that the two can be compared.
template <class Result>
struct AsGaps {
    using type = Result;
};
// The library's result struct and the gaps' are different templates even when they hold the same
// members, so a plain comparison of types would fail. Only the template is swapped; the iterator
// types inside are kept and still have to match. A result that isn't one of these structs passes
// through unchanged and must be the very same type on both sides.
template <class In, class Out>
struct AsGaps<std::ranges::in_out_result<In, Out>> {
    using type = gaps::ranges::in_out_result<In, Out>;
};
template <class In1, class In2, class Out>
struct AsGaps<std::ranges::in_in_out_result<In1, In2, Out>> {
    using type = gaps::ranges::in_in_out_result<In1, In2, Out>;
};
template <class In, class Function>
struct AsGaps<std::ranges::in_fun_result<In, Function>> {
    using type = gaps::ranges::in_fun_result<In, Function>;
};

struct Row {
    int key;
    std::string name;
};

const auto sum = [](int left, int right) { return left + right; };

// Compares the types of two calls without making either, as decltype doesn't evaluate its operand.
// A difference stops the build. The arguments are variadic so that commas and a bare {} for the
// default comparison can pass through.
#define SAME_RESULT(algorithm, ...)                                                                    \
    static_assert(std::is_same_v<typename AsGaps<decltype(std::ranges::algorithm(__VA_ARGS__))>::type, \
                                 decltype(gaps::ranges::algorithm(__VA_ARGS__))>)

/// What the calls are made on: only their types are taken.
struct Given {
    // These functions are declared but not defined, which is enough because they are named only
    // inside decltype.
    static std::vector<int>& numbers();
    static std::vector<Row>& rows();
    static std::array<int, 4>& four();
    static int* out();
    static std::vector<int> temporary();
    static bool isOdd(int value);
    static int twice(int value);
    static void touch(int value);

    SAME_RESULT(find, numbers(), 3);
    SAME_RESULT(find, rows(), 3, &Row::key);
    // The vector is gone after the call, so the standard returns dangling here in place of an
    // iterator, and the gaps have to do the same.
    SAME_RESULT(find, temporary(), 3);
    SAME_RESULT(find, four().begin(), four().end(), 3);
    // A const range has to give a const iterator.
    SAME_RESULT(find_if, std::as_const(numbers()), isOdd);
    SAME_RESULT(any_of, numbers(), isOdd);
    // isOdd takes an int, so this compiles only if the projection is applied to the row first.
    SAME_RESULT(all_of, rows(), isOdd, &Row::key);
    SAME_RESULT(none_of, four(), isOdd);
    SAME_RESULT(count, numbers(), 3);
    SAME_RESULT(count_if, rows(), isOdd, &Row::key);
    SAME_RESULT(equal, numbers(), four());
    SAME_RESULT(copy, numbers(), out());
    // The dangling type sits inside the result struct here, next to the output iterator.
    SAME_RESULT(copy, temporary(), std::back_inserter(numbers()));
    SAME_RESULT(move, rows(), std::back_inserter(rows()));
    SAME_RESULT(move, four().begin(), four().end(), out());
    SAME_RESULT(transform, numbers(), numbers().begin(), twice);
    SAME_RESULT(transform, rows(), out(), twice, &Row::key);
    SAME_RESULT(transform, numbers(), four(), out(), sum);
    SAME_RESULT(fill, numbers(), 0);
    SAME_RESULT(fill, four().begin(), four().end(), 0);
    SAME_RESULT(for_each, numbers(), touch);
    SAME_RESULT(for_each, rows(), touch, &Row::key);
    SAME_RESULT(sort, numbers());
    SAME_RESULT(sort, rows(), std::greater(), &Row::key);
    SAME_RESULT(sort, temporary());
    SAME_RESULT(is_sorted, rows(), {}, &Row::key);
    // For a range, max gives a copy of the element; for two values, as in the call with 1 and 2,
    // it gives a const reference. decltype tells the two apart.
    SAME_RESULT(max, four());
    SAME_RESULT(max, rows(), {}, &Row::key);
    SAME_RESULT(max, 1, 2);
    SAME_RESULT(lower_bound, numbers(), 3);
    SAME_RESULT(upper_bound, rows(), 3, {}, &Row::key);
};

#undef SAME_RESULT

TEST(LibraryGaps, RangeAlgorithmsAnswerAsTheStandards) {
    const std::vector<Row> table{{1, "a"}, {3, "b"}, {3, "c"}, {5, "d"}, {8, "e"}};
    // The keys lie below all rows, on a row, on a pair of equal ones, in a gap and above all. For
    // 3 the bounds are 1 and 3 and the count is 2; for 4 both bounds are 3 and find gives the end.
    for (const int key : {0, 1, 3, 4, 8, 9}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(gaps::ranges::lower_bound(table, key, {}, &Row::key) - table.begin(),
                  std::ranges::lower_bound(table, key, {}, &Row::key) - table.begin());
        EXPECT_EQ(gaps::ranges::upper_bound(table, key, {}, &Row::key) - table.begin(),
                  std::ranges::upper_bound(table, key, {}, &Row::key) - table.begin());
        EXPECT_EQ(gaps::ranges::find(table, key, &Row::key) - table.begin(),
                  std::ranges::find(table, key, &Row::key) - table.begin());
        EXPECT_EQ(gaps::ranges::count(table, key, &Row::key), std::ranges::count(table, key, &Row::key));
    }
    // The first of the largest, as the standard's gives it.
    const std::vector<Row> ties{{2, "first"}, {7, "second"}, {7, "third"}, {1, "fourth"}};
    EXPECT_EQ(gaps::ranges::max(ties, {}, &Row::key).name, std::ranges::max(ties, {}, &Row::key).name);
    // Compares addresses: the result has to refer to the argument itself, not to a copy, and of
    // two equal ones to the first.
    EXPECT_EQ(&gaps::ranges::max(ties[1], ties[2], {}, &Row::key), &ties[1]);

    EXPECT_TRUE(gaps::ranges::is_sorted(table, {}, &Row::key));
    EXPECT_FALSE(gaps::ranges::is_sorted(ties, {}, &Row::key));
    // A shared beginning isn't enough; the lengths have to agree as well.
    EXPECT_FALSE(gaps::ranges::equal(std::vector{1, 2}, std::vector{1, 2, 3}));
    EXPECT_TRUE(gaps::ranges::equal(std::vector{1, 2, 3}, std::array{1, 2, 3}));

    std::vector<Row> sorted = ties;
    EXPECT_EQ(gaps::ranges::sort(sorted, std::greater(), &Row::key), sorted.end());
    // Checks the order only and not the names, since sort may leave the two rows with key 7 either
    // way round.
    EXPECT_TRUE(std::ranges::is_sorted(sorted, std::greater(), &Row::key));

    std::array<int, 4> into{};
    const std::array from{4, 5, 6};
    const auto copied = gaps::ranges::copy(from, into.begin());
    EXPECT_EQ(copied.in, from.end());
    EXPECT_EQ(copied.out, into.begin() + 3);
    // Stops at the end of the shorter input: 4 + 10 and 5 + 20 are written, while the 6 from the
    // copy and the last 0 stay. The second input is a temporary, so its place in the result is not
    // looked at.
    const auto added = gaps::ranges::transform(from, std::array{10, 20}, into.begin(), sum);
    EXPECT_EQ(added.in1, from.begin() + 2);
    EXPECT_EQ(added.out, into.begin() + 2);
    EXPECT_EQ(into, (std::array{14, 25, 6, 0}));
    EXPECT_EQ(gaps::ranges::for_each(from, [count = 0](int) mutable { ++count; }).in, from.end());
}

template <class Real>
void expectSameDigits(std::initializer_list<Real> values) {
    for (const Real value : values) {
        for (const auto format : {std::chars_format::fixed, std::chars_format::scientific}) {
            // Wide enough for the longest text in the lists: the smallest doubles take 326
            // characters in fixed form, most of them zeros after the point.
            std::array<char, 400> standard{};
            std::array<char, 400> own{};
            const auto expected = std::to_chars(standard.begin(), standard.end(), value, format);
            const auto got = gaps::to_chars(own.begin(), own.end(), value, format);
            // Ends this helper at the first difference, because the end pointers compared next
            // mean little if one side has failed.
            ASSERT_EQ(got.ec, expected.ec);
            EXPECT_EQ(std::string_view(own.begin(), got.ptr), std::string_view(standard.begin(), expected.ptr));
        }
    }
}

TEST(LibraryGaps, WritesTheStandardsShortestDigits) {
    using Limits = std::numeric_limits<double>;
    expectSameDigits<double>({0.5, -2.25, 1.005, 0.1, 1e21, 1.5e-7, 123456789.125, 176.256, 1e39, -3e-20, Limits::max(),
                              Limits::min(), Limits::denorm_min(), 7.0, 100.0});
    // Floats need their own run, as the shortest digits depend on the type: 0.1F is written as
    // 0.1, but the same value widened to double would need 0.10000000149011612.
    expectSameDigits<float>({0.5F, 1.15F, 0.1F, 3.4e38F, 1e-20F, 16777216.0F, -42.75F, 1e-45F});

    std::array<char, 3> small{};
    // The text would be 1234.5, six characters for a buffer of three.
    EXPECT_EQ(gaps::to_chars(small.begin(), small.end(), 1234.5, std::chars_format::fixed).ec,
              std::errc::value_too_large);
}

template <class Real>
void expectSameReading(std::chars_format format, std::initializer_list<std::string_view> texts) {
    for (const std::string_view text : texts) {
        SCOPED_TRACE(text);
        Real standard = -1;
        Real own = -1;
        const auto expected = std::from_chars(text.begin(), text.end(), standard, format);
        const auto got = gaps::from_chars(text.begin(), text.end(), own, format);
        EXPECT_EQ(got.ec, expected.ec);
        // The end pointer tells how much was read: "12px" stops after two characters, and a text
        // that holds no number stops at its start.
        EXPECT_EQ(got.ptr - text.begin(), expected.ptr - text.begin());
        // After a failure the values aren't compared, so the test says nothing of what own then
        // holds.
        if (expected.ec == std::errc()) {
            EXPECT_EQ(own, standard);
        }
    }
}

TEST(LibraryGaps, ReadsDecimalsAsTheStandard) {
    // Several texts change their meaning with the format. "1e" reads as 1 in general form,
    // stopping before the e, but fails in scientific form, where an exponent is required. "+1" and
    // " 1" fail throughout, since from_chars takes neither a plus sign nor a leading space.
    // "3.4e39" is too large for a float but not for a double, and the last text has more digits
    // than either type keeps.
    const std::initializer_list<std::string_view> texts = {"0",
                                                           "-12.5",
                                                           ".5",
                                                           "5.",
                                                           "1e3",
                                                           "2.5E-2x",
                                                           "1e",
                                                           "1e+",
                                                           "-",
                                                           ".",
                                                           "abc",
                                                           "+1",
                                                           " 1",
                                                           "3.4e39",
                                                           "1e-400",
                                                           "12px",
                                                           "0.1000000000000000055511151231257827"};
    for (const auto format : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
        expectSameReading<float>(format, texts);
        expectSameReading<double>(format, texts);
    }
}

}  // namespace
}  // namespace tapmoor
