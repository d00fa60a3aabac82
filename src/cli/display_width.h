#pragma once
// How many columns a terminal gives text, for the tables the tool lines up.

#include <cstddef>
#include <string_view>

namespace tavrin::cli {

/// Two columns for each character of East Asian Width wide or fullwidth (kanji,
/// kana, full-width letters, hangul), one for every other character: half-width
/// katakana, and the ambiguous ones (○, ×, Greek letters), which a Japanese
/// terminal may draw either way, take one. A UTF-16 unit that is no character (a
/// lone surrogate) takes one.
size_t DisplayWidth(std::u16string_view text);

}  // namespace tavrin::cli
