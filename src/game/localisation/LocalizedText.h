#pragma once
// A text label that follows the current language.
//
// The label object carries its own text (a distance-field text with the
// table's text for `key`) and seven children in a fixed order: the label made
// ahead in Malayalam, Hindi, Chinese, Kannada, Tamil and Telugu, and a plain
// text for Arabic that gets the shaped table text. Each refresh shows exactly
// one of them, by the stored language.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class LocalizationManager;

class LocalizedText : public platform::ComponentOf<LocalizedText> {
public:
    LUDO_COMPONENT(LocalizedText);

    platform::Ref<LocalizationManager> lc;
    std::string key;
    // Font keys (see platform::Text::font). `russian` is the own text's font
    // for Russian; the other two are kept for scenes that name them.
    std::string russian = "cyrillic";
    std::string chinese = "cjk";
    std::string arabic = "arabic";
    // What the text's placeholders stand for ("day" fills "{day}"), the same
    // in every language; filled before right-to-left shaping, so digits come
    // out in the reading order and digit style of the language.
    std::vector<std::pair<std::string, std::string>> values;

    // Shows the stored language. Works on hidden labels too.
    void refresh();
    // Gives the label another key: its pre-made children take that key's
    // texts, and it shows the stored language again. An empty key shows
    // nothing.
    void set_key(const std::string& new_key);

    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override;

private:
    // The alignment the scene gave the label, for left-to-right languages;
    // right-to-left ones show it mirrored.
    std::optional<platform::Align> ltr_align_;
};

namespace localisation {

struct LabelStyle {
    platform::Vec2 size{600, 100};
    float font_size = 56;
    platform::Color color{1, 1, 1, 1};
    bool bold = false;
    platform::Align align = platform::Align::center;
};

// Makes a localised label under `parent`: the object `name` with its own
// text, the seven children (the pre-made ones filled from the language
// files) and the LocalizedText component for `key`.
LocalizedText& make_localized_label(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                                    const std::string& key, const LabelStyle& style = {});
// The same label, placed at `at` in its parent.
LocalizedText& make_localized_label(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                                    const std::string& key, platform::Vec3 at, const LabelStyle& style);

// `text` with each "{name}" of `values` replaced by its value.
std::string fill_placeholders(std::string text, const std::vector<std::pair<std::string, std::string>>& values);

// The text of `key` in the language of pre-made child `child` (0 to 5), read
// once per process from the language files; "not found" when missing.
const std::string& premade_text(const std::string& key, int child);

}  // namespace localisation
