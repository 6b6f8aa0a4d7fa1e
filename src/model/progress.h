// How far the player has come: the level, the task in hand and the statistics.
#pragma once

#include "model/economy.h"
#include "model/enum_array.h"
#include "platform/widgets.h"

namespace tapmoor {

/// What it takes to leave level 1; it grows with the square of the level.
inline constexpr double kFirstLevelExperience = 100;

struct Experience {
    int level = 0;
    float expInt = 0;
    /// The two legendary cases of level 9 have been given.
    int checkLVL9 = 0;
    /// The free chromatic case has been given.
    int checkChromaticGet = 0;
    int vipPass = 0;
};

/// Gives the one free chromatic case, once the player is past level 10.
void grantFreeChromaticCase(Experience& experience, Wallet& wallet);

enum class TaskKind { None, Taps, MiddleBoss, ExtremeBoss, Adverts, LegendaryCase, First = Taps, Last = LegendaryCase };

inline constexpr EnumArray<TaskKind, float> kTaskTargets{1000, 3, 1, 3, 1};

/// The progress itself is the value of `taskSlider`.
struct Task {
    /// The number of the task's kind.
    int randomTask = 0;
    /// The candidate for the next change of task.
    int randomTask2 = 0;
    /// A change of task is wanted.
    bool checkRandomTask = false;
    /// The kind that counts progress now. It follows `randomTask` within a frame or two.
    TaskKind reward = TaskKind::None;
};

/// Counts a deed of that kind, if it is what the task asks for.
void advanceTask(const Task& task, TaskKind deed, Slider& taskSlider);

struct Statistics {
    /// Taps made while the gate was open: the score on board B.
    int allClicks = 0;
    int timeSpentHours = 0;
    int timeSpentMinutes = 0;
    float timeSpentSeconds = 0;
};

/// The badges of bosses and upgrades need no flag: they follow from the wins and the levels.
struct BadgeRecord {
    int badgesAmount = 0;
    int reach10k = 0;
    int reach50k = 0;
    int reach1mln = 0;
    int reach2Skirmers = 0;
    int reach4Skirmers = 0;
    int reach7Skirmers = 0;
};

}  // namespace tapmoor
