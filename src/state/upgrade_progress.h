// The upgrade screen's bars, and the labels that say what each next level brings.
#pragma once

#include "model/click_box.h"
#include "model/offline_time.h"

namespace tapmoor {

class UpgradeProgress {
public:
    UpgradeProgress(const clickBox& box, const offlineTime& offline, const References& scene);

    void update();

private:
    const clickBox& box_;
    const offlineTime& offline_;

    Label& howmuchperclick_;
    Slider& greenUpgrade_;
    Slider& yellowUpgrade_;
    Label& howmuchbonus_;
    Slider& greenUpgrade2_;
    Label& textShardUpgrade_;
    Slider& greenShards_;
    Label& offlineInfoText_;
    Slider& greenOffline_;
};

}  // namespace tapmoor
