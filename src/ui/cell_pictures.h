#pragma once
// frmIcn: the 32 x 32 pictures of the grid, drawn with QPainter so they stay
// crisp at any screen scale. Black lines one pixel wide, centred on pixel 15; the
// parts that carry power in a running simulation two pixels wide (pixels 15 and
// 16) in the live colour.

#include <QColor>
#include <QPoint>

#include "editor/screen_image.h"

class QPainter;

namespace tavrin {

constexpr int kPictureSize = 32;

/// The colour of power flow: a clear blue, apart from the green fill of a contact
/// or coil that is on.
inline const QColor kPowerColour{0x00, 0x5A, 0xE6};

/// Which lines of a picture carry power.
struct PictureInk {
  bool powered = false;       // the whole picture; of a symbol its left lead and body
  bool rightPowered = false;  // a symbol's right lead
};

/// Draws |picture| with its top-left corner at |origin| (design pixels). Lines are
/// drawn on a transparent ground so that overlapping pictures run on into each
/// other; the cursor, error and live pictures fill their own ground.
void DrawPicture(QPainter& painter, QPoint origin, Picture picture, PictureInk ink = {});

}  // namespace tavrin
