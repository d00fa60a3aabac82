// The main window driven by keys, shortcuts and the mouse, as the user drives it:
// every event goes through the window to the editor and back to the screen.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "compiler/check_error.h"
#include "editor/editor_state.h"
#include "support/temp_dir.h"
#include "ui/conversion_controller.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_window.h"
#include "ui/qt_text.h"

namespace tavrin {
namespace {

// Each test starts from an empty program in a shown, active main window, so key clicks sent to the
// window reach its shortcuts, which fire only while the window is active.
class WindowInputTest : public ::testing::Test {
 protected:
  WindowInputTest() : window(port) {
    // The clip file lives in the test's temporary folder, so copy and paste read and write only
    // there.
    window.state().ClipPath = dir.file("temp.clp");
    window.Load(u"");
    window.show();
    window.activateWindow();
    // Without an active window the shortcuts below would not fire and the key tests would see no
    // change.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // |rows| one-row circuits: a contact Mnnn on the rail and a coil in column 6.
  void OneRowCircuits(int rows) {
    // The program is edited in place, so the rows beyond |rows| keep whatever the window already
    // held.
    LadderProgram& program = window.program();
    for (int r = 0; r < rows; ++r) {
      LadderRow& row = program.Cells[r];
      row = {};
      // The number is built from one digit, so |rows| stays at most 10: r = 3 gives "M00" + "3" =
      // "M003".
      row[0] = {u'A', u'U', u'D', u'N', u'R', u"M00" + std::u16string(1, u'0' + r)};
      // Columns 1 to 5 are lines, so each contact's lead reaches the coil and the circuit is
      // complete.
      for (int c = 1; c < 6; ++c) row[c] = {u'L', u'N', u'N', u'L', u'R', u""};
      row[6] = {u'C', u'N', u'N', u'L', u'R', u"M100"};
    }
    // ResetView must follow a direct edit of the program, or the grid keeps showing the old rows.
    program.RowCount = static_cast<int16_t>(rows);
    ResetView(window.state(), program);
  }

  // Keys go to the window rather than to the grid, so they pass through the window's own dispatch
  // as the user's keys do.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(&window, key, modifiers);
  }

  // The colours of the seven line-number boxes as letters: W white, C cyan, Y yellow.
  std::string Colours() const {
    std::string out;
    // Seven line-number boxes give seven letters; any colour other than these three reads as 'G'.
    for (const LineNumberBox& box : window.grid()->image()->LineNumbers)
      out += box.Colour == BoxColour::White    ? 'W'
             : box.Colour == BoxColour::Cyan   ? 'C'
             : box.Colour == BoxColour::Yellow ? 'Y'
                                               : 'G';
    return out;
  }

  // The centre of line-number box |box| in the grid's coordinates, the point a click on that box
  // uses.
  QPoint BoxPoint(int box) const { return grid::RowRect(grid::kLineNo, box).center(); }

