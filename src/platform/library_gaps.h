// The game's own versions of what an older C++ library (the browser build's) lacks of C++20: bit_cast, the range
// algorithms that the game uses, and the charconv of floating-point numbers. They have the standard's signatures and
// results, and live in the game's namespace, never in std. Game code reaches them through platform/compat.h, which
// takes the library's own wherever it has them; the tests build these on the desktop too, against the standard's.
#pragma once

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <system_error>
#include <type_traits>
#include <utility>

namespace tapmoor::compat::gaps {

// Reinterprets the bytes of one object as a value of another type, which is why the sizes must
// match and both types must be trivially copyable. With IEEE floats, 1.0F becomes the 32-bit
// integer 0x3F800000. The builtin, unlike memcpy, also works in constant expressions.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

namespace ranges {

// The results convert to others without being asked, as the standard's do.
// NOLINTBEGIN(google-explicit-constructor)
template <class In, class Out>
struct in_out_result {
    // The algorithms fill these members by position in their return statements, so the order of
    // declaration matters. The attribute lets an empty member take no room of its own.
    [[no_unique_address]] In in;
    [[no_unique_address]] Out out;

    // Takes part in overload resolution only when both members convert, so an impossible
    // conversion is refused at the call and not inside the body. This one copies, because the
    // result may be used again.
    template <class In2, class Out2>
    requires std::convertible_to<const In&, In2> && std::convertible_to<const Out&, Out2>
    constexpr operator in_out_result<In2, Out2>() const& { return {in, out}; }
    // A temporary result gives its members away, which iterators that can only be moved need.
    template <class In2, class Out2>
    requires std::convertible_to<In, In2> && std::convertible_to<Out, Out2>
    constexpr operator in_out_result<In2, Out2>() && { return {std::move(in), std::move(out)}; }
};

// Both inputs have advanced by the same number of steps, so the one that is not at its end belongs
// to the longer range.
template <class In1, class In2, class Out>
struct in_in_out_result {
    [[no_unique_address]] In1 in1;
    [[no_unique_address]] In2 in2;
    [[no_unique_address]] Out out;

    // Each member converts on its own, so one input may become a const iterator while the other
    // keeps its type.
    template <class To1, class To2, class Out2>
    requires std::convertible_to<const In1&, To1> && std::convertible_to<const In2&, To2> &&
        std::convertible_to<const Out&, Out2>
    constexpr operator in_in_out_result<To1, To2, Out2>() const& { return {in1, in2, out}; }
    template <class To1, class To2, class Out2>
    requires std::convertible_to<In1, To1> && std::convertible_to<In2, To2> && std::convertible_to<Out, Out2>
    constexpr operator in_in_out_result<To1, To2, Out2>() && {
        return {std::move(in1), std::move(in2), std::move(out)};
    }
};

// Carries the function object back along with the end position, because being called may have
// changed the state it holds.
template <class In, class Function>
struct in_fun_result {
    [[no_unique_address]] In in;
    [[no_unique_address]] Function fun;

