// The time played and the tap total, as the settings show them.
#pragma once

#include "model/progress.h"
#include "platform/references.h"

namespace tapmoor {

class PlayStatistics {
public:
    PlayStatistics(Statistics& statistics, const References& scene);

    void update(float dt);

private:
    void countTime(float dt);
    void showTime();

    Statistics& statistics_;
    Label& timeSpentText_;
    Label& allClicksSettings_;
};

}  // namespace tapmoor
