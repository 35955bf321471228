// The language table and the eighteen language files shipped in assets/lang.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/localisation/label_keys.h"
#include "game/localisation/language_table.h"
#include "platform/ui/fonts.h"
#include "platform/core/log.h"
#include "platform/ui/text_shaping.h"
#include "rules/avatars.h"

namespace {

using localisation::LabelFont;
using localisation::LabelShows;
using localisation::LanguageInfo;
using platform::Script;

// Turns a missing name into visible text. A std::string must not be built from a null pointer, and
// with this a null on one side and a name on the other fail as a plain string mismatch.
std::string or_none(const char* s) { return s ? s : "(none)"; }

// One expected row. button and check_mark are null for a language that has neither, as with
// marathi, bengali and urdu below.
struct LanguageRow {
    const char* stored_value;
    const char* file;
    bool loaded_in_menu;
    const char* button;
    const char* check_mark;
};

// The table as the game's screens and store use it: every stored value, file,
// button and check mark spelled exactly.
const LanguageRow kExpectedRows[] = {
    {"english", "localizedText_en", true, "English", "englishCheckMark"},
    {"hindi", "localizedText_hindi", false, "hindi", "hindiCheckMark"},
    {"arabic", "localizedText_arabic", true, "arabic", "arabicCheckMark"},
    {"portugal", "localizedText_portugal", true, "portugeese", "portugeseCheckMark"},
    {"malay", "localizedText_malay", true, "malay", "malayCheckMark"},
    {"italiano", "localizedText_italiano", true, "italiano", "italianoCheckMark"},
    {"dutch", "localizedText_de", true, "dutch", "duetchCheckMark"},
    {"malayalam", "localizedText_malayalam", false, "malayalam", "malayalamCheckMark"},
    {"tamil", "localizedText_tamil", false, "tamil", "tamilCheckMark"},
    {"telungu", "localizedText_telungu", false, "telungu", "telunguCheckMark"},
    {"kannada", "localizedText_kannada", false, "kannada", "kannadaCheckMark"},
    {"spanish", "localizedText_spanish", true, "spanish", "spanishCheckMark"},
    {"french", "localizedText_french", true, "french", "frenchCheckMark"},
    {"china", "localizedText_china", true, "chineese", "chineseCheckMark"},
    {"russian", "localizedText_russian", true, "russian", "russianCheckMark"},
    {"marathi", "localizedText_marathi", true, nullptr, nullptr},
    {"bengali", "localizedText_bengali", false, nullptr, nullptr},
    {"urdu", "localizedText_urudu", false, nullptr, nullptr},
};

// Row i is compared with row i, so the order of the table is checked as well as its content.
TEST(LanguageTable, HoldsEveryLanguageWithItsFileButtonAndCheckMark) {
    const auto table = localisation::language_table();
    // Has to be an ASSERT: the loop indexes kExpectedRows with the table's own size, and a longer
    // table would read past its end.
    ASSERT_EQ(table.size(), std::size(kExpectedRows));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const LanguageRow& want = kExpectedRows[i];
        const LanguageInfo& got = table[i];
        // Names the row in each failure message, since the checks below would otherwise look alike
        // for all languages.
        SCOPED_TRACE(want.stored_value);
        EXPECT_STREQ(got.stored_value, want.stored_value);
        EXPECT_STREQ(got.file, want.file);
        EXPECT_EQ(got.loaded_in_menu, want.loaded_in_menu);
        EXPECT_EQ(or_none(got.button), or_none(want.button));
        EXPECT_EQ(or_none(got.check_mark), or_none(want.check_mark));
        // Exactly the first fifteen rows can be picked in the language popups.
        EXPECT_EQ(got.button != nullptr, i < localisation::kSelectableLanguageCount);
    }
}

