// The undo history on the largest program (512 rows): recording a one-row change,
// and the memory that 200 such steps hold (the counter step_bytes), beside the
// bytes of one copy of the program's rows (program_bytes).
#include <benchmark/benchmark.h>

#include "editor/undo_history.h"
#include "model/ladder_program.h"

namespace tavrin {
namespace {

LadderProgram FullProgram() {
  LadderProgram program;
  for (int r = 0; r <= MaxRowIndex; ++r) {
    LadderRow& row = program.Cells[r];
    for (int c = 0; c < 6; ++c) row[c] = {u'A', u'U', u'D', u'L', u'R', u"T001 100"};
    row[6] = {u'C', u'N', u'N', u'L', u'R', u"[SET] M012"};
  }
  program.RowCount = MaxRowIndex + 1;
  return program;
}

// Changes one row somewhere in the program, as a write-back in change mode does.
void ChangeOneRow(LadderProgram& program, int step) {
  LadderCell& cell = program.Cells[(step * 37) % (MaxRowIndex + 1)][step % 6];
  cell.IoText = cell.IoText == u"T001 100" ? u"T002 200" : u"T001 100";
}

void BM_UndoRecordOneRowChange(benchmark::State& state) {
  LadderProgram program = FullProgram();
  UndoHistory history;
  history.Reset(program);
  int step = 0;
  for (auto _ : state) {
    ChangeOneRow(program, ++step);
    benchmark::DoNotOptimize(history.Record(program));
  }
}
BENCHMARK(BM_UndoRecordOneRowChange)->Unit(benchmark::kMicrosecond);

void BM_UndoAndRedoOneStep(benchmark::State& state) {
  LadderProgram program = FullProgram();
  UndoHistory history;
  history.Reset(program);
  for (int i = 1; i <= kUndoDepth; ++i) {
    ChangeOneRow(program, i);
    history.Record(program);
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(history.Undo(program));
    benchmark::DoNotOptimize(history.Redo(program));
  }
  size_t programBytes = 0;
  for (int r = 0; r <= MaxRowIndex; ++r)
    for (const LadderCell& cell : program.Cells[r])
      programBytes += sizeof(LadderCell) + (cell.IoText.capacity() + 1) * sizeof(char16_t);
  state.counters["step_bytes"] = static_cast<double>(history.StepBytes());
  state.counters["program_bytes"] = static_cast<double>(programBytes);
}
BENCHMARK(BM_UndoAndRedoOneStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrin
