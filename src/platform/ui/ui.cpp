/*
 * Implements the user-facing side of the UI components and the UTF-8 helpers they need. Input from
 * the user is checked first (`interactable`, range or length), then stored, and the listeners are
 * fired last, so a listener already sees the new state.
 */
#include "platform/ui/ui.h"

#include "platform/core/engine.h"

namespace platform {

void Image::describe(Fields& f) const {
    f("sprite", sprite)("color", std::vector<float>{color.r, color.g, color.b, color.a})("fill_amount", fill_amount)(
        "shown", shown());
}

void Text::describe(Fields& f) const {
    f("text", text)("kind", kind == TextKind::plain ? "plain" : "distance_field")("font", font);
}

void Button::click() {
    if (!interactable || !active_and_enabled()) return;
    // Selection comes before the listeners because a listener may ask which object was pressed, as
    // avatarnumberselection::owner_avatar does.
    object().engine().set_selected(&object());
    on_click.fire();
}

void Button::describe(Fields& f) const { f("interactable", interactable)("listeners", on_click.count()); }

int utf8_length(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Cuts only where a code point starts, so no character is split. With limit 2, "añb" (4 bytes)
// stops at byte 3 and gives "añ". A limit of 0 or less means no limit.
std::string utf8_truncate(const std::string& text, int limit) {
    if (limit <= 0) return text;
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80) {
            if (n == limit) return text.substr(0, i);
            ++n;
        }
    }
    return text;
}

void InputField::set_text_from_user(const std::string& value) {
    if (!interactable) return;
    text = utf8_truncate(value, character_limit);
    // Both events pass the field itself by reference, so a listener that writes `text` changes
    // what later listeners receive.
    on_value_changed.fire(text);
    on_end_edit.fire(text);
}

void InputField::describe(Fields& f) const { f("text", text)("character_limit", character_limit); }

void Dropdown::set_value_from_user(int v) {
    if (!interactable || v < 0 || v >= static_cast<int>(options.size())) return;
    value = v;
    on_value_changed.fire(v);
}

void Dropdown::describe(Fields& f) const { f("value", value)("options", options); }

}  // namespace platform
