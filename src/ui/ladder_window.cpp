/*
 * Turns the editor's menu table into this window's menus and routes every input to the editor
 * core. buildMenus fills items_, menus_ and parents_. Commands in commands_ come from
 * bindCommands, from the print and periphery binders, and from the feature controllers through
 * setCommand. A menu click or shortcut runs runCommand, which checks reachable first. The grid's
 * signals and every key the application-wide filter catches go to core functions. Each core call
 * returns a Redraw, and redraw applies it in a fixed order: zoom, then screen, then menus, then
 * popup.
 */
#include "ui/ladder_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>
#include <cassert>
#include <utility>

#include "base/desktop_launcher.h"
#include "base/user_port.h"
#include "commands/grid_input.h"
#include "commands/menu_table.h"
#include "editor/clip_commands.h"
#include "editor/display.h"
#include "editor/mode_commands.h"
#include "editor/mode_rules.h"
#include "editor/navigation.h"
#include "editor/renumber.h"
#include "editor/search.h"
#include "editor/symbol_commands.h"
#include "editor/write_back.h"
#include "simrun/sim_run.h"
#include "ui/comment_window.h"
#include "ui/compare_controller.h"
#include "ui/conversion_controller.h"
#include "ui/help_controller.h"
#include "ui/ladder_grid.h"
#include "ui/program_comment_window.h"
#include "ui/prove_controller.h"
#include "ui/qt_desktop.h"
#include "ui/qt_page_output.h"
#include "ui/qt_text.h"
#include "ui/sim_controller.h"
#include "ui/test_run_controller.h"
#include "ui/xref_controller.h"

namespace tavrin {
namespace {

// Keeps Shift, Control and Alt in that order; any other modifier, such as Meta, is dropped.
KeyModifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
  return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
          modifiers.testFlag(Qt::AltModifier)};
}

// Only Enter, Escape and the four arrows become grid keys. handleKey consumes exactly these.
GridKey GridKeyOf(int key) {
  switch (key) {
    case Qt::Key_Return:
    // The keypad's Enter acts the same as Return.
    case Qt::Key_Enter:
      return GridKey::Enter;
    case Qt::Key_Escape:
      return GridKey::Escape;
    case Qt::Key_Up:
      return GridKey::Up;
    case Qt::Key_Down:
      return GridKey::Down;
    case Qt::Key_Left:
      return GridKey::Left;
    case Qt::Key_Right:
      return GridKey::Right;
    default:
      return GridKey::Other;
  }
}

}  // namespace

LadderWindow::LadderWindow(UserPort& port, QWidget* parent)
    : QMainWindow(parent),
      port_(port),
      desktop_(std::make_unique<QtDesktop>()),
      pageOutput_(std::make_unique<QtPageOutput>()) {
  setObjectName(QStringLiteral("frmLadder"));
  picLadder_ = new LadderGrid(this);
  setCentralWidget(picLadder_);
  // The grid keeps a pointer to state_'s screen image, so the image lives exactly as long as this
  // window.
  picLadder_->setImage(&state_.Screen);

  // Menus are built before the commands are bound, because setCommand asserts that each name is in
  // the menu table.
  buildMenus();
  bindCommands();

  screenShown_ = state_.ScreenShown.connect([this] {
    // Blocking signals stops setValue from emitting valueChanged, which would run ScrollTo and
    // redraw again for a scroll the core has just made.
    picLadder_->vsbLadScr->blockSignals(true);
    picLadder_->vsbLadScr->setRange(0, state_.Screen.ScrollMaximum);
    picLadder_->vsbLadScr->setValue(state_.Screen.ScrollPosition);
    picLadder_->vsbLadScr->blockSignals(false);
    picLadder_->update();
  });
  menusChanged_ = state_.MenusChanged.connect([this] { applyMenus(); });
  SubscribeProgramReplaced(state_, program_);
  bindUndoCommands();
  // Features are composed after bindCommands. Any command a controller sets with setCommand
  // replaces one of the same name bound here.
  composeFeatures();

  // Key preview: the window sees every key before its controls do.
  qApp->installEventFilter(this);
  // The window starts at least big enough for the grid's size hint plus the menu bar's height.
  resize(sizeHint().expandedTo(
      QSize(picLadder_->sizeHint().width(),
            picLadder_->sizeHint().height() + menuBar()->sizeHint().height())));
}

