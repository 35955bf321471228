/*
 * Shows one label in the stored language by switching between the label's own text and one of its
 * language children. make_localized_label builds the children in index order and fills the
 * pre-made ones; refresh then finds them by that index, so both rely on the same order. set_key
 * refills the pre-made children before it refreshes, while the own text and the Arabic child take
 * their text inside refresh.
 */
#include "game/localisation/LocalizedText.h"

#include <array>
#include <unordered_map>

#include "game/localisation/LocalizationManager.h"
#include "game/localisation/label_keys.h"
#include "game/localisation/language_table.h"
#include "platform/ui/fonts.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;
using localisation::LabelFont;
using localisation::LabelShows;
using localisation::LanguageInfo;

namespace {

// Fonts that hold the Latin letters: a label coming back to a Latin-script
// language may keep them (the Russian font shows English fine).
bool shows_latin(const std::string& font) {
    return font == to_string(Script::latin) || font == to_string(Script::cyrillic);
}

Align mirrored(Align a) {
    if (a == Align::left) return Align::right;
    if (a == Align::right) return Align::left;
    return a;
}

}  // namespace

void LocalizedText::on_enable() { refresh(); }

void LocalizedText::refresh() {
    LocalizationManager* manager = LocalizationManager::find_in_scene();
    if (!manager) return;
    lc = manager;
    const std::string stored = store().get_string(LocalizationManager::kLanguageKey);
    const LanguageInfo* row = localisation::find_by_stored_value(stored);
    Text* own = object().get<Text>();
    GameObject& o = object();

    // Saved on the first refresh, before align is overwritten below. Mirroring the current value
    // instead would turn a left label right on one right-to-left refresh and left again on the
    // next.
    if (!ltr_align_) ltr_align_ = own ? own->align : Align::center;
    const Align align = row && row->right_to_left ? mirrored(*ltr_align_) : *ltr_align_;
    // A negative index means the own text is shown, and then the loop hides the language children.
    const int shown_child = row && row->shows != LabelShows::own_text ? row->child : -1;
    for (int i = 0; i < localisation::kLabelChildCount && i < o.child_count(); ++i) o.child(i)->set_active(i == shown_child);

    // A label without a key says nothing, in every language (set_key empties
    // the pre-made children; the texts a refresh fills are emptied here).
    if (key.empty()) {
        if (own) own->text.clear();
        if (localisation::kArabicChild < o.child_count())
            if (Text* t = o.child(localisation::kArabicChild)->get<Text>()) t->text.clear();
    }
    if (shown_child < 0) {
        if (!own) return;
        own->set_enabled(true);
        own->align = align;
        if (row) {
            if (row->font == LabelFont::russian) {
                own->font = russian;
            } else if (row->script != Script::latin) {
                // A script the label's font may lack (Marathi, Bengali, Urdu): its own font.
                own->font = to_string(row->script);
            } else if (!shows_latin(own->font)) {
                // Reached when the last language left a font without Latin letters; a Cyrillic one
                // is kept.
                own->font = to_string(Script::latin);
            }
        }
        if (!key.empty()) own->text = manager->getlocalizedvalue(key, values);
        return;
    }

    if (own) own->set_enabled(false);
    if (shown_child >= o.child_count()) return;
    Text* child_text = o.child(shown_child)->get<Text>();
    if (!child_text) return;
    if (row->font == LabelFont::builtin) child_text->font = to_string(row->script);
    if (key.empty()) return;
    // Filled from the loaded text, not from the child's present one, where earlier values have
    // already replaced the marks. Without values the child keeps the text it has.
    if (shown_child < localisation::kPremadeChildCount && !values.empty())
        child_text->text = localisation::fill_placeholders(localisation::premade_text(key, shown_child), values);
    if (row->shows == LabelShows::arabic_child) {
        child_text->text = manager->getlocalizedvalue(key, values);
        child_text->align = align;
    }
}

void LocalizedText::set_key(const std::string& new_key) {
    key = new_key;
    GameObject& o = object();
    // refresh does not write these texts when there are no values, so a new key must be put into
    // every pre-made child here, hidden ones too.
    for (int i = 0; i < localisation::kPremadeChildCount && i < o.child_count(); ++i)
        if (Text* t = o.child(i)->get<Text>()) t->text = key.empty() ? std::string() : localisation::premade_text(key, i);
    refresh();
}

void LocalizedText::describe(Fields& f) const { f("key", key)("lc", lc)("russian", russian); }

namespace localisation {

std::string fill_placeholders(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + name + "}";
        // The search goes on after the inserted value, so a value that contains its own mark
        // cannot loop forever. With day = 7, "Day {day}" matches at 4, becomes "Day 7" and the
        // search resumes at 5.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

const std::string& premade_text(const std::string& key, int child) {
    static const std::string kMissing = "not found";
    // Loaded on the first call and kept for the process, so the returned references stay valid. If
    // loading fails the map stays empty and every lookup gives "not found".
    static const auto texts = [] {
        std::unordered_map<std::string, std::array<std::string, kPremadeChildCount>> by_key;
        if (auto loaded = load_premade_children(all_label_keys(), LocalizationManager::language_folder())) {
            for (auto& [k, t] : *loaded) by_key.emplace(std::move(k), std::move(t));
        }
        return by_key;
    }();
    // Checked before the array is indexed, so the Arabic child's index also gives "not found".
    if (child < 0 || child >= kPremadeChildCount) return kMissing;
    auto it = texts.find(key);
    return it == texts.end() ? kMissing : it->second[static_cast<std::size_t>(child)];
}

LocalizedText& make_localized_label(Engine& engine, GameObject& parent, const std::string& name,
                                    const std::string& key, Vec3 at, const LabelStyle& style) {
    LocalizedText& label = make_localized_label(engine, parent, name, key, style);
    label.object().set_local_position(at);
    return label;
}

LocalizedText& make_localized_label(Engine& engine, GameObject& parent, const std::string& name,
                                    const std::string& key, const LabelStyle& style) {
    GameObject& label = engine.create(name, &parent);
    label.size = style.size;
    auto& own = label.add<Text>(TextKind::distance_field);
    own.font_size = style.font_size;
    own.color = style.color;
    own.bold = style.bold;
    own.align = style.align;

    for (int i = 0; i < kLabelChildCount; ++i) {
        const LanguageInfo* language = language_of_child(i);
        // Prefixed so that no child shares a name with a language button.
        GameObject& child = engine.create(std::string("lang_") + (language ? language->stored_value : "child"), &label);
        child.size = style.size;
        const bool plain = i == kChineseChild || i == kArabicChild;
        auto& t = child.add<Text>(plain ? TextKind::plain : TextKind::distance_field);
        t.font_size = style.font_size;
        t.color = style.color;
        t.bold = style.bold;
        t.align = style.align;
        if (i < kPremadeChildCount) {
            t.text = premade_text(key, i);
            if (language) t.font = to_string(language->script);
        }
        // All children start hidden; refresh turns on the one the language needs.
        child.set_active(false);
    }

    auto& component = label.add<LocalizedText>();
    // Set directly because the pre-made children already hold this key's texts; nothing here calls
    // refresh.
    component.key = key;
    return component;
}

}  // namespace localisation
