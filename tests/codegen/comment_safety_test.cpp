// Comment lines of the generated files: a comment text can neither end its comment
// early nor break its line, and a line is written as it is where nothing can.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/kept_bytes.h"
#include "base/text.h"
#include "base/text_file.h"
#include "codegen/comment_guard.h"
#include "codegen/conversion_conditions.h"
#include "codegen/convert_program.h"
#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"
#include "compiler/instruction_list.h"
#include "model/ladder_program.h"
#include "support/ladder_drawing.h"

namespace tavrin {
namespace {

using Lines = std::vector<std::u16string>;

// The Z80 output of a list holding the one comment line "*" + |body|.
std::u16string Z80CommentLine(const std::u16string& c1, const std::u16string& c2,
                              const std::u16string& body) {
  InstructionList list(8);
  list.Append(u"*" + body);
  ConversionConditions conditions;
  conditions.Cmnt1 = c1;
  conditions.Cmnt2 = c2;
  ConversionOutput out;
  EXPECT_EQ(ConvertProgramIn(kMpuZ80, list, list.Count(), conditions, out), ConvertStatus::kOk);
  // The scan subroutine's label comes right before the list's lines.
  const auto label = std::find_if(out.Lines().begin(), out.Lines().end(),
                                  [](const auto& line) { return line.starts_with(u"L_EXEC"); });
  return label + 1 < out.Lines().end() ? *(label + 1) : u"(missing)";
}

// given a pair of comment markers and a picture or heading line, then the line is
// written exactly as C1 + text + C2, unless the end marker has two or more
// characters that a blank can break: then each occurrence inside the text is broken.
TEST(CommentMarkers, OnlyAMarkerThatCanEndTheCommentEarlyIsGuarded) {
  const std::u16string picture = u"    0+----| |-----+----( )     ";
  const struct {
    std::u16string c1, c2, body, expected;
  } cases[] = {
      {u";", u"なし", picture, u";" + picture},
      {u";", u"-", picture, u";" + picture + u"-"},
      {u"|", u"|", u"  |  |" + picture, u"|  |  |" + picture + u"|"},
      {u"(", u" ", u"  * Line 0 - 1  ", u"(  * Line 0 - 1   "},
      {u"{", u"}", u"a}b", u"{a}b}"},
      {u";", u"  ", u"a  b", u";a  b  "},
      {u"COMMENT", u"なし", u"a*/b", u"COMMENTa*/b"},
      {u"/*", u"*/", u"ﾓｰﾀ*/ｶｲｼ*/", u"/*ﾓｰﾀ* /ｶｲｼ* /*/"},
      {u"/*", u"*/", picture, u"/*" + picture + u"*/"},
      {u"(*", u"*)", u"a*)b**)", u"(*a* )b** )*)"},
      {u"<!--", u"-->", u"a-->b", u"<!--a- ->b-->"},
      {u"/*", u"*\x01/", u"a* /b", u"/*a*  /b* /"},  // the marker as it is written
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.c1 + u" " + c.c2 + u" " + c.body));
    EXPECT_EQ(Z80CommentLine(c.c1, c.c2, c.body), c.expected);
  }
  EXPECT_FALSE(EndMarkerNeedsGuard(u""));
  EXPECT_FALSE(EndMarkerNeedsGuard(u"-"));
  EXPECT_FALSE(EndMarkerNeedsGuard(u"x "));
  EXPECT_TRUE(EndMarkerNeedsGuard(u"*/"));
  EXPECT_TRUE(EndMarkerNeedsGuard(u"- -"));
}

