// The draw list: the walk that turns the loaded scenes' tree into draw items
// (hints, button tints, unmirrored texts, the backdrop), the same walk
// checking a list drawn before instead, the items' hashes and the list's
// signature, and which items a picture drawn over them hides.
#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <typeinfo>

#include "platform/media/sprites.h"
#include "platform/sdl/renderer.h"
#include "platform/ui/animator.h"

namespace platform::sdl {

namespace {

// FNV-1a over the bytes that decide what a frame shows.
class Hasher {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void text(const std::string& s) {
        value(s.size());
        bytes(s.data(), s.size());
    }
    std::uint64_t result() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

// What a component is to the walk. A class is looked at once: the walk visits
// every component of every object on show each frame, and the chain of casts
// for each of them was most of what a frame that changed nothing cost.
enum class Part : unsigned char { other, image, text, field, dropdown, button, animator };

Part classify(const Component& c) {
    if (dynamic_cast<const Image*>(&c)) return Part::image;
    if (dynamic_cast<const Text*>(&c)) return Part::text;
    if (dynamic_cast<const InputField*>(&c)) return Part::field;
    if (dynamic_cast<const Dropdown*>(&c)) return Part::dropdown;
    if (dynamic_cast<const Button*>(&c)) return Part::button;
    if (dynamic_cast<const Animator*>(&c)) return Part::animator;
    return Part::other;
}

// The classes met so far, in a short table read in a row, the ones met most
// drifting to its front: a screen has a few dozen component classes, and a
// hash map's buckets were a cache miss each.
Part part_of(const Component& c) {
    struct Known {
        const std::type_info* type;
        Part part;
    };
    thread_local std::vector<Known> known;
    const std::type_info* type = &typeid(c);
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (known[i].type != type) continue;
        const Part part = known[i].part;
        if (i > 0) std::swap(known[i], known[i - 1]);
        return part;
    }
    const Part part = classify(c);
    known.push_back({type, part});
    return part;
}

// The first component of a part, as GameObject::get finds it, through the
// walk's table instead of a chain of casts.
template <class T>
const T* first(const GameObject& o, Part part) {
    for (const auto& c : o.components())
        if (part_of(*c) == part) return static_cast<const T*>(c.get());
    return nullptr;
}

bool has_text_in(const GameObject& o) {
    if (first<Text>(o, Part::text)) return true;
    for (auto& child : o.children())
        if (first<Text>(*child, Part::text)) return true;
    return false;
}

// Whether a "when_interactable" object's parent button takes taps now.
bool parent_interactable(const GameObject& o) {
    const GameObject* parent = o.parent();
    const Button* b = parent ? first<Button>(*parent, Part::button) : nullptr;
    return b && b->enabled() && b->interactable;
}

// The pixel shift that brings an object's rectangle inside the canvas
// (less a margin), for objects whose place is data but must be seen whole.
Vec2 inside_canvas_shift(const Affine& m, const GameObject& o, const CanvasView& view) {
    float lo_x = 1e9f, lo_y = 1e9f, hi_x = -1e9f, hi_y = -1e9f;
    auto take = [&](const Affine& at, const GameObject& part) {
        const float x0 = -part.pivot.x * part.size.x, y0 = -part.pivot.y * part.size.y;
        const float x1 = x0 + part.size.x, y1 = y0 + part.size.y;
        for (Vec2 p : {at.apply(x0, y0), at.apply(x1, y0), at.apply(x0, y1), at.apply(x1, y1)}) {
            lo_x = std::min(lo_x, p.x), hi_x = std::max(hi_x, p.x);
            lo_y = std::min(lo_y, p.y), hi_y = std::max(hi_y, p.y);
        }
    };
    take(m, o);
    // What the object shows round itself counts too: the die's glow ring,
    // pulsing with the die, was cut by the window's bottom edge while the die
    // itself was whole. (Its invisible tap area does not count.)
    for (const auto& child : o.children()) {
        const Image* image = first<Image>(*child, Part::image);
        if (child->active_self() && child->size.x > 0 && child->size.y > 0 && image && image->enabled() &&
            image->color.a > 0)
            take(m * child->local_matrix(), *child);
    }
    const float margin = 12 * view.scale;
    const float left = view.left + margin, right = view.left + kCanvasWidth * view.scale - margin;
    const float top = view.top + margin, bottom = view.top + kCanvasHeight * view.scale - margin;
    Vec2 shift{0, 0};
    if (hi_x - lo_x <= right - left) shift.x = lo_x < left ? left - lo_x : (hi_x > right ? right - hi_x : 0);
    if (hi_y - lo_y <= bottom - top) shift.y = lo_y < top ? top - lo_y : (hi_y > bottom ? bottom - hi_y : 0);
    return shift;
}

bool pulsing(const Animator* a) {
    if (!a || !a->active_and_enabled()) return false;
    for (const auto& s : a->states)
        if (s.name == a->current_state()) return s.scale_pulse > 0;
    return false;
}

// Whether a text sits on a light picture (a yellow or grey button): the
// picture of the nearest ancestor that has one, up to two levels (a button's
// label, or a language's own label object under it).
bool on_light_picture(const GameObject& o) {
    const GameObject* p = o.parent();
    for (int level = 0; p && level < 2; ++level, p = p->parent()) {
        if (const auto* img = first<Image>(*p, Part::image); img && !img->sprite.empty()) {
            const std::string& s = img->sprite;
            return s.find("yellow") != std::string::npos || s.find("grey") != std::string::npos;
        }
    }
    return false;
}

}  // namespace

std::uint64_t item_hash(const DrawItem& item) {
    Hasher h;
    h.value(item.kind);
    h.value(item.to_pixels);
    h.value(item.x0);
    h.value(item.y0);
    h.value(item.x1);
    h.value(item.y1);
    h.value(item.color);
    h.text(item.sprite);
    h.value(item.fill);
    h.value(item.fill_amount);
    h.value(item.resizing);
    h.text(item.text);
    h.text(item.font);
    h.value(item.font_size);
    h.value(item.align);
    h.value(item.bold);
    h.value(item.shadow);
    h.value(item.outline);
    return h.result();
}

void DrawList::append(std::vector<DrawItem> more) {
    // Canvas items after items over the window would be drawn out of order.
    if (over_window_from <= items.size()) {
        append_over_window(std::move(more));
        return;
    }
    Hasher h;
    h.value(signature);
    for (DrawItem& item : more) {
        h.value(item_hash(item));
        items.push_back(std::move(item));
    }
    signature = h.result();
}

void DrawList::append_over_window(std::vector<DrawItem> more) {
    if (more.empty()) return;
    over_window_from = std::min(over_window_from, items.size());
    Hasher h;
    h.value(signature);
    h.value(over_window_from);
    for (DrawItem& item : more) {
        h.value(item_hash(item));
        items.push_back(std::move(item));
    }
    signature = h.result();
}

void PixelRect::unite(const PixelRect& o) {
    if (o.empty()) return;
    if (empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

namespace {

// Two items that draw the same pixels: every field alike, numbers bit for bit
// (as the hash reads them).
template <class T>
bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool same_item(const DrawItem& a, const DrawItem& b) {
    return a.kind == b.kind && same_bits(a.to_pixels, b.to_pixels) && same_bits(a.x0, b.x0) && same_bits(a.y0, b.y0) &&
           same_bits(a.x1, b.x1) && same_bits(a.y1, b.y1) && same_bits(a.color, b.color) && a.fill == b.fill &&
           same_bits(a.fill_amount, b.fill_amount) && a.resizing == b.resizing && same_bits(a.font_size, b.font_size) &&
           a.align == b.align && a.bold == b.bold && a.shadow == b.shadow && a.outline == b.outline &&
           a.sprite == b.sprite && a.text == b.text && a.font == b.font;
}

// Where the walk puts the items it makes: a list it builds...
struct Build {
    std::vector<DrawItem>& items;
    DrawItem& next() { return items.emplace_back(); }
    void keep() {}
    void drop() { items.pop_back(); }
    bool stopped() const { return false; }
};

// ...or a check against a list drawn before, item by item, that stops at the
// first difference. Each item is made in one scratch item whose strings keep
// their buffers from check to check, so a frame that changes nothing
// allocates nothing.
struct Check {
    const std::vector<DrawItem>& drawn;
    std::size_t count;  // the items of `drawn` the walk made
    DrawItem& scratch;  // kept by the renderer from check to check
    std::size_t at = 0;
    bool differs = false;
    DrawItem& next() { return scratch; }
    void keep() {
        if (at >= count || !same_item(scratch, drawn[at])) differs = true;
        ++at;
    }
    void drop() {}
    bool stopped() const { return differs; }
};

// Asks for an object's memory ahead of its visit. An idle screen's walk finds
// the tree out of the caches (twenty walks a second, other work between):
// asked for together, a parent's children and components arrive in one wait
// instead of one wait each.
void prefetch(const GameObject& o) {
    const char* bytes = reinterpret_cast<const char*>(&o);
    for (std::size_t at = 0; at < sizeof(GameObject); at += 64) __builtin_prefetch(bytes + at);
}

// The walk of the tree in drawing order, each object's items made into `Sink`.
template <class Sink>
class Walk {
public:
    Walk(const Engine& engine, const CanvasView& view, Sink& sink)
        : engine_(engine), view_(view), sink_(sink), pressed_(engine.pressed()), selected_(engine.selected()) {}

    // The roots in order; returns the backdrop's sprite.
    std::string roots() {
        std::string backdrop;
        const Affine to_pixels = canvas_to_pixels(view_);
        for (const GameObject* root : engine_.roots()) {
            // A root hinted "backdrop" lends its picture, dimmed, to the letter-box bars.
            if (backdrop.empty() && root->active_self() && root->draw_hints.has(DrawHint::backdrop))
                if (const Image* bg = root->get<Image>(); bg && bg->enabled() && !bg->sprite.empty())
                    backdrop = bg->sprite;
            walk(*root, to_pixels, false);
            if (sink_.stopped()) break;
        }
        return backdrop;
    }

private:
    void walk(const GameObject& o, const Affine& parent, bool parent_resizing) {
        if (sink_.stopped() || !o.active_self() || o.destroyed()) return;
        if (o.draw_hints.has(DrawHint::when_interactable) && !parent_interactable(o)) return;
        for (const auto& child : o.children()) prefetch(*child);
        for (const auto& component : o.components()) __builtin_prefetch(component.get());
        Affine m = parent * o.local_matrix();
        if (o.draw_hints.has(DrawHint::on_canvas) && o.size.x > 0 && o.size.y > 0) {
            const Vec2 shift = inside_canvas_shift(m, o, view_);
            m.tx += shift.x;
            m.ty += shift.y;
        }
        const Button* button = nullptr;
        const Animator* animator = nullptr;
        bool draws = false;
        for (const auto& component : o.components()) {
            switch (part_of(*component)) {
                case Part::other: break;
                case Part::button:
                    if (!button) button = static_cast<const Button*>(component.get());
                    break;
                case Part::animator:
                    if (!animator) animator = static_cast<const Animator*>(component.get());
                    break;
                default: draws = true; break;
            }
        }
        const bool resizing = parent_resizing || pulsing(animator) || engine_.is_tweening(o);
        if (draws) items(o, m, button, resizing);
        // Children hinted "on_top" (a pawn on its way) go over their siblings.
        bool raised = false;
        for (const auto& child : o.children()) {
            if (child->draw_hints.has(DrawHint::on_top)) {
                raised = true;
            } else {
                walk(*child, m, resizing);
            }
        }
        if (raised)
            for (const auto& child : o.children())
                if (child->draw_hints.has(DrawHint::on_top)) walk(*child, m, resizing);
    }

    // The item an object's component starts from: its rectangle where the object is.
    DrawItem& start(const GameObject& o, const Affine& m, DrawItem::Kind kind) {
        DrawItem& item = sink_.next();
        item.kind = kind;
        item.to_pixels = m;
        item.x0 = -o.pivot.x * o.size.x;
        item.y0 = -o.pivot.y * o.size.y;
        item.x1 = item.x0 + o.size.x;
        item.y1 = item.y0 + o.size.y;
        item.color = Color{};
        item.sprite.clear();
        item.fill = Image::Fill::none;
        item.fill_amount = 1;
        item.resizing = false;
        item.text.clear();
        item.font.clear();
        item.font_size = 0;
        item.align = Align::center;
        item.bold = item.shadow = item.outline = false;
        return item;
    }

    void items(const GameObject& o, const Affine& m, const Button* button, bool resizing) {
        const bool has_rect = o.size.x > 0 && o.size.y > 0;
        for (const auto& component : o.components()) {
            if (!component->enabled()) continue;
            const Part part = part_of(*component);
            if (part == Part::image) {
                const auto* image = static_cast<const Image*>(component.get());
                if (!has_rect || image->color.a <= 0) continue;
                DrawItem& item = start(o, m, DrawItem::Kind::image);
                item.sprite = image->sprite;
                item.color = image->color;
                item.fill = image->fill;
                item.fill_amount = image->fill_amount;
                item.resizing = resizing;
                // A button tints its own picture, as the phone platform's buttons do.
                if (button && button->enabled() && !o.draw_hints.has(DrawHint::undimmed)) {
                    // Disabled: darker and half see-through; pressed: darker.
                    const Color c = item.color;
                    if (!button->interactable) {
                        item.color = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f};
                    } else if (pressed_ == &o) {
                        item.color = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
                    }
                }
                sink_.keep();
            } else if (part == Part::text) {
                const auto* text = static_cast<const Text*>(component.get());
                if (text->text.empty() || text->color.a <= 0) continue;
                DrawItem& item = start(o, m, DrawItem::Kind::text);
                item.text = text->text;
                item.font = text->font;
                item.font_size = text->font_size;
                item.color = text->color;
                item.align = text->align;
                item.bold = text->bold;
                // Words never read mirrored: under a flipped parent (a panel
                // turned over) the text is flipped back in its own rectangle.
                if (m.a * m.d - m.b * m.c > 0) {
                    item.to_pixels = m * Affine{-1, 0, 0, 1, 0, 0};
                    const float x0 = item.x0;
                    item.x0 = -item.x1;
                    item.x1 = -x0;
                }
                const float luma = 0.299f * text->color.r + 0.587f * text->color.g + 0.114f * text->color.b;
                item.shadow = text->kind == TextKind::distance_field && luma > 0.6f;
                item.outline = luma > 0.6f && on_light_picture(o);
                sink_.keep();
            } else if (part == Part::field) {
                const auto* field = static_cast<const InputField*>(component.get());
                // A field without a label of its own shows its text, and a caret while typing.
                if (!has_rect || has_text_in(o)) continue;
                const bool caret = selected_ == &o && field->interactable;
                if (field->text.empty() && !caret) continue;
                const float pad = o.size.y * 0.2f;
                DrawItem& item = start(o, m, DrawItem::Kind::text);
                item.text = field->text;
                if (caret) item.text += '|';
                item.font = "latin";
                item.font_size = o.size.y * 0.45f;
                item.color = {0.15f, 0.15f, 0.18f, 1};
                item.align = Align::left;
                item.x0 += pad;
                item.x1 -= pad;
                sink_.keep();
            } else if (part == Part::dropdown) {
                const auto* dropdown = static_cast<const Dropdown*>(component.get());
                if (!has_rect || has_text_in(o)) continue;
                if (dropdown->value < 0 || dropdown->value >= static_cast<int>(dropdown->options.size())) continue;
                const float pad = o.size.y * 0.2f;
                DrawItem& item = start(o, m, DrawItem::Kind::text);
                item.text = dropdown->options[static_cast<std::size_t>(dropdown->value)];
                item.text += "  \u25BE";
                item.font = "latin";
                item.font_size = o.size.y * 0.45f;
                item.color = {0.15f, 0.15f, 0.18f, 1};
                item.align = Align::left;
                item.x0 += pad;
                item.x1 -= pad;
                sink_.keep();
            }
            if (sink_.stopped()) return;
        }
    }

    const Engine& engine_;
    const CanvasView& view_;
    Sink& sink_;
    const GameObject* pressed_;
    const GameObject* selected_;
};

bool same_view(const CanvasView& a, const CanvasView& b) {
    return a.window_w == b.window_w && a.window_h == b.window_h && same_bits(a.scale, b.scale) &&
           same_bits(a.left, b.left) && same_bits(a.top, b.top) && same_bits(a.band, b.band);
}

}  // namespace

DrawList Renderer::collect(const Engine& engine, const CanvasView& view) const {
    DrawList list;
    list.view = view;
    Build build{list.items};
    list.backdrop = Walk<Build>(engine, view, build).roots();
    list.scene_items = list.items.size();

    Hasher h;
    h.value(view.window_w);
    h.value(view.window_h);
    h.text(list.backdrop);
    for (const DrawItem& item : list.items) h.value(item_hash(item));
    list.signature = h.result();
    return list;
}

bool Renderer::still_shows(const Engine& engine, const CanvasView& view, const DrawList& drawn) const {
    if (!same_view(view, drawn.view) || drawn.scene_items > drawn.items.size()) return false;
    Check check{drawn.items, drawn.scene_items, check_scratch_};
    const std::string backdrop = Walk<Check>(engine, view, check).roots();
    return !check.differs && check.at == drawn.scene_items && backdrop == drawn.backdrop;
}

bool same_items(const DrawItem* a, const DrawItem* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (!same_item(a[i], b[i])) return false;
    return true;
}

namespace {

PixelRect pixel_box(const Affine& m, float x0, float y0, float x1, float y1) {
    PixelRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 p : {m.apply(x0, y0), m.apply(x1, y0), m.apply(x0, y1), m.apply(x1, y1)}) {
        r.x0 = std::min(r.x0, p.x);
        r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x);
        r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

bool inside_of(const PixelRect& a, const PixelRect& b) { return a.x0 >= b.x0 && a.y0 >= b.y0 && a.x1 <= b.x1 && a.y1 <= b.y1; }

}  // namespace

std::vector<char> hidden_items(const DrawList& list) {
    // The opaque cores of unturned, unfaded pictures that promise one (a
    // popup's card), and what is drawn before them wholly inside: the title's
    // logo under the first screen's language popup is neither drawn nor
    // rasterised.
    std::vector<char> hidden(list.items.size(), 0);
    std::map<std::string, art::SpriteInfo> infos;
    for (std::size_t j = list.items.size(); j-- > 0;) {
        const DrawItem& cover = list.items[j];
        if (cover.kind == DrawItem::Kind::text || cover.color.a < 1.0f) continue;
        if (cover.fill != Image::Fill::none && cover.fill_amount < 1.0f) continue;
        const Affine& m = cover.to_pixels;
        if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) continue;
        PixelRect core = pixel_box(m, cover.x0, cover.y0, cover.x1, cover.y1);
        // A plain opaque rectangle (an ad card's backing sheet) covers all of itself.
        const bool plain = cover.kind == DrawItem::Kind::rect || cover.sprite.empty() || cover.sprite == "white";
        if (!plain) {
            auto it = infos.find(cover.sprite);
            if (it == infos.end()) it = infos.emplace(cover.sprite, art::sprite_info(cover.sprite)).first;
            const art::SpriteInfo& info = it->second;
            if (info.opaque_inset < 0 || info.design_h <= 0) continue;
            const float inset = info.opaque_inset * std::min(core.x1 - core.x0, core.y1 - core.y0) / info.design_h + 1;
            core = {core.x0 + inset, core.y0 + inset, core.x1 - inset, core.y1 - inset};
        } else {
            core = {core.x0 + 1, core.y0 + 1, core.x1 - 1, core.y1 - 1};
        }
        if (core.empty()) continue;
        for (std::size_t i = 0; i < j; ++i) {
            if (hidden[i]) continue;
            const DrawItem& item = list.items[i];
            PixelRect box;
            if (item.kind == DrawItem::Kind::text) {
                // A text may spill out of its rectangle (a word wider than the
                // line, its shadow or rim): only one well inside counts.
                if (item.x1 <= item.x0 || item.y1 <= item.y0) continue;
                const float pad = item.font_size;
                box = pixel_box(item.to_pixels, item.x0 - pad, item.y0 - pad, item.x1 + pad, item.y1 + pad);
            } else {
                box = pixel_box(item.to_pixels, item.x0, item.y0, item.x1, item.y1);
                box = {box.x0 - 2, box.y0 - 2, box.x1 + 2, box.y1 + 2};
            }
            if (inside_of(box, core)) hidden[i] = 1;
        }
    }
    return hidden;
}

}  // namespace platform::sdl
