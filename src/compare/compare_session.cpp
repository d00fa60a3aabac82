/*
 * Keeps one comparison's list and the cells last chosen from it, and lays those cells over the
 * ladder screen. Start, Close, Choose and the handler that Subscribe connects end with Tell
 * whenever they change state, and ShowOn ties Changed to ComposeScreen. The screen layer that
 * ShowOn connects works the marks out again for each screen that is composed.
 */
#include "compare/compare_session.h"

#include "base/text.h"
#include "editor/display.h"

namespace tavrin {

DifferenceScreen DifferenceScreenMarks(const EditorState& state,
                                       const std::vector<MarkedCell>& cells) {
  DifferenceScreen screen{};
  // Marks appear only in read mode with the ladder shown; otherwise every cell stays false.
  if (InEditMode(state) || state.Screen.Source != ScreenSource::Ladder) return screen;
  for (const MarkedCell& cell : cells) {
    // Program row to screen row: with TopRow 10, a cell at row 12 and column 3 sets index 2 *
    // kColumns + 3, and rows above TopRow or past kScreenRows are dropped.
    const int i = cell.Row - state.TopRow;
    if (i >= 0 && i < kScreenRows && cell.Column >= 0 && cell.Column < kColumns)
      screen[static_cast<size_t>(i * kColumns + cell.Column)] = true;
  }
  return screen;
}

std::u16string CompareHeading(const CompareView& view) {
  return u"ﾌｧｲﾙ: " + view.FilePath + u"  違い " +
         NumberText(static_cast<long long>(view.Rows.size())) + u" 件";
}

void CompareSession::Start(CompareView view) {
  view_ = std::move(view);
  outdated_ = false;
  marked_.clear();
  Tell();
}

void CompareSession::Close() {
  view_.reset();
  outdated_ = false;
  marked_.clear();
  Tell();
}

Redraw CompareSession::Choose(EditorState& state, const LadderProgram& program, size_t index) {
  // An empty Redraw comes back with no comparison, once it is outdated, or for an index past the
  // rows.
  if (!view_ || outdated_ || index >= view_->Rows.size()) return {};
  const Redraw redraw = GoToDifference(state, program, *view_, index);
  // If the main window did not move, the earlier marks stay and nothing is told.
  if (!redraw.Screen) return redraw;
  marked_ = view_->Rows[index].Cells;
  Tell();
  return redraw;
}

void CompareSession::ShowOn(EditorState& state) {
  screenLayer_ = state.ScreenLayers.connect(
      [this](EditorState& shown) { shown.Screen.Differences = ScreenMarks(shown); });
  // |state| is captured by reference, so it must outlive this connection.
  changed_ = Changed.connect([&state] { ComposeScreen(state); });
}

void CompareSession::Subscribe(LadderProgram& program) {
  auto outdate = [this] {
    // Skipped when already outdated with no marks, so repeated program changes tell only once.
    if (!view_ || (outdated_ && marked_.empty())) return;
    outdated_ = true;
    marked_.clear();
    Tell();
  };
  programChanged_ = program.ProgramChanged.connect(outdate);
  programReplaced_ = program.ProgramReplaced.connect(outdate);
}

void CompareSession::Tell() const { Changed.notify(); }

}  // namespace tavrin
