#include "ui/il_window.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMenuBar>

#include "base/app_info.h"
#include "commands/window_menus.h"
#include "ui/menu_items.h"
#include "ui/qt_text.h"
#include "ui/screen_fonts.h"
#include "ui/window_placement.h"

namespace tavrin {

// A dialog-type window is owned by the main window: it stays above it and out of
// the task bar, yet blocks nothing.
InstructionWindowView::InstructionWindowView(QWidget* owner)
    : QMainWindow(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmIL"));
  setWindowTitle(ToQString(std::u16string(kAppTitle) + kInstructionCaption));
  // The central widget fills the client area when the window opens and whenever it is resized.
  lstIL = new QListWidget(this);
  lstIL->setObjectName(QStringLiteral("lstIL"));
  lstIL->setFont(GothicFont());
  setCentralWidget(lstIL);

  BuildMenus(menuBar(), InstructionMenuEntries(), [this](const QString&) { close(); });
  resize(280, 360);
}

void InstructionWindowView::openFor(const EditorState& state, const LadderProgram& program) {
  if (OpenInstructionWindow(model_, state, program)) CentreOnOwner(this, parentWidget());
  showLines();
  show();
  raise();
  activateWindow();
}

void InstructionWindowView::refresh(const EditorState& state, const LadderProgram& program) {
  if (RefreshInstructionWindow(model_, state, program)) showLines();
}

void InstructionWindowView::showLines() {
  // Redrawing the same lines would throw away the list's scroll position.
  QStringList lines;
  for (const std::u16string& line : model_.Lines) lines.append(ToQString(line));
  bool same = lines.size() == lstIL->count();
  for (int i = 0; same && i < lines.size(); ++i) same = lstIL->item(i)->text() == lines[i];
  if (same) return;
  lstIL->clear();
  lstIL->addItems(lines);
}

void InstructionWindowView::closeEvent(QCloseEvent* event) {
  CloseInstructionWindow(model_);
  lstIL->clear();
  event->accept();
}

}  // namespace tavrin