// The program of the fault: I/O comments, read from a file, that hold a line feed
// before a Z80 instruction and before an instruction of the list, and other
// control characters. The ladder check does not look at comments; the pictures
// carry them.
LadderProgram ProgramWithControlCharacters() {
  LadderProgram program;
  testing::DrawCircuit(program, {{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M001"}});
  testing::DrawCircuit(program, {{u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}});
  program.Comments[0] = {u"M000", u"ab\n JP 0"};
  program.Comments[1] = {u"M001", u"\nSET Y000\t\x1B\x7F\x85"};
  program.CommentCount = 2;
  return program;
}

TEST(ControlCharacters, NeverReachAGeneratedFile) {
  const LadderProgram program = ProgramWithControlCharacters();
  InstructionList list(kProgramListCapacity);
  RowToLineTable rowToLine{};
  ASSERT_TRUE(ExpandProgram(program, true, {}, list, rowToLine).Ok());
  ASSERT_TRUE(CheckGrammar(list, list.Count(), {}).Ok());

  for (const char16_t* language : {kMpuZ80, kMpuC, kMpuIL}) {
    SCOPED_TRACE(ToUtf8(language));
    ConversionConditions conditions;
    conditions.Cmnt1 = u"/*\n";
    ConversionOutput out;
    ASSERT_EQ(ConvertProgramIn(language, list, list.Count(), conditions, out), ConvertStatus::kOk);
    bool commentsSeen = false;
    for (const std::u16string& line : out.Lines()) {
      EXPECT_TRUE(std::none_of(line.begin(), line.end(), IsControlChar)) << ToUtf8(line);
      const std::u16string trimmed = TrimBlanks(line);
      EXPECT_NE(trimmed, u"JP 0");
      EXPECT_FALSE(trimmed.starts_with(u"SET Y000")) << ToUtf8(line);
      // The comment line of the picture: each control character is one blank.
      commentsSeen = commentsSeen || (line.find(u"|ab  JP 0") != std::u16string::npos &&
                                      line.find(u"  SET Y000    ") != std::u16string::npos);
    }
    EXPECT_TRUE(commentsSeen);
  }
}

// Comments read from a file may keep bytes that stand for no character (an
// unassigned double-byte code, a byte that begins none). Every generator writes them
// as blanks, one a byte, so the file is written and the picture keeps its columns:
// the output is the one of the same comments with blanks typed in their place.
TEST(KeptBytes, ReachAGeneratedFileAsBlanks) {
  LadderProgram kept;
  testing::DrawCircuit(kept, {{u"A M000", u"-", u"-", u"-", u"-", u"-", u"M001"}});
  testing::DrawCircuit(kept, {{u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}});
  kept.Comments[0] = {u"M000", DecodeCp932("AB\x85\xE2"
                                           "CD\xA0"
                                           "EFGHI")};
  kept.Comments[1] = {u"M001", DecodeCp932("\xFC\xFC"
                                           "*/\x81")};
  kept.CommentCount = 2;
  LadderProgram blanked = kept;
  blanked.Comments[0].Text = u"AB  CD EFGHI";
  blanked.Comments[1].Text = u"  */ ";

  for (const char16_t* language : {kMpuZ80, kMpuC, kMpuIL}) {
    SCOPED_TRACE(ToUtf8(language));
    ConversionConditions conditions;
    conditions.Cmnt1 = u"/*";
    conditions.Cmnt2 = u"*/";
    std::vector<Lines> outputs;
    for (const LadderProgram* program : {&kept, &blanked}) {
      InstructionList list(kProgramListCapacity);
      RowToLineTable rowToLine{};
      ASSERT_TRUE(ExpandProgram(*program, true, {}, list, rowToLine).Ok());
      ConversionOutput out;
      ASSERT_EQ(ConvertProgramIn(language, list, list.Count(), conditions, out),
                ConvertStatus::kOk);
      outputs.push_back(out.Lines());
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    bool seen = false;
    for (const std::u16string& line : outputs[0]) {
      EXPECT_TRUE(std::none_of(line.begin(), line.end(), IsKept)) << ToUtf8(line);
      seen = seen || line.find(u"|AB  CD EFGHI") != std::u16string::npos;
    }
    EXPECT_TRUE(seen);
  }
}

}  // namespace
}  // namespace tavrin