LadderWindow::~LadderWindow() {
  // qApp outlives the window, so the filter must be removed here or key events would reach a
  // destroyed object.
  qApp->removeEventFilter(this);
  // The later features may hold on to the earlier ones: they go first.
  while (!features_.empty()) features_.pop_back();
}

// Each feature binds its own commands and owns its windows; adding one is its
// controller and a line here.
void LadderWindow::composeFeatures() {
  // The conversion controller comes first because the later controllers need its conditions.
  const ConversionConditions& conditions = add<ConversionController>().conditions();
  add<HelpController>();
  add<XrefController>();
  SimController& sim = add<SimController>(conditions);
  add<TestRunController>(conditions, sim.run().coverage());
  add<ProveController>(conditions);
  add<CompareController>();
}

void LadderWindow::Load(const std::u16string& commandLine) {
  // The grid is built with the window.
  feature<ConversionController>().setDefaults();
  // The return value decides whether the test menu is offered.
  const bool testMenu = LoadEditorFromCommandLine(state_, program_, commandLine, port_);
  // The menus are applied first, so the test menu's visibility set below is not changed by the
  // table's state.
  applyMenus();
  if (QMenu* test = menu(u"mnuTest")) {
    // Visible and enabled are both set, because reachable requires both of them.
    test->menuAction()->setVisible(testMenu);
    test->menuAction()->setEnabled(testMenu);
  }
  // The simulation timer starts only after the program is loaded.
  feature<SimController>().timer()->start();
}

QAction* LadderWindow::item(std::u16string_view name) const {
  auto found = items_.find(name);
  // Returns nullptr for an unknown name. The transparent comparator lets a string_view be looked
  // up without building a string.
  return found == items_.end() ? nullptr : found->second;
}

QMenu* LadderWindow::menu(std::u16string_view name) const {
  auto found = menus_.find(name);
  return found == menus_.end() ? nullptr : found->second;
}

void LadderWindow::buildMenus() {
  const auto entries = MainMenuEntries();
  // A name counts as a menu when some entry names it as its Parent. An empty name is never a menu.
  auto isMenu = [&entries](std::u16string_view name) {
    if (name.empty()) return false;
    for (const MenuEntry& entry : entries)
      if (entry.Parent == name) return true;
    return false;
  };
  // An entry is placed only if its parent was created earlier in the table, so parents must come
  // before their children.
  for (const MenuEntry& entry : entries) {
    QMenu* parentMenu = entry.Parent.empty() ? nullptr : menu(entry.Parent);
    if (!entry.Parent.empty() && !parentMenu) continue;  // a table fault; never crash on it
    if (entry.Name.empty()) {
      parentMenu->addSeparator();
      continue;
    }
    const std::u16string name(entry.Name);
    // A top-level menu is recorded with an empty parent. That empty parent is what ends the walk
    // in reachable.
    parents_[name] = std::u16string(entry.Parent);
    QAction* action = nullptr;
    if (entry.Parent.empty() || isMenu(entry.Name)) {
      QMenu* created = entry.Parent.empty() ? menuBar()->addMenu(ToQString(entry.Caption))
                                            : parentMenu->addMenu(ToQString(entry.Caption));
      created->setObjectName(ToQString(entry.Name));
      menus_[name] = created;
      // A menu's own action goes into items_ too, so reachable can check whether a menu is enabled
      // and visible.
      action = created->menuAction();
    } else {
      action = parentMenu->addAction(ToQString(entry.Caption));
      if (!entry.Shortcut.empty()) {
        action->setShortcut(QKeySequence(ToQString(entry.Shortcut)));
        // The shortcut works while any widget of this window has focus. It still goes through
        // runCommand and its reachable check.
        action->setShortcutContext(Qt::WindowShortcut);
      }
      connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
    }
    action->setObjectName(ToQString(entry.Name));
    // A later entry with the same name replaces the earlier one in items_ and parents_.
    items_[name] = action;
  }
  for (const char16_t* name : {u"mnuEditReadMode", u"mnuEditInsMode", u"mnuEditCngMode",
                               u"mnuDispCmntOn", u"mnuDispCmntOff"})
    if (QAction* action = item(name)) action->setCheckable(true);
}

