// Reads the scene files into plain elements, with includes, templates and repeats already worked in.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace tapmoor {

struct Theme {
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> sizes;
};

struct SourceFile {
    std::string name;
    std::string text;
};

struct Place {
    const SourceFile* file = nullptr;
    std::ptrdiff_t offset = 0;

    /// "start.xml:12"
    std::string describe() const;
};

/// One element. Reading an attribute marks it as known; a malformed value throws SceneError.
struct Element {
    struct Attribute {
        std::string name;
        std::string value;
        mutable bool known = false;
    };

    std::string tag;
    std::vector<Attribute> attributes;
    std::vector<Element> children;
    Place place;
    /// Where the outermost template that made this element was used.
    Place usedAt;
    const Theme* theme = nullptr;

    bool has(std::string_view name) const { return !text(name).empty(); }
    std::string_view text(std::string_view name, std::string_view fallback = {}) const;
    std::string_view required(std::string_view name) const;
    std::vector<std::string_view> words(std::string_view name) const;
    bool flag(std::string_view name, bool fallback) const;
    float number(std::string_view name, float fallback) const;
    /// Exactly `count` numbers, or none if the attribute is absent.
    std::vector<float> numbers(std::string_view name, std::size_t count) const;
    Color color(std::string_view name, Color fallback) const;
    /// The index of the value among the options; the first is the default.
    template <class Enum>
    Enum choice(std::string_view name, std::initializer_list<std::string_view> options) const {
        return static_cast<Enum>(indexOf(text(name, *options.begin()), options));
    }

    /// `extent` is what W and H stand for, where they are allowed.
    float parseNumber(std::string_view value, std::optional<Vec2> extent = {}) const;
    Color parseColor(std::string_view value) const;
    int indexOf(std::string_view value, std::initializer_list<std::string_view> options) const;

    [[noreturn]] void fail(std::string_view problem, std::string_view name) const;
    /// Fails on an attribute, here or beneath, that nothing has read.
    void rejectUnknownAttributes() const;
};

/// The elements of a scene file and of all that it includes.
class Markup {
public:
    explicit Markup(const std::filesystem::path& file);
    Markup(const Markup&) = delete;
    Markup& operator=(const Markup&) = delete;

    const Element& root() const { return root_; }

private:
    std::deque<SourceFile> files_;
    Theme theme_;
    Element root_;
};

/// The non-empty pieces between separators.
std::vector<std::string_view> split(std::string_view text, char separator);

}  // namespace tapmoor
