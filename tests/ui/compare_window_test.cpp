// ﾌｧｲﾙと比較 and ﾃﾞﾊﾞｲｽ一括置換 in the main window: the difference window's rows,
// a double click showing the circuit with its cells marked, the marks going with a
// change or the window; a renumbering through the menu taken back in one step; an
// unused commented device in the cross-reference window.

#include "ui/compare_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "compare/compare_session.h"
#include "model/program_file.h"
#include "support/ladder_drawing.h"
#include "support/temp_dir.h"
#include "ui/compare_controller.h"
#include "ui/cross_reference_window.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_window.h"
#include "ui/qt_text.h"
#include "ui/xref_controller.h"

namespace tavrin {
namespace {

using Row = std::vector<std::u16string>;

Row Line(std::u16string a, std::u16string coil) {
  return {std::move(a), u"-", u"-", u"-", u"-", u"-", std::move(coil)};
}

// Ten one-row circuits M00n -> M01n (M009 -> M019 the last) and [END]; |changed|
// has the contact of row 8 as a B contact and the comment of M008.
LadderProgram Program(bool changed) {
  LadderProgram program;
  for (int i = 0; i < 10; ++i) {
    const std::u16string n = NumberText(i);
    const bool b = changed && i == 8;
    testing::DrawCircuit(program, {Line((b ? u"B M00" : u"A M00") + n, u"M01" + n)});
  }
  testing::DrawCircuit(program, {Line(u"-", u"[END]")});
  program.Comments[0] = {u"M008", changed ? u"ﾃｲｼ" : u"ｽﾄｯﾌﾟ"};
  program.Comments[1] = {u"M050", u"ﾖﾋﾞ"};  // commented, used by no cell
  program.CommentCount = 2;
  return program;
}

class CompareWindowTest : public ::testing::Test {
 protected:
  CompareWindowTest() : window(port) {
    window.state().ClipPath = dir.file("temp.clp");
    ScriptedUserPort quiet;
    LadderProgram saved = Program(false);
    saved.FilePath = dir.file("saved.lad");
    EXPECT_TRUE(WriteProgramFile(saved, quiet));
    LadderProgram now = Program(true);
    now.FilePath = dir.file("now.lad");
    EXPECT_TRUE(WriteProgramFile(now, quiet));
    window.Load(now.FilePath);
    window.show();
  }

  CompareWindow& Compare() {
    port.texts.push_back(dir.file("saved.lad"));
    EXPECT_TRUE(window.runCommand(u"mnuFileCompare"));
    EXPECT_NE(window.feature<CompareController>().compareWindow(), nullptr);
    return *window.feature<CompareController>().compareWindow();
  }

  static void DoubleClick(QAbstractItemView* view, const QRect& place) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, place.center());
  }

  std::vector<int> Marks() const {
    std::vector<int> cells;
    const DifferenceScreen& marks = window.grid()->image()->Differences;
    for (size_t i = 0; i < marks.size(); ++i)
      if (marks[i]) cells.push_back(static_cast<int>(i));
    return cells;
  }

  testing::TempDir dir;
  ScriptedUserPort port;
  LadderWindow window;
};

TEST_F(CompareWindowTest, TheWindowListsTheDifferencesFromTheChosenFile) {
  CompareWindow& diff = Compare();
  // The dialog offered the program's own file.
  ASSERT_FALSE(port.log.empty());
  EXPECT_EQ(port.log.back().kind, ScriptedUserPort::Kind::OpenDialog);
  EXPECT_EQ(port.log.back().initialName, dir.file("now.lad"));

  EXPECT_TRUE(diff.isVisible());
  EXPECT_EQ(diff.windowTitle(), QStringLiteral("Tavrin [ ﾌｧｲﾙとの比較 ]"));
  EXPECT_EQ(diff.lblHeading->text(),
            ToQString(u"ﾌｧｲﾙ: " + dir.file("saved.lad")) + QStringLiteral("  違い 2 件"));
  ASSERT_EQ(diff.lstDiff->count(), 2);
  EXPECT_EQ(diff.lstDiff->item(0)->text(),
            QStringLiteral("回路変更  ﾌｧｲﾙ 行 8 → ﾌﾟﾛｸﾞﾗﾑ 行 8  ｾﾙ 1"));
  EXPECT_EQ(diff.lstDiff->item(1)->text(), QStringLiteral("I/Oｺﾒﾝﾄ変更  M008  ｽﾄｯﾌﾟ → ﾃｲｼ"));
  EXPECT_FALSE(diff.lblOutdated->isVisible());
  EXPECT_TRUE(Marks().empty());  // nothing marked before a row is chosen

  // The same file again: nothing differs, the message says so and the list stays.
  port.texts.push_back(dir.file("now.lad"));
  ASSERT_TRUE(window.runCommand(u"mnuFileCompare"));
  EXPECT_EQ(port.messages().back(), u"ﾌﾟﾛｸﾞﾗﾑとﾌｧｲﾙに違いはありません。");
  EXPECT_EQ(diff.lstDiff->count(), 2);
}

