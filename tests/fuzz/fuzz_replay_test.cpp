// Every input kept under fuzz/corpus/<entry> and fuzz/crashes/<entry> run through
// the fuzzers' entry points. An input that crashes, trips a sanitizer in the
// sanitizer build, or breaks one of the entries' promises fails the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_entries.h"

namespace tavrin::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsUnder(const fs::path& folder) {
  std::vector<fs::path> inputs;
  if (!fs::is_directory(folder)) return inputs;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
      inputs.push_back(entry.path());
  return inputs;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(FuzzReplay, CorpusAndCrashInputsRunCleanly) {
  const Entry entry = EntryNamed(GetParam());
  ASSERT_NE(entry, nullptr);
  const fs::path root(TAVRIN_FUZZ_DIR);
  const std::vector<fs::path> corpus = InputsUnder(root / "corpus" / GetParam());
  EXPECT_FALSE(corpus.empty()) << "every fuzzer keeps a seed corpus";
  std::vector<fs::path> inputs = corpus;
  for (const fs::path& crash : InputsUnder(root / "crashes" / GetParam())) inputs.push_back(crash);
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    const std::string bytes = Bytes(input);
    entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, FuzzReplay,
                         ::testing::Values("program", "clip", "conditions", "csv", "help", "xref",
                                           "vcd", "ltest", "expr", "reports"));

// A kept input sits in a folder named after an entry, or it would never run.
TEST(FuzzReplayFolders, EveryFolderNamesAnEntry) {
  const fs::path root(TAVRIN_FUZZ_DIR);
  for (const char* kind : {"corpus", "crashes"})
    for (const auto& folder : fs::directory_iterator(root / kind))
      EXPECT_NE(EntryNamed(folder.path().filename().string()), nullptr) << folder.path();
}

}  // namespace
}  // namespace tavrin::fuzz
