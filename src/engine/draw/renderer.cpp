#include "engine/draw/renderer.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/compat.h"

namespace tapmoor {
namespace {

/// What the bitmaps kept may take, whatever the size of the window: those a frame uses always stay, and those unused
/// go, the longest unused first, before all would take more.
/// A page's memory never shrinks: the most that it ever held, it holds for good, so it keeps little beyond what the
/// screen shown uses. The last screens' bitmaps, kept beside the next one's as those are made, would set that most.
#if defined(__EMSCRIPTEN__)
constexpr std::size_t kCacheBudget = 10U << 20U;
#else
constexpr std::size_t kCacheBudget = 24U << 20U;
#endif
/// Of that, what may go to squares of still pictures kept enlarged, where the bitmaps that the frame uses leave room:
/// in a page, a quarter of a phone's window, which is more than changes in most frames.
constexpr std::size_t kMostEnlarged = 3U << 20U;
/// Soft drawings, such as the flare and the backdrop, look the same enlarged from half their size as they are laid.
/// That is cheaper to lay where they are turned or scaled anyway, but dearer where they would only be copied, as the
/// window-filling backdrop is; in a page, memory counts for more.
#if defined(__EMSCRIPTEN__)
constexpr bool kAlwaysHalveSoft = true;
#else
constexpr bool kAlwaysHalveSoft = false;
#endif
/// Particles fade during this last share of their life.
constexpr float kFadeShare = 0.35F;
constexpr float kFieldMargin = 40;

/// Changes are found and drawn again in squares of this many pixels a side.
constexpr int kTile = 32;
/// Bitmaps at least this large on either side are looked at block by block, for what they hide and where they show.
constexpr int kLarge = 2 * kTile;
/// Turned or scaled bitmaps at least this large on either side are marked block by block; smaller ones by outline.
constexpr int kSparse = 8 * kTile;

/// Tells every frame drawn by any renderer from every other.
std::uint64_t nextFrame() {
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

/// How far past a bitmap's edge, in its own pixels, resampling may reach; a little more, for rounding.
constexpr float kResampledMargin = 1.5F;
/// More than resampling may be out, in a bitmap's pixels, in stepping along a row.
constexpr float kRounding = 0.1F;

/// The whole numbers at or below those, without a call for each where the processor has no instruction for it.
Pixels floorOf(Vec2 value) {
    const Pixels truncated(value);
    return truncated - Pixels(glm::lessThan(value, Vec2(truncated)));
}

/// The corners in turn of what resampling a bitmap may change, in its own pixels: all within its outline, if that is
/// known, else all of it. A round one, as a coin is, reaches well within the corners of its square.
std::array<Vec2, 8> reachedCorners(Pixels size, const BlockMap* blocks) {
    constexpr float kMargin = kResampledMargin;
    if (blocks == nullptr || blocks->filled.empty()) {
        const Vec2 near(-kMargin);
        const Vec2 far = Vec2(size) + kMargin;
        return {near, near, Vec2(far.x, near.y), Vec2(far.x, near.y),
                far,  far,  Vec2(near.x, far.y), Vec2(near.x, far.y)};
    }
    // Each pixel within the outline covers a square from its column and row to one more, which resampling may reach
    // past by the margin. The diagonal sides move out by as much as a corner does, so that the eight stay in turn.
    const Outline& filled = blocks->filled;
    const Vec2 columns = filled.columns + Vec2(-kMargin, 1 + kMargin);
    const Vec2 rows = filled.rows + Vec2(-kMargin, 1 + kMargin);
    const Vec2 sums = filled.sums + Vec2(-2 * kMargin, 2 + 2 * kMargin);
    const Vec2 differences = filled.differences + Vec2(-1 - 2 * kMargin, 1 + 2 * kMargin);
    return {Vec2(columns.y, columns.y - differences.y),
            Vec2(columns.y, sums.y - columns.y),
            Vec2(sums.y - rows.y, rows.y),
            Vec2(differences.x + rows.y, rows.y),
            Vec2(columns.x, columns.x - differences.x),
            Vec2(columns.x, sums.x - columns.x),
            Vec2(sums.x - rows.x, rows.x),
            Vec2(differences.y + rows.x, rows.x)};
}

/// Where, across, the convex outline whose corners are given in turn overlaps the rows from `top` to `bottom`;
/// empty if nowhere.
template <std::size_t kCorners>
Vec2 spanOf(const std::array<Vec2, kCorners>& corners, float top, float bottom) {
    Vec2 span(std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest());
    const auto take = [&](float x) { span = {std::min(span.x, x), std::max(span.y, x)}; };
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const Vec2 from = corners[index];
        const Vec2 to = corners[(index + 1) % corners.size()];
        if (from.y >= top && from.y <= bottom) take(from.x);
        for (const float edge : {top, bottom}) {
            if ((from.y - edge) * (to.y - edge) < 0) take(from.x + (to.x - from.x) * (edge - from.y) / (to.y - from.y));
        }
    }
    return span;
}

/// The tiles, `from` to `to` on one axis, whose pixels within `extent` all lie from `min` to `max`.
Pixels tilesWithin(float min, float max, int extent) {
    const int from = static_cast<int>(std::ceil(min / kTile));
    int to = static_cast<int>(std::floor(max / kTile));
    // The last tile may be cut short by the painter's edge.
    if (max >= static_cast<float>(extent) && to * kTile < extent) ++to;
    return {from, to};
}

/// Scaled but not turned, as a squashed box is.
bool alongAxes(const Transform& place) {
    return place.xAxis.y == 0 && place.yAxis.x == 0;
}

/// What is scrolled out of sight isn't even rasterised. Particles fly beyond their object.
bool outOfSight(const Placement& placed) {
    const Node& node = *placed.node;
    if (node.restScale <= 0) return true;
    return !node.bleeds && node.kind != Node::Kind::Particles && placed.bounds().within(placed.clip).empty();
}

const LayeredSprite* spriteOf(const Node& node) {
    if (node.kind != Node::Kind::Image && node.kind != Node::Kind::Button) return nullptr;
    return static_cast<const LayeredSprite*>(static_cast<const Image*>(node.face)->sprite());
}

}  // namespace

Transform canvasToWindow(Vec2 window) {
    const Vec2 scales = glm::max(window, 1.0F) / kCanvasSize;
    return Transform::shift(window / 2.0F) * Transform::scale(Vec2(std::min(scales.x, scales.y)));
}

Renderer::Renderer(const Stage& stage) : stage_(stage) {
    studio_.halveSoftLayers(kAlwaysHalveSoft);
}

std::size_t bitmapBudget() {
    return kCacheBudget;
}

bool Renderer::draw(Painter& painter) {
    const bool follows = painter.lastFrame == frame_ && painter.size() == paintedSize_;
    // A painter that keeps nothing of the last frame, a GPU's, is given every stroke whole: telling what hides what
    // would only split its frame into more draws, and it samples turned bitmaps its own way. What it shows stays
    // shown, so a frame that lists the same strokes as the last one is neither drawn nor shown.
    if (!painter.keepsPicture()) {
        list(painter);
        const bool same = follows && strokes_ == lastStrokes_;
        if (!same) {
            const Rect whole{Vec2(0), Vec2(painter.size())};
            painter.clear(whole);
            for (const Stroke& stroke : strokes_) painter.draw(*stroke.bitmap, stroke.place, stroke.tint, stroke.clip);
            painter.changed.assign(1, whole);
            std::swap(strokes_, lastStrokes_);
        } else {
            painter.changed.clear();
        }
        frame_ = painter.lastFrame = nextFrame();
        paintedSize_ = painter.size();
        studio_.endFrame(kCacheBudget);
        return !same;
    }
    list(painter);
    findCovers();
    tiles_.assign(static_cast<std::size_t>(tileCount_.x) * tileCount_.y, follows ? 0 : 1);
    if (follows) findChanges();
    drawChanges(painter);
    frame_ = painter.lastFrame = nextFrame();
    paintedSize_ = painter.size();
    std::swap(strokes_, lastStrokes_);
    std::swap(covers_, lastCovers_);
    // Most frames on a desktop lay nothing enlarged, and need not count what their bitmaps take.
    const bool enlarges = compat::ranges::any_of(lastStrokes_, &Stroke::enlarged);
    const std::size_t used = enlarges ? std::min(studio_.bytesInUse(), kCacheBudget) : kCacheBudget;
    enlarged_.endFrame(std::min(kMostEnlarged, kCacheBudget - used));
    studio_.endFrame(studioBudget());
    return !painter.changed.empty();
}

void Renderer::drawAfresh(Painter& painter) {
    list(painter);
    // Every stroke whole, over black, hidden or not: the plainest way there is.
    const Rect whole{Vec2(0), Vec2(painter.size())};
    painter.clear(whole);
    for (const Stroke& stroke : strokes_) painter.draw(*stroke.bitmap, stroke.place, stroke.tint, stroke.clip);
    painter.changed.assign(1, whole);
    painter.lastFrame = 0;
    studio_.endFrame(studioBudget());
}

std::size_t Renderer::studioBudget() const {
    return kCacheBudget - std::min(enlarged_.bytes(), kCacheBudget);
}

void Renderer::list(Painter& painter) {
    painter_ = &painter;
    view_ = canvasToWindow(painter.size());
    tileCount_ = (painter.size() + kTile - 1) / kTile;
    strokes_.clear();
    studio_.setCaptionLanguage(stage_.captionLanguage());
    placeAll(stage_.root(), PlacedFor::Drawing, placements_);
    std::erase_if(placements_, outOfSight);
    for (const Placement& placed : placements_) {
        if (const LayeredSprite* sprite = spriteOf(*placed.node)) {
            studio_.order(*sprite, boxOf(placed), densityOf(placed), halves(placed, *sprite));
        } else if (placed.node->kind == Node::Kind::Label) {
            const auto& label = static_cast<const StyledLabel&>(*placed.node->face);
            if (!label.text().empty())
                studio_.orderText(label.text(), label.style(), placed.node->size(), densityOf(placed));
        }
    }
    studio_.fillOrders(studioBudget());
    for (const Placement& placed : placements_) drawObject(placed);
}

void Renderer::findCovers() {
    covers_.assign(static_cast<std::size_t>(tileCount_.x) * tileCount_.y, 0);
    hiders_.clear();
    const Pixels size = painter_->size();
    for (std::uint32_t index = 0; index < strokes_.size(); ++index) {
        const Stroke& stroke = strokes_[index];
        if (!stroke.hides || stroke.blocks == nullptr) continue;
        const BlockMap& blocks = *stroke.blocks;
        const bool shifts = stroke.place.onlyShifts();
        // Nothing opaque hides anything.
        if (blocks.opaque.empty()) continue;
        if (shifts || alongAxes(stroke.place)) hiders_.push_back(index);
        const Transform toBitmap = stroke.place.inverse();
        const Pixels across = tilesWithin(stroke.reach.min.x, stroke.reach.max.x, size.x);
        const Pixels down = tilesWithin(stroke.reach.min.y, stroke.reach.max.y, size.y);
        const auto cover = [&](int y, int x) { covers_[static_cast<std::size_t>(y) * tileCount_.x + x] = index + 1; };
        if (shifts) {
            // A row of tiles is covered where the rows of blocks under it are all opaque together.
            const Pixels corner(stroke.place.origin);
            for (int y = down.x; y < down.y; ++y) {
                const int first = (y * kTile - corner.y) / BlockMap::kSide;
                const int last = (std::min((y + 1) * kTile, size.y) - corner.y + BlockMap::kSide - 1) / BlockMap::kSide;
                const std::span<const BlockRuns::Run> runs =
                    blocks.allOpaque ? std::span<const BlockRuns::Run>() : opaqueAcross(blocks.opaque, first, last);
                const auto coverWithin = [&](int left, int right) {
                    for (int x = std::max(across.x, (left + kTile - 1) / kTile); x < across.y; ++x) {
                        if (std::min((x + 1) * kTile, size.x) > right) break;
                        cover(y, x);
                    }
                };
                if (blocks.allOpaque) coverWithin(std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max());
                for (const BlockRuns::Run run : runs) {
                    coverWithin(corner.x + run.from * BlockMap::kSide, corner.x + run.to * BlockMap::kSide);
                }
            }
            continue;
        }
        for (int y = down.x; y < down.y; ++y) {
            for (int x = across.x; x < across.y; ++x) {
                // The texels that the tile's pixels are made of.
                const Pixels from = Pixels(x, y) * kTile;
                const Pixels to = glm::min(Pixels(x + 1, y + 1) * kTile, size);
                // Resampled at the pixels' centres from the four texels around each, give or take rounding.
                const Rect centres = toBitmap.boundsOf({Vec2(from) + 0.5F, Vec2(to) - 0.5F});
                Pixels first = floorOf(centres.min - 0.5F - kRounding);
                Pixels last = floorOf(centres.max - 0.5F + kRounding) + 2;
                if (glm::any(glm::lessThan(first, Pixels(0))) || glm::any(glm::greaterThan(last, blocks.size)))
                    continue;
                first /= BlockMap::kSide;
                last = (last + BlockMap::kSide - 1) / BlockMap::kSide;
                // An opaque pixel laid over any other, or a mix of opaque ones, gives itself.
                if (blocks.opaque.hold(first, last)) cover(y, x);
            }
        }
    }
}

std::span<const BlockRuns::Run> Renderer::opaqueAcross(const BlockRuns& opaque, int first, int last) {
    across_.assign(opaque.row(first).begin(), opaque.row(first).end());
    for (int row = first + 1; row < last && !across_.empty(); ++row) {
        // Where the runs so far and those of this row overlap.
        within_.clear();
        auto next = across_.begin();
        for (const BlockRuns::Run run : opaque.row(row)) {
            while (next != across_.end() && next->to <= run.from) ++next;
            for (auto other = next; other != across_.end() && other->from < run.to; ++other) {
                within_.push_back({std::max(run.from, other->from), std::min(run.to, other->to)});
            }
        }
        std::swap(across_, within_);
    }
    return across_;
}

void Renderer::findChanges() {
    if (!diff_.compare(strokes_, lastStrokes_)) {
        tiles_.assign(tiles_.size(), 1);
        return;
    }
    for (const std::uint32_t index : diff_.appeared()) mark(strokes_[index], index, covers_);
    for (const std::uint32_t index : diff_.gone()) mark(lastStrokes_[index], index, lastCovers_);
}

void Renderer::mark(const Stroke& stroke, std::uint32_t index, const std::vector<std::uint32_t>& covers) {
    const Pixels from = Pixels(stroke.reach.min) / kTile;
    const Pixels to = (Pixels(stroke.reach.max) + kTile - 1) / kTile;
    const auto markRow = [&](int y, Pixels tiles) {
        tiles = {std::max(tiles.x, from.x), std::min(tiles.y, to.x)};
        for (int x = tiles.x; x < tiles.y; ++x) {
            const std::size_t tile = static_cast<std::size_t>(y) * tileCount_.x + x;
            // Under a stroke that covers the tile whole, it doesn't show.
            if (covers[tile] <= index + 1) tiles_[tile] = 1;
        }
    };
    if (stroke.place.onlyShifts()) {
        for (int y = from.y; y < to.y; ++y) markRow(y, {from.x, to.x});
        return;
    }
    if (stroke.blocks != nullptr && glm::all(glm::greaterThanEqual(stroke.blocks->size, Pixels(kSparse)))) {
        // A large turned or scaled bitmap changes only the tiles whose pixels take any texel from its blocks that
        // aren't all clear: those that the tile's pixel centres lie among, a texel further on either side for mixing,
        // give or take rounding, as in finding what a bitmap covers.
        const BlockMap& blocks = *stroke.blocks;
        const Transform toBitmap = stroke.place.inverse();
        const Vec2 half(kTile / 2.0F - 0.5F);
        const Vec2 extent = (glm::abs(toBitmap.xAxis) + glm::abs(toBitmap.yAxis)) * half;
        const Pixels lastTexel = blocks.size - 1;
        for (int y = from.y; y < to.y; ++y) {
            for (int x = from.x; x < to.x; ++x) {
                const Vec2 centre = toBitmap(Vec2(x, y) * static_cast<float>(kTile) + kTile / 2.0F);
                const Pixels first = glm::max(floorOf(centre - extent - 0.5F - kRounding), Pixels(0));
                const Pixels last = glm::min(floorOf(centre + extent - 0.5F + kRounding) + 1, lastTexel);
                if (glm::any(glm::greaterThan(first, last))) continue;
                if (blocks.anyFilled(first / BlockMap::kSide, last / BlockMap::kSide)) markRow(y, {x, x + 1});
            }
        }
        return;
    }
    // A turned or scaled bitmap changes only the tiles that its outline crosses, not all of its bounds.
    std::array<Vec2, 8> corners = reachedCorners(stroke.size, stroke.blocks.get());
    for (Vec2& corner : corners) corner = stroke.place(corner);
    for (int y = from.y; y < to.y; ++y) {
        const Vec2 span = spanOf(corners, static_cast<float>(y * kTile - 1), static_cast<float>((y + 1) * kTile + 1));
        if (span.x > span.y) continue;
        markRow(y, {static_cast<int>(std::floor((span.x - 1) / kTile)),
                    static_cast<int>(std::floor((span.y + 1) / kTile)) + 1});
    }
}

void Renderer::drawChanges(Painter& painter) {
    std::vector<Rect>& areas = painter.changed;
    areas.clear();
    startsOf_.clear();
    // Each run of marked tiles in a row lengthens an area that ended just above with the same sides, or starts one.
    growing_.clear();
    for (int row = 0; row < tileCount_.y; ++row) {
        grown_.clear();
        const auto marked = tiles_.begin() + static_cast<std::ptrdiff_t>(row) * tileCount_.x;
        const auto covers = covers_.begin() + static_cast<std::ptrdiff_t>(row) * tileCount_.x;
        for (int x = 0; x < tileCount_.x;) {
            if (!marked[x]) {
                ++x;
                continue;
            }
            // An area starts from one stroke throughout.
            const int start = x;
            const std::uint32_t from = covers[x];
            while (x < tileCount_.x && marked[x] && covers[x] == from) ++x;
            const Vec2 sides(start * kTile, x * kTile);
            const auto above = compat::ranges::find_if(growing_, [&](std::size_t index) {
                return areas[index].min.x == sides.x && areas[index].max.x == sides.y && startsOf_[index] == from;
            });
            if (above != growing_.end()) {
                areas[*above].max.y = static_cast<float>((row + 1) * kTile);
                grown_.push_back(*above);
            } else {
                grown_.push_back(areas.size());
                areas.push_back({{sides.x, row * kTile}, {sides.y, (row + 1) * kTile}});
                startsOf_.push_back(from);
            }
        }
        std::swap(growing_, grown_);
    }
    const Rect whole{Vec2(0), Vec2(painter.size())};
    const auto most =
        static_cast<float>(painter.rowsAtOnce() > 0 ? painter.rowsAtOnce() : std::max(painter.size().y, 1));
    for (std::size_t index = 0; index < areas.size(); ++index) {
        const Rect area = areas[index] = areas[index].within(whole);
        for (float top = area.min.y; top < area.max.y; top += most) {
            const Rect part{{area.min.x, top}, {area.max.x, std::min(top + most, area.max.y)}};
            painter.beginArea(part);
            drawWithin(painter, part, startsOf_[index]);
            painter.endArea(part);
        }
    }
}

void Renderer::drawWithin(Painter& painter, const Rect& area, std::uint32_t from) {
    // Most areas lie on a backdrop that hides whatever was there before.
    if (from == 0) {
        painter.clear(area);
    } else {
        --from;
    }
    const std::uint32_t hider = findHider(area, from);
    const Hidden hidden{.top = static_cast<int>(area.min.y), .rows = hiddenRows_};
    for (std::uint32_t index = from; index < strokes_.size(); ++index) {
        const Stroke& stroke = strokes_[index];
        if (stroke.reach.within(area).empty()) continue;
        lay(painter, stroke, area, index < hider ? hidden : Hidden{});
    }
}

void Renderer::lay(Painter& painter, const Stroke& stroke, const Rect& area, const Hidden& hidden) {
    const Rect clip = stroke.clip.within(area);
    if (stroke.enlarged) {
        enlarged_.draw(painter, *stroke.bitmap, stroke.place, stroke.tint, clip, hidden);
    } else if (hidden.rows.empty()) {
        painter.draw(*stroke.bitmap, stroke.place, stroke.tint, clip);
    } else {
        painter.drawAround(*stroke.bitmap, stroke.place, stroke.tint, clip, hidden);
    }
}

std::uint32_t Renderer::findHider(const Rect& area, std::uint32_t from) {
    // Worth drawing around only if it spares more than a few blocks.
    constexpr int kLeastSpared = 8 * BlockMap::kSide * BlockMap::kSide;
    const auto none = static_cast<std::uint32_t>(strokes_.size());
    std::uint32_t hider = none;
    int spared = kLeastSpared;
    const Pixels top(area.min);
    const int height = static_cast<int>(area.max.y) - top.y;
    // A walk of iterators: the browser's library can't make a span of two, and clang-tidy can't follow the desktop's
    // subrange.
    const auto last = hiders_.end();
    for (auto at = compat::ranges::upper_bound(hiders_, from); at != last; ++at) {
        const std::uint32_t index = *at;
        const Stroke& stroke = strokes_[index];
        const Rect within = stroke.reach.within(area);
        if (within.empty() || (within.max.x - within.min.x) * (within.max.y - within.min.y) <= kLeastSpared) continue;
        // Of each row, the widest run of opaque blocks.
        const BlockMap& blocks = *stroke.blocks;
        rowsSpared_.assign(static_cast<std::size_t>(height), Pixels(0));
        int sparedHere = 0;
        const Pixels sides(within.min.x, within.max.x);
        if (stroke.place.onlyShifts()) {
            const Pixels corner(stroke.place.origin);
            // The rows of a row of blocks all hide the same.
            int blockRow = -1;
            Pixels widest(0);
            for (int y = static_cast<int>(within.min.y); y < static_cast<int>(within.max.y); ++y) {
                if (const int row = (y - corner.y) / BlockMap::kSide; row != blockRow) {
                    blockRow = row;
                    widest = Pixels(0);
                    for (const BlockRuns::Run run : blocks.opaque.row(row)) {
                        const Pixels span =
                            glm::clamp(Pixels(run.from, run.to) * BlockMap::kSide + corner.x, sides.x, sides.y);
                        if (span.y - span.x > widest.y - widest.x) widest = span;
                    }
                }
                rowsSpared_[y - top.y] = widest;
                sparedHere += widest.y - widest.x;
            }
        } else {
            sparedHere = sparedByScaled(stroke, within, top.y);
        }
        if (sparedHere > spared) {
            spared = sparedHere;
            hider = index;
            std::swap(rowsSpared_, hiddenRows_);
        }
    }
    if (hider == none) hiddenRows_.clear();
    return hider;
}

int Renderer::sparedByScaled(const Stroke& stroke, const Rect& within, int top) {
    const BlockMap& blocks = *stroke.blocks;
    // Where resampling takes each pixel's texels from, as it steps from pixel centres to texel centres.
    const Transform toBitmap = Transform::shift(Vec2(-0.5F)) * stroke.place.inverse() * Transform::shift(Vec2(0.5F));
    const float across = toBitmap.xAxis.x;
    int spared = 0;
    // Rows whose texels lie in the same rows of blocks hide the same.
    Pixels blockRows(-1);
    Pixels widest(0);
    for (int y = static_cast<int>(within.min.y); y < static_cast<int>(within.max.y); ++y) {
        // The two rows of texels that the row's pixels mix, give or take rounding.
        const float texelY = toBitmap.origin.y + toBitmap.yAxis.y * static_cast<float>(y);
        const int first = static_cast<int>(std::floor(texelY - kRounding));
        const int last = static_cast<int>(std::floor(texelY + kRounding)) + 1;
        if (first < 0 || last >= blocks.size.y) continue;
        if (const Pixels rows(first / BlockMap::kSide, last / BlockMap::kSide + 1); rows != blockRows) {
            blockRows = rows;
            widest = Pixels(0);
            for (const BlockRuns::Run run : opaqueAcross(blocks.opaque, rows.x, rows.y)) {
                // The pixels both of whose texels across lie within the run.
                const float left =
                    (static_cast<float>(run.from * BlockMap::kSide) + kRounding - toBitmap.origin.x) / across;
                const float right =
                    (static_cast<float>(run.to * BlockMap::kSide - 1) - kRounding - toBitmap.origin.x) / across;
                const Pixels span = glm::clamp(Pixels(static_cast<int>(std::ceil(std::min(left, right))),
                                                      static_cast<int>(std::floor(std::max(left, right))) + 1),
                                               static_cast<int>(within.min.x), static_cast<int>(within.max.x));
                if (span.y - span.x > widest.y - widest.x) widest = span;
            }
        }
        rowsSpared_[y - top] = widest;
        spared += std::max(widest.y - widest.x, 0);
    }
    return spared;
}

void Renderer::drawObject(const Placement& placed) {
    const Node& node = *placed.node;
    switch (node.kind) {
        case Node::Kind::Image:
        case Node::Kind::Button: drawImage(placed, static_cast<const Image&>(*node.face)); break;
        case Node::Kind::RawImage: drawTexture(placed, static_cast<const RawImage&>(*node.face)); break;
        case Node::Kind::Slider: drawSlider(placed, static_cast<const BarSlider&>(*node.face)); break;
        case Node::Kind::Input: drawField(placed, static_cast<const TextField&>(*node.face)); break;
        case Node::Kind::Particles: drawParticles(placed, static_cast<const Emitter&>(*node.face)); break;
        case Node::Kind::Label: {
            const auto& label = static_cast<const StyledLabel&>(*node.face);
            drawText(placed, label.text(), label.style(), node.size());
            break;
        }
        default: break;
    }
}

bool Renderer::halves(const Placement& placed, const LayeredSprite& sprite) {
    if (kAlwaysHalveSoft) return true;
    if (placed.node->bleeds) return false;
    // Once turned or scaled, it stays halved while it is kept, rather than be made again at each pause.
    const float density = densityOf(placed);
    return !(view_ * placed.toCanvas * Transform::scale(Vec2(1 / density))).onlyShifts() ||
           studio_.keepsHalved(sprite, boxOf(placed), density);
}

Vec2 Renderer::boxOf(const Placement& placed) const {
    return placed.node->bleeds ? Vec2(painter_->size()) / densityOf(placed) : placed.node->size();
}

void Renderer::drawImage(const Placement& placed, const Image& image) {
    const LayeredSprite* sprite = spriteOf(*placed.node);
    if (sprite == nullptr) return;
    const Bitmap& bitmap = studio_.sprite(*sprite, boxOf(placed), densityOf(placed), halves(placed, *sprite));
    if (placed.node->bleeds) {
        const Vec2 window = painter_->size();
        const Transform centred = Transform::shift((window - Vec2(bitmap.shownSize())) / 2.0F) * bitmap.toShown();
        addStroke(bitmap, centred, placed.tint * image.color(), {Vec2(0), window});
    } else {
        put(placed, bitmap, {}, image.color());
    }
}

void Renderer::drawTexture(const Placement& placed, const RawImage& image) {
    if (!image.texture()) return;
    const Bitmap& bitmap = studio_.texture(image.texture());
    const Vec2 scales = placed.node->size() * densityOf(placed) / Vec2(glm::max(bitmap.size(), 1));
    put(placed, bitmap, Transform::scale(Vec2(std::min(scales.x, scales.y))));
}

void Renderer::drawSlider(const Placement& placed, const BarSlider& slider) {
    const Vec2 size = placed.node->size();
    const float density = densityOf(placed);
    const Vec2 bar = slider.knob == nullptr ? size : Vec2(size.x, slider.knobSize / 2);
    const float knobX = (slider.drawnShare() - 0.5F) * slider.travel();
    if (slider.track != nullptr) put(placed, studio_.sprite(*slider.track, bar, density));

    const Vec2 full = bar - 2 * slider.inset;
    const float filled = slider.knob == nullptr ? full.x * slider.drawnShare() : knobX + full.x / 2;
    if (slider.fill != nullptr && filled > 0) {
        // One picture serves every value: its left end stays, and its right end slides to where the fill stops.
        const Bitmap& fill = studio_.sprite(*slider.fill, full, density);
        const float seam = placed.toCanvas({(filled - full.x) / 2, 0}).x;
        Placement left = placed;
        Placement right = placed;
        left.clip.max.x = std::min(placed.clip.max.x, seam);
        right.clip.min.x = std::max(placed.clip.min.x, seam);
        put(left, fill);
        put(right, fill, Transform::shift({filled - full.x, 0}));
    }
    if (slider.knob != nullptr) {
        put(placed, studio_.sprite(*slider.knob, Vec2(slider.knobSize), density), Transform::shift({knobX, 0}));
    }
}

void Renderer::drawField(const Placement& placed, const TextField& field) {
    if (field.field != nullptr) put(placed, studio_.sprite(*field.field, placed.node->size(), densityOf(placed)));
    const Vec2 box = placed.node->size() - Vec2(2 * kFieldMargin, 0);
    TextStyle style = field.style;
    if (field.text().empty()) style.color = field.placeholderColor();
    drawText(placed, field.text().empty() ? field.placeholder[stage_.captionLanguage()] : field.text(), style, box);
    if (!field.caretLit()) return;

    Typesetter& typesetter = studio_.typesetter();
    const std::string_view text = field.text();
    const Typesetter::Layout layout = typesetter.layOut(text, style, box);
    const float start = (box.x - layout.width) * static_cast<float>(style.align) / 2 - box.x / 2;
    const float caretX = start + typesetter.measure(text.substr(0, field.caretOffset()), style, layout.size);
    put(placed, studio_.text("|", field.style, box, densityOf(placed)),
        Transform::shift({std::min(caretX, box.x / 2), 0}));
}

void Renderer::drawParticles(const Placement& placed, const Emitter& emitter) {
    const Emitter::Look& look = emitter.look();
    const float largest = std::max({look.size.x, look.size.y, 1.0F});
    // Rasterised even before there are any, so that the first burst costs no more than the next.
    const Bitmap& bitmap = studio_.sprite(*look.sprite, Vec2(largest), densityOf(placed));
    for (const Emitter::Particle& particle : emitter.particles()) {
        const float age = particle.age / particle.life;
        const float scale = particle.size / largest * std::lerp(1.0F, look.endScale, age);
        const Color fade{1, 1, 1, std::min(1.0F, (1 - age) / kFadeShare)};
        put(placed, bitmap,
            Transform::shift(particle.position) * Transform::turn(particle.rotation) * Transform::scale(Vec2(scale)),
            particle.color * fade);
    }
}

void Renderer::drawText(const Placement& placed, std::string_view text, const TextStyle& style, Vec2 box) {
    if (text.empty()) return;
    const float density = densityOf(placed);
    const Bitmap& bitmap = studio_.text(text, style, box, density);
    put(placed, bitmap, Transform::shift(Typesetter::placeIn(box * density, bitmap, style) / density),
        {1, 1, 1, style.color.a});
}

void Renderer::put(const Placement& placed, const Bitmap& bitmap, const Transform& local, Color tint) {
    const Transform fromBitmap = Transform::scale(Vec2(1 / densityOf(placed))) *
                                 Transform::shift(-Vec2(bitmap.shownSize()) / 2.0F) * bitmap.toShown();
    addStroke(bitmap, view_ * placed.toCanvas * local * fromBitmap, placed.tint * tint,
              {view_(placed.clip.min), view_(placed.clip.max)});
}

void Renderer::addStroke(const Bitmap& bitmap, const Transform& place, Color tint, const Rect& clip) {
    if (bitmap.bytes() == 0 || tint.a <= 0 || place.flat()) return;
    const Rect pixels = Rect{glm::round(clip.min), glm::round(clip.max)}.within({Vec2(0), Vec2(painter_->size())});
    const bool large = bitmap.size().x >= kLarge && bitmap.size().y >= kLarge;
    std::shared_ptr<const BlockMap> blocks = large ? bitmap.blocks() : nullptr;
    // A large bitmap that is clear all over changes nothing.
    if (blocks != nullptr && blocks->filled.empty()) return;
    const bool shifts = place.onlyShifts();
    Rect reach;
    if (shifts) {
        const Vec2 corner = glm::floor(place.origin + 0.5F);
        reach = Rect{corner, corner + Vec2(bitmap.size())}.within(pixels);
    } else {
        // What its outline reaches, where that is known, else all of it.
        Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
        if (blocks == nullptr) {
            bounds = place.boundsOf(bitmap.rect());
        } else {
            for (const Vec2 corner : reachedCorners(bitmap.size(), blocks.get())) {
                const Vec2 placed = place(corner);
                bounds = {glm::min(bounds.min, placed), glm::max(bounds.max, placed)};
            }
        }
        // A pixel more on each side than resampling may touch.
        reach = Rect{glm::floor(bounds.min) - 1.0F, glm::ceil(bounds.max) + 1.0F}.within(pixels);
    }
    if (reach.empty()) return;
    strokes_.push_back({.bitmap = &bitmap,
                        .serial = bitmap.serial(),
                        .size = bitmap.size(),
                        // Copied as they are to whole pixels: a stroke that moves by less than one is drawn the same.
                        .place = shifts ? Transform::shift(glm::floor(place.origin + 0.5F)) : place,
                        .tint = tint,
                        .clip = pixels,
                        .reach = reach,
                        .blocks = std::move(blocks),
                        .enlarged = large && painter_->keepsPicture() && EnlargedTiles::suits(bitmap, place),
                        .hides = tint.a >= 1});
}

}  // namespace tapmoor
