// The avatars and wallpapers, and what each of them takes.
#pragma once

#include <limits>
#include <span>

#include "model/fighters.h"
#include "model/language.h"

namespace tapmoor {

/// A level to reach or a fighter to own.
struct Requirement {
    int level;
    Fighter fighter;
    /// The notice of a refusal, up to the level or the fighter's name.
    Text notice;
    /// The entry looks unlocked in the very frame of the level-up, not in the next.
    bool early = false;
};

inline constexpr int kAnyLevel = std::numeric_limits<int>::min();

constexpr Requirement fromLevel(int level) {
    return {level,
            Fighter::None,
            {"Require BATTLE PASS LEVEL ", "Wymagany KARNET BITKARSKI POZIOM ", "требовать BATTLE PASS LEVEL "}};
}
constexpr Requirement earlyFromLevel(int level) {
    Requirement requirement = fromLevel(level);
    requirement.early = true;
    return requirement;
}
// Polish tells the genders of the names apart.
constexpr Requirement withHim(Fighter fighter) {
    return {kAnyLevel, fighter, {"Require ", "Wymagany ", "требовать "}};
}
constexpr Requirement withHer(Fighter fighter) {
    return {kAnyLevel, fighter, {"Require ", "Wymagana ", "требовать "}};
}

struct PickerEntry {
    std::string_view handler;
    /// Of its saved flag, from 1.
    std::size_t number;
    Requirement requirement;
    /// Its image in the picker, and that image's sprites. One that is never locked has only the first.
    std::string_view image;
    std::string_view unlocked;
    std::string_view locked;
    /// What the profile shows, if that isn't the unlocked sprite.
    std::string_view picture;
};

// There is no avatar 5. Should a damaged save have several chosen, the last one here shows.
inline constexpr std::array kAvatars{
    PickerEntry{"avatarSelec1", 1, earlyFromLevel(2), "avatarCanvas1", "avatarCanvas1UNLOCKED", "avatarCanvas1LOCKED"},
    PickerEntry{"avatarSelect2", 2, fromLevel(4), "avatarCanvas2", "avatarCanvas2UNLOCKED", "avatarCanvas2LOCKED"},
    PickerEntry{"avatarSelect3", 3, fromLevel(6), "avatarCanvas3", "avatarCanvas3UNLOCKED", "avatarCanvas3LOCKED"},
    PickerEntry{"avatarSelect4", 4, fromLevel(8), "avatarCanvas4", "avatarCanvas4UNLOCKED", "avatarCanvas4LOCKED"},
    PickerEntry{"avatarSelectWistra", 15, withHim(Fighter::Wistra), "avatarWistra", "avatarCanvasWistraUNLOCKED",
                "avatarCanvasWistraLOCKED"},
    PickerEntry{"avatarSelect6", 6, withHer(Fighter::Marvix), "avatarMarvixImage", "avatarCabvasMarvixUNLOCKED",
                "avatarCanvasMarvixLOCKED"},
    PickerEntry{"avatarSelectQuibi", 8, withHer(Fighter::Quibi), "avatarQuibi", "avatarCanvasQuibiUNLOCKED",
                "avatarCanvasQuibiLOCKED"},
    PickerEntry{"avatarSelectDunro", 7, withHim(Fighter::Dunro), "avatarDunro", "avatarCanvasDunroUNLOCKED",
                "avatarCanvasDunroLOCKED"},
    PickerEntry{"avatarSelectHaggor", 9, withHim(Fighter::Haggor), "avatarHaggor", "avatarCanvasHaggorUNLOCKED",
                "avatarCanvasHaggorLOCKED"},
    PickerEntry{"avatarSelectBokra", 10, withHim(Fighter::Bokra), "avatarBokra", "avatarCanvasBokraUNLOCKED",
                "avatarCanvasBokraLOCKED"},
    PickerEntry{"avatarSelectYuva", 11, withHer(Fighter::Yuva), "avatarYuva", "avatarCanvasYuvaUNLOCKED",
                "avatarCanvasYuvaLOCKED"},
    PickerEntry{"avatarSelectRavik", 12, withHim(Fighter::Ravik), "avatarRavik", "avatarCanvasRavikUNLOCKED",
                "avatarCanvasRavikLOCKED"},
    PickerEntry{"avatarSelectJexi", 13, withHer(Fighter::Jexi), "avatarJexi", "avatarCanvasJexiUNLOCKED",
                "avatarCanvasJexiLOCKED"},
    PickerEntry{"avatarSelectKorrin", 14, withHer(Fighter::Korrin), "avatarKorrin", "avatarCanvasKorrinUNLOCKED",
                "avatarCanvasKorrinLOCKED"},
};

inline constexpr std::array kWallpapers{
    PickerEntry{"wallpaperSelect1", 1, fromLevel(kAnyLevel), "wallpaper1", "wallpaper1UNLOCKED", "",
                "wallpaperProfile1"},
    PickerEntry{"wallpaperSelect2", 2, fromLevel(1), "wallpaper2", "wallpaper2UNLOCKED", "", "wallpaperProfile2"},
    PickerEntry{"wallpaperSelect3", 3, fromLevel(3), "wallpaper3", "wallpaper3UNLOCKED", "wallpaper3LOCKED",
                "wallpaperProfile3"},
    PickerEntry{"wallpaperSelect4", 4, earlyFromLevel(5), "wallpaper4", "wallpaper4UNLOCKED", "wallpaper4LOCKED",
                "wallpaperProfile4"},
    PickerEntry{"wallpaperSelect5", 5, earlyFromLevel(7), "wallpaper5", "wallpaper5UNLOCKED", "wallpaper5LOCKED",
                "wallpaperProfile5"},
};

struct PickerLayout {
    std::span<const PickerEntry> entries;
    std::string_view screen;
    std::string_view openHandler;
    std::string_view closeHandler;
    /// The scrolling strip, and where it begins.
    std::string_view strip;
    Vec3 home;
    bool rewindsOnClose;
    std::string_view onProfile;
    std::string_view mark;
};

inline constexpr PickerLayout kAvatarPicker{
    .entries = kAvatars,
    .screen = "CanvasManager.CanvasAvatar",
    .openHandler = "CanvasManager.avatarClicked",
    .closeHandler = "CanvasManager.avatarBack",
    .strip = "toolbarAVATAR",
    .home = {167.1F, 348.7F, 0},
    .rewindsOnClose = false,
    .onProfile = "avatarImage",
    .mark = "avatarMark",
};

inline constexpr PickerLayout kWallpaperPicker{
    .entries = kWallpapers,
    .screen = "CanvasManager.CanvasBackground",
    .openHandler = "CanvasManager.backgroundClicked",
    .closeHandler = "CanvasManager.backBackground",
    .strip = "toolbarBackground",
    .home = {167.1F, 349.6F, 0},
    .rewindsOnClose = true,
    .onProfile = "wallpaperProfile",
    .mark = "wallpaperMark",
};

}  // namespace tapmoor
