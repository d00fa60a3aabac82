#pragma once
// Range cut, copy and paste of whole circuits through the clipboard file: cut and
// copy write the file, paste reads it back, so a paste always gives what the file holds.

#include <cstdint>
#include <string>

#include "editor/editor_state.h"

namespace tavrin {

class UserPort;

/// The answer of CheckSelRange: a valid range lo..hi of whole circuits, or the
/// message to show (empty when valid).
struct SelRange {
  int16_t Lo = 0;
  int16_t Hi = 0;
  std::u16string Message;

  bool Valid() const { return Message.empty(); }
};

/// Tests the selected range CurrentRow..SelectionEnd (either order); shows nothing.
SelRange CheckSelRange(const EditorState& state, const LadderProgram& program);

/// mnuEditCopy (Ctrl+C): copies the selected circuits into the clipboard file.
Redraw CopySelection(EditorState& state, const LadderProgram& program, UserPort& port);

/// mnuEditCut (Ctrl+X): after the question, writes the selected circuits to the
/// clipboard file and only then removes them. When the file cannot be written the
/// failure is reported and the program stays as it was.
Redraw CutSelection(EditorState& state, LadderProgram& program, UserPort& port);

/// mnuEditPaste (Ctrl+V): reads the clipboard file and, after the question, inserts
/// its rows in front of the circuit that starts at CurrentRow.
Redraw PasteClip(EditorState& state, LadderProgram& program, UserPort& port);

inline constexpr char16_t kMsgNothingSelected[] = u"範囲が選択されていません。";
inline constexpr char16_t kMsgSelectionPastEnd[] = u"回路が存在しない行を選択しています。";
inline constexpr char16_t kMsgNotOnBoundaries[] = u"回路の区切りで選択されていません。";
inline constexpr char16_t kAskCut[] = u"選択範囲をカットします。";
inline constexpr char16_t kMsgCannotPaste[] = u"ペーストできません。";
inline constexpr char16_t kMsgClipEmpty[] = u"バッファが空です。";
inline constexpr char16_t kMsgNotCircuitTop[] = u"回路先頭を指定していません。";
inline constexpr char16_t kMsgPasteTooLong[] = u"回路行数が規定の範囲を超えています。";
inline constexpr char16_t kAskPaste[] = u"この回路の直前に、ペーストします。";

}  // namespace tavrin
