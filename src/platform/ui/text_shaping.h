#pragma once
// Arabic-script shaping and right-to-left reordering for text drawn by a
// renderer that only lays glyphs out left to right.
//
// The result is in visual order: its first code point is the leftmost one on
// screen. Arabic letters are replaced by their contextual presentation forms
// (isolated, initial, medial, final) and lam-alef pairs by their ligature, so a
// font with the presentation-form blocks shows joined script without any
// further shaping. Runs of digits and Latin text keep their left-to-right order
// inside a right-to-left line.
#include <string>

namespace platform {

struct ShapeOptions {
    // Keep the vowel marks (harakat); when false they are dropped before shaping.
    bool keep_vowel_marks = true;
    // Write the ASCII digits 0-9 as Arabic-Indic digits (U+0660..U+0669).
    bool eastern_digits = false;
};

// Shapes and reorders each line of `logical_utf8` on its own ('\n' separates
// lines; the lines stay in their order). A line with no right-to-left letter is
// not reordered (only the options apply). Invalid UTF-8 bytes become U+FFFD
// (one error line per call), so the output is always valid UTF-8. Not to be
// applied twice: shaped text is in display order already.
std::string shape_rtl(const std::string& logical_utf8);
std::string shape_rtl(const std::string& logical_utf8, const ShapeOptions& options);

// Text from outside the language files (a name the player typed, a friend's,
// a leaderboard row's, a name the game server sends), ready for a renderer
// that lays glyphs out left to right, whatever the game's language: each line
// goes through the Unicode bidi algorithm with the direction its own first
// strong letter gives (left to right when it has none), Arabic joining and
// presentation forms, then display order. The bidi controls a name may carry
// steer the order and are then dropped. A line with neither a right-to-left
// letter nor a bidi control comes back unchanged; invalid UTF-8 becomes U+FFFD, as in `shape_rtl`. The
// language files' texts are shaped by their lookup instead, never by this:
// shaped text must not be shaped again.
std::string outside_text_for_display(const std::string& logical_utf8);

// True when the text holds at least one strong right-to-left letter (Hebrew,
// Arabic, Urdu, ...). Digits alone do not count.
bool is_rtl_text(const std::string& utf8);

// UTF-8 <-> code points, shared by the text services. Bad bytes decode as
// U+FFFD; `had_errors` (when given) tells whether any were met.
std::u32string utf8_to_u32(const std::string& utf8, bool* had_errors = nullptr);
std::string u32_to_utf8(const std::u32string& text);

}  // namespace platform
