#pragma once
// frmPrgCmnt: the modeless window that shows the program comment, read-only until
// its edit mode is chosen, and stores the text into the program when it closes.

#include <QMainWindow>

#include "comments/program_comment.h"
#include "ui/window_placement.h"

class QPlainTextEdit;

namespace tavrin {

struct LadderProgram;

class ProgramCommentWindowView : public OpenedCentred<QMainWindow> {
  Q_OBJECT
 public:
  /// |program| must outlive the window; |owner| is the main window.
  ProgramCommentWindowView(LadderProgram& program, QWidget* owner);

  /// mnuEditPrgCmnt: the box takes the stored comment and the window shows.
  void openComment();
  /// mnuEditEdit: the text becomes editable until the window closes.
  void enterEditMode();
  bool isOpen() const { return state_.Open; }
  /// Stores the box's text into the program when it differs; the window stays open.
  void storeText();
  /// The box takes the stored comment again, keeping the window's mode.
  void showStoredText();

  QPlainTextEdit* txtPrgCmnt;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void showCaption();

  LadderProgram& program_;
  ProgramCommentWindow state_;
};

}  // namespace tavrin
