// Reading a test file of 10 MiB: many short cases, each with an input and an
// expectation, after a block of named properties. Reading must take time linear in
// the file's length, however many names it holds (items are bytes).

#include <benchmark/benchmark.h>

#include <string>

#include "base/text.h"
#include "cases/test_file.h"

namespace tavrin {
namespace {

constexpr size_t kFileBytes = size_t{10} << 20;
constexpr int kProperties = 20000;

std::u16string TenMebibyteFile() {
  std::string text = "scans 10\n";
  for (int p = 0; p < kProperties; ++p)
    text += "property 性質 " + std::to_string(p) + ": never M010 and M011\n";
  for (int c = 0; text.size() < kFileBytes; ++c) {
    text += "case 始動 " + std::to_string(c) + "\n";
    text += "  at 1 set M000 = 1\n";
    text += "  expect M010 from 2 to 10\n";
  }
  return FromUtf8(text);
}

void ReadTenMebibyteTestFile(benchmark::State& state) {
  const std::u16string text = TenMebibyteFile();
  for (auto _ : state) {
    TestFile file;
    TestFileError error;
    if (!ParseTestFile(text, file, error)) state.SkipWithError("the file is refused");
    benchmark::DoNotOptimize(file.Cases.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ToUtf8(text).size()));
}
BENCHMARK(ReadTenMebibyteTestFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrin
