// Pixels in memory, and the few things done to them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/draw/pixel_rows.h"
#include "engine/draw/transform.h"
#include "platform/assets.h"

struct SDL_Surface;

namespace tapmoor {

class Bitmap;

/// The pixel with its red and blue bytes changed round: 0xAARRGGBB and 0xAABBGGRR, each into the other.
constexpr std::uint32_t redAndBlueSwapped(std::uint32_t pixel) {
    return (pixel & 0xFF00FF00U) | (pixel >> 16U & 0xFFU) | (pixel & 0xFFU) << 16U;
}

/// A bitmap's pixels: its own, those of a window that it draws on in place, or those it took over from whatever made
/// them, which `keeper` frees when they go. A copy always has pixels of its own.
class PixelStore {
public:
    PixelStore() = default;
    explicit PixelStore(std::size_t count) : owned_(count), data_(owned_.data()), size_(count) {}
    PixelStore(std::uint32_t* borrowed, std::size_t count, std::shared_ptr<void> keeper = nullptr)
        : data_(borrowed), size_(count), keeper_(std::move(keeper)) {}
    PixelStore(const PixelStore& other)
        : owned_(other.begin(), other.end()), data_(owned_.data()), size_(other.size_) {}
    PixelStore& operator=(const PixelStore& other) {
        if (this != &other) *this = PixelStore(other);
        return *this;
    }
    PixelStore(PixelStore&& other) noexcept
        : owned_(std::move(other.owned_)),
          data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          keeper_(std::move(other.keeper_)) {}
    PixelStore& operator=(PixelStore&& other) noexcept {
        owned_ = std::move(other.owned_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        keeper_ = std::move(other.keeper_);
        return *this;
    }
    ~PixelStore() = default;

    std::uint32_t* data() { return data_; }
    const std::uint32_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint32_t* begin() { return data_; }
    std::uint32_t* end() { return data_ + size_; }
    const std::uint32_t* begin() const { return data_; }
    const std::uint32_t* end() const { return data_ + size_; }

private:
    std::vector<std::uint32_t> owned_;
    std::uint32_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::shared_ptr<void> keeper_;
};

/// Runs of blocks side by side, row by row of blocks.
class BlockRuns {
public:
    struct Run {
        int from;
        int to;
    };

    /// Rows come in order, each with its runs from left to right.
    void endRow() { starts_.push_back(static_cast<std::uint32_t>(runs_.size())); }
    void add(Run run) { runs_.push_back(run); }

    std::span<const Run> row(int row) const { return {runs_.data() + starts_[row], runs_.data() + starts_[row + 1]}; }
    bool empty() const { return runs_.empty(); }
    /// Whether every block of the rectangle, in blocks, lies in a run. None outside the rows or their ends does.
    bool hold(Pixels from, Pixels to) const;

private:
    std::vector<Run> runs_;
    /// Where each row's runs start, and after the last row where they end.
    std::vector<std::uint32_t> starts_{0};
};

/// The least octagon that holds every pixel of a picture that isn't clear, by the pixels' columns and rows: its sides
/// lie across, down and along both diagonals, where a column and a row add up, or differ, to the same. A coin's is
/// nearly its round edge, well within the corners of its square. Empty if every pixel is clear.
struct Outline {
    Vec2 columns{0, -1};
    Vec2 rows{0, -1};
    Vec2 sums{0, -1};
    Vec2 differences{0, -1};

    bool empty() const { return columns.x > columns.y; }
};

/// What is known of a bitmap's pixels, in square blocks. Made once for each picture, and shared by its copies and by
/// whoever keeps it past the picture's end.
struct BlockMap {
    static constexpr int kSide = 1 << rows::kTileShift;

    explicit BlockMap(const Bitmap& bitmap);

