#pragma once
// picLadder: the seven rows of seven cells of the main window, drawn in one widget
// from the editor's ScreenImage at the editor's zoom. It decides nothing: it paints
// the image it is given, reports which part of the grid the mouse touched and how
// far the wheel turned, and scrolls its own view when the grid is larger than it.

#include <QRect>
#include <QWidget>

#include "editor/screen_image.h"

class QScrollBar;

namespace tavrin {

/// Where the controls of the design stand, in pixels.
namespace grid {
constexpr int kColumnPitch = 99;  // imgSymR left - imgLeft left + imgSymR width
constexpr int kRowPitch = 80;     // imgLowerL top - imgLeft top + imgLowerL height
constexpr QRect kLeft{36, 6, 32, 32};
constexpr QRect kLower{36, 36, 32, 32};
constexpr QRect kLowerL{36, 54, 32, 32};
constexpr QRect kSymL{66, 6, 32, 32};
constexpr QRect kSym{90, 6, 32, 32};
constexpr QRect kSymR{103, 6, 32, 32};
/// The vertical link's line in imgLower and imgLowerL (pixels 15 and 16, and a
/// margin), apart from the texts beside it.
constexpr QRect kLinkLine{kLower.x() + 12, kLower.y(), 8, kLowerL.bottom() - kLower.top() + 1};
constexpr QRect kIoText{60, 48, 85, 13};
constexpr QRect kComment{60, 66, 86, 13};
constexpr QRect kLineNo{6, 6, 31, 34};
/// The elapsed-value labels stand right of the last txtIONo of each row.
constexpr QRect kElapsed{kIoText.x() + 6 * kColumnPitch + kIoText.width(), 48, 67, 15};
constexpr int kScrollBarWidth = 18;
/// The design size of everything the grid draws, the scroll bar not included.
constexpr QSize kContentSize{kElapsed.right() + 8, kElapsed.bottom() + 7 * kRowPitch + 8};

/// The rectangle of |prototype| for cell |index| (0..48).
QRect CellRect(const QRect& prototype, int index);
/// The rectangle of line-number box or elapsed-value label |row|.
QRect RowRect(const QRect& prototype, int row);
}  // namespace grid

/// What a point of the grid hits.
struct GridHit {
  enum class Part { None, Symbol, SymbolLead, Node, LineNumber };
  Part part = Part::None;
  int index = -1;  // cell 0..48, or line-number box 0..6

  bool onCell() const {
    return part == Part::Symbol || part == Part::SymbolLead || part == Part::Node;
  }
};
GridHit HitTest(QPoint point);

class LadderGrid : public QWidget {
  Q_OBJECT
 public:
  explicit LadderGrid(QWidget* parent = nullptr);

  /// The image to paint; it must outlive the widget or be replaced.
  void setImage(const ScreenImage* image);
  const ScreenImage* image() const { return image_; }

  /// Draws the grid at |percent| of its design size and lays the view out again.
  void setZoom(int percent);
  int zoom() const { return zoomPercent_; }

  /// vsbLadScr moves through the program's rows. hsbView and vsbView move the view
  /// over a grid larger than the widget; each shows only while it is needed.
  QScrollBar* vsbLadScr;
  QScrollBar* hsbView;
  QScrollBar* vsbView;

  /// The design point under the widget point |point|, at the zoom and scroll of the view.
  QPoint toDesign(QPoint point) const;
  /// The part of the widget where the design rectangle |design| is painted at the
  /// current zoom and scroll position, and the design area a widget region shows.
  QRect toView(const QRect& design) const;
  QRegion toDesign(const QRegion& view) const;
  /// The part of the widget that shows the grid, the scroll bars left out.
  QRect viewRect() const;

  QSize sizeHint() const override;

  /// Repaints what a simulation scan changes: the symbol pictures, the power flow
  /// on nodes, leads and links, and the elapsed-value labels (the texts and the
  /// rest of the grid stay as drawn).
  void updateLiveStates();

 signals:
  /// Left button on imgSym, imgSymL, imgSymR or imgLeft of a cell.
  void cellClicked(int index);
  /// Double click on imgSym, with the modifiers held.
  void symbolDoubleClicked(int index, Qt::KeyboardModifiers modifiers);
  /// Right button released over imgSym, at |global| on the screen.
  void symbolRightReleased(int index, QPoint global);
  /// Any button pressed on a line-number box, with the modifiers held.
  void lineNumberPressed(int box, Qt::KeyboardModifiers modifiers);
  void lineNumberDoubleClicked(int box);
  void lineNumberRightReleased(int box);
  /// The wheel turned |notches| whole notches (positive: away from the user) without
  /// Shift; with Shift it moves the view sideways instead.
  void wheelTurned(int notches, Qt::KeyboardModifiers modifiers);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layOutView();
  qreal scale() const { return zoomPercent_ / 100.0; }

  const ScreenImage* image_ = nullptr;
  int zoomPercent_ = 100;
  int rowWheel_ = 0;   // notch parts not yet turned into rows
  int zoomWheel_ = 0;  // and into zoom steps
};

}  // namespace tavrin
