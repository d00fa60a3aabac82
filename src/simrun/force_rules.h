#pragma once
// What may be forced: the rules of the forcing dialogs for the I/O number and the
// elapsed value, with their messages. The dialogs and the command-line tool's
// --force both take a value through these rules, so both accept the same texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

/// frmSetRes (M relays), frmTK (timers) and frmCK (counters).
enum class ForceDialogKind { SetRes, Timer, Counter };

/// Shown (OK, no icon) for a number that is not of the dialog's area.
constexpr char16_t kMsgForceIoFormat[] = u"Ｉ／Ｏ番号の書式に誤りがあります。";
/// Shown (OK, no icon) for an elapsed value that is not 0 to 65535 in plain digits.
constexpr char16_t kMsgForceElapsedFormat[] = u"経過値の書式に誤りがあります。";

/// The area letter of the numbers a dialog takes: M, T or C.
char16_t ForceAreaOf(ForceDialogKind kind);

/// The dialog that takes |address| by its area letter (M, T or C, either case), or
/// none for any other text. Says nothing about the number's range.
std::optional<ForceDialogKind> ForceDialogFor(std::u16string_view address);

/// A forced value a dialog accepted, or the message it refused it with.
struct ForceCheck {
  std::u16string Number;   // the normalised I/O number; empty when refused
  int32_t Value = 0;       // 1 or 0 for a relay, the elapsed value for T and C
  std::u16string Message;  // empty when accepted

  bool Ok() const { return Message.empty(); }
};

/// frmSetRes: the M number (M000 to M7FF, as NormalizeIo writes it) of |address|
/// with 1 for |on|, 0 otherwise; any other number gets kMsgForceIoFormat.
ForceCheck CheckRelayForce(std::u16string_view address, bool on);

/// frmTK (Timer) and frmCK (Counter): the number of the dialog's area (T or C, 000
/// to 07F) and the elapsed value of |data|: one to five plain digits without a
/// leading zero (0 itself excepted), at most 65535; the empty text is 0. The number
/// is judged first (kMsgForceIoFormat), then the value (kMsgForceElapsedFormat).
/// A text that is not plain digits is refused rather than read as 0, so a typing
/// error never resets a timer or counter.
ForceCheck CheckElapsedForce(ForceDialogKind kind, std::u16string_view address,
                             std::u16string_view data);

}  // namespace tavrin
