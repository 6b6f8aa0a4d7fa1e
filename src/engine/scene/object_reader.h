// Turns the scene's elements into objects and widgets.
#pragma once

#include "engine/scene/asset_reader.h"

namespace tapmoor {

// One pass over a markup tree that turns its elements into nodes and widgets on the Stage it is
// given. The stage's constructor makes a reader as a temporary for a single read(), so the reader
// does not outlast the load. Friend access lets it reach the stage's private members. Work that
// can only be done once every object exists is put off in later_, so an element may name one that
// comes further on.
class ObjectReader {
public:
    ObjectReader(Stage& stage, const std::filesystem::path& folder) : stage_(stage), assets_(stage, folder) {}

    void read(const Element& root);

private:
    Node& addNode(Node::Kind kind, std::string_view name, Node* parent);
    void readChildren(const Element& element, Node& node);
    void readObject(const Element& element, Node& parent);
    void readPlacement(const Element& element, Node& node);
    void readVisibility(const Element& element, Node& node);
    void addReferences(const Element& element, Node& node, Widget* widget);

    // A pointer, unlike the readers for a single kind, so that null can stand for an element
    // without a widget; addReferences() takes it in the same form.
    Widget* readWidget(const Element& element, Node& node);
    Image& readImage(const Element& element, Node& node);
    Widget& readButton(const Element& element, Node& node);
    Widget& readLabel(const Element& element, Node& node);
    Widget& readSlider(const Element& element, Node& node);
    Widget& readInput(const Element& element, Node& node);
    Widget& readScroll(const Element& element, Node& node);
    Widget& readParticles(const Element& element, Node& node);
    Widget& readAudio(const Element& element, Node& node);
    Widget& readVideo(const Element& element, Node& node);
    void readAnimator(const Element& element, Node& node);

    void readBindings(const Element& element, std::string_view attribute, Bindings& bindings);
    void readSwitches(const Element& element, std::string_view attribute, bool on, BoundButton& button) const;
    void listenForPress(const Element& element, const Node& node, Motion& motion);
    template <class WidgetKind>
    WidgetKind& referencedAs(const Element& element, std::string_view attribute) const;

    // The stage passes itself while its constructor is still running: its members exist but are
    // empty, and root() has nothing to return until the first node is stored.
    Stage& stage_;
    AssetReader assets_;
    /// What has to wait until every object exists.
    std::vector<std::function<void()>> later_;
};

}  // namespace tapmoor
