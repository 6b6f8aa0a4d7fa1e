/*
 * Builds the stage's nodes and widgets from the element tree. Assets are read first, then
 * readChildren and readObject recurse through the elements, each object getting its widget,
 * placement, visibility and references before its children. Whatever names another object is put
 * off in later_ and resolved by read once the whole tree stands, so a reference may point forwards
 * in the file. Those steps hold references to elements, nodes and widgets, so all of these must
 * stay in place until read returns.
 */
#include "engine/scene/object_reader.h"

#include <algorithm>

#include "engine/scene/emitter.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/state_reader.h"
#include "platform/compat.h"

namespace tapmoor {
namespace {

using Kind = Node::Kind;

/// In the order of Node::Kind.
constexpr std::array<std::string_view, 12> kTags{"group",  "panel", "image",  "button",    "rawImage", "label",
                                                 "slider", "input", "scroll", "particles", "audio",    "video"};
constexpr float kDefaultSink = 0.93F;
constexpr float kDefaultMaxLength = 40;

/// One number, or "min max".
Vec2 readRange(const Element& element, std::string_view name, Vec2 fallback) {
    // A single number is both front and back: "50" gives (50, 50), "50 80" gives (50, 80).
    const std::vector<std::string_view> ends = element.words(name);
    return ends.empty() ? fallback : Vec2(element.parseNumber(ends.front()), element.parseNumber(ends.back()));
}

Trigger triggerOf(const Element& element) {
    // The options must stay in the order of Trigger, because choice casts the index.
    return element.choice<Trigger>("on", {"none", "show", "press", "change"});
}

BoundButton& nearestButton(const Element& element, const Node& node) {
    // Looks at the node, its children, its parent, the parent's children and so on upwards, and
    // takes the first button found. The tree must be complete by then, or a sibling not yet read
    // would be missed.
    for (const Node* around = &node; around != nullptr; around = around->parent()) {
        if (auto* button = around->find<BoundButton>()) return *button;
        for (const Node* child : around->children()) {
            if (auto* button = child->find<BoundButton>()) return *button;
        }
    }
    element.fail("no button for", "press");
}

/// Zero where the theme has no such size.
float themeSize(const Element& element, std::string_view name) {
    if (element.theme == nullptr) return 0;
    const auto size = element.theme->sizes.find(name);
    return size == element.theme->sizes.end() ? 0 : size->second;
}

}  // namespace

void ObjectReader::read(const Element& root) {
    assets_.readAll(root);
    readChildren(root, addNode(Kind::Group, {}, nullptr));
    // Run in the order they were put off. A step must not add another, as that would invalidate
    // this loop.
    for (const auto& step : later_) step();
}

Node& ObjectReader::addNode(Kind kind, std::string_view name, Node* parent) {
    // Owned through a pointer, so the references handed out here survive the growth of nodes_.
    Node& node = *stage_.nodes_.emplace_back(std::make_unique<Node>(kind, std::string(name), parent));
    if (!name.empty()) stage_.objects_.emplace(name, &node);
    return node;
}

void ObjectReader::readChildren(const Element& element, Node& node) {
    const bool takesLayers = node.kind == Kind::Image || node.kind == Kind::Button || node.kind == Kind::Particles;
    for (const Element& child : element.children) {
        if (child.tag == "animator") {
            readAnimator(child, node);
        } else if (child.tag == "clip") {
            // The clip's scene starts outside the tree; Projector::update hangs it under the
            // target when it's to be shown.
            Node& root = addNode(Kind::Group, {}, nullptr);
            assets_.named<CutScene>(child, "ref")->root = &root;
            readChildren(child, root);
        } else if (!AssetReader::isAsset(child) && !(takesLayers && AssetReader::isLayer(child))) {
            readObject(child, node);
        }
    }
}

void ObjectReader::readObject(const Element& element, Node& parent) {
    // The index in kTags becomes the Kind, so a new kind needs its tag at the same position.
    const auto* tag = compat::ranges::find(kTags, element.tag);
    if (tag == kTags.end()) element.fail("unknown element", element.tag);
    Node& node = addNode(static_cast<Kind>(tag - kTags.begin()), element.text("name"), &parent);

    // Comes first, because it can set the node's default size for readPlacement and adds the
    // control that readVisibility looks for.
    node.face = readWidget(element, node);
    // Stands before readChildren so that it can't pick up an animator, which readAnimator adds to
    // motions itself, and only if it has "on".
    if (auto* motion = node.find<Motion>()) node.motions.push_back(motion);
    readPlacement(element, node);
    readVisibility(element, node);
    addReferences(element, node, node.face);
    readChildren(element, node);
}

/// The size that a widget has given its object is the default.
void ObjectReader::readPlacement(const Element& element, Node& node) {
    const bool sizeIsOfText = node.kind == Kind::Label || node.kind == Kind::Input;
    // On a label or input, "size" belongs to the text. Elsewhere it's a square default: size 64
    // with h 32 gives 64 by 32.
    const Vec2 size = !sizeIsOfText && element.has("size") ? Vec2(element.number("size", 0)) : node.size();
    node.setSize({element.number("w", size.x), element.number("h", size.y)});
    node.bleeds = element.flag("bleed", false);
    if (node.bleeds) node.setSize(kCanvasSize);
    // Relies on the order of Kind: Image to Scroll need a size, while groups, panels, particles,
    // audio and video may do without.
    const bool needsSize = node.kind >= Kind::Image && node.kind <= Kind::Scroll;
    if (needsSize && (node.size().x <= 0 || node.size().y <= 0)) element.fail("missing attribute", "w or h");

    const float scale = element.number("scale", 1);
    node.setScale({scale * element.number("scaleX", 1), scale, 1});
    // The parent has been placed already, so its restScale is final: 0.5 above and a scale of 2
    // here give 1. A node without a parent must not come here.
    node.restScale = node.parent()->restScale * std::abs(scale);
    if (element.has("rotation")) node.rotate({0, 0, -1}, element.number("rotation", 0));

    if (const std::vector<float> world = element.numbers("world", 2); !world.empty()) {
        node.setPosition({world[0], world[1], 0});
    } else {
        node.setAnchoredPosition({element.number("x", 0), element.number("y", 0)});
    }
}

void ObjectReader::readVisibility(const Element& element, Node& node) {
    node.setActive(element.flag("active", true));
    node.alpha = element.number("alpha", 1);
    node.opaque = element.flag("opaque", false);
    const bool clipIsAnAsset = node.kind == Kind::Audio || node.kind == Kind::Video;
    // For audio and video "clip" names an asset and mustn't be read as a flag.
    node.clips = !clipIsAnAsset && element.flag("clip", node.kind == Kind::Scroll || node.kind == Kind::RawImage);
    node.blocks = element.flag("blocks", node.bleeds || node.find<Control>() != nullptr || node.kind == Kind::Scroll);
    node.backLeaves = element.flag("backLeaves", false);
    if (node.face != nullptr) {
        node.face->setEnabled(element.flag("enabled", true));
        node.cascade = element.flag(
            "cascade", node.kind == Kind::Panel || node.kind == Kind::Button || node.kind == Kind::RawImage);
    }
    for (const auto& [attribute, link] : {std::pair{"showWith", &node.showWith}, {"hideWith", &node.hideWith}}) {
        if (const std::string_view name = element.text(attribute); !name.empty()) {
            // The lambda copies link, as the loop's pair is gone by the time it runs; name is a
            // view into the element's text.
            later_.emplace_back([this, &element, name, to = link] { *to = &referencedWidget(element, name, stage_); });
        }
    }
}

// One widget can go by several names, and each must be unique in the stage. A group's widget is
// null, which readSwitches takes to mean the object itself.
void ObjectReader::addReferences(const Element& element, Node& node, Widget* widget) {
    for (const std::string_view name : element.words("ref")) {
        const bool added = stage_.references_.emplace(name, Scene::Target{&node, widget}).second;
        if (!added) element.fail("a second reference named", name);
    }
}

Widget* ObjectReader::readWidget(const Element& element, Node& node) {
    switch (node.kind) {
        case Kind::Group: break;
        case Kind::Panel: node.setSize(kCanvasSize); return &node.add<Panel>();
        case Kind::Image: return &readImage(element, node);
        case Kind::Button: return &readButton(element, node);
        case Kind::RawImage: return &node.add<RawImage>();
        case Kind::Label: return &readLabel(element, node);
        case Kind::Slider: return &readSlider(element, node);
        case Kind::Input: return &readInput(element, node);
        case Kind::Scroll: return &readScroll(element, node);
        case Kind::Particles: return &readParticles(element, node);
        case Kind::Audio: return &readAudio(element, node);
        case Kind::Video: return &readVideo(element, node);
    }
    return nullptr;
}

Image& ObjectReader::readImage(const Element& element, Node& node) {
    auto& image = node.add<Image>();
    image.setColor(element.color("color", kWhite));
    if (const LayeredSprite* sprite = assets_.spriteOf(element)) {
        image.setSprite(*sprite);
        node.setSize(sprite->size);
    }
    return image;
}

Widget& ObjectReader::readButton(const Element& element, Node& node) {
    auto& button = node.add<BoundButton>(readImage(element, node));
    button.setInteractable(element.flag("interactable", true));
    // 1 leaves the scale alone: a bleeding button that shrank under the finger would uncover the
    // edges of the canvas.
    button.sink = element.number("sink", element.flag("bleed", false) ? 1 : kDefaultSink);
    node.reach = element.number("reach", themeSize(element, "reach"));
    node.back = element.flag("back", false);
    readBindings(element, "onPress", button.bindings);
    stage_.buttons_.push_back(&button);
    later_.emplace_back([this, &element, &button] {
        if (element.has("sound")) button.sound = &referencedAs<AudioSource>(element, "sound");
        readSwitches(element, "shows", true, button);
        readSwitches(element, "hides", false, button);
    });
    // The image is the face, so "enabled" switches the picture, while "interactable" above goes to
    // the button itself.
    return button.image();
}

Widget& ObjectReader::readLabel(const Element& element, Node& node) {
    auto& label = node.add<StyledLabel>(assets_.textStyle(element));
    Caption caption = AssetReader::caption(element);
    label.setText(caption.front());
    if (element.has("pl") || element.has("ru")) stage_.captions_.emplace_back(&label, std::move(caption));
    return label;
}

Widget& ObjectReader::readSlider(const Element& element, Node& node) {
    auto& slider = node.add<BarSlider>();
    slider.setMaximum(element.number("max", 1));
    slider.setValue(element.number("value", 0));
    // Off unless asked for, unlike a button's, so a plain slider only displays.
    slider.setInteractable(element.flag("interactable", false));
    slider.track = assets_.named<LayeredSprite>(element, "track");
    slider.fill = assets_.named<LayeredSprite>(element, "fill");
    slider.knob = assets_.named<LayeredSprite>(element, "knob");
    slider.inset = element.number("inset", 0);
    slider.knobSize = element.number("knobSize", 0);
    slider.glides = element.flag("glide", false);
    slider.dropDelay = element.number("dropDelay", 0);
    return slider;
}

Widget& ObjectReader::readInput(const Element& element, Node& node) {
    auto& field = node.add<TextField>(stage_.focus_);
    field.style = assets_.textStyle(element);
    field.style.wrap = false;
    field.field = assets_.named<LayeredSprite>(element, "field");
    field.placeholder = AssetReader::caption(element);
    // Clamped first because casting a negative float to an unsigned type is undefined; -1 gives 0.
    field.maxLength = static_cast<std::size_t>(std::max(0.0F, element.number("maxLength", kDefaultMaxLength)));
    field.focusesOnShow = element.flag("focus", false);
    readBindings(element, "onSubmit", field.onSubmit);
    return field;
}

Widget& ObjectReader::readScroll(const Element& element, Node& node) {
    auto& view = node.add<ScrollView>(element.indexOf(element.text("axis", "y"), {"x", "y"}));
    // Put off because readChildren adds the content after this method returns. The first child is
    // the content.
    later_.emplace_back([&element, &node, &view] {
        if (node.children().empty()) element.fail("missing element", "content");
        const std::vector<float> ends = element.numbers("range", 2);
        std::optional<Vec2> range;
        // The ends may come in either order: "0 -800" gives (-800, 0).
        if (!ends.empty()) range = Vec2(std::min(ends[0], ends[1]), std::max(ends[0], ends[1]));
        view.setContent(*node.children().front(), range);
    });
    return view;
}

Widget& ObjectReader::readParticles(const Element& element, Node& node) {
    Emitter::Look look{
        .sprite = assets_.spriteOf(element),
        .trigger = triggerOf(element),
        .rate = element.number("rate", 0),
        .burst = static_cast<int>(element.number("burst", 0)),
        .life = readRange(element, "life", {0.8F, 1.2F}),
        .speed = readRange(element, "speed", {200, 400}),
        .size = readRange(element, "particleSize", {50, 80}),
        .spin = readRange(element, "spin", {0, 0}),
        .angle = element.number("angle", -90),
        .spread = element.number("spread", 360),
        .gravity = element.number("gravity", 0),
        .endScale = element.number("endScale", 1),
    };
    if (look.sprite == nullptr) element.fail("missing attribute", "sprite");
    for (const std::string_view color : element.words("colors")) look.colors.push_back(element.parseColor(color));
    // Emitter::emit takes a random number modulo the count of colours, so the list must not be
    // empty.
    if (look.colors.empty()) look.colors.push_back(kWhite);

    // The node itself is already counted, so each emitter gets a seed of its own, the same on
    // every load of the same elements.
    auto& emitter = node.add<Emitter>(std::move(look), static_cast<unsigned>(stage_.nodes_.size()));
    emitter.setEmitting(element.flag("emitting", true));
    listenForPress(element, node, emitter);
    return emitter;
}

Widget& ObjectReader::readAudio(const Element& element, Node& node) {
    const std::vector<std::string_view> names = split(element.required("ref"), ' ');
    // nodes_ only grows while reading and a node gets one source at most, so the number is unique.
    // Of several names in "ref" only the first is reported to the speakers; addReferences
    // registers them all.
    auto& source = node.add<SoundSource>(stage_.speakers_, static_cast<int>(stage_.nodes_.size()),
                                         std::string(names.at(0)), element.flag("loop", false));
    // A volume of 1 matches the source's starting value, so setVolume returns without calling the
    // output.
    source.setVolume(element.number("volume", 1));
    if (const auto* clip = assets_.named<SoundFile>(element, "clip")) source.setClip(*clip);
    return source;
}

Widget& ObjectReader::readVideo(const Element& element, Node& node) {
    auto& projector = node.add<Projector>();
    if (const auto* clip = assets_.named<CutScene>(element, "clip")) projector.setClip(*clip);
    stage_.projectors_.push_back(&projector);
    later_.emplace_back([this, &element, &projector] { projector.aimAt(referencedAs<RawImage>(element, "target")); });
    return projector;
}

void ObjectReader::readAnimator(const Element& element, Node& node) {
    auto& timeline = node.add<Timeline>(std::string(element.text("ref")), triggerOf(element));
    addReferences(element, node, &timeline);
    if (timeline.playedByCode()) stage_.playedByCode_.push_back(&timeline);
    // Without "on" the timeline stays out of motions and Node::tick doesn't reach it; on="none"
    // does put it in.
    if (element.has("on")) node.motions.push_back(&timeline);
    listenForPress(element, node, timeline);
    later_.emplace_back([this, &element, &node, &timeline] { timeline.setStates(readStates(element, node, stage_)); });
}

void ObjectReader::readBindings(const Element& element, std::string_view attribute, Bindings& bindings) {
    for (const std::string_view name : element.words(attribute)) {
        // Inside a template, the place of the outermost use is recorded, not the line within the
        // template.
        const Place& place = element.usedAt.file != nullptr ? element.usedAt : element.place;
        bindings.list.push_back({std::string(name), nullptr, place.describe()});
    }
    stage_.bindings_.push_back(&bindings);
}

void ObjectReader::readSwitches(const Element& element, std::string_view attribute, bool on,
                                BoundButton& button) const {
    for (const std::string_view name : element.words(attribute)) {
        // The target is looked up now and captured, so this may run only from later_, when all
        // references are registered.
        button.switches.emplace_back([target = referenced(element, name, stage_), on] {
            if (target.widget != nullptr) {
                target.widget->setEnabled(on);
            } else {
                target.object->setActive(on);
            }
        });
    }
}

void ObjectReader::listenForPress(const Element& element, const Node& node, Motion& motion) {
    if (triggerOf(element) != Trigger::Press) return;
    later_.emplace_back([&element, &node, &motion] { nearestButton(element, node).listeners.push_back(&motion); });
}

template <class WidgetKind>
WidgetKind& ObjectReader::referencedAs(const Element& element, std::string_view attribute) const {
    // A group's widget is null, and dynamic_cast passes null on, so naming a group fails here just
    // as naming the wrong widget does.
    auto* widget = dynamic_cast<WidgetKind*>(referenced(element, element.required(attribute), stage_).widget);
    if (widget == nullptr) element.fail("the wrong kind of widget:", element.text(attribute));
    return *widget;
}

}  // namespace tapmoor
