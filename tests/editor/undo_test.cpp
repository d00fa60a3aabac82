// Undo and redo over the editor's commands: each kind of change comes back byte for
// byte as a save would write it, the history keeps its depth, follows the saved
// state, is emptied by New and Open, and waits while editing or simulating.

#include <gtest/gtest.h>

#include <functional>

#include "base/text.h"
#include "commands/file_commands.h"
#include "comments/comment_commands.h"
#include "comments/program_comment.h"
#include "editor/clip_commands.h"
#include "editor/mode_commands.h"
#include "editor/mode_rules.h"
#include "editor/undo_commands.h"
#include "editor/write_back.h"
#include "model/program_file.h"
#include "support/editor_fixture.h"

namespace tavrin::testing {
namespace {

// What a save would write, and the flag the save prompts read.
struct Saved {
  // The program as `ProgramFileLines` renders it, so two snapshots differ whenever a save would
  // write different bytes.
  std::vector<std::u16string> Lines;
  // Compared together with the lines, so a case that restores the text but leaves the flag wrong
  // still fails.
  bool Modified;

  // Defaulted equality compares `Lines` and then `Modified` member by member, which is what the
  // `EXPECT_EQ` and `ASSERT_NE` calls on snapshots use.
  bool operator==(const Saved&) const = default;
};

// gtest finds this through argument-dependent lookup and uses it when an assertion on `Saved`
// fails. It prints the flag and then each line converted to UTF-8.
void PrintTo(const Saved& saved, std::ostream* os) {
  *os << (saved.Modified ? "modified\n" : "unmodified\n");
  for (const std::u16string& line : saved.Lines) *os << ToUtf8(line) << "\n";
}

class UndoTest : public EditorTest {
 protected:
  // Four circuits at rows 0, 1 (two rows), 3 and 4, two comments and a program
  // comment, as if just read from a file.
  UndoTest() {
    // Five rows in all, and row `r` gets the I/O text "M00" plus `r` in its first cell, so the
    // texts run from M000 to M004. The two comments name the devices of rows 0 and 3.
    AppendCircuits(program, {1, 2, 1, 1});
    for (int r = 0; r < program.RowCount; ++r) program.Cells[r][0].IoText = u"M00" + NumberText(r);
    program.Comments[0] = {u"M000", u"ｽﾀｰﾄ        "};
    program.Comments[1] = {u"M003", u"ｽﾄｯﾌﾟ       "};
    program.CommentCount = 2;
    program.ProgramComment = u"title\r\n";
    // Saves in these tests write to a temporary file rather than anywhere shared.
    program.FilePath = temp.file("prog.lad");
    SubscribeProgramReplaced(state, program);
    SubscribeUndoHistory(state, program);
    // The fixture starts in read mode, the only mode in which
    // `UnavailableWhileEditingOrSimulating` finds undo enabled.
    CngEditMode(state, program, EditorMode::Read);
  }

  // Snapshot of what a save would write now, together with the flag.
  Saved Now() const { return {ProgramFileLines(program), program.Modified}; }

  // Sets both ends of the selection at once; the cut case selects rows 1 to 3, which is the
  // two-row circuit and the one after it.
  void Select(int16_t current, int16_t end) {
    state.CurrentRow = current;
    state.SelectionEnd = end;
  }

