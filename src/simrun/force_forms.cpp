/*
 * Holds the texts of the three forcing dialogs and routes their commands. The set/reset and
 * elapsed commands each get a ForceCheck from the shared force rules. One helper then either posts
 * the check's number and value into the dialog's mailbox slot or shows the check's message.
 * Opening and closing a dialog both clear that slot.
 */
#include "simrun/force_forms.h"

#include "base/user_port.h"
#include "sim/force_request.h"

namespace tavrin {
namespace {

constexpr ForceDialogTexts kSetRes{
    u" [ Mｾｯﾄ・ﾘｾｯﾄ ]", u" データを変更します。\r\n（Ｍ０～Ｍ７ＦＦ）", u"Ｉ／Ｏ番号", u""};
constexpr ForceDialogTexts kTimer{
    u" [ ﾀｲﾏ経過値変更 ]", u" タイマ経過値を変更します。\r\n（Ｔ０～Ｔ７Ｆ，０～６５５３５）",
    u"タイマ番号", u"経過値"};
constexpr ForceDialogTexts kCounter{
    u" [ ｶｳﾝﾀ経過値変更 ]", u" カウンタ経過値を変更します。\r\n（Ｃ０～Ｃ７Ｆ，０～６５５３５）",
    u"カウンタ番号", u"経過値"};

// Posts an accepted value into the dialog's slot, or shows why it was refused.
bool Post(ForceMailbox& mailbox, ForceDialogKind kind, ForceCheck check, UserPort& port) {
  // A check is accepted exactly when its message is empty; a refused one carries no number, so
  // nothing reaches the mailbox.
  if (!check.Ok()) {
    port.inform(check.Message, Icon::None);
    return false;
  }
  // The check is taken by value, so its number can be moved into the request.
  RequestOf(mailbox, kind).Post(std::move(check.Number), check.Value);
  return true;
}

}  // namespace

// SetRes, and any value not listed, falls back to the relay texts.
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
  RequestOf(mailbox, kind).Clear();
}

void CloseForceDialog(ForceMailbox& mailbox, ForceDialogKind kind) {
  RequestOf(mailbox, kind).Clear();
}

bool PostSetRes(ForceMailbox& mailbox, const std::u16string& address, bool on, UserPort& port) {
  // A refused relay number shows kMsgForceIoFormat; an accepted one posts 1 for set and 0 for
  // reset.
  return Post(mailbox, ForceDialogKind::SetRes, CheckRelayForce(address, on), port);
}

bool PostElapsed(ForceMailbox& mailbox, ForceDialogKind kind, const std::u16string& address,
                 const std::u16string& data, UserPort& port) {
  // The kind picks both the area letter the number is checked against and the slot it is posted
  // into.
  return Post(mailbox, kind, CheckElapsedForce(kind, address, data), port);
}

}  // namespace tavrin
