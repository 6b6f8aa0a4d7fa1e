#include "engine/draw/studio.h"

#include <atomic>
#include <bit>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/draw/svg.h"
#include "engine/heap.h"
#include "platform/compat.h"
#include "platform/log.h"

namespace tapmoor {
namespace {

Pixels pixelsFor(Vec2 box, float density) {
    return glm::max(Pixels(box * density + 0.5F), 1);
}

/// What a bitmap of that size takes; one halved, about a quarter.
std::size_t bytesFor(Pixels size, bool halved = false) {
    return sizeof(std::uint32_t) * static_cast<std::size_t>(size.x) * size.y / (halved ? 4 : 1);
}

/// Turns the box that a sprite is shown in into the extent of its layers, and the density to match.
void fit(const LayeredSprite& sprite, Vec2& box, float& density) {
    box = glm::max(box, 1.0F);
    density *= sprite.scaleIn(box);
    box = sprite.extentIn(box);
}

/// How many sprites' bitmaps are remembered, one in each place.
constexpr std::size_t kRecalled = 1024;
/// Beyond this many dropped at once, forgetting all is quicker than looking for each.
constexpr std::size_t kMostForgotten = 8;

/// Once this much has been made or dropped, what lies free between the bitmaps is given back.
constexpr std::size_t kTurnoverToReturn = 4U << 20U;

/// What the drawings being rasterised at once may hold between them, unless one alone needs more.
constexpr std::size_t kMostInFlight = 24U << 20U;

/// Calls `work` with each index below `count`, on this thread and a few others, and waits for all.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without threads draws everything on its one thread.
    for (std::size_t index = 0; index < count; ++index) work(index);
#else
    constexpr std::size_t kMostWorkers = 6;
    std::atomic<std::size_t> next = 0;
    const auto takeTurns = [&] {
        for (std::size_t index = next++; index < count; index = next++) work(index);
    };
    const std::size_t workers = std::min({count, kMostWorkers, std::size_t{std::thread::hardware_concurrency()}});
    std::vector<std::jthread> others;
    while (others.size() + 1 < workers) others.emplace_back(takeTurns);
    takeTurns();
#endif
}

Bitmap bordered(const Bitmap& picture, float width, Color color) {
    constexpr int kDirections = 20;
    Bitmap shape = picture;
    shape.ramp(color, color);
    const float margin = std::ceil(width);
    Bitmap result(picture.size() + Pixels(2 * margin));
    for (int step = 0; step < kDirections; ++step) {
        result.draw(shape, margin + Transform::turn(360.0F * static_cast<float>(step) / kDirections)({width, 0}));
    }
    result.draw(picture, Vec2(margin));
    return result;
}

}  // namespace

Studio::Studio() : recalled_(kRecalled) {
    keepHeapSmall();
}

void Studio::endFrame(std::size_t budget) {
    cache_.endFrame(budget);
    forgetDropped();
    turnover_ += cache_.takeTurnover();
    if (turnover_ >= kTurnoverToReturn) {
        returnFreePages();
        turnover_ = 0;
    }
}

bool Studio::halvable(const LayeredSprite& sprite, Vec2 box) {
    if (sprite.layers.size() != 1) return false;
    const Layer& layer = sprite.layers.front();
    return layer.sizeIn(box) == box && layer.x.within(box) == 0 && layer.y.within(box) == 0 && softAsItIs(layer);
}

bool Studio::softAsItIs(const Layer& layer) {
    const auto* art = std::get_if<ArtLayer>(&layer.content);
    if (art == nullptr || art->slice > 0 || layer.round > 0 || layer.border > 0 || layer.rotation != 0 || layer.flip) {
        return false;
    }
    const auto [known, isNew] = soft_.try_emplace(art, false);
    if (isNew) known->second = drawnSoft(art->file);
    return known->second;
}

Studio::Recall Studio::recallOf(const LayeredSprite& sprite, Vec2 box, float density, bool halved, bool ordered) const {
    return {&sprite, box, density,
            static_cast<std::uint32_t>(language_) << 2U | (halved ? 2U : 0U) | (ordered ? 1U : 0U)};
}

void Studio::forgetDropped() {
    std::vector<BitmapCache::Kept>& dropped = cache_.dropped();
    if (dropped.size() > kMostForgotten) {
        compat::ranges::fill(recalled_, Recalled{});
    } else {
        for (const BitmapCache::Kept gone : dropped) {
            for (Recalled& place : recalled_) {
                if (place.kept == gone) place = {};
            }
        }
    }
    dropped.clear();
}

