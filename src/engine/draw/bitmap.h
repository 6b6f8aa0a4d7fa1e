// Pixels in memory, and the few things done to them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/draw/transform.h"
#include "platform/assets.h"

struct SDL_Surface;

namespace tapmoor {

/// Pixels are 0xAARRGGBB with premultiplied alpha, so that layers composed onto nothing and pictures that are
/// resampled keep clean edges. SDL2's own software blits can do neither that nor a smooth sheared picture.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(Pixels size);
    explicit Bitmap(const Texture& texture);
    /// A copy is another picture, which may be changed apart from this one.
    Bitmap(const Bitmap& other) : size_(other.size_), pixels_(other.pixels_), opaque_(other.opaque_) {}
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept = default;
    Bitmap& operator=(Bitmap&& other) noexcept = default;
    ~Bitmap() = default;
    /// Takes over and frees the surface; null gives an empty bitmap.
    static Bitmap from(SDL_Surface* surface);

    Pixels size() const { return size_; }
    Rect rect() const { return {Vec2(0), Vec2(size_)}; }
    std::size_t bytes() const { return pixels_.size() * sizeof(std::uint32_t); }
    /// Tells this picture from any other, and from what this one held before it last changed.
    std::uint64_t serial() const { return serial_; }
    /// No pixel lets anything under it show through. Found out once.
    bool opaque() const;
    std::uint32_t* row(int y) { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * size_.x; }
    const std::uint32_t* row(int y) const { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * size_.x; }

    /// Lays `source` over this one. `place` maps its pixels to ours; nothing outside `clip` changes.
    void draw(const Bitmap& source, const Transform& place, Color tint, const Rect& clip);
    void draw(const Bitmap& source, Vec2 corner, Color tint = kWhite);
    /// Sets every pixel of the area, which is in whole pixels.
    void fill(const Rect& area, std::uint32_t pixel);

    /// Redraws it by brightness, from `dark` for black to `light` for white.
    void ramp(Color dark, Color light);
    /// Keeps only what lies under the mask, which is of the same size.
    void cutTo(const Bitmap& mask);
    /// A larger copy in which only the middle row and column are stretched.
    Bitmap sliced(Pixels size) const;

    void savePng(const std::string& file) const;

    /// The painter's own copy, such as a texture on the GPU. It goes when the bitmap does.
    mutable std::shared_ptr<void> uploaded;

private:
    void copyOver(const Bitmap& source, Pixels corner, Color tint, const Rect& clip);
    void resample(const Bitmap& source, const Transform& place, Color tint, const Rect& clip);

    void changed() {
        serial_ = nextSerial();
        opaque_.reset();
        uploaded.reset();
    }
    static std::uint64_t nextSerial();

    Pixels size_{0};
    std::vector<std::uint32_t> pixels_;
    std::uint64_t serial_ = nextSerial();
    mutable std::optional<bool> opaque_;
};

}  // namespace tapmoor
