/*
 * Helpers shared by the prover tests. They build an instruction list from lines, parse test-file
 * text, run a prove job over a whole list, and print a property's verdict. Prove and VerdictOf
 * each parse the same text themselves, so a result's index matches the property at that index.
 */
#include "prove_support.h"

#include <gtest/gtest.h>

#include <atomic>

#include "base/text.h"

namespace tavrin::testing {

InstructionList ListOf(std::initializer_list<std::u16string> lines) {
  InstructionList list;
  for (const std::u16string& line : lines) list.Append(line);
  return list;
}

TestFile ReadTestFile(const std::u16string& text) {
  TestFile file;
  TestFileError error;
  // A parse failure marks the test failed but does not stop it, and the message carries the error
  // and the full text.
  EXPECT_TRUE(ParseTestFile(text, file, error)) << ToUtf8(TestFileErrorText(u"test", error)) << "\n"
                                                << ToUtf8(text);
  return file;
}

std::vector<PropertyResult> Prove(const InstructionList& list, const std::u16string& fileText,
                                  ProveOptions options) {
  ProveJob job(list, list.Count(), ReadTestFile(fileText), options);
  // The flag is never set, so the job is never cancelled.
  const std::atomic<bool> cancel{false};
  return job.Run(cancel);
}

std::u16string VerdictOf(const std::u16string& fileText, const PropertyResult& result, size_t index,
                         ProveOptions options) {
  const TestFile file = ReadTestFile(fileText);
  // at() throws std::out_of_range when index is past the file's properties.
  return VerdictText(file.Properties.at(index), result, options);
}

}  // namespace tavrin::testing
