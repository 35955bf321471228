/*
 * Keeps one constant row per language, answers lookups by scanning those rows, and turns a row
 * into a path and the JSON at that path into key and value pairs. The finders return pointers into
 * the constant array, or nullptr when no row matches, so results can be kept but have to be
 * tested. load_premade_children joins both halves: a child index picks a row, the row gives a
 * path, and the loaded pairs fill one map per child in which the requested keys are looked up. A
 * file that fails to load is logged and comes back as nullopt.
 */
#include "game/localisation/language_table.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace localisation {

namespace {

using platform::Script;
// Has to stay negative: language_of_child turns negative indices away before it scans, so this
// marker cannot match a row.
constexpr int kNoChild = -1;

// stored value, file, loaded in the menu, button, check mark, how labels show
// it, child, font, script, right to left, shaped.
constexpr std::array<LanguageInfo, kLanguageCount> kLanguages{{
    {"english", "localizedText_en", true, "English", "englishCheckMark",
     LabelShows::own_text, kNoChild, LabelFont::unchanged, Script::latin, false, false},
    {"hindi", "localizedText_hindi", false, "hindi", "hindiCheckMark",
     LabelShows::premade_child, kHindiChild, LabelFont::unchanged, Script::devanagari, false, false},
    {"arabic", "localizedText_arabic", true, "arabic", "arabicCheckMark",
     LabelShows::arabic_child, kArabicChild, LabelFont::builtin, Script::arabic, true, true},
    {"portugal", "localizedText_portugal", true, "portugeese", "portugeseCheckMark",
     LabelShows::own_text, kNoChild, LabelFont::unchanged, Script::latin, false, false},
    {"malay", "localizedText_malay", true, "malay", "malayCheckMark",
     LabelShows::own_text, kNoChild, LabelFont::unchanged, Script::latin, false, false},
    {"italiano", "localizedText_italiano", true, "italiano", "italianoCheckMark",
     LabelShows::own_text, kNoChild, LabelFont::unchanged, Script::latin, false, false},
    // The stored value says "dutch" but the texts are German.
    {"dutch", "localizedText_de", true, "dutch", "duetchCheckMark",
     LabelShows::own_text, kNoChild, LabelFont::unchanged, Script::latin, false, false},
    {"malayalam", "localizedText_malayalam", false, "malayalam", "malayalamCheckMark",
     LabelShows::premade_child, kMalayalamChild, LabelFont::unchanged, Script::malayalam, false, false},
    {"tamil", "localizedText_tamil", false, "tamil", "tamilCheckMark",
     LabelShows::premade_child, kTamilChild, LabelFont::unchanged, Script::tamil, false, false},
    {"telungu", "localizedText_telungu", false, "telungu", "telunguCheckMark",
     LabelShows::premade_child, kTeluguChild, LabelFont::unchanged, Script::telugu, false, false},
    {"kannada", "localizedText_kannada", false, "kannada", "kannadaCheckMark",
     LabelShows::premade_child, kKannadaChild, LabelFont::unchanged, Script::kannada, false, false},
    {"spanish", "localizedText_spanish", true, "spanish", "spanishCheckMark",
     LabelShows::own_text, kNoChild, LabelFont::unchanged, Script::latin, false, false},
    {"french", "localizedText_french", true, "french", "frenchCheckMark",
     LabelShows::own_text, kNoChild, LabelFont::unchanged, Script::latin, false, false},
    {"china", "localizedText_china", true, "chineese", "chineseCheckMark",
     LabelShows::premade_child, kChineseChild, LabelFont::builtin, Script::cjk, false, false},
    {"russian", "localizedText_russian", true, "russian", "russianCheckMark",
     LabelShows::own_text, kNoChild, LabelFont::russian, Script::cyrillic, false, false},
    {"marathi", "localizedText_marathi", true, nullptr, nullptr,
     LabelShows::own_text, kNoChild, LabelFont::unchanged, Script::devanagari, false, false},
    {"bengali", "localizedText_bengali", false, nullptr, nullptr,
     LabelShows::own_text, kNoChild, LabelFont::unchanged, Script::bengali, false, false},
    {"urdu", "localizedText_urudu", false, nullptr, nullptr,
     LabelShows::own_text, kNoChild, LabelFont::unchanged, Script::arabic, true, false},
}};

// Taking the column as a pointer to member lets one scan serve stored values, buttons and files.
// The comparison is exact and the first match wins: as a button, "hindi" finds a row and "Hindi"
// gives nullptr.
template <typename Member>
const LanguageInfo* find_by(Member member, const std::string& value) {
    // By reference, because the address of the row is returned; the address of a loop copy would
    // dangle.
    for (const auto& row : kLanguages) {
        const char* field = row.*member;
        // The null test comes first: marathi, bengali and urdu have no button, and comparing a
        // std::string with a null pointer is undefined.
        if (field != nullptr && value == field) return &row;
    }
    return nullptr;
}

std::optional<std::string> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit of text, not of in. The caller then gets
    // an empty string, which load_language_items reports as not valid JSON.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

// The span views static data, so it stays valid for the whole run. Raising kLanguageCount without
// adding a row still compiles and leaves a zero-filled row, with a null file, at the end.
std::span<const LanguageInfo, kLanguageCount> language_table() { return kLanguages; }

// Columns of one row can differ, so use the finder that fits the string at hand: "china" is a
// stored value, while the button of that row is "chineese".
const LanguageInfo* find_by_stored_value(const std::string& stored_value) {
    return find_by(&LanguageInfo::stored_value, stored_value);
}

const LanguageInfo* find_by_button(const std::string& button_name) {
    return find_by(&LanguageInfo::button, button_name);
}

// Expects the bare resource name: "localizedText_de" finds the "dutch" row, but the same name with
// ".json" added finds nothing.
const LanguageInfo* find_by_file(const std::string& file) { return find_by(&LanguageInfo::file, file); }

const LanguageInfo* language_of_child(int child) {
    if (child < 0) return nullptr;
    for (const auto& row : kLanguages) {
        // Rows showing their own text are skipped before the index is compared. Index 2 gives the
        // "china" row, 6 the "arabic" row, and 7 runs through to nullptr.
        if (row.shows != LabelShows::own_text && row.child == child) return &row;
    }
    return nullptr;
}

std::string language_dir() {
#ifdef LUDO_ASSETS_DIR
    return std::string(LUDO_ASSETS_DIR) + "/lang";
#else
    // A relative path, resolved against the working directory of the process.
    return "assets/lang";
#endif
}

// For the "dutch" row and the folder "assets/lang" this gives "assets/lang/localizedText_de.json".
std::string language_file_path(const LanguageInfo& language, const std::string& dir) {
    return dir + "/" + language.file + ".json";
}

// The checks run from the outside in, because each step relies on the type established just before
// it. The first fault ends the load.
std::optional<LanguageItems> load_language_items(const std::string& path) {
    auto fail = [&](const std::string& why) -> std::optional<LanguageItems> {
        platform::log_error("language file " + path + ": " + why);
        return std::nullopt;
    };
    const std::optional<std::string> text = read_file(path);
    if (!text) return fail("cannot be read");
    // No exceptions: a malformed file (or invalid UTF-8 inside it) comes back
    // as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("not a JSON object");
    // Uses find because operator[] on a const json object must not be given a key that is absent.
    const auto items = doc.find("items");
    if (items == doc.end()) return fail("no \"items\"");
    if (!items->is_array()) return fail("\"items\" is not an array");

    LanguageItems out;
    // An empty array is valid input and yields an empty list, not nullopt.
    out.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        const nlohmann::json& item = (*items)[i];
        // Positions count from zero, so the third element is reported as "item 2".
        const std::string where = "item " + std::to_string(i);
        if (!item.is_object()) return fail(where + " is not an object");
        const auto key = item.find("key");
        const auto value = item.find("value");
        // The end test has to precede the type test, since an end iterator must not be
        // dereferenced.
        if (key == item.end() || !key->is_string()) return fail(where + " has no string \"key\"");
        if (value == item.end() || !value->is_string()) return fail(where + " has no string \"value\"");
        out.emplace_back(key->get<std::string>(), value->get<std::string>());
    }
    return out;
}

