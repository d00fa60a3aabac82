#pragma once
// The I/O number entry of the cursor cell (mnuSymIONo, and after placing a contact
// or a coil): asks for the number, and for a timer or counter coil the preset.

#include "editor/editor_state.h"

namespace tavrin {

class UserPort;

/// Asks for the I/O number of the cursor cell and stores it in normal form. An
/// empty (or cancelled) answer changes nothing; a wrong one is reported and
/// changes nothing. After a contact's number the cursor moves one column right.
Redraw EnterIoNumber(EditorState& state, const LadderProgram& program, UserPort& port);

inline constexpr char16_t kMsgNoIoNumberHere[] = u"これは、Ｉ／Ｏ番号の付かない命令です";
inline constexpr char16_t kMsgBadIoNumber[] = u"Ｉ／Ｏ番号に誤りがあります。";
inline constexpr char16_t kMsgBadPreset[] = u"設定値に誤りがあります。";

}  // namespace tavrin