    rows::Tiles tiles;
    Pixels size;
    /// How many blocks across and down, the last ones cut short by the picture's edges if need be.
    Pixels count;
    bool allOpaque;
    /// Runs of blocks that hold only opaque pixels; those cut short count only if the whole picture is opaque.
    BlockRuns opaque;
    Outline filled;
    /// Whether any block from `first` to `last`, both included and within the picture, holds a pixel that isn't clear.
    bool anyFilled(Pixels first, Pixels last) const {
        const auto at = [&](int x, int y) { return filledBefore[static_cast<std::size_t>(y) * (count.x + 1) + x]; };
        const std::uint32_t held =
            at(last.x + 1, last.y + 1) - at(first.x, last.y + 1) - at(last.x + 1, first.y) + at(first.x, first.y);
        return held > 0;
    }

    /// For each block, and one past the last of each row and column, how many blocks above it and to its left, not
    /// included, hold a pixel that isn't clear: so that any rectangle of blocks is told at once.
    std::vector<std::uint32_t> filledBefore;
};

/// A stretch of each row, from `top` down, that a drawing may leave as it is: what is laid over it next hides it.
struct Hidden {
    int top = 0;
    /// Of each row, its first pixel and the one after its last; none if they are the same.
    std::span<const Pixels> rows;

    Pixels at(int y) const {
        const auto row = static_cast<std::size_t>(y - top);
        return y >= top && row < rows.size() ? rows[row] : Pixels(0);
    }
};

/// Pixels are 0xAARRGGBB with premultiplied alpha, so that layers composed onto nothing and pictures that are
/// resampled keep clean edges. SDL2's own software blits can do neither that nor a smooth sheared picture.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(Pixels size);
    explicit Bitmap(const Texture& texture);
    /// A copy is another picture, which may be changed apart from this one.
    Bitmap(const Bitmap& other)
        : size_(other.size_),
          pixels_(other.pixels_),
          stretchRow_(other.stretchRow_),
          unstored_(other.unstored_),
          opaque_(other.opaque_),
          clearRim_(other.clearRim_),
          blocks_(other.blocks_),
          shown_(other.shown_) {}
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept = default;
    Bitmap& operator=(Bitmap&& other) noexcept = default;
    ~Bitmap() = default;
    /// Takes over and frees the surface; null gives an empty bitmap.
    static Bitmap from(SDL_Surface* surface);
    /// Draws in place on pixels that outlive it, rows of `size.x` one after the other, such as a window's. What they
    /// hold counts as unknown.
    static Bitmap over(Pixels size, std::uint32_t* pixels);
    /// The same, for the rows of a picture of `size` from `top` on, as many as are drawn on, held from `pixels` on:
    /// no other row may be touched.
    static Bitmap rowsOf(Pixels size, int top, std::uint32_t* pixels);

    Pixels size() const { return size_; }
    Rect rect() const { return {Vec2(0), Vec2(size_)}; }
    /// Drawn at half the size it is shown at, as a soft drawing may be, with a pixel to spare all round: its pixel
    /// (x, y) shows at (2x - 2, 2y - 2) of a picture of `shownSize()`.
    bool halved() const { return shown_.x > 0; }
    void showHalved(Pixels shown) { shown_ = shown; }
    /// The size of the picture it shows; its own unless it is halved.
    Pixels shownSize() const { return halved() ? shown_ : size_; }
    /// From its pixels to those of the picture it shows.
    Transform toShown() const {
        return halved() ? Transform::scale(Vec2(2)) * Transform::shift(Vec2(-1)) : Transform();
    }
    /// What its pixels take in memory: less than its size says if it is stretched.
    std::size_t bytes() const { return pixels_.size() * sizeof(std::uint32_t); }
    /// Tells this picture from any other, and from what this one held before it last changed.
    std::uint64_t serial() const { return serial_; }
    /// No pixel lets anything under it show through. Found out once.
    bool opaque() const;
    /// Every pixel of its outermost rows and columns is clear, so that nothing resampled where it meets its edge
    /// shows. Found out once.
    bool clearRim() const;
    /// Found out once, and kept as it was when this picture changes.
    const std::shared_ptr<const BlockMap>& blocks() const;
    /// A row to change. A stretched bitmap first gets all its rows, which then change apart.
    std::uint32_t* row(int y) {
        if (unstored_ != 0) [[unlikely]]
            storeEveryRow();
        return pixels_.data() + static_cast<std::ptrdiff_t>(y) * size_.x;
    }
    const std::uint32_t* row(int y) const {
        return pixels_.data() + static_cast<std::ptrdiff_t>(storedRow(y)) * size_.x;
    }
    /// Its middle row repeats, as a box's that is larger than the drawing it is made from, and is kept once.
    bool stretched() const { return unstored_ != 0; }
    /// Where a stretched bitmap's repeated row is, and how many more times it shows than it is kept: the rows kept
    /// lie one after the other from `row(0)` on, the rows from `stretchRow()` to `stretchRow() + unstoredRows()`
    /// shown from the one kept at `stretchRow()`, and those after them from the ones kept `unstoredRows()` higher.
    int stretchRow() const { return stretchRow_; }
    int unstoredRows() const { return unstored_; }
    /// The same picture with every row of its own, as the GPU takes it.
    Bitmap withEveryRow() const;

