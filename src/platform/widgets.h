// The widgets that screens are made of. They hold state only; the engine draws them and feeds them touches.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets.h"
#include "platform/numbers.h"
#include "platform/scene_object.h"

namespace tapmoor {

/// A screen or an overlay. Disabled, it hides all beneath it.
class Panel : public Widget {
public:
    using Widget::Widget;
};

/// A sprite drawn over the object's rectangle. Disabled, it is neither drawn nor hit.
class Image : public Widget {
public:
    using Widget::Widget;

    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite& sprite) { sprite_ = &sprite; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }

private:
    const Sprite* sprite_ = nullptr;
    Color color_ = kWhite;
};

/// Shows a texture, or the clip of the video player that is aimed at it.
class RawImage : public Widget {
public:
    using Widget::Widget;

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }

private:
    std::shared_ptr<const Texture> texture_;
};

/// Outlined text that wraps and shrinks to fit the object's rectangle.
class Label : public Widget {
public:
    using Widget::Widget;

    const std::string& text() const { return text_; }
    /// Costs a comparison when nothing changes, so it may be called every frame.
    void setText(std::string_view text) {
        if (text == text_) return;
        text_ = text;
        ++revision_;
    }
    /// Joins texts and integers without allocating: `label.print("X", fixed(bonus, 2))`, `label.print(count, "/3")`.
    template <class... Pieces>
    void print(const Pieces&... pieces) {
        draft_.clear();
        (append(pieces), ...);
        setText(draft_);
    }
    /// Counts the changes of text.
    unsigned revision() const { return revision_; }

    const Font* font() const { return font_; }
    void setFont(const Font& font) { font_ = &font; }
    int fontSize() const { return fontSize_; }
    void setFontSize(int canvasPixels) { fontSize_ = canvasPixels; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }

private:
    void append(std::string_view piece) { draft_ += piece; }
    void append(std::integral auto piece) { draft_ += std::string_view(whole(piece)); }

    std::string text_;
    std::string draft_;
    unsigned revision_ = 0;
    const Font* font_ = nullptr;
    int fontSize_ = 0;
    Color color_ = kWhite;
};

/// A widget that the player works. When disabled or not interactable it still stops touches, but ignores them.
class Control : public Widget {
public:
    using Widget::Widget;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    bool responds() const { return enabled() && interactable_; }

private:
    bool interactable_ = true;
};

/// Calls the handlers that the scene binds to it. It is hit through its image.
class Button : public Control {
public:
    Button(SceneObject& object, Image& image) : Control(object), image_(image) {}

    Image& image() const { return image_; }

private:
    Image& image_;
};

/// A value kept within 0 and a maximum; anything that is not a number counts as 0.
class Slider : public Control {
public:
    using Control::Control;

    float value() const { return value_; }
    void setValue(float value) { value_ = value > 0 ? std::min(value, maximum_) : 0; }
    float maximum() const { return maximum_; }
    void setMaximum(float maximum) {
        maximum_ = maximum > 0 ? maximum : 0;
        setValue(value_);
    }

private:
    float value_ = 0;
    float maximum_ = 1;
};

/// One line of UTF-8 that the player types. Disabled, it keeps showing its text but takes no more.
class TextInput : public Control {
public:
    using Control::Control;

    const std::string& text() const { return text_; }
    void setText(std::string_view text) {
        if (text != text_) text_ = text;
    }
    Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(Color color) { placeholderColor_ = color; }

private:
    std::string text_;
    Color placeholderColor_{0.5F, 0.5F, 0.5F, 1};
};

}  // namespace tapmoor
