// Undo and redo in the main window: the entries grey out as the history allows,
// the shortcuts reach them, and the open program comment window follows a step.

#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>

#include "base/scripted_user_port.h"
#include "model/program_file.h"
#include "support/temp_dir.h"
#include "ui/ladder_window.h"
#include "ui/program_comment_window.h"

namespace tavrin {
namespace {

class UndoWindowTest : public ::testing::Test {
 protected:
  // A program of two one-row circuits read through the command line.
  UndoWindowTest() : window(port) {
    window.state().ClipPath = dir.file("temp.clp");
    LadderProgram saved;
    for (int16_t r = 0; r < 2; ++r) {
      saved.Cells[r][0] = {u'A', u'U', u'D', u'N', u'R', r == 0 ? u"M000" : u"M001"};
      saved.Cells[r][1] = {u'C', u'N', u'N', u'L', u'R', u"M100"};
    }
    saved.RowCount = 2;
    saved.FilePath = dir.file("two.lad");
    ScriptedUserPort quiet;
    EXPECT_TRUE(WriteProgramFile(saved, quiet));
    window.Load(saved.FilePath);
  }

  bool Enabled(std::u16string_view name) { return window.item(name)->isEnabled(); }

  testing::TempDir dir;
  ScriptedUserPort port;
  LadderWindow window;
};

TEST_F(UndoWindowTest, ShortcutsTakeTheDeletionBackAndForth) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_FALSE(Enabled(u"mnuEditUndo"));
  EXPECT_FALSE(Enabled(u"mnuEditRedo"));

  ASSERT_TRUE(window.runCommand(u"mnuEditDelete"));  // OK to the question
  EXPECT_EQ(window.program().RowCount, 1);
  EXPECT_TRUE(Enabled(u"mnuEditUndo"));

  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window.program().RowCount, 2);
  EXPECT_FALSE(window.program().Modified);
  EXPECT_FALSE(Enabled(u"mnuEditUndo"));
  EXPECT_TRUE(Enabled(u"mnuEditRedo"));

  QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(window.program().RowCount, 1);
  EXPECT_TRUE(window.program().Modified);

  // In insert mode the entries and their shortcuts wait.
  ASSERT_TRUE(window.runCommand(u"mnuEditInsMode"));
  EXPECT_FALSE(Enabled(u"mnuEditUndo"));
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window.program().RowCount, 1);
}

TEST_F(UndoWindowTest, TheOpenProgramCommentWindowFollowsAStep) {
  const std::u16string read = window.program().ProgramComment;  // the file's last line end
  ASSERT_TRUE(window.runCommand(u"mnuEditDelete"));
  window.item(u"mnuEditPrgCmnt")->trigger();
  ProgramCommentWindowView& view = *window.programCommentWindow();
  view.findChild<QAction*>(QStringLiteral("mnuEditEdit"))->trigger();
  view.txtPrgCmnt->setPlainText(QStringLiteral("題名"));

  // The typed text is stored as a change of its own, which the undo takes back;
  // the window stays open in its mode and shows the comment as the step left it.
  ASSERT_TRUE(window.runCommand(u"mnuEditUndo"));
  EXPECT_TRUE(view.isVisible());
  EXPECT_FALSE(view.txtPrgCmnt->isReadOnly());
  EXPECT_EQ(view.txtPrgCmnt->toPlainText(), QStringLiteral("\n"));
  EXPECT_EQ(window.program().ProgramComment, read);
  EXPECT_EQ(window.program().RowCount, 1);
  ASSERT_TRUE(window.runCommand(u"mnuEditUndo"));
  EXPECT_EQ(window.program().RowCount, 2);
  EXPECT_FALSE(window.program().Modified);

  ASSERT_TRUE(window.runCommand(u"mnuEditRedo"));
  ASSERT_TRUE(window.runCommand(u"mnuEditRedo"));
  EXPECT_EQ(view.txtPrgCmnt->toPlainText(), QStringLiteral("題名"));
  EXPECT_EQ(window.program().ProgramComment, u"題名");
}

}  // namespace
}  // namespace tavrin
