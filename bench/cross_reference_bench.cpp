// Building the cross-reference of the largest program (512 rows, every cell of
// columns 0 to 5 a contact, every row a coil: 3584 uses of 2048 M relays and 128
// timers) with a full comment table of 2433 entries, and filtering it. The window
// rebuilds the table after every change, so it must take well under a frame (16 ms).
#include <benchmark/benchmark.h>

#include "base/text.h"
#include "editor/cross_reference.h"
#include "model/ladder_program.h"

namespace tavrin {
namespace {

std::u16string Hex3(int value) {
  const char16_t hex[] = u"0123456789ABCDEF";
  return {hex[(value >> 8) & 15], hex[(value >> 4) & 15], hex[value & 15]};
}

LadderProgram LargestProgram() {
  LadderProgram program;
  for (int r = 0; r <= MaxRowIndex; ++r) {
    LadderRow& row = program.Cells[r];
    for (int c = 0; c < 6; ++c)
      row[c] = {
          (r + c) % 3 ? u'A' : u'B',       c ? u'N' : u'U', c ? u'N' : u'D', c ? u'L' : u'N', u'R',
          u"M" + Hex3((r * 6 + c) % 0x800)};
    row[6] = {u'C', u'N', u'N',
              u'L', u'R', r % 4 ? u"M" + Hex3(r) : u"T" + Hex3(r % 0x80) + u" 100"};
  }
  program.RowCount = MaxRowIndex + 1;
  for (int i = 0; i < kCommentSlots; ++i)
    program.Comments[i] = {(i < 0x800 ? u"M" + Hex3(i) : u"S" + Hex3(i - 0x800)), u"ｺﾒﾝﾄ        "};
  program.CommentCount = kCommentSlots;
  return program;
}

void BM_BuildCrossReferenceLargest(benchmark::State& state) {
  const LadderProgram program = LargestProgram();
  for (auto _ : state) {
    std::vector<XrefDevice> devices = BuildCrossReference(program);
    benchmark::DoNotOptimize(devices.data());
  }
  state.counters["devices"] = static_cast<double>(BuildCrossReference(program).size());
}
BENCHMARK(BM_BuildCrossReferenceLargest)->Unit(benchmark::kMillisecond);

void BM_FilterCrossReferenceLargest(benchmark::State& state) {
  const std::vector<XrefDevice> devices = BuildCrossReference(LargestProgram());
  for (auto _ : state) {
    std::vector<size_t> shown = FilterCrossReference(devices, u"m7f");
    benchmark::DoNotOptimize(shown.data());
  }
}
BENCHMARK(BM_FilterCrossReferenceLargest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrin
