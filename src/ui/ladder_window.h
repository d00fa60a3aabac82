#pragma once
// frmLadder: the main window. It owns the one LadderProgram and the editor state,
// builds its menus from the editor's menu table, applies the editor's mode
// switches, draws the editor's screen image, and hands every click, key and menu
// command to the core's functions.

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/signal.h"
#include "codegen/conversion_conditions.h"
#include "codegen/conversion_run.h"
#include "comments/comment_list.h"
#include "compare/compare_session.h"
#include "compiler/caption_progress.h"
#include "editor/editor_state.h"
#include "editor/file_commands.h"
#include "model/ladder_program.h"
#include "print/printouts.h"
#include "simrun/force_dialogs.h"

class QMenu;
class QAction;
class QTimer;

namespace tavrin {

class CompareWindow;
class CrossReferenceWindow;
class Desktop;
class ForceDialog;
class HoldListWindow;
class StopConditionWindow;
class InstructionWindowView;
class LadderGrid;
class MonitorWindow;
class SimRun;
class TestResultWindow;
class ProveWindow;
class TimingChartWindow;
class ProgramCommentWindowView;
class UserPort;

class LadderWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit LadderWindow(UserPort& port, QWidget* parent = nullptr);
  ~LadderWindow() override;

  /// The load steps: the grid, comment display on, Modified cleared, and the
  /// command line (a new program, the test menu, or the named file).
  void Load(const std::u16string& commandLine);

  LadderProgram& program() { return program_; }
  EditorState& state() { return state_; }
  LadderGrid* grid() const { return picLadder_; }
  ConversionConditions& conditions() { return conditions_; }
  ConversionRunState& conversionRun() { return conversionRun_; }
  /// frmPrgCmnt, created when first opened; nullptr before.
  ProgramCommentWindowView* programCommentWindow() const { return frmPrgCmnt_; }
  /// The cross-reference window, created when first opened; nullptr before.
  CrossReferenceWindow* crossReferenceWindow() const { return frmXref_; }
  /// The difference window of ﾌｧｲﾙと比較, created when first needed; nullptr before.
  CompareWindow* compareWindow() const { return frmCompare_; }
  const CompareSession& compareSession() const { return compare_; }
  /// frmIL, created when first opened; nullptr before.
  InstructionWindowView* instructionWindow() const { return frmIL_; }

  /// The simulation run, and its windows while they are open (nullptr otherwise).
  SimRun& simRun() { return *simRun_; }
  MonitorWindow* monitorWindow() const;
  ForceDialog* forceDialog(ForceDialogKind kind) const;
  TimingChartWindow* timingChart() const;
  /// The test results window, once "ﾃｽﾄ実行" has shown results; nullptr before.
  TestResultWindow* testResultWindow() const;
  ProveWindow* proveWindow() const;
  /// The hold list and the stop-condition window, once opened; nullptr before.
  HoldListWindow* holdListWindow() const;
  StopConditionWindow* stopConditionWindow() const;
  QTimer* simTimer() const { return tmrSim_; }
  /// What tmrSim does at each timeout: SimTick and the live display.
  void simTick();

  /// The menu item (or menu) of a control name such as u"mnuFileNew"; nullptr if none.
  QAction* item(std::u16string_view name) const;
  /// The menu of a top-level or submenu control name; nullptr if none.
  QMenu* menu(std::u16string_view name) const;

  /// Runs the command of a menu item when it and every menu above it are enabled,
  /// as a click or its shortcut would. Returns whether a command ran.
  bool runCommand(std::u16string_view name);
  /// True when the item and every menu above it are enabled.
  bool reachable(std::u16string_view name) const;

  /// The desktop that opens files and addresses, and where printed pages go;
  /// the tests put fakes in their place.
  void setDesktop(std::unique_ptr<Desktop> desktop);
  void setPageOutput(std::unique_ptr<PageOutput> output);
  /// The I/O comment window's list prepared by the test comments, until it opens.
  const std::optional<CommentList>& preparedComments() const { return preparedComments_; }

 signals:
  /// The close sequence ended the system: every window is to close now.
  void ended();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void bindCommands();
  void bindConversionWindows();  // frmCondition and frmIL
  void bindHelpCommands();
  void bindPrintCommands();      // ladder_window_print.cpp
  void bindPeripheryCommands();  // ladder_window_periphery.cpp
  std::optional<PrintJob> printout(Printout which);
  void showPreview(const PrintJob& job);
  void applyMenus();
  void popup(PopupMenu which);
  void handle(const Redraw& redraw);
  bool handleKey(QKeyEvent* event);
  FileCommandContext fileContext();
  CaptionProgress captionProgress();
  void markError(int16_t row);
  void bindUndoCommands();
  void bindXrefCommands();
  void bindCompareCommands();  // ladder_window_compare.cpp: ﾌｧｲﾙと比較, ﾃﾞﾊﾞｲｽ一括置換
  void stepHistory(Redraw (*step)(EditorState&, LadderProgram&));
  void applyUndoMenus();
  void bindSimCommands();
  void showSim(const Redraw& redraw);
  void refreshSimWindows();
  // Forcing from the ladder while simulating: a double click, and the cell's menu.
  void forceCell(int index, bool hold);
  void cellMenu(int index, QPoint global);
  // The chart's cursor follows the scan the ladder shows.
  void followShownScan();

  UserPort& port_;
  LadderProgram program_;
  EditorState state_;
  // Live as long as the system: the conditions of the next conversion, and the
  // result of the last one.
  ConversionConditions conditions_;
  ConversionRunState conversionRun_;
  LadderGrid* picLadder_ = nullptr;
  QTimer* tmrSim_ = nullptr;
  ProgramCommentWindowView* frmPrgCmnt_ = nullptr;
  CrossReferenceWindow* frmXref_ = nullptr;
  CompareSession compare_;
  CompareWindow* frmCompare_ = nullptr;
  InstructionWindowView* frmIL_ = nullptr;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<PageOutput> pageOutput_;
  std::optional<CommentList> preparedComments_;
  std::unique_ptr<SimRun> simRun_;
  QPointer<MonitorWindow> frmSimMon_;
  std::array<ForceDialog*, 3> forceDialogs_{};  // frmSetRes, frmTK, frmCK once opened
  QPointer<TimingChartWindow> frmChart_;
  QPointer<TestResultWindow> frmTestResult_;
  QPointer<ProveWindow> frmProve_;
  QPointer<HoldListWindow> frmHolds_;
  QPointer<StopConditionWindow> frmBreak_;

  std::map<std::u16string, QAction*, std::less<>> items_;
  std::map<std::u16string, QMenu*, std::less<>> menus_;
  std::map<std::u16string, std::u16string, std::less<>> parents_;
  std::map<std::u16string, std::function<void()>, std::less<>> commands_;
  bool ending_ = false;
  Connection screenShown_;
  Connection menusChanged_;
  Connection coverageCheck_;
  Connection compareNote_;
  std::vector<Connection> notices_;  // the window's own receivers of the program's notices
};

}  // namespace tavrin
