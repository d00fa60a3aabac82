#pragma once
// frmIcn: the 32 x 32 pictures of the grid, drawn with QPainter so they stay
// crisp at any screen scale. Black lines one pixel wide, centred on pixel 15.

#include <QPoint>

#include "editor/screen_image.h"

class QPainter;

namespace tavrin {

constexpr int kPictureSize = 32;

/// Draws |picture| with its top-left corner at |origin| (design pixels). Lines are
/// drawn on a transparent ground so that overlapping pictures run on into each
/// other; the cursor, error and live pictures fill their own ground.
void DrawPicture(QPainter& painter, QPoint origin, Picture picture);

}  // namespace tavrin
