#pragma once
// The faces the windows name; InstallFontSubstitutes makes them resolve to the
// fixed-pitch IPA faces.

#include <QFont>

namespace tavrin {

/// "ＭＳ ゴシック", 9 point: the lists and boxes that line up columns of text.
QFont GothicFont();

}  // namespace tavrin