std::optional<PremadeTexts> load_premade_children(const std::vector<std::string>& keys, const std::string& dir) {
    // Indexed by child number, the same index that the result arrays use below.
    std::array<std::unordered_map<std::string, std::string>, kPremadeChildCount> by_child;
    for (int child = 0; child < kPremadeChildCount; ++child) {
        const LanguageInfo* language = language_of_child(child);
        if (language == nullptr) return std::nullopt;
        auto items = load_language_items(language_file_path(*language, dir));
        if (!items) {
            platform::log_error(std::string("pre-made label texts: the ") + language->stored_value +
                                " file could not be read");
            return std::nullopt;
        }
        // A repeated key keeps its first text.
        auto& texts = by_child[static_cast<std::size_t>(child)];
        // The texts can be moved because items is not const. try_emplace leaves value unmoved when
        // the key already exists.
        for (auto& [key, value] : *items) texts.try_emplace(key, std::move(value));
    }
    PremadeTexts out;
    out.reserve(keys.size());
    // The result follows the order of keys, one entry per element, so a key listed twice gives two
    // entries.
    for (const auto& key : keys) {
        std::array<std::string, kPremadeChildCount> texts;
        for (std::size_t child = 0; child < texts.size(); ++child) {
            const auto it = by_child[child].find(key);
            // The text is copied, not moved, so a later repeat of the same key still finds it.
            texts[child] = it != by_child[child].end() ? it->second : "not found";
        }
        out.emplace_back(key, std::move(texts));
    }
    return out;
}

}  // namespace localisation