// The lookups are compared by address, not by content. They must return pointers into the same
// storage that language_table() exposes, so a lookup that handed out a copy of the row would fail
// here.
TEST(LanguageTable, LookupsFindEachRowByStoredValueButtonAndFile) {
    for (const LanguageInfo& row : localisation::language_table()) {
        SCOPED_TRACE(row.stored_value);
        EXPECT_EQ(localisation::find_by_stored_value(row.stored_value), &row);
        EXPECT_EQ(localisation::find_by_file(row.file), &row);
        if (row.button) { EXPECT_EQ(localisation::find_by_button(row.button), &row); }
    }
    // Rows without a button must not match a nameless object, and names are case-sensitive.
    for (const char* unknown : {"", "english_", "English ", "ENGLISH", "urudu", "german", "chinese"}) {
        // The list holds near misses: a trailing blank, another letter case, the "urudu" that
        // occurs only inside a file name, and "chinese" where the stored value is "china".
        SCOPED_TRACE(unknown);
        EXPECT_EQ(localisation::find_by_stored_value(unknown), nullptr);
        EXPECT_EQ(localisation::find_by_file(unknown), nullptr);
    }
    EXPECT_EQ(localisation::find_by_button(""), nullptr);
    EXPECT_EQ(localisation::find_by_button("english"), nullptr);  // the button is "English"
    EXPECT_EQ(localisation::find_by_button("chinese"), nullptr);  // the button is "chineese"
    // A button name leads to a row whose stored value may be spelled quite differently, so neither
    // can stand in for the other.
    EXPECT_STREQ(localisation::find_by_button("portugeese")->stored_value, "portugal");
    EXPECT_STREQ(localisation::find_by_button("chineese")->stored_value, "china");
}

// insert().second is false when the value was already there. Each column has its own set, because
// the same word may rightly appear in two columns: "italiano" is both a stored value and a button.
TEST(LanguageTable, NamesAreUniqueAcrossRows) {
    std::set<std::string> stored, files, buttons, marks;
    for (const LanguageInfo& row : localisation::language_table()) {
        EXPECT_TRUE(stored.insert(row.stored_value).second) << row.stored_value;
        EXPECT_TRUE(files.insert(row.file).second) << row.file;
        if (row.button) { EXPECT_TRUE(buttons.insert(row.button).second) << row.button; }
        if (row.check_mark) { EXPECT_TRUE(marks.insert(row.check_mark).second) << row.check_mark; }
    }
}

TEST(LanguageTable, LabelsShowEachLanguageWhereAndInTheFontTheRefreshGivesIt) {
    // What a label does for one language. child is -1 when the label shows its own text, and
    // otherwise the index of the child object that shows it.
    struct Case {
        const char* stored_value;
        LabelShows shows;
        int child;
        LabelFont font;
        Script script;
        bool right_to_left;
        bool shaped;
    };
    // Script alone does not decide the treatment: hindi and marathi are both devanagari, yet hindi
    // has child 1 and marathi uses the label's own text. Likewise arabic and urdu both run right
    // to left, but only arabic is marked as shaped.
    const Case cases[] = {
        {"english", LabelShows::own_text, -1, LabelFont::unchanged, Script::latin, false, false},
        {"russian", LabelShows::own_text, -1, LabelFont::russian, Script::cyrillic, false, false},
        {"malayalam", LabelShows::premade_child, 0, LabelFont::unchanged, Script::malayalam, false, false},
        {"hindi", LabelShows::premade_child, 1, LabelFont::unchanged, Script::devanagari, false, false},
        {"china", LabelShows::premade_child, 2, LabelFont::builtin, Script::cjk, false, false},
        {"kannada", LabelShows::premade_child, 3, LabelFont::unchanged, Script::kannada, false, false},
        {"tamil", LabelShows::premade_child, 4, LabelFont::unchanged, Script::tamil, false, false},
        {"telungu", LabelShows::premade_child, 5, LabelFont::unchanged, Script::telugu, false, false},
        {"arabic", LabelShows::arabic_child, 6, LabelFont::builtin, Script::arabic, true, true},
        {"marathi", LabelShows::own_text, -1, LabelFont::unchanged, Script::devanagari, false, false},
        {"bengali", LabelShows::own_text, -1, LabelFont::unchanged, Script::bengali, false, false},
        {"urdu", LabelShows::own_text, -1, LabelFont::unchanged, Script::arabic, true, false},
        {"dutch", LabelShows::own_text, -1, LabelFont::unchanged, Script::latin, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored_value);
        const LanguageInfo* row = localisation::find_by_stored_value(c.stored_value);
        // Stops the test before the null pointer would be dereferenced in the checks below.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->shows, c.shows);
        EXPECT_EQ(row->child, c.child);
        EXPECT_EQ(row->font, c.font);
        EXPECT_EQ(row->script, c.script);
        EXPECT_EQ(row->right_to_left, c.right_to_left);
        EXPECT_EQ(row->shaped, c.shaped);
        // Checks the way back as well: hindi has child 1, so language_of_child(1) must be the
        // hindi row itself. Languages without a child are left out, as -1 belongs to no row.
        if (c.child >= 0) { EXPECT_EQ(localisation::language_of_child(c.child), row); }
    }
    // The two nearest indexes outside the valid range, one below the first child and one past the
    // last, must give null.
    EXPECT_EQ(localisation::language_of_child(-1), nullptr);
    EXPECT_EQ(localisation::language_of_child(localisation::kLabelChildCount), nullptr);
}