bool LadderWindow::reachable(std::u16string_view name) const {
  std::u16string current(name);
  // Walks from the item up through its parents. For example, mnuFileNew checks itself, then
  // mnuFile, then reaches the empty parent and returns true. Any missing, disabled or hidden step
  // returns false.
  while (!current.empty()) {
    QAction* action = item(current);
    if (!action || !action->isEnabled() || !action->isVisible()) return false;
    auto parent = parents_.find(current);
    current = parent == parents_.end() ? std::u16string() : parent->second;
  }
  return true;
}

bool LadderWindow::runCommand(std::u16string_view name) {
  auto command = commands_.find(name);
  // Returns false without running anything when no command is bound to the name or when it cannot
  // be reached.
  if (command == commands_.end() || !reachable(name)) return false;
  command->second();
  // A checkable item toggles itself when clicked; the mode switches set the marks.
  applyMenus();
  return true;
}

void LadderWindow::applyMenus() {
  const MenuUpdate& update = state_.Menus;
  for (const MenuItemState& entry : update.Items) {
    QAction* action = item(entry.Name);
    // Names not in items_ are skipped. An unset Enabled or Checked leaves that property as it was.
    if (!action) continue;
    if (entry.Enabled) action->setEnabled(*entry.Enabled);
    if (entry.Checked) action->setChecked(*entry.Checked);
  }
  // The comment marks come from CommentsOn itself, not from the table, so exactly one of the two
  // is checked.
  if (QAction* on = item(u"mnuDispCmntOn")) on->setChecked(state_.CommentsOn);
  if (QAction* off = item(u"mnuDispCmntOff")) off->setChecked(!state_.CommentsOn);
  // The mode marks follow the mode even when no switch has run yet.
  picLadder_->vsbLadScr->setVisible(update.ScrollBarVisible);
  // An empty caption keeps the current title.
  if (!update.Caption.empty()) setWindowTitle(ToQString(update.Caption));
  applyUndoMenus();
}

void LadderWindow::popup(PopupMenu which) {
  const char16_t* name = nullptr;
  switch (which) {
    case PopupMenu::File:
      name = u"mnuFile";
      break;
    case PopupMenu::Edit:
      name = u"mnuEdit";
      break;
    case PopupMenu::Sym:
      name = u"mnuSym";
      break;
    case PopupMenu::Sim:
      name = u"mnuSim";
      break;
    case PopupMenu::None:
      return;
  }
  // A menu is shown at the cursor only while its own action is enabled. PopupMenu::None shows
  // nothing.
  QMenu* shown = menu(name);
  if (shown && shown->menuAction()->isEnabled()) shown->popup(QCursor::pos());
}

void LadderWindow::setCommand(std::u16string_view name, std::function<void()> command) {
  assert(FindMenuEntry(name) && "a command belongs to an item of the menu table");
  // A second call for the same name replaces the command.
  commands_[std::u16string(name)] = std::move(command);
}

void LadderWindow::redraw(const Redraw& redraw) {
  // The zoom is applied before the repaint, so the repaint uses the new scale.
  if (redraw.Zoom) picLadder_->setZoom(state_.Zoom.Percent);
  if (redraw.Screen) picLadder_->update();
  if (redraw.Menus) applyMenus();
  // The popup comes last so it shows the menus as they were just updated.
  popup(redraw.Popup);
}

FileCommandContext LadderWindow::fileContext() {
  // A fresh context is built for each call, so each command gets its own callbacks bound to this
  // window.
  FileCommandContext context{program_, port_, {}, {}};
  // The text being edited there is stored before anything is saved or discarded.
  context.CloseProgramComment = [this] {
    // Does nothing when the program comment window has never been created or is closed.
    if (frmPrgCmnt_ && frmPrgCmnt_->isOpen()) frmPrgCmnt_->close();
  };
  // After a write, the current edit mode is entered again through CngEditMode.
  context.ProgramWritten = [this] { CngEditMode(state_, program_, state_.EditMode); };
  return context;
}