    template <class In2, class Function2>
    requires std::convertible_to<const In&, In2> && std::convertible_to<const Function&, Function2>
    constexpr operator in_fun_result<In2, Function2>() const& { return {in, fun}; }
    template <class In2, class Function2>
    requires std::convertible_to<In, In2> && std::convertible_to<Function, Function2>
    constexpr operator in_fun_result<In2, Function2>() && { return {std::move(in), std::move(fun)}; }
};

// NOLINTEND(google-explicit-constructor)

template <class In, class Out>
using copy_result = in_out_result<In, Out>;
template <class In, class Out>
using move_result = in_out_result<In, Out>;
// These names are aliases and not new types: the results of copy, move and the unary transform are
// the same struct when their parameters agree.
template <class In, class Out>
using unary_transform_result = in_out_result<In, Out>;
template <class In1, class In2, class Out>
using binary_transform_result = in_in_out_result<In1, In2, Out>;
template <class In, class Function>
using for_each_result = in_fun_result<In, Function>;

namespace detail {

// The standard's constraints on projected elements, written without std::projected, which the older library declares
// in a way that its compiler refuses for the game's own types in unnamed namespaces.

/// What the projection makes of an element.
template <class Iterator, class Project>
using Projected = std::invoke_result_t<Project&, std::iter_reference_t<Iterator>>;

// The test and the projection are checked as lvalues because an algorithm calls the same stored
// object again for each element.
template <class Test, class Iterator, class Project>
concept UnaryPredicate = std::indirectly_readable<Iterator> && std::predicate<Test&, Projected<Iterator, Project>>;

// Unlike UnaryPredicate it asks nothing of the result, which may be void, since for_each discards
// it.
template <class Function, class Iterator, class Project>
concept UnaryInvocable = std::indirectly_readable<Iterator> && std::invocable<Function&, Projected<Iterator, Project>>;

// The elements may be of different types. Only the call with the first range's element on the left
// is required, the order in which equal makes it.
template <class Same, class Iterator1, class Project1, class Iterator2, class Project2>
concept BinaryPredicate = std::indirectly_readable<Iterator1> && std::indirectly_readable<Iterator2> &&
    std::predicate<Same&, Projected<Iterator1, Project1>, Projected<Iterator2, Project2>>;

// std::ranges::equal_to accepts only types that are equality comparable with each other, so a mere
// one-way == is not enough to pass here.
template <class Iterator, class Project, class Value>
concept EqualsValue = (std::indirectly_readable<Iterator> &&
                       std::predicate<std::ranges::equal_to&, Projected<Iterator, Project>, const Value&>);

// The compiler can check only that the calls are valid. That the comparison really is a strict
// weak order remains the caller's duty.
template <class Compare, class Iterator, class Project>
concept Order = std::indirectly_readable<Iterator> &&
    std::strict_weak_order<Compare&, Projected<Iterator, Project>, Projected<Iterator, Project>>;

// Value and element may differ in type. The concept requires the comparison to take them in both
// orders, and each with its own kind, although lower_bound and upper_bound use one order each.
template <class Compare, class Value, class Iterator, class Project>
concept OrderWith =
    std::indirectly_readable<Iterator> && std::strict_weak_order<Compare&, const Value&, Projected<Iterator, Project>>;

// Subtracts where the sentinel can tell its distance, and walks otherwise. The walk moves a copy,
// which leaves the caller's iterator in place but needs a forward iterator, whose elements can be
// visited again.
template <class Iterator, class Sentinel>
constexpr std::iter_difference_t<Iterator> distance(Iterator first, Sentinel last) {
    if constexpr (std::sized_sentinel_for<Sentinel, Iterator>) {
        return last - first;
    } else {
        std::iter_difference_t<Iterator> count = 0;
        for (; first != last; ++first) ++count;
        return count;
    }
}

/// The first element for which `below` fails, in a range where it holds for a leading part only.
template <class Iterator, class Sentinel, class Below>
constexpr Iterator partitionPoint(Iterator first, Sentinel last, Below below) {
    // The answer lies between first and first + count, both included, and each round shrinks that
    // span. With seven elements of which the first five hold, count goes 7, 3, 1, 0 and first goes
    // 0, 4, 4, 5. An empty range gives back first untested.
    for (auto count = distance(first, last); count > 0;) {
        const auto half = count / 2;
        // A single step for random access iterators and a walk for the rest, so a forward range
        // gets few tests but still a linear number of steps.
        Iterator middle = std::ranges::next(first, half);
        if (below(*middle)) {
            // The middle element holds, so the answer is behind it. It leaves the count together
            // with the half that precedes it, hence the extra one.
            first = ++middle;
            count -= half + 1;
        } else {
            // The middle element fails and may itself be the answer. It needs no second test: if
            // all those before it hold, first arrives at it.
            count = half;
        }
    }
    // This is last when `below` holds for the whole range.
    return first;
}

}  // namespace detail

// This and the algorithms below are constant objects, not function templates. Argument-dependent
// lookup is not done for a name that finds an object, so an unqualified call with std arguments
// does not pull in std::find as a rival. It also lets them be passed as arguments.
inline constexpr struct {
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel, class Value,
              class Project = std::identity>
    requires detail::EqualsValue<Iterator, Project, Value>
    constexpr Iterator operator()(Iterator first, Sentinel last, const Value& value, Project project = {}) const {
        for (; first != last; ++first) {
            // std::invoke lets the projection be a member pointer as well as a callable, so a
            // range of structs can be searched by one field.
            if (std::invoke(project, *first) == value) break;
        }
        // Equal to last when nothing matched or the range was empty, so compare it with last
        // before dereferencing it.
        return first;
    }
    // For a temporary container that owns its elements, the return type becomes
    // std::ranges::dangling, so that an iterator into a destroyed container cannot be used by
    // mistake.
    template <std::ranges::input_range Range, class Value, class Project = std::identity>
    requires detail::EqualsValue<std::ranges::iterator_t<Range>, Project, Value>
    constexpr std::ranges::borrowed_iterator_t<Range> operator()(Range&& range, const Value& value,
                                                                 Project project = {}) const {
        // std::ref hands the projection on without another copy, and std::invoke calls through the
        // wrapper. The wrapper refers to this call's parameter, which outlives the inner call.
        return (*this)(std::ranges::begin(range), std::ranges::end(range), value, std::ref(project));
    }
} find;

// The same walk as find, with a test in place of the value. any_of and none_of are built on it, so
// what it does at the end of a range decides their results.
inline constexpr struct {
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel, class Project = std::identity,
              detail::UnaryPredicate<Iterator, Project> Test>
    constexpr Iterator operator()(Iterator first, Sentinel last, Test test, Project project = {}) const {
        for (; first != last; ++first) {
            // The projection runs first and the test sees only what it returns.
            if (std::invoke(test, std::invoke(project, *first))) break;
        }
        return first;
    }
    template <std::ranges::input_range Range, class Project = std::identity,
              detail::UnaryPredicate<std::ranges::iterator_t<Range>, Project> Test>
    constexpr std::ranges::borrowed_iterator_t<Range> operator()(Range&& range, Test test, Project project = {}) const {
        return (*this)(std::ranges::begin(range), std::ranges::end(range), std::ref(test), std::ref(project));
    }
} find_if;

// Stops at the first element that passes. An empty range gives false, as find_if then returns last
// at once.
inline constexpr struct {
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel, class Project = std::identity,
              detail::UnaryPredicate<Iterator, Project> Test>
    constexpr bool operator()(Iterator first, Sentinel last, Test test, Project project = {}) const {
        return find_if(first, last, std::ref(test), std::ref(project)) != last;
    }
    template <std::ranges::input_range Range, class Project = std::identity,
              detail::UnaryPredicate<std::ranges::iterator_t<Range>, Project> Test>
    constexpr bool operator()(Range&& range, Test test, Project project = {}) const {
        return (*this)(std::ranges::begin(range), std::ranges::end(range), std::ref(test), std::ref(project));
    }
} any_of;

// The negation of any_of for the same arguments, so an empty range gives true.
inline constexpr struct {
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel, class Project = std::identity,
              detail::UnaryPredicate<Iterator, Project> Test>
    constexpr bool operator()(Iterator first, Sentinel last, Test test, Project project = {}) const {
        return find_if(first, last, std::ref(test), std::ref(project)) == last;
    }
    template <std::ranges::input_range Range, class Project = std::identity,
              detail::UnaryPredicate<std::ranges::iterator_t<Range>, Project> Test>
    constexpr bool operator()(Range&& range, Test test, Project project = {}) const {
        return (*this)(std::ranges::begin(range), std::ranges::end(range), std::ref(test), std::ref(project));
    }
} none_of;

inline constexpr struct {
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel, class Project = std::identity,
              detail::UnaryPredicate<Iterator, Project> Test>
    constexpr bool operator()(Iterator first, Sentinel last, Test test, Project project = {}) const {
        for (; first != last; ++first) {
            // One failure settles the answer and the rest goes unvisited. A range without elements
            // never gets here and counts as passing.
            if (!std::invoke(test, std::invoke(project, *first))) return false;
        }
        return true;
    }
    template <std::ranges::input_range Range, class Project = std::identity,
              detail::UnaryPredicate<std::ranges::iterator_t<Range>, Project> Test>
    constexpr bool operator()(Range&& range, Test test, Project project = {}) const {
        return (*this)(std::ranges::begin(range), std::ranges::end(range), std::ref(test), std::ref(project));
    }
} all_of;

inline constexpr struct {
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel, class Value,
              class Project = std::identity>
    requires detail::EqualsValue<Iterator, Project, Value>
    constexpr std::iter_difference_t<Iterator> operator()(Iterator first, Sentinel last, const Value& value,
                                                          Project project = {}) const {
        // The iterator's own signed difference type, wide enough for the length of its range.
        std::iter_difference_t<Iterator> count = 0;
        // == binds tighter than the conditional, so each match adds 1. There is no early end:
        // counting 3 in {3, 1, 3} visits all three elements and gives 2.
        for (; first != last; ++first) count += std::invoke(project, *first) == value ? 1 : 0;
        return count;
    }
    template <std::ranges::input_range Range, class Value, class Project = std::identity>
    requires detail::EqualsValue<std::ranges::iterator_t<Range>, Project, Value>
    constexpr std::ranges::range_difference_t<Range> operator()(Range&& range, const Value& value,
                                                                Project project = {}) const {
        return (*this)(std::ranges::begin(range), std::ranges::end(range), value, std::ref(project));
    }
} count;

inline constexpr struct {
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel, class Project = std::identity,
              detail::UnaryPredicate<Iterator, Project> Test>
    constexpr std::iter_difference_t<Iterator> operator()(Iterator first, Sentinel last, Test test,
                                                          Project project = {}) const {
        std::iter_difference_t<Iterator> count = 0;
        // Each element gets one projection and one test, which matters if either of them keeps
        // state.
        for (; first != last; ++first) count += std::invoke(test, std::invoke(project, *first)) ? 1 : 0;
        return count;
    }
    template <std::ranges::input_range Range, class Project = std::identity,
              detail::UnaryPredicate<std::ranges::iterator_t<Range>, Project> Test>
    constexpr std::ranges::range_difference_t<Range> operator()(Range&& range, Test test, Project project = {}) const {
        return (*this)(std::ranges::begin(range), std::ranges::end(range), std::ref(test), std::ref(project));
    }
} count_if;

inline constexpr struct {
    template <std::input_iterator Iterator1, std::sentinel_for<Iterator1> Sentinel1, std::input_iterator Iterator2,
              std::sentinel_for<Iterator2> Sentinel2, class Same = std::ranges::equal_to,
              class Project1 = std::identity, class Project2 = std::identity>
    requires detail::BinaryPredicate<Same, Iterator1, Project1, Iterator2, Project2>
    constexpr bool operator()(Iterator1 first1, Sentinel1 last1, Iterator2 first2, Sentinel2 last2, Same same = {},
                              Project1 project1 = {}, Project2 project2 = {}) const {
        // Walks both ranges in step and checks both ends before each pair, so neither is read past
        // its end when the lengths differ.
        for (; first1 != last1 && first2 != last2; ++first1, ++first2) {
            if (!std::invoke(same, std::invoke(project1, *first1), std::invoke(project2, *first2))) return false;
        }
        // Both must have run out together: {1, 2} against {1, 2, 3} stops with the second range
        // still at 3 and gives false. Two empty ranges are equal.
        return first1 == last1 && first2 == last2;
    }
    template <std::ranges::input_range Range1, std::ranges::input_range Range2, class Same = std::ranges::equal_to,
              class Project1 = std::identity, class Project2 = std::identity>
    requires detail::BinaryPredicate<Same, std::ranges::iterator_t<Range1>, Project1, std::ranges::iterator_t<Range2>,
                                     Project2>
    constexpr bool operator()(Range1&& range1, Range2&& range2, Same same = {}, Project1 project1 = {},
                              Project2 project2 = {}) const {
        // Where both sizes are known, unequal ones settle the answer without comparing an element.
        // Other ranges, such as a linked list without a stored size, rely on the check of both
        // ends in the iterator form.
        if constexpr (std::ranges::sized_range<Range1> && std::ranges::sized_range<Range2>) {
            // The two size types may differ in width or signedness, so both are brought to one
            // type before they are compared.
            if (static_cast<std::size_t>(std::ranges::size(range1)) !=
                static_cast<std::size_t>(std::ranges::size(range2))) {
                return false;
            }
        }
        return (*this)(std::ranges::begin(range1), std::ranges::end(range1), std::ranges::begin(range2),
                       std::ranges::end(range2), std::ref(same), std::ref(project1), std::ref(project2));
    }
} equal;

inline constexpr struct {
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel, std::weakly_incrementable Output>
    requires std::indirectly_writable<Output, std::iter_reference_t<Iterator>>
    constexpr copy_result<Iterator, Output> operator()(Iterator first, Sentinel last, Output output) const {
        // Goes front to back, so the output must not start inside the source behind its first
        // element: copying the first two of {1, 2, 3} one place to the right would give {1, 1, 1}.
        // The destination must already have room, unless the output iterator inserts.
        for (; first != last; ++first, ++output) *output = *first;
        // The output stands one past the last element written, where a further copy can go on.
        return {std::move(first), std::move(output)};
    }
    template <std::ranges::input_range Range, std::weakly_incrementable Output>
    requires std::indirectly_writable<Output, std::ranges::range_reference_t<Range>>
    constexpr copy_result<std::ranges::borrowed_iterator_t<Range>, Output> operator()(Range&& range,
                                                                                      Output output) const {
        // The output is moved because an output iterator need not be copyable.
        return (*this)(std::ranges::begin(range), std::ranges::end(range), std::move(output));
    }
} copy;

// Inside this namespace the bare name `move` means this object, which is why the casts around it
// are spelled std::move in full.
inline constexpr struct {
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel, std::weakly_incrementable Output>
    requires std::indirectly_movable<Iterator, Output>
    constexpr move_result<Iterator, Output> operator()(Iterator first, Sentinel last, Output output) const {
        // iter_move respects an iterator's own way of giving up its element, which a plain
        // std::move of the dereferenced value would bypass. The source keeps its length, and its
        // elements are left moved from.
        for (; first != last; ++first, ++output) *output = std::ranges::iter_move(first);
        return {std::move(first), std::move(output)};
    }
    template <std::ranges::input_range Range, std::weakly_incrementable Output>
    requires std::indirectly_movable<std::ranges::iterator_t<Range>, Output>
    constexpr move_result<std::ranges::borrowed_iterator_t<Range>, Output> operator()(Range&& range,
                                                                                      Output output) const {
        return (*this)(std::ranges::begin(range), std::ranges::end(range), std::move(output));
    }
} move;

// Holds the forms for one input and for two. The number and kind of the arguments, together with
// the constraints, select between them.
inline constexpr struct {
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel, std::weakly_incrementable Output,
              std::copy_constructible Function, class Project = std::identity>
    requires std::indirectly_writable<Output, std::invoke_result_t<Function&, detail::Projected<Iterator, Project>>>
    constexpr unary_transform_result<Iterator, Output> operator()(Iterator first, Sentinel last, Output output,
                                                                  Function function, Project project = {}) const {
        // An element is read and transformed before its slot is written, so the output may be the
        // input's own beginning, to change a range in place.
        for (; first != last; ++first, ++output) *output = std::invoke(function, std::invoke(project, *first));
        return {std::move(first), std::move(output)};
    }
    template <std::ranges::input_range Range, std::weakly_incrementable Output, std::copy_constructible Function,
              class Project = std::identity>
    requires std::indirectly_writable<
        Output, std::invoke_result_t<Function&, detail::Projected<std::ranges::iterator_t<Range>, Project>>>
    constexpr unary_transform_result<std::ranges::borrowed_iterator_t<Range>, Output> operator()(
        Range&& range, Output output, Function function, Project project = {}) const {
        // The function goes on by reference, so any state it keeps builds up in one object during
        // the walk.
        return (*this)(std::ranges::begin(range), std::ranges::end(range), std::move(output), std::ref(function),
                       std::ref(project));
    }
    template <std::input_iterator Iterator1, std::sentinel_for<Iterator1> Sentinel1, std::input_iterator Iterator2,
              std::sentinel_for<Iterator2> Sentinel2, std::weakly_incrementable Output,
              std::copy_constructible Function, class Project1 = std::identity, class Project2 = std::identity>
    requires std::indirectly_writable<Output, std::invoke_result_t<Function&, detail::Projected<Iterator1, Project1>,
                                                                   detail::Projected<Iterator2, Project2>>>
    constexpr binary_transform_result<Iterator1, Iterator2, Output> operator()(Iterator1 first1, Sentinel1 last1,
                                                                               Iterator2 first2, Sentinel2 last2,
                                                                               Output output, Function function,
                                                                               Project1 project1 = {},
                                                                               Project2 project2 = {}) const {
        // Ends with the shorter input: {1, 2, 3} and {10, 20} under addition write 11 and 22, and
        // first1 is left at the 3. The output needs room for the shorter length only.
        for (; first1 != last1 && first2 != last2; ++first1, ++first2, ++output) {
            *output = std::invoke(function, std::invoke(project1, *first1), std::invoke(project2, *first2));
        }
        return {std::move(first1), std::move(first2), std::move(output)};
    }
    template <std::ranges::input_range Range1, std::ranges::input_range Range2, std::weakly_incrementable Output,
              std::copy_constructible Function, class Project1 = std::identity, class Project2 = std::identity>
    requires std::indirectly_writable<
        Output, std::invoke_result_t<Function&, detail::Projected<std::ranges::iterator_t<Range1>, Project1>,
                                     detail::Projected<std::ranges::iterator_t<Range2>, Project2>>>
    constexpr binary_transform_result<std::ranges::borrowed_iterator_t<Range1>,
                                      std::ranges::borrowed_iterator_t<Range2>, Output>
    operator()(Range1&& range1, Range2&& range2, Output output, Function function, Project1 project1 = {},
               Project2 project2 = {}) const {
        return (*this)(std::ranges::begin(range1), std::ranges::end(range1), std::ranges::begin(range2),
                       std::ranges::end(range2), std::move(output), std::ref(function), std::ref(project1),
                       std::ref(project2));
    }
} transform;

inline constexpr struct {
    // The constraint names const Value& because the same value is written to each slot, so no
    // write may consume it.
    template <class Value, std::output_iterator<const Value&> Output, std::sentinel_for<Output> Sentinel>
    constexpr Output operator()(Output first, Sentinel last, const Value& value) const {
        for (; first != last; ++first) *first = value;
        // One past the last slot filled; for an empty range this is the unchanged first.
        return first;
    }
    template <class Value, std::ranges::output_range<const Value&> Range>
    constexpr std::ranges::borrowed_iterator_t<Range> operator()(Range&& range, const Value& value) const {
        return (*this)(std::ranges::begin(range), std::ranges::end(range), value);
    }
} fill;

// Visits the elements in order and ignores what the function returns. If the projection yields a
// reference, as the default does for an ordinary container, the function can change the elements
// in place.
inline constexpr struct {
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel, class Project = std::identity,
              detail::UnaryInvocable<Iterator, Project> Function>
    constexpr for_each_result<Iterator, Function> operator()(Iterator first, Sentinel last, Function function,
                                                             Project project = {}) const {
        for (; first != last; ++first) std::invoke(function, std::invoke(project, *first));
        // Gives the caller the function with whatever it gathered: one that adds up {1, 2, 3} from
        // zero comes back holding 6.
        return {std::move(first), std::move(function)};
    }
    template <std::ranges::input_range Range, class Project = std::identity,
              detail::UnaryInvocable<std::ranges::iterator_t<Range>, Project> Function>
    constexpr for_each_result<std::ranges::borrowed_iterator_t<Range>, Function> operator()(
        Range&& range, Function function, Project project = {}) const {
        // The function is moved here, not wrapped like the projection, because it is part of the
        // result and has to come back as a Function.
        return (*this)(std::ranges::begin(range), std::ranges::end(range), std::move(function), std::ref(project));
    }
} for_each;

// Elements that compare equal may change places, since std::sort is not stable.
inline constexpr struct {
    template <std::random_access_iterator Iterator, std::sentinel_for<Iterator> Sentinel,
              class Compare = std::ranges::less, class Project = std::identity>
    requires detail::Order<Compare, Iterator, Project>
    constexpr Iterator operator()(Iterator first, Sentinel last, Compare compare = {}, Project project = {}) const {
        // std::sort takes two iterators of one type, so a sentinel of another type is first turned
        // into the iterator at the end.
        const Iterator end = std::ranges::next(first, last);
        // The projections apply inside the comparison only: whole elements are moved, ordered by
        // their projected part. The captures are references, so the copies that std::sort makes of
        // this lambda share one comparison object.
        std::sort(first, end, [&](auto&& left, auto&& right) {
            return std::invoke(compare, std::invoke(project, left), std::invoke(project, right));
        });
        // Gives the caller the end as an iterator, which costs nothing more as it was needed for
        // the sort.
        return end;
    }
    template <std::ranges::random_access_range Range, class Compare = std::ranges::less, class Project = std::identity>
    requires detail::Order<Compare, std::ranges::iterator_t<Range>, Project>
    constexpr std::ranges::borrowed_iterator_t<Range> operator()(Range&& range, Compare compare = {},
                                                                 Project project = {}) const {
        return (*this)(std::ranges::begin(range), std::ranges::end(range), std::ref(compare), std::ref(project));
    }
} sort;

inline constexpr struct {
    template <std::forward_iterator Iterator, std::sentinel_for<Iterator> Sentinel, class Project = std::identity,
              detail::Order<Iterator, Project> Compare = std::ranges::less>
    constexpr bool operator()(Iterator first, Sentinel last, Compare compare = {}, Project project = {}) const {
        // An empty range has no second position to step to, so it must be settled before the loop
        // sets itself up.
        if (first == last) return true;
        // first trails next by one place: it takes next's position before next moves on. With a
        // single element next starts at last and the loop does not run.
        for (Iterator next = std::ranges::next(first); next != last; first = next, ++next) {
            // Asks whether the later element belongs before the earlier one. Asking whether the
            // earlier comes before the later, and failing if not, would refuse equal neighbours
            // such as those in {1, 1, 2}.
            if (std::invoke(compare, std::invoke(project, *next), std::invoke(project, *first))) return false;
        }
        return true;
    }
    template <std::ranges::forward_range Range, class Project = std::identity,
              detail::Order<std::ranges::iterator_t<Range>, Project> Compare = std::ranges::less>
    constexpr bool operator()(Range&& range, Compare compare = {}, Project project = {}) const {
        return (*this)(std::ranges::begin(range), std::ranges::end(range), std::ref(compare), std::ref(project));
    }
} is_sorted;

inline constexpr struct {
    // No iterator is involved here. The pointer type only lets the Order constraint be used, since
    // dereferencing it yields const Value&.
    template <class Value, class Project = std::identity,
              detail::Order<const Value*, Project> Compare = std::ranges::less>
    constexpr const Value& operator()(const Value& first, const Value& second, Compare compare = {},
                                      Project project = {}) const {
        // Gives first on a tie, because second must be strictly larger to win. The result refers
        // to one of the arguments, so it must not be kept beyond the life of a temporary passed
        // in.
        return std::invoke(compare, std::invoke(project, first), std::invoke(project, second)) ? second : first;
    }
    // Returns by value because the list's elements may be gone once the call is over.
    template <std::copyable Value, class Project = std::identity,
              detail::Order<const Value*, Project> Compare = std::ranges::less>
    constexpr Value operator()(std::initializer_list<Value> values, Compare compare = {}, Project project = {}) const {
        // The subrange leads to the overload for ranges, so the list must have at least one
        // element too.
        return (*this)(std::ranges::subrange(values.begin(), values.end()), std::ref(compare), std::ref(project));
    }
    /// Of a range that is not empty: its first largest element.
    template <std::ranges::input_range Range, class Project = std::identity,
              detail::Order<std::ranges::iterator_t<Range>, Project> Compare = std::ranges::less>
    requires std::copyable<std::ranges::range_value_t<Range>>
    constexpr std::ranges::range_value_t<Range> operator()(Range&& range, Compare compare = {},
                                                           Project project = {}) const {
        auto at = std::ranges::begin(range);
        const auto end = std::ranges::end(range);
        // Holds a copy and not an iterator, because an input range may be passable only once and
        // its earlier elements out of reach. The range's value type must therefore be copyable.
        std::ranges::range_value_t<Range> largest(*at);
        // The increment comes before the test, so the element already held is not compared with
        // itself.
        while (++at != end) {
            // Only a strictly larger element replaces the one held. Projected to their second
            // parts, (a, 3) and (b, 3) tie and (a, 3) stays.
            if (std::invoke(compare, std::invoke(project, largest), std::invoke(project, *at))) largest = *at;
        }
        return largest;
    }
} max;

// Finds the first element that does not come before the value, which is also the first place to
// insert it without upsetting the order. In {1, 3, 3, 5}, 3 gives index 1, 4 gives index 3, and 9
// gives last.
inline constexpr struct {
    template <std::forward_iterator Iterator, std::sentinel_for<Iterator> Sentinel, class Value,
              class Project = std::identity, detail::OrderWith<Value, Iterator, Project> Compare = std::ranges::less>
    constexpr Iterator operator()(Iterator first, Sentinel last, const Value& value, Compare compare = {},
                                  Project project = {}) const {
        // The range must already be ordered by the same comparison and projection; otherwise the
        // elements that hold form no leading part and the halving can miss the answer.
        return detail::partitionPoint(
            first, last, [&](auto&& element) { return std::invoke(compare, std::invoke(project, element), value); });
    }
    template <std::ranges::forward_range Range, class Value, class Project = std::identity,
              detail::OrderWith<Value, std::ranges::iterator_t<Range>, Project> Compare = std::ranges::less>
    constexpr std::ranges::borrowed_iterator_t<Range> operator()(Range&& range, const Value& value,
                                                                 Compare compare = {}, Project project = {}) const {
        return (*this)(std::ranges::begin(range), std::ranges::end(range), value, std::ref(compare), std::ref(project));
    }
} lower_bound;

// Finds the first element that the value comes before. In {1, 3, 3, 5}, 3 gives index 3, where
// lower_bound gives 1, so the two together enclose the equal elements.
inline constexpr struct {
    template <std::forward_iterator Iterator, std::sentinel_for<Iterator> Sentinel, class Value,
              class Project = std::identity, detail::OrderWith<Value, Iterator, Project> Compare = std::ranges::less>
    constexpr Iterator operator()(Iterator first, Sentinel last, const Value& value, Compare compare = {},
                                  Project project = {}) const {
        // The value is the left argument here and the outcome is negated, so elements equal to it
        // still count as part of the leading run and are passed over.
        return detail::partitionPoint(
            first, last, [&](auto&& element) { return !std::invoke(compare, value, std::invoke(project, element)); });
    }
    template <std::ranges::forward_range Range, class Value, class Project = std::identity,
              detail::OrderWith<Value, std::ranges::iterator_t<Range>, Project> Compare = std::ranges::less>
    constexpr std::ranges::borrowed_iterator_t<Range> operator()(Range&& range, const Value& value,
                                                                 Compare compare = {}, Project project = {}) const {
        return (*this)(std::ranges::begin(range), std::ranges::end(range), value, std::ref(compare), std::ref(project));
    }
} upper_bound;

}  // namespace ranges

namespace charconv {

/// The shortest digits that read back as the same value, and the power of ten of the first of them.
template <class Real>
void shortestDigits(Real value, char (&digits)[40], int& count, int& exponent) {
    // Nine significant digits are enough to tell any two floats apart, and seventeen any two
    // doubles, so the last round reads back correctly if no earlier one did.
    constexpr int kMostDigits = sizeof(Real) == sizeof(float) ? 9 : 17;
    // The caller passes a magnitude, so the longest text is seventeen digits, a point and an
    // exponent such as e-308: 23 characters and the NUL.
    char text[48];
    // Tries one digit, then two, and so on. 0.1 is done at once with 1e-01, while 12.5 fails with
    // one and two digits and stops at 1.25e+01.
    for (int precision = 1; precision <= kMostDigits; ++precision) {
        // %e writes one digit before the point and the given number after it, hence the minus one.
        // Widening a float to double is exact, so the digits are those of the float.
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        // The text has to be read in the value's own type: 0.1F is what "0.1" gives as a float,
        // but not what it gives as a double.
        const Real back = sizeof(Real) == sizeof(float) ? std::strtof(text, nullptr) : std::strtod(text, nullptr);
        if (back == value) break;
    }
    count = 0;
    const char* at = text;
    for (; *at != 'e'; ++at) {
        // Keeps the digits alone; the point is implied after the first, so 1.25e+01 becomes 125
        // with the exponent 1.
        if (*at >= '0' && *at <= '9') digits[count++] = *at;
    }
    // atoi reads the sign as well, so e-05 gives -5.
    exponent = std::atoi(at + 1);
    while (count > 1 && digits[count - 1] == '0') --count;
}

/// Of a finite value, in fixed or scientific form; the other forms are refused as invalid. Of the shortest forms that
/// read back as the value, the nearest to it.
template <class Real>
std::to_chars_result shortest(char* first, char* last, Real value, std::chars_format format) {
    if (format != std::chars_format::fixed && format != std::chars_format::scientific) {
        // A refused format points to last, and nothing has been written to the caller's buffer.
        return {last, std::errc::invalid_argument};
    }
    char digits[40];
    int count = 0;
    int exponent = 0;
    // A double's largest, written out, has 309 digits.
    char text[400];
    int length = 0;
    if (value < 0) text[length++] = '-';
    // The sign is already in the text, so the digits and the branches below deal with a magnitude
    // only.
    const Real size = value < 0 ? -value : value;
    shortestDigits(size, digits, count, exponent);
    if (format == std::chars_format::scientific) {
        // The point is written only when more digits follow: 5 becomes 5e+00 and 1250 becomes
        // 1.25e+03.
        text[length++] = digits[0];
        if (count > 1) text[length++] = '.';
        for (int index = 1; index < count; ++index) text[length++] = digits[index];
        // The exponent gets its sign and at least two digits, as in e+05, e-10 and e+100. Its
        // magnitude is passed because the sign is written separately.
        length += std::snprintf(text + length, sizeof text - length, "e%c%02d", exponent < 0 ? '-' : '+',
                                exponent < 0 ? -exponent : exponent);
    } else if (exponent >= count) {
        // A whole number, whose every form has as many digits: the nearest is its exact value.
        length += std::snprintf(text + length, sizeof text - length, "%.0f", static_cast<double>(size));
    } else if (exponent < 0) {
        // Below one, a zero fills each place between the point and the first digit. 0.00125 has
        // the digits 125 and the exponent -3, so two zeros precede them.
        text[length++] = '0';
        text[length++] = '.';
        for (int zero = -1; zero > exponent; --zero) text[length++] = '0';
        for (int index = 0; index < count; ++index) text[length++] = digits[index];
    } else {
        // The exponent is from 0 to count - 1 here. 12.5 has the digits 125 and the exponent 1, so
        // the point goes before index 2. For 12 the digits end before that index is reached, and
        // no point is written.
        for (int index = 0; index < count; ++index) {
            if (index == exponent + 1) text[length++] = '.';
            text[length++] = digits[index];
        }
    }
    // The text is finished before the caller's buffer is touched, so one that is too short stays
    // as it was.
    if (last - first < length) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    // No NUL is added; the pointer returned is the only mark of where the text ends.
    return {first + length, std::errc()};
}

/// The plain decimal forms: an optional minus, digits with or without a point, and (but in the fixed form) a power of
/// ten, which the scientific form must have. No plus, blank, hexadecimal, infinity or NaN.
template <class Real>
std::from_chars_result parse(const char* first, const char* last, Real& value, std::chars_format format) {
    if (format != std::chars_format::general && format != std::chars_format::fixed &&
        format != std::chars_format::scientific) {
        // An invalid argument points back to first and leaves `value` as it was, here and in the
        // refusals below.
        return {first, std::errc::invalid_argument};
    }
    // Marks the end of the text accepted so far, and becomes the pointer returned on success.
    const char* at = first;
    if (at != last && *at == '-') ++at;
    const char* const digitsStart = at;
    while (at != last && *at >= '0' && *at <= '9') ++at;
    // Digits on one side of the point are enough: "5." and ".5" pass, but "." and "-" do not.
    bool hasDigits = at != digitsStart;
    if (at != last && *at == '.') {
        const char* const fraction = ++at;
        while (at != last && *at >= '0' && *at <= '9') ++at;
        hasDigits = hasDigits || at != fraction;
    }
    if (!hasDigits) return {first, std::errc::invalid_argument};
    bool hasPower = false;
    if (format != std::chars_format::fixed && at != last && (*at == 'e' || *at == 'E')) {
        // The power is scanned with a pointer of its own, because it counts only if a digit
        // follows. In the general form "2e+" reads as 2 and leaves the result pointing at the e.
        const char* power = at + 1;
        if (power != last && (*power == '-' || *power == '+')) ++power;
        if (power != last && *power >= '0' && *power <= '9') {
            while (power != last && *power >= '0' && *power <= '9') ++power;
            at = power;
            hasPower = true;
        }
    }
    // The scientific form refuses a plain "2", which the other two forms accept.
    if (format == std::chars_format::scientific && !hasPower) return {first, std::errc::invalid_argument};
    char text[128];
    const auto length = static_cast<std::size_t>(at - first);
    // Leaves a place for the NUL, so at most 127 characters are taken.
    if (length >= sizeof text) return {first, std::errc::invalid_argument};
    // strtof and strtod need terminated text and follow a wider grammar than the scan. The copy
    // ends where the scan did, so "0x1F" is converted as 0 and not as a hexadecimal number.
    std::memcpy(text, first, length);
    text[length] = '\0';
    // A successful conversion does not reset errno, so an ERANGE left from earlier would be taken
    // for this number's.
    errno = 0;
    const Real parsed = sizeof(Real) == sizeof(float) ? std::strtof(text, nullptr) : std::strtod(text, nullptr);
    // The pointer is past the number although `value` is unchanged, which tells the caller that
    // 1e999 was a number, but one that a double cannot hold.
    if (errno == ERANGE) return {at, std::errc::result_out_of_range};
    value = parsed;
    return {at, std::errc()};
}

}  // namespace charconv

inline std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format) {
    return charconv::shortest(first, last, value, format);
}

// Floats need this overload of their own: widened to double, 0.1F would come out as
// 0.10000000149011612, because that many digits are needed to identify the double.
inline std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format) {
    return charconv::shortest(first, last, value, format);
}

// The general form is the default, so text with or without a power is read when no format is
// given.
inline std::from_chars_result from_chars(const char* first, const char* last, float& value,
                                         std::chars_format format = std::chars_format::general) {
    return charconv::parse(first, last, value, format);
}

// Real is deduced from `value`, which selects strtod here and strtof for the float overload, so
// each text is rounded once, to the type asked for.
inline std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                         std::chars_format format = std::chars_format::general) {
    return charconv::parse(first, last, value, format);
}

}  // namespace tapmoor::compat::gaps
