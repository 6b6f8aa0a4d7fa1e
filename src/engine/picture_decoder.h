// Turns the PNG files of web replies into textures away from the frame, on a thread of its own. A build for a
// platform without threads decodes within the frame instead.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define TAPMOOR_THREADS 0
#else
#define TAPMOOR_THREADS 1
#endif

namespace tapmoor {

class PictureDecoder {
public:
    enum class Where { OnAThread, InTheFrame };
    static constexpr Where kWhereItCan = TAPMOOR_THREADS ? Where::OnAThread : Where::InTheFrame;

    struct Decoded {
        std::uint64_t id = 0;
        /// Null for a file that is no PNG, or too large a one.
        std::shared_ptr<const Texture> texture;
    };

    /// In the frame wherever the build has no threads.
    explicit PictureDecoder(Where where = kWhereItCan);
    /// Drops what is not yet decoded.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    void decode(std::uint64_t id, std::string file);
    /// The pictures decoded since the last call, in the order in which they were given.
    std::vector<Decoded> takeDecoded();
    /// Blocks until takeDecoded() has a picture to give, at most that long.
    void waitForOne(std::chrono::milliseconds atMost);

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
    std::vector<Decoded> decoded_;
};

}  // namespace tapmoor
