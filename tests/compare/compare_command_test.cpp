// ﾌｧｲﾙと比較 without a window: the dialog it shows, what it reads, the rows and
// marks of the difference window, and the move a double click makes.

#include "compare/compare_command.h"

#include <gtest/gtest.h>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "editor/editor_state.h"
#include "model/program_file.h"
#include "support/ladder_drawing.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

using Row = std::vector<std::u16string>;

Row Line(std::u16string a, std::u16string coil) {
  return {std::move(a), u"-", u"-", u"-", u"-", u"-", std::move(coil)};
}

// A program saved to its file, then changed in memory: the contact and the coil of
// the first circuit, the contact of the third, and the program comment.
class CompareCommandTest : public ::testing::Test {
 protected:
  CompareCommandTest() {
    for (const Row& row : {Line(u"A M000", u"M010"), Line(u"A M001", u"M011"),
                           Line(u"A M002", u"M012"), Line(u"-", u"[END]")})
      DrawCircuit(program, {row});
    program.FilePath = dir.file("motor.lad");
    ScriptedUserPort quiet;
    EXPECT_TRUE(WriteProgramFile(program, quiet));
  }

  // The program as the user changed it after saving.
  void Change() {
    LadderProgram changed;
    for (const Row& row : {Line(u"A M020", u"M021"), Line(u"A M001", u"M011"),
                           Line(u"B M002", u"M012"), Line(u"-", u"[END]")})
      DrawCircuit(changed, {row});
    program.Cells = changed.Cells;
    program.RowCount = changed.RowCount;
    program.ProgramComment = u"ﾒﾓ\r\n";
    program.Modified = true;
  }

  TempDir dir;
  LadderProgram program;
  EditorState state;
  ScriptedUserPort port;
};

TEST_F(CompareCommandTest, TheProgramsOwnFileIsOfferedAndTheDifferencesListed) {
  Change();
  port.texts.push_back(program.FilePath);
  const std::optional<CompareView> view = CompareWithFile(state, program, port);
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].kind, ScriptedUserPort::Kind::OpenDialog);
  EXPECT_EQ(port.log[0].text, u"Tavrin [ 比較するﾌｧｲﾙを開く ]");
  EXPECT_EQ(port.log[0].detail, u"ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad)|*.lad|すべてのﾌｧｲﾙ(*.*)|*.*");
  EXPECT_EQ(port.log[0].initialName, program.FilePath);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->FilePath, program.FilePath);

  ASSERT_EQ(view->Rows.size(), 3u);
  EXPECT_EQ(view->Rows[0].Text, u"回路変更  ﾌｧｲﾙ 行 0 → ﾌﾟﾛｸﾞﾗﾑ 行 0  ｾﾙ 2");
  EXPECT_EQ(view->Rows[0].ProgramRows, (RowRange{0, 1}));
  EXPECT_EQ(view->Rows[0].Cells, (std::vector<MarkedCell>{{0, 0}, {0, 6}}));
  EXPECT_EQ(view->Rows[1].Text, u"回路変更  ﾌｧｲﾙ 行 2 → ﾌﾟﾛｸﾞﾗﾑ 行 2  ｾﾙ 1");
  EXPECT_EQ(view->Rows[1].ProgramRows, (RowRange{2, 1}));
  EXPECT_EQ(view->Rows[1].Cells, (std::vector<MarkedCell>{{2, 0}}));
  EXPECT_EQ(view->Rows[2].Text, u"ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ変更");
  EXPECT_EQ(view->Rows[2].ProgramRows.First, -1);
  EXPECT_TRUE(view->Rows[2].Cells.empty());
}

