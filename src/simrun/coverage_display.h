#pragma once
// ｶﾊﾞﾚｯｼﾞ表示: the coverage of the last run that recorded it (a simulation in the
// window, or every case of a test file) as marks on the ladder. A circuit whose
// output never conducted is marked over its rows; a coil that was never on, a [SET]
// or [RES] that never fired and a timer or counter that never reached its preset
// are marked on their own cell. The marks belong to the program as it ran: any
// change of it, a new program or an opened file takes them away.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/signal.h"
#include "compiler/expand_program.h"
#include "editor/screen_image.h"

namespace tavrin {

struct EditorState;
struct LadderProgram;
struct SimMemory;
class UserPort;

/// Shown (information icon) when ｶﾊﾞﾚｯｼﾞ表示 is chosen before a run recorded coverage.
constexpr char16_t kMsgNoCoverage[] =
    u"ｶﾊﾞﾚｯｼﾞの記録がありません。\r\nｼﾐｭﾚｰｼｮﾝかﾃｽﾄ実行のあとで選んでください。";

/// A cell of the program: its row (from 0) and column (0 to 6).
struct CoverageCell {
  int16_t Row = 0;
  int16_t Column = 0;

  auto operator<=>(const CoverageCell&) const = default;
};

class CoverageDisplay {
 public:
  /// Keeps the coverage of a finished run of |program| in place of any kept before:
  /// |memory| ran its `SimProgram`, which was expanded from |program| with
  /// |rowToLine|. The test-file run gives its runner's record here after its cases.
  /// False, keeping nothing and taking the old marks away, when the run recorded no
  /// coverage.
  bool Take(const LadderProgram& program, const SimMemory& memory, const RowToLineTable& rowToLine);
  /// The program changed: the marks go, and the display is off.
  void Forget();

  /// The menu command: turns the marks on or off; with none kept it says so
  /// (information icon) and stays off.
  void Toggle(UserPort& port);

  bool Recorded() const { return recorded_; }
  /// Whether the ladder shows the marks (the menu item's check).
  bool Shown() const { return shown_; }

  /// The program rows of the circuits whose output never conducted, in order.
  std::vector<int16_t> MarkedRows() const;
  /// The cells of the outputs that never acted, in order of row and column.
  const std::vector<CoverageCell>& MarkedCells() const { return cells_; }
  /// The status text of the kept marks; empty when none are kept.
  std::u16string StatusText() const;

  /// The marks on the screen |state| shows: only while they are shown and the
  /// screen shows program rows in plain read mode (no run, no circuit being edited).
  CoverageScreen ScreenMarks(const EditorState& state) const;

  /// Forgets the marks at every ProgramChanged and ProgramReplaced of |program|,
  /// which must outlive the subscription; it ends with the display.
  void Subscribe(LadderProgram& program);

  /// Given after the marks or their display changed.
  Signal<> Changed;

 private:
  void Tell() const;

  bool recorded_ = false;
  bool shown_ = false;
  std::vector<bool> rows_;  // one per program row
  std::vector<CoverageCell> cells_;
  int circuits_ = 0;
  int circuitsOn_ = 0;
  int outputs_ = 0;
  int outputsActed_ = 0;
  Connection programChanged_;
  Connection programReplaced_;
};

}  // namespace tavrin
