#pragma once
// The nineteen commands of the symbol menu mnuSym: they draw in the main window's
// EditBuffer around the cursor cell. A command whose condition fails does nothing.

#include <optional>
#include <string_view>

#include "editor/editor_state.h"

namespace tavrin {

class UserPort;

enum class SymbolCommand {
  A,              // mnuSymA
  OrA,            // mnuSymOrA
  B,              // mnuSymB
  OrB,            // mnuSymOrB
  Line,           // mnuSymLine
  ShortLine,      // mnuSymShortLine
  LeftDown,       // mnuSymLeftDown
  RightUp,        // mnuSymRightUp
  Coil,           // mnuSymCoil
  IoNo,           // mnuSymIONo
  CntClear,       // mnuSymCntClear
  Set,            // mnuSymSet
  Reset,          // mnuSymReset
  MCS,            // mnuSymMCS
  MCR,            // mnuSymMCR
  End,            // mnuSymEnd
  ClearCell,      // mnuSymClearCell
  ClearLeftDown,  // mnuSymClearLeftDown
  ClearScr,       // mnuSymClearScr
};

/// The command of a symbol-menu control name (u"mnuSymA"), if it is one.
std::optional<SymbolCommand> SymbolCommandOf(std::u16string_view controlName);

/// Runs |command| on the cursor cell, in the edit modes only; contacts and the
/// coils that carry a number then ask for it (EnterIoNumber).
Redraw RunSymbolCommand(EditorState& state, const LadderProgram& program, UserPort& port,
                        SymbolCommand command);

}  // namespace tavrin
