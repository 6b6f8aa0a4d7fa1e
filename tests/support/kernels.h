// The drawing tests run once with each set of kernels that lays rows, which TAPMOOR_KERNELS names: tests/CMakeLists.txt
// registers them so. A set that this processor can't run skips them rather than fail.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/draw/kernels.h"

namespace tapmoor {

/// Why the kernels asked for can't run here, if they can't.
inline std::string whyTheKernelsCannotRun() {
    const char* const asked = std::getenv(rows::kKernelsVariable);
    if (asked == nullptr) return "";
    const std::optional<rows::Kernels> set = rows::kernelsNamed(asked);
    return set && !rows::runsHere(*set) ? "this processor can't run the " + std::string(asked) + " kernels" : "";
}

}  // namespace tapmoor

#define SKIP_WHERE_THE_KERNELS_CANNOT_RUN()                                          \
    if (const std::string why = ::tapmoor::whyTheKernelsCannotRun(); !why.empty()) { \
        GTEST_SKIP() << why;                                                         \
    }
