/*
 * Turns SDL events into engine pointer and key calls, text edits on the selected input field, and
 * gestures on an open drop-down list. While a list is open it captures presses, drags and
 * releases, so the engine gets no pointer calls until it closes. The list has no objects of its
 * own: layout() works out its place from the control each time it is asked, and hit tests,
 * scrolling and overlay() all use that result, so what is drawn and what is hit agree. A release
 * that reaches the engine ends in sync(), which matches the open list and typing state to the
 * engine's selection.
 */
#include "platform/sdl/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

// Checked afresh at each use rather than once at opening, because the control can be destroyed,
// hidden or made non-interactable between events. Null is accepted and gives null.
Dropdown* usable_dropdown(GameObject* o) {
    if (!o || o->destroyed() || !o->active_in_hierarchy()) return nullptr;
    auto* d = o->get<Dropdown>();
    return d && d->interactable && d->active_and_enabled() ? d : nullptr;
}

InputField* usable_field(GameObject* o) {
    if (!o || o->destroyed() || !o->active_in_hierarchy()) return nullptr;
    auto* f = o->get<InputField>();
    return f && f->interactable && f->active_and_enabled() ? f : nullptr;
}

// Drops the last code point of a UTF-8 string.
void erase_last_char(std::string& text) {
    // Continuation bytes have the form 10xxxxxx, so bytes are popped up to and including the first
    // that is not one. For "é" (C3 A9), A9 goes and the loop goes on, then C3 goes and it stops.
    // An empty string is left alone.
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

// Returns true when the event was acted on and false when it was ignored.
bool Input::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events; their mouse copies are ignored.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            const Vec2 p = from_points(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                press(p);
            } else {
                release(p);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            // Only a drag matters (the themes carousel, an open list); hovering wakes no frame.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return false;
            const Vec2 p = from_points(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // A list drag needs a press that began inside the list; after a press elsewhere the
            // motion is dropped and does not reach the engine.
            if (dropdown_open()) {
                if (!list_held_) return false;
                drag_list(p);
                return true;
            }
            if (!engine_.pointer_held()) return false;
            engine_.pointer_move(p);
            return true;
        }
        case SDL_FINGERMOTION: {
            if (static_cast<long long>(e.tfinger.fingerId) != finger_) return false;
            const Vec2 p = from_touch(e.tfinger.x, e.tfinger.y);
            if (dropdown_open()) {
                if (!list_held_) return false;
                drag_list(p);
                return true;
            }
            engine_.pointer_move(p, true);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (!dropdown_open()) return false;
            // Three rows a notch, as desktop lists scroll; up shows the earlier options.
            const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            // A wheel value of 1 moves the first row shown back by 3; scroll_to stops it at either
            // end.
            scroll_to(first_ - 3 * notches);
            return true;
        }
        case SDL_FINGERDOWN:
            if (finger_ != -1) return false;  // one pointer: later fingers are ignored
            finger_ = static_cast<long long>(e.tfinger.fingerId);
            press(from_touch(e.tfinger.x, e.tfinger.y), true);
            return true;
        case SDL_FINGERUP:
            if (static_cast<long long>(e.tfinger.fingerId) != finger_) return false;
            // Freed before the release is handled, so the next finger down is accepted whatever
            // the release leads to.
            finger_ = -1;
            release(from_touch(e.tfinger.x, e.tfinger.y), true);
            return true;
        case SDL_TEXTINPUT:
            if (auto* field = usable_field(editing_.get())) {
                // Typed text goes at the end, as there is no caret position; one event can carry
                // several bytes or characters.
                field->set_text_from_user(field->text + e.text.text);
                return true;
            }
            return false;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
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
                    // Without clearing the selection, the next sync() would find the field still
                    // selected and start typing again.
                    engine_.set_selected(nullptr);
                    return true;
                }
                return false;  // the characters come as text input
            }
            // Held arrow keys repeat through the open list.
            if (dropdown_open() && list_key(static_cast<int>(key))) return true;
            // Stands after the list keys, which may repeat, and before back and the digits, which
            // act once for each physical press.
            if (e.key.repeat) return false;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                if (dropdown_open()) {
                    dropdown_.reset();
                } else {
                    engine_.set_key_held(Key::back, true);
                }
                return true;
            }
            static constexpr Key kDigits[] = {Key::alpha1, Key::alpha2, Key::alpha3,
                                              Key::alpha4, Key::alpha5, Key::alpha6};
            if (key >= SDLK_1 && key <= SDLK_6) {
                // The key codes for 1 to 6 are consecutive, so the difference is the index: SDLK_3
                // - SDLK_1 is 2, which gives alpha3.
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
                // Sent even when the matching key down only closed a list or the keyboard, and so
                // never marked back as held.
                engine_.set_key_held(Key::back, false);
                return true;
            }
            return false;
        default: return false;
    }
}

