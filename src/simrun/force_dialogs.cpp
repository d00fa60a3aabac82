/*
 * Maps each forcing dialog kind to its texts and to one request slot of the forcing mailbox, and
 * posts what the dialogs accept. Opening and closing a dialog both clear its slot. The set/reset
 * and elapsed commands check the typed number against the dialog's area letter and, for timers and
 * counters, the elapsed digits. They then post the number and value into that slot, or inform the
 * user and post nothing.
 */
#include "simrun/force_dialogs.h"

#include "model/io_number.h"
#include "base/user_port.h"
#include "sim/force_request.h"

namespace tavrin {
namespace {

constexpr ForceDialogTexts kSetRes{
    u" [ Mｾｯﾄ・ﾘｾｯﾄ ]", u" データを変更します。\r\n（Ｍ０～Ｍ７ＦＦ）", u"Ｉ／Ｏ番号", u"", u'M'};
constexpr ForceDialogTexts kTimer{
    u" [ ﾀｲﾏ経過値変更 ]", u" タイマ経過値を変更します。\r\n（Ｔ０～Ｔ７Ｆ，０～６５５３５）",
    u"タイマ番号", u"経過値", u'T'};
constexpr ForceDialogTexts kCounter{
    u" [ ｶｳﾝﾀ経過値変更 ]", u" カウンタ経過値を変更します。\r\n（Ｃ０～Ｃ７Ｆ，０～６５５３５）",
    u"カウンタ番号", u"経過値", u'C'};

// The dialog's number, or empty (after the message) when it is not one of its area.
std::u16string AcceptedNumber(const std::u16string& address, char16_t area, UserPort& port) {
  std::u16string number = NormalizeIo(address);
  // The area letter is compared on the normalised text, so an empty, invalid or other-area number
  // all get the same format message.
  if (number.empty() || ValidateIo(number).empty() || number[0] != area) {
    port.inform(kMsgForceIoFormat, Icon::None);
    return {};
  }
  return number;
}

}  // namespace

// SetRes, and any value not listed, falls through to the relay texts.
const ForceDialogTexts& ForceDialogTextsOf(ForceDialogKind kind) {
  switch (kind) {
    case ForceDialogKind::Timer:
      return kTimer;
    case ForceDialogKind::Counter:
      return kCounter;
    case ForceDialogKind::SetRes:
      break;
  }
  return kSetRes;
}

// The kind alone picks the slot, so a timer value can never land in the counter slot.
ForceRequest& RequestOf(ForceMailbox& mailbox, ForceDialogKind kind) {
  switch (kind) {
    case ForceDialogKind::Timer:
      return mailbox.TimerReq;
    case ForceDialogKind::Counter:
      return mailbox.CounterReq;
    case ForceDialogKind::SetRes:
      break;
  }
  return mailbox.SetResReq;
}

void OpenForceDialog(ForceMailbox& mailbox, ForceDialogKind kind) {
  // Clearing on open drops a request left over from an earlier opening of the same dialog.
  RequestOf(mailbox, kind).Clear();
}

void CloseForceDialog(ForceMailbox& mailbox, ForceDialogKind kind) {
  RequestOf(mailbox, kind).Clear();
}

bool PostSetRes(ForceMailbox& mailbox, const std::u16string& address, bool on, UserPort& port) {
  std::u16string number = AcceptedNumber(address, u'M', port);
  if (number.empty()) return false;
  // Set posts 1 and reset posts 0.
  mailbox.SetResReq.Post(std::move(number), on ? 1 : 0);
  return true;
}

bool PostElapsed(ForceMailbox& mailbox, ForceDialogKind kind, const std::u16string& address,
                 const std::u16string& data, UserPort& port) {
  std::u16string number = AcceptedNumber(address, ForceDialogTextsOf(kind).Area, port);
  if (number.empty()) return false;
  // A text that is not plain digits is refused rather than read as 0, so a typo
  // never resets a timer or counter; the empty text still writes 0.
  const std::u16string digits = IsPresetText(data);
  if ((!data.empty() && digits.empty()) || !IsPresetValue(digits)) {
    port.inform(kMsgForceElapsedFormat, Icon::None);
    return false;
  }
  int value = 0;
  // Plain digits accumulate left to right: "120" gives 1, 12, then 120.
  for (char16_t ch : digits) value = value * 10 + (ch - u'0');
  // The number was checked against this kind's area, so it matches the slot it is posted into.
  RequestOf(mailbox, kind).Post(std::move(number), value);
  return true;
}

}  // namespace tavrin
