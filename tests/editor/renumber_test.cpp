// Renumbering devices: what a plan refuses and why, every kind of cell and the
// comments moved along, the round trip, merges onto numbers in use, and the menu
// command's questions with its one undo step.

#include "editor/renumber.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "editor/mode_commands.h"
#include "editor/mode_rules.h"
#include "editor/undo_commands.h"
#include "model/program_file.h"
#include "support/editor_fixture.h"

namespace tavrin::testing {
namespace {

using Row = std::vector<std::u16string>;

// Every kind of cell that names a device, on M100-M103, T001 and C002, with the
// instructions that name none; comments on M100, M102 and M105 (used nowhere).
LadderProgram Sample() {
  // The comment texts keep their trailing spaces, and later tests expect them back exactly, spaces
  // included.
  LadderProgram program;
  DrawCircuit(program, {{u"A M100", u"B M101", u"-", u"-", u"-", u"-", u"M102"}});
  DrawCircuit(program, {{u"A M102", u"-", u"-", u"-", u"-", u"-", u"T001 100"}});
  DrawCircuit(program, {{u"A T001", u"-", u"-", u"-", u"-", u"-", u"C002 5"}});
  DrawCircuit(program, {{u"A M103", u"-", u"-", u"-", u"-", u"-", u"[CLR] C002"}});
  DrawCircuit(program, {{u"A C002", u"-", u"-", u"-", u"-", u"-", u"[SET] M103"}});
  DrawCircuit(program, {{u"B M100", u"-", u"-", u"-", u"-", u"-", u"[RES] M103"}});
  DrawCircuit(program, {{u"A M101", u"-", u"-", u"-", u"-", u"-", u"[MCS]"}});
  DrawCircuit(program, {{u"-", u"-", u"-", u"-", u"-", u"-", u"[MCR]"}});
  DrawCircuit(program, {{u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}});
  // The comment table is not in device order (M100, M105, M102), which lets the tests check that
  // entries stay in their own slots.
  program.Comments[0] = {u"M100", u"ｽﾀｰﾄ        "};
  program.Comments[1] = {u"M105", u"ﾖﾋﾞ         "};
  program.Comments[2] = {u"M102", u"ﾗﾝﾌﾟ        "};
  program.CommentCount = 3;
  return program;
}

// The I/O texts of the cells that hold one, row by row.
std::vector<std::u16string> IoTexts(const LadderProgram& program) {
  // Texts come out row by row and left to right within a row, skipping empty cells, so the indices
  // used later are fixed. Index 0 is row 0's M100, 4 is "T001 100", 8 is "[CLR] C002" and 11 is
  // row 5's B contact on M100.
  std::vector<std::u16string> texts;
  for (int row = 0; row < program.RowCount; ++row)
    for (const LadderCell& cell : program.Cells[static_cast<size_t>(row)])
      if (!cell.IoText.empty()) texts.push_back(cell.IoText);
  return texts;
}

std::vector<CommentEntry> Comments(const LadderProgram& program) {
  // Only the first CommentCount entries of the fixed-size table are in use.
  return {program.Comments.begin(), program.Comments.begin() + program.CommentCount};
}

// Each bad source or target gives a plan whose Ok() is false, with the reason in Refusal. A run
// has to stay in one area and go upwards, so "M100-S100" and "M10F-M100" are refused. A target run
// has the source run's length. For example, M100-M10F is 16 devices, so M7F8 would need M7F8-M807,
// which passes the M7FF limit. A target equal to the source after case folding, or a source run
// that nothing uses, is refused as well.
TEST(RenumberPlanTest, RefusalsSayWhy) {
  const LadderProgram program = Sample();
  const struct {
    std::u16string source, target, refusal;
  } cases[] = {
      {u"X100", u"M200", kMsgRenumberBadSource},
      {u"M100-", u"M200", kMsgRenumberBadSource},
      {u"M100-S100", u"M200", kMsgRenumberBadRun},
      {u"M10F-M100", u"M200", kMsgRenumberBadRun},
      {u"M800", u"M200", u"置換元 M800 はﾃﾞﾊﾞｲｽの範囲 (M000-M7FF) を超えています。"},
      {u"M100-M10F", u"", kMsgRenumberBadTarget},
      {u"M100-M10F", u"M2000", kMsgRenumberBadTarget},
      {u"M100-M10F", u"S000", kMsgRenumberOtherArea},
      {u"M100-M10F", u"m100", kMsgRenumberSame},
      {u"M100-M10F", u"M7F8", u"置換先 M7F8-M807 はﾃﾞﾊﾞｲｽの範囲 (M000-M7FF) を超えています。"},
      {u"T000-T00F", u"T075", u"置換先 T075-T084 はﾃﾞﾊﾞｲｽの範囲 (T000-T07F) を超えています。"},
      {u"M300-M30F", u"M400", kMsgRenumberUnused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.source + u" " + c.target));
    const RenumberPlan plan = PlanRenumber(program, c.source, c.target);
    EXPECT_FALSE(plan.Ok());
    EXPECT_EQ(plan.Refusal, c.refusal);
  }
  // Full-width forms and either case are read as the editor reads them.
  const RenumberPlan plan = PlanRenumber(program, u"ｍ１００－Ｍ１０ｆ", u" m200 ");
  ASSERT_TRUE(plan.Ok()) << ToUtf8(plan.Refusal);
  ASSERT_EQ(plan.Moves.size(), 16u);
  EXPECT_EQ(plan.Moves.front(), (std::pair<std::u16string, std::u16string>{u"M100", u"M200"}));
  EXPECT_EQ(plan.Moves.back(), (std::pair<std::u16string, std::u16string>{u"M10F", u"M20F"}));
}

// The cells naming M100-M10F number 9: M100 twice, M101 twice, M102 twice (as a coil and as a
// contact), and M103 three times. The comments count as 3 because M105 is commented but used
// nowhere. The preview gives one line per number that has a use or a comment, listing each use as
// row:kind, and "comment only" where there are no uses.
TEST(RenumberPlanTest, EveryUseAndTheCommentsMoveAlong) {
  LadderProgram program = Sample();
  const RenumberPlan plan = PlanRenumber(program, u"M100-M10F", u"M200");
  ASSERT_TRUE(plan.Ok());
  EXPECT_TRUE(plan.Taken.empty());
  EXPECT_EQ(plan.Cells, 9);
  EXPECT_EQ(plan.Comments, 3);
  EXPECT_EQ(RenumberPreview(plan, program), (std::vector<std::u16string>{
                                                u"M100 → M200  0:Ａ接点 5:Ｂ接点",
                                                u"M101 → M201  0:Ｂ接点 6:Ａ接点",
                                                u"M102 → M202  0:ｺｲﾙ 1:Ａ接点",
                                                u"M103 → M203  3:Ａ接点 4:[SET] 5:[RES]",
                                                u"M105 → M205  ｺﾒﾝﾄのみ",
                                            }));
  ApplyRenumber(program, plan);
  EXPECT_EQ(IoTexts(program), (std::vector<std::u16string>{
                                  u"M200", u"M201", u"M202", u"M202", u"T001 100", u"T001",
                                  u"C002 5", u"M203", u"[CLR] C002", u"C002", u"[SET] M203",
                                  u"M200", u"[RES] M203", u"M201", u"[MCS]", u"[MCR]", u"[END]"}));
  // In their places in the table, the texts as they were.
  EXPECT_EQ(Comments(program), (std::vector<CommentEntry>{{u"M200", u"ｽﾀｰﾄ        "},
                                                          {u"M205", u"ﾖﾋﾞ         "},
                                                          {u"M202", u"ﾗﾝﾌﾟ        "}}));

  // Timers and counters keep their presets; [CLR] takes the counter along.
  LadderProgram timers = Sample();
  // The timer plan moves T001 to T07F, the top of the timer area. Both plans are made before
  // either is applied; they touch different devices, so the order does not matter. Presets stay
  // after the number, and the [CLR] coil's counter moves with the counter.
  const RenumberPlan t = PlanRenumber(timers, u"T001", u"T07F");
  const RenumberPlan c = PlanRenumber(timers, u"C002", u"C010");
  ApplyRenumber(timers, t);
  ApplyRenumber(timers, c);
  EXPECT_EQ(IoTexts(timers)[4], u"T07F 100");
  EXPECT_EQ(IoTexts(timers)[5], u"T07F");
  EXPECT_EQ(IoTexts(timers)[6], u"C010 5");
  EXPECT_EQ(IoTexts(timers)[8], u"[CLR] C010");
  EXPECT_EQ(IoTexts(timers)[9], u"C010");
}

TEST(RenumberPlanTest, ThereAndBackGivesTheSameFile) {
  LadderProgram program = Sample();
  program.ProgramComment = u"ﾒﾓ\r\n";
  const std::vector<std::u16string> original = ProgramFileLines(program);
  // The pairs run one after another on the same program, each starting from the file just checked
  // equal to the original. In the overlapping pair the targets M101-M104 lie mostly inside the
  // source run. Those targets are not counted as taken, and getting the same file back shows that
  // no two devices were merged on the way.
  for (const auto& [there, back] : std::vector<std::pair<Row, Row>>{
           {{u"M100-M10F", u"M200"}, {u"M200-M20F", u"M100"}},
           {{u"M100-M103", u"M101"}, {u"M101-M104", u"M100"}},  // the runs overlap
           {{u"T001", u"T000"}, {u"T000", u"T001"}}}) {
    SCOPED_TRACE(ToUtf8(there[0] + u" " + there[1]));
    const RenumberPlan forth = PlanRenumber(program, there[0], there[1]);
    ASSERT_TRUE(forth.Ok()) << ToUtf8(forth.Refusal);
    EXPECT_TRUE(forth.Taken.empty());
    ApplyRenumber(program, forth);
    EXPECT_NE(ProgramFileLines(program), original);
    const RenumberPlan home = PlanRenumber(program, back[0], back[1]);
    ASSERT_TRUE(home.Ok()) << ToUtf8(home.Refusal);
    EXPECT_TRUE(home.Taken.empty());
    ApplyRenumber(program, home);
    EXPECT_EQ(ProgramFileLines(program), original);
  }
}

TEST(RenumberPlanTest, NumbersInUseOrCommentedAreNamedAndMergedOnlyWhenAccepted) {
  LadderProgram program = Sample();
  // M101 onto M102: M102 is a coil and has a comment. M100 onto M105: a comment only.
  const RenumberPlan used = PlanRenumber(program, u"M101", u"M102");
  ASSERT_TRUE(used.Ok());
  EXPECT_EQ(used.Taken, std::vector<std::u16string>{u"M102"});
  EXPECT_EQ(TakenText(used), u"置換先の次のﾃﾞﾊﾞｲｽはすでに使われているか、ｺﾒﾝﾄがあります: M102");
  const RenumberPlan commented = PlanRenumber(program, u"M100", u"M105");
  EXPECT_EQ(commented.Taken, std::vector<std::u16string>{u"M105"});
  EXPECT_TRUE(PlanRenumber(program, u"M100", u"M106").Taken.empty());

  // The merge: M100's uses join M105, which keeps its own comment; M100's goes.
  ApplyRenumber(program, commented);
  EXPECT_EQ(IoTexts(program)[0], u"M105");
  EXPECT_EQ(IoTexts(program)[11], u"M105");
  EXPECT_EQ(Comments(program),
            (std::vector<CommentEntry>{{u"M105", u"ﾖﾋﾞ         "}, {u"M102", u"ﾗﾝﾌﾟ        "}}));
  EXPECT_EQ(program.Comments[2], CommentEntry{});
}

// The menu command through the scripted user.
class RenumberCommandTest : public EditorTest {
 protected:
  // Renumbering only runs in read mode, and the undo subscription is what lets the command record
  // its undo step. The serialized original is kept so that every test can compare whole files.
  RenumberCommandTest() {
    program = Sample();
    SubscribeProgramReplaced(state, program);
    SubscribeUndoHistory(state, program);
    CngEditMode(state, program, EditorMode::Read);
    original = ProgramFileLines(program);
  }
  std::vector<std::u16string> original;
};

// The confirmation after the preview has no scripted answer here, and the renumbering still goes
// ahead. The preview joins its lines with CRLF and adds a blank line before the question. The
// closing message counts 9 cells and 2 comments, because M105's comment lies outside M100-M103.
TEST_F(RenumberCommandTest, AsksShowsRenumbersAsOneStepAndSaysSo) {
  port.texts = {u"M100-M103", u"M200"};
  EXPECT_EQ(RenumberDevices(state, program, port), (Redraw{.Screen = true, .Menus = true}));
  ASSERT_EQ(port.log.size(), 4u);
  EXPECT_EQ(port.log[0].kind, ScriptedUserPort::Kind::Input);
  EXPECT_EQ(port.log[0].text, kAskRenumberSource);
  EXPECT_EQ(port.log[0].detail, u"Tavrin [ ﾃﾞﾊﾞｲｽ一括置換 ]");
  EXPECT_EQ(port.log[1].text, kAskRenumberTarget);
  EXPECT_EQ(port.log[2].text,
            u"M100 → M200  0:Ａ接点 5:Ｂ接点\r\n"
            u"M101 → M201  0:Ｂ接点 6:Ａ接点\r\n"
            u"M102 → M202  0:ｺｲﾙ 1:Ａ接点\r\n"
            u"M103 → M203  3:Ａ接点 4:[SET] 5:[RES]\r\n"
            u"\r\n置換しますか？");
  EXPECT_EQ(port.log[2].buttons, Buttons::OkCancel);
  EXPECT_EQ(port.log[2].icon, Icon::Question);
  EXPECT_EQ(port.log[3].text, u"ﾃﾞﾊﾞｲｽを置換しました。（ｾﾙ 9、ｺﾒﾝﾄ 2）");
  EXPECT_EQ(port.log[3].icon, Icon::Information);
  EXPECT_TRUE(program.Modified);
  EXPECT_EQ(IoTexts(program)[0], u"M200");

  // One undo step takes all of it back.
  EXPECT_EQ(state.History.UndoCount(), 1u);
  // Undoing that one step must give back the whole file, comments included.
  UndoEdit(state, program);
  EXPECT_EQ(ProgramFileLines(program), original);
}

// The merge question comes before the preview. Answering No stops right there, with the program
// unmodified and no undo step. In the second run, Yes accepts the merge and Ok accepts the
// preview.
TEST_F(RenumberCommandTest, ATakenNumberIsNamedAndRefusedUnlessTheMergeIsConfirmed) {
  port.texts = {u"M101", u"M102"};
  port.answers = {Answer::No};
  EXPECT_EQ(RenumberDevices(state, program, port), Redraw{});
  ASSERT_EQ(port.log.size(), 3u);
  EXPECT_EQ(
      port.log[2].text,
      u"置換先の次のﾃﾞﾊﾞｲｽはすでに使われているか、ｺﾒﾝﾄがあります: M102\r\n統合して置換しますか？");
  EXPECT_EQ(port.log[2].buttons, Buttons::YesNo);
  EXPECT_EQ(port.log[2].icon, Icon::Warning);
  EXPECT_EQ(ProgramFileLines(program), original);
  EXPECT_FALSE(program.Modified);
  EXPECT_EQ(state.History.UndoCount(), 0u);

  // A fresh port drops the earlier log and any answers left unused.
  port = EditorPort{};
  port.texts = {u"M101", u"M102"};
  port.answers = {Answer::Yes, Answer::Ok};
  RenumberDevices(state, program, port);
  EXPECT_EQ(IoTexts(program)[1], u"M102");
  EXPECT_EQ(state.History.UndoCount(), 1u);
}

TEST_F(RenumberCommandTest, NothingChangesOnARefusalACancelOrOutsideReadMode) {
  const struct {
    const char* label;
    std::deque<std::u16string> texts;
    std::deque<Answer> answers;
    std::vector<std::u16string> messages;
  } cases[] = {
      {"the first box cancelled", {}, {}, {}},
      {"the second box cancelled", {u"M100"}, {}, {}},
      {"out of range",
       {u"M100-M10F", u"M7FF"},
       {},
       {u"置換先 M7FF-M80E はﾃﾞﾊﾞｲｽの範囲 (M000-M7FF) を超えています。"}},
      {"the preview cancelled", {u"M100", u"M200"}, {Answer::Cancel}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    port = EditorPort{};
    port.texts = c.texts;
    port.answers = c.answers;
    EXPECT_EQ(RenumberDevices(state, program, port), Redraw{});
    // Only warning messages are collected, so a cancelled box, which shows nothing, leaves the
    // list empty. Only the out-of-range target adds a warning.
    std::vector<std::u16string> warnings;
    for (const auto& exchange : port.log)
      if (exchange.kind == ScriptedUserPort::Kind::Message && exchange.icon == Icon::Warning)
        warnings.push_back(exchange.text);
    EXPECT_EQ(warnings, c.messages);
    EXPECT_EQ(ProgramFileLines(program), original);
    EXPECT_EQ(state.History.UndoCount(), 0u);
  }
  // The unary plus turns each capture-less lambda into a plain function pointer, so both share one
  // type in the initializer list. In change mode or while simulating the command asks nothing at
  // all.
  for (auto setUp : {+[](EditorState& s) { s.EditMode = EditorMode::Change; },
                     +[](EditorState& s) { s.Simulating = true; }}) {
    EditorState other;
    setUp(other);
    port = EditorPort{};
    port.texts = {u"M100", u"M200"};
    EXPECT_EQ(RenumberDevices(other, program, port), Redraw{});
    EXPECT_TRUE(port.log.empty());
  }
}

}  // namespace
}  // namespace tavrin::testing