CaptionProgress LadderWindow::captionProgress() {
  CaptionProgress progress;
  // The title at this moment is kept in Saved; Show then replaces the title with each progress
  // caption.
  progress.Saved = FromQString(windowTitle());
  progress.Show = [this](const std::u16string& caption) { setWindowTitle(ToQString(caption)); };
  return progress;
}

void LadderWindow::markError(int16_t row) { redraw(MarkErrorRow(state_, program_, row)); }

void LadderWindow::bindCommands() {
  commands_[u"mnuFileNew"] = [this] {
    FileCommandContext context = fileContext();
    FileNew(context);
  };
  commands_[u"mnuFileOpen"] = [this] {
    FileCommandContext context = fileContext();
    FileOpen(context);
  };
  commands_[u"mnuFileSave"] = [this] {
    FileCommandContext context = fileContext();
    FileSave(context);
  };
  commands_[u"mnuFileSaveAs"] = [this] {
    FileCommandContext context = fileContext();
    FileSaveAs(context);
  };
  commands_[u"mnuFileExit"] = [this] { close(); };

  commands_[u"mnuEditReadMode"] = [this] { redraw(CancelEdit(state_, program_, port_)); };
  commands_[u"mnuEditInsMode"] = [this] { redraw(EnterInsertMode(state_, program_, port_)); };
  commands_[u"mnuEditCngMode"] = [this] { redraw(EnterChangeMode(state_, program_)); };
  commands_[u"mnuEditExit"] = [this] { redraw(WriteBack(state_, program_, port_)); };
  commands_[u"mnuEditDelete"] = [this] { redraw(DeleteCircuit(state_, program_, port_)); };
  commands_[u"mnuEditClearAll"] = [this] { redraw(ClearAllCircuits(state_, program_, port_)); };
  commands_[u"mnuEditCut"] = [this] { redraw(CutSelection(state_, program_, port_)); };
  commands_[u"mnuEditCopy"] = [this] { redraw(CopySelection(state_, program_, port_)); };
  commands_[u"mnuEditPaste"] = [this] { redraw(PasteClip(state_, program_, port_)); };
  commands_[u"mnuDispPrev"] = [this] { redraw(GoPrevCircuit(state_, program_)); };
  commands_[u"mnuDispNext"] = [this] { redraw(GoNextCircuit(state_, program_)); };
  commands_[u"mnuDispTop"] = [this] { redraw(GoTopCircuit(state_, program_)); };
  commands_[u"mnuDispLast"] = [this] { redraw(GoAfterLastCircuit(state_, program_)); };
  commands_[u"mnuDispLineNo"] = [this] { redraw(GoToLine(state_, program_, port_)); };
  commands_[u"mnuDispCursor"] = [this] { redraw(MoveToCursor(state_, program_)); };
  commands_[u"mnuDispIONo"] = [this] { redraw(SearchIoNumber(state_, program_, port_)); };
  commands_[u"mnuDispCoil"] = [this] { redraw(SearchCoil(state_, program_, port_)); };
  commands_[u"mnuDispCmntOn"] = [this] { redraw(SetCommentDisplay(state_, program_, true)); };
  commands_[u"mnuDispCmntOff"] = [this] { redraw(SetCommentDisplay(state_, program_, false)); };
  commands_[u"mnuDispZoomIn"] = [this] { redraw(ZoomGrid(state_, 1)); };
  commands_[u"mnuDispZoomOut"] = [this] { redraw(ZoomGrid(state_, -1)); };
  commands_[u"mnuDispZoomReset"] = [this] { redraw(ResetGridZoom(state_)); };
  commands_[u"mnuEditCmnt"] = [this] {
    // The comment window is a modal dialog on the stack, destroyed when the command returns.
    CommentWindow frmCmnt(program_, port_, this);
    // The test comments' list stands in for the table once.
    if (preparedComments_) frmCmnt.usePreparedList(*std::exchange(preparedComments_, {}));
    frmCmnt.exec();
    // Changed comments show at once.
    DispLadder(state_, program_);
  };
  commands_[u"mnuEditPrgCmnt"] = [this] {
    // Created on first use and parented to this window, so Qt deletes it. Later opens reuse the
    // same window.
    if (!frmPrgCmnt_) frmPrgCmnt_ = new ProgramCommentWindowView(program_, this);
    frmPrgCmnt_->openComment();
  };
  commands_[u"mnuEditRenumber"] = [this] { redraw(RenumberDevices(state_, program_, port_)); };
  commands_[u"mnuTestExit"] = [this] { redraw(ForcedWriteBack(state_, program_, port_)); };
  bindPrintCommands();
  bindPeripheryCommands();
  // Every table entry whose name maps to a SymbolCommand gets a command that captures its own copy
  // of that value.
  for (const MenuEntry& entry : MainMenuEntries()) {
    if (std::optional<SymbolCommand> symbol = SymbolCommandOf(entry.Name))
      commands_[std::u16string(entry.Name)] = [this, command = *symbol] {
        redraw(RunSymbolCommand(state_, program_, port_, command));
      };
  }

  connect(picLadder_->vsbLadScr, &QScrollBar::valueChanged, this,
          [this](int value) { redraw(ScrollTo(state_, program_, value)); });
  connect(picLadder_, &LadderGrid::cellClicked, this,
          [this](int index) { redraw(ClickCell(state_, program_, index)); });
  // The index is not passed on: DoubleClickSymbol works from the editor state alone.
  connect(picLadder_, &LadderGrid::symbolDoubleClicked, this, [this](int, Qt::KeyboardModifiers) {
    // While simulating the click forces the cell: the simulation's own.
    if (!state_.Simulating) redraw(DoubleClickSymbol(state_));
  });
  connect(picLadder_, &LadderGrid::symbolRightReleased, this, [this](int, QPoint) {
    if (!state_.Simulating) redraw(RightReleaseSymbol(state_));
  });
  connect(picLadder_, &LadderGrid::lineNumberPressed, this,
          [this](int box, Qt::KeyboardModifiers modifiers) {
            redraw(PressLineNumber(state_, program_, box, ModifiersOf(modifiers)));
          });
  connect(picLadder_, &LadderGrid::lineNumberDoubleClicked, this,
          [this](int) { redraw(DoubleClickLineNumber(state_, program_)); });
  connect(picLadder_, &LadderGrid::lineNumberRightReleased, this,
          [this](int) { redraw(RightReleaseLineNumber(state_)); });
  connect(picLadder_, &LadderGrid::wheelTurned, this,
          [this](int notches, Qt::KeyboardModifiers modifiers) {
            redraw(TurnWheel(state_, program_, notches, ModifiersOf(modifiers)));
          });
}

