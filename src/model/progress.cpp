/*
 * Hands out a one-off case and moves the task slider, each behind checks that make an unmet or
 * repeated claim do nothing.
 */
#include "model/progress.h"

#include "model/counter.h"

namespace tapmoor {
namespace {

constexpr int kLastPassLevel = 10;

}  // namespace

void grantFreeChromaticCase(Experience& experience, Wallet& wallet) {
    // Level 10 itself isn't enough; 11 is the first that passes.
    if (experience.level <= kLastPassLevel || experience.checkChromaticGet != 0) return;
    addTo(wallet.caseChromatic, 1);
    experience.checkChromaticGet = 1;
}

void advanceTask(const Task& task, TaskKind deed, Slider& taskSlider) {
    if (deed != TaskKind::None && task.reward == deed) taskSlider.setValue(taskSlider.value() + 1);
}

}  // namespace tapmoor
