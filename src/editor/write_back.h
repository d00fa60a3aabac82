#pragma once
// The commands that change the program by whole circuits from the main window:
// writing the edited circuit back (after a successful translation, or forced from
// the system test menu), deleting one circuit and clearing all circuits.

#include "editor/editor_state.h"

namespace tavrin {

class UserPort;

/// mnuEditExit (F8): translates the buffer and, after the question, inserts it in
/// front of the circuit holding CurrentRow (insert mode) or puts it in place of
/// that circuit (change mode), then returns to read mode. Refusals (row limit,
/// failed translation shown with ShowCheckError, Cancel) keep the edit mode.
Redraw WriteBack(EditorState& state, LadderProgram& program, UserPort& port);

/// mnuTestExit: as WriteBack without the translation; the drawing goes in as it is
/// and TopRow stays. Refused with a message in read mode.
Redraw ForcedWriteBack(EditorState& state, LadderProgram& program, UserPort& port);

/// mnuEditDelete: shows the circuit holding CurrentRow in change mode, asks, and on
/// OK removes it; back in read mode in both cases.
Redraw DeleteCircuit(EditorState& state, LadderProgram& program, UserPort& port);

/// mnuEditClearAll: after the question every circuit goes; the comments stay.
Redraw ClearAllCircuits(EditorState& state, LadderProgram& program, UserPort& port);

inline constexpr char16_t kMsgRowLimitChange[] =
    u"回路行数が規定の範囲に達したため、これ以上変更できません。";
inline constexpr char16_t kAskWriteBack[] = u"現在表示の回路を書込後、読出モードに戻ります。";
inline constexpr char16_t kAskForcedWriteBack[] =
    u"現在表示の回路を強制的に書込後、読出モードに戻ります。";
inline constexpr char16_t kMsgNotInReadMode[] = u"読出モードでは実行できません。";
inline constexpr char16_t kMsgNoCircuit[] = u"回路が指定されていません。";
inline constexpr char16_t kAskDeleteCircuit[] = u"現在表示している回路を削除します。";
inline constexpr char16_t kAskClearAll[] = u"全回路をクリアします。";

}  // namespace tavrin
