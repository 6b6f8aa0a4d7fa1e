/*
 * Reads an animator's states from markup. For each track element, targetOf() finds the node to
 * animate and readTracks() makes one Track for each property that has keys, stretching the state's
 * length to fit. Mistakes are reported through fail() on the element concerned, and the code
 * counts on that call not returning. Targets are looked up at once, so the objects and references
 * named here must already exist.
 */
#include "engine/scene/state_reader.h"

#include <algorithm>

#include "platform/compat.h"

namespace tapmoor {
namespace {

/// In the order of Track::Property.
constexpr std::array<std::string_view, 9> kProperties{"x",        "y",     "scale", "scaleX", "scaleY",
                                                      "rotation", "alpha", "color", "enabled"};

// Tests the node itself first and then goes depth first, so among objects of the same name the
// first in child order wins.
Node* findBeneath(Node& node, std::string_view name) {
    if (node.name() == name) return &node;
    for (Node* child : node.children()) {
        if (Node* found = findBeneath(*child, name)) return found;
    }
    return nullptr;
}

Node& targetOf(const Element& track, Node& owner, const Stage& stage) {
    const std::string_view name = track.text("target");
    if (name.empty()) return owner;
    // A dot marks a reference registered with the stage, not an object's name. The cast relies on
    // the object behind each reference being a Node.
    if (name.find('.') != std::string_view::npos) return static_cast<Node&>(*referenced(track, name, stage).object);
    // The search widens from the owner's subtree to its parent's and on up to the root, so a match
    // close to the owner beats one of the same name further away.
    for (Node* around = &owner; around != nullptr; around = around->parent()) {
        if (Node* found = findBeneath(*around, name)) return *found;
    }
    track.fail("unknown object", name);
}

Key readKey(const Element& track, std::string_view text, Track::Property property) {
    const std::vector<std::string_view> fields = split(text, ':');
    // A key is time:value or time:value:ease, such as "0.5:1:out"; without the third field, the
    // track's own ease applies, or else smooth.
    if (fields.size() != 2 && fields.size() != 3) track.fail("malformed key", text);
    const std::string_view ease = fields.size() == 3 ? fields[2] : track.text("ease", "smooth");
    // The position in this list becomes the enum value, so the order has to match Ease.
    const auto easing =
        static_cast<Ease>(track.indexOf(ease, {"smooth", "linear", "in", "out", "back", "bounce", "step"}));
    // With a delay of 0.2, the key "0.5:1" lands at 0.7. Plain numbers are wrapped in a Color so
    // that all properties share one key type. Enabled takes Step whatever ease is given, as there
    // is nothing between on and off.
    return {
        .time = track.number("delay", 0) + track.parseNumber(fields[0]),
        .value = property == Track::Property::Color ? track.parseColor(fields[1]) : Color(track.parseNumber(fields[1])),
        .ease = property == Track::Property::Enabled ? Ease::Step : easing,
    };
}

void readTracks(const Element& element, Node& target, AnimationState& state) {
    element.text("ease");  // known even when every key has an ease of its own
    for (std::size_t index = 0; index < kProperties.size(); ++index) {
        Track track{&target, static_cast<Track::Property>(index), {}};
        for (const std::string_view key : element.words(kProperties[index])) {
            track.keys.push_back(readKey(element, key, track.property));
        }
        // A property the element doesn't mention gets no track, so the state leaves it alone.
        if (track.keys.empty()) continue;
        // Equal times pass; only a key earlier than the one before it is refused.
        if (!compat::ranges::is_sorted(track.keys, {}, &Key::time))
            element.fail("keys out of order:", kProperties[index]);
        // The keys are known to be in order here, so the last one has the latest time.
        state.length = std::max(state.length, track.keys.back().time);
        state.tracks.push_back(std::move(track));
    }
}

}  // namespace

Scene::Target referenced(const Element& element, std::string_view name, const Stage& stage) {
    const Scene::Target target = stage.findReference(name);
    if (target.object == nullptr) element.fail("unknown reference", name);
    return target;
}

Widget& referencedWidget(const Element& element, std::string_view name, const Stage& stage) {
    // A reference may name an object without a widget, which is a different mistake from an
    // unknown name and gets its own message.
    Widget* widget = referenced(element, name, stage).widget;
    if (widget == nullptr) element.fail("not a widget:", name);
    return *widget;
}

std::vector<AnimationState> readStates(const Element& animator, Node& owner, const Stage& stage) {
    std::vector<AnimationState> states;
    for (const Element& element : animator.children) {
        if (element.tag != "state") element.fail("not a state:", element.tag);
        // Valid only until the next emplace_back(), which may move the states, so it must not be
        // kept beyond this round.
        AnimationState& state = states.emplace_back();
        for (const std::string_view name : element.words("name")) state.names.emplace_back(name);
        if (state.names.empty()) state.names.emplace_back("default");
        state.end = element.choice<AnimationState::End>("end", {"hold", "once", "loop"});
        if (element.has("close")) state.closes = &referencedWidget(element, element.text("close"), stage);
        for (const Element& track : element.children) {
            if (track.tag != "track") track.fail("not a track:", track.tag);
            readTracks(track, targetOf(track, owner, stage), state);
        }
        // Comes after the tracks because their latest key is the fallback: tracks ending at 0.4
        // and 0.7 give 0.7. A given length replaces that, even with a shorter one.
        state.length = element.number("length", state.length);
    }
    // Callers can count on at least one state.
    if (states.empty()) animator.fail("missing element", "state");
    return states;
}

}  // namespace tapmoor