TEST_F(CompareWindowTest, ADoubleClickShowsTheCircuitWithItsCellsMarked) {
  CompareWindow& diff = Compare();
  DoubleClick(diff.lstDiff, diff.lstDiff->visualItemRect(diff.lstDiff->item(0)));
  EXPECT_EQ(window.state().CurrentRow, 8);
  EXPECT_EQ(window.state().TopRow, 8);
  EXPECT_EQ(Marks(), std::vector<int>{0});  // the contact: screen row 0, column 0

  // The marks follow the screen as it scrolls.
  window.grid()->vsbLadScr->setValue(6);
  EXPECT_EQ(window.state().TopRow, 6);
  EXPECT_EQ(Marks(), std::vector<int>{2 * 7});

  // A comment's row leads nowhere; the marks stay.
  DoubleClick(diff.lstDiff, diff.lstDiff->visualItemRect(diff.lstDiff->item(1)));
  EXPECT_EQ(window.state().TopRow, 6);
  EXPECT_EQ(Marks(), std::vector<int>{2 * 7});

  // Enter on the row does what a double click does.
  window.grid()->vsbLadScr->setValue(0);
  diff.lstDiff->setFocus();
  diff.lstDiff->setCurrentRow(0);
  QTest::keyClick(diff.lstDiff, Qt::Key_Return);
  EXPECT_EQ(window.state().TopRow, 8);
  EXPECT_TRUE(diff.isVisible());
}

TEST_F(CompareWindowTest, TheMarksGoWithAChangeOfTheProgram) {
  CompareWindow& diff = Compare();
  DoubleClick(diff.lstDiff, diff.lstDiff->visualItemRect(diff.lstDiff->item(0)));
  ASSERT_EQ(Marks(), std::vector<int>{0});
  window.state().CurrentRow = 2;
  port.answers.push_back(Answer::Ok);
  ASSERT_TRUE(window.runCommand(u"mnuEditDelete"));
  ASSERT_EQ(window.program().RowCount, 10);
  EXPECT_TRUE(Marks().empty());
  EXPECT_TRUE(diff.lblOutdated->isVisible());
  // The rows of the old comparison lead nowhere now.
  window.grid()->vsbLadScr->setValue(0);
  DoubleClick(diff.lstDiff, diff.lstDiff->visualItemRect(diff.lstDiff->item(0)));
  EXPECT_EQ(window.state().TopRow, 0);
  EXPECT_TRUE(Marks().empty());
  // Comparing again makes the window current.
  Compare();
  EXPECT_FALSE(diff.lblOutdated->isVisible());
}

TEST_F(CompareWindowTest, TheMarksGoWithTheWindow) {
  CompareWindow& diff = Compare();
  DoubleClick(diff.lstDiff, diff.lstDiff->visualItemRect(diff.lstDiff->item(0)));
  ASSERT_EQ(Marks(), std::vector<int>{0});
  QTest::mouseClick(diff.cmdClose, Qt::LeftButton);
  EXPECT_FALSE(diff.isVisible());
  EXPECT_FALSE(window.feature<CompareController>().session().Active());
  EXPECT_TRUE(Marks().empty());

  // Reopened, then closed with Esc.
  Compare();
  EXPECT_TRUE(diff.isVisible());
  DoubleClick(diff.lstDiff, diff.lstDiff->visualItemRect(diff.lstDiff->item(0)));
  ASSERT_EQ(Marks(), std::vector<int>{0});
  QTest::keyClick(diff.lstDiff, Qt::Key_Escape);
  EXPECT_FALSE(diff.isVisible());
  EXPECT_TRUE(Marks().empty());
}

