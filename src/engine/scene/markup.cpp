/*
 * Turns a scene file and what it includes into a tree of Elements, in two passes. gather reads the
 * files, stores templates, fills the theme and queues the other top-level nodes in the order met.
 * Then expand works through that queue, substituting parameters and dropping elements whose
 * conditions fail; repeat and instantiate call back into it with a Scope of their own. The
 * finished elements point into files_ and theme_, so Markup owns both and can't be copied.
 */
#include "engine/scene/markup.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>
#include <utility>

#include "engine/files.h"
#include "platform/compat.h"
#include "platform/references.h"

namespace tapmoor {
namespace {

/// Includes or templates nested deeper than this can only be using themselves.
constexpr int kDeepestNesting = 24;
/// Far deeper than any screen needs, and far shallower than would exhaust the stack of the readers, which recurse.
constexpr int kDeepestElements = 100;

using Attributes = std::vector<Element::Attribute>;

// A pugi node is only a handle into its document and can't tell its file, so the two travel
// together.
struct Written {
    pugi::xml_node node;
    const SourceFile* file;
};

/// What the inside of a template or a repeat can see.
struct Scope {
    Attributes parameters;
    // Null outside a template. Copies of the scope share the vector, so children taken through one
    // are gone for all.
    std::vector<Element>* slot = nullptr;
    Place usedAt;
    int depth = 0;
};

void assign(Attributes& attributes, std::string_view name, std::string value) {
    const auto found = compat::ranges::find(attributes, name, &Element::Attribute::name);
    if (found == attributes.end()) {
        attributes.push_back({std::string(name), std::move(value)});
    } else {
        found->value = std::move(value);
    }
}

void moveAll(std::vector<Element>& from, std::vector<Element>& to) {
    compat::ranges::move(from, std::back_inserter(to));
    // Moved-from elements stay in the vector; without this a second slot would hand on their
    // shells.
    from.clear();
}

/// "{w}/2" must halve all of "600-40".
bool needsBrackets(std::string_view value, char before, char after) {
    // Plus is missing because a sum next to it means the same without brackets.
    constexpr std::string_view kOperators = "-*/";
    // The search starts at 1 so that a leading sign doesn't count: "-40" is no sum, "600-40" is.
    // The second test keeps out text such as "dark-red", whose hyphen is no minus.
    const bool isSum = value.find_first_of("+-", 1) != std::string_view::npos &&
                       value.find_first_not_of("0123456789.+-*/()") == std::string_view::npos;
    return isSum &&
           (kOperators.find(before) != std::string_view::npos || kOperators.find(after) != std::string_view::npos);
}

// A value goes to the result and not back into text, so braces inside it aren't looked at again.
// With w as "600-40", "{w}/2" gives "(600-40)/2" and "{w}+2" gives "600-40+2".
std::string substitute(std::string_view text, const Scope& scope, const Element& element) {
    std::string result;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
        const std::size_t close = text.find('}', open);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto parameter = compat::ranges::find(scope.parameters, name, &Element::Attribute::name);
        if (close == std::string_view::npos || parameter == scope.parameters.end()) {
            element.fail("unknown parameter", name);
        }
        result += text.substr(0, open);
        text.remove_prefix(close + 1);
        const bool brackets =
            needsBrackets(parameter->value, result.empty() ? ' ' : result.back(), text.empty() ? ' ' : text.front());
        result += brackets ? "(" + parameter->value + ")" : parameter->value;
    }
    return result += text;
}

// Lives for one expandFile call. Elements copy their text, so the parsed documents and the
// templates may go with it.
class Expander {
public:
    Expander(std::deque<SourceFile>& files, Theme& theme) : files_(files), theme_(theme) {}

    std::vector<Element> expandFile(const std::filesystem::path& path) {
        gather(path, 0);
        std::vector<Element> elements;
        for (const Written& written : topLevel_) expand(written, {}, elements);
        return elements;
    }

private:
    /// Reads every file first, so that a template is known wherever it stands.
    void gather(const std::filesystem::path& path, int depth) {
        // The recursion below adds to files_ and documents_ while file, document and nodes from
        // them are still in use. Both are deques because those don't move their elements as they
        // grow at the end.
        const SourceFile& file = files_.emplace_back(SourceFile{path.filename().string(), readFile(path)});
        pugi::xml_document& document = documents_.emplace_back();
        const pugi::xml_parse_result parsed = document.load_buffer(file.text.data(), file.text.size());
        if (!parsed) throw SceneError(Place{&file, parsed.offset}.describe() + ": " + parsed.description());
        if (!document.child("scene")) throw SceneError(file.name + ":1: the root element is not <scene>");

        for (const pugi::xml_node node : document.child("scene").children()) {
            const Written written{node, &file};
            const std::string_view tag = node.name();
            if (tag == "include") {
                const Element include = read(written, {});
                const std::filesystem::path included = path.parent_path() / include.required("file");
                if (depth > kDeepestNesting || !exists(included)) include.fail("cannot include", include.text("file"));
                gather(included, depth + 1);
            } else if (tag == "template") {
                const std::string name = node.attribute("name").value();
                if (!templates_.emplace(name, written).second) bare(written, {}).fail("a second template", name);
            } else if (tag == "theme") {
                readTheme(written);
            } else {
                topLevel_.push_back(written);
            }
        }
    }

    // Entries land in the order gather meets them and a later one replaces an earlier one of the
    // same name, so a theme after an include overrides the included one.
    void readTheme(const Written& theme) {
        for (const pugi::xml_node node : theme.node.children()) {
            const Element entry = read({node, theme.file}, {});
            const std::string name(entry.required("name"));
            if (entry.indexOf(entry.tag, {"color", "size"}) == 0) {
                theme_.colors[name] = entry.parseColor(entry.required("value"));
            } else {
                theme_.sizes[name] = entry.parseNumber(entry.required("value"));
            }
        }
    }

