#include "engine/draw/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <atomic>
#include <glm/geometric.hpp>
#include <iterator>
#include <span>
#include <stdexcept>
#include <utility>

#include "platform/compat.h"

namespace tapmoor {
namespace {

using rows::kAlpha;
using rows::kFraction;
using rows::Pixel;
using rows::scaled;

Pixel shareOfAlpha(Pixel pixel) {
    return (pixel >> 24) + (pixel >> 31);
}

Pixel premultiplied(Pixel straight) {
    return (straight & kAlpha) | (scaled(straight, shareOfAlpha(straight)) & ~kAlpha);
}

Pixel packed(Color color) {
    const glm::uvec4 bytes(glm::clamp(color, 0.0F, 1.0F) * 255.0F + 0.5F);
    return premultiplied(bytes.a << 24 | bytes.r << 16 | bytes.g << 8 | bytes.b);
}

rows::Shares sharesOf(Color color) {
    color = glm::clamp(color, 0.0F, 1.0F);
    const glm::uvec4 shares(Color(Vec3(color) * color.a, color.a) * 256.0F);
    return {.blueRed = shares.b | shares.r << 16, .greenAlpha = shares.g | shares.a << 16};
}

using FixedPoint = glm::vec<2, std::int64_t>;

FixedPoint toFixed(Vec2 point) {
    return {point * static_cast<float>(1 << kFraction)};
}

/// Bilinear where some of the four texels lie outside, and count as clear.
Pixel sampleAtEdge(const Bitmap& source, FixedPoint at) {
    const Pixels size = source.size();
    const Pixels cell(at.x >> kFraction, at.y >> kFraction);
    std::array<Pixel, 4> corners{};
    for (int corner = 0; corner < 4; ++corner) {
        const Pixels texel = cell + Pixels(corner % 2, corner / 2);
        const bool inside = texel.x >= 0 && texel.y >= 0 && texel.x < size.x && texel.y < size.y;
        if (inside) corners[corner] = source.row(texel.y)[texel.x];
    }
    if ((corners[0] | corners[1] | corners[2] | corners[3]) == 0) return 0;
    const auto across = static_cast<Pixel>(at.x >> 8 & 0xFF);
    const auto down = static_cast<Pixel>(at.y >> 8 & 0xFF);
    return rows::mixed(rows::mixed(corners[0], corners[1], across), rows::mixed(corners[2], corners[3], across), down);
}

/// Narrows the steps from `span.x` to `span.y` to those at which `start + step * stride` lies within -1..size.
Vec2 stepsInside(Vec2 span, float start, float stride, int size) {
    if (std::abs(stride) < 1e-6F) return start > -1 && start < static_cast<float>(size) ? span : Vec2(0);
    const float first = (-1 - start) / stride;
    const float last = (static_cast<float>(size) - start) / stride;
    return {std::max(span.x, std::min(first, last)), std::min(span.y, std::max(first, last))};
}

/// Lays the stretch of a row from `from` to `to`, leaving out what lies within `hidden` (none if its ends are the
/// same): `lay(begin, end)` is called on the one or two parts left, which may be empty.
template <class Lay>
void layShown(int from, int to, Pixels hidden, const Lay& lay) {
    if (hidden.x >= hidden.y) {
        lay(from, to);
        return;
    }
    lay(from, std::min(to, hidden.x));
    lay(std::max(from, hidden.y), to);
}

/// Narrows the steps from `span.x` up to `span.y` to those at which `start + step * stride` lies from 0 up to `end`,
/// not reaching it.
Pixels stepsWithin(Pixels span, std::int64_t start, std::int64_t stride, std::int64_t end) {
    if (stride == 0) return start >= 0 && start < end ? span : Pixels(0);
    const auto floorOf = [](std::int64_t dividend, std::int64_t divisor) {
        const std::int64_t quotient = dividend / divisor;
        return dividend % divisor != 0 && (dividend < 0) != (divisor < 0) ? quotient - 1 : quotient;
    };
    std::int64_t from = 0;
    std::int64_t to = 0;
    if (stride > 0) {
        from = -floorOf(start, stride);
        to = -floorOf(start - end, stride);
    } else {
        from = floorOf(start - end, -stride) + 1;
        to = floorOf(start, -stride) + 1;
    }
    return {static_cast<int>(std::clamp<std::int64_t>(from, span.x, span.y)),
            static_cast<int>(std::clamp<std::int64_t>(to, span.x, span.y))};
}

/// The steps of a row of points, `stride` apart in a picture, that may sample a pixel within its outline: any other
/// point's four texels are all clear, and laying it changes nothing.
class StepsNear {
public:
    StepsNear(const Outline& outline, Vec2 stride) : empty_(outline.empty()) {
        // A point's texels lie less than a texel from it across and down, and so less than two along a diagonal; and
        // half a texel more for rounding, as the walk's steps are whole numbers of 1/65536 of a texel.
        constexpr float kAcross = 1.5F;
        constexpr float kAlong = 2.5F;
        const std::array<std::pair<Vec2, Vec2>, 4> sides{{{{1, 0}, outline.columns + Vec2(-kAcross, kAcross)},
                                                          {{0, 1}, outline.rows + Vec2(-kAcross, kAcross)},
                                                          {{1, 1}, outline.sums + Vec2(-kAlong, kAlong)},
                                                          {{1, -1}, outline.differences + Vec2(-kAlong, kAlong)}}};
        for (std::size_t index = 0; index < sides.size(); ++index) {
            const auto [axis, bounds] = sides[index];
            const float step = glm::dot(axis, stride);
            // Along a side that the row runs beside, it lies within the bounds everywhere or nowhere.
            const bool beside = std::abs(step) < 1e-6F;
            sides_[index] = {axis, beside ? bounds : bounds / step, beside ? 0 : 1 / step, beside};
        }
    }

