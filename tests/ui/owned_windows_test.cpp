// The windows the main window opens belong to it: the window system keeps them in
// front of it, minimises them with it and gives them no task-bar entry of their own.
// On X11 that is WM_TRANSIENT_FOR, which Qt sets for a window of the dialog (or
// tool) type with a transient parent; a plain Qt::Window gets none and falls behind
// the main window at the first click on the ladder.

#include <gtest/gtest.h>

#include <QWindow>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "editor/display.h"
#include "simrun/force_forms.h"
#include "support/sim_programs.h"
#include "support/temp_dir.h"
#include "ui/cross_reference_window.h"
#include "ui/force_dialogs.h"
#include "ui/help_window.h"
#include "ui/ladder_window.h"
#include "ui/monitor_window.h"
#include "ui/qt_text.h"
#include "ui/sim_controller.h"
#include "ui/test_result_window.h"
#include "ui/test_run_controller.h"
#include "ui/timing_chart_window.h"
#include "ui/xref_controller.h"

namespace tavrin {
namespace {

// What the window system is told about |window|: its owner and its kind.
void ExpectOwnedBy(QWidget* window, QWidget* owner) {
  ASSERT_NE(window, nullptr);
  const std::string name = window->objectName().toStdString();
  EXPECT_TRUE(window->isVisible()) << name;
  EXPECT_EQ(window->parentWidget(), owner) << name;
  ASSERT_NE(window->windowHandle(), nullptr) << name;
  EXPECT_EQ(window->windowHandle()->transientParent(), owner->windowHandle()) << name;
  const Qt::WindowType type = window->windowType();
  EXPECT_TRUE(type == Qt::Dialog || type == Qt::Tool)
      << name << ": window type 0x" << std::hex << static_cast<int>(type)
      << " is no transient kind";
}

TEST(OwnedWindowsTest, EveryWindowOfTheMainWindowIsOwnedByIt) {
  testing::TempDir dir;
  ScriptedUserPort port;
  LadderWindow window(port);
  window.state().ClipPath = dir.file("temp.clp");
  window.Load(u"");
  window.show();
  const LadderProgram drawn = testing::LiveStatesProgram();
  window.program().Cells = drawn.Cells;
  window.program().RowCount = drawn.RowCount;
  ResetView(window.state(), window.program());

  ASSERT_TRUE(window.runCommand(u"mnuSimRun"));
  ASSERT_TRUE(window.state().Simulating);
  ASSERT_TRUE(window.runCommand(u"mnuSimMon"));
  ExpectOwnedBy(window.feature<SimController>().monitorWindow(), &window);
  ASSERT_TRUE(window.runCommand(u"mnuSimChart"));
  ExpectOwnedBy(window.feature<SimController>().timingChart(), &window);
  const std::pair<const char16_t*, ForceDialogKind> dialogs[] = {
      {u"mnuSimSetRes", ForceDialogKind::SetRes},
      {u"mnuSimTK", ForceDialogKind::Timer},
      {u"mnuSimCK", ForceDialogKind::Counter}};
  for (const auto& [command, kind] : dialogs) {
    ASSERT_TRUE(window.runCommand(command)) << ToUtf8(command);
    ExpectOwnedBy(window.feature<SimController>().forceDialog(kind), &window);
  }
  ASSERT_TRUE(window.runCommand(u"mnuSimEnd"));

  ASSERT_TRUE(window.runCommand(u"mnuDispXref"));
  ExpectOwnedBy(window.feature<XrefController>().crossReferenceWindow(), &window);
  ASSERT_TRUE(window.runCommand(u"mnuHelpHelp"));
  ExpectOwnedBy(HelpWindow::instance(), &window);

  // The test results, and the chart of a failing case over them.
  window.program().FilePath = dir.file("owned.lad");
  testing::WriteBytes(dir.file("owned.ltest"), "case a\n  expect never M020\n");
  ASSERT_TRUE(window.runCommand(u"mnuSimTest"));
  TestResultWindow* results = window.feature<TestRunController>().resultWindow();
  ExpectOwnedBy(results, &window);
  results->openChart(0);
  ExpectOwnedBy(results->chart(), results);
  EXPECT_TRUE(port.log.empty());
}

}  // namespace
}  // namespace tavrin
