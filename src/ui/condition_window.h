#pragma once
// frmCondition: the modal conversion conditions window. It shows the controls of
// its ConditionForm, hides frames by the language text on every tick of its frame
// timer, and hands its menu commands and its closing to the core.

#include <QDialog>

#include "codegen/condition_form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QTimer;

namespace tavrin {

struct ConversionConditions;
class UserPort;

class ConditionWindow : public QDialog {
  Q_OBJECT
 public:
  /// |conditions| (the current ones) and |port| must outlive the window.
  ConditionWindow(ConversionConditions& conditions, UserPort& port, QWidget* owner);

  /// Runs one of the menu commands by its control name (mnuFileOpen,
  /// mnuFileSaveAs, mnuFileClose, mnuHelpHelp).
  void runCommand(const QString& name);

  /// The controls' values as the core sees them.
  ConditionControls controls() const;

  QGroupBox* fraBasic;
  QGroupBox* fraCmnt;
  QGroupBox* fraAsm;
  QGroupBox* fraMemo;
  QComboBox* cboMPU;
  QCheckBox* chkOptLad;
  QComboBox* cboCmnt1;
  QComboBox* cboCmnt2;
  QLineEdit* txtWork;
  QComboBox* cboRsvLbl;
  QComboBox* cboLblFld;
  QComboBox* cboEqu;
  QComboBox* cboLbl;
  QLineEdit* txtMemo;
  QTimer* tmrInterval;

 public slots:
  /// Every way of closing (the menu, the close box, Esc) comes here.
  void reject() override;

 private:
  void buildMenus();
  void buildFrames();
  void showControls();
  void showFrames();

  ConversionConditions& conditions_;
  UserPort& port_;
  ConditionForm form_;
  Connection controlsShown_;
};

}  // namespace tavrin