TEST(LabelKeys, AreUniqueSnakeCaseAndCoverTheManagerLabels) {
    const auto& keys = localisation::all_label_keys();
    const std::set<std::string> unique(keys.begin(), keys.end());
    // The set drops repeats, so a key listed twice makes it smaller than the list.
    EXPECT_EQ(unique.size(), keys.size());
    // regex_match needs the whole key to fit. "a_1" passes, while "1a", "a__b" and "a_" fail,
    // because a key starts with a letter and each underscore must be followed by a letter or
    // digit.
    const std::regex snake("[a-z][a-z0-9]*(_[a-z0-9]+)*");
    for (const auto& key : keys) EXPECT_TRUE(std::regex_match(key, snake)) << key;

    int refreshed = 0;
    for (const auto& label : localisation::kManagerLabels) {
        EXPECT_TRUE(unique.count(label.key)) << label.field;
        // The flag is a bool and adds 0 or 1, so the sum is the number of labels that are
        // refreshed.
        refreshed += label.refreshed_by_changeall;
    }
    // Adding a manager label that is refreshed means raising this number. The next two checks also
    // pin the last entry, so a new label cannot simply be appended to the end.
    EXPECT_EQ(refreshed, 16);
    EXPECT_STREQ(localisation::kManagerLabels.back().field, "rateus");
    EXPECT_FALSE(localisation::kManagerLabels.back().refreshed_by_changeall);
}

// For lookups by key only. A map holds one value for a repeated key, so a test that looks for
// repeats has to walk the item list instead.
std::map<std::string, std::string> as_map(const localisation::LanguageItems& items) {
    return {items.begin(), items.end()};
}

// Returns a set, so a translation may move a placeholder or use it twice without counting as
// different. "{a} of {b}" and "{b}: {a}" both give {a} and {b}. Only lower-case letters between
// the braces are recognised.
std::set<std::string> placeholders(const std::string& text) {
    static const std::regex brace("\\{[a-z]+\\}");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), brace); it != std::sregex_iterator(); ++it) {
        out.insert(it->str());
    }
    return out;
}

// Carries one row of the language table as its parameter, so a failure in one language does not
// hide the result of another.
class LanguageFile : public ::testing::TestWithParam<LanguageInfo> {};

TEST_P(LanguageFile, HasExactlyTheLabelKeysOnceEachWithText) {
    const LanguageInfo& language = GetParam();
    const auto items = localisation::load_language_items(localisation::language_file_path(language));
    ASSERT_TRUE(items.has_value()) << language.file;

    // Counts are kept because the loader passes repeated keys through; a key that occurs twice
    // ends up as 2 and fails below.
    std::map<std::string, int> seen;
    for (const auto& [key, value] : *items) {
        ++seen[key];
        EXPECT_FALSE(value.empty()) << key;
        // A value such as two blanks is not empty, yet would show nothing, so it has to be caught
        // separately.
        EXPECT_NE(value.find_first_not_of(" \t\n"), std::string::npos) << "blank text for " << key;
    }
    for (const auto& [key, count] : seen) EXPECT_EQ(count, 1) << "repeated key " << key;

    const auto& wanted = localisation::all_label_keys();
    // Together with the loop over seen below, this makes the two key sets equal: this one finds
    // keys the file lacks, the other finds keys the game does not list.
    for (const auto& key : wanted) EXPECT_TRUE(seen.count(key)) << "missing key " << key;
    const std::set<std::string> wanted_set(wanted.begin(), wanted.end());
    for (const auto& [key, count] : seen) EXPECT_TRUE(wanted_set.count(key)) << "unknown key " << key;
}

