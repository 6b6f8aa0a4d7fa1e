/*
 * Keeps the node tree and carries each tick down it, telling motions when they enter or leave
 * view.
 */
#include "engine/scene/node.h"

namespace tapmoor {

Node::Node(Kind nodeKind, std::string name, Node* parent) : SceneObject(std::move(name), nullptr), kind(nodeKind) {
    moveUnder(parent);
}

void Node::moveUnder(Node* parent) {
    if (Node* old = this->parent()) {
        // Motions here and beneath must hear that they left view; otherwise they could run on
        // under the new parent without a fresh cameIntoView.
        tick(0, false);
        std::erase(old->children_, this);
    }
    setParentObject(parent);
    if (parent != nullptr) parent->children_.push_back(this);
}

void Node::bringToFront() {
    if (parent() == nullptr) return;
    std::erase(parent()->children_, this);
    parent()->children_.push_back(this);
}

void Node::tick(float dt, bool parentInView) {
    const bool isInView = parentInView && shown();
    // A branch that stays hidden costs no walk; one just hidden is walked once more.
    if (!isInView && !wasInView_) return;
    for (Motion* motion : motions) {
        if (!isInView) {
            motion->wentOutOfView();
            continue;
        }
        if (!wasInView_) motion->cameIntoView();
        motion->tickInView(dt);
    }
    wasInView_ = isInView;
    for (Node* child : children_) child->tick(dt, isInView);
}

}  // namespace tapmoor
