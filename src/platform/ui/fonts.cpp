/*
 * Chooses a font face for a writing system and guesses the writing system of a text. One table row
 * per script holds the families to try and the sample characters a face must cover; lookup() goes
 * from those families to any covering font, then to a plain sans-serif. The public font functions
 * take the fontconfig lock and remember their first answer, while the helpers below expect the
 * lock to be held already. The guessing functions use code point ranges and need neither lock nor
 * fontconfig.
 */
#include "platform/ui/fonts.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/core/log.h"
#include "platform/ui/text_shaping.h"

namespace platform {

namespace {

// One table row. The sample is both the test a candidate face must pass and the character set
// asked for when no listed family passes, so a character added to it can rule out fonts that were
// accepted before.
struct ScriptFonts {
    Script script;
    const char* name;
    const char* tag;
    const char* families[2];  // preferred family first; nullptr ends the list
    const char* lang;         // fontconfig language tag, helps the fallback match
    const char32_t* sample;
};

constexpr std::array<ScriptFonts, 10> kScriptFonts{{
    {Script::latin, "latin", "Latn", {"Noto Sans", "DejaVu Sans"}, "en",
     U"Aa\u00e9\u00e7\u00e3\u00f1\u00df\u00fc\u00e0"},
    {Script::cyrillic, "cyrillic", "Cyrl", {"Noto Sans", "DejaVu Sans"}, "ru", U"\u0416\u044f\u0451"},
    // Shaped text arrives as presentation forms (lam-alef U+FEFB, initial seen
    // U+FEB3, Urdu yeh barree final U+FBAF), not as the base letters alone.
    {Script::arabic, "arabic", "Arab", {"Noto Sans Arabic", "Noto Naskh Arabic"}, "ar",
     U"\u0639\u06d2\ufefb\ufeb3\ufbaf\u0660"},
    {Script::devanagari, "devanagari", "Deva", {"Noto Sans Devanagari", nullptr}, "hi", U"\u0915\u093f\u0902"},
    {Script::bengali, "bengali", "Beng", {"Noto Sans Bengali", nullptr}, "bn", U"\u0995\u09bf"},
    {Script::tamil, "tamil", "Taml", {"Noto Sans Tamil", nullptr}, "ta", U"\u0b95\u0bbf"},
    {Script::telugu, "telugu", "Telu", {"Noto Sans Telugu", nullptr}, "te", U"\u0c15\u0c3f"},
    {Script::kannada, "kannada", "Knda", {"Noto Sans Kannada", nullptr}, "kn", U"\u0c95\u0cbf"},
    {Script::malayalam, "malayalam", "Mlym", {"Noto Sans Malayalam", nullptr}, "ml", U"\u0d15\u0d3f"},
    {Script::cjk, "cjk", "Hani", {"Noto Sans CJK SC", "Noto Serif CJK SC"}, "zh-cn", U"\u4e2d\u6587\u9ab0"},
}};

const ScriptFonts& fonts_of(Script script) {
    for (const auto& row : kScriptFonts) {
        if (row.script == script) return row;
    }
    // A script without a row gets the Latin one, so Latin must stay first in the table.
    return kScriptFonts[0];
}

// These deleters let the early returns below release fontconfig objects without cleanup code of
// their own.
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
struct CharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
using CharSetPtr = std::unique_ptr<FcCharSet, CharSetDeleter>;
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using ObjectSetPtr = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;

// fontconfig keeps global state; every call into it goes through this lock.
std::mutex& fc_mutex() {
    static std::mutex mutex;
    return mutex;
}

bool fc_ready() {
    // Initialised on the first call and remembered, so a failure lasts for the whole run.
    static const bool ready = FcInit() == FcTrue;
    return ready;
}

bool covers(const FcPattern* font, const std::u32string& chars) {
    FcCharSet* set = nullptr;
    // The character set still belongs to the pattern: it must not be destroyed here or used after
    // the font is gone.
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &set) != FcResultMatch || set == nullptr) return false;
    // One missing character rejects the font; an empty list passes for a font that has a character
    // set.
    for (char32_t c : chars) {
        if (!FcCharSetHasChar(set, static_cast<FcChar32>(c))) return false;
    }
    return true;
}

