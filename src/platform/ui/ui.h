#pragma once
// UI components: images, two kinds of text, buttons, input fields, drop-downs.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {

// Listeners of a UI event, added by scenes and game code.
template <class... Args>
class Event {
public:
    void add(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
    void clear() { listeners_.clear(); }
    int count() const { return static_cast<int>(listeners_.size()); }
    void fire(Args... args) const {
        auto copy = listeners_;  // a listener may add or clear listeners
        for (auto& fn : copy) fn(args...);
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

// A picture drawn in the object's rectangle: a procedural sprite by name, tinted.
class Image : public ComponentOf<Image> {
public:
    LUDO_COMPONENT(Image);
    enum class Fill { none, horizontal, vertical, radial };
    std::string sprite;
    Color color;
    float fill_amount = 1;
    Fill fill = Fill::none;
    bool raycast_target = true;
    bool preserve_aspect = false;
    // "shown" is the component's enabled flag.
    bool shown() const { return enabled(); }
    void set_shown(bool shown) { set_enabled(shown); }
    void describe(Fields& f) const override;
};

enum class TextKind { distance_field, plain };
enum class Align { left, center, right };

// A text label. The font is chosen by language (a font key such as "latin",
// "arabic", "devanagari"); right-to-left text arrives already in display order.
class Text : public ComponentOf<Text> {
public:
    LUDO_COMPONENT(Text);
    Text() = default;
    explicit Text(TextKind k) : kind(k) {}
    TextKind kind = TextKind::distance_field;
    std::string text;
    std::string font = "latin";
    float font_size = 48;
    Color color{0.1f, 0.1f, 0.1f, 1};
    Align align = Align::center;
    bool bold = false;
    bool raycast_target = false;
    void describe(Fields& f) const override;
};

class Button : public ComponentOf<Button> {
public:
    LUDO_COMPONENT(Button);
    bool interactable = true;
    Event<> on_click;
    // Runs the listeners as a click would (the engine calls it on pointer release).
    void click();
    void describe(Fields& f) const override;
};

class InputField : public ComponentOf<InputField> {
public:
    LUDO_COMPONENT(InputField);
    std::string text;
    int character_limit = 0;  // 0: none
    bool interactable = true;
    Event<const std::string&> on_value_changed;
    Event<const std::string&> on_end_edit;
    // Typing: replaces the text (cut to the limit) and fires the events.
    void set_text_from_user(const std::string& value);
    void describe(Fields& f) const override;
};

class Dropdown : public ComponentOf<Dropdown> {
public:
    LUDO_COMPONENT(Dropdown);
    std::vector<std::string> options;
    int value = 0;
    bool interactable = true;
    Event<int> on_value_changed;
    void set_value_from_user(int v);
    void describe(Fields& f) const override;
};

// Cuts a UTF-8 string to at most `limit` code points.
std::string utf8_truncate(const std::string& text, int limit);
int utf8_length(const std::string& text);

}  // namespace platform
