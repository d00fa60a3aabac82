// The File menu commands, the close sequence and the command-line step, played
// through scripted answers.

#include "commands/file_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "editor/editor_state.h"
#include "model/ladder_program.h"
#include "model/program_file.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using Kind = ScriptedUserPort::Kind;

// The bytes of a saved program whose only row holds an A contact M012 and a coil M000.
std::string OneRowFile() {
  // The expected bytes are built with ProgramFileLines plus a CRLF after each line, so saves are
  // compared with the writer's own output rather than with a literal.
  LadderProgram program;
  program.RowCount = 1;
  // DrawSomething stores the same two cells, so saving its program must give exactly these bytes.
  program.Cells[0][0] = {u'A', u'U', u'D', u'N', u'R', u"M012"};
  program.Cells[0][1] = {u'C', u'N', u'N', u'L', u'N', u"M000"};
  std::string bytes;
  for (const std::u16string& line : ProgramFileLines(program)) bytes += ToUtf8(line) + "\r\n";
  return bytes;
}

// The three counters record how often the context's callbacks and the program's ProgramReplaced
// signal fire; the tests check them against exact counts.
class FileCommandsTest : public ::testing::Test {
 protected:
  FileCommandsTest() {
    context.ProgramWritten = [this] { ++writtenNotices; };
    context.CloseProgramComment = [this] { ++commentClosings; };
    // The connection is stored in a member so that the counting lambda stays subscribed while the
    // test runs.
    replacedTold = program.ProgramReplaced.connect([this] { ++replacedNotices; });
  }

  // A modified program with one row, as if the user had drawn it.
  void DrawSomething() {
    program.RowCount = 1;
    program.Cells[0][0] = {u'A', u'U', u'D', u'N', u'R', u"M012"};
    program.Cells[0][1] = {u'C', u'N', u'N', u'L', u'N', u"M000"};
    // Modified set to true is what makes New, Open and the close sequence ask the save question.
    program.Modified = true;
  }

  TempDir dir;
  LadderProgram program;
  ScriptedUserPort port;
  // This is declared after program and port, so both exist before it takes them; the two empty
  // callbacks are replaced in the constructor.
  FileCommandContext context{program, port, {}, {}};
  int writtenNotices = 0;
  int commentClosings = 0;
  int replacedNotices = 0;
  Connection replacedTold;
};

// --- Save and Save As ---

TEST_F(FileCommandsTest, SaveOfAnUntitledProgramAsksForANameAndWrites) {
  DrawSomething();
  port.texts.push_back(dir.file("a.lad"));
  EXPECT_EQ(FileSave(context), SaveResult::Saved);
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].kind, Kind::SaveDialog);
  EXPECT_EQ(port.log[0].text, u"Tavrin [ ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙを保存 ]");
  EXPECT_EQ(port.log[0].detail, u"ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad)|*.lad|すべてのﾌｧｲﾙ(*.*)|*.*");
  EXPECT_EQ(program.FilePath, dir.file("a.lad"));
  EXPECT_FALSE(program.Modified);
  EXPECT_EQ(ReadBytes(dir.file("a.lad")), OneRowFile());
  EXPECT_EQ(writtenNotices, 1);
  EXPECT_EQ(commentClosings, 1);
}

// With a path already set, FileSave writes straight away and the port sees nothing.
TEST_F(FileCommandsTest, SaveOfANamedProgramWritesWithoutAsking) {
  DrawSomething();
  program.FilePath = dir.file("b.lad");
  EXPECT_EQ(FileSave(context), SaveResult::Saved);
  EXPECT_TRUE(port.log.empty());
  EXPECT_EQ(ReadBytes(dir.file("b.lad")), OneRowFile());
  EXPECT_FALSE(program.Modified);
}