    /// Lays `source` over this one. `place` maps its pixels to ours; nothing outside `clip` changes, nor, as it may,
    /// what is hidden.
    void draw(const Bitmap& source, const Transform& place, Color tint, const Rect& clip, const Hidden& hidden = {});
    void draw(const Bitmap& source, Vec2 corner, Color tint = kWhite);
    /// Sets every pixel of the area, which is in whole pixels.
    void fill(const Rect& area, std::uint32_t pixel);

    /// Redraws it by brightness, from `dark` for black to `light` for white.
    void ramp(Color dark, Color light);
    /// Tints it as laying it tinted on nothing would.
    void tint(Color color);
    /// Keeps only what lies under the mask, which is of the same size.
    void cutTo(const Bitmap& mask);
    /// A larger copy in which only the middle row and column are stretched. The middle row is kept once, however
    /// tall the copy, so that a window-sized box takes no more memory than a few of its rows.
    Bitmap sliced(Pixels size) const;

    void savePng(const std::string& file) const;

    /// The painter's own copy, such as a texture on the GPU. It goes when the bitmap does.
    mutable std::shared_ptr<void> uploaded;

private:
    friend struct BlockMap;

    void copyOver(const Bitmap& source, Pixels corner, Color tint, const Rect& clip, const Hidden& hidden);
    void resample(const Bitmap& source, const Transform& place, Color tint, const Rect& clip, const Hidden& hidden);
    void resampleAlongAxes(const Bitmap& source, const Transform& toSource, rows::Shares shares, const Rect& area,
                           int left);

    /// Where a row is kept. The rows from `stretchRow_` to `stretchRow_ + unstored_` are all the row kept there, and
    /// the last of them is kept once more after it, so that any row and the one below it are kept one after the
    /// other, as resampling wants them.
    int storedRow(int y) const { return y - std::clamp(y - stretchRow_, 0, unstored_); }
    int storedRows() const { return size_.y - unstored_; }
    /// Where a height in 1/65536 of a pixel lies among the rows kept.
    std::int64_t storedPlace(std::int64_t y) const;
    void storeEveryRow();

    void changed() {
        serial_ = nextSerial();
        opaque_.reset();
        clearRim_.reset();
        blocks_.reset();
        uploaded.reset();
    }
    static std::uint64_t nextSerial();

    Pixels size_{0};
    PixelStore pixels_;
    int stretchRow_ = 0;
    /// How many rows it shows that it doesn't keep.
    int unstored_ = 0;
    std::uint64_t serial_ = nextSerial();
    mutable std::optional<bool> opaque_;
    mutable std::optional<bool> clearRim_;
    mutable std::shared_ptr<const BlockMap> blocks_;
    Pixels shown_{0};
};

}  // namespace tapmoor
