// Which set of kernels lays the rows of pictures (pixel_rows.h), chosen once, here and nowhere else.
#pragma once

#include <optional>
#include <string_view>

// The sets this build holds. The plain words are in every build. On x86-64 the four-lane set is SSE2's, which every
// such processor has, and an AVX2 copy lies beside it; WebAssembly's 128-bit vectors and NEON can hold the four-lane
// set too, where the build is made for them.
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__)
#define TAPMOOR_WIDE_KERNELS 1
#endif
#if defined(__SSE2__) || defined(__wasm_simd128__) || defined(__ARM_NEON)
#define TAPMOOR_HALF_MULTIPLIES 1
#endif

namespace tapmoor::rows {

/// `avx2` works on eight lanes, `sse2` on four, both multiplying each channel in a 16-bit half of a lane; `plain`
/// works on four lanes too, but multiplies two channels at once in the halves of a word, as the plain formulas do,
/// which is what a browser's build, with no vectors, comes to.
enum class Kernels { avx2, sse2, plain };

std::string_view nameOf(Kernels set);
std::optional<Kernels> kernelsNamed(std::string_view name);

/// Whether this build holds the set and this processor runs it.
bool runsHere(Kernels set);

/// The variable that forces a set, by its name.
constexpr const char* kKernelsVariable = "TAPMOOR_KERNELS";

/// The set that lays every row: the one `TAPMOOR_KERNELS` names, else the widest that runs here. Asked the first time
/// a row is laid, and the same from then on. A name that is no set's, or a set that can't run here, ends the program
/// with a message that says so, rather than lay the rows with other kernels than those asked for.
Kernels chosenKernels();

}  // namespace tapmoor::rows
