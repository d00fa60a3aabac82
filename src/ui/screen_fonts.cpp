/*
 * Gives the 9-point gothic face, hinted to fall back to fixed pitch.
 */
#include "ui/screen_fonts.h"

namespace tavrin {

QFont GothicFont() {
  QFont font(QStringLiteral("ＭＳ ゴシック"));
  font.setPointSize(9);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

}  // namespace tavrin
