// The format of the save: every key, what a first run reads for it, and the live value that it holds.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "album/album_record.h"
#include "model/canvas_manager.h"
#include "model/click_box.h"
#include "model/offline_time.h"
#include "online/localization.h"

namespace tapmoor {

/// Keys that the game no longer uses. Whatever a save holds for them is written back as it was.
struct RetiredValues {
    std::string rankingInput;
    int chanceDrop = 0;
};

struct SavedRecords {
    clickBox& box;
    CanvasManager& manager;
    offlineTime& offline;
    AlbumRecord& album;
    Localization& localization;
};

struct SliderMaximum {
    Slider* slider;
};

struct SavedKey {
    std::string_view name;
    /// This decides the stored type: an int; a float for a float, a double or a slider; a string for the others.
    std::variant<int*, float*, double*, Slider*, SliderMaximum, std::string*, TextInput*, Label*> live;
    /// What a number reads as while its key is absent. A text reads as empty.
    double firstRun = 0;
    /// A price. It, and every double, is an amount: one that isn't finite reads as `firstRun`, since nothing the player
    /// does could ever change it.
    bool price = false;
};

inline constexpr std::string_view kPerClickKey = "perclick";

std::vector<SavedKey> keyTable(const SavedRecords& records, RetiredValues& retired, const References& scene);

}  // namespace tapmoor