std::optional<FontFace> face_of(const FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
    int index = 0;
    // A pattern without an index means the first face in the file.
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    // The path is copied into the FontFace because `file` points into the pattern, which the
    // caller soon destroys.
    return FontFace{reinterpret_cast<const char*>(file), index};
}

// The best match for a pattern, kept only when it covers `needed`.
std::optional<FontFace> match(PatternPtr pattern, bool bold, const std::u32string& needed) {
    if (!pattern) return std::nullopt;
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Fontconfig expects both substitutions before matching, and weight and slant must be in the
    // pattern by then, or the defaults would fill them in.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr font(FcFontMatch(nullptr, pattern.get(), &result));
    if (!font || result != FcResultMatch) return std::nullopt;
    // FcFontMatch returns the nearest font even when the requested family is not installed, so the
    // coverage test decides whether the answer is usable. An empty `needed` skips it.
    if (!needed.empty() && !covers(font.get(), needed)) return std::nullopt;
    return face_of(font.get());
}

std::optional<FontFace> by_family(const char* family, bool bold, const std::u32string& needed) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    return match(std::move(pattern), bold, needed);
}

std::optional<FontFace> by_coverage(const ScriptFonts& row, bool bold) {
    PatternPtr pattern(FcPatternCreate());
    CharSetPtr chars(FcCharSetCreate());
    if (!pattern || !chars) return std::nullopt;
    const std::u32string needed = row.sample;
    // The sample goes into the request to steer the match, and match() still checks the result,
    // since the request is a preference and not a filter.
    for (char32_t c : needed) FcCharSetAddChar(chars.get(), static_cast<FcChar32>(c));
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars.get());
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(row.lang));
    return match(std::move(pattern), bold, needed);
}

// Tries in falling order of quality and logs when it has to leave the listed families. An empty
// FontFace means that fontconfig failed to start or found nothing.
FontFace lookup(Script script, bool bold) {
    const ScriptFonts& row = fonts_of(script);
    if (!fc_ready()) {
        log_error("fonts: fontconfig could not be initialised");
        return {};
    }
    const std::u32string needed = row.sample;
    for (const char* family : row.families) {
        if (family == nullptr) break;
        if (auto face = by_family(family, bold, needed)) return *face;
    }
    if (auto face = by_coverage(row, bold)) {
        log_info(std::string("fonts: no Noto font for ") + row.name + ", using " + face->file);
        return *face;
    }
    // Nothing covers the script: a font that draws boxes still beats no text.
    if (auto face = by_family("sans-serif", bold, U"")) {
        log_error(std::string("fonts: no installed font covers ") + row.name + "; text will show boxes");
        return *face;
    }
    log_error(std::string("fonts: fontconfig found no font for ") + row.name);
    return {};
}

