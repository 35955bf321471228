#pragma once
// A drop-down whose options follow the language, one key per option: the
// options read as a label of that key would in the stored language (the
// pre-made texts of the languages labels show through pre-made children,
// the shaped table text in Arabic). Refreshed when the drop-down is enabled
// and by `LocalizationManager::changeall`, like the labels. Without the
// language holder the options stay as the scene wrote them.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class LocalizedOptions : public platform::ComponentOf<LocalizedOptions> {
public:
    LUDO_COMPONENT(LocalizedOptions);

    // By option index; the drop-down gets exactly this many options.
    std::vector<std::string> keys;

    void refresh();

protected:
    void on_enable() override;
};

namespace localisation {

// The text a label of `key` shows in the stored language; nothing when no
// language holder is there to ask.
std::optional<std::string> text_in_stored_language(const std::string& key);

}  // namespace localisation
