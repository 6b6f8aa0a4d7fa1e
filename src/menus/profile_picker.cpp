/*
 * Runs a picker of profile pictures from a table of entries, the same code serving avatars and
 * wallpapers. The constructor turns each entry into a tile bound to its saved flag, image and
 * sprites. A press goes to choose, which either moves the flag or hands over to refuse, and update
 * draws the locks, the picture and the mark from those flags.
 */
#include "menus/profile_picker.h"

#include "menus/profile_catalogue.h"
#include "platform/compat.h"

namespace tapmoor {

ProfilePicker ProfilePicker::ofAvatars(clickBox& box, const References& scene, const Handlers& handlers) {
    return {kAvatarPicker, box.cosmetics.avatarA, box, scene, handlers};
}

ProfilePicker ProfilePicker::ofWallpapers(clickBox& box, const References& scene, const Handlers& handlers) {
    return {kWallpaperPicker, box.cosmetics.wallpaperA, box, scene, handlers};
}

// Handlers capture this and keep references to the layout and its entries. The layout must
// therefore outlive them, and the picker must not be copied or moved once built; the two factories
// construct it directly in the caller's object.
ProfilePicker::ProfilePicker(const PickerLayout& layout, std::span<int> flags, const clickBox& box,
                             const References& scene, const Handlers& handlers)
    : box_(box),
      flags_(flags),
      screen_(scene.panel(layout.screen)),
      onProfile_(scene.image(layout.onProfile)),
      mark_(scene.image(layout.mark)),
      notifyText_(scene.label("notifyText")),
      notifyAnimator_(scene.animator("notifyAnimator")) {
    for (const PickerEntry& entry : layout.entries) {
        // Flags are found by number, not by place in the table: number 15 uses index 14, so the
        // span must reach that far.
        const Sprite& unlocked = scene.sprite(entry.unlocked);
        tiles_.push_back({entry, flags[entry.number - 1], scene.image(entry.image), unlocked,
                          entry.locked.empty() ? unlocked : scene.sprite(entry.locked),
                          entry.picture.empty() ? unlocked : scene.sprite(entry.picture)});
    }
    // A separate loop, because push_back may move the tiles and leave earlier captured references
    // dangling. Nothing may be added to tiles_ after this.
    for (const Tile& tile : tiles_) handlers.add(tile.entry.handler, [this, &tile] { choose(tile); });

    SceneObject& strip = scene.object(layout.strip);
    handlers.add(layout.openHandler, [this, &layout, &strip] {
        strip.setPosition(layout.home);
        screen_.show();
    });
    handlers.add(layout.closeHandler, [this, &layout, &strip] {
        if (layout.rewindsOnClose) strip.setPosition(layout.home);
        screen_.hide();
    });
}

void ProfilePicker::update() {
    for (const Tile& tile : tiles_) {
        if (!tile.entry.requirement.early) showLock(tile);
        // With no flag at 1, the picture and the mark stay as they were.
        if (tile.chosen != 1) continue;
        onProfile_.setSprite(tile.picture);
        mark_.object().setAnchoredPosition(tile.image.object().anchoredPosition());
        mark_.show();
    }
}

void ProfilePicker::showEarlyUnlocks() {
    for (const Tile& tile : tiles_) {
        if (tile.entry.requirement.early) showLock(tile);
    }
}

void ProfilePicker::showLock(const Tile& tile) const {
    tile.image.setSprite(earned(tile.entry) ? tile.unlocked : tile.locked);
}

bool ProfilePicker::earned(const PickerEntry& entry) const {
    const Requirement& needs = entry.requirement;
    // A fighter entry ignores the level. For the rest, kAnyLevel is the smallest int, so every
    // level meets it.
    return needs.fighter == Fighter::None ? box_.experience.level >= needs.level : box_.roster.owns(needs.fighter);
}

void ProfilePicker::choose(const Tile& tile) {
    if (!earned(tile.entry)) {
        refuse(tile.entry);
        return;
    }
    // Clear first, then set: tile.chosen is one of these flags, and the reverse order would wipe
    // the new choice.
    compat::ranges::fill(flags_, 0);
    tile.chosen = 1;
    onProfile_.setSprite(tile.picture);
    screen_.hide();
}

void ProfilePicker::refuse(const PickerEntry& entry) {
    const Requirement& needs = entry.requirement;
    // A damaged flag is neither owned nor missing.
    if (needs.fighter != Fighter::None && box_.roster.owned[needs.fighter] != 0) return;

    if (const std::string_view notice = needs.notice.in(box_.language); !notice.empty()) {
        if (needs.fighter == Fighter::None) {
            notifyText_.print(notice, needs.level);
        } else {
            notifyText_.print(notice, kFighters[needs.fighter].name);
        }
    }
    notifyAnimator_.replay("notifyUp");
}

}  // namespace tapmoor