TEST_P(LanguageFile, KeepsThePlaceholdersAndTrailingBlanksOfTheEnglishTexts) {
    const LanguageInfo& language = GetParam();
    // The English file is loaded anew for each language and is the reference. When the parameter
    // is English itself, the file is compared with itself.
    const auto english = localisation::load_language_items(
        localisation::language_file_path(*localisation::find_by_stored_value("english")));
    const auto items = localisation::load_language_items(localisation::language_file_path(language));
    // Both files must have loaded, since both optionals are dereferenced below.
    ASSERT_TRUE(english && items);
    const auto texts = as_map(*items);
    for (const auto& [key, english_text] : *english) {
        const auto it = texts.find(key);
        if (it == texts.end()) continue;  // reported by the key test
        EXPECT_EQ(placeholders(it->second), placeholders(english_text)) << key << ": " << it->second;
        // Texts that get something appended (the room id after the share text) end in a blank.
        EXPECT_EQ(it->second.ends_with(' '), english_text.ends_with(' ')) << key;
    }
}

TEST_P(LanguageFile, IsWrittenInItsOwnScript) {
    const LanguageInfo& language = GetParam();
    const auto items = localisation::load_language_items(localisation::language_file_path(language));
    ASSERT_TRUE(items.has_value());
    for (const auto& [key, value] : *items) {
        // The check is made text by text, so a single string left in another script fails under
        // its own key.
        EXPECT_EQ(platform::script_of_text(value), language.script)
            << key << ": " << value << " (" << platform::to_string(platform::script_of_text(value)) << ")";
        // Checked in one direction only: texts of left-to-right languages are not tested for being
        // right to left here.
        if (language.right_to_left) { EXPECT_TRUE(platform::is_rtl_text(value)) << key; }
    }
}

// Each file is drawn with the font of its script, after shaping for the
// right-to-left ones: every character that reaches the screen must have a glyph.
TEST_P(LanguageFile, EveryCharacterHasAGlyphInTheFontOfItsScript) {
    const LanguageInfo& language = GetParam();
    const platform::FontFace face = platform::font_face_for(language.script);
    // An empty path would mean that no font was found for the script, and the glyph checks would
    // have nothing to read.
    ASSERT_FALSE(face.file.empty());
    int count = 0;
    // Reads the font file directly instead of asking for a match, so fontconfig cannot answer with
    // a substitute font. face.index picks the face when one file holds several. The returned
    // pattern belongs to the test.
    FcPattern* font = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(face.file.c_str()), face.index, nullptr, &count);
    ASSERT_NE(font, nullptr) << face.file;
    // The character set is owned by the pattern. It must not be destroyed on its own, and it may
    // be used only until FcPatternDestroy below.
    FcCharSet* charset = nullptr;
    ASSERT_EQ(FcPatternGetCharSet(font, FC_CHARSET, 0, &charset), FcResultMatch);

    const auto items = localisation::load_language_items(localisation::language_file_path(language));
    ASSERT_TRUE(items.has_value());
    for (const auto& [key, value] : *items) {
        // Placeholders are filled with numbers (names are the players' own and
        // may be in any script).
        const std::string filled = std::regex_replace(value, std::regex("\\{[a-z]+\\}"), "1250");
        // The shaped text is tested because shaping can replace characters, and the font must
        // cover what is drawn. This follows right_to_left, so urdu is shaped here too although its
        // row is not marked as shaped.
        const std::string drawn = language.right_to_left ? platform::shape_rtl(filled) : filled;
        // Works on whole code points, as the character set is asked by code point and not by UTF-8
        // byte.
        for (char32_t c : platform::utf8_to_u32(drawn)) {
            // Joiners and the zero-width non-joiner steer shaping and draw nothing.
            if (c == U' ' || c == 0x200C || c == 0x200D) continue;
            EXPECT_TRUE(FcCharSetHasChar(charset, static_cast<FcChar32>(c)))
                << key << ": U+" << std::hex << static_cast<unsigned>(c) << " missing from " << face.file;
        }
    }
    FcPatternDestroy(font);
}

// The begin and end come from two separate calls, so language_table() has to refer to the same
// rows each time.
INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageFile, ::testing::ValuesIn(localisation::language_table().begin(),
                                                                         localisation::language_table().end()),
                         [](const ::testing::TestParamInfo<LanguageInfo>& info) {
                             // The test name suffix must be unique and made of letters, digits or
                             // underscores. The stored values fit, giving names such as
                             // AllLanguages/LanguageFile.IsWrittenInItsOwnScript/english.
                             return std::string(info.param.stored_value);
                         });

