// The pieces of C++20's library that the browser build's older one lacks: the range algorithms, bit_cast, and the
// charconv of floating-point numbers. Game code calls them here, `compat::ranges::find`, `compat::bit_cast`,
// `compat::to_chars`, in both builds, so that what builds on the desktop builds in the browser too. With a library that
// has them they are the standard's own; platform/library_gaps.h fills in for one that hasn't. A range algorithm that
// the game starts to use is added to both lists below, and to library_gaps.h.
#pragma once

#include <version>

#include <algorithm>
#include <bit>
#include <charconv>
#include <ranges>

#if !defined(__cpp_lib_ranges) || !defined(__cpp_lib_bit_cast) || !defined(__cpp_lib_to_chars)
#include "platform/library_gaps.h"
#endif

namespace tapmoor::compat {

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
using gaps::bit_cast;
#endif

// The integers' forms are in every C++17 library; the floating-point ones are the gaps' where it lacks them.
using std::from_chars;
using std::to_chars;
#if !defined(__cpp_lib_to_chars)
using gaps::from_chars;
using gaps::to_chars;
#endif

namespace ranges {

#if defined(__cpp_lib_ranges)
using std::ranges::in_fun_result;
using std::ranges::in_in_out_result;
using std::ranges::in_out_result;

using std::ranges::all_of;
using std::ranges::any_of;
using std::ranges::copy;
using std::ranges::count;
using std::ranges::count_if;
using std::ranges::equal;
using std::ranges::fill;
using std::ranges::find;
using std::ranges::find_if;
using std::ranges::for_each;
using std::ranges::is_sorted;
using std::ranges::lower_bound;
using std::ranges::max;
using std::ranges::move;
using std::ranges::none_of;
using std::ranges::sort;
using std::ranges::transform;
using std::ranges::upper_bound;
#else
using gaps::ranges::in_fun_result;
using gaps::ranges::in_in_out_result;
using gaps::ranges::in_out_result;

using gaps::ranges::all_of;
using gaps::ranges::any_of;
using gaps::ranges::copy;
using gaps::ranges::count;
using gaps::ranges::count_if;
using gaps::ranges::equal;
using gaps::ranges::fill;
using gaps::ranges::find;
using gaps::ranges::find_if;
using gaps::ranges::for_each;
using gaps::ranges::is_sorted;
using gaps::ranges::lower_bound;
using gaps::ranges::max;
using gaps::ranges::move;
using gaps::ranges::none_of;
using gaps::ranges::sort;
using gaps::ranges::transform;
using gaps::ranges::upper_bound;
#endif

}  // namespace ranges

}  // namespace tapmoor::compat
