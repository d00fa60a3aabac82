#pragma once
// frmSetRes, frmTK and frmCK: modeless dialogs owned by the main window that post
// a forcing request through the core's rules; they never touch the simulation.

#include <QDialog>

#include "simrun/force_forms.h"
#include "ui/window_user_port.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrin {

struct ForceMailbox;

class ForceDialog : public QDialog {
  Q_OBJECT
 public:
  /// |mailbox| and |port| must outlive the dialog; |owner| is the main window.
  ForceDialog(ForceDialogKind kind, ForceMailbox& mailbox, UserPort& port, QWidget* owner);

  /// The menu command: opens the dialog (emptying its request) centred on its
  /// owner, or brings it to the front when it is open.
  void showDialog();

  ForceDialogKind kind() const { return kind_; }

  QLabel* lblExp;
  QLabel* lblAddr;
  QLineEdit* txtAddr;
  QLabel* lblData = nullptr;        // frmTK and frmCK
  QLineEdit* txtData = nullptr;     // frmTK and frmCK
  QPushButton* cmdSet = nullptr;    // frmSetRes
  QPushButton* cmdRes = nullptr;    // frmSetRes
  QPushButton* cmdWrite = nullptr;  // frmTK and frmCK
  QPushButton* cmdClose;

 public slots:
  /// cmdClose, Esc and the close box: the request not yet applied is dropped.
  void reject() override;

 private:
  ForceDialogKind kind_;
  ForceMailbox& mailbox_;
  WindowUserPort port_;
};

}  // namespace tavrin
