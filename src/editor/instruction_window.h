#pragma once
// frmIL without its widgets: whether the instruction window is open and the lines
// its list shows, following the displays of the main window's grid.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrin {

struct EditorState;
struct LadderProgram;

constexpr char16_t kInstructionCaption[] = u" [ 命令語表示 ]";

struct InstructionWindow {
  bool Open = false;
  std::vector<std::u16string> Lines;  // lstIL
};

/// The list from the circuit that holds |currentRow|: its instruction lines, none
/// at the row after the last circuit, and the lines shown before when the circuit
/// does not translate. Neither the program nor the editor changes.
void ShowCircuitIL(InstructionWindow& window, const LadderProgram& program, int16_t currentRow);

/// mnuDispIL: a closed window opens with an empty list; then ShowCircuitIL. Gives
/// true when the window was closed before (the view centres it on its owner).
bool OpenInstructionWindow(InstructionWindow& window, const EditorState& state,
                           const LadderProgram& program);

/// Closing: the list goes with the window.
void CloseInstructionWindow(InstructionWindow& window);

/// After a display of the grid, while the window is open: the circuit at the
/// current row after DispLadder, the single editing line after DispEditBuf.
/// Gives whether the lines may have changed (the window is open).
bool RefreshInstructionWindow(InstructionWindow& window, const EditorState& state,
                              const LadderProgram& program);

}  // namespace tavrin
