#pragma once
// The state of the ladder editor held by the main window beside the one
// LadderProgram: the mode, the rows in view, the selection, the circuit being
// edited, the clipboard, the remembered search texts and the last screen shown.

#include <cstdint>
#include <string>
#include <vector>

#include "base/signal.h"
#include "editor/grid_zoom.h"
#include "editor/mode_rules.h"
#include "editor/screen_image.h"
#include "editor/undo_history.h"
#include "model/edit_buffer.h"
#include "model/program_file.h"

namespace tavrin {

/// The three modes of the editor, with the values the mode variable holds.
enum class EditorMode : int16_t { Read = 0, Change = 1, Insert = 2 };

/// What a command asks the window to bring up to date once it returns: the grid
/// (from EditorState::Screen), the menus and caption (from EditorState::Menus),
/// a pop-up menu to open at the pointer, and the grid's size (EditorState::Zoom).
enum class PopupMenu { None, File, Edit, Sym, Sim };

struct Redraw {
  bool Screen = false;
  bool Menus = false;
  PopupMenu Popup = PopupMenu::None;
  bool Zoom = false;

  bool operator==(const Redraw&) const = default;
};

struct EditorState {
  EditorState();

  EditorMode EditMode = EditorMode::Read;
  int16_t TopRow = 0;         // program row in screen row 0 of read mode
  int16_t CurrentRow = 0;     // highlighted row; in the edit modes where the circuit goes
  int16_t SelectionEnd = -1;  // other end of the selected range, -1 for none
  bool Simulating = false;
  bool SimPaused = false;  // a running simulation waits for resume or single scans
  /// The earlier scan a paused run shows instead of its last one; -1 for the last.
  int64_t SimShownScan = -1;

  EditBuffer Buffer;  // the circuit being edited

  std::u16string LastIoSearch;    // NormalizeIo of the last I/O search answer
  std::u16string LastCoilSearch;  // NormalizeIo of the last coil search answer
  bool CommentsOn = true;         // mnuDispCmntOn checked
  GridZoom Zoom;                  // the grid's size; a new program keeps it

  ClipBuffer Clip;
  std::u16string ClipPath;  // the clipboard file; empty means ClipFilePath()

  ScreenImage Screen;   // what the grid shows now; the simulation reads it
  UndoHistory History;  // the program's changes, for undo and redo
  MenuUpdate Menus;     // the menu states and caption of the last mode switch

  /// The features' marks over the screen. After every display, and whenever a
  /// feature's marks change, each connected layer writes its own fields of Screen
  /// (so their order does not matter), and then ScreenShown is given.
  Signal<EditorState&> ScreenLayers;
  /// Given once Screen is whole: the window repaints at once, before a message box
  /// that follows a display in the same command is shown.
  Signal<> ScreenShown;
  /// Given after a mode switch or an undo step changed Menus.
  Signal<> MenusChanged;

  /// The state's connections to its program's notices; they end with the state.
  std::vector<Connection> ProgramNotices;
};

/// The clipboard file the editor uses.
std::u16string ClipPathOf(const EditorState& state);

/// True in change and insert mode.
inline bool InEditMode(const EditorState& state) { return state.EditMode != EditorMode::Read; }

/// Subscribes |state| to the ProgramReplaced notice of |program|: the view goes back
/// to row 0, read mode, no selection, no simulation, and the ladder is shown again.
/// The subscription ends with |state|; |program| must outlive it.
void SubscribeProgramReplaced(EditorState& state, LadderProgram& program);

/// The answer to ProgramReplaced itself.
void ResetView(EditorState& state, const LadderProgram& program);

}  // namespace tavrin
