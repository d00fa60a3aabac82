#pragma once
// Moving through the program in read mode (also while a simulation runs): circuit
// by circuit, to the top or the end, to a line number, the current row to the top
// of the screen, and switching the comment boxes. Every move clears the selection.

#include <string_view>

#include "editor/editor_state.h"

namespace tavrin {

class UserPort;

/// mnuDispPrev: the first row of the circuit before the current one (row 0 stays).
Redraw GoPrevCircuit(EditorState& state, const LadderProgram& program);
/// mnuDispNext: the first row of the circuit after the current one.
Redraw GoNextCircuit(EditorState& state, const LadderProgram& program);
/// mnuDispTop: row 0.
Redraw GoTopCircuit(EditorState& state, const LadderProgram& program);
/// mnuDispLast: the row after the last circuit.
Redraw GoAfterLastCircuit(EditorState& state, const LadderProgram& program);
/// mnuDispLineNo: asks for a row number; a refused answer is reported, nothing moves.
Redraw GoToLine(EditorState& state, const LadderProgram& program, UserPort& port);
/// mnuDispCursor: the current row becomes the first row shown.
Redraw MoveToCursor(EditorState& state, const LadderProgram& program);

/// The row a check or a conversion found at fault becomes the current row and the
/// first row shown; the selection ends. A negative row marks nothing.
Redraw MarkErrorRow(EditorState& state, const LadderProgram& program, int16_t row);

/// mnuDispCmntOn / mnuDispCmntOff: the comment boxes on or off. The window sets the
/// two check marks from CommentsOn (Redraw::Menus).
Redraw SetCommentDisplay(EditorState& state, const LadderProgram& program, bool on);

/// The row a go-to-line answer names, or -1 when the answer is refused: fewer than
/// six characters, its leading number (blanks ignored, rounded) within
/// 0..rowCount, and 0 only when the trimmed answer is "0".
int16_t AcceptLineNumber(std::u16string_view answer, int16_t rowCount);

inline constexpr char16_t kAskLineNumber[] = u"行番号を入力してください。";
inline constexpr char16_t kMsgNoSuchLine[] = u"指定された行番号はありません。";

}  // namespace tavrin
