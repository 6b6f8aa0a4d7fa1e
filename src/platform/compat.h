// The pieces of C++20's library that the browser build's older one lacks: the range algorithms, bit_cast, and the
// charconv of floating-point numbers. Game code calls them here, `compat::ranges::find`, `compat::bit_cast`,
// `compat::to_chars`, in both builds, so that what builds on the desktop builds in the browser too. With a library that
// has them they are the standard's own; platform/library_gaps.h fills in for one that hasn't. A range algorithm that
// the game starts to use is added to the list below and to library_gaps.h: the desktop's tests build the list from the
// gaps, so that one missing there fails on the desktop too.
#pragma once

#include <version>

#include <algorithm>
#include <bit>
#include <charconv>
#include <ranges>

// TAPMOOR_COMPAT_GAPS takes the gaps' range algorithms and bit_cast whatever the library has, so that the desktop's
// tests build the one list below against them.
#if defined(TAPMOOR_COMPAT_GAPS) || !defined(__cpp_lib_ranges) || !defined(__cpp_lib_bit_cast) || \
    !defined(__cpp_lib_to_chars)
#include "platform/library_gaps.h"
#endif

namespace tapmoor::compat {

namespace library {
#if defined(__cpp_lib_bit_cast) && !defined(TAPMOOR_COMPAT_GAPS)
namespace bits = std;
#else
namespace bits = gaps;
#endif
#if defined(__cpp_lib_ranges) && !defined(TAPMOOR_COMPAT_GAPS)
namespace ranges = std::ranges;
#else
namespace ranges = gaps::ranges;
#endif
}  // namespace library

using library::bits::bit_cast;

// The integers' forms are in every C++17 library; the floating-point ones are the gaps' where it lacks them.
using std::from_chars;
using std::to_chars;
#if !defined(__cpp_lib_to_chars)
using gaps::from_chars;
using gaps::to_chars;
#endif

namespace ranges {

using library::ranges::in_fun_result;
using library::ranges::in_in_out_result;
using library::ranges::in_out_result;

using library::ranges::all_of;
using library::ranges::any_of;
using library::ranges::copy;
using library::ranges::count;
using library::ranges::count_if;
using library::ranges::equal;
using library::ranges::fill;
using library::ranges::find;
using library::ranges::find_if;
using library::ranges::for_each;
using library::ranges::is_sorted;
using library::ranges::lower_bound;
using library::ranges::max;
using library::ranges::move;
using library::ranges::none_of;
using library::ranges::sort;
using library::ranges::transform;
using library::ranges::upper_bound;

}  // namespace ranges

}  // namespace tapmoor::compat
