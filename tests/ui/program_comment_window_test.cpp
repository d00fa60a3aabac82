// The program comment window as the main window opens and closes it.

#include "ui/program_comment_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "centred_on.h"
#include "model/program_file.h"
#include "support/temp_dir.h"
#include "ui/ladder_window.h"

namespace tavrin {
namespace {

class ProgramCommentWindowTest : public ::testing::Test {
 protected:
  // ClipPath points into the temp directory before Load; the comment is stored with CRLF line
  // ends, as the program keeps it.
  ProgramCommentWindowTest() : window(port) {
    window.state().ClipPath = dir.file("temp.clp");
    window.Load(u"");
    window.program().ProgramComment = u"題名\r\n";
  }

  // Triggers the menu entry and returns the comment window the main window keeps; opening again
  // reuses that same window.
  ProgramCommentWindowView& Open() {
    window.item(u"mnuEditPrgCmnt")->trigger();
    EXPECT_NE(window.programCommentWindow(), nullptr);
    return *window.programCommentWindow();
  }

  testing::TempDir dir;
  ScriptedUserPort port;
  LadderWindow window;
};

TEST_F(ProgramCommentWindowTest, OpensReadOnlyAndClosingUntouchedChangesNothing) {
  ProgramCommentWindowView& view = Open();
  EXPECT_TRUE(view.isVisible());
  EXPECT_EQ(view.windowTitle(), QStringLiteral("Tavrin [ ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ ] 読出ﾓｰﾄﾞ"));
  EXPECT_TRUE(view.txtPrgCmnt->isReadOnly());
  // The stored CRLF is shown in the editor as a plain line feed.
  EXPECT_EQ(view.txtPrgCmnt->toPlainText(), QStringLiteral("題名\n"));
  EXPECT_FALSE(view.windowFlags() & Qt::WindowMinimizeButtonHint);
  view.close();
  // Closing without touching the text stores nothing: Modified stays false and the CRLF text is
  // kept exactly.
  EXPECT_FALSE(window.program().Modified);
  EXPECT_EQ(window.program().ProgramComment, u"題名\r\n");
}

TEST_F(ProgramCommentWindowTest, OpensCentredOnTheMainWindow) {
  window.setGeometry(100, 80, 600, 440);  // the middle of the 800 x 600 offscreen screen
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ProgramCommentWindowView& view = Open();
  ExpectCentredOn(&view, &window);
  view.close();
  // The window is placed again at each opening, so after the main window moves the reopened
  // comment window is centred on its new place.
  window.move(20, 30);  // every opening is centred where the main window now stands
  ExpectCentredOn(&Open(), &window);
}

TEST_F(ProgramCommentWindowTest, ClosingUntouchedKeepsALoneLineFeed) {
  // given a comment from a file written elsewhere, with a lone LF between its lines
  window.program().ProgramComment = u"題名\n本文\r\n";
  ProgramCommentWindowView& view = Open();
  // Entering edit mode alone does not count as a change, so the comment's mixed LF and CRLF ends
  // survive the close.
  view.enterEditMode();
  view.close();
  EXPECT_FALSE(window.program().Modified);
  EXPECT_EQ(window.program().ProgramComment, u"題名\n本文\r\n");
}

TEST_F(ProgramCommentWindowTest, SaveStoresTheTextBeingEdited) {
  ProgramCommentWindowView& view = Open();
  view.findChild<QAction*>(QStringLiteral("mnuEditEdit"))->trigger();
  EXPECT_EQ(view.windowTitle(), QStringLiteral("Tavrin [ ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ ] 編集ﾓｰﾄﾞ"));
  EXPECT_FALSE(view.txtPrgCmnt->isReadOnly());
  view.txtPrgCmnt->setPlainText(QStringLiteral("題名\n改訂 2"));

  // The program is untitled, so Save asks for a path, which is taken from port.texts.
  port.texts.push_back(dir.file("p.lad"));
  window.item(u"mnuFileSave")->trigger();
  // Saving first closes the comment window, storing its text with CRLF ends, and then writes the
  // file, so Modified is false afterwards.
  EXPECT_FALSE(view.isVisible());
  EXPECT_EQ(window.program().ProgramComment, u"題名\r\n改訂 2");
  EXPECT_FALSE(window.program().Modified);  // stored, then saved
  LadderProgram read;
  ASSERT_TRUE(ReadProgramFile(read, dir.file("p.lad"), port));
  // The file as read back has a CRLF after the last line, which the stored text did not have.
  EXPECT_EQ(read.ProgramComment, u"題名\r\n改訂 2\r\n");
}

TEST_F(ProgramCommentWindowTest, ReopeningDropsUnstoredEditsAndKeepsTheMode) {
  ProgramCommentWindowView& view = Open();
  view.enterEditMode();
  view.txtPrgCmnt->setPlainText(QStringLiteral("draft"));
  // Reopening reloads the text from the program, dropping the unstored draft, while the window
  // stays in edit mode.
  Open();
  EXPECT_EQ(view.txtPrgCmnt->toPlainText(), QStringLiteral("題名\n"));
  EXPECT_FALSE(view.txtPrgCmnt->isReadOnly());
  EXPECT_EQ(view.windowTitle(), QStringLiteral("Tavrin [ ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄ ] 編集ﾓｰﾄﾞ"));
}

TEST_F(ProgramCommentWindowTest, NewAsksAboutATextStoredByClosing) {
  ProgramCommentWindowView& view = Open();
  view.enterEditMode();
  view.txtPrgCmnt->setPlainText(QStringLiteral("memo"));
  // Cancel to the save question stops New, so the text that New's closing of the comment window
  // stored stays, and the program stays modified.
  port.answers.push_back(Answer::Cancel);
  window.item(u"mnuFileNew")->trigger();
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{
                                 u"プログラムの内容が変更されています。\r\n変更を保存しますか？"});
  EXPECT_EQ(window.program().ProgramComment, u"memo");
  EXPECT_TRUE(window.program().Modified);
}

}  // namespace
}  // namespace tavrin
