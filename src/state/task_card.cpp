/*
 * Runs one task at a time: it shows the goal, pays gems once the slider is full and draws the next
 * kind. randomTask holds the number of the wanted kind and reward the kind now on the card, so a
 * new kind reaches the card only when update() copies it across. Progress itself is kept in the
 * slider, which Tap moves on through advanceTask().
 */
#include "state/task_card.h"

#include "model/counter.h"

namespace tapmoor {
namespace {

struct TaskInfo {
    Text name;
    int gems;
};

// Matched to TaskKind by position. update() keeps TaskKind::None away from show() and complete(),
// which both index this table.
constexpr EnumArray<TaskKind, TaskInfo> kTasks{
    TaskInfo{{"Clicks", "Klikniecia", "щелчки"}, 3},
    TaskInfo{{"Beat Medium Boss", "Pokonaj Medium Bossa", "бить среднего босса"}, 4},
    TaskInfo{{"Beat Extreme Boss", "Pokonaj Ekstremalnego Bossa", "бить экстремального босса"}, 10},
    TaskInfo{{"Watch ADs", "Obejrzyj Reklamy", "смотреть рекламу"}, 5},
    TaskInfo{{"Open Legendary Box", "Otworz Legendary Box", "открыторекламу Legendary Box"}, 5},
};

}  // namespace

TaskCard::TaskCard(clickBox& box, Random& random, const References& scene)
    : box_(box),
      task_(box.task),
      random_(random),
      taskSlider_(scene.slider("taskSlider")),
      textTask_(scene.label("textTask")),
      textScoreTask_(scene.label("textScoreTask")),
      rewardText_(scene.label("rewardText")),
      zadanieNotify_(scene.image("zadanieNotify")),
      celebration_(scene.animator("taskDone")) {}

// Equal numbers mean that no other kind is waiting, so the first request for a change makes a
// draw.
void TaskCard::start() {
    task_.randomTask2 = task_.randomTask;
}

void TaskCard::update() {
    if (task_.checkRandomTask) changeTask();
    zadanieNotify_.setEnabled(taskSlider_.value() == 0);

    // The taps task and the case task take the card at once, the others at the end of the frame.
    const auto wanted = numbered<TaskKind>(task_.randomTask);
    if (wanted == TaskKind::Taps || wanted == TaskKind::LegendaryCase) task_.reward = *wanted;

    if (const TaskKind kind = task_.reward; kind != TaskKind::None) {
        show(kind);
        // Has to follow show(), which sets the maximum for this kind; before it, the slider could
        // still have the previous task's target.
        if (taskSlider_.value() == taskSlider_.maximum()) complete(kind);
    }

    const auto next = numbered<TaskKind>(task_.randomTask);
    if (next && next != TaskKind::Taps && next != TaskKind::LegendaryCase) task_.reward = *next;
}

int TaskCard::drawKind() {
    return random_.integer(static_cast<int>(TaskKind::First), static_cast<int>(TaskKind::Last) + 1);
}

void TaskCard::changeTask() {
    if (task_.randomTask2 == task_.randomTask) task_.randomTask2 = drawKind();
    // checkRandomTask stays set here, and that is what makes the next frame try again.
    if (task_.randomTask2 == task_.randomTask) return;
    task_.randomTask = task_.randomTask2;
    task_.checkRandomTask = false;
}

void TaskCard::show(TaskKind kind) {
    taskSlider_.setMaximum(kTaskTargets[kind]);
    showText(textTask_, kTasks[kind].name, box_.language);
    textScoreTask_.print(plain(taskSlider_.value()), "/", plain(taskSlider_.maximum()));
    rewardText_.print(kTasks[kind].gems);
}

void TaskCard::complete(TaskKind kind) {
    task_.reward = TaskKind::None;
    addTo(box_.wallet.gems, kTasks[kind].gems);
    // Unlike changeTask(), this accepts a repeat, so the same kind can come twice in a row.
    task_.randomTask = drawKind();
    taskSlider_.setValue(0);
    celebration_.replay("done");
}

}  // namespace tapmoor
