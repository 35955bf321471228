/*
 * Turns text in reading order into text in display order, with Arabic letters joined, for a
 * renderer that draws from left to right. UTF-8 is decoded to code points, each line goes through
 * FriBidi on its own, and the result is encoded again. The public entry points differ in the
 * paragraph direction they pass down. Shape a text once: the output still holds right-to-left
 * letters, so a second pass would reorder it again.
 */
#include "platform/ui/text_shaping.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "platform/core/log.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_vowel_mark(char32_t c) { return c >= 0x064B && c <= 0x0652; }

// Digits and punctuation are not letters to FriBidi, so a line of numbers alone does not count as
// right-to-left.
bool has_rtl_letter(const std::u32string& text) {
    for (char32_t c : text) {
        const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
        if (FRIBIDI_IS_LETTER(type) && FRIBIDI_IS_RTL(type)) return true;
    }
    return false;
}

// The explicit marks, embeddings, overrides and isolates: they order the
// text around them and have nothing to draw.
bool is_bidi_control(char32_t c) {
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// One line through the bidi algorithm. A label of a right-to-left language
// takes a right-to-left paragraph, so a line that happens to start with a
// digit or a Latin word still reads from the right; outside text takes the
// direction of its first strong letter (`base` FRIBIDI_PAR_ON).
std::u32string shape_line(std::u32string line, const ShapeOptions& options, FriBidiParType base = FRIBIDI_PAR_RTL) {
    if (!options.keep_vowel_marks) std::erase_if(line, is_vowel_mark);
    // Done before the bidi types are read, because Arabic-Indic digits have a type of their own
    // there. '3' becomes U+0663.
    if (options.eastern_digits) {
        for (char32_t& c : line) {
            if (c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        }
    }
    // Plain lines, empty ones included, skip FriBidi and keep their order. A line with bidi
    // controls goes on even without right-to-left letters, so that the controls are removed at the
    // end.
    if (!has_rtl_letter(line) && std::none_of(line.begin(), line.end(), is_bidi_control)) return line;

    const auto len = static_cast<FriBidiStrIndex>(line.size());
    // FriBidi shapes and reorders this copy in place; `line` stays in reading order for the error
    // returns, though marks and digits may already have changed in it. The other arrays match it
    // index by index.
    std::vector<FriBidiChar> text(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiArabicProp> joining(line.size());

    fribidi_get_bidi_types(text.data(), len, types.data());
    fribidi_get_bracket_types(text.data(), len, types.data(), brackets.data());
    // Zero means failure. With FRIBIDI_PAR_ON the call also writes the direction it found into
    // `base`, which the reordering below relies on.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0) {
        log_error("text shaping: bidi levels failed; text left unshaped");
        return line;
    }
    // Joining depends on a letter's neighbours in reading order, so joining and shaping have to
    // come before the reordering.
    fribidi_get_joining_types(text.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());

    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), len, joining.data(), text.data());
    if (fribidi_reorder_line(flags, types.data(), len, 0, base, levels.data(), text.data(), nullptr) == 0) {
        log_error("text shaping: reordering failed; text left unshaped");
        return line;
    }

    // A ligature takes the place of its first letter and leaves a filler where
    // the second one stood; the filler is not a character to draw.
    std::u32string out;
    out.reserve(text.size());
    // Controls can go only now, after they have done their work on the order. Lam followed by alef
    // leaves one ligature and one filler, so the result may be shorter than the input.
    for (FriBidiChar c : text) {
        if (c != FRIBIDI_CHAR_FILL && !is_bidi_control(static_cast<char32_t>(c))) out.push_back(static_cast<char32_t>(c));
    }
    return out;
}

// Newlines are split off first so that reordering cannot carry words from one line to another; the
// first line stays first, and `base` is resolved afresh for each line.
std::string shape_lines(const std::string& logical_utf8, const ShapeOptions& options, FriBidiParType base) {
    bool bad_bytes = false;
    const std::u32string text = utf8_to_u32(logical_utf8, &bad_bytes);
    if (bad_bytes) log_error("text shaping: invalid UTF-8 replaced by U+FFFD");

    std::u32string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(U'\n', start);
        out += shape_line(text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start),
                          options, base);
        if (end == std::u32string::npos) break;
        out.push_back(U'\n');
        start = end + 1;
    }
    return u32_to_utf8(out);
}

}  // namespace

// Decodes strictly and never fails: a byte that starts no valid sequence becomes U+FFFD. Each pass
// consumes at least one byte, so the output has no more code points than the input has bytes.
// `had_errors` may be null; otherwise it is set either way.
std::u32string utf8_to_u32(const std::string& utf8, bool* had_errors) {
    std::u32string out;
    out.reserve(utf8.size());
    bool errors = false;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        // C0, C1 and F5 upwards can start no valid sequence and are left out, as are stray
        // continuation bytes. `min` is the smallest value that needs this length.
        if (b >= 0xC2 && b <= 0xDF) { extra = 1; cp = b & 0x1F; min = 0x80; }
        else if (b >= 0xE0 && b <= 0xEF) { extra = 2; cp = b & 0x0F; min = 0x800; }
        else if (b >= 0xF0 && b <= 0xF4) { extra = 3; cp = b & 0x07; min = 0x10000; }
        else {
            out.push_back(kReplacement);
            errors = true;
            ++i;
            continue;
        }
        // Checks that the last continuation byte lies inside the text before any is read.
        bool ok = i + static_cast<std::size_t>(extra) < n;
        if (ok) {
            for (int k = 1; k <= extra; ++k) {
                const unsigned char cont = s[i + k];
                if ((cont & 0xC0) != 0x80) { ok = false; break; }
                // Each continuation byte adds six bits: C3 A9 starts with 3 and ends as 0xE9.
                cp = (cp << 6) | (cont & 0x3F);
            }
        }
        // Rejects overlong forms, surrogates and values past U+10FFFF: E0 80 80 decodes to 0,
        // below its minimum of 0x800.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            // Only the lead byte is dropped: a valid character right after a
            // truncated sequence is kept.
            out.push_back(kReplacement);
            errors = true;
            // E2 82 41 gives U+FFFD for E2, another for the stray 82, and then the letter A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    if (had_errors) *had_errors = errors;
    return out;
}

std::string u32_to_utf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        // Surrogates and values past U+10FFFF have no UTF-8 form, so the output stays valid
        // whatever comes in.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // The lead byte takes the high bits and each following byte six more: U+0639 becomes
            // D8 B9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string shape_rtl(const std::string& logical_utf8) { return shape_rtl(logical_utf8, ShapeOptions{}); }

std::string shape_rtl(const std::string& logical_utf8, const ShapeOptions& options) {
    return shape_lines(logical_utf8, options, FRIBIDI_PAR_RTL);
}

// For text whose language is not known beforehand: a line that starts with a Latin word keeps its
// left-to-right order, and an Arabic phrase inside it is still joined and reversed.
std::string outside_text_for_display(const std::string& logical_utf8) {
    return shape_lines(logical_utf8, ShapeOptions{}, FRIBIDI_PAR_ON);
}

// One right-to-left letter is enough, even in a mostly Latin text; invalid bytes decode to U+FFFD,
// which is not a letter.
bool is_rtl_text(const std::string& utf8) { return has_rtl_letter(utf8_to_u32(utf8)); }

}  // namespace platform