// With no text queued, the scripted save dialog returns empty, which counts as a cancel. ReadBytes
// of the never-written b.lad reads as empty.
TEST_F(FileCommandsTest, SaveAsAlwaysAsksAndACancelChangesNothing) {
  DrawSomething();
  program.FilePath = dir.file("b.lad");
  EXPECT_EQ(FileSaveAs(context), SaveResult::Cancelled);
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].kind, Kind::SaveDialog);
  EXPECT_EQ(program.FilePath, dir.file("b.lad"));
  EXPECT_TRUE(program.Modified);
  EXPECT_EQ(ReadBytes(dir.file("b.lad")), "");
  EXPECT_EQ(writtenNotices, 0);

  port.texts.push_back(dir.file("c.lad"));
  EXPECT_EQ(FileSaveAs(context), SaveResult::Saved);
  EXPECT_EQ(program.FilePath, dir.file("c.lad"));
  EXPECT_EQ(ReadBytes(dir.file("c.lad")), OneRowFile());
}

TEST_F(FileCommandsTest, CancelledSaveOfAnUntitledProgramWritesNothing) {
  DrawSomething();
  EXPECT_EQ(FileSave(context), SaveResult::Cancelled);
  // A cancelled save leaves the untitled default path in place.
  EXPECT_EQ(program.FilePath, u"未定義.lad");
  EXPECT_TRUE(program.Modified);
}

// The folder does not exist, so the write fails. A warning message is shown, the chosen path is
// still stored, Modified stays true and the written callback is not called.
TEST_F(FileCommandsTest, AFailedWriteKeepsModifiedAndTheChosenPath) {
  DrawSomething();
  const std::u16string path = dir.file("missing-folder/a.lad");
  port.texts.push_back(path);
  EXPECT_EQ(FileSaveAs(context), SaveResult::Failed);
  EXPECT_EQ(port.messages(),
            std::vector<std::u16string>{u"プログラム保存中に異常が発生しました。"});
  EXPECT_EQ(port.log.back().icon, Icon::Warning);
  EXPECT_EQ(program.FilePath, path);
  EXPECT_TRUE(program.Modified);
  EXPECT_EQ(writtenNotices, 0);
}

// --- New ---

// Given a modified program and the answers of the save question and the save
// dialog, then whether New discarded it and what the user saw.
struct NewCase {
  const char* name;
  Answer answer;
  std::string savePath;  // "" cancels the dialog; "missing/x.lad" fails the write
  bool discarded;
  std::vector<Kind> seen;
};

class FileNewTest : public FileCommandsTest, public ::testing::WithParamInterface<NewCase> {};

// A path is queued only for Yes, because only then does the save dialog open.
TEST_P(FileNewTest, SaveQuestion) {
  const NewCase& c = GetParam();
  DrawSomething();
  port.answers.push_back(c.answer);
  if (c.answer == Answer::Yes)
    port.texts.push_back(c.savePath.empty() ? u"" : dir.file(c.savePath));
  FileNew(context);
  ASSERT_GE(port.log.size(), 1u);
  // New asks with Yes, No and Cancel, unlike Open, which offers only Yes and No.
  EXPECT_EQ(port.log[0].text, kMsgAskSaveChanges);
  EXPECT_EQ(port.log[0].buttons, Buttons::YesNoCancel);
  EXPECT_EQ(port.log[0].icon, Icon::Question);
  std::vector<Kind> seen;
  for (const auto& exchange : port.log) seen.push_back(exchange.kind);
  EXPECT_EQ(seen, c.seen);
  // Discarding resets the program to zero rows with Modified false and fires ProgramReplaced
  // exactly once.
  EXPECT_EQ(program.RowCount, c.discarded ? 0 : 1);
  EXPECT_EQ(program.Modified, !c.discarded);
  EXPECT_EQ(replacedNotices, c.discarded ? 1 : 0);
}