  testing::TempDir dir;
  // The port is declared before the window, so it is built first and outlives the window that
  // takes it by reference.
  ScriptedUserPort port;
  LadderWindow window;
};

TEST_F(WindowInputTest, ArrowsMoveTheCurrentRowAndShiftSelects) {
  OneRowCircuits(10);
  const EditorState& state = window.state();
  EXPECT_EQ(Colours(), "CWWWWWW");

  // Boxes show seven rows: after 7 Downs row 7 would fall below rows 0 to 6, so the top moves to 1
  // and row 7 sits in the last box.
  Key(Qt::Key_Down, Qt::NoModifier, 7);
  EXPECT_EQ(state.CurrentRow, 7);
  EXPECT_EQ(state.TopRow, 1);  // row 7 would have left the screen
  EXPECT_EQ(Colours(), "WWWWWWC");

  // Shift+Down twice selects rows 7 to 9; the top moves to 3 so row 9 shows, putting rows 7, 8 and
  // 9 in boxes 4, 5 and 6.
  Key(Qt::Key_Down, Qt::ShiftModifier, 2);
  EXPECT_EQ(state.SelectionEnd, 9);
  EXPECT_EQ(state.TopRow, 3);
  EXPECT_EQ(Colours(), "WWWWYYY");

  // Row 7 stays current, and with the top at 3 it stands in box 4.
  Key(Qt::Key_Escape);  // a selection is dropped; no menu pops up
  EXPECT_EQ(state.SelectionEnd, -1);
  EXPECT_EQ(Colours(), "WWWWCWW");

  // Row 2 is above the old top 3, so the top follows it to 2.
  Key(Qt::Key_Up, Qt::NoModifier, 5);
  EXPECT_EQ(state.CurrentRow, 2);
  EXPECT_EQ(state.TopRow, 2);
  // With ten circuits row 10 is the last reachable row; the top becomes 4 so rows 4 to 10 fill the
  // seven boxes and box 6 reads "10".
  Key(Qt::Key_Down, Qt::NoModifier, 20);
  EXPECT_EQ(state.CurrentRow, 10);  // the row after the last circuit, no further
  EXPECT_EQ(state.TopRow, 4);
  EXPECT_EQ(window.grid()->image()->LineNumbers[6].Text, u"10");
}

TEST_F(WindowInputTest, PressingLineNumbersSelects) {
  OneRowCircuits(3);
  const EditorState& state = window.state();
  // With three circuits the top is 0, so box n is row n.
  QTest::mouseClick(window.grid(), Qt::LeftButton, Qt::NoModifier, BoxPoint(2));
  EXPECT_EQ(state.CurrentRow, 2);
  // Shift on a box sets the selection's other end and keeps row 2 current, so rows 1 and 2 turn
  // yellow.
  QTest::mouseClick(window.grid(), Qt::LeftButton, Qt::ShiftModifier, BoxPoint(1));
  EXPECT_EQ(state.SelectionEnd, 1);
  EXPECT_EQ(Colours(), "WYYWWWW");
  QTest::mouseClick(window.grid(), Qt::LeftButton, Qt::ControlModifier, BoxPoint(0));
  EXPECT_EQ(state.CurrentRow, 2);  // any other modifier: nothing
  // Box 5 stands below the row after the last circuit: empty, it reads as row 0.
  EXPECT_EQ(window.grid()->image()->LineNumbers[5].Text, u"");
  // Rows 0 to 3 fill boxes 0 to 3 (row 3 being the row after the last circuit), so box 4 is empty.
  QTest::mouseClick(window.grid(), Qt::LeftButton, Qt::NoModifier, BoxPoint(5));
  EXPECT_EQ(state.CurrentRow, 0);
  EXPECT_EQ(state.SelectionEnd, -1);
  EXPECT_EQ(Colours(), "CWWWWWW");
}

TEST_F(WindowInputTest, DoubleClickOnALineNumberEntersChangeMode) {
  OneRowCircuits(3);
  // The single click first makes row 1 current; the double click then opens that row for change.
  QTest::mouseClick(window.grid(), Qt::LeftButton, Qt::NoModifier, BoxPoint(1));
  QTest::mouseDClick(window.grid(), Qt::LeftButton, Qt::NoModifier, BoxPoint(1));
  EXPECT_EQ(window.state().EditMode, EditorMode::Change);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("未定義.lad - Tavrin [ ﾗﾀﾞｰ図 ] 変更ﾓｰﾄﾞ"));
  // The changed row is copied into the buffer's first row, and its line number shows relative to
  // it as "+0".
  EXPECT_EQ(window.state().Buffer.At(0, 0).IoText, u"M001");
  EXPECT_EQ(window.grid()->image()->LineNumbers[0].Text, u"+0");
  EXPECT_FALSE(window.item(u"mnuFile")->isEnabled());
}

TEST_F(WindowInputTest, TheCursorWrapsOnBothAxes) {
  // A new program in insert mode starts with the cursor at cell 0, drawn as ICN_SR.
  window.item(u"mnuEditInsMode")->trigger();
  ASSERT_EQ(window.state().EditMode, EditorMode::Insert);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("未定義.lad - Tavrin [ ﾗﾀﾞｰ図 ] 挿入ﾓｰﾄﾞ"));
  const EditBuffer& buffer = window.state().Buffer;
  const ScreenImage& image = *window.grid()->image();
  EXPECT_EQ(image.Cells[0].Sym, Picture::ICN_SR);
  // Left from column 0 wraps to column 6 and Up from row 0 to row 6; cells are numbered row by
  // row, seven to a row, so 6 * 7 + 6 = 48.
  Key(Qt::Key_Left);
  Key(Qt::Key_Up);
  EXPECT_EQ(buffer.CursorCol, 6);
  EXPECT_EQ(buffer.CursorRow, 6);
  EXPECT_EQ(image.Cells[48].Sym, Picture::ICN_SR);
  EXPECT_EQ(image.Cells[0].Sym, Picture::ICN_S);
  // Right from column 6 and Down from row 6 wrap back to 0.
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  EXPECT_EQ(buffer.CursorCol, 0);
  EXPECT_EQ(buffer.CursorRow, 0);
  // A click on a cell's picture moves the cursor there.
  QTest::mouseClick(window.grid(), Qt::LeftButton, Qt::NoModifier,
                    grid::CellRect(grid::kSym, 17).center());
  // Cell 17 is 2 * 7 + 3: row 2, column 3.
  EXPECT_EQ(buffer.CursorRow, 2);
  EXPECT_EQ(buffer.CursorCol, 3);
}

TEST_F(WindowInputTest, DrawWriteBackAndCancelThroughShortcuts) {
  window.item(u"mnuEditInsMode")->trigger();
  // Each prompt takes the next text in order: F1's contact asks for its number first, F5's coil
  // second, and "ｍ５" comes out as M005.
  port.texts = {u"ｍ５", u"m100"};  // full-width answers are taken half-width
  Key(Qt::Key_F1);                  // contact, then its number
  Key(Qt::Key_F5);                  // coil in column 6, then its number
  const EditBuffer& buffer = window.state().Buffer;
  EXPECT_EQ(buffer.At(0, 0).Symbol, u'A');
  EXPECT_EQ(buffer.At(0, 0).IoText, u"M005");
  EXPECT_EQ(buffer.At(0, 6).Symbol, u'C');
  EXPECT_EQ(buffer.At(0, 6).IoText, u"M100");
  // The contact's lead must reach the coil: a line run from column 1.
  QTest::mouseClick(window.grid(), Qt::LeftButton, Qt::NoModifier,
                    grid::CellRect(grid::kSym, 1).center());
  // F3 draws lines from the cursor's column 1 up to the coil, filling columns 1 to 5.
  Key(Qt::Key_F3);
  for (int c = 1; c < 6; ++c) EXPECT_EQ(buffer.At(0, c).Symbol, u'L') << c;

  // F8 asks before writing back; the queued OK lets the drawing become the program's one circuit.
  port.answers.push_back(Answer::Ok);
  Key(Qt::Key_F8);
  EXPECT_EQ(window.state().EditMode, EditorMode::Read);
  EXPECT_EQ(window.program().RowCount, 1);
  EXPECT_TRUE(window.program().Modified);
  EXPECT_EQ(window.grid()->image()->Cells[0].IoText, u"M005");

  // F7 only asks in an edit mode; OK drops the drawing.
  Key(Qt::Key_F7);
  // F7 in read mode asked nothing; the log's size before change mode lets the next check count
  // only the question that follows.
  const size_t shown = port.log.size();
  window.item(u"mnuEditCngMode")->trigger();
  Key(Qt::Key_Delete);
  port.answers.push_back(Answer::Ok);
  Key(Qt::Key_F7);
  // Exactly one question is asked, with OK and Cancel; OK drops the deletion and the program still
  // starts with M005.
  ASSERT_EQ(port.log.size(), shown + 1);
  EXPECT_EQ(port.log.back().text,
            u"挿入・変更を中止して、読出モードに戻ります。\r\n\r\n（ラダー図は変化しません。）");
  EXPECT_EQ(port.log.back().buttons, Buttons::OkCancel);
  EXPECT_EQ(window.state().EditMode, EditorMode::Read);
  EXPECT_EQ(window.program().Cells[0][0].IoText, u"M005");
  EXPECT_EQ(window.windowTitle(), QStringLiteral("未定義.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ"));
}

