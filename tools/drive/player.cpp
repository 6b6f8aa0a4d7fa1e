/*
 * Drives a whole game without a window: it owns the clock, the random rolls, the save and the
 * record of events, and lends them to a Runtime that lives from start() to stop(). Input becomes
 * touches at points where a finger can really reach, and time passes only when frames() or
 * moveClock() is called. The game may ask to be restarted, which replaces the Runtime, so
 * references into its stage must not be kept across calls that press, touch or run frames. The
 * save and the clock belong to the player and outlast each Runtime.
 */
#include "drive/player.h"

#include <fmt/core.h>

namespace tapmoor {
namespace {

constexpr Touches::FingerId kFinger = 0;
// In canvas units, after scaling.
constexpr float kSmallestReadableText = 42;
constexpr auto kLongestSettling = std::chrono::seconds(5);

[[noreturn]] void refuse(std::string_view why, std::string_view name) {
    throw std::runtime_error(fmt::format("{} \"{}\"", why, name));
}

}  // namespace

// Without a dot, find() gives npos, and npos + 1 wraps to 0, so the whole name comes back.
// "clickBox.boxClicked" gives "boxClicked", and only the first dot counts.
std::string_view shortName(std::string_view reference) {
    return reference.substr(reference.find('.') + 1);
}

HeadlessPlayer::HeadlessPlayer(Options options)
    : options_(std::move(options)), random_(options_.seed), preferences_(options_.data) {
    outside_.speakers = options_.speakers;
    // The listener holds `this`, so the destructor has to take it back.
    setErrorListener([this](std::string_view error) { outside_.events.errors.emplace_back(error); });
}

// Stops the game before removing the listener, so errors logged while it suspends are still
// gathered.
HeadlessPlayer::~HeadlessPlayer() {
    if (running()) stop();
    setErrorListener({});
}

void HeadlessPlayer::rolls(float min, float max, std::deque<float> values, std::optional<float> then) {
    random_.load(min, max, std::move(values), then);
}

void HeadlessPlayer::moveClock(double seconds) {
    // Rounded to the nearest tick. Cutting off the fraction would make the clock fall behind a
    // little with each frame.
    outside_.time += std::chrono::round<Instant::duration>(std::chrono::duration<double>(seconds));
}

void HeadlessPlayer::start() {
    if (running()) throw std::runtime_error("the game is running already");
    // Left empty when sounds are not to be noted.
    std::function<void(std::string_view)> heard;
    if (options_.noteSounds) {
        heard = [this](std::string_view name) { outside_.events.sounds.emplace_back(shortName(name)); };
    }
    const auto shown = [this](std::string_view placement) { outside_.events.adverts.emplace_back(placement); };
    runtime_.emplace(Host{options_.assets, options_.game, options_.settings, random_, outside_, preferences_, outside_,
                          Speakers{outside_, heard}, shown});
    runtime_->start();
}

// The game is suspended before it is destroyed, as it would be when a real player leaves. The held
// finger is forgotten, because the next Runtime never felt it go down.
void HeadlessPlayer::stop() {
    runtime().suspend();
    runtime_.reset();
    held_.reset();
}

void HeadlessPlayer::restartIfAsked() {
    if (!runtime().wantsRestart()) return;
    stop();
    start();
}

Runtime& HeadlessPlayer::runtime() {
    if (!runtime_) throw std::runtime_error("the game is not running");
    return *runtime_;
}

// The clock moves first, so the frame sees the time at its end. The Runtime is looked up anew each
// time, since a restart may have replaced it, and the callback comes after any such restart.
void HeadlessPlayer::frames(int count, float dt) {
    for (int frame = 0; frame < count; ++frame) {
        moveClock(dt);
        runtime().frame(dt);
        restartIfAsked();
        if (afterFrame_) afterFrame_();
    }
}

// Several buttons may share a handler, so all that respond are gathered before one is chosen. The
// survey must come before reach(), which works from it. The second pass can scroll a list, so even
// asking through canPress() may move what is on the screen.
std::optional<Reach> HeadlessPlayer::reachHandler(std::string_view handler) {
    std::vector<const Node*> candidates;
    for (const BoundButton* button : runtime().stage().buttons()) {
        const auto& bound = button->bindings.list;
        const bool isBound = std::ranges::find(bound, handler, &Bindings::Binding::name) != bound.end();
        if (isBound && button->responds()) candidates.push_back(&nodeOf(*button));
    }
    // One that is in sight is preferred to one that has to be scrolled to.
    Touches& touches = runtime().touches();
    touches.survey();
    for (const Node* node : candidates) {
        if (auto reached = reach(touches, *node)) return reached;
    }
    for (const Node* node : candidates) {
        if (auto reached = scrollToReach(touches, *node)) return reached;
    }
    return {};
}

// The button is sought again for each press, because the one before may have moved it, covered it
// or restarted the game. If it can't be reached on the third press, the first two still stand. No
// frames run in between.
void HeadlessPlayer::press(std::string_view handler, int times) {
    for (int time = 0; time < times; ++time) {
        const std::optional<Reach> reached = reachHandler(handler);
        if (!reached) refuse("no finger can reach a button for", handler);
        touch({reached->point});
    }
}

void HeadlessPlayer::pressButton(std::string_view reference) {
    const auto reached = scrollToReach(runtime().touches(), static_cast<Node&>(*this->reference(reference).object));
    if (!reached) refuse("no finger can reach", reference);
    touch({reached->point});
}

bool HeadlessPlayer::canPress(std::string_view handler) {
    return reachHandler(handler).has_value();
}

// Runs the handler directly, whether or not a button for it is in sight or responds.
void HeadlessPlayer::call(std::string_view handler) {
    const auto found = runtime().handlers().find(handler);
    if (found == runtime().handlers().end()) refuse("unknown handler", handler);
    guarded(handler, found->second);
    restartIfAsked();
}

// Lists only what can be reached as the screen stands: unlike press(), it scrolls nothing.
std::vector<HeadlessPlayer::ReachableButton> HeadlessPlayer::buttons() {
    std::vector<ReachableButton> reachable;
    Touches& touches = runtime().touches();
    for (const Placement& placed : touches.survey()) {
        const auto* button = placed.node->kind == Node::Kind::Button ? placed.node->find<BoundButton>() : nullptr;
        if (button == nullptr || !button->responds()) continue;
        if (const std::optional<Reach> reached = reach(touches, *placed.node)) {
            reachable.push_back({{}, *reached});
            for (const auto& binding : button->bindings.list) reachable.back().handlers.push_back(binding.name);
        }
    }
    return reachable;
}

// The first point gets both a down and a move, and the last both a move and an up, so a path of
// one point is a tap. The whole gesture happens between two frames.
void HeadlessPlayer::touch(const std::vector<Vec2>& path) {
    if (path.empty()) throw std::runtime_error("a touch needs at least one point");
    Touches& touches = runtime().touches();
    touches.down(kFinger, path.front());
    for (const Vec2 point : path) touches.move(kFinger, point);
    touches.up(kFinger, path.back());
    restartIfAsked();
}

Touches::Back HeadlessPlayer::back() {
    const Touches::Back done = runtime().touches().back();
    restartIfAsked();
    return done;
}

void HeadlessPlayer::hold(std::string_view handler) {
    const std::optional<Reach> reached = reachHandler(handler);
    if (!reached) refuse("no finger can reach a button for", handler);
    hold(reached->point);
}

void HeadlessPlayer::hold(Vec2 point) {
    runtime().touches().down(kFinger, point);
    held_ = point;
}

// Lifts where the finger went down. The point is cleared before the touch is passed on, so a
// second lift() is refused.
void HeadlessPlayer::lift() {
    if (!held_) throw std::runtime_error("no finger is held down");
    runtime().touches().up(kFinger, *std::exchange(held_, std::nullopt));
    restartIfAsked();
}

void HeadlessPlayer::drag(std::string_view fromObject, std::string_view toObject) {
    // The detour makes it a drag even when the one object already lies on the other.
    constexpr Vec2 kDetour{0, -80};
    const Node& target = object(toObject);
    // Reaching the first object may scroll, which can move the target too, so the target's place
    // is surveyed only afterwards.
    const std::optional<Reach> from = scrollToReach(runtime().touches(), object(fromObject));
    if (!from) refuse("no finger can reach", fromObject);
    const auto& placements = runtime().touches().survey();
    const auto placed = std::ranges::find(placements, &target, &Placement::node);
    // A target that the survey doesn't list still has a position, which serves as the place to
    // drop.
    const Vec2 to = placed != placements.end() ? placed->toCanvas.origin : target.canvasPosition();
    touch({from->point, from->point + kDetour, to});
}

void HeadlessPlayer::type(std::string_view reference, std::string_view text) {
    auto* input = this->reference(reference).object->find<TextInput>();
    if (input == nullptr) refuse("not a text input:", reference);
    input->setText(text);
}

void HeadlessPlayer::endAdvert(AdvertResult result) {
    if (!runtime().adverts().showing()) throw std::runtime_error("no advert is showing");
    runtime().adverts().end(result);
}

// Waits in real time, not the game's, because replies come from outside. It polls after each wait
// of up to 50 ms and gives up quietly after five seconds, so requests may still be pending when it
// returns.
void HeadlessPlayer::settle() {
    constexpr auto kPatience = std::chrono::milliseconds(50);
    const auto deadline = std::chrono::steady_clock::now() + kLongestSettling;
    for (WebClient& web = runtime().web(); web.pending() > 0 && std::chrono::steady_clock::now() < deadline;
         web.poll()) {
        web.wait(kPatience);
    }
}

void HeadlessPlayer::shot(const std::string& file, int width) {
    // The height follows from the width in the canvas's proportions, and the added half makes the
    // sizes round to the nearest pixel.
    SoftwarePainter painter(Pixels(kCanvasSize * static_cast<float>(width) / kCanvasSize.x + 0.5F));
    runtime().renderer().drawAfresh(painter);
    painter.picture().savePng(file);
}

std::vector<HeadlessPlayer::CrampedText> HeadlessPlayer::crampedTexts() {
    std::vector<CrampedText> cramped;
    Typesetter& typesetter = runtime().renderer().studio().typesetter();
    // A text is cramped if it overflows its box or ends up too small. With the half unit of
    // tolerance, 41.5 passes and 41.4 is reported. Empty texts are skipped.
    const auto check = [&](const std::string& text, const TextStyle& style, Vec2 box, float scale) {
        const Typesetter::Layout layout = typesetter.layOut(text, style, box);
        const float size = layout.size * scale;
        if (!text.empty() && (layout.overflows || size + 0.5F < kSmallestReadableText)) cramped.push_back({text, size});
    };
    // A std::function, because it calls itself for sprites used inside sprites. The scale is
    // passed by value and multiplied at each level, so layers side by side don't affect each
    // other: 0.8 outside and 0.5 inside give 0.4, and a caption laid out at 100 counts as 40,
    // which is too small.
    const std::function<void(const LayeredSprite&, Vec2, float)> checkCaptions = [&](auto& sprite, Vec2 box,
                                                                                     float scale) {
        scale *= sprite.scaleIn(box);
        const Vec2 extent = sprite.extentIn(box);
        for (const Layer& layer : sprite.layers) {
            if (const auto* caption = std::get_if<CaptionLayer>(&layer.content)) {
                check(caption->text[runtime().stage().captionLanguage()], caption->style, layer.sizeIn(extent), scale);
            } else if (const auto* used = std::get_if<const LayeredSprite*>(&layer.content)) {
                checkCaptions(**used, layer.sizeIn(extent), scale);
            }
        }
    };

    std::vector<Placement> placements;
    placeAll(runtime().stage().root(), PlacedFor::Drawing, placements);
    for (const Placement& placed : placements) {
        const Node& node = *placed.node;
        if (const auto* label = node.find<StyledLabel>())
            check(label->text(), label->style(), node.size(), node.restScale);
        const auto* image = node.find<Image>();
        // Captions are found only in layered sprites; for a node with no image or another kind of
        // sprite the pointer is null and it is passed over.
        if (const auto* sprite = image == nullptr ? nullptr : dynamic_cast<const LayeredSprite*>(image->sprite())) {
            checkCaptions(*sprite, node.size(), node.restScale);
        }
    }
    return cramped;
}

Scene::Target HeadlessPlayer::reference(std::string_view name) {
    const Scene::Target target = runtime().stage().findReference(name);
    if (target.object == nullptr) refuse("unknown reference", name);
    return target;
}

Node& HeadlessPlayer::object(std::string_view name) {
    SceneObject* found = runtime().stage().findObject(name);
    if (found == nullptr) refuse("unknown object", name);
    return static_cast<Node&>(*found);
}

// A disabled face hides the node at once. Otherwise it and everything around it, up to the root,
// must be shown and not fully transparent. Being covered or scrolled out of sight doesn't count
// here.
bool HeadlessPlayer::visible(const Scene::Target& target) {
    const auto& node = static_cast<const Node&>(*target.object);
    if (node.face != nullptr && !node.face->enabled()) return false;
    for (const Node* around = &node; around != nullptr; around = around->parent()) {
        if (!around->shown() || around->opacity() <= 0) return false;
    }
    return true;
}

}  // namespace tapmoor
