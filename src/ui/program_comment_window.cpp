/*
 * Shows the program comment in a plain text box beside a ProgramCommentWindow state. The free
 * functions on that state decide opening, edit mode, caption and storing, and the view copies text
 * between the box and the state. ShownBoxText holds the box's text as read back right after each
 * fill.
 */
#include "ui/program_comment_window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "base/app_info.h"
#include "commands/window_menus.h"
#include "model/ladder_program.h"
#include "ui/menu_items.h"
#include "ui/qt_text.h"

namespace tavrin {

ProgramCommentWindowView::ProgramCommentWindowView(LadderProgram& program, QWidget* owner)
    : OpenedCentred<QMainWindow>(owner,
                                 Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      program_(program) {
  setObjectName(QStringLiteral("frmPrgCmnt"));
  txtPrgCmnt = new QPlainTextEdit(this);
  txtPrgCmnt->setObjectName(QStringLiteral("txtPrgCmnt"));
  txtPrgCmnt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The box starts read-only; only enterEditMode lifts that.
  txtPrgCmnt->setReadOnly(true);
  setCentralWidget(txtPrgCmnt);

  // Two separate tests: a name that matches neither does nothing.
  BuildMenus(menuBar(), ProgramCommentMenuEntries(), [this](const QString& name) {
    if (name == u"mnuCloseClose") close();
    if (name == u"mnuEditEdit") enterEditMode();
  });
  resize(480, 320);
}

void ProgramCommentWindowView::openComment() {
  // Only a fresh opening resets read-only and the caption; an already open window keeps its mode.
  const bool created = !state_.Open;
  OpenProgramCommentWindow(state_, program_);
  txtPrgCmnt->setPlainText(ToQString(ProgramCommentToBoxText(state_.Text)));
  // Read back from the box rather than from the converted string, so it matches what toPlainText
  // returns for an untouched box.
  state_.ShownBoxText = FromQString(txtPrgCmnt->toPlainText());
  if (created) {
    txtPrgCmnt->setReadOnly(true);
    showCaption();
  }
  show();
  raise();
  activateWindow();
}

void ProgramCommentWindowView::enterEditMode() {
  EnterProgramCommentEditMode(state_);
  // Read-only follows Editable, so the box stays locked if the state did not become editable.
  txtPrgCmnt->setReadOnly(!state_.Editable);
  showCaption();
}

void ProgramCommentWindowView::showCaption() {
  setWindowTitle(ToQString(std::u16string(kAppTitle) + ProgramCommentCaption(state_)));
}

void ProgramCommentWindowView::storeText() {
  if (!state_.Open) return;
  // Through TakeBoxText, as at closing: an untouched box keeps what it cannot show
  // (kept bytes shown as marks, lone line ends).
  TakeBoxText(state_, FromQString(txtPrgCmnt->toPlainText()));
  StoreProgramCommentText(state_, program_);
}

void ProgramCommentWindowView::showStoredText() {
  // Does nothing when closed, or when the box already holds the stored comment, so the box is not
  // refilled needlessly.
  if (!state_.Open || state_.Text == program_.ProgramComment) return;
  state_.Text = program_.ProgramComment;
  txtPrgCmnt->setPlainText(ToQString(ProgramCommentToBoxText(state_.Text)));
  state_.ShownBoxText = FromQString(txtPrgCmnt->toPlainText());
}

void ProgramCommentWindowView::closeEvent(QCloseEvent* event) {
  // The close is always accepted, after the box's text has gone through TakeBoxText.
  TakeBoxText(state_, FromQString(txtPrgCmnt->toPlainText()));
  CloseProgramCommentWindow(state_, program_);
  event->accept();
}

}  // namespace tavrin
