#pragma once
// What the on-ladder monitor and the monitor window show after a scan, as plain
// values: the window only draws them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "editor/screen_image.h"

namespace tavrin {

struct SimMemory;
struct LadderProgram;

constexpr int kMonitorSlots = 32;

/// The symbol picture of a screen cell; AsDrawn leaves the picture the last display
/// drew (lines, blanks, and any symbol that has no live state).
enum class LivePicture { AsDrawn, ICN_A, ICN_AG, ICN_B, ICN_BG, ICN_C, ICN_CG };

/// The background of a monitor slot's value caption.
enum class SlotColour { White, Green };

/// One screen cell as the last display kept it: symbol letter and I/O text.
struct ScreenCellText {
  char16_t Symbol = u'S';
  std::u16string IoText;
};

struct MonitorSlotState {
  /// The value caption: "1" or "0" for a registered slot; nullopt keeps the caption.
  std::optional<std::u16string> DataText;
  SlotColour DataColour = SlotColour::White;
  /// The elapsed caption: "(" value ")" for a T or C number, else empty.
  std::u16string ElapsedText;
  /// The slot's relay is held at a value.
  bool Held = false;
};

struct LiveStates {
  std::array<LivePicture, kScreenCells> Pictures{};
  /// The elapsed labels of screen rows 0 to 6; nullopt leaves the label as it is.
  std::array<std::optional<std::u16string>, kScreenRows> ElapsedLabels{};
  /// The eighth elapsed label: "SCAN:" and three digits (drawn on cyan).
  std::u16string ScanText;
  std::array<MonitorSlotState, kMonitorSlots> Slots{};
};

/// The live states of |cells| (49 screen cells, index row * 7 + column) and of the
/// monitor slots' I/O numbers |slotAddresses| (32 texts, empty for a free slot).
/// Spans of other sizes are read as far as they go; missing cells are blank.
LiveStates ComputeLiveStates(std::span<const ScreenCellText> cells, const SimMemory& memory,
                             int16_t scanCounter, std::span<const std::u16string> slotAddresses);

/// The 49 screen cells of a read-mode display: program rows |topRow| to |topRow| + 6,
/// blank beyond the program's rows.
std::array<ScreenCellText, kScreenCells> ScreenCellsOf(const LadderProgram& program,
                                                       int16_t topRow);

}  // namespace tavrin