TEST(LanguageFiles, EachNamesItsOwnLanguageAndIsNotACopyOfAnother) {
    std::map<std::string, std::string> names;
    std::map<std::string, localisation::LanguageItems> files;
    for (const LanguageInfo& language : localisation::language_table()) {
        auto items = localisation::load_language_items(localisation::language_file_path(language));
        ASSERT_TRUE(items.has_value()) << language.file;
        const auto texts = as_map(*items);
        // at() throws when the key is absent, which fails the test instead of comparing empty
        // names.
        const std::string name = texts.at(localisation::kLanguageName);
        // emplace leaves an existing entry alone, so on a clash names[name] in the message still
        // gives the language that took the name first.
        EXPECT_TRUE(names.emplace(name, language.stored_value).second)
            << language.stored_value << " and " << names[name] << " both call themselves " << name;
        files.emplace(language.stored_value, std::move(*items));
    }
    // Related languages share loanwords (Hindi and Marathi about a tenth of
    // their texts), but a copied file would share nearly all.
    for (const auto& [a, items_a] : files) {
        for (const auto& [b, items_b] : files) {
            // Compares each pair once and no file with itself: arabic with bengali is checked,
            // bengali with arabic is skipped.
            if (a >= b) continue;
            const auto texts_b = as_map(items_b);
            int same = 0;
            // The count test must come first, because at() would throw for a key the second file
            // lacks.
            for (const auto& [key, value] : items_a) same += texts_b.count(key) && texts_b.at(key) == value;
            // Integer division sets the limit: with 100 texts it is 33, so 32 equal texts pass and
            // 33 fail.
            EXPECT_LT(same, static_cast<int>(items_a.size()) / 3) << a << " and " << b << " share " << same << " texts";
        }
    }
}

// The flag drop-down falls back to the flag table's own English names
// without the language holder; with it, the English file says the same.
TEST(LanguageFiles, TheEnglishCountriesAreTheFlagTablesNames) {
    const LanguageInfo* english = localisation::find_by_stored_value("english");
    ASSERT_NE(english, nullptr);
    auto items = localisation::load_language_items(localisation::language_file_path(*english));
    ASSERT_TRUE(items.has_value());
    const auto texts = as_map(*items);
    const std::vector<std::string> names = profile::flag_options();
    // The flag options have one more entry than the flag keys, because entry 0 is the choice of no
    // flag. Key i therefore belongs to option i + 1, and the size must be right before the loop
    // indexes names.
    ASSERT_EQ(names.size(), localisation::kFlagNameKeys.size() + 1);
    EXPECT_EQ(texts.at(localisation::kProfileNoFlag), names[0]);
    for (std::size_t i = 0; i < localisation::kFlagNameKeys.size(); ++i)
        EXPECT_EQ(texts.at(localisation::kFlagNameKeys[i]), names[i + 1]) << "flag number " << i + 1;
}

TEST(LanguageFiles, PremadeChildrenGetTheTextsOfTheirLanguages) {
    const auto& keys = localisation::all_label_keys();
    const auto premade = localisation::load_premade_children(keys);
    ASSERT_TRUE(premade.has_value());
    // Makes it valid to walk keys and premade with the same index below.
    ASSERT_EQ(premade->size(), keys.size());
    // Indexed by child number, so the order must follow the children: malayalam is 0, hindi 1,
    // china 2, kannada 3, tamil 4 and telungu 5.
    const Script scripts[] = {Script::malayalam, Script::devanagari, Script::cjk,
                              Script::kannada,   Script::tamil,      Script::telugu};
    const auto hindi = as_map(*localisation::load_language_items(
        localisation::language_file_path(*localisation::find_by_stored_value("hindi"))));
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const auto& [key, texts] = (*premade)[k];
        // The result must keep the order of the keys passed in, not just contain them.
        EXPECT_EQ(key, keys[k]);
        for (std::size_t child = 0; child < texts.size(); ++child) {
            EXPECT_EQ(platform::script_of_text(texts[child]), scripts[child]) << key << " child " << child;
        }
        // The script check alone could not tell hindi from marathi, which uses the same script, so
        // the hindi child is also compared with the hindi file text by text.
        EXPECT_EQ(texts[localisation::kHindiChild], hindi.at(key));
    }
}

// A folder of the test's own, removed when the test ends.
class ScratchDir {
public:
    // Must be created inside a running test, because current_test_info() is null elsewhere. The
    // folder name contains the test's name, which keeps tests of different names apart.
    ScratchDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("ludo_lang_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left behind if it ended before the destructor, so
        // the test starts with an empty folder.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string write(const std::string& name, const std::string& content) const {
        const auto file = path_ / name;
        // Binary mode keeps the bytes exactly as given, which the broken UTF-8 case relies on. The
        // stream is a temporary, so the file is flushed and closed at the end of this statement,
        // before a caller can load it.
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Counts all error entries the log holds at the moment, including those from earlier tests.
// Callers take the number before an action and compare it afterwards.
int error_lines() {
    const auto entries = platform::EventLog::instance().snapshot();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const auto& e) { return e.kind == platform::LogKind::error; }));
}

