#pragma once
// frmCmnt, the modal I/O comment window over its working list, and frmInput, the
// comment input dialog it opens. The list's commands are the core's; closing, in
// whatever way, stores the list into the program's comment table.

#include <QDialog>

#include "comments/comment_input.h"
#include "comments/comment_list.h"

class QLineEdit;
class QListWidget;

namespace tavrin {

struct LadderProgram;
class UserPort;

class CommentInputView : public QDialog, public CommentInputDialog {
  Q_OBJECT
 public:
  CommentInputView(UserPort& port, QWidget* owner);

  CommentInput Show(const std::u16string& io, const std::u16string& comment,
                    bool ioLocked) override;

  QLineEdit* txtAddr;
  QLineEdit* txtCmnt;

 private:
  void pressOk();

  UserPort& port_;
  CommentInput result_;
};

class CommentWindow : public QDialog {
  Q_OBJECT
 public:
  /// |program| and |port| must outlive the window.
  CommentWindow(LadderProgram& program, UserPort& port, QWidget* owner);

  const CommentList& list() const { return list_; }
  CommentInputView* input() const { return input_; }
  QListWidget* lstCmnt;

  /// Shows |list| instead of the table's entries (the test comments' list).
  void usePreparedList(CommentList list);

  /// Runs the command of one of the window's menu items by its control name.
  void runCommand(const QString& name);

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void refresh(int select);
  int selected() const;
  bool store();

  LadderProgram& program_;
  UserPort& port_;
  CommentList list_;
  CommentInputView* input_;
  bool stored_ = false;
};

}  // namespace tavrin
