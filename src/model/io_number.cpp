/*
 * Parses and checks the texts typed into cells and instruction lines. NormalizeIo turns an area
 * letter and one to three hexadecimal digits into the four-character form, and ValidateIo checks
 * that form against the area's range through the IsIndex helpers. The preset checks work on
 * decimal text. The word functions trim a line and split it at spaces, and CellIoNumber picks the
 * I/O number out of a cell text with them.
 */
#include "model/io_number.h"

#include "base/text.h"

namespace tavrin {
namespace {

// -1 marks a character that is not hexadecimal; callers stop or reject on it.
int HexValue(char16_t ch) {
  if (ch >= u'0' && ch <= u'9') return ch - u'0';
  if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
  if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
  return -1;
}

bool IsDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

bool AllDigits(std::u16string_view text) {
  for (char16_t ch : text)
    if (!IsDigit(ch)) return false;
  return true;
}

int Hex3Value(std::u16string_view text) {
  int value = 0;
  // Callers reach this only after IsHex3 has passed, through the && in IsIndex7F and IsIndex7FF,
  // so HexValue never gives -1 here.
  for (char16_t ch : text) value = value * 16 + HexValue(ch);
  return value;
}

// The text after dropping its first word and the one character after it.
std::u16string WithoutFirstWord(std::u16string_view text) {
  std::u16string trimmed = TrimBlanks(text);
  std::u16string first = FirstWord(trimmed);
  // Only one character after the word is dropped. Example: "LD M001 K5" gives "M001 K5"; any
  // further blanks are removed by the trim in the next FirstWord.
  size_t skip = first.size() + 1;
  if (skip >= trimmed.size()) return {};
  return trimmed.substr(skip);
}

}  // namespace

std::u16string NormalizeIo(std::u16string_view text) {
  // Length 2 to 4 means the letter plus one to three digits, so the value fits the three masked
  // digits below.
  if (text.size() >= 5 || text.size() < 2) return {};
  char16_t area = text[0];
  // A lower-case area letter is accepted, so "m1" becomes M with value 1 and then "M001".
  if (area >= u'a' && area <= u'z') area = static_cast<char16_t>(area - u'a' + u'A');
  if (area != u'M' && area != u'S' && area != u'T' && area != u'C') return {};
  int value = 0;
  for (char16_t ch : text.substr(1)) {
    int digit = HexValue(ch);
    if (digit < 0) return {};
    value = value * 16 + digit;
  }
  static const char16_t kHex[] = u"0123456789ABCDEF";
  // Digits come out upper case and zero padded, e.g. "c7f" becomes "C07F".
  return std::u16string{area, kHex[(value >> 8) & 15], kHex[(value >> 4) & 15], kHex[value & 15]};
}

std::u16string ValidateIo(std::u16string_view text) {
  std::u16string io = NormalizeIo(text);
  if (io.empty()) return {};
  std::u16string_view digits = std::u16string_view(io).substr(1);
  // Example: "S80" normalises to S080, and 0x80 exceeds 0x7F, so the result is empty.
  bool inRange = io[0] == u'M' ? IsIndex7FF(digits) : IsIndex7F(digits);
  return inRange ? io : std::u16string();
}

bool IsHex3(std::u16string_view text) {
  if (text.size() != 3) return false;
  // Only upper-case A to F pass here, which NormalizeIo's output always satisfies.
  for (char16_t ch : text)
    if (!IsDigit(ch) && !(ch >= u'A' && ch <= u'F')) return false;
  return true;
}

bool IsIndex7F(std::u16string_view text) { return IsHex3(text) && Hex3Value(text) <= 0x7F; }

bool IsIndex7FF(std::u16string_view text) { return IsHex3(text) && Hex3Value(text) <= 0x7FF; }

bool IsDecimal5(std::u16string_view text) {
  if (text.size() > 5 || !AllDigits(text)) return false;
  // A leading zero is allowed only as the single digit "0", so "012" is refused.
  return !(text.size() > 1 && text[0] == u'0');
}

bool IsPresetValue(std::u16string_view text) {
  if (!IsDecimal5(text)) return false;
  long value = 0;
  // Five digits reach at most 99999, so the sum cannot overflow. "65535" passes and "65536" fails.
  for (char16_t ch : text) value = value * 10 + (ch - u'0');
  return value <= 65535;
}

std::u16string IsPresetText(std::u16string_view text) {
  // Unlike IsDecimal5, this accepts leading zeros.
  if (text.size() > 5 || !AllDigits(text)) return {};
  return std::u16string(text);
}

std::u16string FirstWord(std::u16string_view text) {
  std::u16string trimmed = TrimBlanks(text);
  // Only a space ends the word.
  size_t blank = trimmed.find(u' ');
  return blank == std::u16string::npos ? trimmed : trimmed.substr(0, blank);
}

std::u16string SecondWord(std::u16string_view text) { return FirstWord(WithoutFirstWord(text)); }

std::u16string ThirdWord(std::u16string_view text) {
  return FirstWord(WithoutFirstWord(WithoutFirstWord(text)));
}

std::u16string CellIoNumber(std::u16string_view ioText) {
  // A text starting with "[" has one word before its I/O number.
  if (!ioText.empty() && ioText[0] == u'[') return SecondWord(ioText);
  return FirstWord(ioText);
}

int DeviceIndex(std::u16string_view operand) {
  int value = 0;
  // The area letter is skipped, and reading stops at the first character that is not hexadecimal,
  // so "T1Z" gives 1.
  for (char16_t ch : operand.substr(operand.empty() ? 0 : 1)) {
    int digit = HexValue(ch);
    if (digit < 0) break;
    value = value * 16 + digit;
    // Stopping once past 0xFFFF keeps a long digit run from overflowing int.
    if (value > 0xFFFF) break;
  }
  return value;
}

}  // namespace tavrin