Studio::Recalled& Studio::recalled(const Recall& asked) {
    forgetDropped();
    std::uint64_t hash = compat::bit_cast<std::uintptr_t>(asked.sprite) * 0x9E3779B97F4A7C15ULL;
    for (const std::uint32_t word :
         {compat::bit_cast<std::uint32_t>(asked.box.x), compat::bit_cast<std::uint32_t>(asked.box.y),
          compat::bit_cast<std::uint32_t>(asked.density), asked.how}) {
        hash = (hash ^ word) * 0x100000001B3ULL;
    }
    return recalled_[(hash ^ hash >> 29U) % recalled_.size()];
}

bool Studio::laysHalved(const Layer& layer) {
    return halveSoftLayers_ && !layer.ramp && layer.tint == kWhite && softAsItIs(layer);
}

const std::string& Studio::keyOf(const Order& order) {
    const ArtLayer& art = *order.art;
    return cache_.key(order.halved ? 'h' : 'a', order.size, art.crop.value_or(glm::vec4(0)), art.fit,
                      art.slice * order.density, art.file.native());
}

const std::string& Studio::keyOf(const LayeredSprite& sprite, Vec2 box, float density, bool halved) {
    return cache_.key(halved ? 'S' : 's', &sprite, box, density, language_);
}

const std::string& Studio::keyOf(const BoxLayer& box, Pixels size, float density) {
    return cache_.key('b', size, density, box.fill, box.strokeColor, box.radius, box.stroke, box.lip, box.gloss);
}

const std::string& Studio::keyOf(std::string_view text, const TextStyle& style, Vec2 box, float density) {
    return cache_.key('t', style.font, style.size, Vec3(style.color), style.outline, style.align, style.wrap,
                      style.smallest, box, density, text);
}

void Studio::order(const LayeredSprite& sprite, Vec2 box, float density, bool halved) {
    // What was at hand last time and still is, is at hand: it only counts as used.
    const Recall asked = recallOf(sprite, box, density, halved, true);
    Recalled& place = recalled(asked);
    if (place.kept != nullptr && place.asked == asked) return cache_.use(place.kept);
    const auto useRemembered = [&](const std::string& key) {
        const BitmapCache::Kept kept = cache_.find(key);
        if (kept != nullptr) {
            cache_.use(kept);
            place = {asked, kept};
        }
        return kept != nullptr;
    };

    fit(sprite, box, density);
    halved = halved && halvable(sprite, box);
    if (halved) halvedSprites_.insert(&sprite);
    // A bare drawing or box is kept as it is, under its own key. A halved one becomes the sprite's picture, whose
    // bytes its order counts.
    const bool bare = sprite.layers.size() == 1 && sprite.layers.front().bare;
    if (!bare) {
        if (useRemembered(keyOf(sprite, box, density, halved))) return;
        if (!halved) coming_ += bytesFor(pixelsFor(box, density));
    }
    for (const Layer& layer : sprite.layers) {
        const Vec2 extent = layer.sizeIn(box);
        if (extent.x <= 0 || extent.y <= 0) continue;
        if (const auto* art = std::get_if<ArtLayer>(&layer.content)) {
            const Order order{art, pixelsFor(extent, density), density, halved || (!bare && laysHalved(layer))};
            const std::string& key = keyOf(order);
            if (bare ? !useRemembered(key) : !cache_.use(key)) orders_.emplace(key, order);
        } else if (const auto* shape = std::get_if<BoxLayer>(&layer.content)) {
            const Pixels size = pixelsFor(extent, density);
            const std::string& key = keyOf(*shape, size, density);
            if (bare ? !useRemembered(key) : !cache_.use(key)) coming_ += bytesOf(*shape, size, density);
        } else if (const auto* caption = std::get_if<CaptionLayer>(&layer.content)) {
            orderText(caption->text[language_], caption->style, extent, density);
        } else if (const auto* used = std::get_if<const LayeredSprite*>(&layer.content)) {
            order(**used, extent, density);
        }
    }
}

void Studio::orderText(std::string_view text, const TextStyle& style, Vec2 box, float density) {
    // Shared texts would otherwise be dropped to make room, and made again.
    if (!cache_.use(keyOf(text, style, box, density))) coming_ += bytesFor(pixelsFor(box, density));
}

