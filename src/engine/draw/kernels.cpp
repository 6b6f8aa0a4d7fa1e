/*
 * Settles on one kernel set by filtering a fixed preference list through two tests, what the build
 * holds and what the processor runs, unless the environment names a set. The outcome is held in a
 * function-local static, so the environment and the processor are consulted once per process, even
 * if several threads ask first together.
 */
#include "engine/draw/kernels.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/compat.h"
#include "platform/log.h"

namespace tapmoor::rows {
namespace {

// Widest first, since the default is the first that runs here. `plain` must stay in the list: it
// passes on every build, so that search never comes back empty and its result can be dereferenced.
constexpr std::array kSets{Kernels::avx2, Kernels::sse2, Kernels::plain};

bool processorRunsAvx2() {
#ifdef TAPMOOR_WIDE_KERNELS
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

bool built(Kernels set) {
#ifdef TAPMOOR_WIDE_KERNELS
    if (set == Kernels::avx2) return true;
#endif
#ifdef TAPMOOR_HALF_MULTIPLIES
    if (set == Kernels::sse2) return true;
#endif
    return set == Kernels::plain;
}

Kernels choose() {
    const char* const asked = std::getenv(kKernelsVariable);
    // The widest first; the plain words run everywhere.
    if (asked == nullptr || asked[0] == '\0') return *compat::ranges::find_if(kSets, runsHere);
    const std::optional<Kernels> named = kernelsNamed(asked);
    if (!named) {
        logError(fmt::format("{} is \"{}\", which names no kernels: it may be avx2, sse2 or plain", kKernelsVariable,
                             asked));
        std::abort();
    }
    if (!runsHere(*named)) {
        // `built` tells the two refusals apart; only avx2 can be built and still not run.
        logError(fmt::format("{} asks for the {} kernels, which {}", kKernelsVariable, asked,
                             built(*named) ? "this processor can't run" : "this build doesn't hold"));
        std::abort();
    }
    return *named;
}

}  // namespace

std::string_view nameOf(Kernels set) {
    switch (set) {
        case Kernels::avx2: return "avx2";
        case Kernels::sse2: return "sse2";
        case Kernels::plain: return "plain";
    }
    return "";
}

std::optional<Kernels> kernelsNamed(std::string_view name) {
    for (const Kernels set : kSets) {
        // The match is exact: "AVX2" or "sse2 " gives nothing, which `choose` treats as fatal.
        if (nameOf(set) == name) return set;
    }
    return std::nullopt;
}

bool runsHere(Kernels set) {
    return built(set) && (set != Kernels::avx2 || processorRunsAvx2());
}

Kernels chosenKernels() {
    static const Kernels kChosen = [] {
        const Kernels set = choose();
        logDebug(fmt::format("rows are laid with the {} kernels", nameOf(set)));
        return set;
    }();
    return kChosen;
}

}  // namespace tapmoor::rows
