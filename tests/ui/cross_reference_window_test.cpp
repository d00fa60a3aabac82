// The cross-reference window over the alarm panel example: what it lists and
// marks, the filter, a double click moving the main window, and following changes.

#include "ui/cross_reference_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "editor/mode_rules.h"
#include "support/temp_dir.h"
#include "ui/ladder_window.h"
#include "ui/qt_text.h"
#include "ui/xref_controller.h"

namespace tavrin {
namespace {

class CrossReferenceWindowTest : public ::testing::Test {
 protected:
  // Pointing the clip path into the temporary directory keeps anything written there out of the
  // real workspace. The window loads the alarm panel example, and it is shown before the
  // cross-reference window opens over it.
  CrossReferenceWindowTest() : window(port) {
    window.state().ClipPath = dir.file("temp.clp");
    window.Load(FromUtf8(TAVRIN_SOURCE_DIR "/examples/alarm_panel.lad"));
    window.show();
  }

  // Opens the window through the menu command, as the user does, and hands back the instance the
  // controller keeps, so a test sees the same window that later redraws refresh.
  CrossReferenceWindow& Open() {
    EXPECT_TRUE(window.runCommand(u"mnuDispXref"));
    EXPECT_NE(window.feature<XrefController>().crossReferenceWindow(), nullptr);
    return *window.feature<XrefController>().crossReferenceWindow();
  }