// With a list open, only the start of the gesture is recorded: the option under the pointer, the
// height and the scroll position. Choosing and closing wait for release().
void Input::press(Vec2 p, bool touch) {
    if (dropdown_open()) {
        dropdown_pressed_ = option_at(p);
        list_held_ = in_list(p);
        drag_from_y_ = p.y;
        drag_first_ = first_;
        dragged_ = false;
        return;
    }
    engine_.pointer_down(p, touch);
}

void Input::release(Vec2 p, bool touch) {
    if (dropdown_open()) {
        // -2 means no press has been made on the open list, which differs from the -1 that
        // option_at gives for a press outside it.
        if (dropdown_pressed_ == -2) return;  // the release of the press that opened it
        const int option = option_at(p);
        if (dragged_) {
            // The list stays open where the drag left it.
        } else if (list_held_) {
            // Press and release must land on the same option. Pressing option 3 and letting go on
            // 4 chooses nothing and leaves the list open.
            if (option >= 0 && option == dropdown_pressed_) {
                if (auto* d = usable_dropdown(dropdown_.get())) d->set_value_from_user(option);
                dropdown_.reset();
            }
        } else {
            // A press that began outside the list closes it, wherever it is released, and the
            // engine never hears of that click.
            dropdown_.reset();
        }
        dropdown_pressed_ = -2;
        list_held_ = dragged_ = false;
        return;
    }
    // Taken before pointer_up because the test below needs the object held at that moment, not
    // what the engine reports after the release.
    GameObject* pressed = engine_.pressed();
    engine_.pointer_up(p, touch);
    if (pressed && engine_.selected() == pressed && usable_dropdown(pressed)) {
        // Must be set before layout() below, which measures the control held here.
        dropdown_.reset(pressed);
        dropdown_pressed_ = -2;
        list_held_ = dragged_ = false;
        cursor_ = -1;
        first_ = 0;
        // The current option in view, in the middle of the rows where it can be.
        const ListLayout l = layout();
        // With 5 rows and option 10 current, the list starts at 8 and shows 8 to 12; for option 1
        // the start of -1 is clamped to 0.
        scroll_to(usable_dropdown(pressed)->value - l.rows / 2);
    }
    sync();
}

void Input::drag_list(Vec2 p) {
    const ListLayout l = layout();
    if (!l.ok()) return;
    // Canvas y grows upwards: a finger moving up brings the later options in.
    const float moved = p.y - drag_from_y_;
    // Up to half a row of movement still counts as a tap. Once passed, the flag stays set until
    // the gesture ends, so moving back scrolls back instead of turning into a choice.
    if (std::fabs(moved) > l.h / 2) dragged_ = true;
    // Measured from the start of the drag, not the last event, so rounding does not add up. With
    // rows 40 high, a move of 50 gives 1 row and 70 gives 2.
    if (dragged_) scroll_to(drag_first_ + static_cast<int>(std::lround(moved / l.h)));
}

void Input::scroll_to(int first) {
    const ListLayout l = layout();
    // The last allowed start leaves the final page full: 20 options in 5 rows stop at 15. When all
    // options fit, the start is 0.
    first_ = std::clamp(first, 0, std::max(0, l.options - l.rows));
}

