// Font lookup through fontconfig: a font for every script, and one that lacks them.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/fonts.h"

namespace {

using platform::Script;

// The characters the font file itself declares, read straight from the file
// so the check does not go through the lookup under test.
class FileCharset {
public:
    // Queries the face at face.index, as one font file can hold several. count is an output the
    // call requires and is not used here. If the query fails or has no charset, charset_ stays
    // null and valid() returns false.
    explicit FileCharset(const platform::FontFace& face) {
        int count = 0;
        pattern_ = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(face.file.c_str()), face.index, nullptr, &count);
        if (pattern_ && FcPatternGetCharSet(pattern_, FC_CHARSET, 0, &charset_) != FcResultMatch) charset_ = nullptr;
    }
    ~FileCharset() {
        // Destroying the pattern also releases the charset, which is borrowed from it and must not
        // be destroyed separately.
        if (pattern_) FcPatternDestroy(pattern_);
    }
    // A copy would hold the same pattern and destroy it a second time.
    FileCharset(const FileCharset&) = delete;
    FileCharset& operator=(const FileCharset&) = delete;

    bool valid() const { return charset_ != nullptr; }
    // Returns false for every character when the file could not be read, so a test that expects a
    // character to be absent must check valid() first.
    bool has(char32_t c) const { return charset_ && FcCharSetHasChar(charset_, static_cast<FcChar32>(c)); }

private:
    FcPattern* pattern_ = nullptr;
    FcCharSet* charset_ = nullptr;
};

struct ScriptCase {
    Script script;
    std::u32string sample;  // letters the game's texts in that script use
};

// Code points are checked one by one. A joining sign such as U+094D between two consonants
// therefore needs its own entry in the font, but whether the cluster is drawn joined is not
// tested.
const ScriptCase kScriptCases[] = {
    {Script::latin, U"Zz\u00E9\u00E8\u00EA\u00E7\u00E3\u00F5\u00F1\u00DF\u00FC\u00F6\u00E0\u00EC\u00BA"},
    {Script::cyrillic, U"\u0416\u0401\u0451\u044F\u00AB\u00BB"},
    // Shaped Arabic and Urdu: presentation forms, lam-alef, Urdu final yeh barree, Arabic-Indic digits.
    {Script::arabic, U"\u0639\uFEFB\uFEFC\uFEB3\uFB58\uFB90\uFBAF\uFBA8\u0661\u061F"},
    {Script::devanagari, U"\u0915\u094D\u0937\u0902\u0911"},
    {Script::bengali, U"\u0995\u09CD\u09B7\u09DC"},
    {Script::tamil, U"\u0B95\u0BCD\u0BB7"},
    {Script::telugu, U"\u0C15\u0C4D\u0C37"},
    {Script::kannada, U"\u0C95\u0CCD\u0CB7"},
    {Script::malayalam, U"\u0D15\u0D4D\u0D37\u0D7D"},
    {Script::cjk, U"\u9AB0\u5B50\u68CB\u7EF4\uFF01"},
};

TEST(Fonts, EveryScriptHasAFontThatCoversItsLetters) {
    for (const auto& c : kScriptCases) {
        // Ten scripts in two weights give twenty passes, and the trace names the script and weight
        // that failed.
        for (bool bold : {false, true}) {
            SCOPED_TRACE(std::string(platform::to_string(c.script)) + (bold ? " bold" : " regular"));
            const platform::FontFace face = platform::font_face_for(c.script, bold);
            // The checks below need a path, so an empty one ends the whole test, including the
            // scripts not yet reached.
            ASSERT_FALSE(face.file.empty());
            EXPECT_TRUE(std::filesystem::is_regular_file(face.file)) << face.file;
            // The path-only lookup must name the same file as the face lookup for the same script
            // and weight.
            EXPECT_EQ(platform::font_file_for(c.script, bold), face.file);
            const FileCharset charset(face);
            ASSERT_TRUE(charset.valid()) << face.file;
            for (char32_t ch : c.sample) {
                // The cast prints the code point as a number in hex without padding, so U+0416
                // appears as "U+416".
                EXPECT_TRUE(charset.has(ch)) << face.file << " lacks U+" << std::hex << static_cast<unsigned>(ch);
            }
            // The platform's own sample for the script must be covered too, not only the letters
            // listed in this file.
            for (char32_t ch : platform::script_sample(c.script)) EXPECT_TRUE(charset.has(ch)) << face.file;
        }
    }
}

