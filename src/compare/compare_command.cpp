/*
 * Builds the data of the difference window. The chosen file is read into a separate LadderProgram
 * and compared, as old, with the open program as new. The i-th difference text is paired with the
 * i-th circuit change, so it gets that circuit's rows and the cells to mark; texts past the
 * circuit changes get no rows. GoToDifference then moves the editor to a row's circuit.
 */
#include "compare/compare_command.h"

#include <memory>

#include "base/app_info.h"
#include "base/scripted_user_port.h"
#include "commands/file_commands.h"
#include "compare/diff_text.h"
#include "editor/display.h"
#include "model/program_file.h"

namespace tavrin {
namespace {

std::vector<MarkedCell> CellsToMark(const CircuitDifference& circuit,
                                    const LadderProgram& program) {
  std::vector<MarkedCell> cells;
  // Cell rows are relative to the circuit, and cells in rows past the circuit's height in the open
  // program are skipped.
  if (circuit.Kind == CircuitChange::Changed) {
    for (const CellDifference& cell : circuit.Cells)
      if (cell.Row < circuit.New.Rows)
        cells.push_back({static_cast<int16_t>(circuit.New.First + cell.Row), cell.Column});
  } else if (circuit.Kind == CircuitChange::Inserted) {
    // An inserted circuit marks every cell that differs from an empty LadderCell; moved and
    // deleted circuits mark nothing.
    for (int16_t row = circuit.New.First; row <= circuit.New.Last(); ++row)
      for (int16_t col = 0; col < kColumns; ++col)
        if (program.Cells[static_cast<size_t>(row)][static_cast<size_t>(col)] != LadderCell{})
          cells.push_back({row, col});
  }
  return cells;
}

}  // namespace

std::u16string CompareDialogTitle() {
  return std::u16string(kAppTitle) + kCompareDialogTitleSuffix;
}

CompareView MakeCompareView(const std::u16string& filePath, ProgramDiff diff,
                            const LadderProgram& program) {
  CompareView view{filePath, std::move(diff), {}};
  const std::vector<std::u16string> texts =
      DifferenceLines(view.Diff, {.Old = u"ﾌｧｲﾙ", .New = u"ﾌﾟﾛｸﾞﾗﾑ"});
  const std::vector<const CircuitDifference*> circuits = view.Diff.CircuitChanges();
  for (size_t i = 0; i < texts.size(); ++i) {
    // First stays -1 for texts with no circuit change.
    DifferenceRow row{texts[i], {-1, 0}, {}};
    if (i < circuits.size()) {
      row.ProgramRows = circuits[i]->New;
      row.Cells = CellsToMark(*circuits[i], program);
    }
    view.Rows.push_back(std::move(row));
  }
  return view;
}

std::optional<CompareView> CompareWithFile(const EditorState& state, const LadderProgram& program,
                                           UserPort& port) {
  if (InEditMode(state)) return std::nullopt;
  // A program never saved offers no file.
  const std::u16string offered = program.FilePath == kUntitledPath ? u"" : program.FilePath;
  const std::u16string path =
      port.chooseOpenPathFrom(CompareDialogTitle(), kProgramFileFilter, offered);
  if (path.empty()) return std::nullopt;

  // Read apart from the open program, whose content and state stay as they are;
  // the reader's messages are the user's.
  auto file = std::make_unique<LadderProgram>();
  // A scripted port collects the reader's messages rather than showing them. They are then shown
  // as warnings, or the damaged-file warning is shown when the failure left no message.
  ScriptedUserPort reader;
  if (!ReadProgramFile(*file, path, reader)) {
    const std::vector<std::u16string> messages = reader.messages();
    if (messages.empty()) port.inform(kMsgDamagedFile, Icon::Warning);
    for (const std::u16string& message : messages) port.inform(message, Icon::Warning);
    return std::nullopt;
  }
  ProgramDiff diff = CompareProgramStructure(*file, program);
  if (diff.Equal()) {
    port.inform(kMsgNoDifference, Icon::Information);
    return std::nullopt;
  }
  return MakeCompareView(path, std::move(diff), program);
}

Redraw GoToDifference(EditorState& state, const LadderProgram& program, const CompareView& view,
                      size_t index) {
  if (InEditMode(state) || index >= view.Rows.size()) return {};
  const RowRange& rows = view.Rows[index].ProgramRows;
  // First may equal RowCount: a deleted circuit at the end stands after the last row.
  if (rows.First < 0 || rows.First > program.RowCount) return {};
  state.CurrentRow = rows.First;
  // The screen starts at the top of the circuit holding the row, and any selection is cleared.
  state.TopRow = GetCircTop(program, rows.First);
  state.SelectionEnd = -1;
  DispLadder(state, program);
  return {.Screen = true};
}

}  // namespace tavrin