void Studio::fillOrders(std::size_t budget) {
    if (orders_.empty() && coming_ == 0) return;
    std::vector<Order> orders;
    std::size_t coming = std::exchange(coming_, 0);
    for (const auto& [key, order] : std::exchange(orders_, {})) {
        orders.push_back(order);
        coming += bytesFor(order.size, order.halved);
    }
    // The last screen's bitmaps go before the next one's are made, rather than after it is drawn.
    cache_.makeRoom(coming, budget);
    if (orders.empty()) return;
    // The largest go first, so that no worker is left with one at the end.
    compat::ranges::sort(orders, std::greater(), [](const Order& order) { return order.size.x * order.size.y; });

    std::vector<std::optional<Bitmap>> made(orders.size());
    std::mutex lock;
    std::condition_variable done;
    std::size_t inFlight = 0;
    inParallel(orders.size(), [&](std::size_t index) {
        // A drawing holds its picture twice while it is rasterised: a window's worth of them at once would be many
        // megabytes for a moment, and the peak is what the system sees.
        const std::size_t needs = 2 * sizeof(std::uint32_t) * orders[index].size.x * orders[index].size.y;
        {
            std::unique_lock held(lock);
            done.wait(held, [&] { return inFlight == 0 || inFlight + needs <= kMostInFlight; });
            inFlight += needs;
        }
        try {
            const Order& order = orders[index];
            made[index] = rasterise(*order.art, order.size, order.density, order.halved);
        } catch (const std::exception&) {
            // It fails again when it is drawn, on the main thread, and is logged then.
        }
        {
            const std::lock_guard held(lock);
            inFlight -= needs;
        }
        done.notify_all();
    });
    for (std::size_t index = 0; index < orders.size(); ++index) {
        if (made[index]) cache_.put(keyOf(orders[index]), std::move(*made[index]));
    }
}

const Bitmap& Studio::sprite(const LayeredSprite& sprite, Vec2 box, float density, bool halved) {
    const Recall asked = recallOf(sprite, box, density, halved, false);
    if (const Recalled& place = recalled(asked); place.kept != nullptr && place.asked == asked) {
        return cache_.lend(place.kept);
    }
    const Bitmap& given = make(sprite, box, density, halved);
    // Made in the meantime, other sprites may have taken its place.
    if (const BitmapCache::Kept kept = cache_.lastLent()) recalled(asked) = {asked, kept};
    return given;
}

const Bitmap& Studio::make(const LayeredSprite& sprite, Vec2 box, float density, bool halved) {
    fit(sprite, box, density);
    halved = halved && halvable(sprite, box);
    if (halved) halvedSprites_.insert(&sprite);
    // Most sprites are one bare drawing, which others may show as well.
    if (sprite.layers.size() == 1 && sprite.layers.front().bare) {
        return content(sprite.layers.front(), box, density, halved);
    }
    return cache_.get(keyOf(sprite, box, density, halved),
                      [&] { return halved ? composeHalved(sprite, box, density) : compose(sprite, box, density); });
}

bool Studio::keepsHalved(const LayeredSprite& sprite, Vec2 box, float density) {
    if (!halvedSprites_.contains(&sprite)) return false;
    fit(sprite, box, density);
    if (!halvable(sprite, box)) return false;
    const Layer& layer = sprite.layers.front();
    if (!layer.bare) return cache_.has(keyOf(sprite, box, density, true));
    return cache_.has(keyOf(Order{&std::get<ArtLayer>(layer.content), pixelsFor(box, density), density, true}));
}

const Bitmap& Studio::text(std::string_view text, const TextStyle& style, Vec2 box, float density) {
    return cache_.get(keyOf(text, style, box, density), [&] { return typesetter_.render(text, style, box, density); });
}

const Bitmap& Studio::texture(const std::shared_ptr<const Texture>& texture) {
    std::erase_if(textures_, [](const auto& entry) { return entry.first.use_count() == 1; });
    return textures_.try_emplace(texture, *texture).first->second;
}

Bitmap Studio::compose(const LayeredSprite& sprite, Vec2 box, float density) {
    const Pixels size = pixelsFor(box, density);
    // Made by the first layer that is laid on it.
    Bitmap picture;
    for (const Layer& layer : sprite.layers) addLayer(picture, size, layer, box, density);
    if (picture.size() != size) picture = Bitmap(size);
    return picture;
}

Bitmap Studio::composeHalved(const LayeredSprite& sprite, Vec2 box, float density) {
    const Layer& layer = sprite.layers.front();
    Bitmap picture = contentToChange(layer, box, density, true);
    // Drawn to fit within a box of another shape, it lies in the middle of a larger picture, which is made whole.
    if (picture.shownSize() != pixelsFor(box, density)) return compose(sprite, box, density);
    if (layer.ramp) picture.ramp(layer.ramp->front(), layer.ramp->back());
    if (layer.tint != kWhite) picture.tint(layer.tint);
    return picture;
}

