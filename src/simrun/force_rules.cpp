/*
 * Checks forcing inputs without any dialog or message box. A number is normalised, then must
 * validate and begin with the expected area letter. An elapsed text must reduce to plain digits
 * that pass the preset rules. Each check returns the accepted number and value, or a refusal that
 * carries only its message, which callers show or print.
 */
#include "simrun/force_rules.h"

#include "model/io_number.h"

namespace tavrin {
namespace {

// The dialog's number, or empty when it is not one of |area|.
std::u16string AcceptedNumber(std::u16string_view address, char16_t area) {
  std::u16string number = NormalizeIo(address);
  // A number valid in another area is still refused: a T number given to the relay check fails the
  // letter test.
  if (number.empty() || ValidateIo(number).empty() || number[0] != area) return {};
  return number;
}

// Empty number, value 0, and a non-empty message, so Ok() is false.
ForceCheck Refused(const char16_t* message) { return {{}, 0, message}; }

}  // namespace

char16_t ForceAreaOf(ForceDialogKind kind) {
  switch (kind) {
    case ForceDialogKind::Timer:
      return u'T';
    case ForceDialogKind::Counter:
      return u'C';
    case ForceDialogKind::SetRes:
      break;
  }
  return u'M';
}

// Only the first character decides, in either case; range and format are left to the checks.
std::optional<ForceDialogKind> ForceDialogFor(std::u16string_view address) {
  if (address.empty()) return std::nullopt;
  switch (address[0]) {
    case u'M':
    case u'm':
      return ForceDialogKind::SetRes;
    case u'T':
    case u't':
      return ForceDialogKind::Timer;
    case u'C':
    case u'c':
      return ForceDialogKind::Counter;
    default:
      return std::nullopt;
  }
}

ForceCheck CheckRelayForce(std::u16string_view address, bool on) {
  std::u16string number = AcceptedNumber(address, u'M');
  if (number.empty()) return Refused(kMsgForceIoFormat);
  return {std::move(number), on ? 1 : 0, {}};
}

ForceCheck CheckElapsedForce(ForceDialogKind kind, std::u16string_view address,
                             std::u16string_view data) {
  std::u16string number = AcceptedNumber(address, ForceAreaOf(kind));
  if (number.empty()) return Refused(kMsgForceIoFormat);
  const std::u16string digits = IsPresetText(data);
  // Non-empty data that IsPresetText reduces to nothing is refused here, before the empty digits
  // could pass as 0.
  if ((!data.empty() && digits.empty()) || !IsPresetValue(digits))
    return Refused(kMsgForceElapsedFormat);
  int32_t value = 0;
  // "65535" builds 6, 65, 655, 6553, then 65535, well inside int32_t.
  for (char16_t ch : digits) value = value * 10 + (ch - u'0');
  return {std::move(number), value, {}};
}

}  // namespace tavrin
