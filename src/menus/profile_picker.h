// A picker of the profile's pictures: there is one for the avatar and one for the wallpaper.
#pragma once

#include <span>
#include <vector>

#include "model/click_box.h"
#include "platform/handlers.h"

namespace tapmoor {

struct PickerEntry;
struct PickerLayout;

class ProfilePicker {
public:
    static ProfilePicker ofAvatars(clickBox& box, const References& scene, const Handlers& handlers);
    static ProfilePicker ofWallpapers(clickBox& box, const References& scene, const Handlers& handlers);

    /// Shows each entry locked or unlocked, and the chosen one on the profile.
    void update();
    /// For the entries that follow a level-up within its frame.
    void showEarlyUnlocks();

private:
    struct Tile {
        const PickerEntry& entry;
        int& chosen;
        Image& image;
        const Sprite& unlocked;
        const Sprite& locked;
        const Sprite& picture;
    };

    ProfilePicker(const PickerLayout& layout, std::span<int> flags, const clickBox& box, const References& scene,
                  const Handlers& handlers);

    bool earned(const PickerEntry& entry) const;
    void showLock(const Tile& tile) const;
    void choose(const Tile& tile);
    void refuse(const PickerEntry& entry);

    const clickBox& box_;
    std::span<int> flags_;
    std::vector<Tile> tiles_;
    Panel& screen_;
    Image& onProfile_;
    /// The frame around the chosen entry.
    Image& mark_;
    Label& notifyText_;
    Animator& notifyAnimator_;
};

}  // namespace tapmoor
