// The cross-reference table: an example program's whole table, how each kind of
// cell counts, the filter, and the move a double click makes.

#include "editor/cross_reference.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "editor/display.h"
#include "editor/mode_rules.h"
#include "model/program_file.h"
#include "support/editor_fixture.h"
#include "support/ladder_drawing.h"

namespace tavrin {

// Lets gtest print a device in failure messages: its I/O name, its quoted comment, the double-coil
// and read-only flags when set, and each place as row/column and use text.
void PrintTo(const XrefDevice& device, std::ostream* os) {
  *os << ToUtf8(device.Io) << " \"" << ToUtf8(device.Comment) << "\""
      << (device.DoubleCoil ? " double" : "") << (device.ReadOnly ? " read-only" : "");
  for (const XrefPlace& place : device.Places)
    *os << " " << place.Row << "/" << place.Column << ":" << ToUtf8(XrefUseText(place.Use));
}

namespace testing {
namespace {

using U = XrefUse;

TEST(CrossReferenceTest, TheAlarmPanelExampleWhole) {
  LadderProgram program;
  ScriptedUserPort port;
  ASSERT_TRUE(ReadProgramFile(
      program, FromUtf8(std::string(TAVRIN_SOURCE_DIR) + "/examples/alarm_panel.lad"), port));
  // Brace fields are Io, Comment, Places, DoubleCoil and ReadOnly. Devices come in name order and
  // places in row, then column order. M020 has a plain coil beside [SET], so it is a double coil.
  // Devices that appear only as contacts are read-only.
  const std::vector<XrefDevice> expected = {
      {u"C000",
       u"ｹｲﾎｳｶｲｽｳ",
       {{6, 6, U::CounterCoil}, {7, 6, U::CounterClear}, {9, 0, U::ContactA}},
       false,
       false},
      {u"M000", u"ﾄﾞｱ", {{1, 0, U::ContactA}}, false, true},
      {u"M001", u"ｶﾈﾂ", {{2, 0, U::ContactA}, {4, 0, U::ContactA}}, false, true},
      {u"M002", u"ｶｸﾆﾝ", {{3, 0, U::ContactA}, {5, 1, U::ContactB}}, false, true},
      {u"M003", u"ﾘｾｯﾄ", {{7, 0, U::ContactA}}, false, true},
      {u"M020", u"ｹｲﾎｳﾗﾝﾌﾟ", {{1, 6, U::Coil}, {2, 6, U::Set}, {3, 6, U::Reset}}, true, false},
      {u"M021", u"ﾌﾞｻﾞｰ", {{5, 6, U::Coil}, {6, 0, U::ContactA}}, false, false},
      {u"M022", u"ﾃﾝｹﾝﾗﾝﾌﾟ", {{9, 6, U::Coil}}, false, false},
      {u"S000", u"ｸﾛｯｸ", {{0, 6, U::Coil}}, false, false},
      {u"S010", u"", {{0, 0, U::ContactA}}, false, true},
      {u"S011", u"", {{9, 1, U::ContactA}}, false, true},
      {u"S01E", u"", {{8, 0, U::ContactA}}, false, true},
      {u"T000", u"ｶﾈﾂｼﾞｶﾝ", {{4, 6, U::TimerCoil}, {5, 0, U::ContactA}}, false, false},
  };
  EXPECT_EQ(BuildCrossReference(program), expected);
}

// One-row circuits: a contact in column 0, lines, and the coil text.
LadderProgram Circuits(const std::vector<std::pair<std::u16string, std::u16string>>& rows) {
  LadderProgram program;
  // Each pair becomes one row: the contact text in column 0, five line cells, then the coil text
  // in column 6.
  for (const auto& [contact, coil] : rows)
    DrawCircuit(program, {{contact, u"-", u"-", u"-", u"-", u"-", coil}});
  return program;
}

TEST(CrossReferenceTest, DoubleCoilsAndDevicesOnlyRead) {
  struct Case {
    const char* label;
    std::vector<std::pair<std::u16string, std::u16string>> rows;
    bool doubleCoil, readOnly;  // of M010
  };
  // A plain coil clashes with any other coil, [SET] or [RES] of the same device. [SET] with [RES],
  // or a repeated [SET], does not clash. A device with only contacts is read-only.
  const Case cases[] = {
      {"one coil", {{u"A M000", u"M010"}}, false, false},
      {"two coils", {{u"A M000", u"M010"}, {u"A M001", u"M010"}}, true, false},
      {"a coil and [SET]", {{u"A M000", u"M010"}, {u"A M001", u"[SET] M010"}}, true, false},
      {"a coil and [RES]", {{u"A M000", u"[RES] M010"}, {u"A M001", u"M010"}}, true, false},
      {"[SET] and [RES]", {{u"A M000", u"[SET] M010"}, {u"A M001", u"[RES] M010"}}, false, false},
      {"two [SET]", {{u"A M000", u"[SET] M010"}, {u"A M001", u"[SET] M010"}}, false, false},
      {"only contacts", {{u"A M010", u"M011"}, {u"B M010", u"M012"}}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<XrefDevice> devices = BuildCrossReference(Circuits(c.rows));
    const auto it = std::find_if(devices.begin(), devices.end(),
                                 [](const XrefDevice& d) { return d.Io == u"M010"; });
    ASSERT_NE(it, devices.end());
    EXPECT_EQ(it->DoubleCoil, c.doubleCoil);
    EXPECT_EQ(it->ReadOnly, c.readOnly);
    // The mark text follows the flags, with double coil taking precedence and empty text when
    // neither is set.
    EXPECT_EQ(XrefMarkText(*it),
              c.doubleCoil ? u"二重ｺｲﾙ" : (c.readOnly ? u"読出のみ" : std::u16string_view()));
  }
  // Two coils of one timer are double, and so are two counter coils even with a [CLR] between
  // them. By name order, back() is T001 and front() is C001.
  const auto timers = BuildCrossReference(Circuits({{u"A M0", u"T001 5"}, {u"A M1", u"T001 9"}}));
  EXPECT_TRUE(timers.back().DoubleCoil);
  const auto counters = BuildCrossReference(
      Circuits({{u"A M0", u"C001 5"}, {u"A M1", u"[CLR] C001"}, {u"A M2", u"C001 7"}}));
  EXPECT_TRUE(counters.front().DoubleCoil);
}

TEST(CrossReferenceTest, WhatACellNames) {
  // Given cells as a program file may hold them, then only devices are listed.
  LadderProgram program = Circuits(
      {{u"A m1", u"[MCS]"}, {u"A M001", u"[SET] "}, {u"B XYZ", u"[MCR]"}, {u"-", u"[END]"}});
  // Comments are stored padded with blanks; the table shows them with the trailing blanks removed.
  program.Comments[0] = {u"M001", u"ﾎﾞﾀﾝ       "};
  program.Comments[1] = {u"M001", u"ﾆﾊﾞﾝﾒ      "};  // the first entry answers
  program.CommentCount = 2;
  const std::vector<XrefDevice> expected = {
      {u"M001", u"ﾎﾞﾀﾝ", {{0, 0, U::ContactA}, {1, 0, U::ContactA}}, false, true},
      {u"XYZ", u"", {{2, 0, U::ContactB}}, false, true},
  };
  EXPECT_EQ(BuildCrossReference(program), expected);
  // An empty program gives an empty table.
  EXPECT_EQ(BuildCrossReference(LadderProgram{}), std::vector<XrefDevice>{});
}

TEST(CrossReferenceTest, TheFilterNarrowsTheList) {
  const std::vector<XrefDevice> devices = {
      {u"M000", u"ﾄﾞｱ", {{0, 0, U::ContactA}}, false, true},
      {u"M010", u"Lamp", {{0, 6, U::Coil}, {1, 6, U::Coil}}, true, false},
      {u"T001", u"ﾀｲﾏ", {{2, 6, U::TimerCoil}}, false, false},
  };
  // Matching ignores case and surrounding blanks, and treats full-width and katakana forms like
  // their plain or half-width forms. It also matches the mark texts, and an empty or blank filter
  // shows every device.
  const struct {
    std::u16string filter;
    std::vector<size_t> shown;
  } cases[] = {
      {u"", {0, 1, 2}},   {u"  ", {0, 1, 2}}, {u"m0", {0, 1}}, {u"Ｍ０１", {1}},
      {u"lamp", {1}},     {u"ﾄﾞｱ", {0}},      {u"ドア", {0}},  {u"二重", {1}},
      {u"読出のみ", {0}}, {u" t001 ", {2}},   {u"X", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FilterCrossReference(devices, c.filter), c.shown) << ToUtf8(c.filter);
  // Counts are taken over the shown devices only: shown {0, 1} out of 3 gives one double coil
  // (M010) and one read-only device (M000).
  EXPECT_EQ(XrefSummary(devices, {0, 1}), u"2 / 3 ﾃﾞﾊﾞｲｽ  二重ｺｲﾙ 1  読出のみ 1");
}

TEST(CrossReferenceTest, DevicesWithACommentAndNoUseOnRequest) {
  LadderProgram program = Circuits({{u"A M000", u"M010"}});
  const CommentEntry comments[] = {
      {u"S011", u"10ｽｷｬﾝﾊﾝﾃﾝ  "}, {u"M005", u"ﾖﾋﾞ         "},
      {u"M000", u"ﾎﾞﾀﾝ        "}, {u"M001", u"            "},  // blanks only: no comment
      {u"M005", u"ﾆﾊﾞﾝﾒ       "},                              // the first entry of a key answers
      {u"    ", u"ｷｰﾅｼ        "},                              // no key, no device
  };
  // Comments are appended after the program's current count.
  for (const CommentEntry& entry : comments) program.Comments[program.CommentCount++] = entry;

  const std::vector<XrefDevice> used = {
      {u"M000", u"ﾎﾞﾀﾝ", {{0, 0, U::ContactA}}, false, true},
      {u"M010", u"", {{0, 6, U::Coil}}, false, false},
  };
  EXPECT_EQ(BuildCrossReference(program), used);
  EXPECT_EQ(XrefSummary(used, {0, 1}), u"2 / 2 ﾃﾞﾊﾞｲｽ  二重ｺｲﾙ 0  読出のみ 1");

  // With the flag set, commented devices no circuit uses are added in name order, with no places
  // and the sixth field set. Blank comments and blank keys add nothing, and M005 keeps its first
  // comment.
  const std::vector<XrefDevice> all = BuildCrossReference(program, true);
  const std::vector<XrefDevice> expected = {
      used[0],
      {u"M005", u"ﾖﾋﾞ", {}, false, false, true},
      used[1],
      {u"S011", u"10ｽｷｬﾝﾊﾝﾃﾝ", {}, false, false, true},
  };
  EXPECT_EQ(all, expected);
  EXPECT_EQ(XrefMarkText(all[1]), u"未使用");
  // The unused mark can be filtered like the other marks; shown {0, 1, 2} counts one unused
  // device, M005.
  EXPECT_EQ(FilterCrossReference(all, u"未使用"), (std::vector<size_t>{1, 3}));
  EXPECT_EQ(XrefSummary(all, {0, 1, 2}), u"3 / 4 ﾃﾞﾊﾞｲｽ  二重ｺｲﾙ 0  読出のみ 1  未使用 1");
  // A program whose every comment is used lists what it listed before.
  program.CommentCount = 1;
  program.Comments[0] = {u"M010", u"ﾗﾝﾌﾟ        "};
  EXPECT_EQ(BuildCrossReference(program, true), BuildCrossReference(program));
}

TEST_F(EditorTest, ADoubleClickOnAPlaceMovesToItsCircuit) {
  AppendCircuits(program, std::vector<int>(10, 1));
  // Ten one-row circuits, then a three-row circuit at rows 10 to 12. A selection is set so the
  // move can be seen to clear it.
  AppendCircuitOfRows(program, 3);  // rows 10 to 12
  DispLadder(state, program);
  state.SelectionEnd = 3;

  // Row 11 lies inside the last circuit. CurrentRow becomes 11, but the screen starts at the
  // circuit's first row 10, so the second line-number box, row 11, is highlighted.
  EXPECT_EQ(GoToXrefRow(state, program, 11), Redraw{.Screen = true});
  EXPECT_EQ(state.CurrentRow, 11);
  EXPECT_EQ(state.TopRow, 10);  // the screen starts at the circuit
  EXPECT_EQ(state.SelectionEnd, -1);
  EXPECT_EQ(state.Screen.LineNumbers[1].Colour, BoxColour::Cyan);

  // A row the program no longer holds, or an edit mode: nothing moves.
  EXPECT_EQ(GoToXrefRow(state, program, 13), Redraw{});
  // In change mode the move is refused even for a row that exists, and CurrentRow stays at 11.
  CngEditMode(state, program, EditorMode::Change);
  EXPECT_EQ(GoToXrefRow(state, program, 2), Redraw{});
  EXPECT_EQ(state.CurrentRow, 11);
}

}  // namespace
}  // namespace testing
}  // namespace tavrin
