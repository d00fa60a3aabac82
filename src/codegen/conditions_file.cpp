/*
 * Writes and reads the .cdt conversion-condition file. Both directions walk the same lines in the
 * same order: the type line, the ten fields in Fields order, then "#END". Each line passes through
 * SumLine, which gives the line's text and folds it into a running int32 sum. The writer appends
 * "#SUM=" with that total, and the reader requires the total to match. Loading either accepts the
 * whole file or resets every field to the defaults, and the Reporting functions add the user
 * messages on top.
 */
#include "codegen/conditions_file.h"

#include <array>
#include <filesystem>

#include "base/checksum.h"
#include "base/text.h"
#include "base/text_file.h"
#include "base/user_port.h"
#include "codegen/conversion_conditions.h"

namespace tavrin {
namespace {

constexpr std::u16string_view kTypeLine = u"#TYPE=CDT0";
constexpr std::u16string_view kEndLine = u"#END";
constexpr std::u16string_view kSumPrefix = u"#SUM=";

// This single list fixes the field order for both reading and writing, so reordering it changes
// the file format.
std::array<std::u16string*, 10> Fields(ConversionConditions& c) {
  return {&c.Mpu, &c.Work, &c.RsvLbl, &c.LblFld, &c.OptLad,
          &c.Equ, &c.Lbl,  &c.Cmnt1,  &c.Cmnt2,  &c.Memo};
}

// The decimal number that the text after "#SUM=" begins with, as the program
// file reader takes it; -1 when it begins with no digit.
long long SumValue(std::u16string_view rest) {
  // -1 marks a text with no leading digit; the first digit turns it into 0 before any digit is
  // added.
  long long value = -1;
  for (char16_t ch : rest) {
    if (ch < u'0' || ch > u'9') break;
    value = value < 0 ? 0 : value;
    // Growth stops once the value reaches 1000000. Later digits are still read but ignored, so
    // "12345678" gives 1234567.
    if (value < 1000000) value = value * 10 + (ch - u'0');
  }
  return value;
}

// The reading proper; |conditions| may be partly written when it fails.
bool ReadConditions(const std::vector<std::u16string>& lines, ConversionConditions& conditions) {
  int32_t sum = 0;
  size_t next = 0;
  // Lines are handed out in order, with nullptr past the end, so a short file fails at its first
  // missing line.
  auto nextLine = [&]() -> const std::u16string* {
    return next < lines.size() ? &lines[next++] : nullptr;
  };
  const std::u16string* line = nextLine();
  if (!line || SumLine(*line, sum) != kTypeLine) return false;
  for (std::u16string* field : Fields(conditions)) {
    line = nextLine();
    if (!line) return false;
    *field = SumLine(*line, sum);
  }
  line = nextLine();
  if (!line || SumLine(*line, sum) != kEndLine) return false;
  line = nextLine();
  if (!line || !line->starts_with(kSumPrefix)) return false;
  // The expected sum covers the type line, the ten fields and "#END", not the sum line; any lines
  // after the sum line are never read.
  if (SumValue(std::u16string_view(*line).substr(kSumPrefix.size())) != sum) return false;
  // This check comes after the sum, so an OptLad the check box cannot show, such as "7", rejects
  // even a file whose sum is correct.
  return LadderFlagShowable(conditions.OptLad);
}

}  // namespace

std::vector<std::u16string> ConditionsFileLines(const ConversionConditions& conditions) {
  // Fields needs a modifiable object, so it works on a copy and the caller's conditions stay
  // untouched.
  ConversionConditions copy = conditions;
  std::vector<std::u16string> lines;
  int32_t sum = 0;
  lines.push_back(SumLine(std::u16string(kTypeLine), sum));
  for (std::u16string* field : Fields(copy)) lines.push_back(SumLine(*field, sum));
  lines.push_back(SumLine(std::u16string(kEndLine), sum));
  lines.push_back(std::u16string(kSumPrefix) + NumberText(sum));
  return lines;
}

bool SaveConditionsFile(const std::u16string& path, const ConversionConditions& conditions) {
  return WriteTextLines(path, ConditionsFileLines(conditions));
}

bool SaveConditionsFile(const std::u16string& path, const ConversionConditions& conditions,
                        std::u16string& failure) {
  std::error_code ec;
  // Existence is checked before writing because it decides which second line the warning gets. The
  // error_code form reports a failed check as false instead of throwing.
  const bool hadFile = std::filesystem::exists(NativePath(path), ec);
  if (SaveConditionsFile(path, conditions)) return true;
  failure = std::u16string(kMsgConditionsWriteFailed) + u"\r\n" +
            (hadFile ? kMsgConditionsOldFileKept : kMsgConditionsNoFileWritten);
  return false;
}

bool LoadConditionsFile(const std::u16string& path, ConversionConditions& conditions) {
  std::vector<std::u16string> lines;
  if (ReadTextLines(path, lines, kMaxConditionsFileBytes) && ReadConditions(lines, conditions))
    return true;
  // ReadConditions may have written some fields before failing, so every failure resets all ten
  // fields rather than leaving a mix.
  SetDefaultConditions(conditions);
  return false;
}

bool SaveConditionsReporting(const std::u16string& path, const ConversionConditions& conditions,
                             UserPort& port) {
  std::u16string failure;
  if (!SaveConditionsFile(path, conditions, failure)) {
    port.inform(failure, Icon::Warning);
    return false;
  }
  port.inform(kMsgConditionsSaved, Icon::Information);
  return true;
}

bool LoadConditionsReporting(const std::u16string& path, ConversionConditions& conditions,
                             UserPort& port, const std::function<void()>& read) {
  const bool loaded = LoadConditionsFile(path, conditions);
  // The callback runs whether or not the load succeeded, and always before the message.
  if (read) read();
  if (!loaded) {
    port.inform(kMsgConditionsRejected, Icon::Warning);
    return false;
  }
  port.inform(kMsgConditionsLoaded, Icon::Information);
  return true;
}

}  // namespace tavrin
