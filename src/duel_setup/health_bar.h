// A duel's health is kept in the slider that shows it.
#pragma once

#include "platform/widgets.h"

namespace tapmoor {

inline void fillHealthBar(Slider& bar, int health) {
    bar.setMaximum(static_cast<float>(health));
    bar.setValue(bar.maximum());
}

}  // namespace tapmoor