std::string find_latin_only_font() {
    const std::u32string latin = U"Aa";
    // One letter each of Arabic, Devanagari and Han; a font holding any of them is passed over.
    const std::u32string foreign = U"\u0627\u0915\u4e2d";
    auto latin_only = [&](const FcPattern* font) {
        if (!covers(font, latin)) return false;
        FcCharSet* set = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &set) != FcResultMatch || set == nullptr) return false;
        for (char32_t c : foreign) {
            if (FcCharSetHasChar(set, static_cast<FcChar32>(c))) return false;
        }
        return true;
    };
    PatternPtr pattern(FcPatternCreate());
    // FcFontList fills in just the properties named here, so each one read below has to be listed;
    // without FC_CHARSET every font would fail the test.
    ObjectSetPtr objects(FcObjectSetBuild(FC_FILE, FC_INDEX, FC_CHARSET, FC_FAMILY, FC_STYLE, nullptr));
    if (!pattern || !objects) return {};
    FontSetPtr fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return {};
    // Prefer the plain Noto Sans face so the result does not depend on the
    // order fontconfig lists the files in.
    std::string fallback;
    for (int i = 0; i < fonts->nfont; ++i) {
        const FcPattern* font = fonts->fonts[i];
        if (!latin_only(font)) continue;
        auto face = face_of(font);
        if (!face) continue;
        // These stay null when the font lacks the property, and the comparison below checks for
        // that before building strings.
        FcChar8* family = nullptr;
        FcChar8* style = nullptr;
        FcPatternGetString(font, FC_FAMILY, 0, &family);
        FcPatternGetString(font, FC_STYLE, 0, &style);
        const bool noto_regular = family && style && std::string(reinterpret_cast<const char*>(family)) == "Noto Sans" &&
                                  std::string(reinterpret_cast<const char*>(style)) == "Regular";
        if (noto_regular) return face->file;
        // The smallest path wins, which keeps the fallback the same whatever the listing order.
        if (fallback.empty() || face->file < fallback) fallback = face->file;
    }
    return fallback;
}

}  // namespace

const char* to_string(Script script) { return fonts_of(script).name; }

const char* script_tag(Script script) { return fonts_of(script).tag; }

std::u32string script_sample(Script script) { return fonts_of(script).sample; }

FontFace font_face_for(Script script, bool bold) {
    // Held through the lookup, so two threads asking for the same face do not both search. The
    // mutex is not recursive: nothing called from here may call font_face_for() again.
    std::lock_guard lock(fc_mutex());
    static std::map<std::pair<Script, bool>, FontFace> cache;
    const auto key = std::make_pair(script, bold);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    FontFace face = lookup(script, bold);
    // Empty results are cached too, so a failed script is logged once and not searched again in
    // this run.
    cache.emplace(key, face);
    return face;
}

std::string font_file_for(Script script, bool bold) { return font_face_for(script, bold).file; }

std::string missing_font_for_tests() {
    std::lock_guard lock(fc_mutex());
    // The search over the installed fonts runs on the first call; later calls return the same
    // path.
    static const std::string file = fc_ready() ? find_latin_only_font() : std::string();
    return file;
}

// Code points outside the listed ranges, digits and Latin punctuation among them, fall through to
// latin. The last Arabic range stops at U+FEFE because U+FEFF is the byte order mark and not a
// letter.
Script script_of_char(char32_t c) {
    if (c >= 0x0400 && c <= 0x052F) return Script::cyrillic;
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE))
        return Script::arabic;
    if (c >= 0x0900 && c <= 0x097F) return Script::devanagari;
    if (c >= 0x0980 && c <= 0x09FF) return Script::bengali;
    if (c >= 0x0B80 && c <= 0x0BFF) return Script::tamil;
    if (c >= 0x0C00 && c <= 0x0C7F) return Script::telugu;
    if (c >= 0x0C80 && c <= 0x0CFF) return Script::kannada;
    if (c >= 0x0D00 && c <= 0x0D7F) return Script::malayalam;
    if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF01 && c <= 0xFF60) ||
        (c >= 0x20000 && c <= 0x2FFFF))
        return Script::cjk;
    return Script::latin;
}

Script script_of_text(const std::string& utf8) {
    // Indexed by the enum's value, so Script must count up from 0 without gaps and kAllScripts
    // must list every value.
    std::array<int, std::size(kAllScripts)> counts{};
    for (char32_t c : utf8_to_u32(utf8)) {
        const Script s = script_of_char(c);
        if (s != Script::latin) ++counts[static_cast<std::size_t>(s)];
    }
    Script best = Script::latin;
    int best_count = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Strictly greater, so a tie goes to the script declared first. Six Cyrillic letters and
        // two Han ones give cyrillic; a single Han character among Latin words gives cjk.
        if (counts[i] > best_count) {
            best_count = counts[i];
            best = static_cast<Script>(i);
        }
    }
    return best;
}

}  // namespace platform