    /// Of the steps from `span.x` up to `span.y` of a row that starts at `start`.
    Pixels within(Pixels span, Vec2 start) const {
        if (empty_) return Pixels(0);
        Vec2 steps(span);
        for (const Side& side : sides_) {
            const float from = glm::dot(side.axis, start);
            if (side.beside) {
                if (from < side.bounds.x || from > side.bounds.y) return Pixels(0);
                continue;
            }
            const Vec2 ends = side.bounds - from * side.perStep;
            steps = {std::max(steps.x, std::min(ends.x, ends.y)), std::min(steps.y, std::max(ends.x, ends.y))};
        }
        if (!(steps.x < steps.y)) return Pixels(0);
        // Whole steps, none lost to rounding: the bounds have room to spare.
        return {std::max(span.x, static_cast<int>(std::floor(steps.x))),
                std::min(span.y, static_cast<int>(std::ceil(steps.y)) + 1)};
    }

private:
    struct Side {
        Vec2 axis;
        /// In steps, unless the row runs beside the side.
        Vec2 bounds;
        float perStep;
        bool beside;
    };
    std::array<Side, 4> sides_{};
    bool empty_;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::uint64_t Bitmap::nextSerial() {
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

// Each member is a value, which takes a copy of itself unharmed.
// NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
Bitmap& Bitmap::operator=(const Bitmap& other) {
    size_ = other.size_;
    pixels_ = other.pixels_;
    stretchRow_ = other.stretchRow_;
    unstored_ = other.unstored_;
    shown_ = other.shown_;
    changed();  // and no longer the painter's copy of the old one
    return *this;
}

Bitmap::Bitmap(Pixels size) : size_(glm::max(size, 0)), pixels_(static_cast<std::size_t>(size_.x) * size_.y) {}

Bitmap::Bitmap(const Texture& texture) : Bitmap(Pixels(texture.width, texture.height)) {
    compat::ranges::transform(texture.pixels, pixels_.begin(), premultiplied);
}

Bitmap Bitmap::over(Pixels size, std::uint32_t* pixels) {
    Bitmap bitmap;
    bitmap.size_ = glm::max(size, 0);
    bitmap.pixels_ = PixelStore(pixels, static_cast<std::size_t>(bitmap.size_.x) * bitmap.size_.y);
    return bitmap;
}

Bitmap Bitmap::rowsOf(Pixels size, int top, std::uint32_t* pixels) {
    // Where row 0 would lie, were it there. Whole numbers, as the address lies outside what is held.
    const std::uintptr_t skipped = sizeof(std::uint32_t) * static_cast<std::size_t>(size.x) * std::max(top, 0);
    return over(size, reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uintptr_t>(pixels) - skipped));
}

Bitmap Bitmap::from(SDL_Surface* surface) {
    Surface owned(surface);
    if (!owned) return {};
    const Pixels size(surface->w, surface->h);
    const std::uint32_t format = surface->format->format;
    const bool redFirst = format == SDL_PIXELFORMAT_ABGR8888;
    // Pixels of four bytes, in the surface's own memory, are put in our order where they lie and kept: a copy would
    // hold a drawing twice for a moment, and the most that the game ever holds at once is what a page keeps for good.
    if ((format == SDL_PIXELFORMAT_ARGB8888 || redFirst) && (surface->flags & SDL_PREALLOC) == 0 &&
        !SDL_MUSTLOCK(surface) && surface->pixels != nullptr && size.x > 0 && size.y > 0 &&
        surface->pitch >= size.x * 4) {
        auto* const pixels = static_cast<std::uint32_t*>(surface->pixels);
        for (int y = 0; y < size.y; ++y) {
            const auto* from = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
            std::uint32_t* to = pixels + static_cast<std::ptrdiff_t>(y) * size.x;
            // Rows only ever move towards the start, over rows already done.
            for (int x = 0; x < size.x; ++x) {
                const std::uint32_t pixel = from[x];
                to[x] = premultiplied(redFirst ? redAndBlueSwapped(pixel) : pixel);
            }
        }
        Bitmap bitmap;
        bitmap.size_ = size;
        bitmap.pixels_ = PixelStore(pixels, static_cast<std::size_t>(size.x) * size.y,
                                    std::shared_ptr<void>(owned.release(), [](void* kept) {
                                        SDL_FreeSurface(static_cast<SDL_Surface*>(kept));
                                    }));
        return bitmap;
    }
    Bitmap bitmap(size);
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_ARGB8888, bitmap.pixels_.data(), surface->w * 4);
    compat::ranges::transform(bitmap.pixels_, bitmap.pixels_.begin(), premultiplied);
    return bitmap;
}

void Bitmap::draw(const Bitmap& source, const Transform& place, Color tint, const Rect& clip, const Hidden& hidden) {
    changed();
    if (source.pixels_.empty() || tint.a <= 0 || place.flat()) return;
    const Rect allowed = Rect{glm::round(clip.min), glm::round(clip.max)}.within(rect());
    if (place.boundsOf(source.rect()).within(allowed).empty()) return;
    if (place.onlyShifts()) {
        copyOver(source, Pixels(glm::floor(place.origin + 0.5F)), tint, allowed, hidden);
    } else {
        resample(source, place, tint, allowed, hidden);
    }
}

void Bitmap::draw(const Bitmap& source, Vec2 corner, Color tint) {
    draw(source, Transform::shift(corner), tint, rect());
}

bool Bitmap::opaque() const {
    if (!opaque_) opaque_ = compat::ranges::all_of(pixels_, [](Pixel pixel) { return pixel >= kAlpha; });
    return *opaque_;
}

bool Bitmap::clearRim() const {
    if (!clearRim_) {
        const auto clear = [](Pixel pixel) { return pixel == 0; };
        bool rim = !pixels_.empty() && compat::ranges::all_of(std::span(row(0), size_.x), clear) &&
                   compat::ranges::all_of(std::span(row(size_.y - 1), size_.x), clear);
        for (int y = 1; rim && y < size_.y - 1; ++y) rim = row(y)[0] == 0 && row(y)[size_.x - 1] == 0;
        clearRim_ = rim;
    }
    return *clearRim_;
}

const std::shared_ptr<const BlockMap>& Bitmap::blocks() const {
    if (!blocks_) blocks_ = std::make_shared<const BlockMap>(*this);
    return blocks_;
}

bool BlockRuns::hold(Pixels from, Pixels to) const {
    if (from.y < 0 || to.y >= static_cast<int>(starts_.size())) return false;
    for (int line = from.y; line < to.y; ++line) {
        const std::span<const Run> runs = row(line);
        if (compat::ranges::none_of(runs, [&](Run run) { return run.from <= from.x && run.to >= to.x; })) return false;
    }
    return true;
}

BlockMap::BlockMap(const Bitmap& bitmap)
    : tiles(rows::tilesOf(bitmap.pixels_.data(), bitmap.size().x, bitmap.storedRows())),
      size(bitmap.size()),
      count((size + kSide - 1) / kSide),
      allOpaque(bitmap.opaque()) {
    // What each block shows. A stretched picture keeps some rows once, so a block shows what the tiles of the rows
    // it is made of hold: it is opaque if all of them are, and clear if all of them are.
    std::vector<std::uint8_t> shown(static_cast<std::size_t>(count.x) * count.y);
    for (int row = 0; row < count.y; ++row) {
        const int top = bitmap.storedRow(row * kSide) / kSide;
        const int bottom = bitmap.storedRow(std::min((row + 1) * kSide, size.y) - 1) / kSide;
        for (int column = 0; column < count.x; ++column) {
            std::uint8_t all = rows::Tiles::kOpaque;
            std::uint8_t any = rows::Tiles::kClear;
            for (int kept = top; kept <= bottom; ++kept) {
                const std::uint8_t mark = tiles.marks[static_cast<std::size_t>(kept) * count.x + column];
                all &= mark;
                any |= rows::Tiles::held(mark);
            }
            shown[static_cast<std::size_t>(row) * count.x + column] = all | any;
        }
    }
    const auto mark = [&](Pixels block) { return shown[static_cast<std::size_t>(block.y) * count.x + block.x]; };
    for (int row = 0; row < count.y; ++row) {
        // Past the picture's edge a block's pixels are clear, so one cut short is opaque only if all are.
        const bool rowWhole = (row + 1) * kSide <= size.y;
        const int opaqueColumns = allOpaque ? count.x : (rowWhole ? size.x / kSide : 0);
        int from = 0;
        for (int column = 0; column <= count.x; ++column) {
            if (column < opaqueColumns && (mark({column, row}) & rows::Tiles::kOpaque) != 0) continue;
            if (column > from) opaque.add({from, column});
            from = column + 1;
        }
        opaque.endRow();
    }
    // Of each row, its first and last pixels that aren't clear set the diagonal sides as well as those across.
    for (int y = 0; y < size.y; ++y) {
        const Pixel* line = bitmap.row(y);
        const Pixel* first = std::find_if(line, line + size.x, [](Pixel pixel) { return pixel != 0; });
        if (first == line + size.x) continue;
        const auto last =
            static_cast<float>(std::find_if(std::reverse_iterator(line + size.x), std::reverse_iterator(first + 1),
                                            [](Pixel pixel) { return pixel != 0; })
                                   .base() -
                               line - 1);
        const auto from = static_cast<float>(first - line);
        const auto down = static_cast<float>(y);
        const Outline row{{from, last}, {down, down}, {from + down, last + down}, {from - down, last - down}};
        if (filled.empty()) {
            filled = row;
            continue;
        }
        const auto widen = [](Vec2& sides, Vec2 by) { sides = {std::min(sides.x, by.x), std::max(sides.y, by.y)}; };
        widen(filled.columns, row.columns);
        widen(filled.rows, row.rows);
        widen(filled.sums, row.sums);
        widen(filled.differences, row.differences);
    }
    const auto stride = static_cast<std::size_t>(count.x) + 1;
    filledBefore.assign(stride * (count.y + 1), 0);
    for (int row = 0; row < count.y; ++row) {
        std::uint32_t inRow = 0;
        for (int column = 0; column < count.x; ++column) {
            inRow += rows::Tiles::held(mark({column, row})) != rows::Tiles::kClear ? 1 : 0;
            filledBefore[(row + 1) * stride + column + 1] = filledBefore[row * stride + column + 1] + inRow;
        }
    }
}

void Bitmap::fill(const Rect& area, Pixel pixel) {
    changed();
    const Rect inside = area.within(rect());
    if (inside.empty()) return;
    const auto left = static_cast<int>(inside.min.x);
    const auto width = static_cast<std::size_t>(inside.max.x) - left;
    for (auto y = static_cast<int>(inside.min.y); y < static_cast<int>(inside.max.y); ++y) {
        std::fill_n(row(y) + left, width, pixel);
    }
}

void Bitmap::copyOver(const Bitmap& source, Pixels corner, Color tint, const Rect& clip, const Hidden& hidden) {
    const Pixels from = glm::max(corner, Pixels(clip.min));
    const Pixels to = glm::min(corner + source.size_, Pixels(clip.max));
    if (to.x <= from.x) return;
    const rows::Shares shares = sharesOf(tint);
    // A backdrop hides all under it.
    const bool copies = shares.plain() && source.opaque();
    const auto layPart = [&](int y, int left, int right) {
        if (right <= left) return;
        const Pixel* line = source.row(y - corner.y) + (left - corner.x);
        if (copies) {
            std::copy_n(line, right - left, row(y) + left);
        } else {
            rows::lay(line, row(y) + left, right - left, shares);
        }
    };
    // A row's stretch is short, and the next one lies a row of either picture further on, which the processor doesn't
    // foresee: what the row after next takes and changes is asked for while this one is laid.
    constexpr int kAhead = 2;
    constexpr int kLine = 64;
    const int bytes = (to.x - from.x) * static_cast<int>(sizeof(Pixel));
    const auto askAhead = [&](int y) {
        if (y + kAhead >= to.y) return;
        const auto* taken = reinterpret_cast<const char*>(source.row(y + kAhead - corner.y) + (from.x - corner.x));
        const auto* changed = reinterpret_cast<const char*>(row(y + kAhead) + from.x);
        for (int offset = 0; offset < bytes; offset += kLine) {
            __builtin_prefetch(taken + offset);
            __builtin_prefetch(changed + offset, 1);
        }
        __builtin_prefetch(taken + bytes - 1);
        __builtin_prefetch(changed + bytes - 1, 1);
    };
    for (int y = from.y; y < to.y; ++y) {
        askAhead(y);
        layShown(from.x, to.x, hidden.at(y), [&](int left, int right) { layPart(y, left, right); });
    }
}

void Bitmap::resample(const Bitmap& source, const Transform& place, Color color, const Rect& clip,
                      const Hidden& hidden) {
    const Rect bounds = place.boundsOf(source.rect());
    const Rect whole{glm::floor(bounds.min), glm::ceil(bounds.max)};
    const Rect area = whole.within(clip);
    const Transform toSource = Transform::shift(Vec2(-0.5F)) * place.inverse() * Transform::shift(Vec2(0.5F));
    const FixedPoint stride = toFixed(toSource.xAxis);
    const rows::Shares shares = sharesOf(color);
    const rows::Tiles& tiles = source.blocks()->tiles;
    // Each row is stepped along from the left of the whole picture, wherever the clip begins, so that a part
    // drawn alone comes out as it does within the whole.
    const int left = static_cast<int>(whole.min.x);
    const Pixels size = source.size_;
    const std::int64_t lastCellX = static_cast<std::int64_t>(size.x - 1) << kFraction;
    const std::int64_t lastCellY = static_cast<std::int64_t>(size.y - 1) << kFraction;
    const bool clearRim = source.clearRim();
    // Scaled but not turned, as a squashed box is: every row's points lie at the same places across.
    if (toSource.xAxis.y == 0 && toSource.yAxis.x == 0) {
        resampleAlongAxes(source, toSource, shares, area, left);
        return;
    }

    const rows::Walk walkFrom{.source = source.pixels_.data(),
                              .width = size.x,
                              .x = 0,
                              .y = 0,
                              .strideX = static_cast<std::uint32_t>(stride.x),
                              .strideY = static_cast<std::uint32_t>(stride.y),
                              .tiles = &tiles};
    // Lays the steps from `begin` to `end` of a row whose step `first` samples at `point` among the rows kept, each
    // step `strideY` further down.
    const auto layKept = [&](Pixel* line, FixedPoint point, std::int64_t strideY, int first, int begin, int end) {
        if (end <= begin) return;
        const auto steps = static_cast<std::int64_t>(begin - first);
        rows::Walk walk = walkFrom;
        walk.x = static_cast<std::uint32_t>(point.x + stride.x * steps);
        walk.y = static_cast<std::uint32_t>(point.y + strideY * steps);
        walk.strideY = static_cast<std::uint32_t>(strideY);
        rows::laySampled(walk, line + begin, end - begin, shares);
    };
    // The same, where `point` lies among the rows shown.
    const std::int64_t middleTop = static_cast<std::int64_t>(source.stretchRow_) << kFraction;
    const std::int64_t unstored = static_cast<std::int64_t>(source.unstored_) << kFraction;
    const auto layInside = [&](Pixel* line, FixedPoint point, int first, int begin, int end) {
        if (end <= begin) return;
        if (!source.stretched()) {
            layKept(line, point, stride.y, first, begin, end);
            return;
        }
        // Above the middle row's repeats, a point samples the rows kept as they are, and below them, the rows kept
        // that many rows higher. Amid them, both rows it samples are the middle row, so that how far down it lies
        // changes nothing: it samples the middle row kept and the same row kept after it.
        const std::int64_t startY = point.y - stride.y * static_cast<std::int64_t>(first);
        const auto layOutside = [&](int from, int to) {
            if (to <= from) return;
            const bool below = startY + stride.y * static_cast<std::int64_t>(from) >= middleTop + unstored;
            layKept(line, {point.x, below ? point.y - unstored : point.y}, stride.y, first, from, to);
        };
        const Pixels amid = stepsWithin({begin, end}, startY - middleTop, stride.y, unstored);
        if (amid.x >= amid.y) {
            layOutside(begin, end);
            return;
        }
        layOutside(begin, amid.x);
        layKept(line, {point.x, middleTop}, 0, first, amid.x, amid.y);
        layOutside(amid.y, end);
    };
    if (clearRim && !source.stretched()) {
        // Only the points whose four texels all lie inside show, and those are found outright.
        const Pixels across(static_cast<int>(area.min.x) - left, static_cast<int>(area.max.x) - left);
        const StepsNear near(source.blocks()->filled, toSource.xAxis);
        for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
            const Vec2 at = toSource(Vec2(left, y));
            Pixels steps = near.within(across, at);
            if (steps.x >= steps.y) continue;
            const FixedPoint start = toFixed(at);
            steps = stepsWithin(steps, start.x, stride.x, lastCellX);
            steps = stepsWithin(steps, start.y, stride.y, lastCellY);
            if (steps.x >= steps.y) continue;
            const FixedPoint from = start + stride * static_cast<std::int64_t>(steps.x);
            // The steps that needn't be taken.
            layShown(steps.x, steps.y, hidden.at(y) - left,
                     [&](int begin, int end) { layInside(row(y) + left, from, steps.x, begin, end); });
        }
        return;
    }

    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
        const Vec2 start = toSource(Vec2(left, y));
        Vec2 span{area.min.x - static_cast<float>(left), area.max.x - static_cast<float>(left)};
        span = stepsInside(span, start.x, toSource.xAxis.x, size.x);
        span = stepsInside(span, start.y, toSource.xAxis.y, size.y);
        if (span.x >= span.y) continue;
        const int first = static_cast<int>(std::ceil(span.x));
        const int count = static_cast<int>(std::ceil(span.y)) - first;
        const FixedPoint from = toFixed(start) + stride * static_cast<std::int64_t>(first);
        const auto at = [&](int step) { return from + stride * static_cast<std::int64_t>(step); };
        const auto inside = [&](int step) {
            const FixedPoint point = at(step);
            return point.x >= 0 && point.y >= 0 && point.x < lastCellX && point.y < lastCellY;
        };
        // Where all four texels lie inside is one stretch of the row, since the source is convex.
        int innerFrom = 0;
        int innerTo = count;
        while (innerFrom < innerTo && !inside(innerFrom)) ++innerFrom;
        while (innerTo > innerFrom && !inside(innerTo - 1)) --innerTo;

