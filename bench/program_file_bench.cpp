// Reading and writing the largest program: 512 rows and 2433 comments.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "model/ladder_program.h"
#include "model/program_file.h"

namespace tavrin {
namespace {

std::u16string BenchPath() {
  return FromUtf8((std::filesystem::temp_directory_path() / "tavrin-bench.lad").string());
}

// Fills all MaxRowIndex + 1 rows: each column below kColumns gets an A cell naming M plus
// NumberText(100 + col), then column 6 of every row is set to the coil T001 100.
void FillLargestProgram(LadderProgram& program) {
  program.RowCount = MaxRowIndex + 1;
  for (int row = 0; row < program.RowCount; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      LadderCell& cell = program.Cells[row][col];
      cell = {u'A', u'U', u'D', col ? u'L' : u'N', u'R', u"M" + NumberText(100 + col)};
    }
    program.Cells[row][6] = {u'C', u'N', u'N', u'L', u'R', u"T001 100"};
  }
  program.CommentCount = kCommentSlots;
  // Comment names come from i % 900, so they repeat: i = 0 and i = 900 both name M plus
  // NumberText(100).
  for (int i = 0; i < kCommentSlots; ++i)
    program.Comments[i] = {u"M" + NumberText(100 + i % 900), u"ｺﾒﾝﾄ ABCDEFG"};
  program.ProgramComment = u"プログラムコメント\r\n";
  program.FilePath = BenchPath();
}

// Each iteration writes the whole filled program to the file at BenchPath(), which
// FillLargestProgram stored in FilePath.
void BM_WriteProgramFile(benchmark::State& state) {
  LadderProgram program;
  FillLargestProgram(program);
  ScriptedUserPort port;
  for (auto _ : state) benchmark::DoNotOptimize(WriteProgramFile(program, port));
}
BENCHMARK(BM_WriteProgramFile)->Unit(benchmark::kMillisecond);

// Writes the file once before timing so that every iteration reads that same file back into
// program.
void BM_ReadProgramFile(benchmark::State& state) {
  LadderProgram program;
  FillLargestProgram(program);
  ScriptedUserPort port;
  WriteProgramFile(program, port);
  for (auto _ : state) benchmark::DoNotOptimize(ReadProgramFile(program, BenchPath(), port));
}
BENCHMARK(BM_ReadProgramFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrin
