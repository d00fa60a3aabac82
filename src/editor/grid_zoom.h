#pragma once
// The size at which the ladder grid is drawn, in zoom steps, and the mouse wheel's
// turns counted in whole notches.

#include <span>

namespace tavrin {

/// The grid's zoom in percent of its design size. It lives in the editor state, so
/// it is kept across programs until the system ends.
struct GridZoom {
  int Percent = 100;
};

/// The zoom steps, smallest first; 100 is the design size.
std::span<const int> ZoomSteps();

/// Moves |zoom| |steps| steps larger (positive) or smaller, stopping at the first and
/// the last step. Gives whether the zoom changed.
bool StepZoom(GridZoom& zoom, int steps);

/// Back to the design size. Gives whether the zoom changed.
bool ResetZoom(GridZoom& zoom);

/// Adds a wheel turn of |delta| (eighths of a degree: 120 is one notch of a common
/// mouse) to |pending| and takes the whole notches out of it; the rest waits for the
/// next turn, so a touchpad's small steps add up to notches too. Positive is away
/// from the user.
int TakeWheelNotches(int& pending, int delta);

}  // namespace tavrin
