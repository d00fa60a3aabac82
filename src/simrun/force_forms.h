#pragma once
// frmSetRes, frmTK and frmCK as data and rules: their texts, what each accepts and
// what it posts into the forcing mailbox. The dialogs never touch the simulated
// memory; the next tick applies what they post.

#include <string>

#include "simrun/force_rules.h"

namespace tavrin {

struct ForceMailbox;
struct ForceRequest;
class UserPort;

/// What a dialog shows: caption after the application title, the two explanation
/// lines, the labels of its fields (the value field only for frmTK and frmCK).
struct ForceDialogTexts {
  const char16_t* Caption;
  const char16_t* Explanation;
  const char16_t* AddressLabel;
  const char16_t* DataLabel;  // empty for frmSetRes
};

const ForceDialogTexts& ForceDialogTextsOf(ForceDialogKind kind);

/// The mailbox slot a dialog posts into.
ForceRequest& RequestOf(ForceMailbox& mailbox, ForceDialogKind kind);

/// Opening and closing a dialog (cmdClose, Esc, the close box) empty its request:
/// a request not yet applied is dropped.
void OpenForceDialog(ForceMailbox& mailbox, ForceDialogKind kind);
void CloseForceDialog(ForceMailbox& mailbox, ForceDialogKind kind);

/// cmdSet (|on| true) and cmdRes of frmSetRes: posts the M number of |address| with
/// the value (CheckRelayForce), or shows its message and posts nothing. True when
/// posted.
bool PostSetRes(ForceMailbox& mailbox, const std::u16string& address, bool on, UserPort& port);

/// cmdWrite of frmTK or frmCK: posts the timer or counter number of |address| with
/// the elapsed value |data| (CheckElapsedForce: one to five digits, no leading zero,
/// at most 65535; the empty text writes 0). Any other number or value is refused
/// with its message and nothing is posted. True when posted.
bool PostElapsed(ForceMailbox& mailbox, ForceDialogKind kind, const std::u16string& address,
                 const std::u16string& data, UserPort& port);

}  // namespace tavrin