TEST(Fonts, TheTestFontShowsLatinOnly) {
    const std::string file = platform::missing_font_for_tests();
    ASSERT_FALSE(file.empty());
    const FileCharset charset(platform::FontFace{file, 0});
    // Without this check an unreadable file would pass every EXPECT_FALSE below.
    ASSERT_TRUE(charset.valid());
    EXPECT_TRUE(charset.has(U'A'));
    // One character or more from Arabic, in plain and presentation form, Devanagari, Tamil and
    // Chinese stand for the scripts the font must lack.
    for (char32_t foreign : {U'\u0627', U'\uFEFB', U'\u0915', U'\u0B95', U'\u4E2D'}) {
        EXPECT_FALSE(charset.has(foreign)) << std::hex << static_cast<unsigned>(foreign);
    }
}

TEST(Fonts, LookupsFromManyThreadsAgree) {
    // All eight slots exist before any thread starts, because each thread keeps a reference to its
    // slot and growing the outer vector would invalidate it. Each thread writes only to its own
    // slot, so no lock is needed.
    std::vector<std::vector<std::string>> seen(8);
    std::vector<std::thread> threads;
    for (auto& files : seen) {
        threads.emplace_back([&files] {
            // The weight alternates with the number of results so far: bold at size 0, regular at
            // size 1, bold at size 2. Each thread asks in the same order, so the lists can be
            // compared position by position.
            for (Script s : platform::kAllScripts) files.push_back(platform::font_file_for(s, files.size() % 2 == 0));
        });
    }
    // Every thread must finish before its list is read below.
    for (auto& t : threads) t.join();
    // Shows that the threads agree with the first one, not that the chosen files are right.
    for (const auto& files : seen) EXPECT_EQ(files, seen.front());
}

TEST(ScriptOfText, PicksTheScriptOfTheLetters) {
    struct Case {
        const char* text;
        Script script;
    };
    // Latin is the answer for digits, punctuation, empty text and a script outside the supported
    // set. In the "Level 5" row five Latin letters face four Devanagari code points and Devanagari
    // still wins, so the choice is not a plain majority.
    const Case cases[] = {
        {"Hello", Script::latin},
        {"\u00C9toiles", Script::latin},
        {"\u041F\u0440\u0438\u0432\u0435\u0442", Script::cyrillic},
        {"\u0645\u0631\u062D\u0628\u0627", Script::arabic},
        {"\uFEFB\uFEB3", Script::arabic},  // presentation forms
        {"\u0627\u0631\u062F\u0648", Script::arabic},
        {"\u0928\u092E\u0938\u094D\u0924\u0947", Script::devanagari},
        {"\u09A8\u09AE\u09B8\u09CD\u0995\u09BE\u09B0", Script::bengali},
        {"\u0BB5\u0BA3\u0B95\u0BCD\u0B95\u0BAE\u0BCD", Script::tamil},
        {"\u0C28\u0C2E\u0C38\u0C4D\u0C24\u0C47", Script::telugu},
        {"\u0CA8\u0CAE\u0CB8\u0CCD\u0C95\u0CBE\u0CB0", Script::kannada},
        {"\u0D28\u0D2E\u0D38\u0D4D\u0D15\u0D3E\u0D30\u0D02", Script::malayalam},
        {"\u4F60\u597D\uFF01", Script::cjk},
        {"Level 5 \u0938\u094D\u0924\u0930", Script::devanagari},  // Latin words do not outvote the script
        {"Facebook \u0A9C", Script::latin},                        // Gujarati is no script of ours
        {"12345 !?", Script::latin},
        {"", Script::latin},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::script_of_text(c.text), c.script) << c.text;
}

}  // namespace
