// Arabic and Urdu shaping into presentation forms and right-to-left display order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/log.h"
#include "platform/ui/text_shaping.h"

namespace {

using platform::shape_rtl;
using platform::ShapeOptions;
using platform::u32_to_utf8;
using platform::utf8_to_u32;

// Code points of the shaped text, in display order, as hex for readable failures.
std::string code_points(const std::string& utf8) {
    std::string out;
    char buf[16];
    for (char32_t c : utf8_to_u32(utf8)) {
        std::snprintf(buf, sizeof buf, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

std::string text(const std::u32string& s) { return u32_to_utf8(s); }

// Expected forms are the Unicode presentation forms (Arabic Presentation
// Forms-A and -B), listed left to right as they appear on screen.
struct ShapeCase {
    const char* what;
    std::u32string logical;
    std::u32string visual;
};

TEST(ShapeRtl, JoinsLettersIntoTheirContextualFormsAndReverses) {
    const ShapeCase cases[] = {
        // beh initial, yeh medial, teh final.
        {"three joined letters", U"\u0628\u064A\u062A", U"\uFE96\uFEF4\uFE91"},
        // dal, alef and reh never join to the following letter: all isolated.
        {"non-joining letters", U"\u062F\u0627\u0631", U"\uFEAD\uFE8D\uFEA9"},
        {"single letter isolated", U"\u0639", U"\uFEC9"},
        // ain initial and final around nothing else.
        {"two joined letters", U"\u0639\u0646", U"\uFEE6\uFECB"},
        // seen initial, then lam and alef fused into the final lam-alef, meem isolated.
        {"lam-alef ligature inside a word", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3"},
        {"lam-alef ligature alone", U"\u0644\u0627", U"\uFEFB"},
        // lam with alef-hamza-above has its own ligature.
        {"lam-alef with hamza", U"\u0644\u0623", U"\uFEF7"},
        // Words in right-to-left order, each word's letters reversed.
        {"two words", U"\u0628\u064A\u062A \u062F\u0627\u0631", U"\uFEAD\uFE8D\uFEA9 \uFE96\uFEF4\uFE91"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(code_points(shape_rtl(text(c.logical))), code_points(text(c.visual)));
    }
}

TEST(ShapeRtl, ShapesUrduLetters) {
    const ShapeCase cases[] = {
        // Pakistan: peh initial, alef final, keheh initial, seen and teh medial, alef final, noon isolated.
        {"pakistan", U"\u067E\u0627\u06A9\u0633\u062A\u0627\u0646",
         U"\uFEE5\uFE8E\uFE98\uFEB4\uFB90\uFE8E\uFB58"},
        // heh goal initial, yeh barree final.
        {"hai", U"\u06C1\u06D2", U"\uFBAF\uFBA8"},
        // tteh initial, farsi yeh medial, meem final.
        {"team", U"\u0679\u06CC\u0645", U"\uFEE2\uFBFF\uFB68"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(code_points(shape_rtl(text(c.logical))), code_points(text(c.visual)));
    }
}

TEST(ShapeRtl, KeepsDigitsAndLatinLeftToRightInsideTheLine) {
    // "play 12 times": the number keeps its order, the words around it swap sides.
    const std::u32string logical = U"\u0627\u0644\u0639\u0628 12 \u0645\u0631\u0629";
    const std::u32string visual = U"\uFE93\uFEAE\uFEE3 12 \uFE90\uFECC\uFEDF\uFE8D";
    EXPECT_EQ(code_points(shape_rtl(text(logical))), code_points(text(visual)));

    // A Latin word after Arabic text ends up on the left, unreversed.
    EXPECT_EQ(code_points(shape_rtl(text(U"\u0644\u0648\u062F\u0648 ludo 2"))),
              code_points(text(U"ludo 2 \uFEED\uFEA9\uFEEE\uFEDF")));

    // Eastern Arabic digits stay in order too, and the option writes ASCII digits that way.
    EXPECT_EQ(code_points(shape_rtl(text(U"\u0639 \u0661\u0662"))), code_points(text(U"\u0661\u0662 \uFEC9")));
    ShapeOptions eastern;
    eastern.eastern_digits = true;
    EXPECT_EQ(code_points(shape_rtl(text(U"\u0639 1250"), eastern)),
              code_points(text(U"\u0661\u0662\u0665\u0660 \uFEC9")));
}

TEST(ShapeRtl, VowelMarksFollowTheirLetterOrAreDropped) {
    // beh with fatha: the mark stays right after its letter so a left-to-right
    // renderer places it on that letter.
    const std::string logical = text(U"\u0628\u064E\u0628");
    EXPECT_EQ(code_points(shape_rtl(logical)), code_points(text(U"\uFE90\uFE91\u064E")));
    ShapeOptions plain;
    plain.keep_vowel_marks = false;
    EXPECT_EQ(code_points(shape_rtl(logical, plain)), code_points(text(U"\uFE90\uFE91")));
}

TEST(ShapeRtl, ShapesEachLineOnItsOwnAndKeepsTheLineOrder) {
    const std::u32string logical = U"\u0633\u0644\u0627\u0645\n\u0628\u064A\u062A";
    const std::u32string visual = U"\uFEE1\uFEFC\uFEB3\n\uFE96\uFEF4\uFE91";
    EXPECT_EQ(code_points(shape_rtl(text(logical))), code_points(text(visual)));
    // Empty lines and a trailing newline survive.
    EXPECT_EQ(code_points(shape_rtl(text(U"\u0639\n\n"))), code_points(text(U"\uFEC9\n\n")));
    // The last letter of a line does not join the first of the next.
    EXPECT_EQ(code_points(shape_rtl(text(U"\u0628\n\u0628"))), code_points(text(U"\uFE8F\n\uFE8F")));
}

TEST(ShapeRtl, LeavesTextWithoutRightToLeftLettersAlone) {
    for (const char* s : {"", "Level 5", "Ludo (2/4) 100%", "\u0905\u0917\u0932\u093E", "\u4F60\u597D"}) {
        EXPECT_EQ(shape_rtl(s), std::string(s));
    }
}

TEST(ShapeRtl, ReplacesInvalidUtf8AndAlwaysReturnsValidUtf8) {
    auto& log = platform::EventLog::instance();
    const auto errors = [&] {
        const auto entries = log.snapshot();
        return std::count_if(entries.begin(), entries.end(),
                             [](const auto& e) { return e.kind == platform::LogKind::error; });
    };
    struct Case {
        const char* what;
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"stray byte in Latin", "a\xff" "b", "a\xEF\xBF\xBD" "b"},
        {"truncated Arabic letter at the end", "x\xD8", "x\xEF\xBF\xBD"},
        {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = errors();
        EXPECT_EQ(shape_rtl(c.input), c.expected);
        EXPECT_EQ(errors(), before + 1);  // one line per text, however many bad bytes
    }
    // Bad bytes inside Arabic text: the letters around them are still shaped.
    const std::string shaped = shape_rtl("\xD8\xB3\xff\xD9\x84\xD8\xA7\xD9\x85");
    bool had_errors = true;
    const std::u32string out = utf8_to_u32(shaped, &had_errors);
    EXPECT_FALSE(had_errors);
    EXPECT_NE(out.find(U'\uFFFD'), std::u32string::npos);
    EXPECT_NE(out.find(U'\uFEFB'), std::u32string::npos);  // lam-alef after the break starts anew
}

// Names from outside the language files read in their own direction in
// any language, joined; Latin names come back as they are.
TEST(OutsideText, ReadsEachNameInItsOwnDirectionJoined) {
    const ShapeCase cases[] = {
        // ain initial, lam medial, yeh final, shown from the right.
        {"an Arabic name", U"\u0639\u0644\u064A", U"\uFEF2\uFEE0\uFECB"},
        // alef isolated, hah initial, meem medial, dal final.
        {"an Urdu name", U"\u0627\u062D\u0645\u062F", U"\uFEAA\uFEE4\uFEA3\uFE8D"},
        {"a Latin name", U"Guest850", U"Guest850"},
        // A line that starts in Latin reads from the left: the Latin word stays first.
        {"Latin first", U"Ali \u0639\u0644\u064A", U"Ali \uFEF2\uFEE0\uFECB"},
        // One that starts in Arabic reads from the right: the Latin word goes last.
        {"Arabic first", U"\u0639\u0644\u064A Ali", U"Ali \uFEF2\uFEE0\uFECB"},
        // Digits stay as typed: no Eastern digits for a name.
        {"digits kept", U"\u0639\u0644\u064A 12", U"12 \uFEF2\uFEE0\uFECB"},
        // Controls steer the order and leave nothing to draw.
        {"an embedding", U"\u202B\u0639\u0644\u064A\u202C", U"\uFEF2\uFEE0\uFECB"},
        {"an override of Latin", U"\u202EAbc\u202C", U"cbA"},
        {"a mark alone", U"\u200FAli", U"Ali"},
        {"each line its own", U"\u0639\u0644\u064A\nAli \u0644\u0627", U"\uFEF2\uFEE0\uFECB\nAli \uFEFB"},
        {"empty", U"", U""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(code_points(platform::outside_text_for_display(text(c.logical))), code_points(text(c.visual)));
    }
    // A label of a right-to-left language reads from the right even when it starts in Latin.
    EXPECT_EQ(code_points(shape_rtl(text(U"Ali \u0639\u0644\u064A"))),
              code_points(text(U"\uFEF2\uFEE0\uFECB Ali")));
}

TEST(OutsideText, BadBytesBecomeTheReplacementCharacter) {
    platform::EventLog::instance().set_echo(false);
    const std::string out = platform::outside_text_for_display("\xFF\xD8\xB9\xD9\x84\xD9\x8A\xC3");
    bool bad = true;
    const std::u32string back = utf8_to_u32(out, &bad);
    EXPECT_FALSE(bad);
    EXPECT_EQ(std::count(back.begin(), back.end(), U'\uFFFD'), 2);
    EXPECT_NE(back.find(U"\uFEF2\uFEE0\uFECB"), std::u32string::npos);
}

TEST(IsRtlText, NeedsAStrongRightToLeftLetter) {
    struct Case {
        const char* text;
        bool rtl;
    };
    const Case cases[] = {
        {"\u0633\u0644\u0627\u0645", true},             // Arabic
        {"\u0627\u0631\u062F\u0648", true},             // Urdu
        {"\u05E9\u05DC\u05D5\u05DD", true},             // Hebrew
        {"ludo \u0644\u0648\u062F\u0648", true},        // mixed
        {"\uFEFB", true},                               // already shaped
        {"Ludo", false},
        {"\u0661\u0662\u0663", false},                  // Eastern Arabic digits alone
        {"", false},
        {"\u0939\u093F\u0928\u094D\u0926\u0940", false},  // Hindi
    };
    for (const auto& c : cases) EXPECT_EQ(platform::is_rtl_text(c.text), c.rtl) << c.text;
}

TEST(Utf8, RoundTripsEveryPlane) {
    const std::u32string all = U"A\u00E9\u0627\u0915\u4E2D\U0001F3B2";
    bool had_errors = true;
    EXPECT_EQ(utf8_to_u32(u32_to_utf8(all), &had_errors), all);
    EXPECT_FALSE(had_errors);
    // Code points no UTF-8 can hold come out as the replacement character.
    EXPECT_EQ(u32_to_utf8(std::u32string(1, char32_t(0x110000))), "\xEF\xBF\xBD");
}

}  // namespace
