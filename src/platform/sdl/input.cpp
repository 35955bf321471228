/*
 * Translates SDL events into engine pointer and key calls, text edits and drop-down choices.
 * handle converts positions to canvas units with the geometry from set_view and passes them to
 * press and release, which go to the engine unless a drop-down list is open, when the list takes
 * them. sync brings text entry and the open list back in line with the engine's selection, after a
 * release as well as after each frame. Drawing and hit-testing of the list both use option_rect,
 * so the rows seen are the rows that react.
 */
#include "platform/sdl/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

// Accepts null, so callers can pass a reference's get() directly. The check is repeated at each
// use because the object may be destroyed, hidden or disabled while its list is open.
Dropdown* usable_dropdown(GameObject* o) {
    if (!o || o->destroyed() || !o->active_in_hierarchy()) return nullptr;
    auto* d = o->get<Dropdown>();
    return d && d->interactable && d->active_and_enabled() ? d : nullptr;
}

// The same test for input fields: once it fails, typed characters are no longer applied and the
// next sync ends text entry.
InputField* usable_field(GameObject* o) {
    if (!o || o->destroyed() || !o->active_in_hierarchy()) return nullptr;
    auto* f = o->get<InputField>();
    return f && f->interactable && f->active_and_enabled() ? f : nullptr;
}

// Drops the last code point of a UTF-8 string.
void erase_last_char(std::string& text) {
    // Pops bytes until one that is not a continuation byte (10xxxxxx) has gone: for C3 A9, A9 is
    // popped and the loop goes on, then C3 is popped and it stops. Empty text stays empty.
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

bool Input::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events; their mouse copies are ignored.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            // Mouse positions come in window points and are multiplied by the pixels per point
            // first; finger positions come as fractions of the window, hence the separate
            // from_touch.
            const Vec2 p = from_points(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                press(p);
            } else {
                release(p);
            }
            return true;
        }
        case SDL_FINGERDOWN:
            if (finger_ != -1) return false;  // one pointer: later fingers are ignored
            finger_ = static_cast<long long>(e.tfinger.fingerId);
            press(from_touch(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            // Lifting an ignored finger must not release the pointer that the first finger still
            // holds.
            if (static_cast<long long>(e.tfinger.fingerId) != finger_) return false;
            finger_ = -1;
            release(from_touch(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_TEXTINPUT:
            if (auto* field = usable_field(editing_.get())) {
                // Typed text goes at the end, as no caret position is kept.
                field->set_text_from_user(field->text + e.text.text);
                return true;
            }
            return false;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            // This block comes before the repeat check below, so a held backspace keeps erasing.
            // It also keeps digits and the back key from the game while a field is edited.
            if (typing()) {
                if (key == SDLK_BACKSPACE) {
                    if (auto* field = usable_field(editing_.get())) {
                        std::string text = field->text;
                        erase_last_char(text);
                        field->set_text_from_user(text);
                    }
                    return true;
                }
                if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                    // Like a phone's keyboard: the first back closes the keyboard.
                    stop_typing();
                    // Without this the next sync would find the field still selected and start
                    // typing again.
                    engine_.set_selected(nullptr);
                    return true;
                }
                return false;  // the characters come as text input
            }
            // The system's key repeats are dropped; the engine is told only that back is held.
            if (e.key.repeat) return false;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                // An open list takes the back key for itself, so the game does not see that press.
                if (dropdown_open()) {
                    dropdown_.reset();
                } else {
                    engine_.set_key_held(Key::back, true);
                }
                return true;
            }
            static constexpr Key kDigits[] = {Key::alpha1, Key::alpha2, Key::alpha3,
                                              Key::alpha4, Key::alpha5, Key::alpha6};
            // The key codes of 1 to 6 are consecutive, so the difference is the table index:
            // SDLK_3 gives 2, which is alpha3. The keypad codes below work the same way.
            if (key >= SDLK_1 && key <= SDLK_6) {
                engine_.key_press(kDigits[key - SDLK_1]);
                return true;
            }
            if (key >= SDLK_KP_1 && key <= SDLK_KP_6) {
                engine_.key_press(kDigits[key - SDLK_KP_1]);
                return true;
            }
            return false;
        }
        case SDL_KEYUP:
            // The back key acts again while it is held; it stops at the release.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                engine_.set_key_held(Key::back, false);
                return true;
            }
            return false;
        default: return false;
    }
}

// While the list is open the engine gets no press, so the scene under it does not react. The
// option is only remembered here and chosen at the release.
void Input::press(Vec2 p) {
    if (dropdown_open()) {
        dropdown_pressed_ = option_at(p);
        return;
    }
    engine_.pointer_down(p);
}

void Input::release(Vec2 p) {
    if (dropdown_open()) {
        // -2 means no press has been seen since the list opened; -1 means one that missed every
        // option.
        if (dropdown_pressed_ == -2) return;  // the release of the press that opened it
        const int option = option_at(p);
        // Press and release must be on the same option: pressing option 1 and letting go over
        // option 2, or outside, closes the list without a change.
        if (option >= 0 && option == dropdown_pressed_)
            if (auto* d = usable_dropdown(dropdown_.get())) d->set_value_from_user(option);
        dropdown_.reset();
        dropdown_pressed_ = -2;
        return;
    }
    // Read before pointer_up, which ends the press.
    GameObject* pressed = engine_.pressed();
    engine_.pointer_up(p);
    // The comparison with the selected object comes before usable_dropdown, which reads through
    // the pointer, so an object the engine no longer has selected is not touched.
    if (pressed && engine_.selected() == pressed && usable_dropdown(pressed)) {
        dropdown_.reset(pressed);
        dropdown_pressed_ = -2;
    }
    sync();
}