void Input::scroll_into_view(int option) {
    const ListLayout l = layout();
    if (option < first_) scroll_to(option);
    // Moves just far enough: with 5 rows from 0, option 7 makes the list start at 3, so 7 is the
    // bottom row.
    if (option >= first_ + l.rows) scroll_to(option - l.rows + 1);
}

bool Input::list_key(int key) {
    auto* d = usable_dropdown(dropdown_.get());
    const ListLayout l = layout();
    if (!d || !l.ok()) return false;
    // Until a key has moved the cursor, movement starts from the current value, and Enter picks
    // that value again.
    const int at = cursor_ >= 0 ? cursor_ : d->value;
    int to = at;
    switch (key) {
        case SDLK_UP: to = at - 1; break;
        case SDLK_DOWN: to = at + 1; break;
        case SDLK_PAGEUP: to = at - l.rows; break;
        case SDLK_PAGEDOWN: to = at + l.rows; break;
        case SDLK_HOME: to = 0; break;
        case SDLK_END: to = l.options - 1; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            if (at >= 0 && at < l.options) d->set_value_from_user(at);
            dropdown_.reset();
            return true;
        // Keys not used here, Escape among them, go back to handle(), which closes the list on
        // Escape.
        default: return false;
    }
    cursor_ = std::clamp(to, 0, l.options - 1);
    scroll_into_view(cursor_);
    return true;
}

void Input::sync() {
    if (dropdown_open() && !usable_dropdown(dropdown_.get())) dropdown_.reset();
    GameObject* selected = engine_.selected();
    if (usable_field(selected)) {
        // Moving from one field to another also comes through here, so the edits follow the new
        // selection.
        if (!typing() || editing_.get() != selected) start_typing(*selected);
    } else if (typing()) {
        stop_typing();
    }
}

void Input::start_typing(GameObject& field) {
    editing_.reset(&field);
    // The flag keeps SDL's start and stop calls paired: changing fields while text input is on
    // only swaps the target.
    if (!text_input_) SDL_StartTextInput();
    text_input_ = true;
}

void Input::stop_typing() {
    editing_.reset();
    if (text_input_) SDL_StopTextInput();
    text_input_ = false;
}

Input::ListLayout Input::layout() const {
    ListLayout l;
    GameObject* o = dropdown_.get();
    auto* d = usable_dropdown(o);
    if (!d || d->options.empty()) return l;
    const Affine m = o->world_matrix();
    const float x0 = -o->pivot.x * o->size.x, y0 = -o->pivot.y * o->size.y;
    // Two opposite corners are transformed and then sorted, so a mirrored control still gives a
    // positive width and height.
    const Vec2 a = m.apply(x0, y0), b = m.apply(x0 + o->size.x, y0 + o->size.y);
    l.left = std::min(a.x, b.x);
    l.w = std::fabs(b.x - a.x);
    l.h = std::fabs(b.y - a.y);
    // The height is a divisor below, so a control with none stops here.
    if (l.h <= 0) return l;
    const float low = std::min(a.y, b.y), high = std::max(a.y, b.y);
    // A little clear of the canvas's edges, as the game's own popups are.
    constexpr float kMargin = 12;
    // Canvas y is 0 at the centre, so the edges lie at plus and minus half the height.
    const float below = low - (-kCanvasHeight / 2 + kMargin), above = (kCanvasHeight / 2 - kMargin) - high;
    l.options = static_cast<int>(d->options.size());
    const float all = static_cast<float>(l.options) * l.h;
    // Down if everything fits there, else up if everything fits there, else the larger side. With
    // 10 rows of 40, 300 below and 200 above, it opens down and shows 7 rows.
    const bool down = all <= below || (all > above && below >= above);
    const float room = down ? below : above;
    l.rows = std::clamp(static_cast<int>(room / l.h), 1, l.options);
    // Upwards, the top is raised by the rows shown, so the list's bottom edge rests on the
    // control's top edge.
    l.top = down ? low : high + static_cast<float>(l.rows) * l.h;
    return l;
}

