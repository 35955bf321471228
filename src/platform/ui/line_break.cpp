/*
 * Wraps text into lines that fit a width measured by the caller. break_lines() splits at hard
 * newlines, and each paragraph is cut into pieces at the offsets ICU allows, then packed greedily
 * from the left or, for text in display order, from the right. If ICU offers no breaks, a
 * paragraph comes back as one line.
 */
#include "platform/ui/line_break.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/core/log.h"

namespace platform {

namespace {

std::string trim_spaces(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::size_t lead = 0;
    while (lead < s.size() && s[lead] == ' ') ++lead;
    return s.substr(lead);
}

// Lines of one paragraph (no '\n'), in logical order.
std::vector<std::string> break_paragraph(const std::string& text, int max_width,
                                         const std::function<int(const std::string&)>& width, bool visual_rtl) {
    // Both ends are added to the offsets, so there is at least one piece. "one two three" gives
    // cuts 0, 4, 8, 13 and the pieces "one ", "two " and "three".
    std::vector<std::size_t> cuts{0};
    for (std::size_t at : line_break_offsets(text)) cuts.push_back(at);
    cuts.push_back(text.size());
    const std::size_t pieces = cuts.size() - 1;
    auto span = [&](std::size_t from_piece, std::size_t to_piece) {  // pieces [from, to)
        return text.substr(cuts[from_piece], cuts[to_piece] - cuts[from_piece]);
    };
    std::vector<std::string> lines;
    if (!visual_rtl) {
        std::size_t start = 0;
        while (start < pieces) {
            // The first piece is taken unmeasured, so an overlong word still moves the loop
            // forward. At one unit per character and a width of 7, "one two" fits once trimmed and
            // "three" starts the next line.
            std::size_t end = start + 1;
            while (end < pieces && width(trim_spaces(span(start, end + 1))) <= max_width) ++end;
            lines.push_back(trim_spaces(span(start, end)));
            start = end;
        }
    } else {
        // Display order: the words read first are at the right end.
        std::size_t end = pieces;
        while (end > 0) {
            // The same packing from the other end: at a width of 9, "one two three" gives "two
            // three" first and then "one".
            std::size_t start = end - 1;
            while (start > 0 && width(trim_spaces(span(start - 1, end))) <= max_width) --start;
            lines.push_back(trim_spaces(span(start, end)));
            end = start;
        }
    }
    return lines;
}

}  // namespace

std::vector<std::size_t> line_break_offsets(const std::string& utf8) {
    std::vector<std::size_t> out;
    if (utf8.empty()) return out;
    // ICU works in UTF-16; map its offsets back to UTF-8 bytes.
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
    // Indexed by UTF-16 unit. For "é b" the entries are 0, 2, 3, 4, so a break before unit 2
    // becomes byte 3. The second half of a surrogate pair keeps the filler value, as no break
    // falls there.
    std::vector<std::size_t> byte_at(static_cast<std::size_t>(u.length()) + 1, utf8.size());
    {
        std::size_t byte = 0;
        int32_t unit = 0;
        while (byte < utf8.size() && unit < u.length()) {
            byte_at[static_cast<std::size_t>(unit)] = byte;
            const unsigned char c = static_cast<unsigned char>(utf8[byte]);
            const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
            const UChar32 cp = u.char32At(unit);
            unit += U16_LENGTH(cp);
            // The clamp keeps a sequence cut short at the end from stepping past the text.
            byte = std::min(utf8.size(), byte + len);
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    // Iterators are costly to make and not thread-safe: one, cloned per call under a lock.
    static std::mutex mutex;
    static std::unique_ptr<icu::BreakIterator> prototype;
    std::unique_ptr<icu::BreakIterator> it;
    {
        std::lock_guard lock(mutex);
        if (!prototype) {
            prototype.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
            if (U_FAILURE(status) || !prototype) {
                log_error(std::string("line breaks: ICU has no line-break iterator: ") + u_errorName(status));
                // Left empty, so the next call tries again.
                prototype.reset();
                return out;
            }
        }
        it.reset(prototype->clone());
    }
    if (!it) return out;
    // The iterator refers to `u` without owning it, so `u` must stay alive and unchanged during
    // the loop.
    it->setText(u);
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next()) {
        // The end of the text is reported as a boundary too, but it is not a place to start a
        // line.
        if (b <= 0 || b >= u.length()) continue;
        out.push_back(byte_at[static_cast<std::size_t>(b)]);
    }
    return out;
}

std::vector<std::string> break_lines(const std::string& utf8, int max_width,
                                     const std::function<int(const std::string&)>& width, bool visual_rtl) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t nl = utf8.find('\n', from);
        const std::string paragraph = utf8.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        // Empty paragraphs keep their line: "a\n\nb" gives three lines, a trailing newline adds an
        // empty one, and an empty text gives one empty line.
        if (paragraph.empty()) {
            lines.emplace_back();
        } else {
            for (std::string& l : break_paragraph(paragraph, max_width, width, visual_rtl)) lines.push_back(std::move(l));
        }
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    return lines;
}

}  // namespace platform
