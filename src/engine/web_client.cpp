#include "engine/web_client.h"

#include <SDL_image.h>

#include <array>
#include <cstring>

#include "platform/log.h"

namespace tapmoor {
namespace {

constexpr std::uint32_t kLargestImageSide = 1024;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// Read from the header, since a small file can claim a size that would take gigabytes to decode.
bool isPngOfModestSize(std::string_view file) {
    constexpr std::string_view kStart{"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16};
    std::array<std::uint32_t, 2> sides{};
    if (!file.starts_with(kStart) || file.size() < kStart.size() + sizeof sides) return false;
    std::memcpy(sides.data(), &file[kStart.size()], sizeof sides);
    return SDL_SwapBE32(sides[0]) <= kLargestImageSide && SDL_SwapBE32(sides[1]) <= kLargestImageSide;
}

std::shared_ptr<const Texture> decodePng(std::string_view file) {
    if (!isPngOfModestSize(file)) return nullptr;
    SDL_RWops* const source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    const Surface decoded(IMG_LoadTyped_RW(source, SDL_TRUE, "PNG"), SDL_FreeSurface);
    if (!decoded) return nullptr;
    const Surface argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!argb) return nullptr;

    auto texture = std::make_shared<Texture>(Texture{argb->w, argb->h, {}});
    for (std::ptrdiff_t y = 0; y < argb->h; ++y) {
        const auto* row = static_cast<const std::uint32_t*>(argb->pixels) + y * (argb->pitch / 4);
        texture->pixels.insert(texture->pixels.end(), row, row + argb->w);
    }
    return texture;
}

}  // namespace

void WebClient::get(const std::string& url, ReplyHandler done) {
    send(url, std::nullopt, std::move(done));
}

void WebClient::getImage(const std::string& url, ReplyHandler done) {
    get(url, [done = std::move(done)](WebReply reply) {
        if (reply.ok()) reply.texture = decodePng(reply.body);
        if (reply.ok() && !reply.texture) reply.error = "the reply is no picture, or too large a one";
        if (done) done(reply);
    });
}

void WebClient::putJson(const std::string& url, std::string json, ReplyHandler done) {
    send(url, std::move(json), std::move(done));
}

void WebClient::send(const std::string& url, std::optional<std::string> json, ReplyHandler done) {
    if (!transfers_) transfers_.emplace(timeout_);
    const std::uint64_t id = ++requestsSent_;
    waiting_.emplace(id, std::move(done));
    transfers_->start({id, url, std::move(json)});
}

void WebClient::poll() {
    if (waiting_.empty()) return;
    for (const Transfers::Result& result : transfers_->takeResults()) {
        const ReplyHandler done = std::move(waiting_.extract(result.id).mapped());
        if (done) guarded("a web reply", [&] { done(result.reply); });
    }
}

void WebClient::wait(std::chrono::milliseconds atMost) {
    if (!waiting_.empty()) transfers_->waitForResult(atMost);
}

}  // namespace tapmoor
