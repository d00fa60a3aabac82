// The help page of a topic whose one paragraph is 4 MB of brackets, beside the pages
// of the shipped help. The help window renders a page each time one is shown and the
// search renders every topic as plain text: a help file that is large or odd must not
// stop the window, so even the worst line renders in well under a second.
#include <benchmark/benchmark.h>

#include "base/text.h"
#include "help/help_document.h"
#include "help/help_file.h"
#include "help/help_index.h"
#include "help/help_render.h"

namespace tavrin {
namespace {

constexpr size_t kWorstSize = 4 * 1024 * 1024;  // characters of the one paragraph

std::u16string Repeated(std::u16string_view piece, size_t size) {
  std::u16string text;
  text.reserve(size + piece.size());
  while (text.size() < size) text += piece;
  return text;
}

// A help file of the contents topic and one topic whose body is |paragraph|.
HelpDocument DocumentWith(const std::u16string& paragraph) {
  HelpDocument document;
  HelpParseError error;
  const std::u16string text =
      u"%tavrin-help 1\n# 目次 {#contents}\n@toc\n# 大きい段落 {#large}\n" + paragraph + u"\n";
  if (!ParseHelpDocument(text, document, error)) std::abort();
  return document;
}

void RenderLarge(benchmark::State& state, const std::u16string& paragraph) {
  const HelpDocument document = DocumentWith(paragraph);
  for (auto _ : state) {
    std::u16string page = RenderHelpPage(document, 1);
    benchmark::DoNotOptimize(page);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * paragraph.size() * 2));
}

// Every "[" open, then one link at the end: the worst case of a scan that looks
// ahead from each "[" for its "](".
void BM_HelpPage4MBOfOpenBrackets(benchmark::State& state) {
  RenderLarge(state, std::u16string(kWorstSize, u'[') + u"[リンク](#contents)");
}
BENCHMARK(BM_HelpPage4MBOfOpenBrackets)->Unit(benchmark::kMillisecond);

// "[a](#" again and again without a ")": each would-be target looks for its end.
void BM_HelpPage4MBOfUnendedTargets(benchmark::State& state) {
  RenderLarge(state, Repeated(u"[a](#", kWorstSize));
}
BENCHMARK(BM_HelpPage4MBOfUnendedTargets)->Unit(benchmark::kMillisecond);

// Instruction names in brackets with a link now and then, as the help writes them.
void BM_HelpPage4MBOfNamesAndLinks(benchmark::State& state) {
  RenderLarge(state, Repeated(u"[CLR] [SET] の[I/O番号](#contents)、", kWorstSize));
}
BENCHMARK(BM_HelpPage4MBOfNamesAndLinks)->Unit(benchmark::kMillisecond);

// The full-text search renders every topic as plain text.
void BM_HelpPlainText4MBOfOpenBrackets(benchmark::State& state) {
  const HelpDocument document =
      DocumentWith(std::u16string(kWorstSize, u'[') + u"[リンク](#contents)");
  for (auto _ : state) {
    std::u16string text = HelpPlainText(document.Topics[1]);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_HelpPlainText4MBOfOpenBrackets)->Unit(benchmark::kMillisecond);

const HelpDocument& ShippedHelp() {
  static const HelpLoadResult loaded =
      LoadHelpFile({FromUtf8(TAVRIN_SOURCE_DIR "/help/tavrin.hlp")});
  if (loaded.Status != HelpLoadStatus::Ok) std::abort();
  return loaded.Document;
}

// A normal page: the overview of the shipped help.
void BM_HelpPageOverview(benchmark::State& state) {
  const HelpDocument& document = ShippedHelp();
  const int overview = document.Find(u"overview");
  for (auto _ : state) {
    std::u16string page = RenderHelpPage(document, overview);
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_HelpPageOverview)->Unit(benchmark::kMicrosecond);

// Every page of the shipped help, one after another.
void BM_HelpPagesOfTheShippedHelp(benchmark::State& state) {
  const HelpDocument& document = ShippedHelp();
  for (auto _ : state) {
    for (size_t i = 0; i < document.Topics.size(); ++i) {
      std::u16string page = RenderHelpPage(document, static_cast<int>(i));
      benchmark::DoNotOptimize(page);
    }
  }
}
BENCHMARK(BM_HelpPagesOfTheShippedHelp)->Unit(benchmark::kMillisecond);

// What the help window does with a 4 MB file when it opens: read the text into
// topics, build the keyword index, show a page.
void BM_HelpOpen4MBFile(benchmark::State& state) {
  const std::u16string text = u"%tavrin-help 1\n# 目次 {#contents}\n@toc\n# 大きい段落 {#large}\n" +
                              std::u16string(kWorstSize, u'[') + u"\n";
  for (auto _ : state) {
    HelpDocument document;
    HelpParseError error;
    if (!ParseHelpDocument(text, document, error)) std::abort();
    std::vector<HelpIndexEntry> index = BuildHelpIndex(document);
    std::u16string page = RenderHelpPage(document, 1);
    benchmark::DoNotOptimize(index);
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_HelpOpen4MBFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrin
