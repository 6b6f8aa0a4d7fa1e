// What game code knows of the scene's assets: handles to pass to widgets. The engine holds their content.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tapmoor {

struct Asset {
    virtual ~Asset() = default;
    /// The reference name, such as "clickBox.shopENG".
    std::string name;
};

struct Sprite : Asset {};
struct Font : Asset {};
struct AudioClip : Asset {};
struct VideoClip : Asset {};

/// A picture that came from outside the scene, such as a downloaded flag.
struct Texture {
    int width = 0;
    int height = 0;
    /// Row by row, 0xAARRGGBB with straight alpha.
    std::vector<std::uint32_t> pixels;
};

}  // namespace tapmoor