        Pixel* line = row(y) + left + first;
        // The steps that needn't be taken.
        const Pixels skipped = hidden.at(y) - (left + first);
        const auto laySampledAt = [&](int step) {
            if (step >= skipped.x && step < skipped.y) return;
            const Pixel sample = sampleAtEdge(source, at(step));
            if (sample != 0) line[step] = rows::over(rows::tinted(sample, shares), line[step]);
        };
        const auto layAtEdge = [&](int step) {
            // Where some of the four texels lie outside, those inside lie on the rim.
            if (!clearRim) laySampledAt(step);
        };
        for (int step = 0; step < innerFrom; ++step) layAtEdge(step);
        const FixedPoint inner = at(innerFrom);
        layShown(innerFrom, innerTo, skipped,
                 [&](int begin, int end) { layInside(line, inner, innerFrom, begin, end); });
        for (int step = innerTo; step < count; ++step) layAtEdge(step);
    }
}

void Bitmap::resampleAlongAxes(const Bitmap& source, const Transform& toSource, rows::Shares shares, const Rect& area,
                               int left) {
    // As in `resample`, found once: the steps across are the same in every row, and so is where their texels lie.
    const Pixels size = source.size_;
    const std::int64_t lastCellX = static_cast<std::int64_t>(size.x - 1) << kFraction;
    const std::int64_t lastCellY = static_cast<std::int64_t>(size.y - 1) << kFraction;
    const std::int64_t stride = toFixed(toSource.xAxis).x;
    const float startX = toSource(Vec2(left, area.min.y)).x;
    const Vec2 span = stepsInside({area.min.x - static_cast<float>(left), area.max.x - static_cast<float>(left)},
                                  startX, toSource.xAxis.x, size.x);
    if (span.x >= span.y) return;
    const int first = static_cast<int>(std::ceil(span.x));
    const int count = static_cast<int>(std::ceil(span.y)) - first;
    const std::int64_t fromX = toFixed(Vec2(startX, 0)).x + stride * static_cast<std::int64_t>(first);
    const auto atX = [&](int step) { return fromX + stride * static_cast<std::int64_t>(step); };
    const auto insideX = [&](int step) { return atX(step) >= 0 && atX(step) < lastCellX; };
    int innerFrom = 0;
    int innerTo = count;
    while (innerFrom < innerTo && !insideX(innerFrom)) ++innerFrom;
    while (innerTo > innerFrom && !insideX(innerTo - 1)) --innerTo;
    thread_local rows::AlongAxes along;
    if (innerTo > innerFrom) {
        along.begin(source.pixels_.data(), size.x, &source.blocks()->tiles, static_cast<std::uint32_t>(atX(innerFrom)),
                    static_cast<std::uint32_t>(stride), innerTo - innerFrom);
    }
    const bool clearRim = source.clearRim();

    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
        const float startY = toSource(Vec2(left, y)).y;
        if (!(startY > -1 && startY < static_cast<float>(size.y))) continue;
        const std::int64_t fromY = toFixed(Vec2(0, startY)).y;
        const bool innerRow = fromY >= 0 && fromY < lastCellY && innerTo > innerFrom;
        Pixel* line = row(y) + left + first;
        // A row and the one below it are kept in turn, in a stretched picture too.
        if (innerRow) along.lay(static_cast<std::uint32_t>(source.storedPlace(fromY)), line + innerFrom, shares);
        // Where some of the four texels lie outside, those inside lie on the rim.
        if (clearRim) continue;
        for (int step = 0; step < count; ++step) {
            if (innerRow && step >= innerFrom && step < innerTo) continue;
            const Pixel sample = sampleAtEdge(source, {atX(step), fromY});
            if (sample != 0) line[step] = rows::over(rows::tinted(sample, shares), line[step]);
        }
    }
}