void Studio::addLayer(Bitmap& picture, Pixels size, const Layer& layer, Vec2 extent, float density) {
    const Vec2 box = layer.sizeIn(extent);
    if (box.x <= 0 || box.y <= 0) return;
    Bitmap changed;
    const bool changes = layer.ramp || layer.round > 0 || layer.border > 0;
    // A tinted drawing laid first, such as a flare's, may come out as the whole picture: then it is tinted in place
    // rather than kept beside its tinted copy.
    const bool tintedFirst =
        !changes && picture.size() != size && std::holds_alternative<ArtLayer>(layer.content) && layer.tint != kWhite;
    if (changes || tintedFirst) changed = contentToChange(layer, box, density);
    const Bitmap* source = changes || tintedFirst ? &changed : &content(layer, box, density, laysHalved(layer));
    Vec2 offset{0};
    Color tint = layer.tint;
    if (const auto* caption = std::get_if<CaptionLayer>(&layer.content)) {
        offset = Typesetter::placeIn(box * density, *source, caption->style);
        tint.a *= caption->style.color.a;
    }

    if (changes) {
        if (layer.ramp) changed.ramp(layer.ramp->front(), layer.ramp->back());
        if (layer.round > 0) {
            changed.cutTo(rasterise(BoxLayer{.fill = kWhite, .radius = layer.round}, changed.size(), density));
        }
        if (layer.border > 0) changed = bordered(changed, layer.border * density, layer.borderColor);
    }

    const Rect whole{Vec2(0), Vec2(size)};
    const Vec2 centre = whole.centre() + Vec2(layer.x.within(extent), layer.y.within(extent)) * density;
    Transform place = Transform::shift(centre) * Transform::turn(layer.rotation) *
                      Transform::scale({layer.flip ? -1 : 1, 1}) * Transform::shift(offset - source->rect().centre());
    Rect clip = whole;
    if (source->halved()) {
        // Enlarged where a copy of it whole would lie, and no further: its spare rim lies beyond the drawing, which
        // may be narrower than the layer.
        const Vec2 shown(source->shownSize());
        const Vec2 corner = glm::floor(centre + offset - shown / 2.0F + 0.5F);
        place = Transform::shift(corner) * source->toShown();
        clip = Rect{corner, corner + shown}.within(whole);
    }
    if (picture.size() != size) {
        // A changed copy that fills the picture exactly, as a backdrop's does, is all of it: laid on nothing, it would
        // come out the same, at the cost of a second picture for a moment.
        const bool fills = place.onlyShifts() && Pixels(glm::floor(place.origin + 0.5F)) == Pixels(0);
        if (source == &changed && changed.size() == size && fills) {
            if (tint != kWhite) changed.tint(tint);
            picture = std::move(changed);
            return;
        }
        picture = Bitmap(size);
    }
    picture.draw(*source, place, tint, clip);
    // What was only borrowed to be tinted is the drawing as it was, and may be wanted again.
    if (tintedFirst) {
        cache_.put(keyOf(Order{&std::get<ArtLayer>(layer.content), pixelsFor(box, density), density}),
                   std::move(changed));
    }
}

Bitmap Studio::contentToChange(const Layer& layer, Vec2 box, float density, bool halved) {
    const auto* art = std::get_if<ArtLayer>(&layer.content);
    if (art == nullptr) return content(layer, box, density);
    // A drawing that is changed, such as a backdrop in a hue of its own, is seldom wanted again as it is: rather than
    // keep it beside its changed copy, it becomes that copy.
    const Order order{art, pixelsFor(box, density), density, halved};
    if (std::optional<Bitmap> made = cache_.take(keyOf(order))) return std::move(*made);
    Bitmap bitmap;
    guarded("drawing", [&] { bitmap = rasterise(*art, order.size, density, halved); });
    return bitmap;
}

const Bitmap& Studio::content(const Layer& layer, Vec2 box, float density, bool halved) {
    const Pixels size = pixelsFor(box, density);
    if (const auto* art = std::get_if<ArtLayer>(&layer.content)) {
        return cache_.get(keyOf({art, size, density, halved}), [&] {
            Bitmap bitmap;
            guarded("drawing", [&] { bitmap = rasterise(*art, size, density, halved); });
            return bitmap;
        });
    }
    if (const auto* shape = std::get_if<BoxLayer>(&layer.content)) {
        return cache_.get(keyOf(*shape, size, density), [&] { return rasterise(*shape, size, density); });
    }
    if (const auto* caption = std::get_if<CaptionLayer>(&layer.content)) {
        return text(caption->text[language_], caption->style, box, density);
    }
    return sprite(*std::get<const LayeredSprite*>(layer.content), box, density);
}

}  // namespace tapmoor
