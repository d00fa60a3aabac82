#pragma once
// The fixed-pitch face of the system's small windows: "ＭＳ ゴシック" (substituted by
// IPAGothic), 12 pixels, 6 pixels for a half-width character.

#include <QFont>

namespace tavrin {

inline QFont GothicFont() {
  QFont font(QStringLiteral("ＭＳ ゴシック"));
  font.setPixelSize(12);
  return font;
}

}  // namespace tavrin
