// The smaller windows build their menu bars from their tables: every menu, item and
// separator in table order, with its caption and its shortcut.

#include "commands/window_menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <map>
#include <memory>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "codegen/conversion_conditions.h"
#include "editor/editor_state.h"
#include "model/ladder_program.h"
#include "simrun/sim_run.h"
#include "ui/comment_window.h"
#include "ui/condition_window.h"
#include "ui/cross_reference_window.h"
#include "ui/help_window.h"
#include "ui/il_window.h"
#include "ui/monitor_window.h"
#include "ui/program_comment_window.h"
#include "ui/qt_text.h"
#include "ui/test_result_window.h"
#include "ui/timing_chart_window.h"

namespace tavrin {
namespace {

// The menu bar as the table spells it: one line per top-level menu, item and
// separator ("|"), each item with its parent, caption and shortcut.
QStringList Shown(const QMenuBar& bar) {
  // Menu actions with no submenu are skipped; each menu yields its own line and then one line per
  // item or separator, in the bar's order.
  QStringList lines;
  for (QAction* top : bar.actions()) {
    QMenu* menu = top->menu();
    if (!menu) continue;
    lines << menu->objectName() + QStringLiteral(" ") + top->text();
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) {
        lines << menu->objectName() + QStringLiteral(" |");
        continue;
      }
      // The shortcut is written as portable text, the form the tables use, so both sides compare
      // as text.
      lines << menu->objectName() + QStringLiteral(" ") + item->objectName() + QStringLiteral(" ") +
                   item->text() + QStringLiteral(" ") +
                   item->shortcut().toString(QKeySequence::PortableText);
    }
  }
  return lines;
}

// An entry with no parent is a top-level menu and one with no name a separator; the list keeps
// table order, so a reordered menu fails the comparison.
QStringList FromTable(std::span<const MenuEntry> entries) {
  QStringList lines;
  for (const MenuEntry& entry : entries) {
    if (entry.Parent.empty()) {
      lines << ToQString(entry.Name) + QStringLiteral(" ") + ToQString(entry.Caption);
    } else if (entry.Name.empty()) {
      lines << ToQString(entry.Parent) + QStringLiteral(" |");
    } else {
      lines << ToQString(entry.Parent) + QStringLiteral(" ") + ToQString(entry.Name) +
                   QStringLiteral(" ") + ToQString(entry.Caption) + QStringLiteral(" ") +
                   ToQString(entry.Shortcut);
    }
  }
  return lines;
}

// The models the windows are built on; the fixture outlives every window a test makes.
class WindowMenusTest : public ::testing::Test {
 protected:
  ScriptedUserPort port;
  LadderProgram program;
  EditorState state;
  SimRun run;
  ConversionConditions conditions;
};

TEST_F(WindowMenusTest, EverySmallWindowBuildsItsMenusFromItsTable) {
  // Each window is built through a factory keyed by the name its table carries.
  const std::map<std::u16string_view, std::function<std::unique_ptr<QWidget>()>> windows = {
      {u"frmSimMon", [&] { return std::make_unique<MonitorWindow>(run, state, port, nullptr); }},
      {u"frmChart",
       [&] { return std::make_unique<TimingChartWindow>(run.record(), program, port, nullptr); }},
      {u"frmXref", [&] { return std::make_unique<CrossReferenceWindow>(program, nullptr); }},
      {u"frmHelp", [&] { return std::make_unique<HelpWindow>(nullptr); }},
      {u"frmCondition",
       [&] { return std::make_unique<ConditionWindow>(conditions, port, nullptr); }},
      {u"frmCmnt", [&] { return std::make_unique<CommentWindow>(program, port, nullptr); }},
      {u"frmPrgCmnt", [&] { return std::make_unique<ProgramCommentWindowView>(program, nullptr); }},
      {u"frmIL", [&] { return std::make_unique<InstructionWindowView>(nullptr); }},
      {u"frmTestResult",
       [&] { return std::make_unique<TestResultWindow>(program, port, nullptr); }},
  };
  size_t checked = 0;
  for (const WindowMenus& table : AllWindowMenus()) {
    // The main window's table is not among these factories and is skipped.
    if (table.Window == u"frmLadder") continue;  // the main window's own test
    SCOPED_TRACE(ToUtf8(table.Window));
    const auto make = windows.find(table.Window);
    // A table with no factory here fails at once.
    ASSERT_NE(make, windows.end());
    const std::unique_ptr<QWidget> window = make->second();
    EXPECT_EQ(window->objectName(), ToQString(table.Window));
    const QMenuBar* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Shown(*bar), FromTable(table.Entries));
    ++checked;
  }
  // The count must match the map's size, so a factory whose window has no table also fails.
  EXPECT_EQ(checked, windows.size());
}

// The core compares shortcuts as text, so every table spells each key as Qt writes it.
TEST_F(WindowMenusTest, EveryShortcutIsWrittenAsQtWritesIt) {
  for (const WindowMenus& table : AllWindowMenus())
    for (const MenuEntry& entry : table.Entries) {
      if (entry.Shortcut.empty()) continue;
      // The shortcut is read back from its text as Qt reads portable text.
      const QKeySequence key(ToQString(entry.Shortcut), QKeySequence::PortableText);
      // One key combination per shortcut; a sequence of several presses fails.
      EXPECT_EQ(key.count(), 1) << ToUtf8(entry.Name);
      // The round trip must give the same text, so a spelling Qt reads but writes differently
      // fails.
      EXPECT_EQ(key.toString(QKeySequence::PortableText), ToQString(entry.Shortcut))
          << ToUtf8(table.Window) << " " << ToUtf8(entry.Name);
    }
}

}  // namespace
}  // namespace tavrin
