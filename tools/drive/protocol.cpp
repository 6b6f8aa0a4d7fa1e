/*
 * Turns one line of JSON into a call on the player, and the outcome into one line of JSON.
 * `answer` parses the request, finds its "op" in the table that `ops` builds, runs that entry and
 * adds "ok" to what it gives. An op reads its own fields from the request: an absent optional
 * field falls back to a default, an absent required one throws, and the exception becomes the
 * error reply. Nothing is remembered here between requests, as all lasting state is in the player.
 */
#include "drive/protocol.h"

#include <nlohmann/json.hpp>

namespace tapmoor {
namespace {

using Json = nlohmann::json;
using Player = HeadlessPlayer;

/// The protocol counts from the top left corner, the engine from the centre.
const Vec2 kCentre = kCanvasSize / 2.0F;
constexpr int kWidestShot = 4320;
/// Keeps the wall clock, and dice that are turned into integers, within what their types hold.
constexpr double kLongestJump = 1e11;
constexpr float kLargestRoll = 1e9F;

std::string text(const Json& request, const char* name) {
    return request.at(name).get<std::string>();
}

template <class Number>
Number within(Number value, Number low, Number high, std::string_view name) {
    // Written as a negated "inside" test because NaN fails both comparisons and so is refused too.
    // Both ends of the range are allowed.
    if (!(value >= low && value <= high)) throw std::runtime_error(std::string(name) + " is out of range");
    return value;
}

Json prefs(Player& player, const Json& request) {
    // The store is written first and read back afterwards, so the answer shows the new values, and
    // a request with nothing but its "op" is a plain read.
    PreferenceFile& store = player.prefs();
    using Ints = std::map<std::string, int>;
    using Floats = std::map<std::string, float>;
    using Strings = std::map<std::string, std::string>;
    for (const auto& [key, value] : request.value("int", Ints{})) store.setInt(key, value);
    for (const auto& [key, value] : request.value("float", Floats{})) store.setFloat(key, value);
    for (const auto& [key, value] : request.value("string", Strings{})) store.setString(key, value);
    // "op" itself counts as one field, so more than one means that something besides it was sent.
    if (request.size() > 1) store.flush();

    // A value's variant index picks its name by place, so this order has to follow the
    // alternatives of the store's variant.
    constexpr std::array kMapOfType{"int", "float", "string"};
    Json all;
    // Makes all three maps appear in the answer, as {} where the store has no value of that type.
    for (const char* map : kMapOfType) all[map] = Json::object();
    for (const auto& [key, value] : store.values()) {
        all[kMapOfType.at(value.index())][key] = std::visit([](const auto& stored) { return Json(stored); }, value);
    }
    return all;
}

void frames(Player& player, const Json& request) {
    player.runtime();  // an error for a stopped game, even with no frames to run
    player.frames(request.value("count", 1), within(request.value("dt", Player::kFrameSeconds), 0.0F, 1e6F, "dt"));
}

void rolls(Player& player, const Json& request) {
    // `then` goes through the same check as the values, since either may end up cast to an int,
    // and a float beyond the range of int has no defined result there.
    const auto roll = [](const Json& value) {
        return within(value.get<float>(), -kLargestRoll, kLargestRoll, "a roll");
    };
    std::deque<float> values;
    for (const Json& value : request.value("values", Json::array())) values.push_back(roll(value));
    // An absent "then" and a null one mean the same: with values [3, 5] the draws are 3, 5 and
    // then random again.
    const Json then = request.value("then", Json());
    player.rolls(request.at("min"), request.at("max"), values,
                 then.is_null() ? std::nullopt : std::optional(roll(then)));
}

Json buttons(Player& player, const Json& /*request*/) {
    Json list = Json::array();
    for (const auto& [handlers, reach] : player.buttons()) {
        // Only positions are shifted to the corner; sizes are the same in both systems. Neither
        // axis is flipped, so a point at the engine's origin comes out as `kCentre`.
        const Vec2 corner = reach.bounds.min + kCentre;
        const Vec2 point = reach.point + kCentre;
        const Vec2 area = reach.area.min + kCentre;
        list.push_back({{"handlers", handlers},
                        {"x", corner.x},
                        {"y", corner.y},
                        {"w", reach.bounds.size().x},
                        {"h", reach.bounds.size().y},
                        {"area", {area.x, area.y, reach.area.size().x, reach.area.size().y}},
                        {"touch", {point.x, point.y}}});
    }
    return {{"buttons", list}};
}

void touch(Player& player, const Json& request) {
    std::vector<Vec2> path;
    for (const Json& point : request.at("path"))
        path.push_back(Vec2(point.at(0).get<float>(), point.at(1).get<float>()) - kCentre);
    // The whole path is converted before the player sees it, so a malformed point throws before
    // the finger goes down.
    player.touch(path);
}

void hold(Player& player, const Json& request) {
    // "at" wins if the request has a handler as well.
    if (request.contains("at")) {
        const Json& point = request.at("at");
        player.hold(Vec2(point.at(0).get<float>(), point.at(1).get<float>()) - kCentre);
    } else {
        player.hold(text(request, "handler"));
    }
}

void press(Player& player, const Json& request) {
    // "ref" wins over "handler", and "times" counts for handlers only.
    if (request.contains("ref")) {
        player.pressButton(text(request, "ref"));
    } else {
        player.press(text(request, "handler"), request.value("times", 1));
    }
}

void describeWidgets(const Scene::Target& target, Json& found) {
    const SceneObject& object = *target.object;
    if (const auto* label = object.find<Label>()) {
        found.update({{"text", label->text()}, {"font", shortName(label->font()->name)}, {"size", label->fontSize()}});
    }
    // This comes after the label because it replaces the same field: for an object with both,
    // "text" is what the input holds.
    if (const auto* input = object.find<TextInput>()) found["text"] = input->text();
    if (const auto* image = object.find<Image>()) {
        found["sprite"] = image->sprite() == nullptr ? "" : shortName(image->sprite()->name);
    }
    if (const auto* slider = object.find<Slider>())
        found.update({{"value", slider->value()}, {"max", slider->maximum()}});
    // Shares the field "value" with the slider and replaces it if the object has both, while "max"
    // stays the slider's.
    if (const auto* source = object.find<AudioSource>()) found["value"] = source->volume();
    if (const auto* control = object.find<Control>()) found["interactable"] = control->responds();
    if (const auto* particles = object.find<ParticleSystem>()) found["emitting"] = particles->emitting();
    // An animator that the reference names itself goes before the one that a search of its object
    // gives.
    const auto* animator = dynamic_cast<const Animator*>(target.widget);
    if (animator == nullptr) animator = object.find<Animator>();
    if (animator != nullptr) found["state"] = animator->state();
}

Json get(Player& player, const Json& request) {
    Scene::Target target;
    if (request.contains("ref")) {
        target = player.reference(text(request, "ref"));
    } else {
        Node& node = player.object(text(request, "object"));
        // If `face` is null, the object's own switch is reported as "enabled".
        target = {&node, node.face};
    }
    // Particles and animators are switched through their object.
    const bool ownSwitch = target.widget != nullptr && dynamic_cast<const ParticleSystem*>(target.widget) == nullptr &&
                           dynamic_cast<const Animator*>(target.widget) == nullptr;
    // These coordinates go out just as position() gives them, without the shift to the corner that
    // `buttons` makes.
    const Vec3 position = target.object->position();
    Json found{{"enabled", ownSwitch ? target.widget->enabled() : target.object->active()},
               {"active", target.object->active()},
               {"visible", Player::visible(target)},
               {"x", position.x},
               {"y", position.y}};
    describeWidgets(target, found);
    return found;
}

void advert(Player& player, const Json& request) {
    // The place in this list is cast to the enum, so the order must be that of AdvertResult:
    // "skipped" is found at place 1 and becomes the result numbered 1.
    constexpr std::array<std::string_view, 3> kResults{"finished", "skipped", "failed"};
    const auto* result = std::ranges::find(kResults, text(request, "result"));
    if (result == kResults.end()) throw std::runtime_error("the result must be finished, skipped or failed");
    player.endAdvert(static_cast<AdvertResult>(result - kResults.begin()));
}

Json events(Player& player, const Json& /*request*/) {
    // Taking empties the player's notes, so an event is reported once, to the first request that
    // asks.
    const Player::Events taken = player.takeEvents();
    return {{"sounds", taken.sounds}, {"links", taken.links}, {"adverts", taken.adverts}, {"errors", taken.errors}};
}

Json cramped(Player& player, const Json& /*request*/) {
    Json list = Json::array();
    // Sizes are rounded to whole numbers, so 17.6 is reported as 18.
    for (const auto& [content, size] : player.crampedTexts())
        list.push_back({{"text", content}, {"size", std::lround(size)}});
    return {{"texts", list}};
}

using Op = std::function<Json(Player&, const Json&)>;

/// An op with nothing to answer but "ok".
Op act(void (*action)(Player&, const Json&)) {
    return [action](Player& player, const Json& request) {
        action(player, request);
        return Json::object();
    };
}

const std::map<std::string, Op>& ops() {
    // Built at the first call and shared by later ones. A new op needs an entry here, wrapped in
    // `act` if it returns nothing.
    static const std::map<std::string, Op> table{
        {"prefs", prefs},
        {"start", act([](Player& player, const Json&) { player.start(); })},
        {"stop", act([](Player& player, const Json&) { player.stop(); })},
        {"frames", act(frames)},
        {"clock", act([](Player& player, const Json& request) {
             // Negative seconds are passed on too, down to the same limit.
             player.moveClock(within(request.at("seconds").get<double>(), -kLongestJump, kLongestJump, "seconds"));
         })},
        {"rolls", act(rolls)},
        {"press", act(press)},
        {"call", act([](Player& player, const Json& request) { player.call(text(request, "handler")); })},
        {"buttons", buttons},
        {"touch", act(touch)},
        {"back",
         [](Player& player, const Json&) {
             // Indexed by the enum's number, so the order must be that of Touches::Back.
             constexpr std::array<const char*, 3> kDone{"pressed", "nothing", "leaves"};
             return Json{{"back", kDone.at(static_cast<std::size_t>(player.back()))}};
         }},
        {"hold", act(hold)},
        {"lift", act([](Player& player, const Json&) { player.lift(); })},
        {"drag",
         act([](Player& player, const Json& request) { player.drag(text(request, "from"), text(request, "to")); })},
        {"type",
         act([](Player& player, const Json& request) { player.type(text(request, "ref"), text(request, "text")); })},
        {"get", get},
        {"advert", act(advert)},
        {"settle", act([](Player& player, const Json&) { player.settle(); })},
        {"events", events},
        {"shot", act([](Player& player, const Json& request) {
             player.shot(text(request, "file"), within(request.value("width", 540), 1, kWidestShot, "width"));
         })},
        {"cramped", cramped},
    };
    return table;
}

}  // namespace

std::string answer(HeadlessPlayer& player, std::string_view request) {
    Json reply;
    try {
        const Json parsed = Json::parse(request);
        const auto op = ops().find(text(parsed, "op"));
        // dump() puts the name in quotes and escapes it, so even an empty op shows in the message.
        if (op == ops().end()) throw std::runtime_error("unknown op " + parsed.at("op").dump());
        reply = op->second(player, parsed);
        // Indexing by name needs an object, so an op must not answer with a bare list; that is why
        // lists are wrapped under a name.
        reply["ok"] = true;
    } catch (const std::exception& failure) {
        reply = {{"ok", false}, {"error", failure.what()}};
    }
    // An indent of -1 keeps the reply on one line, as the protocol needs. Text that isn't valid
    // UTF-8 would make dump() throw, and this call is outside the try; `replace` puts a substitute
    // character there instead.
    return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tapmoor
