#pragma once
// Entering insert and change mode from read mode, and cancelling back to it.

#include "editor/editor_state.h"

namespace tavrin {

class UserPort;

/// mnuEditInsMode: an empty circuit with the left rail, to go in front of the
/// circuit holding CurrentRow. Refused with a message when the program is full.
Redraw EnterInsertMode(EditorState& state, const LadderProgram& program, UserPort& port);

/// mnuEditCngMode (and a double click on a line number): loads the circuit holding
/// CurrentRow, which becomes its first row; at the row after the last circuit the
/// buffer stays empty and the change becomes an append.
Redraw EnterChangeMode(EditorState& state, const LadderProgram& program);

/// mnuEditReadMode (F7): asks, and on OK drops the buffer and returns to read mode.
Redraw CancelEdit(EditorState& state, const LadderProgram& program, UserPort& port);

/// Texts shown by these commands.
inline constexpr char16_t kMsgRowLimitInsert[] =
    u"回路行数が規定の範囲に達したため、これ以上挿入できません。";
inline constexpr char16_t kMsgCancelEdit[] =
    u"挿入・変更を中止して、読出モードに戻ります。\r\n\r\n（ラダー図は変化しません。）";

}  // namespace tavrin
