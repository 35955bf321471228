#pragma once
// Font files per writing system, found through fontconfig.
//
// Labels are drawn with one font file each, so the file must hold every glyph
// the label's language needs: Arabic presentation forms for shaped Arabic and
// Urdu, the Indic scripts for the languages shown in their own script, Han
// characters for Chinese. Lookups go by the Noto family of the script and fall
// back to any installed font that covers the script's sample characters.
#include <string>

namespace platform {

enum class Script {
    latin,       // Latin with the accents of French, German, Portuguese, Spanish...
    cyrillic,    // Russian
    arabic,      // Arabic and Urdu, shaped into presentation forms
    devanagari,  // Hindi, Marathi
    bengali,
    tamil,
    telugu,
    kannada,
    malayalam,
    cjk,         // Chinese (simplified)
};

inline constexpr Script kAllScripts[] = {
    Script::latin, Script::cyrillic, Script::arabic,  Script::devanagari, Script::bengali,
    Script::tamil, Script::telugu,   Script::kannada, Script::malayalam,  Script::cjk,
};

const char* to_string(Script script);

// The ISO 15924 tag of the script ("Latn", "Arab", "Deva", "Taml", "Hani"...).
// A HarfBuzz-shaping renderer (SDL_ttf's TTF_SetFontScriptName) needs it for
// the Indic scripts: guessed from the text, their conjuncts and vowel signs
// come out broken. Text from shape_rtl is already in display order and must be
// laid out left to right.
const char* script_tag(Script script);

// A few characters every font used for the script must cover (the Arabic
// sample includes the presentation forms and Urdu letters the shaper emits).
std::u32string script_sample(Script script);

// A face inside a font file: CJK fonts come as collections (.ttc) where the
// index picks the face.
struct FontFace {
    std::string file;
    int index = 0;
};

// The face for `script`; cached, safe to call from any thread. Empty `file`
// only when fontconfig finds no font at all (logged).
FontFace font_face_for(Script script, bool bold = false);
std::string font_file_for(Script script, bool bold = false);

// A font with Latin letters only, for tests that need a font which cannot show
// a script ("tofu"). Empty when no such font is installed.
std::string missing_font_for_tests();

// The script a text is written in, guessed from its code points: the non-Latin
// script with the most characters, else latin (digits and punctuation count
// for nothing).
Script script_of_text(const std::string& utf8);
Script script_of_char(char32_t c);

}  // namespace platform
