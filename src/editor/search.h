#pragma once
// The I/O search and the coil search of the display menu: from the row after the
// current one to the end, then round from row 0 to the current row.

#include "editor/editor_state.h"

namespace tavrin {

class UserPort;

/// mnuDispIONo: asks for an I/O number (offering the last one) and moves to the
/// next row with a cell that uses it; the screen starts at that row's circuit.
Redraw SearchIoNumber(EditorState& state, const LadderProgram& program, UserPort& port);

/// mnuDispCoil: as SearchIoNumber, looking only at the coils of column 6.
Redraw SearchCoil(EditorState& state, const LadderProgram& program, UserPort& port);

inline constexpr char16_t kAskIoNumber[] = u"Ｉ／Ｏ番号を入力してください。";
inline constexpr char16_t kAskCoilNumber[] = u"コイル番号を入力してください。";
inline constexpr char16_t kMsgIoNotFound[] = u"指定されたＩ／Ｏは見つかりません。";
inline constexpr char16_t kMsgCoilNotFound[] = u"指定されたコイルは見つかりません。";

}  // namespace tavrin
