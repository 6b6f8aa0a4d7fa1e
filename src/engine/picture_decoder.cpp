/*
 * Decodes PNG files into ARGB textures, either on a single worker thread or within the call to
 * decode(). The constructor settles which: with a worker, files wait in its queue and finished
 * textures in its list until takeDecoded() collects them; without one, they go straight into the
 * decoder's own list. One mutex guards the queue, the results and the flags that the threads
 * share, and the decoding itself runs with it unlocked.
 */
#include "engine/picture_decoder.h"

#include <SDL_image.h>
#include <SDL_thread.h>

#include <array>
#include <cstring>
#include <utility>

#if TAPMOOR_THREADS
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

#include "platform/compat.h"

namespace tapmoor {
namespace {

constexpr std::uint32_t kLargestImageSide = 1024;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// Read from the header, since a small file can claim a size that would take gigabytes to decode.
bool isPngOfModestSize(std::string_view file) {
    // The length is given because the literal holds zero bytes, at the first of which a plain
    // string_view would end. Width and height follow these 16 bytes as big-endian numbers, so a
    // file needs at least 24 bytes.
    constexpr std::string_view kStart{"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16};
    std::array<std::uint32_t, 2> sides{};
    if (!file.starts_with(kStart) || file.size() < kStart.size() + sizeof sides) return false;
    std::memcpy(sides.data(), &file[kStart.size()], sizeof sides);
    return SDL_SwapBE32(sides[0]) <= kLargestImageSide && SDL_SwapBE32(sides[1]) <= kLargestImageSide;
}

std::shared_ptr<const Texture> decodePng(std::string_view file) {
    if (!isPngOfModestSize(file)) return nullptr;
    // The source reads the caller's bytes in place, and SDL_TRUE has the loader close it even when
    // decoding fails.
    SDL_RWops* const source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    const Surface decoded(IMG_LoadTyped_RW(source, SDL_TRUE, "PNG"), SDL_FreeSurface);
    if (!decoded) return nullptr;
    const Surface argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!argb) return nullptr;

    auto texture = std::make_shared<Texture>(Texture{argb->w, argb->h, {}});
    texture->pixels.reserve(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    for (std::ptrdiff_t y = 0; y < argb->h; ++y) {
        // The pitch counts bytes and may include padding: at 48 bytes and a width of 10, rows
        // start 12 pixels apart and 10 are copied.
        const auto* row = static_cast<const std::uint32_t*>(argb->pixels) + y * (argb->pitch / 4);
        texture->pixels.insert(texture->pixels.end(), row, row + argb->w);
    }
    return texture;
}

}  // namespace

#if TAPMOOR_THREADS
class PictureDecoder::Worker {
public:
    Worker() : thread_([this] { run(); }) {}

    ~Worker() {
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void decode(std::uint64_t id, std::string file) {
        {
            const std::lock_guard lock(mutex_);
            files_.emplace_back(id, std::move(file));
        }
        // Wakes all, since the worker and a caller in waitForOne() wait on the same condition, and
        // a single wake-up could reach the wrong one.
        changed_.notify_all();
    }

    void takeDecoded(std::vector<Decoded>& into) {
        const std::lock_guard lock(mutex_);
        compat::ranges::move(decoded_, std::back_inserter(into));
        decoded_.clear();
    }

    void waitForOne(std::chrono::milliseconds atMost) {
        std::unique_lock lock(mutex_);
        // Also ends when nothing is queued or in work, as no picture could then arrive.
        changed_.wait_for(lock, atMost, [this] { return !decoded_.empty() || (files_.empty() && !busy_); });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [this] { return closing_ || !files_.empty(); });
            // Checked before the queue, so closing drops the files still waiting; one already
            // being decoded is finished first.
            if (closing_) break;
            auto [id, file] = std::move(files_.front());
            files_.pop_front();
            // Marks the picture that is in neither list while the lock is open, or waitForOne()
            // would take the worker for idle.
            busy_ = true;
            lock.unlock();
            Decoded picture{id, decodePng(file)};
            lock.lock();
            busy_ = false;
            decoded_.push_back(std::move(picture));
            changed_.notify_all();
        }
        // SDL keeps its error texts per thread, and frees them by itself only for the threads that it made.
        SDL_TLSCleanup();
    }

    /// Guards the members below it.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::uint64_t, std::string>> files_;
    std::vector<Decoded> decoded_;
    bool busy_ = false;
    bool closing_ = false;
    // Comes last, so that what run() uses is made before the thread starts.
    std::thread thread_;
};
#else
/// Never made: without threads every picture is decoded in the frame.
class PictureDecoder::Worker {
public:
    void decode(std::uint64_t /*id*/, std::string /*file*/) {}
    void takeDecoded(std::vector<Decoded>& /*into*/) {}
    void waitForOne(std::chrono::milliseconds /*atMost*/) {}
};
#endif

PictureDecoder::PictureDecoder(Where where) {
    if (TAPMOOR_THREADS && where == Where::OnAThread) worker_ = std::make_unique<Worker>();
}

PictureDecoder::~PictureDecoder() = default;

void PictureDecoder::decode(std::uint64_t id, std::string file) {
    if (worker_) return worker_->decode(id, std::move(file));
    decoded_.push_back({id, decodePng(file)});
}

std::vector<PictureDecoder::Decoded> PictureDecoder::takeDecoded() {
    std::vector<Decoded> decoded = std::exchange(decoded_, {});
    if (worker_) worker_->takeDecoded(decoded);
    return decoded;
}

void PictureDecoder::waitForOne(std::chrono::milliseconds atMost) {
    // Without a worker nothing can arrive during a wait, so this returns at once.
    if (worker_ && decoded_.empty()) worker_->waitForOne(atMost);
}

}  // namespace tapmoor
