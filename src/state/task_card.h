// The task card: one goal at a time, paid in gems.
#pragma once

#include "model/click_box.h"
#include "platform/random.h"

namespace tapmoor {

class TaskCard {
public:
    TaskCard(clickBox& box, Random& random, const References& scene);

    void start();
    void update();

private:
    int drawKind();
    /// Tries for a kind other than the present one; if the draw repeats it, the next frame tries again.
    void changeTask();
    void show(TaskKind kind);
    void complete(TaskKind kind);

    clickBox& box_;
    Task& task_;
    Random& random_;

    Slider& taskSlider_;
    Label& textTask_;
    Label& textScoreTask_;
    Label& rewardText_;
    Image& zadanieNotify_;
    Animator& celebration_;
};

}  // namespace tapmoor