  // findItems without Qt::MatchRecursive searches only the top-level device rows of column 0, so a
  // place row under a device never matches. The result is null when the device is not listed, and
  // callers assert against that.
  QTreeWidgetItem* Device(CrossReferenceWindow& xref, const QString& io) {
    const auto found = xref.lstXref->findItems(io, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.front();
  }

  // The item is scrolled into view first, because visualItemRect gives an empty rectangle for a
  // row that is off screen. A single click comes before the double click, as it would with a real
  // mouse.
  void DoubleClick(CrossReferenceWindow& xref, QTreeWidgetItem* item) {
    xref.lstXref->scrollToItem(item);
    const QRect place = xref.lstXref->visualItemRect(item);
    QTest::mouseClick(xref.lstXref->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(xref.lstXref->viewport(), Qt::LeftButton, {}, place.center());
  }

  testing::TempDir dir;
  ScriptedUserPort port;
  LadderWindow window;
};

// The summary counts 13 of 13 devices, with one double coil and seven devices that are only read.
// Columns are 0 device, 1 comment, 2 mark, 3 row, 4 use.
TEST_F(CrossReferenceWindowTest, ListsEveryDeviceAndMarksTheDoubleCoilAndTheInputs) {
  CrossReferenceWindow& xref = Open();
  EXPECT_TRUE(xref.isVisible());
  EXPECT_EQ(xref.windowTitle(), QStringLiteral("Tavrin [ ｸﾛｽﾘﾌｧﾚﾝｽ ]"));
  EXPECT_EQ(xref.lblSummary->text(), QStringLiteral("13 / 13 ﾃﾞﾊﾞｲｽ  二重ｺｲﾙ 1  読出のみ 7"));
  ASSERT_EQ(xref.lstXref->topLevelItemCount(), 13);

  QTreeWidgetItem* lamp = Device(xref, QStringLiteral("M020"));
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->text(1), QStringLiteral("ｹｲﾎｳﾗﾝﾌﾟ"));
  EXPECT_EQ(lamp->text(2), QStringLiteral("二重ｺｲﾙ"));
  // Each child of M020 is one place, written as "row:use", so its coil in row 1 plus the set and
  // reset in rows 2 and 3 give the three places that mark it.
  QStringList places;
  for (int i = 0; i < lamp->childCount(); ++i)
    places << lamp->child(i)->text(3) + ":" + lamp->child(i)->text(4);
  EXPECT_EQ(places, QStringList({"1:ｺｲﾙ", "2:[SET]", "3:[RES]"}));

  QTreeWidgetItem* door = Device(xref, QStringLiteral("M000"));
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->text(2), QStringLiteral("読出のみ"));
  // The two marks stand out from each other and from the plain devices.
  const QColor doubleColour = lamp->background(0).color();
  const QColor inputColour = door->background(0).color();
  EXPECT_NE(lamp->background(0).style(), Qt::NoBrush);
  EXPECT_NE(door->background(0).style(), Qt::NoBrush);
  EXPECT_NE(doubleColour, inputColour);
  // M021 has no mark, so its row gets no background brush.
  EXPECT_EQ(Device(xref, QStringLiteral("M021"))->background(0).style(), Qt::NoBrush);
}

// The summary is recounted over the shown rows only. For example, the second filter leaves 2 of 13
// devices, with no double coil and one read-only device.
TEST_F(CrossReferenceWindowTest, TheFilterNarrowsTheList) {
  CrossReferenceWindow& xref = Open();
  xref.txtFilter->setText(QStringLiteral("二重"));
  ASSERT_EQ(xref.lstXref->topLevelItemCount(), 1);
  EXPECT_EQ(xref.lstXref->topLevelItem(0)->text(0), QStringLiteral("M020"));
  xref.txtFilter->setText(QStringLiteral("ｶﾈﾂ"));
  EXPECT_EQ(xref.lstXref->topLevelItemCount(), 2);  // M001 and T000
  EXPECT_EQ(xref.lblSummary->text(), QStringLiteral("2 / 13 ﾃﾞﾊﾞｲｽ  二重ｺｲﾙ 0  読出のみ 1"));
  xref.txtFilter->clear();
  EXPECT_EQ(xref.lstXref->topLevelItemCount(), 13);
}

// The place rows are children of a device, so the double click goes on a child. Row 6 becomes both
// the current and the top row. For S01E in row 8, the top row is 7, where its circuit starts.
TEST_F(CrossReferenceWindowTest, ADoubleClickMovesTheCurrentRowInReadModeOnly) {
  CrossReferenceWindow& xref = Open();
  QTreeWidgetItem* buzzer = Device(xref, QStringLiteral("M021"));
  ASSERT_NE(buzzer, nullptr);
  DoubleClick(xref, buzzer->child(1));  // its contact in row 6
  EXPECT_EQ(window.state().CurrentRow, 6);
  EXPECT_EQ(window.state().TopRow, 6);

  DoubleClick(xref, Device(xref, QStringLiteral("S01E"))->child(0));  // row 8, circuit from 7
  EXPECT_EQ(window.state().CurrentRow, 8);
  EXPECT_EQ(window.state().TopRow, 7);

  ASSERT_TRUE(window.runCommand(u"mnuEditCngMode"));
  DoubleClick(xref, buzzer->child(0));
  EXPECT_EQ(window.state().CurrentRow, 7);  // change mode moved it to the circuit's top
  EXPECT_EQ(window.state().EditMode, EditorMode::Change);
}

TEST_F(CrossReferenceWindowTest, TheOpenWindowFollowsChangesAndUndo) {
  CrossReferenceWindow& xref = Open();
  // Row 1 is made current so that the delete command removes that circuit.
  window.state().CurrentRow = 1;
  ASSERT_TRUE(window.runCommand(u"mnuEditDelete"));  // the door's circuit goes
  // The door's comment stays: the device is listed as unused, with no places.
  ASSERT_NE(Device(xref, QStringLiteral("M000")), nullptr);
  EXPECT_EQ(Device(xref, QStringLiteral("M000"))->text(2), QStringLiteral("未使用"));
  EXPECT_EQ(Device(xref, QStringLiteral("M000"))->childCount(), 0);
  // With that circuit gone, M020 no longer carries the double-coil mark.
  EXPECT_EQ(Device(xref, QStringLiteral("M020"))->text(2), QString());
  ASSERT_TRUE(window.runCommand(u"mnuEditUndo"));
  EXPECT_EQ(Device(xref, QStringLiteral("M000"))->text(2), QStringLiteral("読出のみ"));
  EXPECT_EQ(Device(xref, QStringLiteral("M020"))->text(2), QStringLiteral("二重ｺｲﾙ"));
  ASSERT_TRUE(window.runCommand(u"mnuFileNew"));  // unmodified: no question
  // The open window follows the new, empty program and lists no devices.
  EXPECT_EQ(xref.lstXref->topLevelItemCount(), 0);
}

}  // namespace
}  // namespace tavrin
