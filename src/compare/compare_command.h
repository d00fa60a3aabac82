#pragma once
// ﾌｧｲﾙと比較: the open program compared with a file, as the difference window
// shows it. The window lists Rows; a double click on a row shows its circuit in
// the main window (GoToDifference) and marks the row's cells there until the
// program changes or the window closes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compare/program_compare.h"
#include "editor/editor_state.h"

namespace tavrin {

class UserPort;

/// A cell of the open program: its row and column.
struct MarkedCell {
  int16_t Row = 0;
  int16_t Column = 0;

  bool operator==(const MarkedCell&) const = default;
};

/// One row of the difference window's list.
struct DifferenceRow {
  std::u16string Text;
  /// The circuit in the open program: its rows; a circuit only the file holds has
  /// no rows and stands where it would be. First is -1 for a row of no circuit
  /// (an I/O comment, the program comment).
  RowRange ProgramRows{-1, 0};
  /// The cells to mark: those that differ in a changed circuit, every cell that
  /// holds something in an inserted one; none for a moved or deleted circuit.
  std::vector<MarkedCell> Cells;
};

struct CompareView {
  std::u16string FilePath;  // the file the program was compared with
  ProgramDiff Diff;         // old: the file, new: the open program
  std::vector<DifferenceRow> Rows;
};

/// The view of |diff| of the file |filePath| (old) against |program| (new).
CompareView MakeCompareView(const std::u16string& filePath, ProgramDiff diff,
                            const LadderProgram& program);

/// The menu command: asks for the file in the open dialog, offering the program's
/// own file first (none for a program never saved), reads it and compares. Gives
/// the view to show; nothing when the dialog was cancelled, the file could not be
/// read (its message shown) or nothing differs (kMsgNoDifference shown). Nothing in
/// the edit modes.
std::optional<CompareView> CompareWithFile(const EditorState& state, const LadderProgram& program,
                                           UserPort& port);

/// A double click on row |index| of the view: in read mode, the circuit becomes the
/// current row and the screen starts at it (at the place of a deleted circuit, the
/// circuit that now stands there, or the row after the last). Nothing in the edit
/// modes, for a row of no circuit, or for rows the program no longer holds.
Redraw GoToDifference(EditorState& state, const LadderProgram& program, const CompareView& view,
                      size_t index);

/// "Tavrin [ 比較するﾌｧｲﾙを開く ]", the title of the open dialog.
std::u16string CompareDialogTitle();

inline constexpr char16_t kCompareCaption[] = u" [ ﾌｧｲﾙとの比較 ]";
inline constexpr char16_t kCompareDialogTitleSuffix[] = u" [ 比較するﾌｧｲﾙを開く ]";
inline constexpr char16_t kMsgNoDifference[] = u"ﾌﾟﾛｸﾞﾗﾑとﾌｧｲﾙに違いはありません。";

}  // namespace tavrin