bool Input::in_list(Vec2 p) const {
    const ListLayout l = layout();
    return l.ok() && p.x >= l.left && p.x <= l.left + l.w && p.y <= l.top &&
           p.y >= l.top - static_cast<float>(l.rows) * l.h;
}

int Input::option_at(Vec2 p) const {
    if (!in_list(p)) return -1;
    const ListLayout l = layout();
    // A point exactly on the bottom edge would give one row too many, hence the cap. With top 100,
    // height 40 and y 30, the row is 1; scrolled to 3, that is option 4.
    const int row = std::min(static_cast<int>((l.top - p.y) / l.h), l.rows - 1);
    const int option = std::clamp(first_, 0, l.options - l.rows) + row;
    return option < l.options ? option : -1;
}

std::vector<DrawItem> Input::overlay() const {
    std::vector<DrawItem> items;
    auto* d = usable_dropdown(dropdown_.get());
    const ListLayout l = layout();
    if (!d || !l.ok()) return items;
    const Affine m = canvas_to_pixels(view_);
    // Clamped again because the options may have become fewer since the last scroll; option_at
    // does the same, so a tap picks the row drawn under it.
    const int first = std::clamp(first_, 0, l.options - l.rows);
    const float left = l.left, right = l.left + l.w, top = l.top, bottom = l.top - static_cast<float>(l.rows) * l.h;
    const float border = std::max(2.0f, l.h * 0.04f);
    const bool scrolls = l.rows < l.options;
    const float bar = scrolls ? std::max(10.0f, l.h * 0.12f) : 0;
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
    // Items are drawn in the order added: shadow, border, background, then each row's highlight
    // before its text, and the scroll bar last.
    rect(left - border + 6, bottom - border - 8, right + border + 6, top + border - 8, {0, 0, 0, 0.25f});
    rect(left - border, bottom - border, right + border, top + border, {0.55f, 0.58f, 0.65f, 1});
    rect(left, bottom, right, top, {0.98f, 0.98f, 1, 1});
    for (int row = 0; row < l.rows; ++row) {
        const int i = first + row;
        const float b = top - static_cast<float>(row + 1) * l.h;
        if (i == d->value) {
            rect(left, b, right, b + l.h, {0.80f, 0.88f, 1, 1});
        } else if (i == cursor_) {
            rect(left, b, right, b + l.h, {0.90f, 0.93f, 0.98f, 1});
        }
        DrawItem t;
        t.kind = DrawItem::Kind::text;
        t.to_pixels = m;
        t.x0 = left + l.h * 0.2f;
        // Leaves the scroll bar's width free; bar is 0 when all the options fit.
        t.x1 = right - l.h * 0.2f - bar;
        t.y0 = b;
        t.y1 = b + l.h;
        t.text = d->options[static_cast<std::size_t>(i)];
        t.font = "latin";
        t.font_size = l.h * 0.45f;
        t.color = {0.12f, 0.12f, 0.16f, 1};
        t.align = Align::left;
        items.push_back(t);
    }
    if (scrolls) {
        // Where the rows shown stand among all of them.
        const float x1 = right - 4, x0 = x1 - bar, span = top - bottom - 8;
        // The thumb's share of the track is the share of rows shown, a quarter for 5 of 20, but at
        // least half a row high so that it stays visible in long lists.
        const float thumb = std::max(span * static_cast<float>(l.rows) / static_cast<float>(l.options), l.h * 0.5f);
        const float at = static_cast<float>(first) / static_cast<float>(l.options - l.rows);
        // Only the track left over by the thumb is travelled, so at the last page its lower end
        // meets the track's end exactly.
        const float thumb_top = top - 4 - at * (span - thumb);
        rect(x0, bottom + 4, x1, top - 4, {0.88f, 0.89f, 0.93f, 1});
        rect(x0, thumb_top - thumb, x1, thumb_top, {0.55f, 0.58f, 0.65f, 1});
    }
    return items;
}

}  // namespace platform::sdl
