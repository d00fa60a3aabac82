#include "editor/grid_zoom.h"

#include <algorithm>
#include <array>

namespace tavrin {
namespace {

constexpr std::array kZoomSteps = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
constexpr int kWheelNotch = 120;

}  // namespace

std::span<const int> ZoomSteps() { return kZoomSteps; }

bool StepZoom(GridZoom& zoom, int steps) {
  // The step at or below the zoom; a zoom between steps counts as the step below.
  const auto above = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom.Percent);
  int index = static_cast<int>(above - kZoomSteps.begin()) - 1;
  if (index >= 0 && kZoomSteps[static_cast<size_t>(index)] != zoom.Percent && steps < 0)
    ++index;  // going down from between two steps starts from the one above
  index = std::clamp(index + steps, 0, static_cast<int>(kZoomSteps.size()) - 1);
  const int percent = kZoomSteps[static_cast<size_t>(index)];
  if (percent == zoom.Percent) return false;
  zoom.Percent = percent;
  return true;
}

bool ResetZoom(GridZoom& zoom) {
  if (zoom.Percent == 100) return false;
  zoom.Percent = 100;
  return true;
}

int TakeWheelNotches(int& pending, int delta) {
  pending += delta;
  const int notches = pending / kWheelNotch;  // toward zero, so the rest keeps its sign
  pending -= notches * kWheelNotch;
  return notches;
}

}  // namespace tavrin