// Two cases here are easy to miss. Yes with a cancelled dialog still discards the program, while a
// failed write keeps it and adds the warning as a third exchange.
INSTANTIATE_TEST_SUITE_P(
    All, FileNewTest,
    ::testing::Values(
        NewCase{"Cancel", Answer::Cancel, "", false, {Kind::Message}},
        NewCase{"No", Answer::No, "", true, {Kind::Message}},
        NewCase{"YesSaved", Answer::Yes, "n.lad", true, {Kind::Message, Kind::SaveDialog}},
        NewCase{"YesDialogCancelled", Answer::Yes, "", true, {Kind::Message, Kind::SaveDialog}},
        NewCase{"YesWriteFailed",
                Answer::Yes,
                "missing/n.lad",
                false,
                {Kind::Message, Kind::SaveDialog, Kind::Message}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// An unmodified program is dropped without a question, but ProgramReplaced still fires and the
// untitled path returns.
TEST_F(FileCommandsTest, NewOfAnUnmodifiedProgramAsksNothing) {
  DrawSomething();
  program.Modified = false;
  FileNew(context);
  EXPECT_TRUE(port.log.empty());
  EXPECT_EQ(program.RowCount, 0);
  EXPECT_EQ(program.FilePath, u"未定義.lad");
  EXPECT_EQ(replacedNotices, 1);
}

// The old program is written to the chosen file first; after that the new program takes the
// untitled path back, not the saved one.
TEST_F(FileCommandsTest, YesInNewWritesTheOldProgramBeforeDiscardingIt) {
  DrawSomething();
  port.answers.push_back(Answer::Yes);
  port.texts.push_back(dir.file("kept.lad"));
  FileNew(context);
  EXPECT_EQ(ReadBytes(dir.file("kept.lad")), OneRowFile());
  EXPECT_EQ(program.FilePath, u"未定義.lad");
}

// CloseProgramComment runs before the modified check. Text the comment window stores as it closes
// therefore makes New ask, and after Cancel the stored comment remains.
TEST_F(FileCommandsTest, TextStoredByTheProgramCommentWindowCountsAsAChange) {
  // given the comment window stores changed text when it closes, then New asks.
  context.CloseProgramComment = [this] {
    program.ProgramComment = u"memo";
    program.Modified = true;
  };
  port.answers.push_back(Answer::Cancel);
  FileNew(context);
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{kMsgAskSaveChanges});
  EXPECT_EQ(program.ProgramComment, u"memo");
}

// --- Open ---

TEST_F(FileCommandsTest, OpenReadsTheChosenFile) {
  WriteBytes(dir.file("one.lad"), OneRowFile());
  port.texts.push_back(dir.file("one.lad"));
  EXPECT_TRUE(FileOpen(context));
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].kind, Kind::OpenDialog);
  EXPECT_EQ(port.log[0].text, u"Tavrin [ ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙを開く ]");
  EXPECT_EQ(port.log[0].detail, u"ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad)|*.lad|すべてのﾌｧｲﾙ(*.*)|*.*");
  EXPECT_EQ(program.RowCount, 1);
  EXPECT_EQ(program.Cells[0][1].IoText, u"M000");
  EXPECT_EQ(program.FilePath, dir.file("one.lad"));
  EXPECT_EQ(replacedNotices, 1);
  EXPECT_EQ(commentClosings, 1);
}

// Open's save question has only Yes and No. No goes on to the open dialog, and a cancelled dialog
// (no text queued) keeps the modified program and returns false.
TEST_F(FileCommandsTest, CancelledOpenKeepsTheProgram) {
  DrawSomething();
  port.answers.push_back(Answer::No);
  EXPECT_FALSE(FileOpen(context));
  ASSERT_EQ(port.log.size(), 2u);
  EXPECT_EQ(port.log[0].text, kMsgAskSaveChanges);
  EXPECT_EQ(port.log[0].buttons, Buttons::YesNo);
  EXPECT_EQ(port.log[0].icon, Icon::Question);
  EXPECT_EQ(port.log[1].kind, Kind::OpenDialog);
  EXPECT_EQ(program.RowCount, 1);
  EXPECT_TRUE(program.Modified);
  EXPECT_EQ(replacedNotices, 0);
}

