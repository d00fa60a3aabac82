#pragma once
// frmLadder: the main window. It owns the one LadderProgram and the editor state,
// builds its menus from the editor's menu table, applies the editor's mode
// switches, draws the editor's screen image, and hands every click, key and menu
// command of the editor to the core's functions. Each further feature is a
// controller that owns its windows and its wiring; the window composes them.

#include <QMainWindow>
#include <cassert>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/signal.h"
#include "commands/file_commands.h"
#include "comments/comment_list.h"
#include "compiler/caption_progress.h"
#include "editor/editor_state.h"
#include "model/ladder_program.h"
#include "print/printouts.h"

class QMenu;
class QAction;

namespace tavrin {

class Desktop;
class LadderGrid;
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
  UserPort& port() { return port_; }
  /// The desktop that opens files and addresses; the tests put a fake in its place.
  Desktop& desktop() { return *desktop_; }
  /// frmPrgCmnt, created when first opened; nullptr before.
  ProgramCommentWindowView* programCommentWindow() const { return frmPrgCmnt_; }

  /// The controller of a feature, with its windows; every one is composed with the
  /// window.
  template <typename Feature>
  Feature& feature() const {
    for (const auto& composed : features_)
      if (auto* found = dynamic_cast<Feature*>(composed.get())) return *found;
    assert(false && "every feature is composed with the window");
    std::abort();
  }

  /// The menu item (or menu) of a control name such as u"mnuFileNew"; nullptr if none.
  QAction* item(std::u16string_view name) const;
  /// The menu of a top-level or submenu control name; nullptr if none.
  QMenu* menu(std::u16string_view name) const;

  /// Runs the command of a menu item when it and every menu above it are enabled,
  /// as a click or its shortcut would. Returns whether a command ran.
  bool runCommand(std::u16string_view name);
  /// True when the item and every menu above it are enabled.
  bool reachable(std::u16string_view name) const;

  /// What the controllers reach of the window: the command a menu item runs (the
  /// menus' mode rules decide when it can), the redraw a core command asks for, the
  /// caption as a progress display, and the row a check found at fault shown.
  void setCommand(std::u16string_view name, std::function<void()> command);
  void redraw(const Redraw& redraw);
  CaptionProgress captionProgress();
  void markError(int16_t row);

  /// Where opened files and addresses, and printed pages go; the tests put fakes
  /// in their place.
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
  void bindPrintCommands();      // ladder_window_print.cpp
  void bindPeripheryCommands();  // ladder_window_periphery.cpp
  void bindUndoCommands();       // ladder_window_undo.cpp
  void composeFeatures();
  /// Composes the controller of a feature: it binds its commands on the window.
  template <typename Feature, typename... Args>
  Feature& add(Args&&... args) {
    auto feature = std::make_unique<Feature>(*this, std::forward<Args>(args)...);
    Feature& added = *feature;
    features_.push_back(std::move(feature));
    return added;
  }
  std::optional<PrintJob> printout(Printout which);
  void showPreview(const PrintJob& job);
  void applyMenus();
  void popup(PopupMenu which);
  bool handleKey(QKeyEvent* event);
  FileCommandContext fileContext();
  void stepHistory(Redraw (*step)(EditorState&, LadderProgram&));
  void applyUndoMenus();

  UserPort& port_;
  LadderProgram program_;
  EditorState state_;
  LadderGrid* picLadder_ = nullptr;
  ProgramCommentWindowView* frmPrgCmnt_ = nullptr;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<PageOutput> pageOutput_;
  std::optional<CommentList> preparedComments_;

  std::map<std::u16string, QAction*, std::less<>> items_;
  std::map<std::u16string, QMenu*, std::less<>> menus_;
  std::map<std::u16string, std::u16string, std::less<>> parents_;
  std::map<std::u16string, std::function<void()>, std::less<>> commands_;
  bool ending_ = false;
  Connection screenShown_;
  Connection menusChanged_;

  // After the program and the state, which they hold on to, so that they go first.
  std::vector<std::unique_ptr<QObject>> features_;
};

}  // namespace tavrin
