/*
 * Helpers shared by the code generation tests. They provide a fixed mnemonic list, build an
 * InstructionList from text lines, and compare generated lines with golden files under
 * TAVRIN_SOURCE_DIR. ExpectGolden either rewrites the golden file or compares it line by line,
 * depending on an environment variable. ExpandExample runs the steps a conversion runs first (read
 * the file, expand, check grammar) and stops at the first step that fails. It reports each failure
 * as a non-fatal test failure and returns false.
 */
#include "codegen_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tavrin {

std::vector<std::u16string> AllMnemonicLines() {
  // The list mixes empty lines and star-headed comment lines with instructions. It includes both
  // stack joins, timer and counter outputs with their values, SET/RES on one device, and an
  // MCS…MCR block, and it ends with END.
  return {
      u"",
      u"**** Line 0 - 1 ***",
      u"LD M000",
      u"ORNOT T07F",
      u"LDNOT S01E",
      u"OR C003",
      u"ANDSTACK",
      u"AND M7FF",
      u"ANDNOT C07F",
      u"LD M001",
      u"OR M002",
      u"ORSTACK",
      u"OUT M010",
      u"",
      u"**** Line 2 ***",
      u"LD S01F",
      u"OUTT T000 100",
      u"LD M003",
      u"OUTC C001 65535",
      u"LD M004",
      u"CLRC C001",
      u"LD M005",
      u"SET M020",
      u"LD M006",
      u"RES M020",
      u"LD M007",
      u"MCS",
      u"LD T000",
      u"OUT S020",
      u"MCR",
      u"END",
  };
}

InstructionList ListOf(const std::vector<std::u16string>& lines) {
  InstructionList list;
  // A line that Append refuses marks the test failed but does not stop the loop, so the list is
  // still returned.
  for (const auto& line : lines) EXPECT_TRUE(list.Append(line));
  return list;
}

void ExpectGolden(const std::vector<std::u16string>& lines, const std::string& name) {
  const std::string path = std::string(TAVRIN_SOURCE_DIR) + "/tests/codegen/golden/" + name;
  std::string actual;
  for (const auto& line : lines) actual += ToUtf8(line) + "\n";
  // Only the exact value "1" rewrites the file. Any other value, or none, compares.
  const char* update = std::getenv("TAVRIN_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    // A rewrite returns without comparing, so that run cannot fail on content.
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  // The assertion returns from this void function, so a missing file fails the test before any
  // comparison.
  ASSERT_TRUE(in) << "missing golden file " << path;
  std::stringstream expected;
  expected << in.rdbuf();
  // Line by line, so that a difference names its line.
  std::istringstream a(actual), e(expected.str());
  std::string aLine, eLine;
  int number = 1;
  while (true) {
    // Both streams advance on every pass, so number names the same line in each. When one stream
    // ends first, the line count check fires before the text check.
    const bool moreA = static_cast<bool>(std::getline(a, aLine));
    const bool moreE = static_cast<bool>(std::getline(e, eLine));
    if (!moreA && !moreE) break;
    ASSERT_EQ(moreA, moreE) << name << ": line counts differ at line " << number;
    ASSERT_EQ(aLine, eLine) << name << ": line " << number;
    ++number;
  }
}

}  // namespace tavrin

#include "base/scripted_user_port.h"
#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"
#include "model/program_file.h"

namespace tavrin {

bool ExpandExample(const std::string& fileName, bool optLad, InstructionList& list) {
  LadderProgram program;
  ScriptedUserPort port;
  const std::u16string path = FromUtf8(std::string(TAVRIN_SOURCE_DIR) + "/examples/" + fileName);
  // A read failure ends the function before expansion.
  if (!ReadProgramFile(program, path, port)) {
    ADD_FAILURE() << fileName << " does not read";
    return false;
  }
  RowToLineTable rowToLine{};
  const ExpandResult expanded = ExpandProgram(program, optLad, {}, list, rowToLine);
  if (!expanded.Ok()) {
    ADD_FAILURE() << fileName << ": expansion fails with " << expanded.ErrorCode << " at row "
                  << expanded.ErrorRow;
    return false;
  }
  // The grammar check covers every line the expansion wrote, up to list.Count().
  const GrammarResult grammar = CheckGrammar(list, list.Count(), {});
  if (!grammar.Ok()) {
    ADD_FAILURE() << fileName << ": grammar check fails with " << grammar.ErrorCode << " at line "
                  << grammar.ErrorLine;
    return false;
  }
  return true;
}

std::vector<std::string> ExampleFileNames() {
  return {"motor_start_stop.lad", "traffic_light.lad", "counting_station.lad",
          "master_control.lad"};
}

}  // namespace tavrin
