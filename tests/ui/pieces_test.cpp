// The window's small pieces: dialog filters, the frmIcn pictures, the grid's
// click targets and the splash window.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "base/app_info.h"
#include "ui/cell_pictures.h"
#include "ui/file_filter.h"
#include "ui/ladder_grid.h"
#include "ui/qt_text.h"
#include "ui/splash_window.h"

namespace tavrin {
namespace {

TEST(FileFilterTest, PairsBecomeQtFilters) {
  const std::vector<std::pair<std::u16string, QString>> cases = {
      {u"ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad)|*.lad|すべてのﾌｧｲﾙ(*.*)|*.*",
       QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad);;すべてのﾌｧｲﾙ(*.*) (*)")},
      {u"CSV|*.csv", QStringLiteral("CSV (*.csv)")},
      {u"Text (*.txt;*.il)|*.txt;*.il", QStringLiteral("Text (*.txt;*.il) (*.txt *.il)")},
      {u"", QString()},
      {u"dangling", QString()},
  };
  for (const auto& [filter, expected] : cases) EXPECT_EQ(QtFileFilter(filter), expected);
}

// The picture drawn alone on white, at twice the design size as on a HiDPI screen.
QImage Render(Picture picture, qreal scale = 1, PictureInk ink = {}) {
  QImage image(QSize(32, 32) * scale, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(scale, scale);
  DrawPicture(painter, QPoint(0, 0), picture, ink);
  return image;
}

bool IsBlack(const QImage& image, int x, int y) { return image.pixelColor(x, y) == Qt::black; }

TEST(CellPicturesTest, NodeHalfLinesFollowTheBits) {
  // given ICN_1101 (up, down, right), then the centre column is black from top
  // to bottom, the centre row only right of the centre.
  const QImage image = Render(Picture::ICN_1101);
  for (int y = 0; y < 32; ++y) EXPECT_TRUE(IsBlack(image, 15, y)) << y;
  for (int x = 16; x < 32; ++x) EXPECT_TRUE(IsBlack(image, x, 15)) << x;
  for (int x = 0; x < 15; ++x) EXPECT_FALSE(IsBlack(image, x, 15)) << x;
  EXPECT_FALSE(IsBlack(Render(Picture::ICN_0000), 15, 15));
}

TEST(CellPicturesTest, KindsAreDistinguishable) {
  struct Case {
    Picture picture;
    QPoint point;
    QColor colour;
  };
  const QColor grey(0xC0, 0xC0, 0xC0);
  const std::vector<Case> cases = {
      {Picture::ICN_L, {0, 15}, Qt::black},
      {Picture::ICN_L, {31, 15}, Qt::black},
      {Picture::ICN_A, {0, 15}, Qt::black},
      {Picture::ICN_A, {15, 15}, Qt::white},
      {Picture::ICN_A, {11, 10}, Qt::black},
      {Picture::ICN_A, {31, 15}, Qt::black},
      {Picture::ICN_C, {0, 15}, Qt::black},
      {Picture::ICN_C, {31, 15}, Qt::white},
      {Picture::ICN_C, {15, 15}, Qt::white},
      {Picture::ICN_S, {15, 15}, Qt::white},
      {Picture::ICN_ERR, {15, 15}, Qt::black},
      {Picture::ICN_SR, {2, 2}, grey},
      {Picture::ICN_AR, {2, 2}, grey},
      {Picture::ICN_AR, {0, 15}, Qt::black},
      {Picture::ICN_AG, {15, 15}, QColor(0, 255, 0)},
      {Picture::ICN_CG, {15, 15}, QColor(0, 255, 0)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Render(c.picture).pixelColor(c.point), c.colour)
        << ToQString(PictureName(c.picture)).toStdString() << " at " << c.point.x() << ","
        << c.point.y();
  // A closed contact differs from an open one only by its stroke.
  EXPECT_NE(Render(Picture::ICN_A), Render(Picture::ICN_B));
}

TEST(CellPicturesTest, PoweredPartsAreTwoPixelsWideInTheLiveColour) {
  struct Case {
    Picture picture;
    PictureInk ink;
    QPoint point;
    QColor colour;
  };
  const QColor live = kPowerColour;
  const QColor white(Qt::white);
  const QColor black(Qt::black);
  const std::vector<Case> cases = {
      {Picture::ICN_L, {true}, {3, 15}, live},
      {Picture::ICN_L, {true}, {3, 16}, live},
      {Picture::ICN_L, {true}, {3, 17}, white},
      {Picture::ICN_L, {false}, {3, 16}, white},
      // A contact fed from the left only: its left lead and bars carry power, its
      // right lead does not; and the other way round.
      {Picture::ICN_A, {true, false}, {3, 16}, live},
      {Picture::ICN_A, {true, false}, {12, 10}, live},
      {Picture::ICN_A, {true, false}, {28, 15}, black},
      {Picture::ICN_A, {true, false}, {28, 16}, white},
      {Picture::ICN_A, {false, true}, {3, 15}, black},
      {Picture::ICN_A, {false, true}, {28, 16}, live},
      {Picture::ICN_AG, {true, true}, {16, 15}, QColor(0, 255, 0)},  // the fill stays
      // A powered corner (up and right) closes without a notch.
      {Picture::ICN_1001, {true}, {15, 16}, live},
      {Picture::ICN_1001, {true}, {16, 16}, live},
      {Picture::ICN_1001, {true}, {14, 16}, white},
      {Picture::ICN_1001, {true}, {15, 17}, white},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Render(c.picture, 1, c.ink).pixelColor(c.point), c.colour)
        << ToQString(PictureName(c.picture)).toStdString() << " at " << c.point.x() << ","
        << c.point.y();
}

TEST(CellPicturesTest, LinesStayCrispWhenScaled) {
  // At twice the size the one-pixel line is two whole pixels, with no grey edge.
  const QImage image = Render(Picture::ICN_L, 2);
  for (int x = 0; x < 64; x += 7) {
    EXPECT_TRUE(IsBlack(image, x, 30));
    EXPECT_TRUE(IsBlack(image, x, 31));
    EXPECT_EQ(image.pixelColor(x, 29), Qt::white);
    EXPECT_EQ(image.pixelColor(x, 32), Qt::white);
  }
}

TEST(LadderGridTest, HitTargets) {
  struct Case {
    QPoint point;
    GridHit::Part part;
    int index;
  };
  const std::vector<Case> cases = {
      {{10, 10}, GridHit::Part::LineNumber, 0},
      {{10, 6 + 80 * 6 + 5}, GridHit::Part::LineNumber, 6},
      {{100, 20}, GridHit::Part::Symbol, 0},      // imgSym of cell 0
      {{70, 20}, GridHit::Part::SymbolLead, 0},   // imgSymL of cell 0
      {{130, 20}, GridHit::Part::SymbolLead, 0},  // imgSymR of cell 0
      {{40, 10}, GridHit::Part::Node, 0},         // imgLeft of cell 0
      {{36 + 99 * 6 + 2, 6 + 80 * 6 + 2}, GridHit::Part::Node, 48},
      {{100 + 99 * 3, 20 + 80 * 2}, GridHit::Part::Symbol, 17},
      {{40, 70}, GridHit::Part::None, -1},  // a lower link is no target
      {{70, 55}, GridHit::Part::None, -1},  // an I/O text neither
  };
  for (const Case& c : cases) {
    const GridHit hit = HitTest(c.point);
    EXPECT_EQ(hit.part, c.part) << c.point.x() << "," << c.point.y();
    EXPECT_EQ(hit.index, c.index) << c.point.x() << "," << c.point.y();
  }
}

TEST(LadderGridTest, MouseReportsTheControlTouched) {
  LadderGrid grid;
  grid.resize(grid.sizeHint());
  QSignalSpy clicked(&grid, &LadderGrid::cellClicked);
  QSignalSpy doubled(&grid, &LadderGrid::symbolDoubleClicked);
  QSignalSpy rightSym(&grid, &LadderGrid::symbolRightReleased);
  QSignalSpy pressed(&grid, &LadderGrid::lineNumberPressed);
  QSignalSpy rightLine(&grid, &LadderGrid::lineNumberRightReleased);

  QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, QPoint(100 + 99, 20 + 80));
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked[0][0].toInt(), 8);
  // A double click arrives as a click followed by the double click proper.
  QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
  QTest::mouseDClick(&grid, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
  ASSERT_EQ(doubled.count(), 1);
  EXPECT_EQ(doubled[0][0].toInt(), 0);
  QTest::mouseClick(&grid, Qt::RightButton, Qt::NoModifier, QPoint(100, 20));
  EXPECT_EQ(rightSym.count(), 1);
  EXPECT_EQ(clicked.count(), 2);  // the double click and a right press are no clicks

  QTest::mousePress(&grid, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 6 + 80 * 2 + 3));
  ASSERT_EQ(pressed.count(), 1);
  EXPECT_EQ(pressed[0][0].toInt(), 2);
  EXPECT_EQ(pressed[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
  QTest::mouseRelease(&grid, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 6 + 80 * 2 + 3));
  QTest::mouseClick(&grid, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(rightLine.count(), 1);
  EXPECT_EQ(pressed.count(), 2);
}

TEST(LadderGridTest, ScrollBarSteps) {
  LadderGrid grid;
  grid.resize(400, 300);
  grid.show();
  EXPECT_EQ(grid.vsbLadScr->pageStep(), 8);
  EXPECT_EQ(grid.vsbLadScr->singleStep(), 1);
  EXPECT_EQ(grid.vsbLadScr->geometry(), QRect(400 - 18, 1, 18, 299));
}

TEST(SplashWindowTest, Look) {
  SplashWindow splash;
  EXPECT_EQ(splash.size(), QSize(264, 72));
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(splash.windowFlags() & Qt::SplashScreen);  // no task-bar button
  EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(0, 255, 255));
  EXPECT_EQ(splash.windowTitle(), QStringLiteral("Tavrin"));
  EXPECT_EQ(splash.lblProductName->text(), QStringLiteral("Tavrin"));
  EXPECT_TRUE(splash.lblProductName->font().bold());
  EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version 1.5"));
  EXPECT_TRUE(splash.lblVersion->font().bold());
  EXPECT_EQ(splash.lblLegal->text(), ToQString(kLegalNotice));
}

}  // namespace
}  // namespace tavrin
