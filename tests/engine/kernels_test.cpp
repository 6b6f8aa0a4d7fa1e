// Which set of kernels lays the rows, as TAPMOOR_KERNELS asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/draw/bitmap.h"
#include "engine/draw/kernels.h"

namespace tapmoor {
namespace {

/// Sets a variable of the environment until it goes.
class Variable {
public:
    Variable(const char* name, const char* value) : name_(name) {
        if (const char* const was = std::getenv(name)) was_ = was;
        setenv(name, value, 1);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;
    ~Variable() {
        if (was_) {
            setenv(name_, was_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> was_;
};

// A test that asked for kernels by a name it got wrong would otherwise pass on others.
TEST(Kernels, ANameThatIsNoSetsEndsTheProgramSayingWhichThereAre) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Variable kernels(rows::kKernelsVariable, "sse");
    EXPECT_DEATH(
        {
            Bitmap target(Pixels(16, 4));
            // See-through, so that it is laid rather than copied.
            Bitmap source(Pixels(9, 3));
            for (int y = 0; y < 3; ++y) std::fill_n(source.row(y), 9, 0x80102030);
            target.draw(source, Transform::shift({1, 1}), kWhite, target.rect());
        },
        "TAPMOOR_KERNELS is \"sse\", which names no kernels: it may be avx2, sse2 or plain");
}

}  // namespace
}  // namespace tapmoor
