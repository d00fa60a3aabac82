#pragma once
// Bytes of a code page 932 text that stand for no character: a double-byte code the
// page leaves unassigned (85 E2), and a byte that begins no character (a lone 80 or
// A0, FD to FF, a lead byte without its trail byte). The reader keeps each as one
// private-use character that holds its bytes, and the writer gives the same bytes
// back, so that such a file passes through the system unchanged. On screen and paper
// the character shows as a replacement mark as wide as its bytes; a generated file
// gets blanks for it in its comments.

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin {

/// A kept double-byte code is U+E800 plus its place among the codes the page leaves
/// unassigned, in byte order. The page maps its user-defined area (F040 to F9FC) onto
/// U+E000 to U+E757 and no other private-use character, so no character read from a
/// file is ever taken for a kept code.
inline constexpr char16_t kKeptPairFirst = 0xE800;
/// A kept single byte is U+F700 plus the byte.
inline constexpr char16_t kKeptByteFirst = 0xF700;
inline constexpr char16_t kKeptByteLast = 0xF7FF;

/// The replacement marks: the geta mark, full-width in the system's fixed-pitch fonts
/// and a character of the page, for a double-byte code; "?" for a single byte.
inline constexpr char16_t kKeptPairMark = u'\u3013';
inline constexpr char16_t kKeptByteMark = u'?';

/// Whether |ch| keeps a single byte.
constexpr bool IsKeptByte(char16_t ch) { return ch >= kKeptByteFirst && ch <= kKeptByteLast; }
/// Whether |ch| lies where kept double-byte codes are (a code past the last one the
/// page leaves unassigned keeps no bytes, but shows and counts as one all the same).
constexpr bool IsKeptPair(char16_t ch) { return ch >= kKeptPairFirst && ch < kKeptByteFirst; }
constexpr bool IsKept(char16_t ch) { return ch >= kKeptPairFirst && ch <= kKeptByteLast; }

/// What the line checksum adds for a kept character: what it added for the
/// substitute the reader gave before bytes were kept (U+FFFD for a double-byte code,
/// U+001A for a single byte), so that a file which opened then opens now.
constexpr int KeptSumValue(char16_t ch) { return IsKeptByte(ch) ? 0x1A : 0xFD; }

/// The character that keeps |byte|.
constexpr char16_t KeptByteChar(uint8_t byte) {
  return static_cast<char16_t>(kKeptByteFirst + byte);
}

/// Whether |byte| can begin a double-byte code (81 to 9F, E0 to FC).
constexpr bool IsLeadByte(uint8_t byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
/// Whether |byte| can end one (40 to 7E, 80 to FC).
constexpr bool IsTrailByte(uint8_t byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

/// The character that keeps the double-byte code |lead| |trail|, or 0 when the page
/// gives that code a character or it is no double-byte code at all.
char16_t KeptPairChar(uint8_t lead, uint8_t trail);

/// Appends the bytes |ch| keeps to |out|. False, appending nothing, when |ch| keeps none
/// (U+F700 to U+F77F among them: no kept byte is below 80).
bool AppendKeptBytes(char16_t ch, std::string& out);

/// How many double-byte codes the page leaves unassigned (each has its kept character).
int KeptPairCount();

/// |text| with each kept character as its replacement mark; nothing else changes.
std::u16string ShowKeptBytes(std::u16string_view text);
/// |text| with each kept character as blanks, one a byte, as a generated comment
/// writes it; nothing else changes.
std::u16string BlankKeptBytes(std::u16string_view text);
/// |text| as the screen and paper show a text read from a file: control characters
/// as blanks (BlankControls), kept characters as their marks.
std::u16string ShownText(std::u16string_view text);

}  // namespace tavrin
