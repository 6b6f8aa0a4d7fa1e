// Turns an animator element into animation states.
#pragma once

#include "engine/scene/markup.h"
#include "engine/scene/stage.h"

namespace tapmoor {

/// Every object must exist by now, since tracks may aim at any of them.
std::vector<AnimationState> readStates(const Element& animator, Node& owner, const Stage& stage);

/// What a reference name in an element points at; an unknown one throws SceneError.
Scene::Target referenced(const Element& element, std::string_view name, const Stage& stage);
/// The same, where it has to be a widget.
Widget& referencedWidget(const Element& element, std::string_view name, const Stage& stage);

}  // namespace tapmoor
