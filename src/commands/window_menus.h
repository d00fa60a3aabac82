#pragma once
// The menu bars of the smaller windows as data, in the form of the main window's
// table: every menu, item and separator in order, with its control name, caption
// and shortcut. Each window builds its menus from its table and sends each item's
// control name to its commands; the tests check every table for clashing keys.

#include <span>
#include <string_view>

#include "commands/menu_table.h"

namespace tavrin {

/// The monitor window (frmSimMon).
std::span<const MenuEntry> MonitorMenuEntries();
/// The timing chart window (frmChart).
std::span<const MenuEntry> TimingChartMenuEntries();
/// The cross-reference window (frmXref).
std::span<const MenuEntry> CrossReferenceMenuEntries();
/// The help window (frmHelp); its move items also stand on its tool bar.
std::span<const MenuEntry> HelpMenuEntries();
/// The conversion conditions window (frmCondition).
std::span<const MenuEntry> ConditionMenuEntries();
/// The I/O comment window (frmCmnt).
std::span<const MenuEntry> CommentMenuEntries();
/// The program comment window (frmPrgCmnt).
std::span<const MenuEntry> ProgramCommentMenuEntries();
/// The instruction window (frmIL).
std::span<const MenuEntry> InstructionMenuEntries();
/// The test results window (frmTestResult).
std::span<const MenuEntry> TestResultMenuEntries();

/// One window's menu bar: the window's control name and its table.
struct WindowMenus {
  std::u16string_view Window;
  std::span<const MenuEntry> Entries;
};

/// Every window that has a menu bar, the main window first.
std::span<const WindowMenus> AllWindowMenus();

/// The entry of |name| in |entries|, or nullptr.
const MenuEntry* FindMenuEntry(std::span<const MenuEntry> entries, std::u16string_view name);

}  // namespace tavrin
