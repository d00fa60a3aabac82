#pragma once
// Where a window opens: every window and dialog of the system opens centred on the
// window that owns it.

class QWidget;

namespace tavrin {

/// Moves |window| (already at its size) so that it stands centred on |owner|'s
/// window, or on its screen when there is no owner, kept inside that screen.
void CentreOnOwner(QWidget* window, const QWidget* owner);

}  // namespace tavrin