TEST_F(WindowInputTest, NavigationSearchAndCommentsThroughTheMenus) {
  OneRowCircuits(4);
  window.program().Comments[0] = {u"M002", u"ﾊﾞﾙﾌﾞ       "};
  window.program().CommentCount = 1;
  ResetView(window.state(), window.program());
  const EditorState& state = window.state();
  // Ctrl+N steps to the next circuit and Ctrl+P back, one row each with one-row circuits.
  Key(Qt::Key_N, Qt::ControlModifier);
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(state.CurrentRow, 2);
  Key(Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(state.CurrentRow, 1);
  window.item(u"mnuDispLast")->trigger();
  // The last entry goes to row 4, the row after the fourth circuit.
  EXPECT_EQ(state.CurrentRow, 4);

  // The search asks once for its text; "m2" finds the circuit of M002 in row 2.
  port.texts = {u"m2"};
  Key(Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(state.CurrentRow, 2);
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].kind, ScriptedUserPort::Kind::Input);

  EXPECT_EQ(window.grid()->image()->Cells[0].Comment, u"ﾊﾞﾙﾌﾞ       ");
  // The two comment entries act as a pair: checking one unchecks the other, and the shown comment
  // follows the checked one.
  window.item(u"mnuDispCmntOff")->trigger();
  EXPECT_TRUE(window.item(u"mnuDispCmntOff")->isChecked());
  EXPECT_FALSE(window.item(u"mnuDispCmntOn")->isChecked());
  EXPECT_EQ(window.grid()->image()->Cells[0].Comment, u"");
  window.item(u"mnuDispCmntOn")->trigger();
  EXPECT_TRUE(window.item(u"mnuDispCmntOn")->isChecked());
  EXPECT_FALSE(window.item(u"mnuDispCmntOff")->isChecked());
  EXPECT_EQ(window.grid()->image()->Cells[0].Comment, u"ﾊﾞﾙﾌﾞ       ");
}

TEST_F(WindowInputTest, CopyAndPasteThroughShortcuts) {
  OneRowCircuits(3);
  // Rows 1 and 2 are selected, copied, and pasted in front of row 0 after the OK.
  QTest::mouseClick(window.grid(), Qt::LeftButton, Qt::NoModifier, BoxPoint(1));
  QTest::mouseClick(window.grid(), Qt::LeftButton, Qt::ShiftModifier, BoxPoint(2));
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(port.log.empty()) << ToQString(port.log[0].text).toStdString();
  QTest::mouseClick(window.grid(), Qt::LeftButton, Qt::NoModifier, BoxPoint(0));
  port.answers.push_back(Answer::Ok);
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(port.messages(), std::vector<std::u16string>{u"この回路の直前に、ペーストします。"});
  // Three circuits plus the two pasted make five; the pasted rows come first, so the old row 0
  // (M000) moves to row 2.
  EXPECT_EQ(window.program().RowCount, 5);
  EXPECT_EQ(window.program().Cells[0][0].IoText, u"M001");
  EXPECT_EQ(window.program().Cells[1][0].IoText, u"M002");
  EXPECT_EQ(window.program().Cells[2][0].IoText, u"M000");
  EXPECT_TRUE(window.program().Modified);
}

TEST_F(WindowInputTest, EnterPopsUpTheMenuOfTheMode) {
  // Enter opens the edit menu in read mode and the symbol menu in insert mode; each is hidden
  // again so the next key reaches the window.
  Key(Qt::Key_Return);
  EXPECT_TRUE(window.menu(u"mnuEdit")->isVisible());
  window.menu(u"mnuEdit")->hide();
  window.item(u"mnuEditInsMode")->trigger();
  Key(Qt::Key_Return);
  EXPECT_TRUE(window.menu(u"mnuSym")->isVisible());
  window.menu(u"mnuSym")->hide();
}

TEST_F(WindowInputTest, LadderCheckAndConversionFromTheMenu) {
  // An empty program fails the check with error 200 and the current row stays at 0.
  Key(Qt::Key_S, Qt::ControlModifier);  // an empty program
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{CheckErrorMessage(200)});
  EXPECT_EQ(window.state().CurrentRow, 0);

  port.log.clear();
  window.Load(FromUtf8(TAVRIN_SOURCE_DIR "/examples/motor_start_stop.lad"));
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{u"エラーはありません。"});
  EXPECT_EQ(window.windowTitle(),
            QStringLiteral("motor_start_stop.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ"));

  port.log.clear();
  // The conversion asks for its output path, answered here with a file in the temporary folder,
  // which must then hold some text.
  port.texts = {dir.file("motor.asm")};
  window.item(u"mnuCnvRun")->trigger();
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{u"変換しました。"});
  EXPECT_EQ(window.feature<ConversionController>().conversionRun().LastResultPath,
            dir.file("motor.asm"));
  EXPECT_NE(testing::ReadBytes(dir.file("motor.asm")), "");
}

}  // namespace
}  // namespace tavrin
