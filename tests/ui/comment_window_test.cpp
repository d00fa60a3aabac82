// The I/O comment window and its input dialog over a program's comment table.

#include "ui/comment_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "base/scripted_user_port.h"
#include "centred_on.h"
#include "model/ladder_program.h"
#include "ui/ladder_window.h"
#include "when_modal.h"

namespace tavrin {
namespace {

// Fills the input dialog's address and comment boxes, then presses OK, which closes it.
void Type(QWidget* dialog, const QString& io, const QString& comment) {
  dialog->findChild<QLineEdit*>(QStringLiteral("txtAddr"))->setText(io);
  dialog->findChild<QLineEdit*>(QStringLiteral("txtCmnt"))->setText(comment);
  dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
}

TEST(CommentWindowTest, AddThroughTheDialogAndStoreOnClose) {
  LadderProgram program;
  // Comments are held padded with spaces, as the list text shows.
  program.Comments[0] = {u"M010", u"ﾓｰﾀ        "};
  program.CommentCount = 1;
  ScriptedUserPort port;
  CommentWindow window(program, port, nullptr);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavrin [ I/Oｺﾒﾝﾄ ]"));
  ASSERT_EQ(window.lstCmnt->count(), 1);
  EXPECT_EQ(window.lstCmnt->item(0)->text(), QStringLiteral("M010-ﾓｰﾀ        "));

  QString caption;
  WhenModal([&caption](QWidget* dialog) {
    caption = dialog->windowTitle();
    Type(dialog, QStringLiteral("m1"), QStringLiteral("ｽﾀｰﾄ"));
  });
  // "m1" is stored as "M001", sorts before M010 and becomes the current row.
  window.runCommand(QStringLiteral("mnuEditIns"));
  EXPECT_EQ(caption, QStringLiteral("Tavrin [ I/Oｺﾒﾝﾄ入力 ]"));
  ASSERT_EQ(window.lstCmnt->count(), 2);
  EXPECT_EQ(window.lstCmnt->item(0)->text(), QStringLiteral("M001-ｽﾀｰﾄ        "));
  EXPECT_EQ(window.lstCmnt->currentRow(), 0);
  EXPECT_TRUE(program.Modified);
  EXPECT_EQ(program.CommentCount, 1);  // the table changes only when the window closes

  // Change keeps the key: its box is greyed.
  bool locked = false;
  // Change opens the dialog with its address box disabled; the test types the same key so only the
  // comment changes.
  WhenModal([&locked](QWidget* dialog) {
    locked = !dialog->findChild<QLineEdit*>(QStringLiteral("txtAddr"))->isEnabled();
    Type(dialog, QStringLiteral("M001"), QStringLiteral("ｽﾀｰﾄﾎﾞﾀﾝ"));
  });
  window.runCommand(QStringLiteral("mnuEditCng"));
  EXPECT_TRUE(locked);

  window.show();
  // Closing writes the window's list back into the program's comment table, sorted by address.
  EXPECT_TRUE(window.close());
  ASSERT_EQ(program.CommentCount, 2);
  EXPECT_EQ(program.Comments[0], (CommentEntry{u"M001", u"ｽﾀｰﾄﾎﾞﾀﾝ    "}));
  EXPECT_EQ(program.Comments[1], (CommentEntry{u"M010", u"ﾓｰﾀ        "}));
  // Nothing went through the user port: no message was shown.
  EXPECT_TRUE(port.log.empty());
}

TEST(CommentWindowTest, DeleteWithoutSelectionIsRefused) {
  LadderProgram program;
  program.Comments[0] = {u"M010", u"ﾓｰﾀ        "};
  program.CommentCount = 1;
  ScriptedUserPort port;
  CommentWindow window(program, port, nullptr);
  // With no row selected, delete only shows a message; once row 0 is selected the same command
  // removes it.
  window.runCommand(QStringLiteral("mnuEditDel"));
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{u"削除対象を選択してください。"});
  window.lstCmnt->setCurrentRow(0);
  window.runCommand(QStringLiteral("mnuEditDel"));
  EXPECT_EQ(window.lstCmnt->count(), 0);
}

TEST(CommentWindowTest, TheMainWindowShowsStoredCommentsAtOnce) {
  ScriptedUserPort port;
  LadderWindow window(port);
  window.Load(u"");
  LadderProgram& program = window.program();
  program.RowCount = 1;
  program.Cells[0][0] = {u'A', u'U', u'D', u'N', u'R', u"M002"};
  // The outer handler gets the comment window, the inner one its input dialog; the inner one
  // schedules the comment window's close so the outer modal loop ends.
  WhenModal([](QWidget* frmCmnt) {
    WhenModal([frmCmnt](QWidget* dialog) {
      Type(dialog, QStringLiteral("M2"), QStringLiteral("ﾊﾞﾙﾌﾞ"));
      // A zero-delay timer lets the dialog finish closing before the comment window closes.
      QTimer::singleShot(0, frmCmnt, &QWidget::close);
    });
    static_cast<CommentWindow*>(frmCmnt)->runCommand(QStringLiteral("mnuEditIns"));
  });
  window.item(u"mnuEditCmnt")->trigger();
  EXPECT_EQ(program.CommentCount, 1);
  // The M002 contact in row 0 shows the new comment as soon as the comment window has closed.
  EXPECT_EQ(window.state().Screen.Cells[0].Comment, u"ﾊﾞﾙﾌﾞ       ");
}

TEST(CommentWindowTest, WindowAndInputDialogOpenCentredOnTheirOwners) {
  ScriptedUserPort port;
  LadderWindow window(port);
  window.Load(u"");
  window.setGeometry(100, 80, 600, 440);  // the middle of the 800 x 600 offscreen screen
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  bool checked = false;
  WhenModal<CommentWindow>([&](CommentWindow* frmCmnt) {
    ExpectCentredOn(frmCmnt, &window);
    WhenModal<CommentInputView>([&](CommentInputView* frmInput) {
      ExpectCentredOn(frmInput, frmCmnt);
      checked = true;
      // Rejecting adds nothing; the comment window is closed next so the main window's command
      // returns.
      frmInput->reject();
      QTimer::singleShot(0, frmCmnt, &QWidget::close);
    });
    frmCmnt->runCommand(QStringLiteral("mnuEditIns"));
  });
  window.item(u"mnuEditCmnt")->trigger();
  // checked proves that both nested handlers ran.
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace tavrin