// Yes leads to Save As. Its dialog gets the first queued text (empty, so it is cancelled), and
// Open still goes on to the open dialog, which gets the second text.
TEST_F(FileCommandsTest, OpenGoesOnAfterACancelledSaveAs) {
  DrawSomething();
  WriteBytes(dir.file("one.lad"), OneRowFile());
  port.answers.push_back(Answer::Yes);
  port.texts = {u"", dir.file("one.lad")};
  EXPECT_TRUE(FileOpen(context));
  ASSERT_EQ(port.log.size(), 3u);
  EXPECT_EQ(port.log[1].kind, Kind::SaveDialog);
  EXPECT_EQ(port.log[2].kind, Kind::OpenDialog);
  EXPECT_FALSE(program.Modified);
}

// Modified is cleared first so no question is asked. A file with an unknown type header gives the
// damaged-file message and leaves an empty untitled program.
TEST_F(FileCommandsTest, OpeningADamagedFileGivesTheMessageAndANewProgram) {
  DrawSomething();
  program.Modified = false;
  WriteBytes(dir.file("bad.lad"), "#TYPE=LAD1\r\n");
  port.texts.push_back(dir.file("bad.lad"));
  EXPECT_FALSE(FileOpen(context));
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{
                                 u"ファイルが壊れているか、プログラムファイルではありません。"});
  EXPECT_EQ(program.RowCount, 0);
  EXPECT_EQ(program.FilePath, u"未定義.lad");
}

// --- Close sequence ---

struct CloseCase {
  const char* name;
  bool editing;
  bool modified;
  std::vector<Answer> answers;
  std::string savePath;
  bool ends;
  std::vector<std::u16string> messages;
  bool fileWritten;
};

class CloseSequenceTest : public FileCommandsTest,
                          public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseSequenceTest, Answers) {
  const CloseCase& c = GetParam();
  DrawSomething();
  program.Modified = c.modified;
  // The clip file is given content so the test can see whether the close sequence emptied it: it
  // reads back empty only when closing goes ahead.
  const std::u16string clip = dir.file("temp.clp");
  WriteBytes(clip, "#TYPE=CLP0\r\n");
  port.answers.assign(c.answers.begin(), c.answers.end());
  port.texts.push_back(c.savePath.empty() ? u"" : dir.file(c.savePath));
  EXPECT_EQ(CloseSequence(context, c.editing, clip), c.ends);
  EXPECT_EQ(port.messages(), c.messages);
  if (!port.log.empty() && port.log[0].kind == Kind::Message) {
    // While editing, the question is the quit-while-editing warning with OK and Cancel. Otherwise
    // it is the save question with Yes, No and Cancel.
    EXPECT_EQ(port.log[0].buttons, c.editing ? Buttons::OkCancel : Buttons::YesNoCancel);
    EXPECT_EQ(port.log[0].icon, c.editing ? Icon::Warning : Icon::Question);
  }
  EXPECT_EQ(ReadBytes(clip), c.ends ? "" : "#TYPE=CLP0\r\n");
  EXPECT_EQ(!ReadBytes(dir.file("s.lad")).empty(), c.fileWritten);
  // The program comment window is closed once in every case, including cancelled ones.
  EXPECT_EQ(commentClosings, 1);
}

const std::u16string kAsk = kMsgAskSaveChanges;
const std::u16string kQuit = kMsgQuitWhileEditing;