std::int64_t Bitmap::storedPlace(std::int64_t y) const {
    if (!stretched()) return y;
    const auto kept = static_cast<std::int64_t>(storedRow(static_cast<int>(y >> kFraction)));
    return kept << kFraction | (y & ((1 << kFraction) - 1));
}

void Bitmap::ramp(Color dark, Color light) {
    changed();
    std::array<Pixel, 256> shades{};
    for (std::size_t level = 0; level < shades.size(); ++level) {
        shades[level] = packed(glm::mix(dark, light, static_cast<float>(level) / 255));
    }
    for (Pixel& pixel : pixels_) {
        const Pixel alpha = pixel >> 24;
        if (alpha == 0) continue;
        const Pixel brightness = ((pixel >> 16 & 0xFF) * 77 + (pixel >> 8 & 0xFF) * 150 + (pixel & 0xFF) * 29) >> 8;
        pixel = alpha == 255 ? shades[brightness]
                             : scaled(shades[std::min(brightness * 255 / alpha, 255U)], shareOfAlpha(pixel));
    }
}

void Bitmap::tint(Color color) {
    changed();
    const rows::Shares shares = sharesOf(color);
    for (Pixel& pixel : pixels_) pixel = rows::tinted(pixel, shares);
}

void Bitmap::cutTo(const Bitmap& mask) {
    changed();
    for (int y = 0; y < size_.y; ++y) {
        Pixel* line = row(y);
        std::transform(line, line + size_.x, mask.row(y), line,
                       [](Pixel pixel, Pixel cover) { return scaled(pixel, shareOfAlpha(cover)); });
    }
}