// Each case must return no value and add exactly one error line. Several cases begin with a good
// item followed by a bad one, such as item_not_object, which shows that the items read so far are
// not handed back.
TEST(LoadLanguageItems, RejectsABrokenFileWholeWithAnErrorLine) {
    const ScratchDir dir;
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not_json", "items: hello"},
        {"truncated", R"({"items":[{"key":"a","value":"b"})"},
        {"bad_utf8", "{\"items\":[{\"key\":\"a\",\"value\":\"\xff\xfe\"}]}"},
        {"top_level_array", R"([{"key":"a","value":"b"}])"},
        {"no_items", R"({"entries":[]})"},
        {"items_object", R"({"items":{"key":"a","value":"b"}})"},
        {"item_not_object", R"({"items":[{"key":"a","value":"b"},"c"]})"},
        {"key_missing", R"({"items":[{"key":"a","value":"b"},{"value":"c"}]})"},
        {"key_number", R"({"items":[{"key":7,"value":"b"}]})"},
        {"value_missing", R"({"items":[{"key":"a"}]})"},
        {"value_null", R"({"items":[{"key":"a","value":null}]})"},
        {"value_array", R"({"items":[{"key":"a","value":["b"]}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so an extra line in one case does not upset the next.
        const int before = error_lines();
        EXPECT_FALSE(localisation::load_language_items(dir.write(std::string(c.name) + ".json", c.content)));
        EXPECT_EQ(error_lines(), before + 1);
    }
    // A path that does not exist and a path that is a folder must each add one line, hence the 2.
    const int before = error_lines();
    EXPECT_FALSE(localisation::load_language_items(dir.path() + "/localizedText_missing.json"));
    EXPECT_FALSE(localisation::load_language_items(dir.path()));  // a folder, not a file
    EXPECT_EQ(error_lines(), before + 2);
}

// The loader checks the form of a file, not its content: a repeated "b", an empty value and the
// unknown members "note" and "v" are all accepted. Rules about repeats and empty texts are left to
// the tests of the language files above.
TEST(LoadLanguageItems, KeepsFileOrderRepeatsAndExtraMembers) {
    const ScratchDir dir;
    const auto items = localisation::load_language_items(dir.write(
        "ok.json",
        R"({"items":[{"key":"b","value":"2","note":1},{"key":"a","value":""},{"key":"b","value":"3"}],"v":2})"));
    ASSERT_TRUE(items.has_value());
    const localisation::LanguageItems expected{{"b", "2"}, {"a", ""}, {"b", "3"}};
    EXPECT_EQ(*items, expected);

    const auto empty = localisation::load_language_items(dir.write("empty_items.json", R"({"items":[]})"));
    // An empty list is a successful load and must stay distinct from a failure, which is an
    // optional without a value.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(LoadPremadeChildren, FailsWhenOneLanguageFileIsMissing) {
    const ScratchDir dir;
    for (int child = 0; child < localisation::kPremadeChildCount; ++child) {
        const LanguageInfo* language = localisation::language_of_child(child);
        // Leaves out only the Tamil file, so its absence is the one reason for the failure
        // expected after the loop.
        if (child == localisation::kTamilChild) continue;
        dir.write(std::string(language->file) + ".json", R"({"items":[{"key":"k","value":"v"}]})");
    }
    EXPECT_FALSE(localisation::load_premade_children({"k"}, dir.path()));

    // The Tamil file now exists but lacks the key. A missing file fails the whole load, while a
    // missing key only puts "not found" in that child's place and leaves the Malayalam text as it
    // was.
    dir.write(std::string(localisation::language_of_child(localisation::kTamilChild)->file) + ".json",
              R"({"items":[]})");
    const auto premade = localisation::load_premade_children({"k"}, dir.path());
    ASSERT_TRUE(premade.has_value());
    EXPECT_EQ((*premade)[0].second[localisation::kMalayalamChild], "v");
    EXPECT_EQ((*premade)[0].second[localisation::kTamilChild], "not found");
}

}  // namespace
