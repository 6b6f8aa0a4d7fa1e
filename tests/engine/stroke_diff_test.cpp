// Which strokes of a frame's list appeared and which of the last frame's went, and so where the painter changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/stroke_diff.h"

namespace tapmoor {
namespace {

/// A bitmap ten pixels square with the serial given, shifted along a row to `x`, where it reaches.
Stroke at(std::uint64_t serial, float x, Color tint = Color(1)) {
    const Rect reach{{x, 0}, {x + 10, 10}};
    return {.bitmap = nullptr,
            .serial = serial,
            .size = Pixels(10),
            .place = Transform::shift({x, 0}),
            .tint = tint,
            .clip = {{-1000, -1000}, {1000, 1000}},
            .reach = reach,
            .blocks = nullptr,
            .enlarged = false,
            .hides = false};
}

Stroke clipped(Stroke stroke) {
    stroke.clip.max.x = stroke.reach.max.x - 5;
    return stroke;
}

/// Where the strokes reach, as left, top, right, bottom.
using Area = std::vector<float>;

std::vector<Area> reaches(const std::vector<std::uint32_t>& indices, const std::vector<Stroke>& strokes) {
    std::vector<Area> areas;
    for (const std::uint32_t index : indices) {
        const Rect& reach = strokes.at(index).reach;
        areas.push_back({reach.min.x, reach.min.y, reach.max.x, reach.max.y});
    }
    return areas;
}

struct Case {
    std::string name;
    std::vector<Stroke> was, now;
    /// False where strokes that stayed are laid in another order, and all is drawn again.
    bool apart;
    std::vector<Area> appeared, gone;
};

TEST(StrokeDiff, TellsWhereTheListsDifferStrokeByStroke) {
    const Color red(1, 0, 0, 1);
    const std::vector<Case> cases = {
        {"the same list", {at(1, 0), at(2, 20)}, {at(1, 0), at(2, 20)}, true, {}, {}},
        {"both empty", {}, {}, true, {}, {}},
        {"all new", {}, {at(1, 0), at(2, 20)}, true, {{0, 0, 10, 10}, {20, 0, 30, 10}}, {}},
        {"all gone", {at(1, 0)}, {}, true, {}, {{0, 0, 10, 10}}},
        {"one moved",
         {at(1, 0), at(2, 20), at(3, 40)},
         {at(1, 0), at(2, 25), at(3, 40)},
         true,
         {{25, 0, 35, 10}},
         {{20, 0, 30, 10}}},
        {"one tinted where it was",
         {at(1, 0), at(2, 20)},
         {at(1, 0), at(2, 20, red)},
         true,
         {{20, 0, 30, 10}},
         {{20, 0, 30, 10}}},
        {"one clipped where it was", {at(1, 0)}, {clipped(at(1, 0))}, true, {{0, 0, 10, 10}}, {{0, 0, 10, 10}}},
        {"another bitmap in the same place", {at(1, 0)}, {at(7, 0)}, true, {{0, 0, 10, 10}}, {{0, 0, 10, 10}}},
        {"one laid on top", {at(1, 0), at(2, 20)}, {at(1, 0), at(2, 20), at(3, 60)}, true, {{60, 0, 70, 10}}, {}},
        {"one laid beneath", {at(1, 0), at(2, 20)}, {at(3, 60), at(1, 0), at(2, 20)}, true, {{60, 0, 70, 10}}, {}},
        {"one taken from between",
         {at(1, 0), at(2, 20), at(3, 40)},
         {at(1, 0), at(3, 40)},
         true,
         {},
         {{20, 0, 30, 10}}},
        // Only the middle of the lists is looked through, where a stroke that stayed still pairs off.
        {"changes either side of one that stayed",
         {at(1, 0), at(2, 20), at(3, 40), at(4, 60)},
         {at(1, 0), at(5, 80), at(3, 40), at(6, 100), at(4, 60)},
         true,
         {{80, 0, 90, 10}, {100, 0, 110, 10}},
         {{20, 0, 30, 10}}},
        // Alike strokes pair off one for one: of two, one stays.
        {"one of two alike gone",
         {at(1, 0), at(2, 20), at(3, 40), at(2, 20)},
         {at(1, 0), at(3, 40), at(2, 20)},
         true,
         {},
         {{20, 0, 30, 10}}},
        {"one more of one alike", {at(2, 20), at(1, 0)}, {at(2, 20), at(2, 20), at(1, 0)}, true, {{20, 0, 30, 10}}, {}},
        {"two alike stay among changes",
         {at(1, 0), at(2, 20), at(2, 20), at(3, 40)},
         {at(4, 60), at(2, 20), at(2, 20), at(5, 80)},
         true,
         {{60, 0, 70, 10}, {80, 0, 90, 10}},
         {{0, 0, 10, 10}, {40, 0, 50, 10}}},
        {"two swapped", {at(1, 0), at(2, 20), at(3, 40)}, {at(1, 0), at(3, 40), at(2, 20)}, false, {}, {}},
        {"the list turned round", {at(1, 0), at(2, 20), at(3, 40)}, {at(3, 40), at(2, 20), at(1, 0)}, false, {}, {}},
        {"swapped beside a change", {at(1, 0), at(2, 20), at(3, 40)}, {at(3, 40), at(4, 5), at(1, 0)}, false, {}, {}},
    };
    StrokeDiff diff;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_EQ(diff.compare(each.now, each.was), each.apart);
        if (!each.apart) continue;
        EXPECT_EQ(reaches(diff.appeared(), each.now), each.appeared);
        EXPECT_EQ(reaches(diff.gone(), each.was), each.gone);
    }
}

}  // namespace
}  // namespace tapmoor
