#pragma once
// Where a line of text may break, by ICU's line-break iterator (UAX #14 and
// the dictionaries for scripts without spaces), so a label wraps between
// words in every script and never inside a word or a letter's cluster (a
// Malayalam vowel sign stays with its consonant).
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Byte offsets where a new line may start, ascending; 0 and the text's size
// are not included. Invalid UTF-8 gives no break inside the bad bytes.
std::vector<std::size_t> line_break_offsets(const std::string& utf8);

// Greedy lines no wider than `max_width` as `width` measures them, broken
// only where a line may break; a word wider than a line stays whole on a line
// of its own. Spaces at a break are dropped. `visual_rtl`: the text is
// right-to-left already in display order (leftmost first), so the first line
// takes its words from the right end. Hard breaks ('\n') are kept.
std::vector<std::string> break_lines(const std::string& utf8, int max_width,
                                     const std::function<int(const std::string&)>& width, bool visual_rtl = false);

}  // namespace platform