void LadderWindow::closeEvent(QCloseEvent* event) {
  if (ending_) {
    event->accept();
    return;
  }
  FileCommandContext context = fileContext();
  // If the close sequence declines, for example when the user cancels, the event is ignored and
  // the window stays open.
  if (!CloseSequence(context, InEditMode(state_), ClipPathOf(state_))) {
    event->ignore();
    return;
  }
  // ending_ is set before ended() is emitted, so any close that follows is accepted without asking
  // again.
  ending_ = true;
  event->accept();
  emit ended();
}

bool LadderWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses are intercepted. Every other event takes the default path.
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  // Keys typed into another window (a dialog, an open menu) are theirs.
  if (!widget || widget->window() != this || QApplication::activePopupWidget())
    return QMainWindow::eventFilter(watched, event);
  // Returning true consumes the key, so the focused control never receives it.
  return handleKey(static_cast<QKeyEvent*>(event));
}

bool LadderWindow::handleKey(QKeyEvent* event) {
  // Each key first brings the input focus back to the window.
  picLadder_->setFocus();
  const GridKey key = GridKeyOf(event->key());
  // Every key reaches the core, including GridKey::Other, with its modifiers.
  redraw(PressKey(state_, program_, key, ModifiersOf(event->modifiers())));
  // The keys of the grid are the window's; every other key goes on its way.
  return key != GridKey::Other;
}

}  // namespace tavrin