TEST_F(CompareWindowTest, ARenumberingThroughTheMenuIsOneUndoStep) {
  const auto before = window.program().Cells;
  port.texts = {u"M008-M009", u"M108"};
  port.answers = {Answer::Ok};
  ASSERT_TRUE(window.runCommand(u"mnuEditRenumber"));
  // The preview named every change before the question.
  const std::vector<std::u16string> messages = port.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find(u"M008 → M108  8:Ｂ接点"), std::u16string::npos);
  EXPECT_NE(messages[0].find(u"M009 → M109  9:Ａ接点"), std::u16string::npos);
  EXPECT_NE(messages[0].find(u"置換しますか？"), std::u16string::npos);
  EXPECT_EQ(messages[1], u"ﾃﾞﾊﾞｲｽを置換しました。（ｾﾙ 2、ｺﾒﾝﾄ 1）");
  EXPECT_EQ(window.program().Cells[8][0].IoText, u"M108");
  EXPECT_EQ(window.program().Comments[0].Key, u"M108");
  EXPECT_TRUE(window.program().Modified);

  ASSERT_TRUE(window.runCommand(u"mnuEditUndo"));
  EXPECT_EQ(window.program().Cells, before);
  EXPECT_EQ(window.program().Comments[0].Key, u"M008");
  EXPECT_FALSE(window.item(u"mnuEditUndo")->isEnabled());  // one step took it all back

  // Cancelled at the preview: nothing changes.
  port.texts = {u"M000", u"M100"};
  port.answers = {Answer::Cancel};
  ASSERT_TRUE(window.runCommand(u"mnuEditRenumber"));
  EXPECT_EQ(window.program().Cells, before);

  // Not while a circuit is edited.
  ASSERT_TRUE(window.runCommand(u"mnuEditCngMode"));
  EXPECT_FALSE(window.runCommand(u"mnuEditRenumber"));
}

TEST_F(CompareWindowTest, TheCrossReferenceListsACommentedUnusedDevice) {
  ASSERT_TRUE(window.runCommand(u"mnuDispXref"));
  CrossReferenceWindow& xref = *window.feature<XrefController>().crossReferenceWindow();
  const auto found = xref.lstXref->findItems(QStringLiteral("M050"), Qt::MatchExactly, 0);
  ASSERT_EQ(found.size(), 1);
  QTreeWidgetItem* unused = found.front();
  EXPECT_EQ(unused->text(1), QStringLiteral("ﾖﾋﾞ"));
  EXPECT_EQ(unused->text(2), QStringLiteral("未使用"));
  EXPECT_EQ(unused->childCount(), 0);
  EXPECT_TRUE(xref.lblSummary->text().endsWith(QStringLiteral("未使用 1")));
  // It stands apart from the plain devices and from the marked ones.
  const auto plain = xref.lstXref->findItems(QStringLiteral("M011"), Qt::MatchExactly, 0);
  ASSERT_EQ(plain.size(), 1);
  EXPECT_NE(unused->background(0).style(), Qt::NoBrush);
  EXPECT_EQ(plain.front()->background(0).style(), Qt::NoBrush);
  EXPECT_NE(unused->foreground(0).color(), plain.front()->foreground(0).color());

  // A double click on it moves nothing.
  window.state().CurrentRow = 3;
  window.grid()->vsbLadScr->setValue(3);
  xref.lstXref->scrollToItem(unused);
  DoubleClick(xref.lstXref, xref.lstXref->visualItemRect(unused));
  EXPECT_EQ(window.state().CurrentRow, 3);
  EXPECT_EQ(window.state().TopRow, 3);
  // The filter finds it by its mark.
  xref.txtFilter->setText(QStringLiteral("未使用"));
  EXPECT_EQ(xref.lstXref->topLevelItemCount(), 1);
}

}  // namespace
}  // namespace tavrin