TEST_F(CompareCommandTest, InsertedAndDeletedCircuitsMarkTheirRows) {
  // The file's first circuit gone, an unlike one inserted after the rest.
  LadderProgram changed;
  for (const Row& row : {Line(u"A M001", u"M011"), Line(u"A M002", u"M012"), Line(u"-", u"[END]"),
                         Row{u"B M030", u"B M031", u"", u"", u"", u"", u"[SET] M032"}})
    DrawCircuit(changed, {row});
  program.Cells = changed.Cells;
  program.RowCount = changed.RowCount;
  program.ProgramComment = u"\r\n";  // as the read gives it: no difference
  port.texts.push_back(program.FilePath);
  const std::optional<CompareView> view = CompareWithFile(state, program, port);
  ASSERT_TRUE(view);
  ASSERT_EQ(view->Rows.size(), 2u);
  EXPECT_EQ(view->Rows[0].Text, u"回路削除  ﾌｧｲﾙ 行 0");
  EXPECT_EQ(view->Rows[0].ProgramRows, (RowRange{0, 0}));
  EXPECT_TRUE(view->Rows[0].Cells.empty());
  EXPECT_EQ(view->Rows[1].Text, u"回路挿入  ﾌﾟﾛｸﾞﾗﾑ 行 3");
  EXPECT_EQ(view->Rows[1].ProgramRows, (RowRange{3, 1}));
  // Every cell that holds something: the rail and two contacts, the link between
  // them, the coil; not the empty cells between.
  EXPECT_EQ(view->Rows[1].Cells, (std::vector<MarkedCell>{{3, 0}, {3, 1}, {3, 2}, {3, 6}}));

  // A double click shows the circuit; at a deleted one, what stands there now.
  state.CurrentRow = 2;
  state.TopRow = 2;
  EXPECT_EQ(GoToDifference(state, program, *view, 1), (Redraw{.Screen = true}));
  EXPECT_EQ(state.CurrentRow, 3);
  EXPECT_EQ(state.TopRow, 3);
  EXPECT_EQ(GoToDifference(state, program, *view, 0), (Redraw{.Screen = true}));
  EXPECT_EQ(state.CurrentRow, 0);
  EXPECT_EQ(state.TopRow, 0);
  // Nothing past the rows, for a row the program no longer holds, in the edit modes.
  EXPECT_EQ(GoToDifference(state, program, *view, 2), Redraw{});
  program.RowCount = 2;
  EXPECT_EQ(GoToDifference(state, program, *view, 1), Redraw{});
  program.RowCount = 4;
  state.EditMode = EditorMode::Change;
  EXPECT_EQ(GoToDifference(state, program, *view, 1), Redraw{});
  EXPECT_EQ(state.CurrentRow, 0);
}

TEST_F(CompareCommandTest, NothingToShow) {
  struct Case {
    const char* label;
    std::function<void()> prepare;
    std::vector<std::u16string> messages;
    size_t dialogs;
  };
  const std::u16string damaged = dir.file("damaged.lad");
  WriteBytes(damaged, "#TYPE=LAD0\r\n#SIZE=1\r\n");
  const std::u16string noSize = dir.file("nosize.lad");
  WriteBytes(noSize, "#TYPE=LAD0\r\n#SIZ\r\n");
  const Case cases[] = {
      {"cancelled", [] {}, {}, 1},
      {"equal: the program just saved",
       [&] { port.texts.push_back(program.FilePath); },
       {kMsgNoDifference},
       1},
      {"a damaged file", [&] { port.texts.push_back(damaged); }, {kMsgDamagedFile}, 1},
      {"a file without its size line", [&] { port.texts.push_back(noSize); }, {kMsgDamagedFile}, 1},
      {"a missing file", [&] { port.texts.push_back(dir.file("none.lad")); }, {kMsgDamagedFile}, 1},
      {"in change mode", [&] { state.EditMode = EditorMode::Change; }, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    port = ScriptedUserPort{};
    state.EditMode = EditorMode::Read;
    c.prepare();
    const LadderProgram before = program;
    EXPECT_FALSE(CompareWithFile(state, program, port));
    EXPECT_EQ(port.messages(), c.messages);
    EXPECT_EQ(port.log.size(), c.dialogs + c.messages.size());
    // The open program is untouched whatever the file holds.
    EXPECT_EQ(program.Cells, before.Cells);
    EXPECT_EQ(program.FilePath, before.FilePath);
    EXPECT_EQ(program.Modified, before.Modified);
  }
}

TEST_F(CompareCommandTest, AProgramNeverSavedOffersNoFile) {
  program.FilePath = kUntitledPath;
  CompareWithFile(state, program, port);
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].initialName, u"");
}

}  // namespace
}  // namespace tavrin::testing