void Input::sync() {
    if (dropdown_open() && !usable_dropdown(dropdown_.get())) dropdown_.reset();
    GameObject* selected = engine_.selected();
    if (usable_field(selected)) {
        // Acts only when the field changes, so calling sync every frame does not restart text
        // entry.
        if (!typing() || editing_.get() != selected) start_typing(*selected);
    } else if (typing()) {
        stop_typing();
    }
}

void Input::start_typing(GameObject& field) {
    editing_.reset(&field);
    // Moving from one field to another only changes editing_; SDL's text input keeps running.
    if (!text_input_) SDL_StartTextInput();
    text_input_ = true;
}

void Input::stop_typing() {
    editing_.reset();
    if (text_input_) SDL_StopTextInput();
    text_input_ = false;
}

// Gives every row the size of the field itself, in canvas units. Returns false when no usable
// drop-down is open or the field has no area.
bool Input::option_rect(int i, float& left, float& bottom, float& w, float& h) const {
    GameObject* o = dropdown_.get();
    auto* d = usable_dropdown(o);
    if (!d) return false;
    const Affine m = o->world_matrix();
    const float x0 = -o->pivot.x * o->size.x, y0 = -o->pivot.y * o->size.y;
    // Opposite corners are transformed and then sorted with min and max, so a flipped parent still
    // gives a positive width and height.
    const Vec2 a = m.apply(x0, y0), b = m.apply(x0 + o->size.x, y0 + o->size.y);
    left = std::min(a.x, b.x);
    w = std::fabs(b.x - a.x);
    h = std::fabs(b.y - a.y);
    const float low = std::min(a.y, b.y), high = std::max(a.y, b.y);
    const int n = static_cast<int>(d->options.size());
    // Below the field when the list fits there, else above it.
    if (low - n * h >= -kCanvasHeight / 2) {
        // Option 0 is next to the field: with low at -40 and h 80, options 0 and 1 have their
        // bottoms at -120 and -200.
        bottom = low - (i + 1) * h;
    } else {
        // Counted from the far end, so option 0 is still the top row: with n 3, h 80 and high
        // -1060, option 0 starts at -900 and option 2 at -1060, against the field.
        bottom = high + (n - 1 - i) * h;
    }
    return w > 0 && h > 0;
}

int Input::option_at(Vec2 p) const {
    auto* d = usable_dropdown(dropdown_.get());
    if (!d) return -1;
    for (int i = 0; i < static_cast<int>(d->options.size()); ++i) {
        float left, bottom, w, h;
        if (!option_rect(i, left, bottom, w, h)) return -1;
        // Edges are inclusive, so a point on the line between two rows goes to the lower index.
        if (p.x >= left && p.x <= left + w && p.y >= bottom && p.y <= bottom + h) return i;
    }
    return -1;
}

std::vector<DrawItem> Input::overlay() const {
    std::vector<DrawItem> items;
    auto* d = usable_dropdown(dropdown_.get());
    // The empty check also keeps n - 1 below from becoming -1.
    if (!d || d->options.empty()) return items;
    const Affine m = canvas_to_pixels(view_);
    const int n = static_cast<int>(d->options.size());
    float l0, b0, w, h, ln, bn, wn, hn;
    if (!option_rect(0, l0, b0, w, h) || !option_rect(n - 1, ln, bn, wn, hn)) return items;
    // The first and last rows bound the list whichever way it opens.
    const float top = std::max(b0 + h, bn + hn), bottom = std::min(b0, bn);
    const float border = std::max(2.0f, h * 0.04f);
    auto rect = [&](float x0, float y0, float x1, float y1, Color c) {
        DrawItem r;
        r.kind = DrawItem::Kind::rect;
        r.to_pixels = m;
        r.x0 = x0;
        r.y0 = y0;
        r.x1 = x1;
        r.y1 = y1;
        r.color = c;
        items.push_back(r);
    };
    // Painted back to front: a shadow shifted 6 right and 8 down, the border, then the sheet that
    // the rows go on.
    rect(l0 - border + 6, bottom - border - 8, l0 + w + border + 6, top + border - 8, {0, 0, 0, 0.25f});
    rect(l0 - border, bottom - border, l0 + w + border, top + border, {0.55f, 0.58f, 0.65f, 1});
    rect(l0, bottom, l0 + w, top, {0.98f, 0.98f, 1, 1});
    for (int i = 0; i < n; ++i) {
        float left, b, ow, oh;
        option_rect(i, left, b, ow, oh);
        // Added before the row's text so that it lies behind it; a value outside the options
        // highlights nothing.
        if (i == d->value) rect(left, b, left + ow, b + oh, {0.80f, 0.88f, 1, 1});
        DrawItem t;
        t.kind = DrawItem::Kind::text;
        t.to_pixels = m;
        // Padding and font size follow the row height: a row 80 high gets 16 on each side and a
        // font size of 36.
        t.x0 = left + oh * 0.2f;
        t.x1 = left + ow - oh * 0.2f;
        t.y0 = b;
        t.y1 = b + oh;
        t.text = d->options[static_cast<std::size_t>(i)];
        t.font = "latin";
        t.font_size = oh * 0.45f;
        t.color = {0.12f, 0.12f, 0.16f, 1};
        t.align = Align::left;
        items.push_back(t);
    }
    return items;
}

}  // namespace platform::sdl
