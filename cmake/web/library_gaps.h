// What the browser build's C++ library (an older libc++) lacks of the C++20 that the game is written in: bit_cast, the
// range algorithms and the charconv of floating-point numbers. Every source of that build includes it first; with a
// newer library it adds nothing.
#pragma once

#include <__config>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <ranges>
#include <system_error>
#include <utility>

namespace std {

// The compiler's builtin works in constant expressions, which a memcpy would not. It refuses to
// compile unless both types have the same size and are trivially copyable, so no check is written
// here.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

namespace ranges {
namespace gaps {

// `Range&` makes an lvalue of whatever was passed, as the parameter is inside the algorithms: a
// const container gives its const iterator. An iterator handed back points into the caller's
// range, which must outlive it.
template <class Range>
using IteratorOf = decltype(std::begin(std::declval<Range&>()));

/// Calls `compare` on projected values, as the range algorithms do.
template <class Compare, class Project>
auto projected(Compare& compare, Project& project) {
    // Both callables are held by reference, to the parameters of the algorithm that asked for
    // this. The result is good only while that call lasts, so it must not be stored or returned
    // further.
    return [&](auto&& left, auto&& right) {
        return std::invoke(compare, std::invoke(project, left), std::invoke(project, right));
    };
}

}  // namespace gaps

// An object rather than a function template, like its neighbours below: an unqualified call that
// finds it stops argument-dependent lookup, so the function of the same name in std does not
// compete with it.
inline constexpr struct {
    template <class Range, class Value, class Project = std::identity>
    constexpr gaps::IteratorOf<Range> operator()(Range&& range, const Value& value, Project project = {}) const {
        auto at = std::begin(range);
        // The end is taken once, so a projection must not add or remove elements.
        for (const auto end = std::end(range); at != end; ++at) {
            if (std::invoke(project, *at) == value) break;
        }
        // The end of the range if nothing matched. The projection serves the comparison alone: the
        // iterator leads to the whole element.
        return at;
    }
} find;

inline constexpr struct {
    template <class Range, class Test, class Project = std::identity>
    constexpr gaps::IteratorOf<Range> operator()(Range&& range, Test test, Project project = {}) const {
        auto at = std::begin(range);
        for (const auto end = std::end(range); at != end; ++at) {
            if (std::invoke(test, std::invoke(project, *at))) break;
        }
        return at;
    }
} find_if;

inline constexpr struct {
    template <class Range, class Test, class Project = std::identity>
    constexpr bool operator()(Range&& range, Test test, Project project = {}) const {
        // std::ref lends the callables instead of copying them, so a test that keeps state goes on
        // with the same state. An empty range gives false.
        return find_if(range, std::ref(test), std::ref(project)) != std::end(range);
    }
} any_of;

inline constexpr struct {
    template <class Range, class Test, class Project = std::identity>
    constexpr bool operator()(Range&& range, Test test, Project project = {}) const {
        // True for an empty range, as nothing in it can pass.
        return !any_of(range, std::ref(test), std::ref(project));
    }
} none_of;

inline constexpr struct {
    template <class Range, class Test, class Project = std::identity>
    constexpr bool operator()(Range&& range, Test test, Project project = {}) const {
        // Looks for an element that fails: of 2, 4 and 5 with a test for even numbers, 5 passes
        // the inverted test, so the answer is false. An empty range gives true.
        return none_of(range, std::not_fn(std::ref(test)), std::ref(project));
    }
} all_of;

inline constexpr struct {
    template <class Range, class Test, class Project = std::identity>
    constexpr std::ptrdiff_t operator()(Range&& range, Test test, Project project = {}) const {
        std::ptrdiff_t count = 0;
        // Whatever the test returns counts as one or nothing, so a result that merely converts to
        // bool is not added up as a number.
        for (auto&& element : range) count += std::invoke(test, std::invoke(project, element)) ? 1 : 0;
        return count;
    }
} count_if;

inline constexpr struct {
    template <class Range, class Other, class Same = std::equal_to<>>
    constexpr bool operator()(Range&& range, Other&& other, Same same = {}) const {
        // With both ends given, ranges of different lengths compare as unequal instead of the
        // shorter one being read past its end.
        return std::equal(std::begin(range), std::end(range), std::begin(other), std::end(other), same);
    }
} equal;

inline constexpr struct {
    template <class Range, class Output>
    constexpr void operator()(Range&& range, Output output) const {
        // The output needs room for the whole range, or must be an inserter. Nothing is returned,
        // so a caller cannot carry on from where the copy ended.
        std::copy(std::begin(range), std::end(range), output);
    }
} copy;

inline constexpr struct {
    template <class Range, class Value, class Project = std::identity>
    constexpr std::ptrdiff_t operator()(Range&& range, const Value& value, Project project = {}) const {
        std::ptrdiff_t count = 0;
        for (auto&& element : range) count += std::invoke(project, element) == value ? 1 : 0;
        return count;
    }
} count;

inline constexpr struct {
    template <class Range, class Value>
    constexpr void operator()(Range&& range, const Value& value) const {
        std::fill(std::begin(range), std::end(range), value);
    }
} fill;

inline constexpr struct {
    template <class Range, class Function, class Project = std::identity>
    constexpr void operator()(Range&& range, Function function, Project project = {}) const {
        // With the default projection the function gets the element itself, not a copy, and may
        // change it in place.
        for (auto&& element : range) std::invoke(function, std::invoke(project, element));
    }
} for_each;

inline constexpr struct {
    template <class Range, class Output>
    constexpr void operator()(Range&& range, Output output) const {
        // This is the algorithm with three arguments, not the cast. The source keeps its size, its
        // elements being left in their moved-from state.
        std::move(std::begin(range), std::end(range), output);
    }
} move;

inline constexpr struct {
    template <class Range, class Output, class Function>
    constexpr void operator()(Range&& range, Output output, Function function) const {
        std::transform(std::begin(range), std::end(range), output, function);
    }
    template <class Range, class Other, class Output, class Function>
    constexpr void operator()(Range&& range, Other&& other, Output output, Function function) const {
        // The first range alone sets the length, so the other must have at least as many elements.
        std::transform(std::begin(range), std::end(range), std::begin(other), output, function);
    }
} transform;

inline constexpr struct {
    template <class Range, class Compare = std::less<>, class Project = std::identity>
    constexpr void operator()(Range&& range, Compare compare = {}, Project project = {}) const {
        // Elements whose projections compare equal may end up in either order. The comparison must
        // be strict: one that holds for equal values, such as <=, breaks std::sort.
        std::sort(std::begin(range), std::end(range), gaps::projected(compare, project));
    }
} sort;

inline constexpr struct {
    template <class Range, class Compare = std::less<>, class Project = std::identity>
    constexpr bool operator()(Range&& range, Compare compare = {}, Project project = {}) const {
        // Equal neighbours count as sorted, and so does a range of no or one element.
        return std::is_sorted(std::begin(range), std::end(range), gaps::projected(compare, project));
    }
} is_sorted;

inline constexpr struct {
    template <class Range, class Compare = std::less<>, class Project = std::identity>
    constexpr auto operator()(Range&& range, Compare compare = {}, Project project = {}) const {
        // The range must not be empty, since the result is dereferenced at once. It gives a copy
        // of the whole element, not of its projection, and the first among equals: 3, -5, 5
        // projected to their absolute values give -5.
        return *std::max_element(std::begin(range), std::end(range), gaps::projected(compare, project));
    }
} max;

inline constexpr struct {
    template <class Range, class Value, class Compare = std::less<>, class Project = std::identity>
    constexpr gaps::IteratorOf<Range> operator()(Range&& range, const Value& value, Compare compare = {},
                                                 Project project = {}) const {
        // The range must already be ordered by the same comparison and projection, as this is a
        // binary search. In 1, 3, 3, 7 the value 3 gives the first 3, and 8 gives the end.
        return std::partition_point(std::begin(range), std::end(range), [&](auto&& element) {
            return std::invoke(compare, std::invoke(project, element), value);
        });
    }
} lower_bound;

inline constexpr struct {
    template <class Range, class Value, class Compare = std::less<>, class Project = std::identity>
    constexpr gaps::IteratorOf<Range> operator()(Range&& range, const Value& value, Compare compare = {},
                                                 Project project = {}) const {
        // The arguments of the comparison are swapped and its answer negated, so elements equal to
        // the value are passed over: in 1, 3, 3, 7 the value 3 leads to the 7.
        return std::partition_point(std::begin(range), std::end(range), [&](auto&& element) {
            return !std::invoke(compare, value, std::invoke(project, element));
        });
    }
} upper_bound;

}  // namespace ranges

namespace charconv_gaps {

/// The shortest digits that read back as the same value, and the power of ten of the first of them.
template <class Real>
void shortestDigits(Real value, char (&digits)[40], int& count, int& exponent) {
    // Nine significant digits tell any two floats apart and seventeen any two doubles, so the last
    // round of the loop reads back exactly if no earlier one did. The value comes without its sign
    // and must be finite, for the scan below stops at the exponent's 'e'.
    constexpr int kMostDigits = sizeof(Real) == sizeof(float) ? 9 : 17;
    char text[48];
    for (int precision = 1; precision <= kMostDigits; ++precision) {
        // The precision of %e counts digits after the point, hence one less. 0.1f already reads
        // back from "1e-01", so a single digit is enough for it.
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        const Real back = sizeof(Real) == sizeof(float) ? std::strtof(text, nullptr) : std::strtod(text, nullptr);
        if (back == value) break;
    }
    count = 0;
    const char* at = text;
    for (; *at != 'e'; ++at) {
        // Skips the point: "1.25e+02" leaves the digits 125, and the exponent 2 is read after the
        // 'e'.
        if (*at >= '0' && *at <= '9') digits[count++] = *at;
    }
    // Trailing zeros go next, but one digit stays, so that zero is still written as 0.
    exponent = std::atoi(at + 1);
    while (count > 1 && digits[count - 1] == '0') --count;
}

template <class Real>
to_chars_result shortest(char* first, char* last, Real value, chars_format format) {
    // The text is put together here first and copied out whole, so a destination that is too small
    // is left untouched. Any format but scientific gets the fixed form, general included.
    char digits[40];
    int count = 0;
    int exponent = 0;
    char text[96];
    int length = 0;
    if (value < 0) text[length++] = '-';
    shortestDigits(value < 0 ? -value : value, digits, count, exponent);
    if (format == chars_format::scientific) {
        text[length++] = digits[0];
        // A lone digit takes no point: 3 becomes "3e+00" and 125 becomes "1.25e+02".
        if (count > 1) text[length++] = '.';
        for (int index = 1; index < count; ++index) text[length++] = digits[index];
        length += std::snprintf(text + length, sizeof text - length, "e%c%02d", exponent < 0 ? '-' : '+',
                                exponent < 0 ? -exponent : exponent);
    } else {
        // Fixed: the digits, with zeros up to the point or after it.
        if (exponent < 0) {
            text[length++] = '0';
            text[length++] = '.';
            // The first digit stands at the place of the exponent, so one zero fewer than its size
            // goes before it: digits 125 with exponent -3 give "0.00125".
            for (int zero = -1; zero > exponent; --zero) text[length++] = '0';
            for (int index = 0; index < count; ++index) text[length++] = digits[index];
        } else {
            // Runs until both the whole places and the digits are used up. Digits 125 give "12500"
            // with exponent 4, padded with zeros, and "1.25" with exponent 0; the point appears
            // only if digits are left after the units.
            for (int index = 0; index <= exponent || index < count; ++index) {
                if (index == exponent + 1) text[length++] = '.';
                text[length++] = index < count ? digits[index] : '0';
            }
        }
    }
    // An exact fit is enough, because no terminating null is written.
    if (last - first < length) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, errc()};
}

/// Only the plain decimal forms, as from_chars takes them: no leading plus, blank or hexadecimal.
template <class Real>
from_chars_result parse(const char* first, const char* last, Real& value) {
    const char* at = first;
    if (at != last && *at == '-') ++at;
    const char* const digitsStart = at;
    while (at != last && *at >= '0' && *at <= '9') ++at;
    // One digit on either side of the point will do: "5." and ".5" are numbers, "-" and "." are
    // not.
    bool hasDigits = at != digitsStart;
    if (at != last && *at == '.') {
        const char* const fraction = ++at;
        while (at != last && *at >= '0' && *at <= '9') ++at;
        hasDigits = hasDigits || at != fraction;
    }
    // On failure the pointer goes back to the start and `value` keeps what it held.
    if (!hasDigits) return {first, errc::invalid_argument};
    if (at != last && (*at == 'e' || *at == 'E')) {
        // The exponent is taken only if a digit follows it. In "2em" the number ends before the
        // 'e', which is left for the caller.
        const char* power = at + 1;
        if (power != last && (*power == '-' || *power == '+')) ++power;
        if (power != last && *power >= '0' && *power <= '9') {
            while (power != last && *power >= '0' && *power <= '9') ++power;
            at = power;
        }
    }
    // The input need not end in a null, which strtof and strtod rely on, so the accepted
    // characters are copied and terminated. Up to 127 of them fit; a longer number is refused.
    char text[128];
    const auto length = static_cast<std::size_t>(at - first);
    if (length >= sizeof text) return {first, errc::invalid_argument};
    std::memcpy(text, first, length);
    text[length] = '\0';
    // The conversion sets errno on a range error but does not clear it on success, so an old
    // ERANGE would be taken for a new one.
    errno = 0;
    // A float is read by strtof so that it is rounded once and held to its own range: "1e39" is
    // out of range for a float but not for a double.
    const Real parsed = sizeof(Real) == sizeof(float) ? std::strtof(text, nullptr) : std::strtod(text, nullptr);
    // The pointer still moves past the number, so the caller can tell where it ended, while
    // `value` is left alone.
    if (errno == ERANGE) return {at, errc::result_out_of_range};
    value = parsed;
    return {at, errc()};
}

}  // namespace charconv_gaps

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return charconv_gaps::shortest(first, last, value, format);
}

// Kept apart from the double overload because the shortest digits depend on the type: 0.1f is
// "0.1" here, but widened to double it would need "0.10000000149011612".
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return charconv_gaps::shortest(first, last, value, format);
}

// The format is accepted so that calls compile, but ignored: an exponent is optional whichever is
// asked for.
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format /*format*/ = chars_format::general) {
    return charconv_gaps::parse(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format /*format*/ = chars_format::general) {
    return charconv_gaps::parse(first, last, value);
}

}  // namespace std

#endif
