#pragma once
// The one language table: every language the game knows, keyed by the value
// stored under "LANGUAGE_DEFINED", with its file, its buttons and how labels
// show it. Every place that maps a language to a file, a button, a check mark
// or a font reads this table.
//
// Language files: assets/lang/<file>.json, one JSON object with a single
// array member "items" whose elements are {"key": ..., "value": ...} objects
// with string members.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/fonts.h"

namespace localisation {

// Where a localised label shows a language.
enum class LabelShows {
    own_text,       // the label's own text, with the table's text
    premade_child,  // one of the label's pre-made children (its text made when the scene is built)
    arabic_child,   // the plain-text child for Arabic, given the shaped table text at each refresh
};

// What a label refresh does to the font of the text it shows.
enum class LabelFont {
    unchanged,  // the text keeps the font it has
    russian,    // the own text gets the label's Russian font
    builtin,    // the child gets the platform's built-in font
};

// The children of a localised label, in child order.
inline constexpr int kMalayalamChild = 0;
inline constexpr int kHindiChild = 1;
inline constexpr int kChineseChild = 2;
inline constexpr int kKannadaChild = 3;
inline constexpr int kTamilChild = 4;
inline constexpr int kTeluguChild = 5;
inline constexpr int kArabicChild = 6;
inline constexpr int kLabelChildCount = 7;
// Children 0 to 5 are pre-made; child 6 is filled at refresh time.
inline constexpr int kPremadeChildCount = 6;

struct LanguageInfo {
    const char* stored_value;    // value of "LANGUAGE_DEFINED"
    const char* file;            // resource name, without extension
    bool loaded_in_menu;         // the menu scene loads this file (the online scene loads every file)
    const char* button;          // object name of its button in the language popups; nullptr: none
    const char* check_mark;      // field name of its check mark; nullptr: none
    LabelShows shows;
    int child;                   // label child index for premade_child and arabic_child, else -1
    LabelFont font;
    platform::Script script;     // what the texts are written in: picks the font file
    bool right_to_left;
    bool shaped;                 // lookups pass the text through the Arabic shaping
};

inline constexpr std::size_t kLanguageCount = 18;
// The first fifteen rows are the selectable languages (they have a button).
inline constexpr std::size_t kSelectableLanguageCount = 15;

std::span<const LanguageInfo, kLanguageCount> language_table();

const LanguageInfo* find_by_stored_value(const std::string& stored_value);
const LanguageInfo* find_by_button(const std::string& button_name);
const LanguageInfo* find_by_file(const std::string& file);
// The language whose texts a label child shows (0 to 6); nullptr for any other index.
const LanguageInfo* language_of_child(int child);

// The folder of the language files, and the path of one of them.
std::string language_dir();
std::string language_file_path(const LanguageInfo& language, const std::string& dir = language_dir());

using LanguageItems = std::vector<std::pair<std::string, std::string>>;

// Reads one language file: its items as key and value pairs, in file order,
// repeated keys included (whether a repeat may replace the first is the
// caller's choice). A missing file, malformed JSON, a missing or non-array
// "items", an element that is not an object or whose key or value is missing
// or not a string: an error line and nullopt, never part of a table.
std::optional<LanguageItems> load_language_items(const std::string& path);

// The texts of the six pre-made children of every label, by key: element i
// holds the text for child i, read from the file of language_of_child(i).
// A key a file lacks gets "not found", as a lookup of a missing key shows.
// nullopt (with an error line) when one of the six files cannot be read.
using PremadeTexts = std::vector<std::pair<std::string, std::array<std::string, kPremadeChildCount>>>;
std::optional<PremadeTexts> load_premade_children(const std::vector<std::string>& keys,
                                                  const std::string& dir = language_dir());

}  // namespace localisation