  // Goes through opening, editing and closing the window, so the change takes the path the user's
  // would. `ARefusedOrCancelledCommandLeavesNoStep` relies on a close with unchanged text
  // recording nothing.
  void StoreComment(std::u16string text) {
    ProgramCommentWindow window;
    OpenProgramCommentWindow(window, program);
    window.Text = std::move(text);
    CloseProgramCommentWindow(window, program);
  }
};

struct ChangeCase {
  const char* label;
  std::function<void()> change;
};

TEST_F(UndoTest, EveryKindOfChangeIsUndoneAndRedone) {
  // Each case makes exactly one recorded change from the same starting program. The lambdas
  // capture `this` and run inside the loop below, after the program has been rebuilt.
  const ChangeCase cases[] = {
      {"write back in insert mode",
       [this] {
         // Row 3 is the one-row circuit after the two-row one; the new circuit goes in front of
         // it.
         state.CurrentRow = 3;
         EnterInsertMode(state, program, port);
         Draw({{0, 0, SymbolCommand::A, u"M7"},
               {0, 1, SymbolCommand::Line, u""},
               {0, 6, SymbolCommand::Coil, u"M8"}});
         WriteBack(state, program, port);
       }},
      {"write back in change mode",
       [this] {
         state.CurrentRow = 3;
         EnterChangeMode(state, program);
         Draw({{0, 0, SymbolCommand::B, u"M9"}});
         WriteBack(state, program, port);
       }},
      {"forced write back",
       [this] {
         // Only a contact with no coil is drawn; a forced write back writes it anyway.
         EnterInsertMode(state, program, port);
         Draw({{0, 0, SymbolCommand::A, u"M7"}});
         ForcedWriteBack(state, program, port);
       }},
      {"one circuit deleted",
       [this] {
         state.CurrentRow = 1;
         DeleteCircuit(state, program, port);
       }},
      {"all circuits cleared", [this] { ClearAllCircuits(state, program, port); }},
      {"cut",
       [this] {
         Select(1, 3);
         CutSelection(state, program, port);
       }},
      {"paste",
       [this] {
         // Copies the one-row circuit at row 0 and pastes it in front of the circuit at row 3.
         Select(0, 0);
         CopySelection(state, program, port);
         state.CurrentRow = 3;
         PasteClip(state, program, port);
       }},
      {"comment table rebuilt when its window closes",
       [this] {
         CommentList list;
         FillCommentList(program, list);
         // Drops the M000 entry and adds a T001 entry in sorted position before the table is
         // rebuilt on close.
         list.RemoveAt(0);
         list.AddSorted({u"T001", u"ｴﾝﾁｮｳ       "});
         program.Modified = true;  // as the window's commands set it
         CloseCommentWindow(list, program, port);
       }},
      {"program comment stored", [this] { StoreComment(u"title\r\nnotes"); }},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The rebuilt program keeps one comment and has no I/O texts in its cells, unlike the
    // fixture's program.
    NewProgram(program);  // a fresh start for each case
    AppendCircuits(program, {1, 2, 1, 1});
    program.Comments[0] = {u"M000", u"ｽﾀｰﾄ        "};
    program.CommentCount = 1;
    program.ProgramComment = u"title\r\n";
    // Resetting here makes the case's change the only step. The `CanUndo` and `CanRedo` checks
    // after one undo and one redo depend on that.
    state.History.Reset(program);
    const Saved before = Now();

    c.change();
    const Saved after = Now();
    // Stops the case if the change altered nothing, since the undo checks would then pass without
    // testing anything.
    ASSERT_NE(after, before);
    EXPECT_TRUE(after.Modified);

    // Only this first undo's redraw result is checked; it asks for both the screen and the menus.
    EXPECT_EQ(UndoEdit(state, program), (Redraw{.Screen = true, .Menus = true}));
    EXPECT_EQ(Now(), before);
    EXPECT_FALSE(state.History.CanUndo());
    RedoEdit(state, program);
    EXPECT_EQ(Now(), after);
    EXPECT_FALSE(state.History.CanRedo());
    // Undoing the redone step returns to `before`, so a redo leaves the step undoable again.
    UndoEdit(state, program);
    EXPECT_EQ(Now(), before);
  }
}

TEST_F(UndoTest, UndoShowsTheCircuitItBroughtBack) {
  // With the screen starting at row 0, program row 4 is screen row 4, the box whose colour is
  // checked below.
  state.TopRow = 0;
  state.CurrentRow = 4;
  DeleteCircuit(state, program, port);
  // Moving away first shows that the undo itself brings the current row back to 4 and clears the
  // selection.
  state.CurrentRow = 0;
  UndoEdit(state, program);
  EXPECT_EQ(state.CurrentRow, 4);
  EXPECT_EQ(state.SelectionEnd, -1);
  EXPECT_EQ(state.Screen.LineNumbers[4].Colour, BoxColour::Cyan);
}

TEST_F(UndoTest, StepsFollowOneAnotherAndANewChangeEndsTheRedo) {
  // Two steps: a program comment stored, then the circuit at row 0 deleted.
  const Saved start = Now();
  StoreComment(u"one");
  const Saved one = Now();
  state.CurrentRow = 0;
  DeleteCircuit(state, program, port);
  const Saved two = Now();

  UndoEdit(state, program);
  EXPECT_EQ(Now(), one);
  UndoEdit(state, program);
  EXPECT_EQ(Now(), start);
  // An empty `Redraw` is how undo reports that it did nothing.
  EXPECT_EQ(UndoEdit(state, program), Redraw{});  // nothing more to undo
  RedoEdit(state, program);
  RedoEdit(state, program);
  EXPECT_EQ(Now(), two);

  UndoEdit(state, program);
  // A new change after an undo drops the redo step for the deletion, so the next undo lands on
  // `one`.
  StoreComment(u"three");
  EXPECT_FALSE(state.History.CanRedo());
  EXPECT_EQ(RedoEdit(state, program), Redraw{});
  UndoEdit(state, program);
  EXPECT_EQ(Now(), one);
}

TEST_F(UndoTest, TheHistoryKeepsTheLastTwoHundredSteps) {
  // For example, with a depth of 200 there are 205 stores, v1 to v205, and the five oldest steps
  // fall out.
  for (int i = 1; i <= kUndoDepth + 5; ++i) StoreComment(u"v" + NumberText(i));
  EXPECT_EQ(state.History.UndoCount(), static_cast<size_t>(kUndoDepth));
  int undone = 0;
  while (UndoEdit(state, program).Screen) ++undone;
  EXPECT_EQ(undone, kUndoDepth);
  // Undoing all 200 kept steps leaves the state after the fifth store.
  EXPECT_EQ(program.ProgramComment, u"v5");
  // The saved state went out of the history with the oldest steps.
  EXPECT_TRUE(program.Modified);
  for (int i = 0; i < kUndoDepth; ++i) RedoEdit(state, program);
  // Redoing all 200 steps climbs back to the last store.
  EXPECT_EQ(program.ProgramComment, u"v205");
}

TEST_F(UndoTest, ModifiedFollowsTheSavedState) {
  StoreComment(u"one");
  StoreComment(u"two");
  // Writing the file makes the state after the second store the saved one, and the flag clears.
  ASSERT_TRUE(WriteProgramFile(program, port));
  const Saved saved = Now();
  EXPECT_FALSE(saved.Modified);

  UndoEdit(state, program);
  EXPECT_TRUE(program.Modified);
  UndoEdit(state, program);
  // The fixture's starting state counted as unmodified, but once a later state is saved the start
  // reports modified too.
  EXPECT_TRUE(program.Modified);  // the start is no longer the saved state
  RedoEdit(state, program);
  RedoEdit(state, program);
  // Returning to the saved state by redo clears the flag again.
  EXPECT_EQ(Now(), saved);
  StoreComment(u"three");
  UndoEdit(state, program);
  // A change after the saved state, undone, lands back on the saved state unmodified.
  EXPECT_EQ(Now(), saved);
}

// Closing asks to save whenever undo and redo leave the program apart from the file
// last written. A new change after an undo ends the road back to the saved state; a
// change made without the notice is recorded by the save, so undoing it leaves the
// file behind.
TEST_F(UndoTest, ClosingAsksToSaveUnlessTheProgramIsAtTheSavedState) {
  // The two trailing members are left value-initialised; `FileSave` and `CloseSequence` take
  // everything they use from this context.
  FileCommandContext context{program, port, {}, {}};
  const auto save = [&] { ASSERT_EQ(FileSave(context), SaveResult::Saved); };
  // `asks` is whether closing should prompt to save after the steps.
  const struct {
    const char* label;
    std::function<void()> steps;
    bool asks;
  } cases[] = {
      {"a save, an undo, a new change, an undo and a redo",
       [&] {
         StoreComment(u"one");
         save();
         UndoEdit(state, program);
         StoreComment(u"two");
         UndoEdit(state, program);
         RedoEdit(state, program);
       },
       true},
      {"a change without the notice, a save and an undo",
       [&] {
         // Set directly, not through the comment window, so no step records the change before the
         // save.
         program.ProgramComment = u"typed\r\n";
         program.Modified = true;
         save();
         UndoEdit(state, program);
       },
       true},
      {"a save, an undo and a redo",
       [&] {
         StoreComment(u"one");
         save();
         UndoEdit(state, program);
         RedoEdit(state, program);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from an empty history and saves to the same temporary file.
    NewProgram(program);
    program.FilePath = temp.file("prog.lad");
    c.steps();
    // Only the close's messages are compared. A queued `Cancel` means a prompt cancels the close,
    // so `CloseSequence` returns true only when no prompt was shown.
    port.log.clear();
    port.answers = {Answer::Cancel};
    EXPECT_EQ(CloseSequence(context, false, state.ClipPath), !c.asks);
    EXPECT_EQ(port.messages(), c.asks ? std::vector<std::u16string>{kMsgAskSaveChanges}
                                      : std::vector<std::u16string>{});
  }
}

TEST_F(UndoTest, UndoingBackToTheOpenedProgramClearsModified) {
  // The program as read from the file counts as the saved state.
  const Saved opened = Now();
  StoreComment(u"typed");
  state.CurrentRow = 3;
  DeleteCircuit(state, program, port);
  UndoEdit(state, program);
  UndoEdit(state, program);
  EXPECT_EQ(Now(), opened);
  EXPECT_FALSE(program.Modified);
}

TEST_F(UndoTest, NewAndOpenEmptyTheHistory) {
  // The file is written first so the "open" replacement has a file to read.
  ASSERT_TRUE(WriteProgramFile(program, port));
  const std::u16string path = program.FilePath;
  const std::u16string missing = temp.file("missing.lad");
  const std::vector<std::pair<const char*, std::function<void()>>> replacements = {
      {"new", [&] { NewProgram(program); }},
      {"open", [&] { ReadProgramFile(program, path, port); }},
      {"open that fails", [&] { ReadProgramFile(program, missing, port); }},
  };
  // Each replacement starts with undo available from the earlier stores; after it, both directions
  // must be empty and the flag clear, even when the open fails.
  for (const auto& [label, replace] : replacements) {
    SCOPED_TRACE(label);
    StoreComment(u"changed");
    UndoEdit(state, program);
    StoreComment(u"again");
    replace();
    EXPECT_FALSE(state.History.CanUndo());
    EXPECT_FALSE(state.History.CanRedo());
    EXPECT_EQ(UndoEdit(state, program), Redraw{});
    EXPECT_FALSE(program.Modified);
  }
}

TEST_F(UndoTest, UnavailableWhileEditingOrSimulating) {
  StoreComment(u"changed");
  const Saved changed = Now();
  struct ModeCase {
    const char* label;
    EditorMode mode;
    bool simulating;
  };
  for (const ModeCase& c : {ModeCase{"change mode", EditorMode::Change, false},
                            ModeCase{"insert mode", EditorMode::Insert, false},
                            ModeCase{"simulating", EditorMode::Read, true}}) {
    SCOPED_TRACE(c.label);
    // Set before the mode change so the menu update computed by `CngEditMode` takes simulation
    // into account.
    state.Simulating = c.simulating;
    const MenuUpdate& menus = CngEditMode(state, program, c.mode);
    EXPECT_EQ(menus.Find(u"mnuEditUndo")->Enabled, false);
    EXPECT_EQ(menus.Find(u"mnuEditRedo")->Enabled, false);
    // The menu states report the same disabled pair that the mode change produced.
    EXPECT_EQ(UndoMenuStates(state),
              (std::vector<MenuItemState>{{u"mnuEditUndo", false, std::nullopt},
                                          {u"mnuEditRedo", false, std::nullopt}}));
    EXPECT_EQ(UndoEdit(state, program), Redraw{});
    EXPECT_EQ(RedoEdit(state, program), Redraw{});
    // The refused undo and redo left the program exactly as it was.
    EXPECT_EQ(Now(), changed);
  }
  state.Simulating = false;
  CngEditMode(state, program, EditorMode::Read);
  // Back in read mode, not simulating, the stored comment can be undone and nothing can be redone;
  // after the undo the two swap.
  EXPECT_EQ(UndoMenuStates(state),
            (std::vector<MenuItemState>{{u"mnuEditUndo", true, std::nullopt},
                                        {u"mnuEditRedo", false, std::nullopt}}));
  UndoEdit(state, program);
  EXPECT_EQ(UndoMenuStates(state),
            (std::vector<MenuItemState>{{u"mnuEditUndo", false, std::nullopt},
                                        {u"mnuEditRedo", true, std::nullopt}}));
}

TEST_F(UndoTest, ARefusedOrCancelledCommandLeavesNoStep) {
  // The queued `Cancel` answers the clear-all confirmation.
  port.answers.push_back(Answer::Cancel);
  ClearAllCircuits(state, program, port);
  // Row 2 is the second row of the two-row circuit, so the cut is refused.
  Select(2, 3);  // not on circuit boundaries
  CutSelection(state, program, port);
  StoreComment(program.ProgramComment);  // closed without a change
  EXPECT_FALSE(state.History.CanUndo());
}

TEST_F(UndoTest, AChangeMadeWithoutTheNoticeIsTheOneUndone) {
  // No command records the following edits, yet one undo is expected to restore `start`.
  const Saved start = Now();
  // Stored past `CommentCount`, so it does not appear in the saved lines and does not affect the
  // comparison.
  program.Comments[5] = {u"M005", u"x           "};  // beyond the count: never read
  program.Comments[2] = {u"S001", u"ﾃｽﾄ         "};
  program.CommentCount = 3;
  program.Modified = true;
  UndoEdit(state, program);
  EXPECT_EQ(Now(), start);
}

}  // namespace
}  // namespace tavrin::testing
