/*
 * Gives a stable private-use character to each double-byte code that the page's converter leaves
 * unassigned, and turns such characters and the single-byte ones back into their bytes. A table is
 * built once, on first use, by asking the converter about every well-formed code. It maps a code
 * to its place in the list of unassigned codes, and the list maps a place back to the code. The
 * display helpers replace each kept character by a mark or by blanks, one blank per byte it holds.
 */
#include "base/kept_bytes.h"

#include <unicode/ucnv.h>

#include <array>
#include <vector>

#include "base/text.h"

namespace tavrin {
namespace {

// Lead bytes 81 to 9F give 31 places and E0 to FC give 29; trail bytes 40 to 7E give 63 and 80 to
// FC give 125.
constexpr int kLeadCount = 0x9F - 0x81 + 1 + 0xFC - 0xE0 + 1;   // 60
constexpr int kTrailCount = 0x7E - 0x40 + 1 + 0xFC - 0x80 + 1;  // 188
constexpr uint16_t kNone = 0xFFFF;

// Packs the two lead ranges together: 81 gives 0, 9F gives 30, E0 gives 31 and FC gives 59.
int LeadIndex(uint8_t lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31; }
// Trail 40 gives 0, 7E gives 62, 80 gives 63 and FC gives 187, so 188 places in all.
int TrailIndex(uint8_t trail) { return trail <= 0x7E ? trail - 0x40 : trail - 0x80 + 63; }

// The double-byte codes the page leaves unassigned, found once by asking the
// converter about every well-formed code, so that the kept characters follow the
// converter's own table.
struct UnassignedCodes {
  std::array<uint16_t, kLeadCount * kTrailCount> IndexOf;  // by code; kNone when assigned
  std::vector<uint16_t> Codes;                             // by index: lead << 8 | trail

  UnassignedCodes() {
    IndexOf.fill(kNone);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-31j", &status);
    // When the converter cannot be opened, every entry stays kNone and Codes stays empty, so no
    // code is kept.
    if (U_FAILURE(status)) return;
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(static_cast<uint8_t>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsTrailByte(static_cast<uint8_t>(trail))) continue;
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        UChar out[4];
        status = U_ZERO_ERROR;
        ucnv_toUChars(converter, out, 4, bytes, 2, &status);
        // With the stop callback, only a well-formed code that has no mapping reports
        // U_INVALID_CHAR_FOUND; any other outcome counts as assigned.
        if (status != U_INVALID_CHAR_FOUND) continue;
        // The cap is F700 − E800 = 3840 places, so a kept pair character never reaches the
        // single-byte range.
        if (Codes.size() >= static_cast<size_t>(kKeptByteFirst - kKeptPairFirst)) break;
        IndexOf[static_cast<size_t>(LeadIndex(static_cast<uint8_t>(lead)) * kTrailCount +
                                    TrailIndex(static_cast<uint8_t>(trail)))] =
            static_cast<uint16_t>(Codes.size());
        Codes.push_back(static_cast<uint16_t>(lead << 8 | trail));
      }
    }
    ucnv_close(converter);
  }
};

const UnassignedCodes& Unassigned() {
  // Built on the first call, and the language makes that first construction safe across threads.
  static const UnassignedCodes codes;
  return codes;
}

template <typename Replace>
std::u16string ReplaceKept(std::u16string_view text, Replace replace) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t ch : text) {
    if (IsKept(ch))
      replace(ch, out);
    else
      out += ch;
  }
  return out;
}

}  // namespace

char16_t KeptPairChar(uint8_t lead, uint8_t trail) {
  if (!IsLeadByte(lead) || !IsTrailByte(trail)) return 0;
  const uint16_t index =
      Unassigned().IndexOf[static_cast<size_t>(LeadIndex(lead) * kTrailCount + TrailIndex(trail))];
  return index == kNone ? char16_t{0} : static_cast<char16_t>(kKeptPairFirst + index);
}

bool AppendKeptBytes(char16_t ch, std::string& out) {
  if (IsKeptByte(ch)) {
    // The reader keeps only bytes from 80 up; a character below them (typed or
    // pasted, never read) would write an ASCII byte or NUL that the text never held.
    const int byte = ch - kKeptByteFirst;
    // U+F741 would give byte 41, which the reader never keeps, so nothing is written.
    if (byte < 0x80) return false;
    out += static_cast<char>(byte);
    return true;
  }
  if (!IsKeptPair(ch)) return false;
  const std::vector<uint16_t>& codes = Unassigned().Codes;
  const size_t index = static_cast<size_t>(ch - kKeptPairFirst);
  // A character in the pair range past the last unassigned code holds no bytes.
  if (index >= codes.size()) return false;
  out += static_cast<char>(codes[index] >> 8);
  out += static_cast<char>(codes[index] & 0xFF);
  return true;
}

int KeptPairCount() { return static_cast<int>(Unassigned().Codes.size()); }

std::u16string ShowKeptBytes(std::u16string_view text) {
  return ReplaceKept(text, [](char16_t ch, std::u16string& out) {
    out += IsKeptByte(ch) ? kKeptByteMark : kKeptPairMark;
  });
}

std::u16string BlankKeptBytes(std::u16string_view text) {
  return ReplaceKept(
      text, [](char16_t ch, std::u16string& out) { out.append(IsKeptByte(ch) ? 1 : 2, u' '); });
}

// Control characters are blanked first, then the kept characters become marks.
std::u16string ShownText(std::u16string_view text) { return ShowKeptBytes(BlankControls(text)); }

}  // namespace tavrin