// Close differs from New in a few cases. Yes with a cancelled dialog still ends, and a failed
// write stops closing. While editing, OK ends without saving even with s.lad queued, and the
// question is asked even when nothing is modified.
INSTANTIATE_TEST_SUITE_P(
    All, CloseSequenceTest,
    ::testing::Values(
        CloseCase{"Unmodified", false, false, {}, "", true, {}, false},
        CloseCase{"ModifiedCancel", false, true, {Answer::Cancel}, "", false, {kAsk}, false},
        CloseCase{"ModifiedNo", false, true, {Answer::No}, "", true, {kAsk}, false},
        CloseCase{"ModifiedYesSaved", false, true, {Answer::Yes}, "s.lad", true, {kAsk}, true},
        CloseCase{"ModifiedYesCancelled", false, true, {Answer::Yes}, "", true, {kAsk}, false},
        CloseCase{"ModifiedYesWriteFailed",
                  false,
                  true,
                  {Answer::Yes},
                  "missing/s.lad",
                  false,
                  {kAsk, u"プログラム保存中に異常が発生しました。"},
                  false},
        CloseCase{
            "EditingOkEndsWithoutSaving", true, true, {Answer::Ok}, "s.lad", true, {kQuit}, false},
        CloseCase{"EditingCancel", true, false, {Answer::Cancel}, "", false, {kQuit}, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// --- Command line ---

TEST(StripQuotesTest, RemovesOneQuoteAtEachEnd) {
  // At most one quote is removed from each end, and each end is handled independently. A lone
  // quote becomes empty, and quotes inside the text stay.
  const std::vector<std::pair<std::u16string, std::u16string>> cases = {
      {u"", u""},
      {u"\"", u""},
      {u"\"\"", u""},
      {u"\"a b.lad\"", u"a b.lad"},
      {u"\"a b.lad", u"a b.lad"},
      {u"a b.lad\"", u"a b.lad"},
      {u"\"\"a.lad\"\"", u"\"a.lad\""},
      {u"a\"b", u"a\"b"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(StripQuotes(in), out) << ToUtf8(in);
}

TEST(CommandLineTest, Decisions) {
  struct Case {
    std::u16string line;
    bool testMenu;
    bool openFile;
    std::u16string path;
  };
  // Only the exact text "/TESTMODE" selects the test menu; another case or a trailing blank makes
  // it a path to open. An empty line neither opens a file nor selects the test menu.
  const std::vector<Case> cases = {
      {u"", false, false, u""},
      {u"/TESTMODE", true, false, u""},
      {u"/testmode", false, true, u"/testmode"},
      {u"/TESTMODE ", false, true, u"/TESTMODE "},
      {u"\"/tmp/my file.lad\"", false, true, u"/tmp/my file.lad"},
      {u"\"/tmp/my file.lad", false, true, u"/tmp/my file.lad"},
      {u"/tmp/a.lad", false, true, u"/tmp/a.lad"},
  };
  for (const Case& c : cases) {
    StartRequest request = DecideCommandLine(c.line);
    EXPECT_EQ(request.TestMenu, c.testMenu) << ToUtf8(c.line);
    EXPECT_EQ(request.OpenFile, c.openFile) << ToUtf8(c.line);
    EXPECT_EQ(request.Path, c.path) << ToUtf8(c.line);
  }
}

TEST(CommandLineTest, ArgumentsAreJoinedWithBlanks) {
  // Arguments are joined with one blank and no quoting, so a quoted path split by the shell at its
  // blank comes back whole.
  EXPECT_EQ(JoinArguments({}), u"");
  EXPECT_EQ(JoinArguments({u"/TESTMODE"}), u"/TESTMODE");
  EXPECT_EQ(JoinArguments({u"\"/tmp/my", u"file.lad\""}), u"\"/tmp/my file.lad\"");
}

// The return value is the test-menu flag. Every case, including an empty line and /TESTMODE,
// leaves the program replaced exactly once with Modified false. A path that cannot be read gives
// the damaged-file message and zero rows.
TEST(CommandLineTest, LoadSteps) {
  TempDir dir;
  WriteBytes(dir.file("my file.lad"), OneRowFile());
  const std::u16string quoted = u"\"" + dir.file("my file.lad") + u"\"";
  struct Case {
    std::u16string line;
    bool testMenu;
    int16_t rows;
    std::vector<std::u16string> messages;
  };
  const std::vector<Case> cases = {
      {u"", false, 0, {}},
      {u"/TESTMODE", true, 0, {}},
      {u"/testmode", false, 0, {kMsgDamagedFile}},
      {quoted, false, 1, {}},
      {u"\"" + dir.file("my file.lad"), false, 1, {}},
      {dir.file("none.lad"), false, 0, {kMsgDamagedFile}},
  };
  for (const Case& c : cases) {
    LadderProgram program;
    program.Modified = true;
    int replaced = 0;
    const Connection told = program.ProgramReplaced.connect([&replaced] { ++replaced; });
    ScriptedUserPort port;
    EXPECT_EQ(LoadCommandLineProgram(program, c.line, port), c.testMenu) << ToUtf8(c.line);
    EXPECT_EQ(program.RowCount, c.rows) << ToUtf8(c.line);
    EXPECT_EQ(port.messages(), c.messages) << ToUtf8(c.line);
    EXPECT_FALSE(program.Modified);
    EXPECT_EQ(replaced, 1) << ToUtf8(c.line);
    if (c.rows == 1) {
      EXPECT_EQ(program.FilePath, dir.file("my file.lad"));
    }
  }
}

// Loading from the command line also resets the editor from whatever an earlier session left:
// comments on, read mode, rows and top at 0, and no selection.
TEST(CommandLineTest, TheWindowLoadShowsCommentsAndTheProgramFromItsTop) {
  TempDir dir;
  LadderProgram saved;
  saved.RowCount = 1;
  saved.Cells[0][0] = {u'A', u'U', u'D', u'N', u'R', u"M012"};
  saved.Cells[0][1] = {u'C', u'N', u'N', u'L', u'N', u"M000"};
  saved.Comments[0] = {u"M012", u"ｽﾀｰﾄ        "};
  saved.CommentCount = 1;
  saved.FilePath = dir.file("start.lad");
  ScriptedUserPort quiet;
  ASSERT_TRUE(WriteProgramFile(saved, quiet));
  // The comment box of the first cell: blank when shown without a comment, empty when off.
  const std::u16string blank(12, u' ');
  struct Case {
    std::u16string line;
    bool testMenu;
    int16_t rows;
    std::u16string comment;
  };
  const Case cases[] = {
      {u"", false, 0, blank},
      {u"/TESTMODE", true, 0, blank},
      {u"\"" + saved.FilePath + u"\"", false, 1, u"ｽﾀｰﾄ        "},
      {dir.file("none.lad"), false, 0, blank},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.line));
    LadderProgram program;
    EditorState state;
    SubscribeProgramReplaced(state, program);
    // What an earlier session could leave: comments off, a selection, another mode.
    state.CommentsOn = false;
    state.CurrentRow = 3;
    state.TopRow = 2;
    state.SelectionEnd = 4;
    state.EditMode = EditorMode::Insert;
    program.Modified = true;
    ScriptedUserPort port;
    EXPECT_EQ(LoadEditorFromCommandLine(state, program, c.line, port), c.testMenu);
    EXPECT_TRUE(state.CommentsOn);
    EXPECT_EQ(program.RowCount, c.rows);
    EXPECT_FALSE(program.Modified);
    EXPECT_EQ(state.EditMode, EditorMode::Read);
    EXPECT_EQ(state.CurrentRow, 0);
    EXPECT_EQ(state.TopRow, 0);
    EXPECT_EQ(state.SelectionEnd, -1);
    // The first cell's comment box shows the stored comment for its operand when the file loaded,
    // and blanks otherwise.
    EXPECT_EQ(state.Screen.Cells[0].Comment, c.comment);
  }
}

}  // namespace
}  // namespace tavrin
