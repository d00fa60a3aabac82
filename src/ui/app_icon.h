#pragma once
// The system's icon, for the application's windows and the About box.

#include <QIcon>
#include <QPixmap>

namespace tavrin {

/// The icon the desktop installs (tavrin.svg, built into the program), drawn at the
/// sizes window managers ask for. Where Qt cannot read SVG (its SVG image plugin,
/// Debian package libqt6svg6, is missing) the picture drawn by AppIconPixmap's
/// fallback stands in, so the windows never go without an icon.
QIcon AppIcon();

/// The system's icon at |size| pixels: the application's window icon when one is
/// set, else a picture drawn here (a contact and a coil on a rung).
QPixmap AppIconPixmap(int size);

}  // namespace tavrin