    Element bare(const Written& written, const Scope& scope) const {
        return {written.node.name(), {}, {}, {written.file, written.node.offset_debug()}, scope.usedAt, &theme_};
    }

    Element read(const Written& written, const Scope& scope) const {
        Element element = bare(written, scope);
        if (written.node.type() != pugi::node_element) element.fail("stray text", written.node.value());
        for (const pugi::xml_attribute attribute : written.node.attributes()) {
            element.attributes.push_back({attribute.name(), substitute(attribute.value(), scope, element)});
        }
        return element;
    }

    void expandChildren(const Written& parent, const Scope& scope, std::vector<Element>& out) {
        if (elementDepth_ == kDeepestElements) {
            bare(parent, scope)
                .fail(fmt::format("elements nested deeper than {}:", kDeepestElements), parent.node.name());
        }
        ++elementDepth_;
        for (const pugi::xml_node child : parent.node.children()) expand({child, parent.file}, scope, out);
        --elementDepth_;
    }

    /// `use` is the template use that hands its spare attributes and children on to this element.
    void expand(const Written& written, const Scope& scope, std::vector<Element>& out, Element* use = nullptr) {
        Element element = read(written, scope);
        if (use != nullptr) {
            // What the use says wins over the template's own attribute. Its if and unless aren't
            // among these: they were judged and erased before instantiate was called.
            for (auto& attribute : use->attributes) assign(element.attributes, attribute.name, attribute.value);
        }
        const auto isCondition = [](const auto& attribute) {
            return attribute.name == "if" || attribute.name == "unless";
        };
        // An if fails on an empty value, an unless on any other. Nothing but emptiness counts, so
        // if="false" keeps its element.
        const auto fails = [&](const auto& attribute) {
            return isCondition(attribute) && attribute.value.empty() == (attribute.name == "if");
        };
        if (compat::ranges::any_of(element.attributes, fails)) return;
        std::erase_if(element.attributes, isCondition);

        if (element.tag == "repeat") {
            repeat(written, element, scope, out);
        } else if (element.tag == "slot") {
            if (scope.slot == nullptr) element.fail("outside a template:", "slot");
            moveAll(*scope.slot, out);
        } else {
            // Children written inside a template use are expanded here, with the parameters of the
            // place they're written in and not those of the template.
            expandChildren(written, scope, element.children);
            if (use != nullptr) moveAll(use->children, element.children);
            // A capital marks a template use. read has refused whatever isn't an element, so the
            // tag has a first character.
            if (std::isupper(static_cast<unsigned char>(element.tag.front())) != 0) {
                instantiate(element, scope, out);
            } else {
                out.push_back(std::move(element));
            }
        }
    }

    // scope is a copy, so the variable ends with the loop. Both ends are included: from 1 to 3
    // makes three passes, and a "to" below "from" makes none.
    void repeat(const Written& written, const Element& loop, Scope scope, std::vector<Element>& out) {
        const int last = static_cast<int>(loop.parseNumber(loop.required("to")));
        for (int index = static_cast<int>(loop.number("from", 0)); index <= last; ++index) {
            assign(scope.parameters, loop.required("var"), std::to_string(index));
            expandChildren(written, scope, out);
        }
    }

    void instantiate(Element& use, const Scope& outer, std::vector<Element>& out) {
        const auto found = templates_.find(use.tag);
        if (found == templates_.end()) use.fail("unknown template", use.tag);
        if (outer.depth > kDeepestNesting) use.fail("a template that uses itself:", use.tag);
        const Written& definition = found->second;

        // A template used inside another keeps the outer usedAt; only the outermost use puts its
        // own place there.
        Scope scope{{}, &use.children, outer.usedAt.file != nullptr ? outer.usedAt : use.place, outer.depth + 1};
        // With w="100" in the definition, a use with w="80" and x="5" sets the parameter w to 80,
        // and x is left for the first element.
        for (const pugi::xml_attribute parameter : definition.node.attributes()) {
            const std::string_view name = parameter.name();
            if (name == "name") continue;
            const auto given = compat::ranges::find(use.attributes, name, &Element::Attribute::name);
            const bool isGiven = given != use.attributes.end();
            scope.parameters.push_back({std::string(name), isGiven ? given->value : parameter.value()});
            if (isGiven) use.attributes.erase(given);
        }

        // The children of the use go to the <slot/> or, if there is none, into the first element.
        Element* handOn = &use;
        std::vector<Element> forSlot;
        // Found at any depth. The swap leaves use.children empty, so expand has nothing to append
        // to the first element.
        if (definition.node.find_node([](pugi::xml_node node) { return std::string_view(node.name()) == "slot"; })) {
            forSlot.swap(use.children);
            scope.slot = &forSlot;
        }
        for (const pugi::xml_node child : definition.node.children()) {
            expand({child, definition.file}, scope, out, std::exchange(handOn, nullptr));
        }
    }

    std::deque<SourceFile>& files_;
    Theme& theme_;
    std::deque<pugi::xml_document> documents_;
    std::map<std::string, Written> templates_;
    std::vector<Written> topLevel_;
    /// How many elements the one being expanded lies in.
    int elementDepth_ = 0;
};

}  // namespace

Markup::Markup(const std::filesystem::path& file) {
    root_.tag = "scene";
    root_.theme = &theme_;
    root_.children = Expander(files_, theme_).expandFile(file);
    // Set last: files_ has no front until expandFile has read the first file.
    root_.place = {&files_.front(), 0};
}

}  // namespace tapmoor