Bitmap Bitmap::sliced(Pixels size) const {
    size = glm::max(size, size_);
    const Pixels middle = size_ / 2;
    const Pixels added = size - size_;
    Bitmap result;
    result.size_ = size;
    // The middle row shows added.y + 1 times: once in its place, added.y - 1 times unkept, and once more kept.
    if (added.y >= 2 && !pixels_.empty()) {
        result.stretchRow_ = middle.y;
        result.unstored_ = added.y - 1;
    }
    result.pixels_ = PixelStore(static_cast<std::size_t>(size.x) * result.storedRows());
    if (pixels_.empty()) return result;
    for (int kept = 0; kept < result.storedRows(); ++kept) {
        // The first row shown from where it is kept.
        const int y = kept <= result.stretchRow_ ? kept : kept + result.unstored_;
        const Pixel* from = row(y < middle.y ? y : std::max(middle.y, y - added.y));
        Pixel* to = std::copy_n(from, middle.x, result.pixels_.data() + static_cast<std::ptrdiff_t>(kept) * size.x);
        std::copy(from + middle.x, from + size_.x, std::fill_n(to, added.x, from[middle.x]));
    }
    return result;
}

void Bitmap::storeEveryRow() {
    PixelStore every(static_cast<std::size_t>(size_.x) * size_.y);
    for (int y = 0; y < size_.y; ++y) {
        const Pixel* from = std::as_const(*this).row(y);
        std::copy_n(from, size_.x, every.data() + static_cast<std::ptrdiff_t>(y) * size_.x);
    }
    pixels_ = std::move(every);
    stretchRow_ = unstored_ = 0;
    blocks_.reset();
}

Bitmap Bitmap::withEveryRow() const {
    Bitmap copy = *this;
    if (copy.stretched()) copy.storeEveryRow();
    return copy;
}

void Bitmap::savePng(const std::string& file) const {
    if (stretched()) {
        withEveryRow().savePng(file);
        return;
    }
    // SDL only reads these pixels, but has no constant surface.
    void* pixels = const_cast<Pixel*>(pixels_.data());
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, size_.x, size_.y, 32, size_.x * 4, SDL_PIXELFORMAT_XRGB8888));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw std::runtime_error("cannot write " + file + ": " + SDL_GetError());
    }
}

}  // namespace tapmoor
